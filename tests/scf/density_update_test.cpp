// Density update, free-atom occupation rule and orbital levels on small
// synthetic problems.  Oracles: the two eigen paths against each other,
// idempotency and trace of the aufbau density, the eigen-equation residual,
// tr(qmt S) = tr(F rho), and hand-built diagonal problems whose orbitals are
// known exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "scf/density_update.h"
#include "scf/density_update.hpp"
#include "support/expect_stop.h"
#include "tests/scf/scf_fixture.hpp"

namespace {

using namespace scf_test;
using foundation::CField;

constexpr double kTight = 1.0e-10;

// A random problem of n functions: S, T, Vne, gamma and a start density
// carrying (na, nb) electrons on its first diagonal element.
struct Problem {
  int64_t n;
  Array<2> S, T, Vne, X;
  Array<3> gamma, rho, qmt, rhoold;
  double rmsd = -1.0;
  Problem(int64_t n_, int na, int nb, uint64_t seed)
      : n(n_), S(n_, n_), T(n_, n_), Vne(n_, n_), X(n_, n_), gamma(n_, n_, 2), rho(n_, n_, 2), qmt(n_, n_, 2),
        rhoold(n_, n_, 2) {
    Random r(seed);
    random_overlap(r, S.view);
    random_symmetric(r, T.view, 10.0);
    random_symmetric(r, Vne.view, 10.0);
    for (int s = 1; s <= 2; ++s)
      random_symmetric(r, Mat(gamma.view.ptr(1, 1, s), n, n), 3.0);
    orthogonaliser(S.c(), n, X.view);
    rho.view(1, 1, 1) = na;
    rho.view(1, 1, 2) = nb;
  }
  scf::FockParts parts(int32_t north) const { return {S.c(), T.c(), Vne.c(), gamma.c(), north, X.c()}; }
  scf::DensityOut out(double ratio) { return {ratio, rhoold.view, rho.view, qmt.view, rmsd}; }
  double fock(int64_t i, int64_t j, int s) const { return T.view(i, j) + Vne.view(i, j) + gamma.view(i, j, s); }
};

double max_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

TEST(Updaterho, OrthogonalAndGeneralisedPathsAgreeWithFullRankOrthogonaliser) {
  Problem a(7, 3, 2, 11), b(7, 3, 2, 11);
  scf::updaterho_orth(a.parts(7), a.out(1.0));
  scf::updaterho(b.parts(7), b.out(1.0));  // north = nbas: generalised path
  EXPECT_LT(max_diff(a.rho.v, b.rho.v), kTight);
  EXPECT_LT(max_diff(a.qmt.v, b.qmt.v), kTight);
  EXPECT_NEAR(a.rmsd, b.rmsd, kTight);
}

// With ratio 1 the new density of each spin is the aufbau projector: it holds
// N_s electrons, is idempotent in the S metric (P S P = P), commutes with F
// (F P S = S P F), and tr(qmt S) equals tr(F P), the sum of occupied levels.
TEST(Updaterho, AufbauDensityIsAnOccupiedProjector) {
  for (int32_t north : {7, 5}) {
    Problem p(7, 3, 1, 5);
    scf::updaterho(p.parts(north), p.out(1.0));
    const int64_t n = p.n;
    for (int s = 1; s <= 2; ++s) {
      const auto P = [&](int64_t i, int64_t j) { return p.rho.view(i, j, s); };
      double trace = 0.0, tr_qs = 0.0, tr_fp = 0.0, idem = 0.0, comm = 0.0;
      for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = 1; j <= n; ++j) {
          trace += P(i, j) * p.S.view(j, i);
          tr_qs += p.qmt.view(i, j, s) * p.S.view(j, i);
          tr_fp += p.fock(i, j, s) * P(j, i);
          double psp = 0.0, fps = 0.0, spf = 0.0;
          for (int64_t k = 1; k <= n; ++k)
            for (int64_t l = 1; l <= n; ++l) {
              psp += P(i, k) * p.S.view(k, l) * P(l, j);
              fps += p.fock(i, k, s) * P(k, l) * p.S.view(l, j);
              spf += p.S.view(i, k) * P(k, l) * p.fock(l, j, s);
            }
          idem = std::max(idem, std::fabs(psp - P(i, j)));
          if (north == n) comm = std::max(comm, std::fabs(fps - spf));
        }
      EXPECT_NEAR(trace, s == 1 ? 3.0 : 1.0, 1.0e-10) << "north " << north << " spin " << s;
      EXPECT_NEAR(tr_qs, tr_fp, 1.0e-9);
      EXPECT_LT(idem, 1.0e-10);
      EXPECT_LT(comm, 1.0e-9);
    }
    // rhoold is the start density, which had its electrons on element (1,1).
    EXPECT_EQ(p.rhoold.view(1, 1, 1), 3.0);
  }
}

TEST(Updaterho, MixingIsLinearInTheRatioAndKeepsTheOldDensity) {
  Problem full(6, 2, 2, 3), half(6, 2, 2, 3), none(6, 2, 2, 3);
  scf::updaterho(full.parts(6), full.out(1.0));
  scf::updaterho(half.parts(6), half.out(0.25));
  scf::updaterho(none.parts(6), none.out(0.0));
  for (size_t i = 0; i < full.rho.v.size(); ++i) {
    EXPECT_NEAR(half.rho.v[i], 0.75 * half.rhoold.v[i] + 0.25 * full.rho.v[i], kTight);
    EXPECT_EQ(none.rho.v[i], none.rhoold.v[i]);
  }
  EXPECT_EQ(none.rmsd, 0.0);
  EXPECT_NEAR(half.rmsd, 0.25 * full.rmsd, kTight);
}

TEST(Updaterho, OrderOneProblemsLeaveTheDensityUnchanged) {
  Problem orth(5, 1, 1, 9), single(1, 1, 0, 9);
  const auto before = orth.rho.v;
  scf::updaterho(orth.parts(1), orth.out(1.0));
  EXPECT_EQ(orth.rho.v, before);
  EXPECT_EQ(orth.rhoold.v, before);
  EXPECT_EQ(orth.rmsd, 0.0);
  scf::updaterho(single.parts(1), single.out(1.0));
  EXPECT_EQ(single.rho.view(1, 1, 1), 1.0);
  EXPECT_EQ(single.rmsd, 0.0);
}

// The occupied count is the rounded trace of rho S, halves away from zero;
// a spin without electrons is only scaled by (1 - ratio).
TEST(Updaterho, OccupiedCountIsTheRoundedTrace) {
  for (auto [trace, expected] : {std::pair{4.5, 5.0}, {4.49, 4.0}, {0.0, 0.0}}) {
    Problem p(8, 1, 0, 21);
    p.rho.view(1, 1, 1) = trace;  // S(1,1) = 1
    scf::updaterho(p.parts(8), p.out(1.0));
    double n = 0.0;
    for (int64_t i = 1; i <= 8; ++i)
      for (int64_t j = 1; j <= 8; ++j) n += p.rho.view(i, j, 1) * p.S.view(j, i);
    EXPECT_NEAR(n, expected, 1.0e-10) << trace;
  }
}

TEST(Updaterho, StopsOnBadInput) {
  {
    Problem p(4, 1, 1, 2);
    EXPECT_STOPS(scf::updaterho(p.parts(5), p.out(1.0)), "Invalid orthogonalization. 5");
  }
  {
    Problem p(4, 4, 1, 2);
    EXPECT_STOPS(scf::updaterho(p.parts(3), p.out(1.0)), "Basis set is not large enough. 3 4");
    Problem q(4, 5, 1, 2);
    EXPECT_STOPS(scf::updaterho(q.parts(4), q.out(1.0)), "Basis set is not large enough. 4 5");
  }
  // A non-finite element of the lower triangle stops with its indices, row
  // first; Infinity counts as well as NaN.  The upper triangle is not read.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Problem p(4, 1, 1, 2);
    p.gamma.view(3, 2, 2) = bad;
    EXPECT_STOPS(scf::updaterho(p.parts(3), p.out(1.0)), "NaN is detected in updaterho_Orth. 3 2");
    EXPECT_STOPS(scf::updaterho(p.parts(4), p.out(1.0)), "NaN is detected in updaterho_GHQR. 3 2");
    EXPECT_STOPS(scf::updaterhoa(CField("STO-3G              ", 20), 6, p.parts(3), p.out(1.0)),
                 "NaN is detected in updaterhoA_Orth. 3 2");
  }
  Problem upper(4, 1, 1, 2);
  upper.gamma.view(2, 3, 2) = std::numeric_limits<double>::quiet_NaN();
  scf::updaterho(upper.parts(4), upper.out(1.0));
  EXPECT_TRUE(std::isfinite(upper.rmsd));
}

// A diagonal problem with S = 1: the orbitals are the basis functions, in the
// order of their diagonal Fock elements.  Function 10 (the 4s/5s marker) gets
// energy 15.5, so it is orbital 15; function 14 is orbital 13.
struct DiagonalAtom {
  static constexpr int64_t n = 24;
  Array<2> S{n, n}, T{n, n}, Vne{n, n}, X{n, n};
  Array<3> gamma{n, n, 2}, rho{n, n, 2}, qmt{n, n, 2}, rhoold{n, n, 2};
  double rmsd = 0.0;
  DiagonalAtom(int na, int nb) {
    for (int64_t i = 1; i <= n; ++i) {
      S.view(i, i) = X.view(i, i) = 1.0;
      T.view(i, i) = i == 10 ? 15.5 : static_cast<double>(i);
    }
    rho.view(1, 1, 1) = na;
    rho.view(1, 1, 2) = nb;
  }
  void run(const char* basis, int32_t z) {
    scf::updaterhoa(CField(foundation::padded(basis, 20).c_str(), 20), z,
                    {S.c(), T.c(), Vne.c(), gamma.c(), static_cast<int32_t>(n), X.c()},
                    {1.0, rhoold.view, rho.view, qmt.view, rmsd});
  }
  // Occupied basis functions of spin s.
  std::vector<int64_t> occupied(int s) const {
    std::vector<int64_t> f;
    for (int64_t i = 1; i <= n; ++i)
      if (rho.view(i, i, s) > 0.5) f.push_back(i);
    return f;
  }
};

std::vector<int64_t> range_but(int64_t last, std::vector<int64_t> drop, std::vector<int64_t> add) {
  std::vector<int64_t> v;
  for (int64_t i = 1; i <= last; ++i)
    if (std::find(drop.begin(), drop.end(), i) == drop.end()) v.push_back(i);
  v.insert(v.end(), add.begin(), add.end());
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Updaterhoa, OuterSOrbitalIsKeptOccupiedForTheListedSpins) {
  // Cr in STO-3G, 13 alpha electrons: the 4s orbital (function 10, orbital 15)
  // replaces orbital 13 (function 14); beta is filled by plain aufbau.
  DiagonalAtom cr(13, 13);
  cr.run("STO-3G", 24);
  EXPECT_EQ(cr.occupied(1), range_but(14, {10, 14}, {10}));
  EXPECT_EQ(cr.occupied(2), range_but(14, {10}, {}));
  EXPECT_NEAR(cr.qmt.view(10, 10, 1), 15.5, 1e-12);

  // Fe in 6-31G: markers 10 and 14; orbital 13 (function 14) is found first,
  // so with 13 electrons the spin is plain aufbau, with 12 it replaces orbital 12.
  DiagonalAtom fe(13, 12);
  fe.run("6-31G", 26);
  EXPECT_EQ(fe.occupied(1), range_but(14, {10}, {}));
  EXPECT_EQ(fe.occupied(2), range_but(14, {10, 13}, {}));

  // Zn is not in the table: the result is that of updaterho.
  DiagonalAtom zn(13, 12), plain(13, 12);
  zn.run("STO-3G", 30);
  scf::updaterho({plain.S.c(), plain.T.c(), plain.Vne.c(), plain.gamma.c(), 24, plain.X.c()},
                 {1.0, plain.rhoold.view, plain.rho.view, plain.qmt.view, plain.rmsd});
  EXPECT_EQ(zn.rho.v, plain.rho.v);

  // Mo (5s, alpha only) in a basis without 5s markers stops.
  DiagonalAtom mo(20, 20);
  EXPECT_STOPS(mo.run("6-31G", 42), "Should not come here in updaterhoA_GHQR.");
}

TEST(Finders, FirstCandidateWithMoreThanHalfOnTheMarkers) {
  const int64_t n = 26;
  Array<2> C(n, n), S(n, n);
  for (int64_t i = 1; i <= n; ++i) S.view(i, i) = 1.0;
  // Orbital 21 sits on function 19, orbital 22 on 20 and 24 (0.5 each + overlap).
  C.view(19, 21) = 1.0;
  C.view(20, 22) = C.view(24, 22) = std::sqrt(0.3);
  // Exactly 0.5 on function 10 does not qualify; orbital 12 has 0.8 on function 14.
  S.view(10, 10) = 0.5;
  C.view(10, 11) = 1.0;
  C.view(14, 12) = std::sqrt(0.8);
  const int32_t n32 = static_cast<int32_t>(n);
  const std::tuple<void (*)(const int32_t*, const double*, const double*, int32_t*), int32_t> cases[] = {
      {find4s_sto3g, 10}, {find4s_631g, 12}, {find5s_sto3g, 21}, {find5s_321g, 21}, {find5s_321gc, 22}};
  for (auto [fn, expected] : cases) {
    int32_t k = 0;
    fn(&n32, C.data(), S.data(), &k);
    EXPECT_EQ(k, expected);
  }
  // Too few functions: the first candidate comes back without reading C.
  const int32_t n19 = 19;
  int32_t k = 0;
  find5s_321gc(&n19, nullptr, nullptr, &k);
  EXPECT_EQ(k, 20);
}

TEST(Splevel, AscendingSignFixedEigenpairs) {
  for (int32_t north : {6, 4, 1}) {
    Problem p(6, 2, 1, 17);
    Array<2> eorb(6, 2);
    Array<3> corb(6, 6, 2);
    scf::splevel(p.parts(north), eorb.view, corb.view);
    for (int s = 1; s <= 2; ++s)
      for (int64_t j = 1; j <= 6; ++j) {
        if (j > north) {
          EXPECT_EQ(eorb.view(j, s), 1.0e20);
          for (int64_t i = 1; i <= 6; ++i) EXPECT_EQ(corb.view(i, j, s), 0.0);
          continue;
        }
        if (j > 1) {
          EXPECT_LE(eorb.view(j - 1, s), eorb.view(j, s));
        }
        double norm = 0.0, big = 0.0;
        for (int64_t i = 1; i <= 6; ++i) {
          if (std::fabs(corb.view(i, j, s)) > std::fabs(big)) big = corb.view(i, j, s);
          for (int64_t k = 1; k <= 6; ++k) norm += corb.view(i, j, s) * p.S.view(i, k) * corb.view(k, j, s);
          // F c = e S c holds on the full-rank path.
          if (north == 6) {
            double r = 0.0;
            for (int64_t k = 1; k <= 6; ++k)
              r += (p.fock(i, k, s) - eorb.view(j, s) * p.S.view(i, k)) * corb.view(k, j, s);
            EXPECT_NEAR(r, 0.0, 1.0e-9);
          }
        }
        EXPECT_NEAR(norm, 1.0, 1.0e-10);
        EXPECT_GT(big, 0.0);
      }
  }
}

TEST(Splevel, OccupiedOrbitalsReproduceTheUpdatedDensity) {
  Problem p(6, 3, 2, 23);
  Array<2> eorb(6, 2);
  Array<3> corb(6, 6, 2);
  scf::splevel(p.parts(5), eorb.view, corb.view);
  scf::updaterho(p.parts(5), p.out(1.0));
  for (int s = 1; s <= 2; ++s)
    for (int64_t i = 1; i <= 6; ++i)
      for (int64_t j = 1; j <= 6; ++j) {
        double d = 0.0;
        for (int64_t l = 1; l <= (s == 1 ? 3 : 2); ++l) d += corb.view(i, l, s) * corb.view(j, l, s);
        EXPECT_NEAR(d, p.rho.view(i, j, s), 1.0e-10);
      }
}

TEST(Splevel, SingleFunctionAndStops) {
  Problem one(1, 1, 1, 4);
  Array<2> eorb(1, 2);
  Array<3> corb(1, 1, 2);
  scf::splevel(one.parts(1), eorb.view, corb.view);
  EXPECT_DOUBLE_EQ(eorb.view(1, 2), one.fock(1, 1, 2) / one.S.view(1, 1));
  EXPECT_EQ(corb.view(1, 1, 1), 1.0);

  Problem p(4, 1, 1, 4);
  Array<2> e4(4, 2);
  Array<3> c4(4, 4, 2);
  EXPECT_STOPS(scf::splevel(p.parts(5), e4.view, c4.view), "Invalid orthogonalization. 5");
  p.T.view(4, 1) = std::numeric_limits<double>::infinity();
  EXPECT_STOPS(scf::splevel(p.parts(3), e4.view, c4.view), "NaN is detected in splevel_Orth. 4 1");
  EXPECT_STOPS(scf::splevel(p.parts(4), e4.view, c4.view), "NaN is detected in splevel_GHQR. 4 1");
}

TEST(Dipolemom, MinusTheTraceOfTheTotalDensityWithTheIntegrals) {
  Random r(8);
  const int32_t n = 3;
  Array<3> dip(3, 3, 3), rho(3, 3, 2), swapped(3, 3, 2);
  for (auto& x : dip.v) x = r();
  for (auto& x : rho.v) x = r();
  for (int s = 1; s <= 2; ++s)
    for (int64_t i = 1; i <= 3; ++i)
      for (int64_t j = 1; j <= 3; ++j) swapped.view(i, j, 3 - s) = rho.view(i, j, s);
  double mu[3], mu2[3];
  dipolemom(&n, dip.data(), rho.data(), mu);
  dipolemom(&n, dip.data(), swapped.data(), mu2);
  for (int k = 1; k <= 3; ++k) {
    double ref = 0.0;
    for (int64_t i = 1; i <= 3; ++i)
      for (int64_t j = 1; j <= 3; ++j) ref -= (rho.view(j, i, 1) + rho.view(j, i, 2)) * dip.view(i, j, k);
    EXPECT_NEAR(mu[k - 1], ref, 1e-14);
    EXPECT_NEAR(mu2[k - 1], ref, 1e-14);
  }
  const int32_t zero = 0;
  dipolemom(&zero, nullptr, nullptr, mu);
  EXPECT_EQ(mu[0], 0.0);
}

}  // namespace

namespace {

// The configuration-keeping step occupies, per spin, the orbitals of largest
// overlap with the kept density, here the second and third lowest of a
// diagonal problem (aufbau takes the lowest), in both spins and both paths.
TEST(UpdateKeeping, OccupiesTheKeptOrbitalsAboveLowerOnes) {
  for (const int32_t north : {3, 4}) {
    Problem p(4, 0, 0, 5);
    std::fill_n(p.S.view.data(), 16, 0.0);
    std::fill_n(p.X.view.data(), 16, 0.0);
    std::fill_n(p.T.view.data(), 16, 0.0);
    std::fill_n(p.Vne.view.data(), 16, 0.0);
    std::fill_n(p.gamma.view.data(), 32, 0.0);
    std::fill_n(p.rho.view.data(), 32, 0.0);
    for (int64_t i = 1; i <= 4; ++i) {
      p.S.view(i, i) = p.X.view(i, i) = 1.0;
      p.T.view(i, i) = static_cast<double>(i);  // orbital i is function i
    }
    p.rho.view(2, 2, 1) = 1.0;  // alpha: function 2 held; beta: 2 and 3
    p.rho.view(2, 2, 2) = p.rho.view(3, 3, 2) = 1.0;
    const std::vector<double> kept(p.rho.view.data(), p.rho.view.data() + 32);
    scf::update_keeping(foundation::CArr3(kept.data(), 4, 4, 2), p.parts(north), p.out(1.0));
    for (int s = 1; s <= 2; ++s)
      for (int64_t i = 1; i <= 4; ++i)
        EXPECT_NEAR(p.rho.view(i, i, s), kept[(s - 1) * 16 + (i - 1) * 5], kTight) << "north " << north;
  }
}

}  // namespace
