// Sorts of the eigensolvers: a real vector (sortdk), a real vector carrying an
// integer vector (sortdi), and values with a matrix of vectors (srtvdd).
//
// Ascending quicksort over an explicit stack: a range of more than 16
// elements is split around the median of its first, middle and last elements
// (median moved to the first position as the partition value, the smallest to
// the middle, the largest to the last), the larger part is pushed and the
// smaller one processed next, so 30 stack levels suffice.  Ranges of at most
// 16 elements are finished by straight insertion from their right end, which
// keeps equal values in their order.  Descending order negates, sorts and
// negates back.
#include <utility>

#include "foundation/linear_algebra.h"
#include "foundation/linear_algebra.hpp"

namespace foundation {
namespace {

// x[0..n-1] ascending; idx (if not null) moves with x.
void ascending_sort(double* x, int32_t* idx, int64_t n) {
  auto swap = [x, idx](int64_t i, int64_t j) {
    std::swap(x[i], x[j]);
    if (idx) std::swap(idx[i], idx[j]);
  };
  constexpr int kInsertion = 16;
  constexpr int kStack = 30;
  int64_t stack[kStack][2];
  int top = 0;
  int64_t first = 0, last = n - 1;
  for (;;) {
    if (last - first < kInsertion) {
      for (int64_t j = last - 1; j >= first; --j) {
        const double a = x[j];
        const int32_t ia = idx ? idx[j] : 0;
        int64_t i = j + 1;
        for (; i <= last && x[i] < a; ++i) {
          x[i - 1] = x[i];
          if (idx) idx[i - 1] = idx[i];
        }
        x[i - 1] = a;
        if (idx) idx[i - 1] = ia;
      }
      if (top == 0) return;
      --top;
      first = stack[top][0];
      last = stack[top][1];
      continue;
    }
    const int64_t mid = (first + last) / 2;
    if (x[first] < x[mid]) swap(first, mid);
    if (x[last] < x[first]) swap(first, last);
    if (x[first] < x[mid]) swap(first, mid);
    const double v = x[first];
    int64_t i = first, j = last;
    for (;;) {
      do ++i; while (x[i] < v);
      do --j; while (x[j] > v);
      if (j < i) break;
      swap(i, j);
    }
    swap(first, j);
    // Left part first..j-1, right part j+1..last.
    if (j - first > last - j) {
      stack[top][0] = first;
      stack[top][1] = j - 1;
      first = j + 1;
    } else {
      stack[top][0] = j + 1;
      stack[top][1] = last;
      last = j - 1;
    }
    ++top;
  }
}

void sort_values(int64_t n, double* x, int32_t* idx, int32_t& ill) {
  if (n < 1) {
    ill = kIllArguments;
    return;
  }
  const bool descending = ill != 0;
  if (descending)
    for (int64_t i = 0; i < n; ++i) x[i] = -x[i];
  ascending_sort(x, idx, n);
  if (descending)
    for (int64_t i = 0; i < n; ++i) x[i] = -x[i];
  ill = 0;
}

}  // namespace

void sortdk(int64_t n, Vec x, int32_t& ill) { sort_values(n, x.data(), nullptr, ill); }

void sortdi(int64_t n, Vec x, IVec idx, int32_t& ill) { sort_values(n, x.data(), idx.data(), ill); }

void srtvdd(int64_t n, Vec x, Mat v, int64_t nrow, IVec idx, Vec buf, int32_t& ill) {
  if (nrow < 1 || v.extent(1) < nrow || n < 1) {
    ill = kIllArguments;
    return;
  }
  for (int64_t i = 1; i <= n; ++i) idx(i) = static_cast<int32_t>(i);
  sortdi(n, x, idx, ill);
  // Column i receives the column idx(i): follow each cycle once.
  for (int64_t i = 1; i <= n; ++i) {
    if (idx(i) == i) continue;
    for (int64_t r = 1; r <= nrow; ++r) buf(r) = v(r, i);
    int64_t j = i;
    for (;;) {
      const int64_t k = idx(j);
      idx(j) = static_cast<int32_t>(j);
      if (k == i) {
        for (int64_t r = 1; r <= nrow; ++r) v(r, j) = buf(r);
        break;
      }
      for (int64_t r = 1; r <= nrow; ++r) v(r, j) = v(r, k);
      j = k;
    }
  }
  ill = 0;
}

}  // namespace foundation

extern "C" {

void sortdk(const int32_t* n_, double* x_, int32_t* ill_) {
  const int64_t n = *n_;
  const foundation::Vec x(x_, n);  // in/out (n)
  foundation::sortdk(n, x, *ill_);
}

void sortdi(const int32_t* n_, double* x_, int32_t* idx_, int32_t* ill_) {
  const int64_t n = *n_;
  const foundation::Vec x(x_, n);      // in/out (n)
  const foundation::IVec idx(idx_, n);  // in/out (n): moves with x
  foundation::sortdi(n, x, idx, *ill_);
}

void srtvdd(const int32_t* n_, double* x_, double* v_, const int32_t* ldv_, const int32_t* nrow_, int32_t* idx_,
            double* buf_, int32_t* ill_) {
  const int64_t n = *n_;
  const int64_t ldv = *ldv_;
  const int64_t nrow = *nrow_;
  const foundation::Vec x(x_, n);           // in/out (n): values
  const foundation::Mat v(v_, ldv, n);      // in/out (ldv,n): vectors of nrow rows
  const foundation::IVec idx(idx_, n);      // scratch (n)
  const foundation::Vec buf(buf_, nrow);    // scratch (nrow)
  foundation::srtvdd(n, x, v, nrow, idx, buf, *ill_);
}

}  // extern "C"
