// The general Coulomb/exchange build against its defining sums over the
// calcvint_sub quartets, against the SCF engine's stored build, and its
// symmetries; the many-matrix walk against one matrix at a time.
#include "response/jk_build.hpp"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/response/integral_system.hpp"

namespace {

using response_test::IntegralSystem;

// A fixed seed makes the matrix repeatable. It has no symmetry, so a build that mixes up the two
// indices of D shows up.
std::vector<double> random_matrix(int64_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> d(n * n);
  for (double& x : d) x = u(gen);
  return d;
}

double max_abs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

// The tolerance scales with the largest element of b but never drops below rel: a largest element
// of 50 with rel 1e-12 allows 5e-11, one of 0.01 still allows 1e-12. A failed ASSERT leaves this
// helper only; the calling test goes on.
void expect_close(const std::vector<double>& a, const std::vector<double>& b, double rel, const char* what) {
  ASSERT_EQ(a.size(), b.size());
  const double tol = rel * std::max(max_abs(b), 1.0);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], tol) << what << " at " << i;
}

struct JK {
  std::vector<double> J, K;
};

JK build(const IntegralSystem& s, const std::vector<double>& D) {
  const int64_t n = s.n;
  JK r{std::vector<double>(n * n), std::vector<double>(n * n)};
  response::constructjk(s.stored(), D.data(), r.J.data(), r.K.data());
  return r;
}

// J(mu,nu) = sum (mu nu|la si) D(la,si), K(mu,nu) = sum (mu la|nu si) D(la,si).
JK defining_sums(const IntegralSystem& s, const std::vector<double>& D) {
  // The system must have been built with its tensor, since g() reads it directly. The cost grows
  // as n to the fourth power.
  const int64_t n = s.n;
  JK r{std::vector<double>(n * n, 0.0), std::vector<double>(n * n, 0.0)};
  for (int64_t mu = 1; mu <= n; ++mu)
    for (int64_t nu = 1; nu <= n; ++nu)
      for (int64_t la = 1; la <= n; ++la)
        for (int64_t si = 1; si <= n; ++si) {
          const double d = D[(la - 1) + n * (si - 1)];
          r.J[(mu - 1) + n * (nu - 1)] += s.g(mu, nu, la, si) * d;
          // Compared with J, the two middle indices trade places, so la pairs with mu and si with
          // nu. K therefore depends on the order of D's indices, while J does not.
          r.K[(mu - 1) + n * (nu - 1)] += s.g(mu, la, nu, si) * d;
        }
  return r;
}

std::vector<double> transpose(const std::vector<double>& a, int64_t n) {
  std::vector<double> t(n * n);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) t[j + n * i] = a[i + n * j];
  return t;
}

// D = x y^T, a matrix of rank one as the excited-state builders pass.
std::vector<double> outer(int64_t n, unsigned seed) {
  // Just the first n values of each draw are used. The second seed makes y differ from x, so D is
  // not symmetric.
  const std::vector<double> x = random_matrix(n, seed), y = random_matrix(n, seed + 1);
  std::vector<double> d(n * n);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) d[i + n * j] = x[i] * y[j];
  return d;
}

TEST(ConstructJK, EqualsTheDefiningSumsWithAndWithoutDroppedPairs) {
  // Compact water keeps every shell pair; stretched with a tight cut-off it
  // drops some, whose integrals must not contribute.
  IntegralSystem compact = response_test::water("6-31GxC");
  IntegralSystem stretched(fixture::build("6-31GxC", {8, 1, 1}, {0.0, 0.0, 0.0, 0.0, 2.2, -1.0, 0.0, -2.6, -1.3}), 1.0,
                           true);
  // These two checks guard the premise of the test: if the stretched geometry lost no pair, the
  // screened case would go untested.
  ASSERT_EQ(compact.NofShPair, compact.shell_pairs());
  ASSERT_LT(stretched.NofShPair, stretched.shell_pairs());
  for (const IntegralSystem* s : {&compact, &stretched}) {
    for (const std::vector<double>& D : {outer(s->n, 3), random_matrix(s->n, 7)}) {
      // The tensor holds zeros for dropped pairs, so agreement means the stored build leaves them
      // out too.
      const JK got = build(*s, D), want = defining_sums(*s, D);
      expect_close(got.J, want.J, 1e-12, "J");
      expect_close(got.K, want.K, 1e-12, "K");
    }
  }
}

TEST(ConstructJK, SymmetricDensityGivesTheScfCoulombAndExchange) {
  const IntegralSystem s = response_test::water("6-31GxC", 35.0, false);
  const int64_t n = s.n;
  std::vector<double> D = random_matrix(n, 11);
  // The lambda reads the old D completely before the assignment replaces it with its symmetric
  // part.
  D = [&] {
    const std::vector<double> t = transpose(D, n);
    std::vector<double> sym(n * n);
    for (int64_t i = 0; i < n * n; ++i) sym[i] = 0.5 * (D[i] + t[i]);
    return sym;
  }();
  // rho_alpha = D, rho_beta = 0: V_alpha = J - K, V_beta = J.
  std::vector<double> rho(2 * n * n, 0.0), V(2 * n * n);
  std::copy(D.begin(), D.end(), rho.begin());
  scf::calcvdrctxch(s.stored(), foundation::CArr3(rho.data(), n, n, 2), 1.0, foundation::Arr3(V.data(), n, n, 2));
  const std::vector<double> J(V.begin() + n * n, V.end());
  std::vector<double> K(n * n);
  // The beta block minus the alpha block leaves the exchange: J - (J - K) = K. With J = 3 and K =
  // 1, V_alpha is 2, V_beta is 3 and the difference is 1.
  for (int64_t i = 0; i < n * n; ++i) K[i] = V[n * n + i] - V[i];
  const JK got = build(s, D);
  expect_close(got.J, J, 1e-12, "J");
  expect_close(got.K, K, 1e-12, "K");
}

TEST(ConstructJK, TransposeAntisymmetryAndThreads) {
  const IntegralSystem s = response_test::water("6-31GxC", 35.0, false);
  const int64_t n = s.n;
  const std::vector<double> D = outer(n, 5), Dt = transpose(D, n);
  // Both identities follow from the integrals of real functions being unchanged when the indices
  // within a pair, or the two pairs, are swapped.
  const JK a = build(s, D), b = build(s, Dt);
  expect_close(b.K, transpose(a.K, n), 1e-13, "K(D^T) = K(D)^T");
  expect_close(b.J, a.J, 1e-13, "J(D^T) = J(D)");

  std::vector<double> anti(n * n);
  for (int64_t i = 0; i < n * n; ++i) anti[i] = D[i] - Dt[i];
  // In J the (la,si) and (si,la) terms of an antisymmetric matrix cancel. Rounding leaves a
  // remainder, so the bound is set relative to J of the unsplit D.
  EXPECT_LE(max_abs(build(s, anti).J), 1e-12 * max_abs(a.J));

  // The thread count outlives this test, so it is saved here and put back before the comparisons,
  // where a failed check cannot skip the reset.
  const int saved = omp_get_max_threads();
  omp_set_num_threads(1);
  const JK serial = build(s, D);
  omp_set_num_threads(8);
  const JK eight = build(s, D);
  omp_set_num_threads(saved);
  // Splitting the work over threads can change the order of summation, so the results are compared
  // within a tolerance and not bit for bit.
  expect_close(eight.J, serial.J, 1e-12, "J threads");
  expect_close(eight.K, serial.K, 1e-12, "K threads");
}

TEST(ConstructJK, ManyMatricesInOneWalkEqualOneAtATime) {
  const IntegralSystem s = response_test::water("STO-3G", 35.0, false);
  const int64_t n = s.n, k = 3;
  // The k matrices lie one after another, matrix c starting at c*n*n. With the 7 functions of
  // STO-3G water, the third one starts at offset 98.
  std::vector<double> D(k * n * n), J(k * n * n), K(k * n * n);
  for (int64_t c = 0; c < k; ++c) {
    // Neighbouring seeds share a vector, as y of one matrix is x of the next, but the three
    // products still differ, so a mix-up between slabs would be seen.
    const std::vector<double> d = outer(n, 20 + c);
    std::copy(d.begin(), d.end(), D.begin() + c * n * n);
  }
  response::constructjk_many(s.stored(), k, D.data(), J.data(), K.data());
  for (int64_t c = 0; c < k; ++c) {
    const JK one = build(s, std::vector<double>(D.begin() + c * n * n, D.begin() + (c + 1) * n * n));
    expect_close(std::vector<double>(J.begin() + c * n * n, J.begin() + (c + 1) * n * n), one.J, 1e-14, "J");
    expect_close(std::vector<double>(K.begin() + c * n * n, K.begin() + (c + 1) * n * n), one.K, 1e-14, "K");
  }
}

}  // namespace
