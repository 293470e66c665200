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
// a factor below 1e-14, so its share of an energy stays near 1e-14 Eh, far
// within the rounding of the grid sums, while a diffuse hydrogen function
// drops out of blocks beyond about 7.5 A instead of the 13 A of the
// primitives' exact-zero cut.
inline constexpr double kNegligible = 1e-14;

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
// grid::BasisSource fills it: the rows are f, or a stored source's own rows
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

// c(i,j) = sum_k a(k,i) b(k,j) for i < m, j < n, k < kk, where row k of a
// starts at a + k*lda, row k of b at b + k*ldb and row i of c at c + i*ldc.
// Tiles of 4 rows by two vectors V of sums stay in registers; every sum runs
// over ascending k as one multiply and one add, whatever the tile or vector
// width, so all widths give the same bits.
template <class V>
[[gnu::always_inline]] inline void product_tn_tiles(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda,
                                                    const double* b, int64_t ldb, double* c, int64_t ldc) {
  constexpr int64_t w = sizeof(V) / sizeof(double);
  int64_t i0 = 0;
  for (; i0 + 4 <= m; i0 += 4) {
    int64_t j0 = 0;
    for (; j0 + 2 * w <= n; j0 += 2 * w) {
      // Named sums: an array of them would live in memory at -O2.
      V s00 = {}, s01 = {}, s10 = {}, s11 = {}, s20 = {}, s21 = {}, s30 = {}, s31 = {};
      for (int64_t k = 0; k < kk; ++k) {
        const double* ak = a + k * lda + i0;
        V b0, b1;
        __builtin_memcpy(&b0, b + k * ldb + j0, sizeof b0);
        __builtin_memcpy(&b1, b + k * ldb + j0 + w, sizeof b1);
        s00 += ak[0] * b0;
        s01 += ak[0] * b1;
        s10 += ak[1] * b0;
        s11 += ak[1] * b1;
        s20 += ak[2] * b0;
        s21 += ak[2] * b1;
        s30 += ak[3] * b0;
        s31 += ak[3] * b1;
      }
      const V* out[4][2] = {{&s00, &s01}, {&s10, &s11}, {&s20, &s21}, {&s30, &s31}};
      for (int i = 0; i < 4; ++i) {
        __builtin_memcpy(c + (i0 + i) * ldc + j0, out[i][0], sizeof(V));
        __builtin_memcpy(c + (i0 + i) * ldc + j0 + w, out[i][1], sizeof(V));
      }
    }
    for (; j0 < n; ++j0)
      for (int64_t i = i0; i < i0 + 4; ++i) {
        double sum = 0.0;
        for (int64_t k = 0; k < kk; ++k) sum += a[k * lda + i] * b[k * ldb + j0];
        c[i * ldc + j0] = sum;
      }
  }
  for (; i0 < m; ++i0)
    for (int64_t j = 0; j < n; ++j) {
      double sum = 0.0;
      for (int64_t k = 0; k < kk; ++k) sum += a[k * lda + i0] * b[k * ldb + j];
      c[i0 * ldc + j] = sum;
    }
}

typedef double Pair __attribute__((vector_size(16)));
typedef double Quad __attribute__((vector_size(32)));

inline void product_tn_pairs(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda, const double* b,
                             int64_t ldb, double* c, int64_t ldc) {
  product_tn_tiles<Pair>(kk, m, n, a, lda, b, ldb, c, ldc);
}

// Four-wide vectors where the processor has them (no fused multiply-add).
__attribute__((target("avx"))) inline void product_tn_quads(int64_t kk, int64_t m, int64_t n, const double* a,
                                                             int64_t lda, const double* b, int64_t ldb, double* c,
                                                             int64_t ldc) {
  product_tn_tiles<Quad>(kk, m, n, a, lda, b, ldb, c, ldc);
}

typedef double Oct __attribute__((vector_size(64)));

// Eight-wide vectors where the processor has them; the columns left over
// from the 16-wide tiles take the four-wide ones.
__attribute__((target("avx512f"))) inline void product_tn_octs(int64_t kk, int64_t m, int64_t n, const double* a,
                                                                int64_t lda, const double* b, int64_t ldb, double* c,
                                                                int64_t ldc) {
  const int64_t wide = n - n % 16;
  product_tn_tiles<Oct>(kk, m, wide, a, lda, b, ldb, c, ldc);
  if (wide < n) product_tn_quads(kk, m, n - wide, a, lda, b + wide, ldb, c + wide, ldc);
}

inline void product_tn(int64_t kk, int64_t m, int64_t n, const double* a, int64_t lda, const double* b, int64_t ldb,
                       double* c, int64_t ldc) {
  if (__builtin_cpu_supports("avx512f"))
    product_tn_octs(kk, m, n, a, lda, b, ldb, c, ldc);
  else if (__builtin_cpu_supports("avx"))
    product_tn_quads(kk, m, n, a, lda, b, ldb, c, ldc);
  else
    product_tn_pairs(kk, m, n, a, lda, b, ldb, c, ldc);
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
