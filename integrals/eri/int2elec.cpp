/*
 * Routes a shell quartet to one of two integral drivers and carries the exported entries for that
 * choice and for the Rys path. The exported functions read the by-reference scalars, widen the
 * extents to 64 bits and call the typed functions of the same name. Argument checks run before a
 * driver touches V or scratch, because the drivers index tables and buffers by these values.
 */
#include "integrals/eri/int2elec.hpp"

#include <algorithm>

#include "foundation/stop.hpp"
#include "integrals/eri/components.hpp"
#include "integrals/eri/eri.h"
#include "integrals/eri/int2phmd.hpp"
#include "integrals/eri/quartet_checks.hpp"
#include "integrals/eri/rys.hpp"

namespace integrals::eri {

void int2elec(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut, bool zero_all) {
  // Must come first: the axis-frame path uses l to index its class table without checking it
  // again.
  check_quartet(nprim, l, ncomp, maxdim, mxprsh, kMaxL);
  if (zero_all) {
    std::fill(v, v + maxdim * maxdim * maxdim * maxdim, 0.0);
  }
  // The highest l decides for the whole quartet: (dd|dd) takes the axis-frame path, while a single
  // f shell sends (fs|ss) to Rys quadrature.
  if (std::max({l[0], l[1], l[2], l[3]}) <= 2) {
    int2phmd(v, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
  } else {
    int2rys(v, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
  }
}

}  // namespace integrals::eri

// Shims of the C interface: bind the arguments, then call the typed code.

namespace {

// The Rys path's scratch is sized for kMaxPrim primitives and kMaxCart
// components per shell; a quartet beyond them would overrun it.
void check_rys_arguments(const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
                         int64_t mxprsh) {
  if (mxprsh > integrals::eri::kMaxPrim) foundation::stop(" Error! Parameter mxprsh2 in int2rys is small!");
  // The declared extent counts, not the components in use: maxdim = 30 stops the run even for four
  // s shells.
  if (maxdim > integrals::eri::kMaxCart) foundation::stop(" Error! Parameter maxdim2 in int2rys is small!");
  integrals::eri::check_quartet(nprim, l, ncomp, maxdim, mxprsh, integrals::eri::kMaxL);
}

}  // namespace

void int2elec(double* V, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* maxdim_,
              const int32_t* mxprsh_, const double* cut_) {
  const int64_t maxdim = *maxdim_;  // extent of each index of V (maxdim^4, out)
  const int64_t mxprsh = *mxprsh_;  // leading dimension of expnt, coef (mxprsh, 4)
  const double cut = *cut_;         // primitive-pair screening limit
  integrals::eri::int2elec(V, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
}

void int2rys(double* V, const double* expnt, const double* coef, const double* xyz,
             const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* maxdim_,
             const int32_t* mxprsh_, const double* cut_) {
  const int64_t maxdim = *maxdim_;
  const int64_t mxprsh = *mxprsh_;
  const double cut = *cut_;
  check_rys_arguments(nprim, l, ncomp, maxdim, mxprsh);
  integrals::eri::int2rys(V, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
}

void int2rys2(double* V, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* maxdim_,
              const int32_t* mxprsh_, const double* cut_, double* cartblk, double* brapair,
              double* ketpair, double* bracen, double* ketcen, double* braoff, double* ketoff,
              const int32_t* nc) {
  const int64_t maxdim = *maxdim_;
  const int64_t mxprsh = *mxprsh_;
  const double cut = *cut_;
  check_rys_arguments(nprim, l, ncomp, maxdim, mxprsh);
  // nc sets the extents of cartblk, so it must be the Cartesian count even when pure components
  // are requested: an f shell needs nc = 4 * 5 / 2 = 10 although ncomp may be 7.
  for (int s = 0; s < 4; ++s)
    if (nc[s] != integrals::eri::ncart(l[s]))
      foundation::stop_with(" Error! int2rys2: Cartesian count does not fit l:", nc[s], l[s]);
  integrals::eri::int2rys2(V, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut, cartblk,
                           brapair, ketpair, bracen, ketcen, braoff, ketoff, nc);
  // The kernel leaves cartblk in its own shell order, for example with shells 1 and 2 exchanged
  // when l1 > l2. V needs no such step, since it was stored through the caller's strides.
  integrals::eri::cartesian_block_in_caller_order(l, nc, cartblk);
}
