// The lowest orbital rotation of an unrestricted state: against the dense
// orbital Hessian, and against the energy along the rotation.
#include "scf/orbital_hessian.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "tests/response/field_fixture.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using response_test::ConvergedHf;

// The Hartree-Fock energy (eV, electrons only) of the spin densities rho.
double energy(const ConvergedHf& hf, const scf::TwoElectronSource& src, const std::vector<double>& rho) {
  const int64_t n = hf.n(), nn = n * n;
  std::vector<double> G(2 * nn);
  src.full(CArr3(rho.data(), n, n, 2), 1.0, Arr3(G.data(), n, n, 2));
  double e = 0.0;
  for (int s = 0; s < 2; ++s)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        const double g = G[s * nn + std::max(i, j) + std::min(i, j) * n];  // lower triangle
        e += rho[s * nn + i + j * n] * (hf.mol.T[i + j * n] + hf.mol.Vne[i + j * n] + 0.5 * g);
      }
  return e;
}

// CH 3-21G is a saddle point: the lowest rotation is the dense
// Hessian's one negative eigenvalue and its vector, and the energy along the
// rotated orbitals curves by that eigenvalue (E(t) = E0 + t^2 x^T H x + ...).
TEST(OrbitalHessian, LowestRotationOfASaddlePointState) {
  const ConvergedHf& hf = response_test::ch_doublet();
  const scf::StoredIntegrals in = hf.sys.stored();
  scf::TwoElectronSource src;
  src.stored = &in;
  const int32_t nocc[2] = {hf.mol.nalpha, hf.mol.nbeta};
  ASSERT_EQ(hf.mol.north, hf.n());
  const scf::OrbitalRotation r = scf::lowest_orbital_rotation(hf.mol.north, nocc, hf.orbital_energies(),
                                                              hf.orbitals(), src);

  response_test::DenseSystem dense = response_test::dense_system(hf);
  const int64_t N = static_cast<int64_t>(dense.rows.size());
  ASSERT_EQ(static_cast<int64_t>(r.x.size()), N);
  std::vector<double> w(N), work(N);
  int32_t ill = 1;
  foundation::hoqrvd(foundation::Mat(dense.A.data(), N, N), N, foundation::Vec(w.data(), N),
                     foundation::Vec(work.data(), N), 1.0e-30, ill);
  ASSERT_EQ(ill, 0);
  ASSERT_LT(w[N - 1], -0.1);  // eV, descending order: the last is the lowest
  ASSERT_GT(w[N - 2], -1e-6);
  EXPECT_NEAR(r.curvature, w[N - 1], 1e-6);
  double overlap = 0.0;
  for (int64_t k = 0; k < N; ++k) overlap += r.x[k] * dense.A[k + N * (N - 1)];
  EXPECT_NEAR(std::fabs(overlap), 1.0, 1e-6);

  const int64_t n = hf.n();
  std::vector<double> rho(2 * n * n);
  const auto along = [&](double t) {
    scf::rotated_density(hf.mol.north, nocc, hf.orbitals(), r, t, Arr3(rho.data(), n, n, 2));
    return energy(hf, src, rho);
  };
  const double e0 = along(0.0), t = 1e-2;
  EXPECT_NEAR((along(t) + along(-t) - 2.0 * e0) / (2.0 * t * t), r.curvature, 1e-3 * std::fabs(r.curvature));
  // The turned orbitals stay orthonormal: tr(rho_s S) counts the electrons.
  along(0.7);
  for (int s = 0; s < 2; ++s) {
    double count = 0.0;
    for (int64_t k = 0; k < n * n; ++k) count += rho[s * n * n + k] * hf.mol.S[k];
    EXPECT_NEAR(count, nocc[s], 1e-10) << s;
  }
}

}  // namespace
