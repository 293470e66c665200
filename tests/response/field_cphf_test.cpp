// The field response of converged Hartree-Fock states: polarizabilities by the
// coupled-perturbed solve against psi4 values (also next to an instability),
// against the finite-field route, the closed-shell branch against the open-shell iteration, and the
// open shell with a spin that has no virtual orbital.
#include "response/field_cphf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Orbital energies with a vanishing gap make the coupled-perturbed solve fail:
// the result is then the finite-field one, all five outputs.
TEST(FieldCphf, DivergenceFallsBackToFiniteField) {
  const ConvergedHf& hf = response_test::water_631gs();
  const int64_t n = hf.n();
  std::vector<double> eorb = hf.eorb;
  for (int s = 0; s < 2; ++s) eorb[hf.mol.nalpha + s * n] = eorb[hf.mol.nalpha - 1 + s * n] + 1.0e-3;
  const foundation::CMat e(eorb.data(), n, 2);
  const scf::StoredIntegrals in = hf.sys.stored();
  Response failed(hf), fallback(hf), fint(hf);
  EXPECT_EQ(response::dervdmtr_hf_cphf(hf.mol.nalpha, hf.mol.nbeta, in, hf.dipint(), e, hf.orbitals(), failed.views()),
            1);
  EXPECT_EQ(largest(failed.dpdf) + largest(failed.Ua) + largest(failed.ep), 0.0);
  response::dervdmtr_hf(hf.field_scf(in), hf.mol.nalpha, hf.mol.nbeta, in, e, hf.orbitals(), fallback.views());
  response::dervdmtr_hf_fint(hf.field_scf(in), hf.mol.nalpha, hf.mol.nbeta, e, hf.orbitals(), fint.views());
  // Two runs of the same six field SCFs: equal up to their convergence, about
  // 1e-8 in each density divided by the 0.1 V/A of the difference.
  for (const auto& [got, want] : {std::pair{&fallback.dpdf, &fint.dpdf}, std::pair{&fallback.Ua, &fint.Ua},
                                  std::pair{&fallback.epq, &fint.epq}}) {
    const double tol = 1e-4 * largest(*want);
    for (size_t i = 0; i < want->size(); ++i) ASSERT_NEAR((*got)[i], (*want)[i], tol) << i;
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
