// Derivative Coulomb and exchange matrices against central differences of the
// stored Coulomb/exchange build at fixed open-shell density, a single atom,
// and the thread count; the build of all atoms at once against the atom by
// atom entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "gradient/derivative_coulomb_exchange.hpp"
#include "gradient/gradient.h"
#include "integrals/stored_integrals.hpp"
#include "scf/two_electron.hpp"
#include "support/molecule_fixture.hpp"
#include "tests/gradient/xc_fixture.hpp"

namespace {

using fixture::Molecule;
using Matrix = std::vector<double>;

// The difference is divided by 2e-5, which magnifies round-off in the two potentials 5e4 times; a
// much smaller step would lose the 1e-6 relative agreement asked for below.
constexpr double kStep = 1e-5;  // angstrom

// Every shell pair and every basis pair kept, so that the selection cannot
// change with the geometry.
struct AllPairs {
  // Both counts are those of unordered pairs with the diagonal, n(n+1)/2, so 3 shells give 6
  // pairs.
  int32_t NofShPair, NofPair;
  std::vector<int32_t> shpairlist, bapairmap;
  explicit AllPairs(const Molecule& m)
      : NofShPair(m.nshell * (m.nshell + 1) / 2), NofPair(m.nbas * (m.nbas + 1) / 2) {
    // The lists are the identity, numbered from 1: position k holds pair k. They depend on the
    // shell and basis counts alone, so one AllPairs serves every displaced geometry.
    for (int32_t k = 1; k <= NofShPair; ++k) shpairlist.push_back(k);
    for (int32_t k = 1; k <= NofPair; ++k) bapairmap.push_back(k);
  }
};

// An open-shell density: two different symmetric matrices.
Matrix open_shell_density(int32_t n) {
  // The fixed seed gives every call with the same n the same density, and the second spin
  // continues the random sequence, which sets it apart from the first.
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-0.4, 0.4);
  Matrix rho(2 * n * n);
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= j; ++i)
        rho[s * n * n + i + n * j] = rho[s * n * n + j + n * i] = (i == j ? 0.8 : 0.0) + u(gen);
  return rho;
}

// J(rho_a + rho_b) - xfrac K_s(rho_s) from the stored integrals at the
// molecule's geometry, (n,n,2) in eV.
struct StoredBuild {
  // Both members are references, so the molecule and the pair lists must outlive the build.
  const Molecule& m;
  const AllPairs& kept;
  Matrix Vint;
  // The array has room for each unordered pair of kept pairs: 4 pairs need 10 values and get 4 * 3
  // = 12, 5 pairs need 15 and get 5 * 3 = 15.
  StoredBuild(const Molecule& mol, const AllPairs& k) : m(mol), kept(k), Vint(k.NofPair * (k.NofPair / 2 + 1)) {
    const int32_t npair = m.nshell * (m.nshell + 1) / 2;
    const integrals::KeptPairs pairs{kept.NofShPair,
                                     foundation::CIVec(kept.shpairlist.data(), npair),
                                     foundation::CIMat(m.tu.data(), 2, npair),
                                     kept.NofPair,
                                     foundation::CIVec(kept.bapairmap.data(), kept.NofPair),
                                     foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)};
    // The coordinates are read here, during construction. Moving the molecule later leaves Vint at
    // the old geometry, which the central difference relies on.
    integrals::calcvint(m.coords(), m.view(), pairs, foundation::Mat(Vint.data(), kept.NofPair, kept.NofPair / 2 + 1));
  }
  // Uses only the index tables and Vint, not the coordinates, so one build can be contracted with
  // several exchange fractions after the molecule has moved back.
  Matrix potential(const Matrix& rho, double xfrac) const {
    const int32_t n = m.nbas, npair = m.nshell * (m.nshell + 1) / 2;
    const scf::ShellPairs p{n,
                            m.nshell,
                            foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                            kept.NofShPair,
                            foundation::CIVec(kept.shpairlist.data(), npair),
                            foundation::CIMat(m.tu.data(), 2, npair),
                            foundation::CIMat(m.tp2pp.data(), 7, m.nshell),
                            foundation::CIMat(m.pq2i.data(), n, n)};
    const scf::StoredIntegrals in{p, kept.NofPair, foundation::CIVec(kept.bapairmap.data(), kept.NofPair),
                                  foundation::CMat(Vint.data(), kept.NofPair, kept.NofPair / 2 + 1)};
    Matrix V(2 * n * n);
    scf::calcvdrctxch(in, foundation::CArr3(rho.data(), n, n, 2), xfrac, foundation::Arr3(V.data(), n, n, 2));
    return V;
  }
};

// Derivatives for one atom, numbered from 1, laid out (3, n, n, 2) with the direction running
// fastest.
Matrix dgmat(const Molecule& m, const AllPairs& kept, int32_t atom, const Matrix& rho, double xfrac) {
  const auto& t = m.shells;
  const double ovlpcut = 0.0;
  // An element left unwritten, or added to instead of set, stays NaN and fails the ASSERT_NEAR
  // comparisons.
  Matrix d(3 * 2 * m.nbas * m.nbas, NAN);
  gradvdrctxch(&atom, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, t.shltyp.data(), m.sh2a.data(), &kept.NofShPair,
               kept.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), t.lmsh.data(), t.kcntr.data(),
               t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(), &ovlpcut,
               rho.data(), &xfrac, d.data());
  return d;
}

double largest(const Matrix& v) {
  double x = 0.0;
  for (double e : v) x = std::max(x, std::fabs(e));
  return x;
}

Molecule distorted_water() {
  // The two O-H distances differ, about 0.99 and 0.94 angstrom, and the molecule lies in no
  // coordinate plane, so symmetry does not make whole directions vanish.
  return fixture::build("6-31Gx", {8, 1, 1}, {0.05, -0.03, 0.11, 0.1, 0.78, -0.45, -0.07, -0.74, -0.5});
}

}  // namespace

// Hartree-Fock (1), hybrid (0.2) and Coulomb-only (0) fractions, both spins,
// every atom and direction.
TEST(DerivativeCoulombExchange, CentralDifferencesOfTheStoredBuild) {
  Molecule m = distorted_water();
  const AllPairs kept(m);
  const int32_t n = m.nbas;
  const Matrix rho = open_shell_density(n);
  const double fractions[3] = {0.0, 0.2, 1.0};
  for (int32_t atom = 1; atom <= m.natom; ++atom) {
    Matrix analytic[3];
    // The analytic matrices are taken first, while the molecule is still at its undisplaced
    // geometry.
    for (int f = 0; f < 3; ++f) analytic[f] = dgmat(m, kept, atom, rho, fractions[f]);
    for (int k = 0; k < 3; ++k) {
      // x refers to the coordinate inside m, so assigning to it moves the atom for the next
      // StoredBuild. The order matters: each build must be constructed right after its own
      // displacement.
      double& x = m.xyz[3 * (atom - 1) + k];
      const double x0 = x;
      x = x0 + kStep;
      const StoredBuild plus(m, kept);
      x = x0 - kStep;
      const StoredBuild minus(m, kept);
      // Assigning the saved value restores the coordinate exactly, where adding the step back
      // could leave a rounding error.
      x = x0;
      for (int f = 0; f < 3; ++f) {
        const Matrix vp = plus.potential(rho, fractions[f]), vm = minus.potential(rho, fractions[f]);
        const double scale = largest(analytic[f]);
        // The tolerance is relative to this scale, so a derivative that is zero throughout must
        // not pass as agreement.
        ASSERT_GT(scale, 1e-2);
        for (int64_t e = 0; e < 2 * n * n; ++e)
          ASSERT_NEAR(analytic[f][k + 3 * e], (vp[e] - vm[e]) / (2.0 * kStep), 1e-6 * scale)
              << "xfrac " << fractions[f] << " atom " << atom << " direction " << k << " element " << e;
      }
    }
  }
}

TEST(DerivativeCoulombExchange, SingleAtomGivesZero) {
  const Molecule m = fixture::build("6-31Gx", {8}, {0.3, -0.2, 0.1});
  const AllPairs kept(m);
  const Matrix d = dgmat(m, kept, 1, open_shell_density(m.nbas), 1.0);
  // Moving the only atom shifts all functions together and changes no integral, so the derivative
  // is compared with exactly zero.
  EXPECT_EQ(largest(d), 0.0);
}

TEST(DerivativeCoulombExchange, CoulombOnlyEntryIsTheZeroFraction) {
  const Molecule m = distorted_water();
  const AllPairs kept(m);
  const Matrix rho = open_shell_density(m.nbas);
  const auto& t = m.shells;
  const double ovlpcut = 0.0;
  const int32_t atom = 3;
  Matrix d(3 * 2 * m.nbas * m.nbas, NAN);
  gradvhartree(&atom, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, t.shltyp.data(), m.sh2a.data(), &kept.NofShPair,
               kept.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), t.lmsh.data(), t.kcntr.data(),
               t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(), &ovlpcut,
               rho.data(), d.data());
  // Negative zero compares equal to zero, so it must give the Coulomb-only result too.
  const Matrix zero_fraction = dgmat(m, kept, atom, rho, -0.0);
  // The tolerance is absolute for small elements and relative for large ones: an element of 9 may
  // differ by 1e-11.
  for (size_t e = 0; e < d.size(); ++e) ASSERT_NEAR(d[e], zero_fraction[e], 1e-12 * (1.0 + std::fabs(d[e]))) << e;
  const size_t half = d.size() / 2;
  // Spin is the last index, so the halves are the two spins. The Coulomb part depends on the total
  // density alone and must be identical in both.
  EXPECT_TRUE(std::equal(d.begin(), d.begin() + half, d.begin() + half));
}

TEST(DerivativeCoulombExchange, OneAndEightThreadsAgree) {
  const Molecule m = distorted_water();
  const AllPairs kept(m);
  const Matrix rho = open_shell_density(m.nbas);
  // count stays alive until dgmat has returned its matrix, so the whole calculation runs under the
  // requested number of threads.
  const auto on = [&](int threads) {
    const xc_test::ThreadCount count(threads);
    return dgmat(m, kept, 2, rho, 0.2);
  };
  const Matrix serial = on(1), team = on(8);
  // Sums gathered by different team sizes may round differently, hence a tolerance and not
  // equality.
  for (size_t e = 0; e < serial.size(); ++e) ASSERT_NEAR(team[e], serial[e], 1e-10) << e;
}

// Every atom in one group (the last atom of each quartet by translational
// invariance), and groups of one and two atoms (quartets that reach beyond
// the group differentiated atom by atom), at the three fractions.
TEST(DerivativeCoulombExchange, AllAtomsAtOnceEqualTheAtomByAtomEntry) {
  const Molecule m = distorted_water();
  const AllPairs kept(m);
  const int32_t n = m.nbas, N = m.natom, npair = m.nshell * (m.nshell + 1) / 2;
  const Matrix rho = open_shell_density(n);
  const gradient::DirectBasis in{{n, m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell), kept.NofShPair,
                                  foundation::CIVec(kept.shpairlist.data(), npair),
                                  foundation::CIMat(m.tu.data(), 2, npair),
                                  foundation::CIMat(m.tp2pp.data(), 7, m.nshell),
                                  foundation::CIMat(m.pq2i.data(), n, n)},
                                 m.view(),
                                 m.coords()};
  // Three directions times two spins for each of the n * n function pairs, widened to 64 bits
  // before multiplying.
  const int64_t per_atom = 6 * int64_t{n} * n;
  // The array is not cleared between fractions and groups, so derivative_fock_all_atoms has to
  // overwrite what the previous call left.
  Matrix all(per_atom * N);
  for (double xfrac : {0.0, 0.2, 1.0}) {
    Matrix single;
    for (int32_t atom = 1; atom <= N; ++atom) {
      const Matrix d = dgmat(m, kept, atom, rho, xfrac);
      // Appending atom after atom makes the atom the slowest index, matching the last extent of
      // the five-index view below.
      single.insert(single.end(), d.begin(), d.end());
    }
    const double tolerance = 1e-10 * largest(single);
    // Group 0 takes all atoms together; with three atoms, a group of 2 leaves a last group of one.
    for (int32_t group : {0, 1, 2}) {
      gradient::derivative_fock_all_atoms(in, foundation::CArr3(rho.data(), n, n, 2), xfrac,
                                          foundation::View<double, 5>(all.data(), 3, n, n, 2, N), group);
      for (int64_t e = 0; e < per_atom * N; ++e)
        ASSERT_NEAR(all[e], single[e], tolerance)
            << "xfrac " << xfrac << " group " << group << " atom " << e / per_atom + 1 << " element " << e % per_atom;
    }
  }
}
