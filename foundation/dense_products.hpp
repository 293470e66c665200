// Dense products on strided matrices: the triple product L M R of the basis
// transforms, the symmetric sum A + A^T, and the squared distance of two
// arrays (the convergence measure of the response iterations).
#pragma once

#include <cstdint>

namespace foundation {

// A strided matrix, indices from 1: element (i,j) at p[(i-1) rs + (j-1) cs].
// A column-major matrix with leading dimension ld is {p, 1, ld}; the
// direction-k slice of a (3,r,c) array is {p + k - 1, 3, 3r}.
struct Strided {
  const double* p;
  int64_t rs, cs;
  double at(int64_t i, int64_t j) const { return p[(i - 1) * rs + (j - 1) * cs]; }
  Strided t() const { return {p, cs, rs}; }  // the transpose
};
struct StridedOut {
  double* p;
  int64_t rs, cs;
  double& at(int64_t i, int64_t j) const { return p[(i - 1) * rs + (j - 1) * cs]; }
};

// out(rows,cols) = L(rows,k1) M(k1,k2) R(k2,cols): the half product T = M R
// column by column (zero entries of R skipped), then L T; each phase split
// over the columns, on a team from 2^16 multiply-adds on.  Each element is
// summed by one thread in a fixed order, so the team never changes the bits.
void triple_product(Strided L, Strided M, Strided R, int64_t rows, int64_t k1, int64_t k2, int64_t cols,
                    StridedOut out);

// a <- a + a^T for the square matrix a(n,n).
void add_transpose(StridedOut a, int64_t n);

// The sum over [0, len) of (x_i - y_i)^2.
double squared_distance(const double* x, const double* y, int64_t len);

}  // namespace foundation
