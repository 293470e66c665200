// Second-derivative Coulomb and exchange matrices against central differences
// of the derivative build at fixed open-shell density, the exchange fraction,
// the sum over the second atom; the derivative Coulomb and exchange matrices
// of general matrices against a brute-force contraction of the derivative
// quartet blocks; and the thread count.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "foundation/index_maps.hpp"
#include "gradient/derivative_quartet.hpp"
#include "gradient/gradient.h"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/secondderiv.h"
#include "support/expect_stop.h"
#include "synthetic_molecule.hpp"

namespace {

using fixture::Molecule;
using Matrix = std::vector<double>;

constexpr double kStep = 1e-5;  // angstrom

// Every shell pair kept, so that the selection cannot change with the geometry.
struct AllPairs {
  int32_t NofShPair;
  std::vector<int32_t> shpairlist;
  // Three shells give 3 * 4 / 2 = 6 pairs, listed by their 1-based numbers 1..6.
  explicit AllPairs(const Molecule& m) : NofShPair(m.nshell * (m.nshell + 1) / 2) {
    for (int32_t k = 1; k <= NofShPair; ++k) shpairlist.push_back(k);
  }
};

// The synthetic molecule with its shell-pair and basis-pair maps.
Molecule synthetic_with_pairs() {
  Molecule m = synthetic::molecule();
  // Two shell numbers for each of the nshell * (nshell + 1) / 2 pairs, hence no division by two
  // here. Both maps must be filled before any of the builds below, which take them as input.
  m.tu.resize(m.nshell * (m.nshell + 1));
  m.pq2i.resize(m.nbas * m.nbas);
  foundation::listi2tu(m.nshell, foundation::IMat(m.tu.data(), 2, m.nshell * (m.nshell + 1) / 2));
  foundation::listpq2i(m.nbas, foundation::IMat(m.pq2i.data(), m.nbas, m.nbas));
  return m;
}

Molecule distorted_water() {
  // No two atoms share a coordinate value, so no derivative component vanishes through atoms lying
  // in a common axis plane.
  return fixture::build("6-31Gx", {8, 1, 1}, {0.05, -0.03, 0.11, 0.1, 0.78, -0.45, -0.07, -0.74, -0.5});
}

// An open-shell density: two different symmetric matrices.
Matrix open_shell_density(int32_t n) {
  // The fixed seed makes each call with the same n return the same density. The second spin
  // continues the same random sequence and therefore differs from the first. Diagonal elements lie
  // around 0.8, the others between -0.4 and 0.4.
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-0.4, 0.4);
  Matrix rho(2 * n * n);
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= j; ++i)
        rho[s * n * n + i + n * j] = rho[s * n * n + j + n * i] = (i == j ? 0.8 : 0.0) + u(gen);
  return rho;
}

// Derivative Fock-type matrices of one atom, laid out (3, n, n, 2) with the direction running
// fastest and the spin slowest.
Matrix first(const Molecule& m, const AllPairs& kept, int32_t atom, const Matrix& rho, double xfrac) {
  const auto& t = m.shells;
  const double ovlpcut = 0.0;
  // The NaN fill exposes an element the build does not write: it fails whatever ASSERT_NEAR it
  // reaches, where a zero might pass.
  Matrix d(3 * 2 * m.nbas * m.nbas, NAN);
  gradvdrctxch(&atom, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, t.shltyp.data(), m.sh2a.data(), &kept.NofShPair,
               kept.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), t.lmsh.data(), t.kcntr.data(),
               t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(), &ovlpcut,
               rho.data(), &xfrac, d.data());
  return d;
}

Matrix second(const Molecule& m, const AllPairs& kept, int32_t I, int32_t J, const Matrix& rho, double xfrac) {
  const auto& t = m.shells;
  const double ovlpcut = 0.0;
  Matrix d(9 * 2 * m.nbas * m.nbas, NAN);
  scndvdrctxch(&I, &J, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, t.shltyp.data(), m.sh2a.data(), &kept.NofShPair,
               kept.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), t.lmsh.data(), t.kcntr.data(),
               t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(), &ovlpcut,
               rho.data(), &xfrac, d.data());
  return d;
}

// Same shape as the result of second, but without an exchange fraction, so it can be compared with
// second at xfrac 0 element by element.
Matrix hartree(const Molecule& m, const AllPairs& kept, int32_t I, int32_t J, const Matrix& rho) {
  const auto& t = m.shells;
  const double ovlpcut = 0.0;
  Matrix d(9 * 2 * m.nbas * m.nbas, NAN);
  scndvhartree(&I, &J, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, t.shltyp.data(), m.sh2a.data(), &kept.NofShPair,
               kept.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), t.lmsh.data(), t.kcntr.data(),
               t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(), t.ccoef.data(), &ovlpcut,
               rho.data(), d.data());
  return d;
}

// Each is (3, n, n, 12): direction, two basis indices, input matrix.
struct JK {
  Matrix j, k;
};

JK general_jk(const Molecule& m, const AllPairs& kept, int32_t atom, const Matrix& denmat) {
  const auto& t = m.shells;
  const double ovlpcut = 0.0;
  // 36 is 3 directions times 12 matrices.
  JK out{Matrix(36 * m.nbas * m.nbas, NAN), Matrix(36 * m.nbas * m.nbas, NAN)};
  constructjk_wgrd34(&atom, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, t.shltyp.data(), m.sh2a.data(),
                     &kept.NofShPair, kept.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                     t.lmsh.data(), t.kcntr.data(), t.ncart.data(), t.lmncart.data(), t.cfcart.data(), t.expnt.data(),
                     t.ccoef.data(), &ovlpcut, denmat.data(), out.j.data(), out.k.data());
  return out;
}

// Twelve random non-symmetric matrices (n,n,12).
Matrix random_matrices(int32_t n) {
  // Without symmetry in the input, an exchange contraction that mixed up its row and column index
  // would give different numbers; a symmetric density could hide it.
  std::mt19937 gen(23);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix d(12 * n * n);
  for (double& x : d) x = u(gen);
  return d;
}

// A NaN leaves the maximum as it is, because std::max keeps x when the comparison is false;
// unwritten elements show up in the element-wise checks instead.
double largest(const Matrix& v) {
  double x = 0.0;
  for (double e : v) x = std::max(x, std::fabs(e));
  return x;
}

// The tolerance is relative to the largest element of either matrix, so small elements are held to
// an absolute error. A failed ASSERT leaves only this helper, and the calling test goes on.
void expect_close(const Matrix& a, const Matrix& b, double rel, const char* what) {
  ASSERT_EQ(a.size(), b.size());
  const double scale = std::max(largest(a), largest(b));
  for (size_t e = 0; e < a.size(); ++e) ASSERT_NEAR(a[e], b[e], rel * scale) << what << " element " << e;
}

}  // namespace

// (I, J) against the central difference of the derivative build of I with J
// moved, at fixed density, both spins; a ghost atom and I = J included, and
// water with six-function d shells.
TEST(SecondDerivativeCoulombExchange, CentralDifferencesOfTheDerivativeBuild) {
  struct Case {
    Molecule m;
    std::vector<std::array<int32_t, 2>> pairs;
    double tolerance;  // relative to the largest element
  };
  Case cases[] = {{synthetic_with_pairs(), {{1, 2}, {2, 2}, {3, 1}, {4, 3}}, 1e-6},
                  {fixture::build("6-31GxC", {8, 1, 1}, {0.05, -0.03, 0.11, 0.1, 0.78, -0.45, -0.07, -0.74, -0.5}),
                   {{1, 2}, {3, 3}},
                   1e-5}};
  for (Case& c : cases) {
    Molecule& m = c.m;
    // One list serves every displaced geometry of the molecule, since it does not depend on the
    // coordinates.
    const AllPairs kept(m);
    const int64_t n = m.nbas;
    const Matrix rho = open_shell_density(m.nbas);
    for (const auto& [I, J] : c.pairs) {
      const Matrix d = second(m, kept, I, J, rho, 1.0);
      const double scale = largest(d);
      ASSERT_GT(scale, 1e-2);
      for (int y = 0; y < 3; ++y) {
        // A reference into the molecule itself, so that first sees the moved atom. J = 3 with y =
        // 1 is xyz[7].
        double& x = m.xyz[3 * (J - 1) + y];
        const double x0 = x;
        x = x0 + kStep;
        const Matrix plus = first(m, kept, I, rho, 1.0);
        x = x0 - kStep;
        const Matrix minus = first(m, kept, I, rho, 1.0);
        // Restored from the saved value, not by adding the step back, which could leave a rounding
        // error for the next direction.
        x = x0;
        // e runs over both basis indices and the spin at once; the same e addresses all three
        // arrays, with stride 9 in d and 3 in plus and minus.
        for (int64_t e = 0; e < 2 * n * n; ++e)
          for (int i = 0; i < 3; ++i)
            ASSERT_NEAR(d[i + 3 * y + 9 * e], (plus[i + 3 * e] - minus[i + 3 * e]) / (2.0 * kStep),
                        c.tolerance * scale)
                << "nbas " << n << " I " << I << " J " << J << " i " << i << " j " << y << " element " << e;
      }
    }
  }
}

// xfrac 0 is the Coulomb-only build in both spins, the result is linear in
// xfrac, the derivatives over all J sum to zero, and (J, I) is (I, J) with
// the directions exchanged.
TEST(SecondDerivativeCoulombExchange, FractionSumRuleAndExchange) {
  const Molecule m = synthetic_with_pairs();
  const AllPairs kept(m);
  const int64_t n = m.nbas;
  const Matrix rho = open_shell_density(m.nbas);
  const Matrix coulomb = second(m, kept, 1, 2, rho, 0.0), full = second(m, kept, 1, 2, rho, 1.0);
  expect_close(hartree(m, kept, 1, 2, rho), coulomb, 1e-12, "Coulomb-only entry");
  // Compared exactly: the Coulomb part comes from the total density, so the alpha half and the
  // beta half must be identical.
  EXPECT_TRUE(std::equal(coulomb.begin(), coulomb.begin() + 9 * n * n, coulomb.begin() + 9 * n * n));  // spins
  Matrix mixed(coulomb.size());
  // A result linear in xfrac is fixed by its values at 0 and 1: G(0.2) = G(0) + 0.2 * (G(1) -
  // G(0)) = 0.8 * G(0) + 0.2 * G(1).
  for (size_t e = 0; e < mixed.size(); ++e) mixed[e] = 0.8 * coulomb[e] + 0.2 * full[e];
  expect_close(second(m, kept, 1, 2, rho, 0.2), mixed, 1e-12, "xfrac 0.2");

  // Moving all atoms J together shifts the whole molecule, which leaves the derivative with
  // respect to atom 1 unchanged, so the terms must cancel.
  Matrix sum(full.size(), 0.0);
  for (int32_t J = 1; J <= m.natom; ++J) {
    const Matrix d = J == 2 ? full : second(m, kept, 1, J, rho, 1.0);
    for (size_t e = 0; e < sum.size(); ++e) sum[e] += d[e];
  }
  // Measured against one term of the sum, as the sum itself is only rounding error.
  EXPECT_LT(largest(sum), 1e-10 * largest(full));

  const Matrix swapped = second(m, kept, 2, 1, rho, 1.0);
  for (int64_t e = 0; e < 2 * n * n; ++e)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        ASSERT_NEAR(swapped[j + 3 * i + 9 * e], full[i + 3 * j + 9 * e], 1e-12 * largest(full)) << e;
}

// Against the contraction of gradvint_sub over every ordered quartet with
// some but not all shells on A; the Fock derivative from the same sums; and a
// transposed input transposing kmat.
TEST(SecondDerivativeCoulombExchange, GeneralMatricesAgainstBruteForce) {
  const Molecule m = distorted_water();
  const AllPairs kept(m);
  const int64_t n = m.nbas;
  const int32_t A = 2;
  Matrix denmat = random_matrices(m.nbas);
  const JK jk = general_jk(m, kept, A, denmat);

  // 2401 is 7 * 7 * 7 * 7: dvint has room for seven functions in each of the four shells, with
  // three directions for each quartet element.
  Matrix j(36 * n * n, 0.0), k(36 * n * n, 0.0), dvint(3 * 2401);
  gradient::DerivativeScratch scratch;
  const auto functions = [&](int32_t shell) { return m.shells.shltyp[shell - 1]; };
  // tp2pp holds 1-based basis numbers, seven slots to a shell; the result is 0-based.
  const auto basis = [&](int32_t slot, int32_t shell) { return m.tp2pp[slot + 7 * (shell - 1)] - 1; };
  for (int32_t P = 1; P <= m.nshell; ++P)
    for (int32_t Q = 1; Q <= m.nshell; ++Q)
      for (int32_t R = 1; R <= m.nshell; ++R)
        for (int32_t S = 1; S <= m.nshell; ++S) {
          // With no shell on A the integral does not depend on A; with all four on A it moves as a
          // whole and keeps its value. Both derivatives are zero.
          const int on = (m.sh2a[P - 1] == A) + (m.sh2a[Q - 1] == A) + (m.sh2a[R - 1] == A) + (m.sh2a[S - 1] == A);
          if (on == 0 || on == 4) continue;
          gradient::gradvint_sub(A, m.coords(), m.view(), P, Q, R, S, dvint.data(), scratch);
          for (int32_t a = 0; a < functions(P); ++a)
            for (int32_t b = 0; b < functions(Q); ++b)
              for (int32_t c = 0; c < functions(R); ++c)
                for (int32_t d = 0; d < functions(S); ++d) {
                  const int64_t p = basis(a, P), q = basis(b, Q), r = basis(c, R), s = basis(d, S);
                  // The stride stays 7 whatever the shells' real sizes, with a running fastest
                  // after the direction.
                  const double* g = &dvint[3 * (a + 7 * (b + 7 * (c + 7 * d)))];
                  for (int mtx = 0; mtx < 12; ++mtx) {
                    const double* D = &denmat[mtx * n * n];
                    for (int x = 0; x < 3; ++x) {
                      // The Coulomb matrix pairs p with q and sums the density over r and s.
                      j[x + 3 * (p + n * q) + 3 * n * n * mtx] += g[x] * D[r + n * s];
                      // Exchange crosses the pairs: p goes with r, and the density is summed over
                      // q and s. Since all ordered quartets are visited, no permutation factors
                      // are needed.
                      k[x + 3 * (p + n * r) + 3 * n * n * mtx] += g[x] * D[q + n * s];
                    }
                  }
                }
        }
  expect_close(jk.j, j, 1e-12, "jmat");
  expect_close(jk.k, k, 1e-12, "kmat");

  // Matrices 1 and 2: a total and an alpha density.
  const Matrix rho = open_shell_density(m.nbas);
  // Only the first two of the twelve matrices are replaced; the other ten stay random and
  // non-symmetric for the transpose check below.
  for (int64_t e = 0; e < n * n; ++e) {
    denmat[e] = rho[e] + rho[n * n + e];
    denmat[n * n + e] = rho[e];
  }
  const JK fock = general_jk(m, kept, A, denmat);
  const Matrix dgmat = first(m, kept, A, rho, 1.0);
  Matrix alpha(3 * n * n);
  // The alpha block takes J of the total density, matrix 1 at offset 0, and K of the alpha
  // density, matrix 2 at offset 3 * n * n.
  for (int64_t e = 0; e < 3 * n * n; ++e) alpha[e] = fock.j[e] - fock.k[3 * n * n + e];
  expect_close(alpha, Matrix(dgmat.begin(), dgmat.begin() + 3 * n * n), 1e-12, "J - K = dgmat");

  // The integral (pq|rs) is unchanged when r and s trade places, so J does not notice the
  // transpose, while K of the transpose is K with its two basis indices exchanged.
  Matrix transposed = denmat;
  for (int mtx = 0; mtx < 12; ++mtx)
    for (int64_t r = 0; r < n; ++r)
      for (int64_t s = 0; s < n; ++s) transposed[r + n * s + mtx * n * n] = denmat[s + n * r + mtx * n * n];
  const JK t = general_jk(m, kept, A, transposed);
  expect_close(t.j, fock.j, 1e-12, "jmat of the transpose");
  Matrix kt(fock.k.size());
  for (int mtx = 0; mtx < 12; ++mtx)
    for (int64_t p = 0; p < n; ++p)
      for (int64_t q = 0; q < n; ++q)
        for (int x = 0; x < 3; ++x) kt[x + 3 * (p + n * q + n * n * mtx)] = fock.k[x + 3 * (q + n * p + n * n * mtx)];
  expect_close(t.k, kt, 1e-12, "kmat of the transpose");
}

TEST(SecondDerivativeCoulombExchange, OneAndEightThreadsAgree) {
  const Molecule m = distorted_water();
  const AllPairs kept(m);
  const Matrix rho = open_shell_density(m.nbas);
  const Matrix denmat = random_matrices(m.nbas);
  // The thread setting is global to the process, so it is put back for the tests that run
  // afterwards.
  const int before = omp_get_max_threads();
  std::vector<Matrix> results[2];
  for (int t = 0; t < 2; ++t) {
    omp_set_num_threads(t == 0 ? 1 : 8);
    const JK jk = general_jk(m, kept, 3, denmat);
    results[t] = {second(m, kept, 1, 3, rho, 1.0), second(m, kept, 2, 2, rho, 0.2), hartree(m, kept, 3, 1, rho),
                  jk.j, jk.k};
  }
  omp_set_num_threads(before);
  // Agreement is to rounding, not bit for bit, because the order of summation may depend on the
  // number of threads.
  for (size_t r = 0; r < results[0].size(); ++r) expect_close(results[1][r], results[0][r], 1e-12, "threads");
}

TEST(SecondDerivativeCoulombExchange, FailedAllocationStopsNamingTheProcedure) {
  // The lambda throws by itself, so the stop and its message are tested without exhausting memory.
  EXPECT_STOPS(secondderiv::stop_on_allocation_failure("scndvdrctxch", [] { throw std::bad_alloc(); }),
               "Error! Allocation failed in scndvdrctxch");
}
