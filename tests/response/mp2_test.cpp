// MP2 and the four-index transformation against direct sums over the
// calcvint_sub tensor, the reference correlation energy of water, and the
// edges of the orbital counts.
#include "response/mp2.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/expect_stop.h"
#include "tests/response/integral_system.hpp"

namespace {

using response_test::IntegralSystem;

// Electronvolts per hartree, used to bring the computed energy to the unit of the reference value.
constexpr double kHartree = 27.21138504118464;

std::vector<double> random_values(int64_t count, unsigned seed, double lo, double hi) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(lo, hi);
  std::vector<double> v(count);
  for (double& x : v) x = u(gen);
  return v;
}

// (pq|rs) over orbitals: p, q columns of Cb, r, s of Ck, by the direct sum.
double mo_integral(const IntegralSystem& s, const double* Cb, const double* Ck, int64_t p, int64_t q, int64_t r,
                   int64_t t) {
  // The sum runs over n^4 terms for a single integral, 2401 for n = 7, which is why the tests that
  // call it use the minimal basis. It needs a system built with the tensor.
  const int64_t n = s.n;
  double sum = 0.0;
  for (int64_t a = 1; a <= n; ++a)
    for (int64_t b = 1; b <= n; ++b)
      for (int64_t c = 1; c <= n; ++c)
        for (int64_t d = 1; d <= n; ++d)
          sum += Cb[(a - 1) + n * (p - 1)] * Cb[(b - 1) + n * (q - 1)] * Ck[(c - 1) + n * (r - 1)] *
                 Ck[(d - 1) + n * (t - 1)] * s.g(a, b, c, d);
  return sum;
}

TEST(Mp2, RotatevintEqualsTheDirectTransform) {
  const IntegralSystem s = response_test::water("STO-3G");
  // The number of unordered orbital pairs, 28 for n = 7. The transformed array is c by c for each
  // bra spin.
  const int64_t n = s.n, c = n * (n + 1) / 2;
  // The orbitals are not orthonormal and need not be: the transformation is linear in each
  // coefficient column, so any matrix tests it.
  const std::vector<double> corb = random_values(2 * n * n, 1, -1.0, 1.0);
  std::vector<double> movint(2 * c * c);
  for (int32_t sigma = 1; sigma <= 2; ++sigma) {
    response::rotatevint_sub(s.packed(), foundation::CArr3(corb.data(), n, n, 2), sigma,
                             foundation::Arr3(movint.data(), c, c, 2));
    // sigma selects the ket spin and is 1-based, so sigma = 2 starts one n*n slab further on. J
    // below selects the bra spin, which is the last index of movint.
    const double* Ck = corb.data() + (sigma - 1) * n * n;
    for (int32_t J = 1; J <= 2; ++J)
      for (int64_t q = 1; q <= n; ++q)
        for (int64_t p = q; p <= n; ++p)
          for (int64_t t = 1; t <= n; ++t)
            for (int64_t r = t; r <= n; ++r) {
              // The loops keep p >= q and r >= t, so each unordered pair comes up once, and pq2i
              // turns it into its packed number.
              const int64_t P = s.m.pq2i[(p - 1) + n * (q - 1)], R = s.m.pq2i[(r - 1) + n * (t - 1)];
              ASSERT_NEAR(movint[(P - 1) + c * (R - 1) + c * c * (J - 1)],
                          mo_integral(s, corb.data() + (J - 1) * n * n, Ck, p, q, r, t), 1e-10)
                  << p << q << r << t << " J " << J << " sigma " << sigma;
            }
  }
}

TEST(Mp2, OpenShellPartsEqualTheirDefiningSums) {
  // Arbitrary orbitals of each spin and energies below and above zero: the
  // transformation and the sums do not assume a converged reference.
  const IntegralSystem s = response_test::water("STO-3G");
  const int64_t n = s.n;
  // Unequal counts give the two spins different occupied and virtual ranges, so swapped spins
  // would show.
  const int32_t occ[2] = {5, 3};
  const std::vector<double> corb = random_values(2 * n * n, 2, -1.0, 1.0);
  std::vector<double> eorb(2 * n);
  // Occupied levels stay well below the virtual ones, so no denominator comes near zero. The
  // highest occupied alpha level is -20 + 15 = -5 and the lowest virtual one is 5 + 12 = 17,
  // giving -5 - 5 - 17 - 17 = -44; for beta it is -10 - 10 - 12 - 12 = -44.
  for (int sp = 0; sp < 2; ++sp)
    for (int64_t i = 1; i <= n; ++i) eorb[sp * n + i - 1] = i <= occ[sp] ? -20.0 + 3.0 * i + sp : 5.0 + 2.0 * i - sp;
  const response::Mp2Parts e = response::mp2_parts(occ[0], occ[1], s.packed(), foundation::CMat(eorb.data(), n, 2),
                                                   foundation::CArr3(corb.data(), n, n, 2));
  const auto C = [&](int sp) { return corb.data() + sp * n * n; };
  const auto eps = [&](int sp, int64_t i) { return eorb[sp * n + i - 1]; };
  double same[2] = {0.0, 0.0}, opposite = 0.0;
  for (int sp = 0; sp < 2; ++sp)
    for (int64_t i = 1; i <= occ[sp]; ++i)
      for (int64_t j = 1; j <= occ[sp]; ++j)
        for (int64_t a = occ[sp] + 1; a <= n; ++a)
          for (int64_t b = occ[sp] + 1; b <= n; ++b) {
            const double x = mo_integral(s, C(sp), C(sp), i, a, j, b), y = mo_integral(s, C(sp), C(sp), i, b, j, a);
            // i, j and a, b run over all ordered pairs, hence the factor 0.5. Terms with i = j or
            // a = b vanish because there x equals y.
            same[sp] += 0.5 * x * (x - y) / (eps(sp, i) + eps(sp, j) - eps(sp, a) - eps(sp, b));
          }
  for (int64_t i = 1; i <= occ[0]; ++i)
    for (int64_t a = occ[0] + 1; a <= n; ++a)
      for (int64_t j = 1; j <= occ[1]; ++j)
        for (int64_t b = occ[1] + 1; b <= n; ++b) {
          // Electrons of opposite spin have no exchange partner, so the square of the direct
          // integral stands alone and each (i,j,a,b) counts once.
          const double x = mo_integral(s, C(0), C(1), i, a, j, b);
          opposite += x * x / (eps(0, i) + eps(1, j) - eps(0, a) - eps(1, b));
        }
  EXPECT_NEAR(e.aa, same[0], 1e-10 * std::abs(same[0]));
  EXPECT_NEAR(e.bb, same[1], 1e-10 * std::abs(same[1]));
  // The opposite-spin energy comes in two parts, and each must be half of the full sum whichever
  // spin sits in the ket.
  EXPECT_NEAR(e.ab_alpha_ket, 0.5 * opposite, 1e-10 * std::abs(opposite));
  EXPECT_NEAR(e.ab_beta_ket, 0.5 * opposite, 1e-10 * std::abs(opposite));
}

TEST(Mp2, WaterCorrelationEnergy) {
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n;
  const response::Mp2Parts e = response::mp2_parts(5, 5, hf.sys.packed(), foundation::CMat(hf.eorb.data(), n, 2),
                                                   foundation::CArr3(hf.corb.data(), n, n, 2));
  // psi4 1.3.2 conventional all-electron MP2/6-31G* (six d): -0.188521601 Eh.
  EXPECT_NEAR(e.total() / kHartree, -0.188521601, 1e-6);
  // In a closed shell both spins have the same orbitals, so the alpha and beta parts must agree
  // far more closely than the comparison with the reference energy demands.
  EXPECT_NEAR(e.bb, e.aa, 1e-12 * std::abs(e.aa));
  EXPECT_NEAR(e.ab_beta_ket, e.ab_alpha_ket, 1e-12 * std::abs(e.ab_alpha_ket));
}

TEST(Mp2, OrbitalCountEdges) {
  const IntegralSystem s = response_test::water("STO-3G", 35.0, false);
  const int64_t n = s.n;
  const std::vector<double> corb = random_values(2 * n * n, 4, -1.0, 1.0);
  std::vector<double> eorb(2 * n);
  // Both spins get the same ladder of levels, from -10 to 2 for n = 7, so occupied and virtual
  // orbitals never coincide in the first two cases.
  for (int64_t i = 0; i < 2 * n; ++i) eorb[i] = -10.0 + 2.0 * (i % n);
  const foundation::CMat e(eorb.data(), n, 2);
  const foundation::CArr3 c(corb.data(), n, n, 2);
  const int32_t all = static_cast<int32_t>(n);
  // No virtual orbital in either spin.
  EXPECT_EQ(response::moller_plesset_2nd(all, all, s.packed(), e, c), 0.0);
  // One electron: the direct and exchange terms cancel.
  EXPECT_NEAR(response::moller_plesset_2nd(1, 0, s.packed(), e, c), 0.0, 1e-12);
  // An occupied and a virtual orbital of equal energy: a zero denominator.
  std::vector<double> flat(2 * n, -1.0);
  // With all levels at -1, each denominator is -1 - 1 + 1 + 1 = 0. Five of the seven orbitals are
  // occupied, so there are excitations to sum, and the call is expected to stop with this message
  // instead of returning a value.
  EXPECT_STOPS(response::moller_plesset_2nd(5, 5, s.packed(), foundation::CMat(flat.data(), n, 2), c),
               "The MP2 correlation energy is not finite");
}

}  // namespace
