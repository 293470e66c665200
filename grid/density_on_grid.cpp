// Spin densities and their gradients at the points, block by block
// (grid/block_density.hpp), and their integrals.
#include <algorithm>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "grid/block_density.hpp"
#include "grid/point_blocks.hpp"
#include "grid/xc_integration.h"
#include "grid/xc_integration.hpp"

namespace grid {

void list_density(int32_t nbas, foundation::CArr3 rho, int64_t ngrid, foundation::CArr3 baslist,
                  foundation::Mat srho) {
  const BasisSource basis(foundation::CArr3(baslist.data(), 4, ngrid, nbas));
  list_density(nbas, rho, plan_blocks(basis), basis, srho);
}

namespace {

// r(p) = sum_a phi_a(p) T(a,p) and g(c*np + p) = sum_a d_c phi_a(p) T(a,p)
// over ascending a for the points [p, p + kVectors w) of a block, the sums
// in registers: two vectors of points keep eight independent sums in flight.
template <class V, int kVectors>
[[gnu::always_inline]] inline void point_sums_at(const detail::BlockFunctions& bf, const double* t, int64_t na,
                                                 int64_t np, int64_t p, double* r, double* g) {
  constexpr int64_t w = sizeof(V) / sizeof(double);
  V sr[kVectors] = {}, sx[kVectors] = {}, sy[kVectors] = {}, sz[kVectors] = {};
  for (int64_t a = 0; a < na; ++a)
#pragma GCC unroll 2
    for (int v = 0; v < kVectors; ++v) {
      const int64_t q = p + v * w;
      V ta, f0, fx, fy, fz;
      __builtin_memcpy(&ta, t + a * np + q, sizeof ta);
      __builtin_memcpy(&f0, bf.row(0, a) + q, sizeof f0);
      __builtin_memcpy(&fx, bf.row(1, a) + q, sizeof fx);
      __builtin_memcpy(&fy, bf.row(2, a) + q, sizeof fy);
      __builtin_memcpy(&fz, bf.row(3, a) + q, sizeof fz);
      sr[v] += f0 * ta;
      sx[v] += fx * ta;
      sy[v] += fy * ta;
      sz[v] += fz * ta;
    }
#pragma GCC unroll 2
  for (int v = 0; v < kVectors; ++v) {
    const int64_t q = p + v * w;
    __builtin_memcpy(r + q, &sr[v], sizeof(V));
    __builtin_memcpy(g + q, &sx[v], sizeof(V));
    __builtin_memcpy(g + np + q, &sy[v], sizeof(V));
    __builtin_memcpy(g + 2 * np + q, &sz[v], sizeof(V));
  }
}

// The sums of every point of the block; the last vectors end at the block's
// last point and compute some points again (the same sums).  Every width
// does the same operations per point, so all give the same bits.
template <class V>
[[gnu::always_inline]] inline void point_sums_of(const detail::BlockFunctions& bf, const double* t, int64_t na,
                                                 int64_t np, double* r, double* g) {
  constexpr int64_t w = sizeof(V) / sizeof(double);
  if (np < w) {
    for (int64_t p = 0; p < np; ++p) {
      double sr = 0.0, sx = 0.0, sy = 0.0, sz = 0.0;
      for (int64_t a = 0; a < na; ++a) {
        const double ta = t[a * np + p];
        sr += bf.row(0, a)[p] * ta;
        sx += bf.row(1, a)[p] * ta;
        sy += bf.row(2, a)[p] * ta;
        sz += bf.row(3, a)[p] * ta;
      }
      r[p] = sr;
      g[p] = sx;
      g[np + p] = sy;
      g[2 * np + p] = sz;
    }
    return;
  }
  int64_t p = 0;
  for (; p + 2 * w <= np; p += 2 * w) point_sums_at<V, 2>(bf, t, na, np, p, r, g);
  for (; p < np; p += w) point_sums_at<V, 1>(bf, t, na, np, std::min(p, np - w), r, g);
}

// Eight-wide vectors only where the processor has them: without AVX-512 the
// compiler keeps eight-wide sums in memory.
__attribute__((target("avx512f"))) void point_sums_octs(const detail::BlockFunctions& bf, const double* t,
                                                         int64_t na, int64_t np, double* r, double* g) {
  point_sums_of<detail::Oct>(bf, t, na, np, r, g);
}
__attribute__((target("avx"))) void point_sums_quads(const detail::BlockFunctions& bf, const double* t, int64_t na,
                                                     int64_t np, double* r, double* g) {
  point_sums_of<detail::Quad>(bf, t, na, np, r, g);
}

void point_sums(const detail::BlockFunctions& bf, const double* t, int64_t na, int64_t np, double* r, double* g) {
  if (__builtin_cpu_supports("avx512f"))
    point_sums_octs(bf, t, na, np, r, g);
  else if (__builtin_cpu_supports("avx"))
    point_sums_quads(bf, t, na, np, r, g);
  else
    point_sums_of<detail::Pair>(bf, t, na, np, r, g);
}

}  // namespace

namespace detail {

BlockDensity::BlockDensity(int32_t nbas, foundation::CArr3 rho) : n_(nbas > 0 ? nbas : 0), nspin_(1) {
  for (int32_t j = 1; j <= nbas && nspin_ == 1; ++j)
    for (int32_t i = j; i <= nbas; ++i)
      if (rho(i, j, 1) != rho(i, j, 2)) {
        nspin_ = 2;
        break;
      }
  full_.resize(static_cast<size_t>(nspin_ * n_ * n_));
  for (int s = 1; s <= nspin_; ++s)
    for (int32_t j = 1; j <= nbas; ++j)
      for (int32_t i = j; i <= nbas; ++i)
        full_[((s - 1) * n_ + i - 1) * n_ + j - 1] = full_[((s - 1) * n_ + j - 1) * n_ + i - 1] = rho(i, j, s);
}

void BlockDensity::operator()(const BlockFunctions& bf, const Block& blk, Scratch& w, foundation::Mat srho) const {
  const int64_t na = static_cast<int64_t>(bf.active.size()), np = blk.size();
  double* const out = at_least(w.out, 8 * np);
  if (na == 0) {
    std::fill_n(out, 8 * np, 0.0);
  } else {
    double *const pc = at_least(w.pc, na * na), *const t = at_least(w.t, na * np);
    // Each row of P is copied run by run of consecutive functions.
    function_runs(bf.active, w.runs);
    for (int s = 1; s <= nspin_; ++s) {
      for (int64_t a = 0; a < na; ++a) {
        const double* row = full_.data() + ((s - 1) * n_ + bf.active[a] - 1) * n_;
        for (size_t r = 0; r + 1 < w.runs.size(); ++r)
          std::copy_n(row + bf.active[w.runs[r]] - 1, w.runs[r + 1] - w.runs[r], pc + a * na + w.runs[r]);
      }
      // T(a,p) = sum_c P(a,c) phi_c(p); rho(p) = sum_a phi_a T(a,p); grad rho = 2 sum_a grad phi_a T(a,p).
      product_tn(na, na, np, pc, na, bf.row(0, 0), np, t, np);
      point_sums(bf, t, na, np, &out[(s - 1) * np], &out[(2 + 3 * (s - 1)) * np]);
    }
  }
  for (int64_t p = 0; p < np; ++p) {
    const int64_t gpt = blk.first + p;
    srho(1, gpt) = out[p];
    srho(2, gpt) = out[(nspin_ - 1) * np + p];
    for (int c = 0; c < 3; ++c) {
      srho(3 + c, gpt) = 2.0 * out[(2 + c) * np + p];
      srho(6 + c, gpt) = 2.0 * out[(2 + 3 * (nspin_ - 1) + c) * np + p];
    }
  }
}

}  // namespace detail

void list_density(int32_t nbas, foundation::CArr3 rho, const BlockPlan& plan, const BasisSource& basis,
                  foundation::Mat srho) {
  const int64_t ngrid = plan.ngrid, nblocks = plan.blocks();
  const detail::BlockDensity density(nbas, rho);
  const double per_point = static_cast<double>(density.spins()) * nbas * nbas;  // T = P phi
#pragma omp parallel num_threads(detail::point_team(ngrid, per_point))
  {
    detail::BlockFunctions bf;
    detail::BlockDensity::Scratch scratch;
#pragma omp for schedule(dynamic, 4)
    for (int64_t b = 0; b < nblocks; ++b) {
      const detail::Block blk = detail::block(b, ngrid);
      basis.load(bf, plan.functions(b), blk);
      density(bf, blk, scratch, srho);
    }
  }
}

double integmain(int64_t n, const double* f, const double* w) {
  double acc = 0.0;
  for (int64_t i = 0; i < n; ++i) acc += f[i] * w[i];
  return acc;
}

void intg_density(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, double* nelgrid) {
  std::vector<double> integ1(static_cast<size_t>(ngrid > 0 ? ngrid : 0)), integ2(integ1.size());
  for (int64_t p = 1; p <= ngrid; ++p) {
    integ1[p - 1] = srho(1, p);
    integ2[p - 1] = srho(2, p);
  }
  // Two sums of ngrid products: less than a team would cost to wake.
  const double n1 = integmain(ngrid, integ1.data(), wght.data());
  const double n2 = integmain(ngrid, integ2.data(), wght.data());
  nelgrid[0] = n1;
  nelgrid[1] = n2;
  nelgrid[2] = n1 + n2;
}

}  // namespace grid

extern "C" {

void list_density(const int32_t* nbas_, const double* rho_, const int32_t* ngrid_, const double* baslist_,
                  double* srho_) {
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_);
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  grid::list_density(nbas, foundation::CArr3(rho_, nbas, nbas, 2),       // in (nbas,nbas,2)
                     ngrid, foundation::CArr3(baslist_, 4, ngrid, nbas),  // in (4,ngrid,nbas)
                     foundation::Mat(srho_, 8, ngrid));                   // out (8,ngrid)
}

void intg_density(const int32_t* ngrid_, const double* wght_, const double* srho_, double* nelgrid) {
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  grid::intg_density(ngrid, foundation::CVec(wght_, ngrid),  // in (ngrid)
                     foundation::CMat(srho_, 8, ngrid),       // in (8,ngrid)
                     nelgrid);                                // out (3)
}

// A length below 1 sums nothing: s = 0.
void integmain(const int32_t* n, const double* f, const double* w, double* s) { *s = grid::integmain(*n, f, w); }

}  // extern "C"
