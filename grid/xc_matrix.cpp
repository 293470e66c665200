// The exchange-correlation potential matrix
//   vxc(i,j,a) = sum_g w [ v1 f_i f_j + (2 v3 grad rho_a + v5 grad rho_b) . grad(f_i f_j) ]
//   vxc(i,j,b) = sum_g w [ v2 f_i f_j + (2 v4 grad rho_b + v5 grad rho_a) . grad(f_i f_j) ]
// with v1..v5 the functional's potential terms at point g.  Written as
// sum_g (f_i B_j + f_j B_i) with B_j = a f_j / 2 + X . grad f_j, a = w v, X the
// weighted gradient vector, it becomes a product of (points x functions)
// blocks.  The blocks are grouped into chunks of about equal work, their
// number fixed by the plan alone; threads take chunks as they come free and
// add their partial matrices in chunk order, so the result does not depend on
// the threads.
#include <algorithm>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "grid/block_density.hpp"
#include "grid/point_blocks.hpp"
#include "grid/xc_integration.h"
#include "grid/xc_integration.hpp"

namespace grid {

namespace detail {

namespace {

void coefficients_at(const double* v, foundation::CVec wght, foundation::CMat srho, int64_t g, double* k) {
  const double w = wght(g);
  k[0] = w * v[0];
  k[1] = w * v[1];
  for (int c = 0; c < 3; ++c) {
    const double ga = srho(3 + c, g), gb = srho(6 + c, g);
    k[2 + c] = w * (2.0 * v[2] * ga + v[4] * gb);
    k[5 + c] = w * (2.0 * v[3] * gb + v[4] * ga);
  }
}

}  // namespace

void point_coefficients(VxcRoutine routine, double xfrac, foundation::CVec wght, foundation::CMat srho,
                        const Block& blk, double* coef) {
  for (int64_t g = blk.first; g <= blk.last; ++g) {
    double v[5];
    routine(srho.ptr(1, g), &xfrac, v);
    coefficients_at(v, wght, srho, g, &coef[8 * (g - blk.first)]);
  }
}

void point_coefficients(VexcRoutine routine, double xfrac, foundation::CVec wght, foundation::CMat srho,
                        const Block& blk, double* coef, double* energies) {
  for (int64_t g = blk.first; g <= blk.last; ++g) {
    double v[5];
    routine(srho.ptr(1, g), &xfrac, v, &energies[3 * (g - blk.first)]);
    coefficients_at(v, wght, srho, g, &coef[8 * (g - blk.first)]);
  }
}

bool same_spins(const double* coef, int64_t np) {
  for (int64_t p = 0; p < np; ++p) {
    const double* k = &coef[8 * p];
    if (k[0] != k[1] || k[2] != k[5] || k[3] != k[6] || k[4] != k[7]) return false;
  }
  return true;
}

}  // namespace detail

namespace {

// Enough chunks that a slow one holds the others up only briefly; each costs
// one clearing and one adding of the partial matrices.
constexpr int64_t kChunks = 64;

// Per-thread scratch of one block: the point coefficients component-major,
// the point-major values, the B vectors of each function, the products
// M^T = B F^T of one spin and their transposes, the runs of consecutive
// functions.
struct BlockScratch {
  std::vector<double> coef, kc, fp, xa, xb, ma, mb, ta, tb;
  std::vector<int64_t> runs;
};

// Adds the block's contributions to the upper triangles ca, cb (nbas x nbas):
// c(a,c) = M(a,c) + M(c,a) with M(a,c) = sum_p f_a(p) B_c(p).  coef holds the
// eight point coefficients of the block's points, point-major.  When both
// spins have the same coefficients at every point of the block (a closed
// shell) the beta sums are the alpha sums, computed once.
template <bool kSameSpins>
void block_products(const detail::BlockFunctions& bf, const double* coef, BlockScratch& w, int32_t nbas, double* ca,
                    double* cb) {
  const int64_t na = static_cast<int64_t>(bf.active.size()), np = bf.np;
  double *kc = detail::at_least(w.kc, 8 * np), *fp = detail::at_least(w.fp, na * np);
  double *xa = detail::at_least(w.xa, na * np), *xb = detail::at_least(w.xb, na * np);
  double *ma = detail::at_least(w.ma, na * na), *mb = detail::at_least(w.mb, na * na);
  double *ta = detail::at_least(w.ta, na * na), *tb = detail::at_least(w.tb, na * na);
  detail::transpose(np, 8, coef, 8, kc, np);
  // B_a(p) = a(p) f_a(p) / 2 + X(p) . grad f_a(p), each function's points in a row.
  const auto b_row = [&](int64_t a, const double* k0, const double* kx, const double* ky, const double* kz, double* x) {
    const double *f0 = bf.row(0, a), *fx = bf.row(1, a), *fy = bf.row(2, a), *fz = bf.row(3, a);
#pragma omp simd
    for (int64_t p = 0; p < np; ++p) x[p] = 0.5 * k0[p] * f0[p] + (kx[p] * fx[p] + ky[p] * fy[p] + kz[p] * fz[p]);
  };
  for (int64_t a = 0; a < na; ++a) {
    b_row(a, kc, kc + 2 * np, kc + 3 * np, kc + 4 * np, xa + a * np);
    if constexpr (!kSameSpins) b_row(a, kc + np, kc + 5 * np, kc + 6 * np, kc + 7 * np, xb + a * np);
  }
  detail::transpose(na, np, bf.row(0, 0), np, fp, na);
  // ma(c,a) = sum_p B_c(p) f_a(p) = M(a,c); ta(c,a) = M(c,a).
  detail::product_nn(np, na, na, xa, np, fp, na, ma, na);
  detail::transpose(na, na, ma, na, ta, na);
  if constexpr (!kSameSpins) {
    detail::product_nn(np, na, na, xb, np, fp, na, mb, na);
    detail::transpose(na, na, mb, na, tb, na);
  }
  // Along each run of consecutive functions a <= c, c(a,c) is contiguous.
  detail::function_runs(bf.active, w.runs);
  for (int64_t c = 0; c < na; ++c) {
    const int64_t col = int64_t{nbas} * (bf.active[c] - 1) - 1;
    const double *mac = ma + c * na, *tac = ta + c * na, *mbc = mb + c * na, *tbc = tb + c * na;
    for (size_t r = 0; w.runs[r] <= c; ++r) {
      const int64_t a0 = w.runs[r], a1 = std::min(w.runs[r + 1], c + 1);
      double *ya = ca + (col + bf.active[a0] - a0), *yb = cb + (col + bf.active[a0] - a0);
#pragma omp simd
      for (int64_t a = a0; a < a1; ++a) {
        const double sa = mac[a] + tac[a];
        ya[a] += sa;
        if constexpr (kSameSpins)
          yb[a] += sa;
        else
          yb[a] += mbc[a] + tbc[a];
      }
    }
  }
}

// The functional of a potential pass: the potential alone, or with the
// three energies exc: each energy density times the weight, summed over the
// points in order as energyexc_sub sums them.
struct PointFunctional {
  VxcRoutine v = nullptr;
  VexcRoutine ve = nullptr;
  double* exc = nullptr;

  // With ve, the energy densities of blk's points into energies (3 per point).
  void coefficients(double xfrac, const XcMatrixInput& in, const detail::Block& blk, double* k,
                    double* energies) const {
    if (ve != nullptr)
      detail::point_coefficients(ve, xfrac, in.wght, in.srho, blk, k, energies);
    else
      detail::point_coefficients(v, xfrac, in.wght, in.srho, blk, k);
  }
};

// With `pass`, each block's densities are made into pass->srho (the array
// in.srho views) from the same load of its functions, just before the
// functional reads them.
struct DensityPass {
  const detail::BlockDensity& density;
  foundation::Mat srho;
};

void build_vxc(const XcMatrixInput& in, const BlockPlan& plan, const PointFunctional& f, double xfrac,
               foundation::Arr3 vxc, const DensityPass* pass = nullptr) {
  const int32_t nbas = in.nbas;
  const int64_t ngrid = in.ngrid;
  for (int64_t i = 0; i < int64_t{nbas} * nbas * 2; ++i) vxc.data()[i] = 0.0;
  if (f.ve != nullptr) std::fill_n(f.exc, 3, 0.0);
  if (nbas < 1 || ngrid < 1) return;

  // One region: each chunk evaluates the functional at its own points
  // before its products, so no barrier separates the two.  With energies,
  // the points of blocks without functions are evaluated too, and the
  // chunks add their points' energies to exc in chunk order, so the sums
  // run over the points in order.
  const int64_t n2 = int64_t{nbas} * nbas;
  std::vector<double> total(static_cast<size_t>(2 * n2), 0.0);
  const std::vector<int64_t> bounds = plan.chunks(kChunks);
  const int64_t nchunks = static_cast<int64_t>(bounds.size()) - 1;
  const double per_point = detail::kFunctionalWork + 2.0 * static_cast<double>(n2);
#pragma omp parallel num_threads(detail::point_team(ngrid, per_point))
  {
    detail::BlockFunctions bf;
    BlockScratch scratch;
    detail::BlockDensity::Scratch density_scratch;
    std::vector<double> part, energies;
#pragma omp for ordered schedule(dynamic, 1)
    for (int64_t ch = 0; ch < nchunks; ++ch) {
      part.assign(static_cast<size_t>(2 * n2), 0.0);
      const int64_t first = detail::block(bounds[ch], ngrid).first;
      const int64_t last = detail::block(bounds[ch + 1] - 1, ngrid).last;
      double* e = f.ve != nullptr ? detail::at_least(energies, 3 * (last - first + 1)) : nullptr;
      for (int64_t b = bounds[ch]; b < bounds[ch + 1]; ++b) {
        const bool empty = plan.functions(b).empty();
        const detail::Block blk = detail::block(b, ngrid);
        if (!empty) in.baslist.load(bf, plan.functions(b), blk);
        if (pass != nullptr) {
          if (empty) {
            bf.active.clear();
            bf.np = blk.size();
          }
          pass->density(bf, blk, density_scratch, pass->srho);
        }
        if (empty && f.ve == nullptr) continue;
        double* k = detail::at_least(scratch.coef, 8 * blk.size());
        f.coefficients(xfrac, in, blk, k, e != nullptr ? e + 3 * (blk.first - first) : nullptr);
        if (empty) continue;
        if (detail::same_spins(k, blk.size()))
          block_products<true>(bf, k, scratch, nbas, part.data(), part.data() + n2);
        else
          block_products<false>(bf, k, scratch, nbas, part.data(), part.data() + n2);
      }
#pragma omp ordered
      {
        for (int64_t i = 0; i < 2 * n2; ++i) total[i] += part[i];
        if (f.ve != nullptr)
          for (int c = 0; c < 3; ++c)
            for (int64_t g = first; g <= last; ++g) f.exc[c] += e[3 * (g - first) + c] * in.wght(g);
      }
    }
  }

  for (int32_t j = 1; j <= nbas; ++j)
    for (int32_t i = 1; i <= j; ++i) {
      if (i != j && in.shpairflag(in.pp2tp(1, j), in.pp2tp(1, i)) != 1) continue;
      const int64_t at = (i - 1) + int64_t{nbas} * (j - 1);
      for (int s = 1; s <= 2; ++s) vxc(i, j, s) = vxc(j, i, s) = total[(s - 1) * n2 + at];
    }
}

XcRoutines routines_or_stop(foundation::CField dfname) {
  const XcRoutines r = select_functional(dfname.view());
  if (r.v == nullptr)
    foundation::stop(" Wrong DFname in calcvXchCorr.\n  DFname = {SVWN,SPL,SGL,BLYP,B3LYP,BOP,B1OP,PFOP,OP}");
  return r;
}

}  // namespace

void calcvxchcorr_sub(const XcMatrixInput& in, const BlockPlan& plan, VxcRoutine routine, double xfrac,
                      foundation::Arr3 vxc) {
  build_vxc(in, plan, {routine, nullptr, nullptr}, xfrac, vxc);
}

void calcvxchcorr_sub(const XcMatrixInput& in, VxcRoutine routine, double xfrac, foundation::Arr3 vxc) {
  calcvxchcorr_sub(in, plan_blocks(in.baslist), routine, xfrac, vxc);
}

void calcvxchcorr(const XcMatrixInput& in, const BlockPlan& plan, foundation::CField dfname, double xfrac,
                  foundation::Arr3 vxc) {
  calcvxchcorr_sub(in, plan, routines_or_stop(dfname).v, xfrac, vxc);
}

void calcvxchcorr(const XcMatrixInput& in, const BlockPlan& plan, foundation::CField dfname, double xfrac,
                  foundation::Arr3 vxc, double* exc) {
  build_vxc(in, plan, {nullptr, routines_or_stop(dfname).ve, exc}, xfrac, vxc);
}

void density_and_vxc(const XcMatrixInput& in, const BlockPlan& plan, foundation::CArr3 rho, foundation::Mat srho,
                     foundation::CField dfname, double xfrac, foundation::Arr3 vxc, double* exc) {
  XcMatrixInput made = in;  // the functional reads the densities the pass makes
  made.srho = foundation::CMat(srho.data(), 8, in.ngrid);
  const detail::BlockDensity density(in.nbas, rho);
  const DensityPass pass{density, srho};
  const XcRoutines r = routines_or_stop(dfname);
  build_vxc(made, plan, exc != nullptr ? PointFunctional{nullptr, r.ve, exc} : PointFunctional{r.v, nullptr, nullptr},
            xfrac, vxc, &pass);
}

void calcvxchcorr(const XcMatrixInput& in, foundation::CField dfname, double xfrac, foundation::Arr3 vxc) {
  calcvxchcorr(in, plan_blocks(in.baslist), dfname, xfrac, vxc);
}

}  // namespace grid

namespace {

grid::XcMatrixInput bind_xc_input(const int32_t* nbas_, const int32_t* nshell_, const int32_t* shpairflag_,
                                  const int32_t* pp2tp_, const int32_t* ngrid_, const double* wght_,
                                  const double* baslist_, const double* srho_,
                                  std::source_location where = std::source_location::current()) {
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_, where),
                nshell = foundation::count_arg<"nshell">(nshell_, where);
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_, where);
  foundation::function_slots(foundation::CIMat(pp2tp_, 2, nbas), nshell, where);
  return {nbas,
          nshell,
          foundation::CIMat(shpairflag_, nshell, nshell),    // in (nshell,nshell)
          foundation::CIMat(pp2tp_, 2, nbas),                // in (2,nbas)
          ngrid,
          foundation::CVec(wght_, ngrid),                    // in (ngrid)
          foundation::CArr3(baslist_, 4, ngrid, nbas),       // in (4,ngrid,nbas)
          foundation::CMat(srho_, 8, ngrid)};                // in (8,ngrid)
}

}  // namespace

extern "C" {

void calcvxchcorr(const int32_t* nbas, const int32_t* nshell, const int32_t* shpairflag, const int32_t* pp2tp,
                  const int32_t* ngrid, const double* wght, const double* baslist, const double* srho,
                  const char* dfname, const double* xfrac, double* vxc) {
  const grid::XcMatrixInput in = bind_xc_input(nbas, nshell, shpairflag, pp2tp, ngrid, wght, baslist, srho);
  grid::calcvxchcorr(in, foundation::CField(dfname, 10), *xfrac,
                     foundation::Arr3(vxc, in.nbas, in.nbas, 2));  // out (nbas,nbas,2)
}

void calcvxchcorr_sub(const int32_t* nbas, const int32_t* nshell, const int32_t* shpairflag, const int32_t* pp2tp,
                      const int32_t* ngrid, const double* wght, const double* baslist, const double* srho,
                      void (*routine)(const double*, const double*, double*), const double* xfrac, double* vxc) {
  const grid::XcMatrixInput in = bind_xc_input(nbas, nshell, shpairflag, pp2tp, ngrid, wght, baslist, srho);
  grid::calcvxchcorr_sub(in, routine, *xfrac, foundation::Arr3(vxc, in.nbas, in.nbas, 2));  // out (nbas,nbas,2)
}

}  // extern "C"
