// Coulomb and exchange from the packed stored integrals against the
// four-index sums over a random tensor of full permutational symmetry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scf/two_electron.h"
#include "scf/two_electron.hpp"
#include "tests/scf/pair_fixture.hpp"

namespace {

using namespace scf_test;

double max_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

struct Case {
  std::vector<int32_t> shells;
  int32_t drop_t, drop_u;
  double xfrac;
};

TEST(Calcvdrctxch, MatchesTheFourIndexSums) {
  // s, p, sp, d and f shells; with and without a screened shell pair; full,
  // hybrid and no exchange (-0.0 counts as zero).
  const Case cases[] = {{{1, 3, 4, 6}, 0, 0, 1.0},  {{1, 3, 4, 6}, 4, 1, 0.2}, {{5, 1, 7}, 3, 2, 1.0},
                        {{3, 1, 4}, 2, 2, 0.0},     {{4, 4}, 0, 0, -0.0},      {{1}, 0, 0, 1.0}};
  for (const Case& c : cases) {
    const PairFixture f(c.shells, c.drop_t, c.drop_u, 7);
    const auto rho = random_density(f.n, 3);
    std::vector<double> v(2 * f.n * f.n, 99.0);
    scf::calcvdrctxch(f.stored(), CArr3(rho.data(), f.n, f.n, 2), c.xfrac, Arr3(v.data(), f.n, f.n, 2));
    EXPECT_LT(max_diff(v, f.reference(rho, c.xfrac)), 1.0e-12) << c.shells.size() << " shells, x " << c.xfrac;
  }
}

TEST(Calcvdrctxch, NoSelfInteractionForOneOrbitalWithFullExchange) {
  const PairFixture f({1, 3, 4}, 0, 0, 5);
  Random r(2);
  std::vector<double> c(f.n), rho(2 * f.n * f.n, 0.0);
  for (auto& x : c) x = r();
  for (int32_t i = 0; i < f.n; ++i)
    for (int32_t j = 0; j < f.n; ++j) rho[i + f.n * j] = c[i] * c[j];
  std::vector<double> v(2 * f.n * f.n);
  scf::calcvdrctxch(f.stored(), CArr3(rho.data(), f.n, f.n, 2), 1.0, Arr3(v.data(), f.n, f.n, 2));
  double e = 0.0;
  for (int32_t i = 0; i < f.n * f.n; ++i) e += rho[i] * v[i];
  EXPECT_NEAR(e, 0.0, 1.0e-12);
}

TEST(Calcvhartree, CoulombInBothSpinsThroughTheCInterface) {
  const PairFixture f({3, 1, 4}, 3, 1, 13);
  const auto rho = random_density(f.n, 4);
  std::vector<double> v(2 * f.n * f.n), none(2 * f.n * f.n, 5.0);
  const int32_t nsh0 = 0;
  calcvhartree(&f.n, &f.NofPair, &f.nshell, f.shltyp.data(), &f.NofShPair, f.shpairlist.data(), f.tu.data(),
               f.tp2pp.data(), f.pq2i.data(), f.bapairmap.data(), f.Vint.data(), rho.data(), v.data());
  EXPECT_LT(max_diff(v, f.reference(rho, 0.0)), 1.0e-12);
  // No kept shell pair: V is zero.
  const double x = 1.0;
  calcvdrctxch(&f.n, &f.NofPair, &f.nshell, f.shltyp.data(), &nsh0, f.shpairlist.data(), f.tu.data(),
               f.tp2pp.data(), f.pq2i.data(), f.bapairmap.data(), f.Vint.data(), rho.data(), &x, none.data());
  for (double e : none) EXPECT_EQ(e, 0.0);
}

}  // namespace
