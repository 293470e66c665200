// optimize_mole: the geometry search around the evaluation of one point.  The
// search itself is geometry_search; this file supplies its hooks: the saved
// working set of the point a step leaves (for a functional with the basis
// functions on its grid, rebuilt after a restore), the Hartree-Fock or
// Kohn-Sham gradient of the whole molecule, recentring of every trial
// geometry, and the optimisation blocks of each accepted point (the result
// file, or for more than 20 atoms the step file named after it).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/reference_geometries.hpp"
#include "foundation/stop.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/working_set.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/ks_gradient.hpp"
#include "grid/xc_integration.hpp"
#include "output/formatter.hpp"
#include "output/optimisation_blocks.hpp"
#include "scf/geometry_search.hpp"
#include "scf/line_search.hpp"
#include "scf/optimize_point.hpp"
#include "scf/views.hpp"

namespace scf {
namespace {

constexpr int32_t kStepFileAtoms = 20;  // more atoms: the blocks go to the step file

// The result file name with its last three characters (trailing blanks
// ignored) replaced by "opt".
std::string step_file_name(std::string_view result) {
  while (!result.empty() && result.back() == ' ') result.remove_suffix(1);
  if (result.size() < 3)
    foundation::stop_with(" The result file name needs at least three characters to name the optimisation step file:",
                          std::string(result));
  return std::string(result.substr(0, result.size() - 3)) + "opt";
}

foundation::ConstHfSet read_only(const foundation::HfSet& s) {
  return {s.shpairflag, s.S, s.X, s.T, s.Vne, s.dipint, s.gamma, s.rho, s.qmt};
}
foundation::ConstKsSet read_only(const foundation::KsSet& s) {
  return {s.vdx, s.sxyz, s.wght, s.srho, s.eele, s.exc};
}

// Copies of everything a point leaves in the output arguments, so that a
// rejected trial point can be undone exactly: the working set of storehf
// (and storeks for a functional), north, Enuc, the energy records and both
// dipoles.
class SavedPoint {
 public:
  SavedPoint(const OptimizeSetup& in, const OptimizeState& out, bool functional)
      : out_(out), functional_(functional), nshell_(in.basis.nshell), n_(in.nbas), ngrid_(in.ngrid),
        flags_(nshell_ * nshell_), one_(7 * n_ * n_), dens_(6 * n_ * n_) {
    const int64_t nn = n_ * n_;
    live_ = {out.shpairflag.data(), out.S.data(), out.X.data(), out.T.data(), out.Vne.data(), out.dipint.data(),
             out.gamma.data(), out.rho.data(), out.qmt.data()};
    double* o = one_.data();
    double* d = dens_.data();
    copy_ = {flags_.data(), o, o + nn, o + 2 * nn, o + 3 * nn, o + 4 * nn, d, d + 2 * nn, d + 4 * nn};
    if (!functional_) return;
    vdx_.resize(2 * nn);
    sxyz_.resize(3 * ngrid_);
    wght_.resize(ngrid_);
    srho_.resize(8 * ngrid_);
    ks_live_ = {out.vdx.data(), out.sxyz.data(), out.wght.data(), out.srho.data(), out.eele, out.exc};
    ks_copy_ = {vdx_.data(), sxyz_.data(), wght_.data(), srho_.data(), eele_, exc_};
  }

  void save() {
    foundation::storehf(nshell_, n_, read_only(live_), copy_);
    if (functional_)
      foundation::storeks(n_, ngrid_, read_only(ks_live_), ks_copy_);
    north_ = out_.north;
    enuc_ = out_.enuc;
    for (int k = 0; k < 5; ++k) std::copy_n(records()[k], 3, records_[k]);
  }

  void restore() {
    foundation::storehf(nshell_, n_, read_only(copy_), live_);
    if (functional_)
      foundation::storeks(n_, ngrid_, read_only(ks_copy_), ks_live_);
    out_.north = north_;
    out_.enuc = enuc_;
    for (int k = 0; k < 5; ++k) std::copy_n(records_[k], 3, records()[k]);
  }

 private:
  std::array<double*, 5> records() const { return {out_.edmnuc, out_.eele, out_.exc, out_.etot, out_.edmele}; }

  const OptimizeState& out_;
  bool functional_;
  int64_t nshell_, n_, ngrid_;
  std::vector<int32_t> flags_;
  std::vector<double> one_, dens_, vdx_, sxyz_, wght_, srho_;
  double eele_[3]{}, exc_[3]{};
  foundation::HfSet live_{}, copy_{};
  foundation::KsSet ks_live_{}, ks_copy_{};
  int32_t north_ = 0;
  double enuc_ = 0.0;
  double records_[5][3]{};
};

// The Hartree-Fock gradient input of the current point, with the pair lists
// of its shpairflag (p keeps them alive).
gradient::HfGradientInput hf_input(const OptimizeSetup& in, const OptimizeState& out, const detail::PairLists& p) {
  const int32_t nshell = static_cast<int32_t>(in.basis.nshell);
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
  return {in.natom, in.Zatom,
          {{in.nbas, nshell, in.basis.shltyp, p.NofShPair, CIVec(p.shpairlist.data(), nshpair), in.tu,
            in.basis.tp2pp, in.pq2i},
           in.basis, as_const(out.xyz)},
          as_const(out.rho), as_const(out.qmt)};
}

// grad (3,natom): the Hartree-Fock gradient of every atom at the current
// point; the two-electron part of all atoms in one pass.
void hartree_fock_gradient(const OptimizeSetup& in, const OptimizeState& out, foundation::Mat grad) {
  const detail::PairLists p = detail::make_pair_lists(in, as_const(out.shpairflag));
  gradient::grademol_hf_all(hf_input(in, out, p), grad);
  foundation::timestamp("Hartree-Fock gradient ok.");
}

// grad (3,natom): the Kohn-Sham gradient of every atom at the current point,
// atom by atom, from the grid, baslist and srho that point's SCF left.
void kohn_sham_gradient(const OptimizeSetup& in, const OptimizeState& out, foundation::CArr3 baslist,
                        foundation::Mat grad) {
  const detail::PairLists p = detail::make_pair_lists(in, as_const(out.shpairflag));
  const gradient::KsGradientInput g{
      hf_input(in, out, p),
      in.a2sh,
      as_const(out.shpairflag),
      {in.natom, as_const(out.xyz), in.kind, in.sxyzpt, in.wghtpt, in.nsmplpt, in.naccmpt},
      {as_const(out.rho), in.ngrid, as_const(out.sxyz), as_const(out.wght), baslist, as_const(out.srho)},
      in.theory};
  for (int32_t a = 1; a <= in.natom; ++a) {
    const gradient::Triple t = gradient::grademol_ks_sub(a, g);
    std::copy(t.begin(), t.end(), grad.ptr(1, a));
  }
  foundation::timestamp("Kohn-Sham gradient ok.");
}

}  // namespace

void optimize_mole(const OptimizeSetup& in, const OptimizeState& out) {
  std::fill_n(out.grad.data(), out.grad.size(), 0.0);
  const bool functional = !hartree_fock_family(in.theory);
  const bool with_gradient = detail::gradient_job(in.job);
  // Without a gradient there is no search direction: the start geometry only.
  const int32_t nopt = with_gradient ? in.nopt : std::min(in.nopt, 1);
  const bool step_file = nopt > 1 && in.natom > kStepFileAtoms;
  const std::string blocks = step_file ? step_file_name(in.resultfile) : std::string(in.resultfile);
  if (step_file) output::TextFile(blocks, output::FileStart::truncate);  // emptied, then appended to

  // The basis functions on the grid of the accepted point: the Kohn-Sham
  // gradient reads them after the search has moved on or come back.
  const bool on_grid = functional && !in.job.equals("dryrun");
  std::vector<double> baslist_(on_grid ? 4 * in.ngrid * in.nbas : 0);
  const foundation::Arr3 baslist(baslist_.data(), 4, on_grid ? in.ngrid : 0, in.nbas);

  SavedPoint saved(in, out, functional);
  SearchHooks hooks;
  hooks.evaluate = [&](int32_t iopt, int32_t isrc) { return detail::evaluate_point(in, out, baslist, iopt, isrc); };
  hooks.save = [&] { saved.save(); };
  hooks.restore = [&] {
    saved.restore();
    if (on_grid) grid::list_basis(detail::shells_at(in, as_const(out.xyz)), in.ngrid, as_const(out.sxyz), baslist);
  };
  if (with_gradient && functional)
    hooks.gradient = [&](foundation::Mat grad) { kohn_sham_gradient(in, out, as_const(baslist), grad); };
  else if (with_gradient)
    hooks.gradient = [&](foundation::Mat grad) { hartree_fock_gradient(in, out, grad); };
  hooks.resymmetrise = [&](foundation::Mat xyz) { foundation::reputmol(in.Zatom, xyz); };
  hooks.search_done = [functional] {
    foundation::timestamp(functional ? "Kohn-Sham exploration ok." : "Hartree-Fock exploration ok.");
  };
  hooks.update = polakribiere;
  hooks.report = [&](int32_t iopt) {
    if (nopt <= 1) return;
    output::write_posi(in.natom, out.xyz.data(), iopt, blocks);
    if (step_file)
      output::write_grad_wmax(in.natom, out.grad.data(), blocks);
    else
      output::write_grad(in.natom, out.grad.data(), blocks);
    output::write_emol(out.etot, out.enuc, blocks);
  };
  geometry_search({in.natom, nopt, in.maxpts, in.optstep, in.curvtol}, hooks, out.xyz, out.grad);
}

}  // namespace scf
