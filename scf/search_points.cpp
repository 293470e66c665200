/*
 * Runs the point side of a geometry search: it evaluates the current geometry, saves its working
 * set and puts it back when a step is undone. SearchPoints installs these actions as hooks; before
 * each evaluation and after each restore it brings the atomic grids and basis functions into the
 * current geometry's frame. Both classes work on the caller's live output arrays, so the gradient
 * inputs built here are views of whichever point is current.
 */
#include "scf/search_points.hpp"

#include <algorithm>

#include "foundation/timestamp.hpp"
#include "grid/xc_integration.hpp"
#include "scf/views.hpp"

namespace scf::detail {
namespace {

// Filled by position: the order must match the fields of ConstHfSet.
foundation::ConstHfSet read_only(const foundation::HfSet& s) {
  return {s.shpairflag, s.S, s.X, s.T, s.Vne, s.dipint, s.gamma, s.rho, s.qmt};
}
foundation::ConstKsSet read_only(const foundation::KsSet& s) {
  return {s.vdx, s.sxyz, s.wght, s.srho, s.eele, s.exc};
}

}  // namespace

// The buffer sizes use nshell_ and n_, which must therefore stay declared before the vectors.
SavedPoint::SavedPoint(const OptimizeSetup& in, const OptimizeState& out, bool functional)
    : out_(out), functional_(functional), nshell_(in.basis.nshell), n_(in.nbas), ngrid_(in.ngrid),
      flags_(nshell_ * nshell_), one_(7 * n_ * n_), dens_(6 * n_ * n_) {
  const int64_t nn = n_ * n_;
  live_ = {out.shpairflag.data(), out.S.data(), out.X.data(), out.T.data(), out.Vne.data(), out.dipint.data(),
           out.gamma.data(), out.rho.data(), out.qmt.data()};
  double* o = one_.data();
  double* d = dens_.data();
  // one_ holds S, X, T and Vne, then three dipole matrices; with n = 10 dipint starts at 400 and
  // ends at 699. dens_ holds three two-spin pairs.
  copy_ = {flags_.data(), o, o + nn, o + 2 * nn, o + 3 * nn, o + 4 * nn, d, d + 2 * nn, d + 4 * nn};
  // Without a functional the grid buffers stay empty and storeks is never called.
  if (!functional_) return;
  vdx_.resize(2 * nn);
  sxyz_.resize(3 * ngrid_);
  wght_.resize(ngrid_);
  srho_.resize(8 * ngrid_);
  ks_live_ = {out.vdx.data(), out.sxyz.data(), out.wght.data(), out.srho.data(), out.eele, out.exc};
  ks_copy_ = {vdx_.data(), sxyz_.data(), wght_.data(), srho_.data(), eele_, exc_};
}

void SavedPoint::save() {
  foundation::storehf(nshell_, n_, read_only(live_), copy_);
  if (functional_) foundation::storeks(n_, ngrid_, read_only(ks_live_), ks_copy_);
  north_ = out_.north;
  enuc_ = out_.enuc;
  for (int k = 0; k < 5; ++k) std::copy_n(records()[k], 3, records_[k]);
}

void SavedPoint::restore() {
  // The same copy as in save(), with source and target exchanged.
  foundation::storehf(nshell_, n_, read_only(copy_), live_);
  if (functional_) foundation::storeks(n_, ngrid_, read_only(ks_copy_), ks_live_);
  out_.north = north_;
  out_.enuc = enuc_;
  for (int k = 0; k < 5; ++k) std::copy_n(records_[k], 3, records()[k]);
}

SearchPoints::SearchPoints(const OptimizeSetup& in, const OptimizeState& out, PointDrivers drivers, bool on_grid)
    : setup_(in), in_(in), out_(out), drivers_(drivers), functional_(!hartree_fock_family(in.theory)),
      on_grid_(on_grid), saved_(in, out, functional_) {}

void SearchPoints::follow_frame() {
  const grid::FrameSource* source = setup_.frame_source;
  if (!source) return;
  const grid::SphereFrame f = source->at(as_const(out_.xyz));
  // An unchanged frame keeps the grids and functions already laid.
  if (in_frame_ && f == frame_) return;
  frame_ = f;
  in_frame_ = functions_in_frame(f, in_.pp2tp, in_.basis.lmsh, in_.basis.sh2a);
  if (!on_grid_ || f == source->laid) {
    in_.sxyzpt = setup_.sxyzpt;
    return;
  }
  const foundation::CArr3& laid = setup_.sxyzpt;
  grids_.resize(laid.size());
  // Starts from the set-up's original grids each time, so rounding does not build up from step to
  // step.
  grid::lay_again(source->laid, f, foundation::CMat(laid.data(), 3, laid.size() / 3),
                  foundation::Mat(grids_.data(), 3, laid.size() / 3));
  in_.sxyzpt = foundation::CArr3(grids_.data(), laid.extent(1), laid.extent(2), laid.extent(3));
}

void SearchPoints::attach(SearchHooks& hooks) {
  hooks.evaluate = [this](int32_t iopt, int32_t isrc) {
    // Must come first: evaluate_point reads the grids and functions it lays.
    follow_frame();
    return evaluate_point(in_, out_, basis_, iopt, isrc, drivers_, in_frame_ ? &*in_frame_ : nullptr);
  };
  hooks.save = [this] { saved_.save(); };
  hooks.restore = [this] {
    saved_.restore();
    // Reads out_.xyz, which SavedPoint does not hold, so the search must have put the old geometry
    // back already.
    follow_frame();
    // Uses the grid points just restored, so it has to follow saved_.restore().
    if (on_grid_) basis_.place_again(shells_at(in_, as_const(out_.xyz)), as_const(out_.sxyz));
  };
  hooks.search_done = [functional = functional_] {
    foundation::timestamp(functional ? "Kohn-Sham exploration ok." : "Hartree-Fock exploration ok.");
  };
}

gradient::HfGradientInput SearchPoints::hf_input(const PairLists& p) const {
  const int32_t nshell = static_cast<int32_t>(in_.basis.nshell);
  // Pairs with repeats: 3 shells give 6.
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
  return {in_.natom, in_.Zatom,
          {{in_.nbas, nshell, in_.basis.shltyp, p.NofShPair, CIVec(p.shpairlist.data(), nshpair), in_.tu,
            in_.basis.tp2pp, in_.pq2i},
           in_.basis, as_const(out_.xyz)},
          as_const(out_.rho), as_const(out_.qmt)};
}

gradient::KsGradientInput SearchPoints::ks_input(const PairLists& p) const {
  // in_.sxyzpt holds the grids of the current frame, not necessarily the set-up's.
  return {hf_input(p),
          in_.a2sh,
          as_const(out_.shpairflag),
          {in_.natom, as_const(out_.xyz), in_.kind, in_.sxyzpt, in_.wghtpt, in_.nsmplpt, in_.naccmpt},
          {as_const(out_.rho), in_.ngrid, as_const(out_.sxyz), as_const(out_.wght),
           basis_.source(), as_const(out_.srho)},
          in_.theory};
}

}  // namespace scf::detail
