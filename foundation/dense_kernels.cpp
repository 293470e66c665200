// Vector kernels of the dense linear algebra (see dense_kernels.hpp).
#include "foundation/dense_kernels.hpp"

#include <cstring>

#include "foundation/avx2_clones.hpp"

namespace foundation::detail {
namespace {
using V4 = double __attribute__((vector_size(32)));
}

VOD_AVX2_CLONES double dot(const double* x, const double* y, int64_t len) {
  V4 acc0 = {0.0, 0.0, 0.0, 0.0}, acc1 = acc0;
  int64_t i = 0;
  // Whole blocks of eight only: for len = 19 they start at 0 and 8, and the tail loop adds
  // elements 16 to 18. A length of 0 returns 0.0, which cholfd relies on for its first pivot.
  for (; i + 7 < len; i += 8) {
    V4 x0, x1, y0, y1;
    // Copied with memcpy because x and y need not be 32-byte aligned.
    std::memcpy(&x0, x + i, 32);
    std::memcpy(&x1, x + i + 4, 32);
    std::memcpy(&y0, y + i, 32);
    std::memcpy(&y1, y + i + 4, 32);
    acc0 += x0 * y0;
    acc1 += x1 * y1;
  }
  acc0 += acc1;
  double s = (acc0[0] + acc0[1]) + (acc0[2] + acc0[3]);
  for (; i < len; ++i) s += x[i] * y[i];
  return s;
}

VOD_AVX2_CLONES void axpy(double alpha, const double* x, double* y, int64_t len) {
  const V4 a = {alpha, alpha, alpha, alpha};
  int64_t i = 0;
  // For len = 10 the blocks start at 0 and 4, leaving elements 8 and 9 to the scalar loop.
  for (; i + 3 < len; i += 4) {
    V4 xv, yv;
    std::memcpy(&xv, x + i, 32);
    std::memcpy(&yv, y + i, 32);
    yv += a * xv;
    std::memcpy(y + i, &yv, 32);
  }
  for (; i < len; ++i) y[i] += alpha * x[i];
}

}  // namespace foundation::detail
