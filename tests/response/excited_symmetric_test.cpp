// The symmetric forms of the TDA and RPA eigenproblems: on matrices with
// exactly degenerate roots (the pattern of an atom) against their known
// eigenvalues and eigen equations, and on water against the general solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "response/excited_matrices.hpp"
#include "response/excited_solvers.hpp"
#include "response/excited_symmetric.hpp"
#include "tests/response/integral_system.hpp"

namespace {

using foundation::CMat;
using foundation::Mat;
using response::SymmetricEnd;

using Matrix = std::vector<double>;  // (n,n) column-major

// An orthogonal Q (n,n): the product of three Householder reflectors of
// fixed, dense vectors, so that no element of Q D Q^T is zero by structure.
Matrix orthogonal(int64_t n) {
  Matrix q(n * n, 0.0);
  for (int64_t i = 0; i < n; ++i) q[i + n * i] = 1.0;
  for (int r = 1; r <= 3; ++r) {
    std::vector<double> v(n);
    double len = 0.0;
    for (int64_t i = 0; i < n; ++i) len += (v[i] = std::sin(0.7 * r * (i + 1) + r)) * v[i];
    for (int64_t j = 0; j < n; ++j) {
      double s = 0.0;
      for (int64_t i = 0; i < n; ++i) s += v[i] * q[i + n * j];
      for (int64_t i = 0; i < n; ++i) q[i + n * j] -= 2.0 * v[i] * s / len;
    }
  }
  return q;
}

// Q diag(d) Q^T with a rounding-level asymmetry, as the matrix builders give.
Matrix from_eigenvalues(const Matrix& q, const std::vector<double>& d) {
  const int64_t n = static_cast<int64_t>(d.size());
  Matrix m(n * n, 0.0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      for (int64_t k = 0; k < n; ++k) m[i + n * j] += q[i + n * k] * d[k] * q[j + n * k];
      if (i < j) m[i + n * j] *= 1.0 + 2e-16 * ((i + 2 * j) % 3 - 1);
    }
  return m;
}

std::vector<double> by_modulus(std::vector<double> d) {
  std::stable_sort(d.begin(), d.end(), [](double x, double y) { return std::abs(x) < std::abs(y); });
  return d;
}

// max over k of |M v_k - wr_k v_k| / |v_k| for M = P Q (Q empty: M = P).
double residual(const Matrix& p, const Matrix& q, int64_t n, const std::vector<double>& wr, const Matrix& v) {
  Matrix m = p;
  if (!q.empty()) response::makempmat(n, CMat(p.data(), n, n), CMat(q.data(), n, n), Mat(m.data(), n, n));
  double worst = 0.0;
  for (int64_t k = 0; k < n; ++k) {
    double r2 = 0.0, v2 = 0.0;
    for (int64_t i = 0; i < n; ++i) {
      double mv = 0.0;
      for (int64_t l = 0; l < n; ++l) mv += m[i + n * l] * v[l + n * k];
      r2 += (mv - wr[k] * v[i + n * k]) * (mv - wr[k] * v[i + n * k]);
      v2 += v[i + n * k] * v[i + n * k];
    }
    worst = std::max(worst, std::sqrt(r2 / v2));
  }
  return worst;
}

// The excitation energies (eV) of neon in 6-31G without its 1s orbital, each
// with its degeneracy (1P, 1D, 1S-like sets of 2s2p -> 3s3p).
const std::vector<double> kNeonLike = {50.38, 50.38, 50.38, 50.85, 50.85, 50.85, 50.85, 50.85,
                                       57.73, 57.73, 57.73, 70.92, 80.86, 80.86, 80.86, 94.08};

TEST(SymmetricExcitations, DegenerateTdaRoots) {
  const int64_t n = static_cast<int64_t>(kNeonLike.size());
  const Matrix q = orthogonal(n), a = from_eigenvalues(q, kNeonLike);
  // The general solver runs into its step limit on this pattern.
  {
    Matrix work = a, vr(n * (n + 1)), vi(n * (n + 1)), cwork(2 * n);
    std::vector<double> wr(n), wi(n);
    std::vector<int32_t> iwork(2 * n);
    int32_t ill = -1;
    foundation::heqrvd(Mat(work.data(), n, n), n, foundation::Vec(wr.data(), n), foundation::Vec(wi.data(), n),
                       Mat(vr.data(), n, n + 1), Mat(vi.data(), n, n + 1), n, 1e-30,
                       foundation::IMat(iwork.data(), 2, n), Mat(cwork.data(), 2, n), ill);
    EXPECT_EQ(ill, foundation::kIllNoConvergence);
  }
  Matrix work = a, v(n * (n + 1));
  std::vector<double> wr(n);
  ASSERT_EQ(response::symmetric_tda_eigenpairs(Mat(work.data(), n, n), n, wr.data(), Mat(v.data(), n, n + 1)),
            SymmetricEnd::solved);
  const std::vector<double> expected = by_modulus(kNeonLike);
  for (int64_t k = 0; k < n; ++k) EXPECT_NEAR(wr[k], expected[k], 1e-12) << k;
  EXPECT_LT(residual(a, {}, n, wr, v), 1e-12);
  // Orthonormal vectors: every degenerate set spans its eigenspace.
  for (int64_t k = 0; k < n; ++k)
    for (int64_t l = 0; l <= k; ++l) {
      double s = 0.0;
      for (int64_t i = 0; i < n; ++i) s += v[i + n * k] * v[i + n * l];
      EXPECT_NEAR(s, k == l ? 1.0 : 0.0, 1e-13) << k << " " << l;
    }
}

TEST(SymmetricExcitations, DegenerateRpaRoots) {
  // A-B and A+B with common eigenvectors: the roots are the products of their
  // eigenvalues, degenerate in sets; one negative A+B eigenvalue gives the
  // negative root of an unstable reference.
  const int64_t n = static_cast<int64_t>(kNeonLike.size());
  std::vector<double> amb(n), apb(n), roots(n);
  for (int64_t k = 0; k < n; ++k) {
    amb[k] = kNeonLike[k] - 0.5;
    apb[k] = k == 0 ? -3.0 : kNeonLike[k] + 0.25;
    roots[k] = amb[k] * apb[k];
  }
  const Matrix q = orthogonal(n), AmB = from_eigenvalues(q, amb), ApB = from_eigenvalues(q, apb);
  Matrix work = AmB, c(n * n), v(n * (n + 1));
  std::vector<double> wr(n);
  ASSERT_EQ(response::symmetric_rpa_eigenpairs(Mat(work.data(), n, n), CMat(ApB.data(), n, n), Mat(c.data(), n, n), n,
                                               wr.data(), Mat(v.data(), n, n + 1)),
            SymmetricEnd::solved);
  const std::vector<double> expected = by_modulus(roots);
  for (int64_t k = 0; k < n; ++k) EXPECT_NEAR(wr[k], expected[k], 1e-12 * std::abs(expected[k])) << k;
  EXPECT_LT(residual(AmB, ApB, n, wr, v), 1e-9);
  // A-B that is not positive definite has no symmetric form.
  amb[3] = -1.0;
  Matrix bad = from_eigenvalues(q, amb);
  EXPECT_EQ(response::symmetric_rpa_eigenpairs(Mat(bad.data(), n, n), CMat(ApB.data(), n, n), Mat(c.data(), n, n), n,
                                               wr.data(), Mat(v.data(), n, n + 1)),
            SymmetricEnd::not_positive_definite);
}

TEST(SymmetricExcitations, WaterAgreesWithTheGeneralSolver) {
  // Water has no degenerate roots: both algorithms give the same eigenvalues
  // and, up to sign, the same unit vectors.
  const response_test::HartreeFock& hf = response_test::water_hf();
  const int64_t n = hf.sys.n;
  const response::Window w{1, 5, 14};
  const int64_t d = w.ndim();
  const CMat eorb(hf.eorb.data(), n, 2), C(hf.corb.data(), n, n);
  for (const response::Method method : {response::Method::tda, response::Method::rpa}) {
    Matrix m1(d * d), m2(d * d), general(d * d), c(d * d), v(d * (d + 1)), vr(d * (d + 1)), vi(d * (d + 1)),
        cwork(2 * d);
    const bool rpa = method == response::Method::rpa;
    response::excitation_matrices(method, response::Spin::singlet, hf.sys.stored(), eorb, C, w, Mat(m1.data(), d, d),
                                  rpa ? Mat(m2.data(), d, d) : Mat());
    if (rpa)
      response::makempmat(d, CMat(m1.data(), d, d), CMat(m2.data(), d, d), Mat(general.data(), d, d));
    else
      general = m1;
    std::vector<double> wr(d), wi(d), ws(d);
    std::vector<int32_t> iwork(2 * d);
    int32_t ill = -1;
    foundation::heqrvd(Mat(general.data(), d, d), d, foundation::Vec(wr.data(), d), foundation::Vec(wi.data(), d),
                       Mat(vr.data(), d, d + 1), Mat(vi.data(), d, d + 1), d, 1e-30,
                       foundation::IMat(iwork.data(), 2, d), Mat(cwork.data(), 2, d), ill);
    ASSERT_EQ(ill, 0);
    const SymmetricEnd end =
        rpa ? response::symmetric_rpa_eigenpairs(Mat(m1.data(), d, d), CMat(m2.data(), d, d), Mat(c.data(), d, d), d,
                                                 ws.data(), Mat(v.data(), d, d + 1))
            : response::symmetric_tda_eigenpairs(Mat(m1.data(), d, d), d, ws.data(), Mat(v.data(), d, d + 1));
    ASSERT_EQ(end, SymmetricEnd::solved);
    for (int64_t k = 0; k < d; ++k) {
      EXPECT_NEAR(ws[k], wr[k], 1e-9 * std::abs(wr[k])) << k << (rpa ? " RPA" : " TDA");
      double dot = 0.0, len = 0.0;
      for (int64_t i = 0; i < d; ++i) {
        dot += v[i + d * k] * vr[i + d * k];
        len += v[i + d * k] * v[i + d * k];
      }
      EXPECT_NEAR(std::abs(dot) / std::sqrt(len), 1.0, 1e-8) << k << (rpa ? " RPA" : " TDA");
    }
  }
}

}  // namespace
