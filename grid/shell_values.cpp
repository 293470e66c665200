#include "grid/shell_values.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/stop.hpp"
#include "integrals/gaussians_at_points.hpp"

namespace grid::detail {

namespace hm = integrals::harmonics;

constexpr double kCutoff = 100.0;  // as the primitives at points: exp(-100) is below any use

ShellTerms shell_terms(const double* centre, int k, const double* expnt) {
  ShellTerms s{};
  for (int c = 0; c < 3; ++c) s.centre[c] = centre[c];
  s.k = std::clamp(k, 0, 6);
  double amin = HUGE_VAL;
  for (int i = 0; i < s.k; ++i) {
    s.expnt[i] = expnt[i];
    amin = std::min(amin, expnt[i]);
  }
  // The margin keeps the rounding of the cut on the side of evaluating.
  s.reach2 = s.k == 0 ? 0.0 : amin > 0.0 ? kCutoff / amin * (1.0 + 1e-9) : HUGE_VAL;
  return s;
}

FunctionTerms function_terms(int l, int m, int k, const double* expnt, const double* ccoef) {
  const hm::Entry* e = l >= 0 && l <= 3 && integrals::pgfgrad_member(l, m) ? hm::find(l, m) : nullptr;
  if (e == nullptr) foundation::stop(" Should not come here in list_basefn.");
  FunctionTerms f{static_cast<int>(e - hm::kTable.data()), {}};
  for (int i = 0; i < std::clamp(k, 0, 6); ++i) f.cn[i] = ccoef[i] * integrals::pgf_normalisation(l, m, expnt[i]);
  return f;
}

namespace {

constexpr int64_t kChunk = 64;  // points evaluated together, as a block of the grid

// E[p] = exp(-a r2[p]) on np points; false when the primitive reaches none.
// A primitive beyond the cut adds exact zeros, which leave every sum as it is.
bool exponentials(double a, const double* r2, int64_t np, double* E) {
  bool reaches = false;
  for (int64_t p = 0; p < np; ++p) {
    const double ar2 = a * r2[p];
    E[p] = ar2 > kCutoff ? 0.0 : std::exp(-ar2);
    reaches = reaches || !(ar2 > kCutoff);
  }
  return reaches;
}

// The value, gradient and (kSecond) second derivatives of harmonic row I at
// np points: v[p], g[c][p], h[e][p].  The harmonic is fixed at compile time,
// so the loop inlines it.
template <size_t I, bool kSecond>
void angular_parts(const double (&d)[3][kChunk], int64_t np, double* v, double (*g)[kChunk], double (*h)[kChunk]) {
  constexpr hm::PolyFn Y = hm::kTable[I].eval;
  for (int64_t p = 0; p < np; ++p) {
    const hm::Poly y = Y(d[0][p], d[1][p], d[2][p]);
    v[p] = y.v;
    for (int c = 0; c < 3; ++c) g[c][p] = y.g[c];
    if constexpr (kSecond)
      for (int e = 0; e < 6; ++e) h[e][p] = y.h[e];
  }
}

using AngularParts = void (*)(const double (&)[3][kChunk], int64_t, double*, double (*)[kChunk], double (*)[kChunk]);
template <bool kSecond, size_t... I>
constexpr std::array<AngularParts, sizeof...(I)> angular_table(std::index_sequence<I...>) {
  return {&angular_parts<I, kSecond>...};
}
// angular_parts by the harmonic's row, without and with second derivatives.
constexpr auto kAngularParts = angular_table<false>(std::make_index_sequence<hm::kTable.size()>());
constexpr auto kAngularHessians = angular_table<true>(std::make_index_sequence<hm::kTable.size()>());

// d[c][p]: point p's displacement from the shell's centre; r2[p] its square.
void displacements(const ShellTerms& sh, const double* xyz, int64_t np, double (&d)[3][kChunk], double* r2) {
  for (int64_t p = 0; p < np; ++p) {
    const double* r = xyz + 3 * p;
    for (int c = 0; c < 3; ++c) d[c][p] = r[c] - sh.centre[c];
    r2[p] = d[0][p] * d[0][p] + d[1][p] * d[1][p] + d[2][p] * d[2][p];
  }
}

// shell_values on at most kChunk points, into out[f][c*cstride + p].  Each
// sum starts from zero and takes the primitives that reach the chunk in
// order.  The loops over points carry no dependence, so they run in vector
// lanes; each lane does the same operations as one point alone would.
void chunk_values(const ShellTerms& sh, const FunctionTerms* const* fns, int nf, const double* xyz, int64_t np,
                  double* const* out, int64_t cstride) {
  double d[3][kChunk], r2[kChunk], E[kChunk];
  double yv[7][kChunk], yg[7][3][kChunk];
  displacements(sh, xyz, np, d, r2);
  const double *dx = d[0], *dy = d[1], *dz = d[2];
  bool angular = false;  // the angular parts, once a primitive reaches a point
  for (int i = 0; i < sh.k; ++i) {
    const double a = sh.expnt[i];
    if (!exponentials(a, r2, np, E)) continue;
    if (!angular) {
      for (int f = 0; f < nf; ++f) kAngularParts[fns[f]->harmonic](d, np, yv[f], yg[f], nullptr);
      for (int f = 0; f < nf; ++f)
        for (int c = 0; c < 4; ++c) std::fill_n(out[f] + c * cstride, np, 0.0);
      angular = true;
    }
    const double two_a = 2.0 * a;
    for (int f = 0; f < nf; ++f) {
      const double cn = fns[f]->cn[i];
      double *const o0 = out[f], *const o1 = o0 + cstride, *const o2 = o1 + cstride, *const o3 = o2 + cstride;
      const double *v = yv[f], *gx = yg[f][0], *gy = yg[f][1], *gz = yg[f][2];
#pragma omp simd
      for (int64_t p = 0; p < np; ++p) {
        o0[p] += cn * (v[p] * E[p]);
        o1[p] += cn * ((gx[p] - two_a * dx[p] * v[p]) * E[p]);
        o2[p] += cn * ((gy[p] - two_a * dy[p] * v[p]) * E[p]);
        o3[p] += cn * ((gz[p] - two_a * dz[p] * v[p]) * E[p]);
      }
    }
  }
  if (!angular)
    for (int f = 0; f < nf; ++f)
      for (int c = 0; c < 4; ++c) std::fill_n(out[f] + c * cstride, np, 0.0);
}

// The second derivatives of shell_values' functions on at most kChunk points,
// into acc[(f*6 + e)*kChunk + p]: per primitive
//   d2/dx_i dx_j = (Y_ij - 2a (x_i Y_j + x_j Y_i) + (4a^2 x_i x_j - 2a delta_ij) Y) E.
void chunk_hessians(const ShellTerms& sh, const FunctionTerms* const* fns, int nf, const double* xyz, int64_t np,
                    double* acc) {
  constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  double d[3][kChunk], r2[kChunk], E[kChunk];
  double yv[7][kChunk], yg[7][3][kChunk], yh[7][6][kChunk];
  displacements(sh, xyz, np, d, r2);
  std::fill_n(acc, 6 * nf * kChunk, 0.0);
  bool angular = false;
  for (int i = 0; i < sh.k; ++i) {
    const double a = sh.expnt[i];
    if (!exponentials(a, r2, np, E)) continue;
    if (!angular) {
      for (int f = 0; f < nf; ++f) kAngularHessians[fns[f]->harmonic](d, np, yv[f], yg[f], yh[f]);
      angular = true;
    }
    const double two_a = 2.0 * a, four_a2 = 4.0 * a * a;
    for (int f = 0; f < nf; ++f) {
      const double cn = fns[f]->cn[i];
      for (int e = 0; e < 6; ++e) {
        const int ci = kPair[e][0], cj = kPair[e][1];
        const double delta = ci == cj ? two_a : 0.0;
        const double *xi = d[ci], *xj = d[cj], *gi = yg[f][ci], *gj = yg[f][cj], *h = yh[f][e], *v = yv[f];
        double* out = acc + (6 * f + e) * kChunk;
#pragma omp simd
        for (int64_t p = 0; p < np; ++p)
          out[p] += cn * ((h[p] - two_a * (xi[p] * gj[p] + xj[p] * gi[p]) + (four_a2 * (xi[p] * xj[p]) - delta) * v[p]) * E[p]);
      }
    }
  }
}

}  // namespace

void shell_hessians(const ShellTerms& sh, const FunctionTerms* const* fns, int nf, const double* xyz, int64_t np,
                    double* const* out, int64_t estride) {
  double acc[7 * 6 * kChunk];
  for (int64_t first = 0; first < np; first += kChunk) {
    const int64_t n = std::min(kChunk, np - first);
    chunk_hessians(sh, fns, nf, xyz + 3 * first, n, acc);
    for (int f = 0; f < nf; ++f)
      for (int e = 0; e < 6; ++e) std::copy_n(acc + (6 * f + e) * kChunk, n, out[f] + e * estride + first);
  }
}

void shell_values(const ShellTerms& sh, const FunctionTerms* const* fns, int nf, const double* xyz, int64_t np,
                  double* const* out, int64_t pstride, int64_t cstride) {
  double acc[7 * 4 * kChunk];
  double* rows[7];
  for (int64_t first = 0; first < np; first += kChunk) {
    const int64_t n = std::min(kChunk, np - first);
    // Points one after the other in out: the sums go straight there.
    if (pstride == 1) {
      for (int f = 0; f < nf; ++f) rows[f] = out[f] + first;
      chunk_values(sh, fns, nf, xyz + 3 * first, n, rows, cstride);
      continue;
    }
    for (int f = 0; f < nf; ++f) rows[f] = acc + 4 * f * kChunk;
    chunk_values(sh, fns, nf, xyz + 3 * first, n, rows, kChunk);
    for (int f = 0; f < nf; ++f)
      for (int c = 0; c < 4; ++c) {
        const double* from = acc + (4 * f + c) * kChunk;
        double* to = out[f] + first * pstride + c * cstride;
        for (int64_t p = 0; p < n; ++p) to[p * pstride] = from[p];
      }
  }
}

}  // namespace grid::detail
