// Cartesian-to-spherical transforms of one index of an integral block.
#include "integrals/ca2sp_matrix.hpp"

#include <source_location>
#include <string_view>

#include "foundation/host_arguments.hpp"

namespace {

constexpr double kR3h = 0.8660254037844386;  // sqrt(3)/2
// matford finds the entries to replace by comparing with this constant, so the table must keep
// using it rather than a separate literal.
constexpr double kR5 = 0.4472135954999579;   // 1/sqrt(5)

}  // namespace

// Each source line is one column, that is one Cartesian component, and the position within the
// line is the row. Reading down the third position gives -0.5 xx - 0.5 yy + zz. The table is
// constexpr because the sparse forms below are built from it at compile time.
extern "C" constexpr double ca2sp_matrix_matd[36] = {
    0, 0, -0.5, 0, kR3h, kR5,   // xx
    1, 0, 0, 0, 0, 0,           // xy
    0, 0, 0, 1, 0, 0,           // xz
    0, 0, -0.5, 0, -kR3h, kR5,  // yy
    0, 1, 0, 0, 0, 0,           // yz
    0, 0, 1, 0, 0, kR5,         // zz
};

// Laid out like the d table, with seven rows per source line; the fourth position, M = 0, combines
// xxz, yyz and zzz. matforf matches some of these literals exactly, so a changed digit here must
// be changed there too.
extern "C" constexpr double ca2sp_matrix_matf[70] = {
    0, 0, 0, 0, -0.6123724356957945, 0, 0.7905694150420948,                 // xxx
    1.0606601717798212, 0, -0.27386127875258304, 0, 0, 0, 0,                // xxy
    0, 0, 0, -0.6708203932499369, 0, 0.8660254037844386, 0,                 // xxz
    0, 0, 0, 0, -0.27386127875258304, 0, -1.0606601717798212,               // xyy
    0, 1, 0, 0, 0, 0, 0,                                                    // xyz
    0, 0, 0, 0, 1.0954451150103321, 0, 0,                                   // xzz
    -0.7905694150420948, 0, -0.6123724356957945, 0, 0, 0, 0,                // yyy
    0, 0, 0, -0.6708203932499369, 0, -0.8660254037844386, 0,                // yyz
    0, 0, 1.0954451150103321, 0, 0, 0, 0,                                   // yzz
    0, 0, 0, 1, 0, 0, 0,                                                    // zzz
};

namespace integrals {
namespace {

constexpr int64_t kDim = 10;
// Distances between neighbours along indices 1..4 of the block, index 1 running fastest. They
// count whole elements and are multiplied by the number of directions for derivative blocks.
constexpr int64_t kStride[4] = {1, kDim, kDim * kDim, kDim * kDim * kDim};

// The nonzero entries of each row of a transform, in column order: every
// value is 0.0 plus the products in that order, which equals the full row
// sum (the skipped terms are exact zeros).
struct SparseTransform {
  // cols may exceed rows: the difference is the number of trailing positions that transform_lines
  // clears.
  int rows = 0, cols = 0;  // rows computed, Cartesian components read (and rows cleared up to)
  int terms[7] = {};
  int col[7][10] = {};
  double coef[7][10] = {};
};

// table_rows is the column length of the stored table and rows the number of rows wanted, so five
// rows can be taken from the six-row d table without upsetting the addressing.
constexpr SparseTransform sparse(const double* table, int table_rows, int rows, int cols) {
  SparseTransform t;
  t.rows = rows;
  t.cols = cols;
  for (int m = 0; m < rows; ++m)
    for (int j = 0; j < cols; ++j) {
      const double c = table[m + table_rows * j];
      if (c == 0.0) continue;
      t.col[m][t.terms[m]] = j;
      // The count doubles as the next free slot, so it is advanced only after both col and coef
      // are stored. The third d row ends with 3 terms: columns 0, 3, 5 with coefficients -0.5,
      // -0.5, 1.
      t.coef[m][t.terms[m]++] = c;
    }
  return t;
}

constexpr SparseTransform kSparseD5 = sparse(ca2sp_matrix_matd, 6, 5, 6);
constexpr SparseTransform kSparseD6 = sparse(ca2sp_matrix_matd, 6, 6, 6);
constexpr SparseTransform kSparseF7 = sparse(ca2sp_matrix_matf, 7, 7, 10);

// Turns `len` neighbouring lines: component j of line r is v[j * along + r];
// rows beyond the computed ones are cleared.  The transform is a constant, so
// its term loops unroll.
template <const SparseTransform& T>
void transform_lines(double* v, int64_t along, int64_t len) {
  for (int64_t r = 0; r < len; ++r) {
    // The components are copied first because the result overwrites them: the first d row stores
    // xy in the place of xx, which the third row still needs.
    double c[10];
#pragma GCC unroll 10
    for (int j = 0; j < T.cols; ++j) c[j] = v[j * along + r];
#pragma GCC unroll 10
    for (int m = 0; m < T.rows; ++m) {
      double s = 0.0;
#pragma GCC unroll 10
      for (int k = 0; k < T.terms[m]; ++k) s += T.coef[m][k] * c[T.col[m][k]];
      v[m * along + r] = s;
    }
#pragma GCC unroll 10
    // Clears the positions left over from the Cartesian form: the sixth for d5, the eighth to
    // tenth for f7, none for d6.
    for (int m = T.rows; m < T.cols; ++m) v[m * along + r] = 0.0;
  }
}

template <const SparseTransform& T>
void rotate_index(int index, const int32_t* counts, double* vtemp, int directions) {
  int64_t other[3];
  // Collects the strides of the three untouched indices in index order, matching counts. For index
  // 2 and one direction, other is {1, 100, 1000} and along is 10.
  for (int k = 0, o = 0; k < 4; ++k)
    if (k != index - 1) other[o++] = directions * kStride[k];
  const int64_t along = directions * kStride[index - 1];
  // The lines of neighbouring directions, and for index > 1 also of
  // neighbouring positions along index 1, lie side by side in memory.
  const bool first = index == 1;
  // When index 1 is not the one being rotated, its positions are folded into the run and the loop
  // over a below makes a single pass: 3 directions and 4 positions give runs of 12 lines.
  // Otherwise the run covers the directions only and a steps through the second index.
  const int64_t run = first ? directions : int64_t{directions} * counts[0];
  for (int32_t c = 0; c < counts[2]; ++c)
    for (int32_t b = 0; b < counts[1]; ++b)
      for (int32_t a = 0; a < (first ? counts[0] : 1); ++a)
        transform_lines<T>(vtemp + a * other[0] + b * other[1] + c * other[2], along, run);
}

}  // namespace

void rotvtemp(int index, SphericalTransform t, const int32_t* counts, double* vtemp, int directions) {
  if (counts[0] <= 0 || counts[1] <= 0 || counts[2] <= 0) return;
  // Turns the run-time choice into a template argument, so that each transform gets its own
  // unrolled loops.
  switch (t) {
    case SphericalTransform::d5:
      return rotate_index<kSparseD5>(index, counts, vtemp, directions);
    case SphericalTransform::d6:
      return rotate_index<kSparseD6>(index, counts, vtemp, directions);
    case SphericalTransform::f7:
      return rotate_index<kSparseF7>(index, counts, vtemp, directions);
  }
}

std::array<int32_t, 3> component_counts(int index, const int32_t* n1, const int32_t* n2, const int32_t* n3,
                                        const std::array<std::string_view, 4>& names, std::source_location where) {
  const int32_t* given[3] = {n1, n2, n3};
  std::array<int32_t, 3> counts;
  // names holds all four index names, so the rotated index is skipped: for index 2 the three
  // counts are reported under names 0, 2 and 3.
  for (int k = 0; k < 3; ++k)
    counts[k] = static_cast<int32_t>(
        foundation::checked_most(*given[k], names[k < index - 1 ? k : k + 1], kDim, where));
  return counts;
}

void matford(double* A) {
  // The copy is not bit-identical to the exported table: entries equal to kR5 are handed out with
  // a literal that differs in the last digits. The rotations use the table itself, not this copy.
  for (int i = 0; i < 36; ++i) A[i] = ca2sp_matrix_matd[i] == kR5 ? 0.44721359549995787 : ca2sp_matrix_matd[i];
}

void matforf(double* A) {
  for (int i = 0; i < 70; ++i) {
    const double v = ca2sp_matrix_matf[i];
    // Four values, two magnitudes with either sign, are replaced by literals that differ in the
    // last digit; the other entries pass through unchanged.
    A[i] = v == 0.7905694150420948    ? 0.7905694150420949
           : v == -0.7905694150420948 ? -0.7905694150420949
           : v == 1.0606601717798212  ? 1.0606601717798214
           : v == -1.0606601717798212 ? -1.0606601717798214
                                      : v;
  }
}

}  // namespace integrals

namespace {

// The default for where is evaluated at the call, so it records the exported procedure that called
// and not this helper.
void rotate(int index, integrals::SphericalTransform t, const int32_t* n1, const int32_t* n2,
            const int32_t* n3, double* vtemp, std::source_location where = std::source_location::current()) {
  // The names follow the block's indices, not the argument positions: for index 2 the second count
  // is reported as n3.
  const auto counts = integrals::component_counts(index, n1, n2, n3, {"n1", "n2", "n3", "n4"}, where);
  integrals::rotvtemp(index, t, counts.data(), vtemp);
}

constexpr auto kD5 = integrals::SphericalTransform::d5;
constexpr auto kD6 = integrals::SphericalTransform::d6;
constexpr auto kF7 = integrals::SphericalTransform::f7;

}  // namespace

extern "C" {

// rotvtemp<index><transform>(counts of the other three indices, vtemp(10,10,10,10) in/out)
void rotvtempt5(const int32_t* n2, const int32_t* n3, const int32_t* n4, double* v) { rotate(1, kD5, n2, n3, n4, v); }
void rotvtempt6(const int32_t* n2, const int32_t* n3, const int32_t* n4, double* v) { rotate(1, kD6, n2, n3, n4, v); }
void rotvtempt7(const int32_t* n2, const int32_t* n3, const int32_t* n4, double* v) { rotate(1, kF7, n2, n3, n4, v); }
// From here on index 1 is among the three counts, so its positions are handled as contiguous runs;
// the t variants above step through index 2 instead.
void rotvtempu5(const int32_t* n1, const int32_t* n3, const int32_t* n4, double* v) { rotate(2, kD5, n1, n3, n4, v); }
void rotvtempu6(const int32_t* n1, const int32_t* n3, const int32_t* n4, double* v) { rotate(2, kD6, n1, n3, n4, v); }
void rotvtempu7(const int32_t* n1, const int32_t* n3, const int32_t* n4, double* v) { rotate(2, kF7, n1, n3, n4, v); }
void rotvtempv5(const int32_t* n1, const int32_t* n2, const int32_t* n4, double* v) { rotate(3, kD5, n1, n2, n4, v); }
void rotvtempv6(const int32_t* n1, const int32_t* n2, const int32_t* n4, double* v) { rotate(3, kD6, n1, n2, n4, v); }
void rotvtempv7(const int32_t* n1, const int32_t* n2, const int32_t* n4, double* v) { rotate(3, kF7, n1, n2, n4, v); }
void rotvtempw5(const int32_t* n1, const int32_t* n2, const int32_t* n3, double* v) { rotate(4, kD5, n1, n2, n3, v); }
void rotvtempw6(const int32_t* n1, const int32_t* n2, const int32_t* n3, double* v) { rotate(4, kD6, n1, n2, n3, v); }
void rotvtempw7(const int32_t* n1, const int32_t* n2, const int32_t* n3, double* v) { rotate(4, kF7, n1, n2, n3, v); }

void matford(double* A) { integrals::matford(A); }  // out (6,6)
void matforf(double* A) { integrals::matforf(A); }  // out (7,10)

}  // extern "C"
