// The one-electron Hessian terms of Hartree-Fock water, -sum W S'', sum P T''
// and sum P V'', against psi4 1.3.2 (RHF/6-31G* with six-function d, converged
// to 1e-11; ao_oei_deriv2 contracted with its densities, hartree/bohr^2 times
// 97.17361999809833, confirmed by finite differences) for the atom pairs
// (O, H1) and (O, O).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "secondderiv/second_derivative_matrices.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

constexpr double kStoredRam = 10.0;  // GB: stored integrals
constexpr double kTolerance = 2e-3;  // eV/angstrom^2

struct Reference {
  int32_t I, J;
  std::vector<int> k;  // elements i + 3(j-1)
  std::vector<double> WS, PT, PV;
};

std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("scnd_" + tag);
  std::remove(name.c_str());
  return name;
}

}  // namespace

TEST(WaterHessianTerms, OneElectronTermsMatchReference) {
  scf_test::Molecule m = scf_test::water("6-31GxC", "HF");
  m.run(temp_name("water.log"), temp_name("water.txt"), kStoredRam, {100, 0.7, 1.0e-9});
  const int64_t n = m.nbas;
  const Reference refs[] = {
      {1, 2, {1, 5, 9, 6, 8},
       {28.062113, 11.668990, 18.927814, 12.211478, 12.211478},
       {43.832450, -15.448526, 13.983400, 42.395468, 42.395468},
       {-423.171816, 37.905181, -172.368301, -345.908894, -350.604600}},
      {1, 1, {1, 5, 9},
       {-56.124226, -23.337980, -37.855628},
       {-87.664899, 30.897051, -27.966799},
       {846.343633, -75.810363, 344.736603}},
  };
  for (const Reference& r : refs) {
    std::vector<double> S(9 * n * n), T(9 * n * n), V(9 * n * n);
    secondderiv::scndmtrx(r.I, r.J, m.natom, foundation::CIVec(m.Z.data(), m.natom),
                          foundation::CMat(m.xyz.data(), 3, m.natom), m.nbas, m.basis_view(),
                          foundation::Arr3(S.data(), 9, n, n), foundation::Arr3(T.data(), 9, n, n),
                          foundation::Arr3(V.data(), 9, n, n));
    for (size_t e = 0; e < r.k.size(); ++e) {
      const int k = r.k[e] - 1;
      double ws = 0.0, pt = 0.0, pv = 0.0;
      for (int64_t pq = 0; pq < n * n; ++pq) {
        const double P = m.rho[pq] + m.rho[pq + n * n], W = m.qmt[pq] + m.qmt[pq + n * n];
        ws -= W * S[k + 9 * pq];
        pt += P * T[k + 9 * pq];
        pv += P * V[k + 9 * pq];
      }
      EXPECT_NEAR(ws, r.WS[e], kTolerance) << "-W.S'' (" << r.I << "," << r.J << ") k " << k + 1;
      EXPECT_NEAR(pt, r.PT[e], kTolerance) << "P.T'' (" << r.I << "," << r.J << ") k " << k + 1;
      EXPECT_NEAR(pv, r.PV[e], kTolerance) << "P.V'' (" << r.I << "," << r.J << ") k " << k + 1;
    }
  }
}
