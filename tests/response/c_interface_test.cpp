// The C shims of the response procedures against the typed functions: the
// argument order of each list, and the small helpers that nothing calls.
#include <gtest/gtest.h>

#include <vector>

#include "response/correlation.h"
#include "response/excited.h"
#include "response/excited_solvers.hpp"
#include "response/mp2.hpp"
#include "tests/response/integral_system.hpp"

namespace {

TEST(ResponseCInterface, ArgumentListsReachTheTypedFunctions) {
  const response_test::HartreeFock& hf = response_test::water_hf();
  const response_test::IntegralSystem& s = hf.sys;
  const int32_t n = s.n, ns = s.m.nshell;
  const int64_t nn = int64_t{n} * n;
  const int32_t* shltyp = s.m.shells.shltyp.data();

  // constructjk: a rank-one D.
  std::vector<double> D(nn), J(nn), K(nn), J2(nn), K2(nn);
  for (int64_t i = 0; i < nn; ++i) D[i] = hf.corb[6 * n + i % n] * hf.corb[2 * n + i / n];
  ::constructjk(&n, &s.NofPair, &ns, shltyp, &s.NofShPair, s.shpairlist.data(), s.m.tu.data(), s.m.tp2pp.data(),
                s.m.pq2i.data(), s.bapairmap.data(), s.Vint.data(), D.data(), J.data(), K.data());
  response::constructjk(s.stored(), D.data(), J2.data(), K2.data());
  // The threads merge in any order: equal to rounding.
  for (int64_t i = 0; i < nn; ++i) {
    ASSERT_NEAR(J[i], J2[i], 1e-12);
    ASSERT_NEAR(K[i], K2[i], 1e-12);
  }

  // MP2.
  const int32_t five = 5;
  double emp2 = 0.0;
  ::moller_plesset_2nd(&five, &five, &n, &s.NofPair, s.bapairmap.data(), s.m.pq2i.data(), s.Vint.data(), hf.eorb.data(),
                       hf.corb.data(), &emp2);
  EXPECT_NEAR(emp2,
              response::moller_plesset_2nd(5, 5, s.packed(), foundation::CMat(hf.eorb.data(), n, 2),
                                           foundation::CArr3(hf.corb.data(), n, n, 2)),
              1e-10);

  // The TDA singlets through tdhf_excite and through the solver.
  const int32_t ncore = 1, nocc = 5, nvir = 3, d = 12;
  std::vector<double> r1(5 * d), r3(5 * d), direct(5 * d);
  ::tdhf_excite(&n, &s.NofPair, &ns, shltyp, &s.NofShPair, s.shpairlist.data(), s.m.tu.data(), s.m.tp2pp.data(),
                s.m.pq2i.data(), s.bapairmap.data(), s.Vint.data(), s.dipint.data(), hf.eorb.data(), hf.corb.data(),
                "TDA       ", &ncore, &nocc, &nvir, r1.data(), r3.data());
  ::tda_excite_singlet(&n, &s.NofPair, &ns, shltyp, &s.NofShPair, s.shpairlist.data(), s.m.tu.data(), s.m.tp2pp.data(),
                       s.m.pq2i.data(), s.bapairmap.data(), s.Vint.data(), s.dipint.data(), hf.eorb.data(),
                       hf.corb.data(), &ncore, &nocc, &nvir, direct.data());
  for (int64_t i = 0; i < 5 * d; ++i) ASSERT_NEAR(r1[i], direct[i], 1e-10);
  ::rpa_excite_triplet(&n, &s.NofPair, &ns, shltyp, &s.NofShPair, s.shpairlist.data(), s.m.tu.data(), s.m.tp2pp.data(),
                       s.m.pq2i.data(), s.bapairmap.data(), s.Vint.data(), hf.eorb.data(), hf.corb.data(), &ncore,
                       &nocc, &nvir, direct.data());
  EXPECT_LT(direct[0], r3[0]);  // RPA lies below TDA for the lowest triplet

  int32_t core = -1;
  ::count_ncore(&n, hf.eorb.data(), &core);
  EXPECT_EQ(core, 1);
}

TEST(ResponseCInterface, SmallHelpers) {
  const int32_t n = 2;
  const double J[4] = {1.0, 2.0, 3.0, 4.0}, K[4] = {0.5, 1.5, 2.5, 3.5};
  double W[4];
  ::makeaowmat_fora(&n, J, K, W);
  EXPECT_EQ(std::vector<double>(W, W + 4), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
  ::makeaowmat_forb(&n, J, K, W);  // 2J(p,q) - K(q,p)
  EXPECT_EQ(std::vector<double>(W, W + 4), (std::vector<double>{1.5, 1.5, 4.5, 4.5}));

  // Window of 1 occupied and 2 virtual orbitals: Ndim 2.
  const int32_t ncore = 0, nocc = 1, nvir = 2;
  const double P[4] = {1.0, 2.0, 3.0, 4.0}, Q[4] = {0.0, 1.0, 1.0, 0.0};
  double R[4];
  ::makempmat(&ncore, &nocc, &nvir, P, Q, R);
  EXPECT_EQ(std::vector<double>(R, R + 4), (std::vector<double>{3.0, 4.0, 1.0, 2.0}));
  double dst[2] = {0.0, 0.0};
  ::makedvec(&ncore, &nocc, &nvir, P, dst);
  EXPECT_EQ(dst[1], 2.0);

  // An orbital energy of exactly -140 eV is not a core orbital.
  const int32_t three = 3;
  const double eorb[6] = {-300.0, -140.0, -10.0, 0.0, 0.0, 0.0};
  int32_t core = 0;
  ::count_ncore(&three, eorb, &core);
  EXPECT_EQ(core, 1);
}

}  // namespace
