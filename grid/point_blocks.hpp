// Blocks of consecutive grid points and the basis functions that matter on a
// block.  Work on the block runs over those functions only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/teams.hpp"
#include "grid/functionals.hpp"

namespace grid::detail {

inline constexpr int64_t kBlockPoints = 64;

// A function whose value and gradient components stay within this bound
// (A^-3/2, A^-5/2) at every point of a block is left out of the block's
// densities and matrix elements.  Each term it would add is a product with
// a factor below 1e-12, so its share of an energy stays far below the SCF's
// energy test (24 waters B3LYP/6-31G*: the energy within 1e-11 Eh of a
// bound of 1e-14, with about 10 % fewer functions in a block), while a
// diffuse hydrogen function drops out of blocks beyond about 7 A instead of
// the 13 A of the primitives' exact-zero cut.
inline constexpr double kNegligible = 1e-12;

// Arithmetic operations of one functional evaluation at one point, and of one
// contracted function (value and gradient) at one point: the work estimates
// that size the teams of the point loops.
inline constexpr double kFunctionalWork = 256.0;
inline constexpr double kFunctionWork = 64.0;

// Threads for a loop over `ngrid` points of `per_point` operations each.
inline int point_team(int64_t ngrid, double per_point) {
  return foundation::point_region_team(static_cast<double>(ngrid) * per_point);
}

// Points [first, last] (1-based) of block b.
struct Block {
  int64_t first, last;
  int64_t size() const { return last - first + 1; }
};

// Scratch that only grows: the block sizes change from block to block, and a
// vector resized up and down would zero its new tail every time.
inline double* at_least(std::vector<double>& v, int64_t n) {
  if (static_cast<int64_t>(v.size()) < n) v.resize(static_cast<size_t>(n));
  return v.data();
}

inline int64_t block_count(int64_t ngrid) { return (ngrid + kBlockPoints - 1) / kBlockPoints; }

inline Block block(int64_t b, int64_t ngrid) {
  const int64_t first = b * kBlockPoints + 1;
  return {first, std::min(ngrid, first + kBlockPoints - 1)};
}

// The functions active on a block, ascending, and their four components
// (value, d/dx, d/dy, d/dz) so that the points of one component of one
// function are contiguous: rows[(c*na + a)*np + p] for point p of the block.
// grid::BasisSource fills it: the rows are f, or a packed source's own rows
// of the block when they are those asked for.
struct BlockFunctions {
  std::vector<int32_t> active;
  std::vector<double> f;
  const double* rows = nullptr;
  int64_t np = 0;

  // Pointer arithmetic, not indexing: a block without active functions may
  // have no rows, and its row(0, 0) is only ever passed on with a count of
  // zero.
  const double* row(int c, int64_t a) const { return rows + (c * static_cast<int64_t>(active.size()) + a) * np; }
};

// The starts of the runs of consecutive functions in `active` (positions
// whose functions follow on from those before), then active.size().
inline void function_runs(const std::vector<int32_t>& active, std::vector<int64_t>& runs) {
  runs.clear();
  const int64_t na = static_cast<int64_t>(active.size());
  for (int64_t a = 0; a < na; ++a)
    if (a == 0 || active[a] != active[a - 1] + 1) runs.push_back(a);
  runs.push_back(na);
}

// c(i,j) = sum_k a(i,k) b(k,j) for i < m, j < n, k < kk, where a(i,k) is
// a[k*lda + i] (kRowsOfK: a holds rows of k) or a[i*lda + k], row k of b
// starts at b + k*ldb and row i of c at c + i*ldc.  Tiles of kTileRows rows
// by one or two vectors V of sums stay in registers; every sum runs over
// ascending k as one multiply and one add, whatever the tile or vector
// width, so all widths give the same bits.  Edges take whole tiles too: the
// last tile of a row or column range ends at its last element and computes
// again some elements of the tile before it (the same sums, so the same
// values).
inline constexpr int64_t kTileRows = 6;

// Rows [0, kTileRows) of c (c at the tile's first row), columns [j0, j0 +
// kVectors w), from the tile's rows of a packed k by k: strip[k*kTileRows + r]
// is a(r,k), so that the tile reads them in order (read in place, a row of k
// apart, they cost a cache line each).
template <class V, int kVectors>
[[gnu::always_inline]] inline void product_tile(int64_t kk, const double* strip, const double* b, int64_t ldb,
                                                double* c, int64_t ldc, int64_t j0) {
  constexpr int64_t w = sizeof(V) / sizeof(double);
  V s[kTileRows][kVectors] = {};
  for (int64_t k = 0; k < kk; ++k) {
    V bk[kVectors];
#pragma GCC unroll 2
    for (int v = 0; v < kVectors; ++v) __builtin_memcpy(&bk[v], b + k * ldb + j0 + v * w, sizeof(V));
    const double* ak = strip + k * kTileRows;
#pragma GCC unroll 6
    for (int r = 0; r < kTileRows; ++r)
#pragma GCC unroll 2
      for (int v = 0; v < kVectors; ++v) s[r][v] += ak[r] * bk[v];
  }
#pragma GCC unroll 6
  for (int r = 0; r < kTileRows; ++r)
#pragma GCC unroll 2
    for (int v = 0; v < kVectors; ++v) __builtin_memcpy(c + r * ldc + j0 + v * w, &s[r][v], sizeof(V));
}

// The product as tiles where m >= kTileRows and n >= w (the vector width),
// else as plain sums.
template <class V, bool kRowsOfK>
[[gnu::always_inline]] inline void product_tiles(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda,
                                                 const double* b, int64_t ldb, double* c, int64_t ldc) {
  constexpr int64_t w = sizeof(V) / sizeof(double);
  if (m < kTileRows || n < w) {
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int64_t k = 0; k < kk; ++k) sum += (kRowsOfK ? a[k * lda + i] : a[i * lda + k]) * b[k * ldb + j];
        c[i * ldc + j] = sum;
      }
    return;
  }
  // Each thread's strip only grows: a vector made per call costs more than
  // a small product.
  thread_local std::vector<double> strip;
  if (static_cast<int64_t>(strip.size()) < kk * kTileRows) strip.resize(static_cast<size_t>(kk * kTileRows));
  for (int64_t i0 = 0; i0 < m; i0 += kTileRows) {
    const int64_t first = std::min(i0, m - kTileRows);
    for (int64_t k = 0; k < kk; ++k)
      for (int64_t r = 0; r < kTileRows; ++r)
        strip[k * kTileRows + r] = kRowsOfK ? a[k * lda + first + r] : a[(first + r) * lda + k];
    double* ci = c + first * ldc;
    int64_t j0 = 0;
    for (; j0 + 2 * w <= n; j0 += 2 * w) product_tile<V, 2>(kk, strip.data(), b, ldb, ci, ldc, j0);
    if (j0 + w <= n) {
      product_tile<V, 1>(kk, strip.data(), b, ldb, ci, ldc, j0);
      j0 += w;
    }
    if (j0 < n) product_tile<V, 1>(kk, strip.data(), b, ldb, ci, ldc, n - w);
  }
}

typedef double Pair __attribute__((vector_size(16)));
typedef double Quad __attribute__((vector_size(32)));
typedef double Oct __attribute__((vector_size(64)));

template <bool kRowsOfK>
inline void product_pairs(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda, const double* b,
                          int64_t ldb, double* c, int64_t ldc) {
  product_tiles<Pair, kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
}

// Four-wide vectors where the processor has them (no fused multiply-add);
// fewer than four columns take the two-wide ones.
template <bool kRowsOfK>
__attribute__((target("avx"))) inline void product_quads(int64_t kk, int64_t m, int64_t n, const double* a,
                                                          int64_t lda, const double* b, int64_t ldb, double* c,
                                                          int64_t ldc) {
  if (n >= 4)
    product_tiles<Quad, kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
  else
    product_pairs<kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
}

// Eight-wide vectors where the processor has them; fewer than eight columns
// take the four-wide ones.
template <bool kRowsOfK>
__attribute__((target("avx512f"))) inline void product_octs(int64_t kk, int64_t m, int64_t n, const double* a,
                                                             int64_t lda, const double* b, int64_t ldb, double* c,
                                                             int64_t ldc) {
  if (n >= 8)
    product_tiles<Oct, kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
  else
    product_quads<kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
}

template <bool kRowsOfK>
inline void product(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda, const double* b, int64_t ldb,
                    double* c, int64_t ldc) {
  if (__builtin_cpu_supports("avx512f"))
    product_octs<kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
  else if (__builtin_cpu_supports("avx"))
    product_quads<kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
  else
    product_pairs<kRowsOfK>(kk, m, n, a, lda, b, ldb, c, ldc);
}

// c = a^T b with row k of a at a + k*lda: c(i,j) = sum_k a[k*lda + i] b(k,j).
inline void product_tn(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda, const double* b, int64_t ldb,
                       double* c, int64_t ldc) {
  product<true>(kk, m, n, a, lda, b, ldb, c, ldc);
}

// c = a b with row i of a at a + i*lda: c(i,j) = sum_k a[i*lda + k] b(k,j).
inline void product_nn(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda, const double* b, int64_t ldb,
                       double* c, int64_t ldc) {
  product<false>(kk, m, n, a, lda, b, ldb, c, ldc);
}

// dst[j*ldd + i] = src[i*lds + j] for i < m, j < n: 8 x 8 tiles through
// vector registers, the last tile of each range overlapping the one before.
__attribute__((target("avx512f"))) inline void transpose_octs(int64_t m, int64_t n, const double* src, int64_t lds,
                                                               double* dst, int64_t ldd) {
  typedef int64_t Index __attribute__((vector_size(64)));
  const Index even{0, 8, 2, 10, 4, 12, 6, 14}, odd{1, 9, 3, 11, 5, 13, 7, 15};
  const Index low{0, 1, 8, 9, 4, 5, 12, 13}, high{2, 3, 10, 11, 6, 7, 14, 15};
  const Index top{0, 1, 2, 3, 8, 9, 10, 11}, bottom{4, 5, 6, 7, 12, 13, 14, 15};
  for (int64_t i0 = 0; i0 < m; i0 += 8) {
    const int64_t i = std::min(i0, m - 8);
    for (int64_t j0 = 0; j0 < n; j0 += 8) {
      const int64_t j = std::min(j0, n - 8);
      // Named vectors: arrays of them would live in memory at -O2.
      Oct r0, r1, r2, r3, r4, r5, r6, r7;
      __builtin_memcpy(&r0, src + i * lds + j, sizeof r0);
      __builtin_memcpy(&r1, src + (i + 1) * lds + j, sizeof r1);
      __builtin_memcpy(&r2, src + (i + 2) * lds + j, sizeof r2);
      __builtin_memcpy(&r3, src + (i + 3) * lds + j, sizeof r3);
      __builtin_memcpy(&r4, src + (i + 4) * lds + j, sizeof r4);
      __builtin_memcpy(&r5, src + (i + 5) * lds + j, sizeof r5);
      __builtin_memcpy(&r6, src + (i + 6) * lds + j, sizeof r6);
      __builtin_memcpy(&r7, src + (i + 7) * lds + j, sizeof r7);
      // Pairs of rows interleaved, then pairs of pairs: u0 holds columns 0
      // and 4 of rows 0-3, u4 the same of rows 4-7, and so on.
      const Oct t0 = __builtin_shuffle(r0, r1, even), t1 = __builtin_shuffle(r0, r1, odd);
      const Oct t2 = __builtin_shuffle(r2, r3, even), t3 = __builtin_shuffle(r2, r3, odd);
      const Oct t4 = __builtin_shuffle(r4, r5, even), t5 = __builtin_shuffle(r4, r5, odd);
      const Oct t6 = __builtin_shuffle(r6, r7, even), t7 = __builtin_shuffle(r6, r7, odd);
      const Oct u0 = __builtin_shuffle(t0, t2, low), u2 = __builtin_shuffle(t0, t2, high);
      const Oct u1 = __builtin_shuffle(t1, t3, low), u3 = __builtin_shuffle(t1, t3, high);
      const Oct u4 = __builtin_shuffle(t4, t6, low), u6 = __builtin_shuffle(t4, t6, high);
      const Oct u5 = __builtin_shuffle(t5, t7, low), u7 = __builtin_shuffle(t5, t7, high);
      const Oct c0 = __builtin_shuffle(u0, u4, top), c4 = __builtin_shuffle(u0, u4, bottom);
      const Oct c1 = __builtin_shuffle(u1, u5, top), c5 = __builtin_shuffle(u1, u5, bottom);
      const Oct c2 = __builtin_shuffle(u2, u6, top), c6 = __builtin_shuffle(u2, u6, bottom);
      const Oct c3 = __builtin_shuffle(u3, u7, top), c7 = __builtin_shuffle(u3, u7, bottom);
      __builtin_memcpy(dst + j * ldd + i, &c0, sizeof c0);
      __builtin_memcpy(dst + (j + 1) * ldd + i, &c1, sizeof c1);
      __builtin_memcpy(dst + (j + 2) * ldd + i, &c2, sizeof c2);
      __builtin_memcpy(dst + (j + 3) * ldd + i, &c3, sizeof c3);
      __builtin_memcpy(dst + (j + 4) * ldd + i, &c4, sizeof c4);
      __builtin_memcpy(dst + (j + 5) * ldd + i, &c5, sizeof c5);
      __builtin_memcpy(dst + (j + 6) * ldd + i, &c6, sizeof c6);
      __builtin_memcpy(dst + (j + 7) * ldd + i, &c7, sizeof c7);
    }
  }
}

// The same in 4 x 4 tiles where the processor has four-wide vectors.
__attribute__((target("avx"))) inline void transpose_quads(int64_t m, int64_t n, const double* src, int64_t lds,
                                                            double* dst, int64_t ldd) {
  typedef int64_t Index __attribute__((vector_size(32)));
  const Index even{0, 4, 2, 6}, odd{1, 5, 3, 7}, low{0, 1, 4, 5}, high{2, 3, 6, 7};
  for (int64_t i0 = 0; i0 < m; i0 += 4) {
    const int64_t i = std::min(i0, m - 4);
    for (int64_t j0 = 0; j0 < n; j0 += 4) {
      const int64_t j = std::min(j0, n - 4);
      Quad r0, r1, r2, r3;
      __builtin_memcpy(&r0, src + i * lds + j, sizeof r0);
      __builtin_memcpy(&r1, src + (i + 1) * lds + j, sizeof r1);
      __builtin_memcpy(&r2, src + (i + 2) * lds + j, sizeof r2);
      __builtin_memcpy(&r3, src + (i + 3) * lds + j, sizeof r3);
      // t0 holds columns 0 and 2 of rows 0 and 1, interleaved; t1 columns 1 and 3.
      const Quad t0 = __builtin_shuffle(r0, r1, even), t1 = __builtin_shuffle(r0, r1, odd);
      const Quad t2 = __builtin_shuffle(r2, r3, even), t3 = __builtin_shuffle(r2, r3, odd);
      const Quad c0 = __builtin_shuffle(t0, t2, low), c2 = __builtin_shuffle(t0, t2, high);
      const Quad c1 = __builtin_shuffle(t1, t3, low), c3 = __builtin_shuffle(t1, t3, high);
      __builtin_memcpy(dst + j * ldd + i, &c0, sizeof c0);
      __builtin_memcpy(dst + (j + 1) * ldd + i, &c1, sizeof c1);
      __builtin_memcpy(dst + (j + 2) * ldd + i, &c2, sizeof c2);
      __builtin_memcpy(dst + (j + 3) * ldd + i, &c3, sizeof c3);
    }
  }
}

inline void transpose(int64_t m, int64_t n, const double* src, int64_t lds, double* dst, int64_t ldd) {
  if (m >= 8 && n >= 8 && __builtin_cpu_supports("avx512f")) return transpose_octs(m, n, src, lds, dst, ldd);
  if (m >= 4 && n >= 4 && __builtin_cpu_supports("avx")) return transpose_quads(m, n, src, lds, dst, ldd);
  for (int64_t i = 0; i < m; ++i)
    for (int64_t j = 0; j < n; ++j) dst[j * ldd + i] = src[i * lds + j];
}

// The eight coefficients of each point of the block, point-major, from the
// functional's potential terms v at the densities srho(8,ngrid) and the
// weights wght(ngrid): w v1, w v2, then X_alpha = w (2 v3 grad rho_a + v5 grad rho_b)
// and X_beta = w (2 v4 grad rho_b + v5 grad rho_a) (x, y, z).
void point_coefficients(VxcRoutine routine, double xfrac, foundation::CVec wght, foundation::CMat srho,
                        const Block& blk, double* coef);
// The same coefficients and, from the same evaluation of the functional, the
// three energy densities of each point of the block, point-major in energies.
void point_coefficients(VexcRoutine routine, double xfrac, foundation::CVec wght, foundation::CMat srho,
                        const Block& blk, double* coef, double* energies);
// True when both spins have the same coefficients at each of the np points.
bool same_spins(const double* coef, int64_t np);

}  // namespace grid::detail
