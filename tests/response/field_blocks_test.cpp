// The field-response building blocks and the Raman field products against
// dense formulas written out as loops, on random amplitudes and matrices and
// the orbitals of converged water.
#include "response/field_blocks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/response/field_fixture.hpp"

namespace {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using response::CArr4;

// Fixed seeds make every run compare the same numbers, so a failure can be repeated; the values
// lie in [-1, 1).
std::vector<double> random_values(int64_t count, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(count);
  for (double& x : v) x = u(gen);
  return v;
}

// Largest modulus, and 0 for an empty vector. It sets the scale in expect_close and serves as the
// all-zero check at the end.
double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// The tolerance follows the largest expected element, not each element by itself, so entries that
// nearly cancel are not held to their own tiny size. With a largest value of 50 it is 5e-11; below
// 1 it stays at 1e-12. The size check comes first because the loop indexes both vectors. An ASSERT
// here leaves only this helper, so the calling test goes on to its next comparison.
void expect_close(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  const double tol = 1e-12 * std::max(largest(want), 1.0);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) ASSERT_NEAR(got[i], want[i], tol) << what << " " << i;
}

// The water orbitals, spin s, with nocc occupied.
struct Orbitals {
  // Must stay the first member: n, C and e are initialised from it, in the order of declaration.
  const response_test::ConvergedHf& hf = response_test::water_631gs();
  int64_t n = hf.n();
  CArr3 C = hf.orbitals();
  CMat e = hf.orbital_energies();
};

// Checks the three transformations for both spins and for splits that include a single occupied
// and a single virtual orbital, where mixed-up nvir and nocc extents would show.
TEST(FieldBlocks, OrbitalProductsEqualDenseSums) {
  const Orbitals o;
  const int64_t n = o.n;
  for (int32_t s : {1, 2})
    for (int32_t nocc : {1, 5, static_cast<int32_t>(n) - 1}) {
      const int32_t nvir = static_cast<int32_t>(n) - nocc;
      const std::vector<double> W = random_values(3 * n * n, 7 + nocc), U = random_values(3 * nvir * nocc, 11 + s);
      std::vector<double> R(3 * nvir * nocc), X(3 * n * n), E(3 * n * n);
      response::aowmat2mo(o.C, s, CArr3(W.data(), n, n, 3), nvir, nocc, Arr3(R.data(), nvir, nocc, 3));
      response::mokpp2ao(o.C, s, nvir, nocc, CArr3(U.data(), nvir, nocc, 3), Arr3(X.data(), n, n, 3));
      response::make_wpq(o.C, s, CArr3(W.data(), n, n, 3), Arr3(E.data(), n, n, 3));
      std::vector<double> R0(R.size()), X0(X.size()), E0(E.size());
      // One-based access to the column-major array, matching the indices of the orbital view: w(2,
      // 1, 3) reads element 1 + 2 n^2.
      const auto w = [&](int64_t m, int64_t v, int d) { return W[(m - 1) + n * (v - 1) + n * n * (d - 1)]; };
      for (int d = 1; d <= 3; ++d) {
        for (int64_t p = 1; p <= n; ++p)
          for (int64_t q = 1; q <= n; ++q) {
            double sum = 0.0;
            for (int64_t m = 1; m <= n; ++m)
              for (int64_t v = 1; v <= n; ++v) sum += o.C(m, p, s) * w(m, v, d) * o.C(v, q, s);
            E0[(p - 1) + n * (q - 1) + n * n * (d - 1)] = sum;
            // The virtual-occupied block of the full orbital matrix is what aowmat2mo gives, so
            // one sum serves both references. With nocc = 5, the pair p = 6, q = 1 lands in R0[0].
            if (p > nocc && q <= nocc) R0[(p - nocc - 1) + nvir * (q - 1) + int64_t{nvir} * nocc * (d - 1)] = sum;
          }
        for (int64_t m = 1; m <= n; ++m)
          for (int64_t v = 1; v <= n; ++v) {
            double sum = 0.0;
            // The virtual orbital belongs to the row index m and the occupied one to the column
            // index v. The product is therefore not symmetric in m and v, and mokpp2ao is expected
            // to return it without its transpose.
            for (int64_t a = 1; a <= nvir; ++a)
              for (int64_t i = 1; i <= nocc; ++i)
                sum += o.C(m, nocc + a, s) * U[(a - 1) + nvir * (i - 1) + int64_t{nvir} * nocc * (d - 1)] * o.C(v, i, s);
            X0[(m - 1) + n * (v - 1) + n * n * (d - 1)] = sum;
          }
      }
      expect_close(R, R0, "aowmat2mo");
      expect_close(X, X0, "mokpp2ao");
      expect_close(E, E0, "make_wpq");
    }
}

TEST(FieldBlocks, ElementwiseBlocks) {
  const Orbitals o;
  const int64_t n = o.n;
  // Spin 2 makes the blocks use their spin argument when they pick orbital energies.
  const int32_t nocc = 5, nvir = static_cast<int32_t>(n) - nocc, s = 2;
  const int64_t len = 3 * int64_t{nvir} * nocc, nn3 = 3 * n * n;
  const std::vector<double> R = random_values(len, 1), Uold = random_values(len, 2);
  std::vector<double> U(len), Unew(len);
  response::makemokpp(o.e, s, nvir, nocc, CArr3(R.data(), nvir, nocc, 3), Arr3(U.data(), nvir, nocc, 3));
  response::umokpp(o.e, s, nvir, nocc, CArr3(R.data(), nvir, nocc, 3), CArr3(Uold.data(), nvir, nocc, 3), 0.8,
                   Arr3(Unew.data(), nvir, nocc, 3));
  double squares = 0.0;
  for (int d = 0; d < 3; ++d)
    for (int i = 1; i <= nocc; ++i)
      for (int a = 1; a <= nvir; ++a) {
        const int64_t k = (a - 1) + nvir * (i - 1) + int64_t{nvir} * nocc * d;
        // Occupied minus virtual energy. Virtual a counts from 1 above the occupied orbitals, so
        // with nocc = 5 the first one is orbital 6.
        const double undamped = R[k] / (o.e(i, s) - o.e(nocc + a, s));
        ASSERT_NEAR(U[k], undamped, 1e-12 * std::fabs(undamped));
        // The factor 0.8 weights the new amplitude and the remaining 0.2 the old one: undamped 0.5
        // and old -1 give 0.4 - 0.2 = 0.2. The two parts can cancel, hence the added 1 in the
        // tolerance, which the undamped check above does not need.
        ASSERT_NEAR(Unew[k], 0.8 * undamped + 0.2 * Uold[k], 1e-12 * (std::fabs(undamped) + 1.0));
        // Built from the computed Unew, so the sqdf checks below do not depend on the rounding of
        // umokpp.
        squares += (Unew[k] - Uold[k]) * (Unew[k] - Uold[k]);
      }
  // sqdf sums both spins; an empty spin adds nothing.
  const CArr3 empty(nullptr, 0, 0, 3);
  EXPECT_NEAR(response::sqdf(CArr3(Uold.data(), nvir, nocc, 3), empty, CArr3(Unew.data(), nvir, nocc, 3), empty),
              squares, 1e-12 * squares);
  // The closed-shell form returns the sum of one spin, not doubled, and so equals sqdf with an
  // empty second spin.
  EXPECT_NEAR(response::sqdf_rhf(CArr3(Uold.data(), nvir, nocc, 3), CArr3(Unew.data(), nvir, nocc, 3)), squares,
              1e-12 * squares);

  const std::vector<double> dip = random_values(nn3, 3), Ja = random_values(nn3, 4), Ka = random_values(nn3, 5),
                            Jb = random_values(nn3, 6), Kb = random_values(nn3, 7);
  std::vector<double> Wa(nn3), Wb(nn3), W(nn3);
  const auto v3 = [&](const std::vector<double>& a) { return CArr3(a.data(), n, n, 3); };
  response::makeaowmat(v3(dip), v3(Ja), v3(Ka), v3(Jb), v3(Kb), Arr3(Wa.data(), n, n, 3), Arr3(Wb.data(), n, n, 3));
  response::makeaowmat_rhf(v3(dip), v3(Ja), v3(Ka), Arr3(W.data(), n, n, 3));
  for (int64_t k = 0; k < nn3; ++k) {
    // Both spins contribute their J matrix, but only the matrix's own spin contributes K. The
    // closed-shell form has one J for both spins, hence its factor 2. ASSERT_DOUBLE_EQ allows only
    // four units in the last place, so adding the terms in another order could fail where they
    // cancel.
    ASSERT_DOUBLE_EQ(Wa[k], dip[k] + Ja[k] + Jb[k] - Ka[k]);
    ASSERT_DOUBLE_EQ(Wb[k], dip[k] + Ja[k] + Jb[k] - Kb[k]);
    ASSERT_DOUBLE_EQ(W[k], dip[k] + 2.0 * Ja[k] - Ka[k]);
  }
  // symaddaokpp works in place, so X is a copy and Ja keeps the input for the comparison. An
  // update that read an already changed partner would give X21 = J21 + (J12 + J21) and fail;
  // diagonal elements simply double.
  std::vector<double> X = Ja, diag(3 * n);
  response::symaddaokpp(Arr3(X.data(), n, n, 3));
  response::pick_epp(v3(Ka), foundation::Mat(diag.data(), n, 3));
  for (int d = 0; d < 3; ++d)
    for (int64_t j = 0; j < n; ++j) {
      // Exact comparison, since the diagonal is only copied.
      ASSERT_EQ(diag[j + n * d], Ka[j + n * j + n * n * d]);
      for (int64_t i = 0; i < n; ++i)
        ASSERT_DOUBLE_EQ(X[i + n * j + n * n * d], Ja[i + n * j + n * n * d] + Ja[j + n * i + n * n * d]);
    }
}

// The Raman products of one spin: M against the direct sums, their
// symmetries, and the AO forms against C M C^T.
TEST(FieldBlocks, RamanProductsEqualDirectLoopsAndAreSymmetric) {
  const Orbitals o;
  const int64_t n = o.n;
  const int32_t s = 1, nocc = 5, nvir = static_cast<int32_t>(n) - nocc;
  const std::vector<double> U = random_values(3 * int64_t{nvir} * nocc, 21), E = random_values(3 * n * n, 22);
  const auto u = [&](int a, int i, int d) { return U[(a - 1) + nvir * (i - 1) + int64_t{nvir} * nocc * (d - 1)]; };
  const auto ee = [&](int j, int k, int d) { return E[(j - 1) + n * (k - 1) + n * n * (d - 1)]; };
  std::vector<double> Mkk(9 * int64_t{nvir} * nvir), Mekk(Mkk.size()), Mejk(9 * int64_t{nvir} * nocc);
  const CArr3 Uv(U.data(), nvir, nocc, 3);
  response::make_mokpkp(nvir, nocc, Uv, Arr4(Mkk.data(), nvir, nvir, 3, 3));
  response::make_moekpkp(o.e, s, nvir, nocc, Uv, Arr4(Mekk.data(), nvir, nvir, 3, 3));
  response::make_moejkp(nvir, nocc, Uv, CArr3(E.data(), n, n, 3), Arr4(Mejk.data(), nvir, nocc, 3, 3));
  const Arr4 kk(Mkk.data(), nvir, nvir, 3, 3), ekk(Mekk.data(), nvir, nvir, 3, 3), ejk(Mejk.data(), nvir, nocc, 3, 3);
  for (int d = 1; d <= 3; ++d)
    for (int f = 1; f <= 3; ++f) {
      for (int a = 1; a <= nvir; ++a)
        for (int b = 1; b <= nvir; ++b) {
          double plain = 0.0, weighted = 0.0;
          for (int i = 1; i <= nocc; ++i) {
            // Symmetrised over the two field directions; for d = f it becomes twice the plain
            // product, 2 u(a,i,d) u(b,i,d).
            const double t = u(a, i, d) * u(b, i, f) + u(a, i, f) * u(b, i, d);
            plain += t;
            weighted += o.e(i, s) * t;
          }
          ASSERT_NEAR(kk(a, b, d, f), plain, 1e-12 * (1.0 + std::fabs(plain)));
          ASSERT_NEAR(ekk(a, b, d, f), weighted, 1e-12 * (1.0 + std::fabs(weighted)));
          // Swapping the directions must give the identical double, while swapping a and b is
          // allowed a rounding difference.
          ASSERT_EQ(kk(a, b, d, f), kk(a, b, f, d));
          ASSERT_NEAR(kk(a, b, d, f), kk(b, a, d, f), 1e-14);
        }
      for (int a = 1; a <= nvir; ++a)
        for (int k = 1; k <= nocc; ++k) {
          double sum = 0.0;
          // Only the occupied-occupied block of E enters, although E is passed with all n
          // orbitals.
          for (int j = 1; j <= nocc; ++j) sum += u(a, j, d) * ee(j, k, f) + u(a, j, f) * ee(j, k, d);
          ASSERT_NEAR(ejk(a, k, d, f), sum, 1e-12 * (1.0 + std::fabs(sum)));
        }
    }

  std::vector<double> Avv(9 * n * n), Avo(9 * n * n);
  response::mokpkp2ao(o.C, s, nvir, nocc, CArr4(Mkk.data(), nvir, nvir, 3, 3), Arr4(Avv.data(), n, n, 3, 3));
  response::moejkp2ao(o.C, s, nvir, nocc, CArr4(Mejk.data(), nvir, nocc, 3, 3), Arr4(Avo.data(), n, n, 3, 3));
  const Arr4 vv(Avv.data(), n, n, 3, 3), vo(Avo.data(), n, n, 3, 3);
  // One diagonal and two mixed direction pairs keep the quadruple loops short; the swapped pairs
  // of vv are compared inside.
  for (auto [d, f] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{2, 3}})
    for (int64_t m = 1; m <= n; ++m)
      for (int64_t v = 1; v <= n; ++v) {
        double sym = 0.0, y = 0.0, yt = 0.0;
        for (int a = 1; a <= nvir; ++a) {
          for (int b = 1; b <= nvir; ++b) sym += o.C(m, nocc + a, s) * kk(a, b, d, f) * o.C(v, nocc + b, s);
          for (int k = 1; k <= nocc; ++k) {
            // The virtual-occupied product is not symmetric by itself. yt is y with m and v
            // exchanged, and moejkp2ao must return their sum, whereas the virtual-virtual product
            // is already symmetric through kk.
            y += o.C(m, nocc + a, s) * ejk(a, k, d, f) * o.C(v, k, s);
            yt += o.C(v, nocc + a, s) * ejk(a, k, d, f) * o.C(m, k, s);
          }
        }
        ASSERT_NEAR(vv(m, v, d, f), sym, 1e-11 * (1.0 + std::fabs(sym)));
        ASSERT_NEAR(vo(m, v, d, f), y + yt, 1e-11 * (1.0 + std::fabs(y + yt)));
        ASSERT_EQ(vv(m, v, f, d), vv(m, v, d, f));
        ASSERT_NEAR(vo(m, v, d, f), vo(v, m, d, f), 1e-12 * (1.0 + std::fabs(y + yt)));
      }

  // A spin without virtual orbitals gives all-zero AO products.
  std::vector<double> none(9 * n * n, 1.0);
  response::mokpkp2ao(o.C, s, 0, static_cast<int32_t>(n), CArr4(nullptr, 0, 0, 3, 3), Arr4(none.data(), n, n, 3, 3));
  EXPECT_EQ(largest(none), 0.0);
}

}  // namespace
