// The field response of converged Hartree-Fock states: polarizabilities by the
// coupled-perturbed solve against psi4 values (also next to an instability),
// against the finite-field route, the closed-shell branch against the open-shell iteration, and the
// open shell with a spin that has no virtual orbital.
#include "response/field_cphf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "integrals/stored_integrals.hpp"
#include "response/polarizability.hpp"
#include "tests/response/field_fixture.hpp"

namespace {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using response::CArr4;
using response_test::ConvergedHf;
using response_test::DenseSystem;
using response_test::dense_system;

constexpr double kAu3 = 0.1481847115;  // angstrom^3 per atomic unit of polarizability

// Every output of the field response of one molecule.
struct Response {
  int64_t n, nva, nvb, na, nb;
  std::vector<double> Ua, Ub, dpdf, epq, ep;
  explicit Response(const ConvergedHf& hf)
      : n(hf.n()), nva(n - hf.mol.nalpha), nvb(n - hf.mol.nbeta), na(hf.mol.nalpha), nb(hf.mol.nbeta),
        Ua(3 * nva * na), Ub(3 * nvb * nb), dpdf(6 * n * n), epq(6 * n * n), ep(6 * n) {}
  response::FieldResponse views() {
    return {Arr3(Ua.data(), nva, na, 3), Arr3(Ub.data(), nvb, nb, 3), Arr4(dpdf.data(), n, n, 2, 3),
            Arr4(epq.data(), n, n, 2, 3), Arr3(ep.data(), n, 2, 3)};
  }
  std::vector<double> polar(const ConvergedHf& hf) const {
    std::vector<double> p(9);
    response::polarizability(hf.dipint(), CArr4(dpdf.data(), n, n, 2, 3), foundation::Mat(p.data(), 3, 3));
    response::to_cubic_angstrom(foundation::Mat(p.data(), 3, 3));
    return p;
  }
};

double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

Response cphf(const ConvergedHf& hf) {
  Response r(hf);
  const scf::StoredIntegrals in = hf.sys.stored();
  EXPECT_EQ(response::dervdmtr_hf_cphf(hf.mol.nalpha, hf.mol.nbeta, in, hf.dipint(), hf.orbital_energies(),
                                       hf.orbitals(), r.views()),
            0);
  return r;
}

Response finite_field(const ConvergedHf& hf) {
  Response r(hf);
  const scf::StoredIntegrals in = hf.sys.stored();
  response::dervdmtr_hf_fint(hf.field_scf(in), hf.mol.nalpha, hf.mol.nbeta, hf.orbital_energies(), hf.orbitals(),
                             r.views());
  return r;
}

TEST(FieldCphf, WaterPolarizabilityMatchesPsi4AndFiniteField) {
  const ConvergedHf& hf = response_test::water_631gs();
  const Response a = cphf(hf);
  const std::vector<double> p = a.polar(hf);
  // psi4 1.3.2 CPHF, atomic units.
  const double ref[3] = {2.7693957867 * kAu3, 6.8713569250 * kAu3, 4.9566034784 * kAu3};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[4 * k], ref[k], 3e-5) << k;
  for (int k : {1, 2, 3, 5, 6, 7}) EXPECT_NEAR(p[k], 0.0, 1e-9) << k;

  const Response f = finite_field(hf);
  const std::vector<double> q = f.polar(hf);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(q[k], p[k], 5e-5) << k;
  // epq and ep agree with the differenced Fock matrices.
  const double scale_epq = largest(a.epq), scale_ep = largest(a.ep);
  for (size_t i = 0; i < a.epq.size(); ++i) ASSERT_NEAR(f.epq[i], a.epq[i], 1e-4 * scale_epq) << i;
  for (size_t i = 0; i < a.ep.size(); ++i) ASSERT_NEAR(f.ep[i], a.ep[i], 1e-4 * scale_ep) << i;
  // Closed shell: both spin slots equal, both amplitude sets equal.
  const int64_t nn = a.n * a.n;
  for (int d = 0; d < 3; ++d)
    for (int64_t i = 0; i < nn; ++i) ASSERT_EQ(a.dpdf[i + (2 * d) * nn], a.dpdf[i + (2 * d + 1) * nn]);
  EXPECT_EQ(a.Ua, a.Ub);
}

TEST(FieldCphf, ClosedShellBranchEqualsTheOpenShellIteration) {
  const ConvergedHf& hf = response_test::water_631gs();
  const Response closed = cphf(hf);
  Response open(hf);
  const scf::StoredIntegrals in = hf.sys.stored();
  const int32_t nocc[2] = {hf.mol.nalpha, hf.mol.nbeta};
  response::FieldResponse v = open.views();
  Arr3 U[2] = {v.Ua, v.Ub};
  ASSERT_EQ(response::field_cphf(2, nocc, in, hf.dipint(), hf.orbital_energies(), hf.orbitals(), U, v.dpdf, v.epq,
                                 v.ep),
            0);
  // The open-shell residual counts both (equal) spins, so the two may stop one
  // iteration apart: they agree to the size of that last step.
  const double tol = 1e-4 * largest(closed.dpdf), tol_epq = 1e-4 * largest(closed.epq);
  for (size_t i = 0; i < closed.dpdf.size(); ++i) ASSERT_NEAR(open.dpdf[i], closed.dpdf[i], tol) << i;
  for (size_t i = 0; i < closed.epq.size(); ++i) ASSERT_NEAR(open.epq[i], closed.epq[i], tol_epq) << i;
  for (size_t i = 0; i < closed.Ua.size(); ++i) ASSERT_EQ(open.Ua[i], open.Ub[i]) << i;
}

// A closed shell whose beta orbitals carry other signs than its alpha ones
// (as a host's unrestricted run may give them): each spin's amplitudes and
// orbital-basis matrices follow its own orbitals, the density response is
// the same.  The closed-shell branch once copied alpha's into beta's slots.
TEST(FieldCphf, BetaOrbitalsOfOtherSignsGetTheirOwnResponse) {
  ConvergedHf hf = response_test::water_631gs();
  const Response same = cphf(hf);
  const int64_t n = hf.n(), na = hf.mol.nalpha, nva = n - na;
  const auto sign = [](int64_t p) { return p % 3 == 1 ? -1.0 : 1.0; };  // of orbital p (0-based)
  for (int64_t p = 0; p < n; ++p)
    for (int64_t m = 0; m < n; ++m) hf.corb[n * n + n * p + m] *= sign(p);
  const Response flipped = cphf(hf);
  const double tol = 1e-4 * largest(same.dpdf), tol_epq = 1e-4 * largest(same.epq), tol_u = 1e-4 * largest(same.Ua);
  for (size_t i = 0; i < same.dpdf.size(); ++i) ASSERT_NEAR(flipped.dpdf[i], same.dpdf[i], tol) << i;
  for (int64_t d = 0; d < 3; ++d) {
    for (int64_t q = 0; q < n; ++q)
      for (int64_t p = 0; p < n; ++p) {
        const int64_t alpha = p + n * q + 2 * n * n * d, beta = alpha + n * n;
        ASSERT_NEAR(flipped.epq[alpha], same.epq[alpha], tol_epq) << p << " " << q << " " << d;
        ASSERT_NEAR(flipped.epq[beta], sign(p) * sign(q) * same.epq[beta], tol_epq) << p << " " << q << " " << d;
      }
    for (int64_t i = 0; i < na; ++i)
      for (int64_t a = 0; a < nva; ++a) {
        const int64_t x = a + nva * (i + na * d);
        ASSERT_NEAR(flipped.Ua[x], same.Ua[x], tol_u) << x;
        ASSERT_NEAR(flipped.Ub[x], sign(na + a) * sign(i) * same.Ub[x], tol_u) << x;
      }
  }
}

TEST(FieldCphf, TripletOxygenMatchesPsi4FiniteField) {
  const ConvergedHf& hf = response_test::o2_triplet();
  const std::vector<double> p = cphf(hf).polar(hf);
  EXPECT_NEAR(p[0], 0.617912, 3e-5);
  EXPECT_NEAR(p[4], 0.617912, 3e-5);
  EXPECT_NEAR(p[8], 2.335147, 1e-4);
}

// Doublet NO2 with one O moved 0.05 angstrom along y from the molecule's
// C2v minimum: close to the instability of its antisymmetric stretch, where a
// damped iteration diverges.  psi4 1.3.2 UHF finite field (+-2e-4 au).
TEST(FieldCphf, NearlyUnstableDoubletMatchesPsi4FiniteField) {
  const ConvergedHf& hf = response_test::no2_distorted();
  const std::vector<double> p = cphf(hf).polar(hf);
  EXPECT_NEAR(p[0], 1.020859, 1e-5);
  EXPECT_NEAR(p[4], 3.692091, 1e-5);
  EXPECT_NEAR(p[8], 1.347243, 1e-5);
  EXPECT_NEAR(p[5], -0.104061, 1e-5);
  EXPECT_NEAR(p[7], -0.104061, 1e-5);
  for (int k : {1, 2, 3, 6}) EXPECT_NEAR(p[k], 0.0, 1e-9) << k;
}

// Gaussian elimination without pivoting of the symmetric A: the columns of
// b become the solutions.  Returns the pivots, whose signs are those of the
// eigenvalues of A (Sylvester's law of inertia).
std::vector<double> solve_dense(std::vector<double> A, std::vector<double>& b) {
  const int64_t N = static_cast<int64_t>(std::sqrt(static_cast<double>(A.size())) + 0.5), nrhs = b.size() / N;
  std::vector<double> pivots(N);
  for (int64_t k = 0; k < N; ++k) {
    pivots[k] = A[k + N * k];
    for (int64_t r = k + 1; r < N; ++r) {
      const double l = A[r + N * k] / A[k + N * k];
      for (int64_t c = k + 1; c < N; ++c) A[r + N * c] -= l * A[k + N * c];
      for (int64_t m = 0; m < nrhs; ++m) b[r + N * m] -= l * b[k + N * m];
    }
  }
  for (int64_t k = N - 1; k >= 0; --k)
    for (int64_t m = 0; m < nrhs; ++m) {
      double x = b[k + N * m];
      for (int64_t c = k + 1; c < N; ++c) x -= A[k + N * c] * b[c + N * m];
      b[k + N * m] = x / A[k + N * k];
    }
  return pivots;
}

// At a saddle-point state the field equations are indefinite but linear: the
// conjugate-gradient solve runs through the negative curvature and its
// amplitudes are the dense solution of the same system.  The Pi state's
// rotation about its axis costs no energy: A has one zero eigenvalue, whose
// vector v the right-hand sides do not touch.  The solve, started from zero
// and preconditioned by the gaps, keeps sum gap v U = 0; the dense solution
// is brought to the same condition (v by inverse iteration: the solution for
// a fourth, arbitrary right-hand side is v up to 1e-7).
TEST(FieldCphf, SaddlePointStateMatchesTheDenseSolve) {
  const ConvergedHf& hf = response_test::ch_doublet();
  const DenseSystem dense = dense_system(hf);
  const int64_t N = static_cast<int64_t>(dense.rows.size());
  const double size = largest(dense.A);
  double asymmetry = 0.0;
  for (int64_t r = 0; r < N; ++r)
    for (int64_t c = 0; c < r; ++c) asymmetry = std::max(asymmetry, std::fabs(dense.A[r + N * c] - dense.A[c + N * r]));
  ASSERT_LT(asymmetry, 1e-10 * size);
  std::vector<double> x = dense.b;
  for (int64_t r = 0; r < N; ++r) x.push_back(std::cos(1.0 + r));
  int negative = 0, zero = 0;
  for (double p : solve_dense(dense.A, x)) {
    negative += p < -1e-6 * size;
    zero += std::fabs(p) <= 1e-6 * size;
  }
  EXPECT_EQ(negative, 1);  // the state is a saddle point
  ASSERT_EQ(zero, 1);      // the rotation about the axis
  std::vector<double> gap(N);
  for (int64_t r = 0; r < N; ++r) {
    const auto [s, a, i] = dense.rows[r];
    gap[r] = hf.eorb[(a - 1) + hf.n() * (s - 1)] - hf.eorb[(i - 1) + hf.n() * (s - 1)];
  }
  const double* v = x.data() + 3 * N;
  for (int d = 0; d < 3; ++d) {
    double vx = 0.0, vv = 0.0;
    for (int64_t r = 0; r < N; ++r) {
      vx += gap[r] * v[r] * x[r + N * d];
      vv += gap[r] * v[r] * v[r];
    }
    for (int64_t r = 0; r < N; ++r) x[r + N * d] -= vx / vv * v[r];
  }

  const Response got = cphf(hf);
  const double tol = 1e-7 * largest(std::vector<double>(x.begin(), x.begin() + 3 * N));
  for (int64_t r = 0; r < N; ++r) {
    const auto [s, a, i] = dense.rows[r];
    const int64_t nocc = s == 1 ? got.na : got.nb, nvir = s == 1 ? got.nva : got.nvb;
    const std::vector<double>& U = s == 1 ? got.Ua : got.Ub;
    for (int d = 0; d < 3; ++d)
      ASSERT_NEAR(U[(a - nocc - 1) + nvir * ((i - 1) + nocc * d)], x[r + N * d], tol) << s << ' ' << a << ' ' << i << ' ' << d;
  }
}

TEST(FieldCphf, SpinWithoutVirtualsLeavesTheOtherSpinsResponse) {
  const ConvergedHf& hf = response_test::heh_doublet();
  const Response a = cphf(hf);
  const std::vector<double> p = a.polar(hf);
  EXPECT_NEAR(p[8], 0.031652, 1e-5);  // psi4 UHF finite field
  const int64_t nn = a.n * a.n;
  for (int d = 0; d < 3; ++d)
    for (int64_t i = 0; i < nn; ++i) ASSERT_EQ(a.dpdf[i + (2 * d) * nn], 0.0);  // alpha: no virtual
  const std::vector<double> q = finite_field(hf).polar(hf);
  EXPECT_NEAR(q[8], 0.031652, 1e-5);
}

}  // namespace

namespace {

// A failed solve leaves every output zero, and the result is then the
// finite-field one, all five outputs.  Two ways to fail: a breakdown (a
// response Fock build that returns NaN, so that no step has a finite
// curvature), and a solve that converges on builds that then change (one that
// doubles its output from the first call after the sound solve's last
// iteration): only the check of the true residual sees the latter.
TEST(FieldCphf, FailedSolveFallsBackToFiniteField) {
  const ConvergedHf& hf = response_test::water_631gs();
  const int64_t n = hf.n();
  const foundation::CMat e = hf.orbital_energies();
  const scf::StoredIntegrals in = hf.sys.stored();
  const response::ResponseFock stored = response::stored_response_fock(in);
  int32_t iterations = 0;
  {
    Response sound(hf);
    response::FieldResponse v = sound.views();
    int32_t nocc = hf.mol.nalpha;
    ASSERT_EQ(response::field_cphf(1, &nocc, stored, hf.dipint(), e, hf.orbitals(), &v.Ua, v.dpdf, v.epq, v.ep,
                                   &iterations),
              0);
  }
  const struct {
    const char* label;
    std::function<response::ResponseFock()> make;
  } cases[] = {
      {"NaN builds",
       [n] {
         return response::ResponseFock([n](int32_t nsets, const double*, double* G) {
           std::fill_n(G, nsets * 3 * n * n, std::numeric_limits<double>::quiet_NaN());
         });
       }},
      {"builds that change after convergence",
       [&stored, iterations, n] {
         return response::ResponseFock(
             [&stored, iterations, n, calls = std::make_shared<int32_t>(0)](int32_t nsets, const double* P, double* G) {
               stored(nsets, P, G);
               if (++*calls > iterations) std::for_each(G, G + nsets * 3 * n * n, [](double& x) { x *= 2.0; });
             });
       }},
  };
  for (const auto& c : cases) {
    Response failed(hf), fallback(hf), fint(hf);
    EXPECT_EQ(response::dervdmtr_hf_cphf(hf.mol.nalpha, hf.mol.nbeta, c.make(), hf.dipint(), e, hf.orbitals(),
                                         failed.views()),
              1)
        << c.label;
    EXPECT_EQ(largest(failed.dpdf) + largest(failed.Ua) + largest(failed.ep), 0.0) << c.label;
    response::dervdmtr_hf(hf.field_scf(in), hf.mol.nalpha, hf.mol.nbeta, c.make(), e, hf.orbitals(),
                          fallback.views());
    response::dervdmtr_hf_fint(hf.field_scf(in), hf.mol.nalpha, hf.mol.nbeta, e, hf.orbitals(), fint.views());
    // Two runs of the same six field SCFs: equal up to their convergence, about
    // 1e-8 in each density divided by the 0.1 V/A of the difference.
    for (const auto& [got, want] : {std::pair{&fallback.dpdf, &fint.dpdf}, std::pair{&fallback.Ua, &fint.Ua},
                                    std::pair{&fallback.epq, &fint.epq}}) {
      const double tol = 1e-4 * largest(*want);
      for (size_t i = 0; i < want->size(); ++i) ASSERT_NEAR((*got)[i], (*want)[i], tol) << c.label << ' ' << i;
    }
  }
}

}  // namespace


namespace {

// The solve with integral-direct response Fock matrices (one direct build of
// each direction's spin pair) against the one over the stored integrals: two
// independent builds give the same response, closed and open shell.
// The integral-direct set of a converged molecule (its Vjdg kept alive).
struct DirectSet {
  scf::StoredIntegrals in;
  std::vector<double> vjdg;
  scf::DirectIntegrals direct;
  explicit DirectSet(const ConvergedHf& hf)
      : in(hf.sys.stored()), vjdg(hf.n() * hf.n(), 0.0),
        direct{in.pairs, hf.sys.m.view(), hf.sys.m.coords(), 35.0, foundation::CMat(vjdg.data(), hf.n(), hf.n())} {
    const int64_t n = hf.n(), nbp = n * (n + 1) / 2;
    const integrals::KeptPairs kept{hf.sys.NofShPair, in.pairs.shpairlist, in.pairs.tu, hf.sys.NofPair,
                                    foundation::CIVec(hf.sys.bapairmap.data(), nbp), in.pairs.pq2i};
    integrals::calcvjdg(hf.sys.m.coords(), hf.sys.m.view(), kept, foundation::Mat(vjdg.data(), n, n));
  }
};

TEST(FieldCphf, DirectBuildsGiveTheStoredResponse) {
  for (const ConvergedHf* hf : {&response_test::water_631gs(), &response_test::o2_triplet()}) {
    const DirectSet set(*hf);
    const scf::DirectIntegrals& direct = set.direct;
    Response got(*hf);
    const Response want = cphf(*hf);
    ASSERT_EQ(response::dervdmtr_hf_cphf(hf->mol.nalpha, hf->mol.nbeta, response::direct_response_fock(direct, 1e-12),
                                         hf->dipint(), hf->orbital_energies(), hf->orbitals(), got.views()),
              0);
    for (const auto& [g, w] : {std::pair{&got.dpdf, &want.dpdf}, std::pair{&got.epq, &want.epq}}) {
      const double tol = 1e-8 * largest(*w);
      for (size_t i = 0; i < w->size(); ++i) ASSERT_NEAR((*g)[i], (*w)[i], tol) << i;
    }
  }
}

// The direct response Fock matrices are linear at any size of the trial
// densities: the late ones of a solve are tiny, and a build screened against
// an absolute cut would drop most of their quartets.
TEST(FieldCphf, DirectResponseFockIsLinearAtAnySize) {
  const ConvergedHf& hf = response_test::o2_triplet();
  const DirectSet set(hf);
  const response::ResponseFock fock = response::direct_response_fock(set.direct, 1e-12);
  const int64_t block = 3 * hf.n() * hf.n();
  // Symmetric trial densities: the dipole integrals, halved for beta.
  std::vector<double> P(2 * block), tiny(2 * block), G(2 * block), Gtiny(2 * block);
  for (int64_t e = 0; e < block; ++e) {
    P[e] = hf.mol.dipint[e];
    P[block + e] = 0.5 * hf.mol.dipint[e];
  }
  for (size_t e = 0; e < P.size(); ++e) tiny[e] = 1e-9 * P[e];
  fock(2, P.data(), G.data());
  fock(2, tiny.data(), Gtiny.data());
  const double tol = 1e-10 * largest(G);
  for (size_t e = 0; e < G.size(); ++e) ASSERT_NEAR(1e9 * Gtiny[e], G[e], tol) << e;
}

}  // namespace
