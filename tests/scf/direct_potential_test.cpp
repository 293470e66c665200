// Integral-direct increments against the stored-integral build on water's
// real integrals, both builds on 1 and 8 threads, and the screening test.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/direct_potential.hpp"
#include "scf/two_electron.h"
#include "tests/scf/molecule_harness.hpp"
#include "tests/scf/pair_fixture.hpp"

namespace {

using namespace scf_test;

// Water's pair lists, stored integrals and screening diagonal.
struct WaterIntegrals {
  Molecule m;
  int64_t n, nshpair, nbfpair;
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shlist, shmap, balist, bamap;
  std::vector<double> vint, vjdg;

  explicit WaterIntegrals(const char* bas, double ovlpcut) : m(water(bas, "HF")) {
    n = m.nbas;
    nshpair = int64_t{m.nshell} * (m.nshell + 1) / 2;
    nbfpair = n * (n + 1) / 2;
    const auto b = m.basis_view();
    integrals::calcmtrx(m.natom, foundation::CIVec(m.Z.data(), m.natom), foundation::CMat(m.xyz.data(), 3, m.natom),
                        m.nbas, b, ovlpcut, foundation::IMat(m.shpairflag.data(), m.nshell, m.nshell),
                        Mat(m.S.data(), n, n), Mat(m.T.data(), n, n), Mat(m.Vne.data(), n, n),
                        Arr3(m.dipint.data(), n, n, 3));
    shlist.assign(nshpair, 0);
    shmap = shlist;
    balist.assign(nbfpair, 0);
    bamap = balist;
    const foundation::CIMat flags(m.shpairflag.data(), m.nshell, m.nshell);
    integrals::remove_sh_pair(m.nshell, foundation::CIMat(m.tu.data(), 2, nshpair), flags, NofShPair,
                              foundation::IVec(shlist.data(), nshpair), foundation::IVec(shmap.data(), nshpair));
    integrals::remove_ba_pair(m.nshell, b.shltyp, flags, NofPair, foundation::IVec(balist.data(), nbfpair),
                              foundation::IVec(bamap.data(), nbfpair));
    const integrals::KeptPairs kept{NofShPair, foundation::CIVec(shlist.data(), nshpair),
                                    foundation::CIMat(m.tu.data(), 2, nshpair), NofPair,
                                    foundation::CIVec(bamap.data(), nbfpair), foundation::CIMat(m.pq2i.data(), n, n)};
    vint.assign(int64_t{NofPair} * (NofPair / 2 + 1), 0.0);
    vjdg.assign(n * n, 0.0);
    integrals::calcvint(foundation::CMat(m.xyz.data(), 3, m.natom), b, kept, Mat(vint.data(), NofPair, NofPair / 2 + 1));
    integrals::calcvjdg(foundation::CMat(m.xyz.data(), 3, m.natom), b, kept, Mat(vjdg.data(), n, n));
  }
  // Moves an atom in place and recomputes the integrals into the same
  // arrays, as a geometry step does.
  void move_atom(int32_t atom, double dx, double dy, double dz) {
    m.xyz[3 * atom] += dx, m.xyz[3 * atom + 1] += dy, m.xyz[3 * atom + 2] += dz;
    const integrals::KeptPairs kept{NofShPair, foundation::CIVec(shlist.data(), nshpair),
                                    foundation::CIMat(m.tu.data(), 2, nshpair), NofPair,
                                    foundation::CIVec(bamap.data(), nbfpair), foundation::CIMat(m.pq2i.data(), n, n)};
    const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
    integrals::calcvint(xyz, m.basis_view(), kept, Mat(vint.data(), NofPair, NofPair / 2 + 1));
    integrals::calcvjdg(xyz, m.basis_view(), kept, Mat(vjdg.data(), n, n));
  }
  scf::ShellPairs pairs() const {
    return {m.nbas, m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell), NofShPair,
            foundation::CIVec(shlist.data(), nshpair), foundation::CIMat(m.tu.data(), 2, nshpair),
            foundation::CIMat(m.tp2pp.data(), 7, m.nshell), foundation::CIMat(m.pq2i.data(), n, n)};
  }
  scf::StoredIntegrals stored() const {
    return {pairs(), NofPair, foundation::CIVec(bamap.data(), nbfpair), CMat(vint.data(), NofPair, NofPair / 2 + 1)};
  }
  scf::DirectIntegrals direct() const {
    return {pairs(), m.basis_view(), foundation::CMat(m.xyz.data(), 3, m.natom), 1.0e20, CMat(vjdg.data(), n, n)};
  }
  CArr3 c3(const std::vector<double>& v) const { return CArr3(v.data(), n, n, 2); }
};

double max_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

TEST(Updatedrctxch, IncrementsAddUpToTheStoredPotential) {
  // Every pair kept, and a cutoff that drops the distant pairs of 6-31G*;
  // 6-31G** adds blocks of p shells and five-function d shells.
  const std::pair<const char*, double> cases[] = {{"6-31Gx", 1.0e20}, {"6-31G", 2.0}, {"6-31Gxx", 1.0e20}};
  for (auto [bas, cut] : cases) {
    const WaterIntegrals w(bas, cut);
    const int32_t n = static_cast<int32_t>(w.n);
    const auto rho1 = random_density(n, 5), rho2 = random_density(n, 6);
    const std::vector<double> zero(2 * n * n, 0.0);
    for (double xfrac : {1.0, 0.2, 0.0}) {
      std::vector<double> ref(2 * n * n), v(2 * n * n, 0.0);
      // From zero with the screening off, then a second, screened step.
      scf::updatedrctxch(w.direct(), 0.0, w.c3(zero), w.c3(rho1), xfrac, Arr3(v.data(), n, n, 2));
      scf::calcvdrctxch(w.stored(), w.c3(rho1), xfrac, Arr3(ref.data(), n, n, 2));
      EXPECT_LT(max_diff(v, ref), 1.0e-9) << bas << " " << xfrac;
      scf::updatedrctxch(w.direct(), 1.0e-12, w.c3(rho1), w.c3(rho2), xfrac, Arr3(v.data(), n, n, 2));
      scf::calcvdrctxch(w.stored(), w.c3(rho2), xfrac, Arr3(ref.data(), n, n, 2));
      EXPECT_LT(max_diff(v, ref), 1.0e-8) << bas << " " << xfrac;
    }
    // No density change: nothing is added, screened or not.
    std::vector<double> v(2 * n * n, 3.0);
    const auto before = v;
    scf::updatedrctxch(w.direct(), 1.0e-12, w.c3(rho1), w.c3(rho1), 1.0, Arr3(v.data(), n, n, 2));
    EXPECT_EQ(v, before);
    scf::updatedrctxch(w.direct(), 0.0, w.c3(rho1), w.c3(rho1), 1.0, Arr3(v.data(), n, n, 2));
    EXPECT_LT(max_diff(v, before), 1.0e-12);
  }
}

// Screened increments that skip most quartets or take the closed-shell
// path: a change of one off-diagonal element in both spins or in alpha only,
// and a closed-shell change of every element.  Started from the stored
// potential of rho1, the increment must give the stored potential of rho2.
TEST(Updatedrctxch, ScreenedSparseAndClosedShellChangesReachTheStoredPotential) {
  const WaterIntegrals w("6-31Gx", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  const auto open = random_density(n, 11);
  auto closed = open;
  std::copy(open.begin(), open.begin() + n * n, closed.begin() + n * n);
  const auto with_element = [&](std::vector<double> rho, bool beta_too) {
    for (int s = 0; s < (beta_too ? 2 : 1); ++s) {
      rho[s * n * n + 0 + n * (n - 1)] += 0.3;
      rho[s * n * n + (n - 1) + n * 0] += 0.3;
    }
    return rho;
  };
  const auto closed2 = random_density(n, 12);
  auto closed_change = closed2;
  std::copy(closed2.begin(), closed2.begin() + n * n, closed_change.begin() + n * n);
  struct Case {
    const char* name;
    std::vector<double> rho1, rho2;
  };
  const Case cases[] = {{"one element, both spins", closed, with_element(closed, true)},
                        {"one element, alpha only", open, with_element(open, false)},
                        {"closed shell, every element", closed, closed_change}};
  for (const Case& c : cases)
    for (double xfrac : {1.0, 0.2, 0.0}) {
      std::vector<double> v(2 * n * n), ref(2 * n * n);
      scf::calcvdrctxch(w.stored(), w.c3(c.rho1), xfrac, Arr3(v.data(), n, n, 2));
      scf::updatedrctxch(w.direct(), 1.0e-12, w.c3(c.rho1), w.c3(c.rho2), xfrac, Arr3(v.data(), n, n, 2));
      scf::calcvdrctxch(w.stored(), w.c3(c.rho2), xfrac, Arr3(ref.data(), n, n, 2));
      EXPECT_LT(max_diff(v, ref), 1.0e-9) << c.name << " " << xfrac;
    }
}

// The exchange part gathered beside a Hartree-Fock potential over a full
// build and screened increments (an open-shell change, then a closed-shell
// one): V - (1 - xfrac) K is the potential of the last density for every
// exchange fraction, as the Kohn-Sham start takes it.
TEST(Updatedrctxch, GatheredExchangeGivesEveryFractionsPotential) {
  const WaterIntegrals w("6-31Gx", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  const auto rho1 = random_density(n, 21), rho2 = random_density(n, 22);
  auto rho3 = random_density(n, 23);
  std::copy(rho3.begin(), rho3.begin() + n * n, rho3.begin() + n * n);
  const std::vector<double> zero(2 * n * n, 0.0);
  std::vector<double> v(2 * n * n, 0.0), k(2 * n * n, 0.0);
  const Arr3 V(v.data(), n, n, 2), K(k.data(), n, n, 2);
  scf::updatedrctxch(w.direct(), 0.0, w.c3(zero), w.c3(rho1), 1.0, V, K);
  scf::updatedrctxch(w.direct(), 1.0e-12, w.c3(rho1), w.c3(rho2), 1.0, V, K);
  scf::updatedrctxch(w.direct(), 1.0e-12, w.c3(rho2), w.c3(rho3), 1.0, V, K);
  for (double xfrac : {1.0, 0.2, 0.0}) {
    std::vector<double> ref(2 * n * n), hybrid(2 * n * n);
    scf::calcvdrctxch(w.stored(), w.c3(rho3), xfrac, Arr3(ref.data(), n, n, 2));
    for (size_t i = 0; i < v.size(); ++i) hybrid[i] = v[i] - (1.0 - xfrac) * k[i];
    EXPECT_LT(max_diff(hybrid, ref), 1.0e-8) << xfrac;
  }
}

// Open shell with a hybrid exchange fraction, closed shell, Coulomb only:
// each build gives the same potential on 1 and on 8 threads.
TEST(Calcvdrctxch, OneAndEightThreadsAgreeForBothBuilds) {
  const WaterIntegrals w("6-31Gx", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  const auto open = random_density(n, 9);
  auto closed = open;
  std::copy(open.begin(), open.begin() + n * n, closed.begin() + n * n);
  const std::vector<double> zero(2 * n * n, 0.0);
  const std::pair<const std::vector<double>*, double> cases[] = {{&open, 0.2}, {&closed, 1.0}, {&open, 0.0}};
  const int before = omp_get_max_threads();
  std::vector<std::vector<double>> results[2];
  for (int t = 0; t < 2; ++t) {
    omp_set_num_threads(t == 0 ? 1 : 8);
    for (auto [rho, xfrac] : cases) {
      std::vector<double> stored(2 * n * n), direct(2 * n * n, 0.0);
      scf::calcvdrctxch(w.stored(), w.c3(*rho), xfrac, Arr3(stored.data(), n, n, 2));
      scf::updatedrctxch(w.direct(), 0.0, w.c3(zero), w.c3(*rho), xfrac, Arr3(direct.data(), n, n, 2));
      results[t].push_back(stored);
      results[t].push_back(direct);
    }
  }
  omp_set_num_threads(before);
  for (size_t r = 0; r < results[0].size(); ++r) EXPECT_LT(max_diff(results[1][r], results[0][r]), 1.0e-11) << r;
}

// A change confined to the alpha spin adds Coulomb to both blocks and
// exchange only to alpha's (through the C interface).
TEST(Updatedrctxch, ChangeOfOneSpinOnlyThroughTheCInterface) {
  const WaterIntegrals w("STO-3G", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  auto rho = random_density(n, 7);
  std::fill(rho.begin() + n * n, rho.end(), 0.0);
  const std::vector<double> zero(2 * n * n, 0.0);
  std::vector<double> vx(2 * n * n, 0.0), vj(2 * n * n, 0.0);
  const double x = 1.0, cut = 0.0, ovlp = 1.0e20;
  const Molecule& m = w.m;
  updatedrctxch(&m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &w.NofShPair,
                w.shlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(),
                m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                m.shells.expnt.data(), m.shells.ccoef.data(), &ovlp, &cut, w.vjdg.data(), zero.data(), rho.data(), &x,
                vx.data());
  updatehartree(&m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &w.NofShPair,
                w.shlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(),
                m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                m.shells.expnt.data(), m.shells.ccoef.data(), &ovlp, &cut, w.vjdg.data(), zero.data(), rho.data(),
                vj.data());
  double exchange_alpha = 0.0;
  for (int32_t i = 0; i < n * n; ++i) {
    EXPECT_NEAR(vx[n * n + i], vj[i], 1.0e-12);  // beta: Coulomb only
    EXPECT_EQ(vj[i], vj[n * n + i]);
    exchange_alpha = std::max(exchange_alpha, std::fabs(vx[i] - vj[i]));
  }
  EXPECT_GT(exchange_alpha, 1.0e-3);
}

// The test keeps a quartet only when some bound strictly exceeds the
// threshold: at the largest bound itself the quartet is skipped.
TEST(Screening, StrictAgainstTheLargestBound) {
  const WaterIntegrals w("6-31G", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  const auto rho = random_density(n, 8);
  const std::vector<double> zero(2 * n * n, 0.0);
  const auto p = w.pairs();
  const int32_t W = 5, X = 1, Y = 3, Z = 2;  // four different shells
  double largest = 0.0;
  const auto d = [&](int32_t a, int32_t b) { return std::max(std::fabs(rho[(a - 1) + n * (b - 1)]),
                                                             std::fabs(rho[n * n + (a - 1) + n * (b - 1)])); };
  for (int32_t i = 1; i <= p.shltyp(Z); ++i)
    for (int32_t j = 1; j <= p.shltyp(Y); ++j)
      for (int32_t k = 1; k <= p.shltyp(X); ++k)
        for (int32_t l = 1; l <= p.shltyp(W); ++l) {
          const int32_t a = p.tp2pp(l, W), b = p.tp2pp(k, X), c = p.tp2pp(j, Y), dd = p.tp2pp(i, Z);
          const double delta = std::max({d(a, b), d(a, c), d(a, dd), d(b, c), d(b, dd), d(dd, c)});
          largest = std::max(largest, delta * std::sqrt(std::fabs(w.vjdg[(a - 1) + n * (b - 1)] *
                                                                  w.vjdg[(dd - 1) + n * (c - 1)])));
        }
  ASSERT_GT(largest, 0.0);
  const CMat vjdg(w.vjdg.data(), n, n);
  EXPECT_EQ(scf::screening(p.shltyp, p.tp2pp, W, X, Y, Z, vjdg, w.c3(zero), w.c3(rho), largest), 0);
  EXPECT_EQ(scf::screening(p.shltyp, p.tp2pp, W, X, Y, Z, vjdg, w.c3(zero), w.c3(rho), largest * (1 - 1e-12)), 1);
  EXPECT_EQ(scf::screening(p.shltyp, p.tp2pp, W, X, Y, Z, vjdg, w.c3(rho), w.c3(rho), 0.0), 0);
}

// A geometry step rewrites the coordinates and integrals in the same
// arrays: the direct build must follow it (and go back), not reuse the pair
// data of the first geometry.
TEST(Updatedrctxch, FollowsTheGeometryInTheSameArrays) {
  WaterIntegrals w("6-31Gx", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  const auto rho = random_density(n, 13);
  const std::vector<double> zero(2 * n * n, 0.0);
  const double steps[][3] = {{0.0, 0.0, 0.0}, {0.0, 0.3, -0.2}, {0.0, -0.3, 0.2}};
  for (const auto& step : steps) {
    w.move_atom(1, step[0], step[1], step[2]);
    std::vector<double> v(2 * n * n, 0.0), ref(2 * n * n);
    scf::updatedrctxch(w.direct(), 0.0, w.c3(zero), w.c3(rho), 1.0, Arr3(v.data(), n, n, 2));
    scf::calcvdrctxch(w.stored(), w.c3(rho), 1.0, Arr3(ref.data(), n, n, 2));
    EXPECT_LT(max_diff(v, ref), 1.0e-9) << step[1];
  }
}

// Quartets kept in memory between builds (none, part, all of them) give the
// potentials of the builds that compute every quartet: a chain of screened
// increments, open shell and closed shell (exact at one thread, where the
// sums run in the same order), and after a geometry step in the same arrays,
// where the cached quartets of the first geometry must not be reused.
TEST(Updatedrctxch, QuartetCacheGivesThePotentialOfTheComputedQuartets) {
  WaterIntegrals w("6-31Gx", 1.0e20);
  const int32_t n = static_cast<int32_t>(w.n);
  const std::vector<double> zero(2 * n * n, 0.0);
  const auto open1 = random_density(n, 21), open2 = random_density(n, 22);
  auto closed1 = open1, closed2 = open2;
  std::copy_n(closed1.begin(), n * n, closed1.begin() + n * n);
  std::copy_n(closed2.begin(), n * n, closed2.begin() + n * n);
  // The densities of a chain of builds from zero: the first one unscreened.
  const auto chain = [&](const scf::DirectIntegrals& in, const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> v(2 * n * n, 0.0);
    scf::updatedrctxch(in, 0.0, w.c3(zero), w.c3(a), 1.0, Arr3(v.data(), n, n, 2));
    scf::updatedrctxch(in, 1.0e-12, w.c3(a), w.c3(b), 1.0, Arr3(v.data(), n, n, 2));
    scf::updatedrctxch(in, 1.0e-12, w.c3(b), w.c3(a), 0.2, Arr3(v.data(), n, n, 2));
    scf::updatedrctxch(in, 1.0e-12, w.c3(a), w.c3(b), 1.0, Arr3(v.data(), n, n, 2));
    return v;
  };
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  for (double bytes : {0.0, 2.0e5, 1.0e12}) {
    const std::pair<const std::vector<double>*, const std::vector<double>*> shells[] = {{&open1, &open2},
                                                                                      {&closed1, &closed2}};
    for (const auto& [pa, pb] : shells) {
      const auto &a = *pa, &b = *pb;
      scf::QuartetCache cache(bytes, 1.0e-12);
      scf::DirectIntegrals cached = w.direct();
      cached.cache = &cache;
      EXPECT_EQ(chain(cached, a, b), chain(w.direct(), a, b)) << bytes;
      const auto filled = std::count(cache.filled.begin(), cache.filled.end(), 1);
      if (bytes == 0.0) {
        EXPECT_EQ(cache.partner.size(), 0u);
      } else {
        EXPECT_GT(filled, 0) << bytes;
        EXPECT_LE(static_cast<double>(filled) * 8.0, bytes);
      }
    }
  }
  omp_set_num_threads(threads);
  scf::QuartetCache cache(1.0e12, 1.0e-12);
  for (const double dy : {0.0, 0.3}) {
    w.move_atom(1, 0.0, dy, 0.0);
    scf::DirectIntegrals cached = w.direct();
    cached.cache = &cache;
    EXPECT_LT(max_diff(chain(cached, open1, open2), chain(w.direct(), open1, open2)), 1.0e-10) << dy;
  }
}

// The quartets the screen keeps, counted by brute force over every
// unordered pair of kept shell pairs: the largest change of either spin over
// the quartet's six shell pairs (both orders) times the two Schwarz factors
// (the largest sqrt|Vjdg| over each pair's functions) above the cut.
int64_t screened_by_brute_force(const WaterIntegrals& w, const std::vector<double>& rho1,
                                const std::vector<double>& rho2, double cut) {
  const auto p = w.pairs();
  const int64_t n = w.n;
  const auto over = [&](int32_t X, int32_t Y, auto f) {
    double m = 0.0;
    for (int32_t i = 1; i <= p.shltyp(X); ++i)
      for (int32_t j = 1; j <= p.shltyp(Y); ++j) m = std::max(m, f(p.tp2pp(i, X) - 1, p.tp2pp(j, Y) - 1));
    return m;
  };
  const auto change = [&](int32_t X, int32_t Y) {
    return over(X, Y, [&](int64_t a, int64_t b) {
      double m = 0.0;
      for (int64_t s = 0; s < 2; ++s)
        for (int64_t x : {a + n * b, b + n * a}) m = std::max(m, std::fabs(rho2[s * n * n + x] - rho1[s * n * n + x]));
      return m;
    });
  };
  const auto schwarz = [&](int32_t X, int32_t Y) {
    return std::sqrt(over(X, Y, [&](int64_t a, int64_t b) { return std::fabs(w.vjdg[a + n * b]); }));
  };
  int64_t kept = 0;
  for (int32_t o = 1; o <= p.NofShPair; ++o)
    for (int32_t o2 = o; o2 <= p.NofShPair; ++o2) {
      const int32_t P = p.tu(1, p.shpairlist(o)), Q = p.tu(2, p.shpairlist(o));
      const int32_t R = p.tu(1, p.shpairlist(o2)), S = p.tu(2, p.shpairlist(o2));
      const double delta =
          std::max({change(P, Q), change(R, S), change(P, R), change(P, S), change(Q, R), change(Q, S)});
      kept += cut < delta * schwarz(P, Q) * schwarz(R, S) ? 1 : 0;
    }
  return kept;
}

// The build cuts each pair's partners off as a range once their Schwarz
// factors fall below the bound; it must keep exactly the quartets the
// quartet-by-quartet test keeps, for a full and a sparse change, no change,
// and cuts from none to one that drops most quartets.
TEST(DirectQuartets, RangeCutOffKeepsWhatTheQuartetTestKeeps) {
  const std::pair<const char*, double> bases[] = {{"6-31Gx", 1.0e20}, {"6-31G", 2.0}};
  for (auto [bas, ovlpcut] : bases) {
    const WaterIntegrals w(bas, ovlpcut);
    const int32_t n = static_cast<int32_t>(w.n);
    const auto rho1 = random_density(n, 21);
    auto sparse = rho1;
    sparse[0 + n * (n - 1)] += 1.0e-4;
    sparse[(n - 1) + n * 0] += 1.0e-4;
    struct Change {
      const char* name;
      std::vector<double> rho2;
    };
    const Change changes[] = {{"full", random_density(n, 22)}, {"one element", sparse}, {"none", rho1}};
    const int64_t all = int64_t{w.NofShPair} * (w.NofShPair + 1) / 2;
    for (const Change& c : changes)
      for (double cut : {0.0, 1.0e-12, 1.0e-6, 1.0e-2, 1.0}) {
        const scf::DirectQuartets q = scf::direct_quartets(w.direct(), cut, w.c3(rho1), w.c3(c.rho2));
        EXPECT_EQ(q.quartets, all);
        EXPECT_EQ(q.computed, screened_by_brute_force(w, rho1, c.rho2, cut)) << bas << " " << c.name << " " << cut;
      }
    const auto full = random_density(n, 22);
    EXPECT_EQ(scf::direct_quartets(w.direct(), 0.0, w.c3(rho1), w.c3(full)).computed, all) << bas;
    EXPECT_EQ(scf::direct_quartets(w.direct(), 0.0, w.c3(rho1), w.c3(rho1)).computed, 0) << bas;
  }
}

}  // namespace
