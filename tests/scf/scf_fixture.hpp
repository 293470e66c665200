// Small synthetic problems for the SCF tests: random symmetric matrices, a
// positive-definite overlap and its canonical orthogonaliser.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/linear_algebra.hpp"

namespace scf_test {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;

struct Random {
  std::mt19937_64 gen;
  explicit Random(uint64_t seed) : gen(seed) {}
  double operator()() { return std::uniform_real_distribution<double>(-1.0, 1.0)(gen); }
};

inline void random_symmetric(Random& r, Mat a, double scale) {
  const int64_t n = a.extent(1);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = j; i <= n; ++i) a(i, j) = a(j, i) = scale * r();
}

// An overlap-like matrix with unit diagonal and moderate off-diagonal terms.
inline void random_overlap(Random& r, Mat s) {
  const int64_t n = s.extent(1);
  std::vector<double> b(n * n);
  for (auto& x : b) x = r();
  Mat B(b.data(), n, n);
  for (int64_t i = 1; i <= n; ++i) B(i, i) += 3.0;
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      double sum = 0.0;
      for (int64_t k = 1; k <= n; ++k) sum += B(k, i) * B(k, j);
      s(i, j) = sum;
    }
  std::vector<double> d(n);
  for (int64_t i = 1; i <= n; ++i) d[i - 1] = 1.0 / std::sqrt(s(i, i));
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) s(i, j) = i == j ? 1.0 : s(i, j) * d[i - 1] * d[j - 1];
}

// X = U s^(-1/2) over the eigenpairs of S kept by the count `keep` (largest
// eigenvalues first); the other columns are zero.
inline void orthogonaliser(CMat S, int64_t keep, Mat X) {
  const int64_t n = S.extent(1);
  std::vector<double> u(n * n), w(n), work(n);
  Mat U(u.data(), n, n);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) U(i, j) = S(i, j);
  int32_t ill = 1;
  foundation::hoqrvd(U, n, foundation::Vec(w.data(), n), foundation::Vec(work.data(), n), 1.0e-30, ill);
  for (int64_t k = 1; k <= n; ++k)
    for (int64_t i = 1; i <= n; ++i) X(i, k) = k <= keep ? U(i, k) / std::sqrt(w[k - 1]) : 0.0;
}

// Column-major storage with a view, for test-owned arrays.
template <int R>
struct Array {
  std::vector<double> v;
  foundation::View<double, R> view;
  template <class... E>
  explicit Array(E... e) : v((static_cast<size_t>(e) * ...), 0.0), view(v.data(), e...) {}
  double* data() { return v.data(); }
  foundation::View<const double, R> c() const {
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return foundation::View<const double, R>(v.data(), view.extent(static_cast<int>(I) + 1)...);
    }(std::make_index_sequence<R>{});
  }
};

}  // namespace scf_test
