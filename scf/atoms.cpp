#include "scf/atoms.hpp"

#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/elements.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/teams.hpp"
#include "foundation/warning_lines.hpp"
#include "foundation/working_set.hpp"
#include "grid/atomic_grid.hpp"
#include "output/energy_blocks.hpp"
#include "response/mp2.hpp"
#include "scf/atom_frame.hpp"
#include "scf/atom_mirrors.hpp"
#include "scf/atom_states.hpp"
#include "scf/atom_system.hpp"
#include "scf/density_update.hpp"
#include "scf/grid_basis.hpp"
#include "scf/lanes.hpp"
#include "scf/state_on_axes.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

// The state one Kohn-Sham run of a free atom reads and writes.
struct KsRun {
  std::vector<double> gamma, rho, qmt, vdx, srho;
  double eele[3]{}, exc[3]{}, etot[3]{};
  std::optional<ScfOutcome> outcome;
  bool mirrors_lost = false;  // ended when its density lost the mirrors' symmetry
};

// Thrown by the step of a Kohn-Sham run on one octant of the atom's grid
// whose density has lost the mirrors' symmetry.
struct MirrorsLost {};

// A free atom's grid: points, weights, the basis values there and their plan.
struct AtomGrid {
  std::vector<double> sxyz, wght;
  GridBasis basis;
  grid::BlockPlan plan;
  std::optional<KsGrid> ks;
};

// One element's free atom, in its own basis at the origin: the Hartree-Fock
// SCF, and for a functional the Kohn-Sham SCF from that state.  The latter
// is atom_ks_scf's rule for a free atom: aufbau first, and when that misses,
// the run that keeps the Hartree-Fock state's configuration (update_keeping)
// from the same start.  Both runs start from a copy of that start and read
// nothing of each other, so they may run side by side; the outcome is the
// one the rule picks, whichever ended first.  The lanes (lanes.hpp) run
// these stages.
class FreeAtom final : public LaneWork {
 public:
  // Stops, as the basis tables and the electron counts do, for an element
  // the basis lacks.  The Hartree-Fock blocks go to rhoatom and qmtatom.
  FreeAtom(const AtomsInput& in, int32_t z, int32_t kind, Arr4 rhoatom, Arr4 qmtatom)
      : in_(in), rhoatom_(rhoatom), qmtatom_(qmtatom), z_(z), kind_(kind),
        functional_(!hartree_fock_family(in.theory)), mult_(foundation::hundsrule(z)), electrons_(foundation::nelectron(z, 0, mult_)),
        sys_(in.basname, z, in.bohr, in.dependcut), n_(sys_.nbas()), stored_(sys_.stored()), one_(sys_.one()),
        hf_{Kind::part, "hf_scf_part", in.hf.maxiter, in.hf.ratio, in.hf.thresh},
        ks_{Kind::part, "ks_scf_part", in.ks.maxiter, in.ks.ratio, in.ks.thresh} {
    src_.stored = &stored_;
  }
  FreeAtom(const FreeAtom&) = delete;
  FreeAtom& operator=(const FreeAtom&) = delete;

  bool has_kohn_sham_runs() const override { return functional_; }
  // Points times functions squared, for a functional: what one Kohn-Sham
  // cycle costs; the Hartree-Fock atoms by their functions.
  double cost() const override {
    const double n = n_;
    return functional_ ? static_cast<double>(grid::nsmpl_atom(z_, kCores)) * n * n : n * n * n * n;
  }
  // The Kohn-Sham runs are wanted at all (a limit of 0 or less keeps the start).
  bool keeping_may_follow() const override { return ks_.maxiter > 0; }

  // The Hartree-Fock SCF (its blocks stored when it ran), then for a
  // functional the grid, the Kohn-Sham start and the keeping run's copy of
  // it: on one octant of the grid where the state, turned onto the axes,
  // has the mirrors' symmetry.
  void start() override {
    const int64_t n = n_;
    a_.gamma.assign(2 * n * n, 0.0);
    a_.rho = a_.qmt = a_.vdx = a_.gamma;
    hf_start_atom(in_.basname.view().data(), z_, mult_, one_, src_, spin(a_.gamma), spin(a_.rho), spin(a_.qmt));
    hf_outcome_ = atom_hf_scf(sys_.labels(electrons_.nalpha, electrons_.nbeta), hf_, src_, arrays(a_));
    if (in_.hf.maxiter > 0) store_blocks(a_);
    if (!functional_) return;
    const bool on_axes = lay_state_on_axes();
    hf_state_ = a_;
    kohn_sham_start(on_axes);
  }

  // The aufbau run, silent, at most the run's limit or kFollowCycles.
  void aufbau(const EachCycle& each_cycle) override {
    const DensityStep step = [this, &each_cycle](const FockParts& f, const DensityOut& d) {
      each_cycle();
      updaterho(f, d);
      check_mirrors(d);
    };
    try {
      a_.outcome = run_scf(Method::ks, on_mirrors(aufbau_control(ks_)), src_, &*grid_->ks, arrays(a_), step);
    } catch (const MirrorsLost&) {
      a_.outcome = ScfOutcome{};
      a_.mirrors_lost = true;
    }
  }
  // No run is left for the lanes: aufbau converged, or no keeping run may
  // follow, or the atom is to be run again on its whole grid.
  bool aufbau_settles() const override { return a_.mirrors_lost || aufbau_converged(); }
  // The keeping run's outcome is the atom's (after every run has ended).
  bool keeping_counts() const override { return functional_ && !aufbau_converged(); }
  // The run that counts ended on losing the mirrors' symmetry.
  bool mirrors_lost() const { return a_.mirrors_lost || (keeping_counts() && k_.mirrors_lost); }
  // Frees the grid, its basis values and the grid densities once no
  // Kohn-Sham run is left to read them.
  void release_grid() override {
    grid_.reset();
    a_.srho = std::vector<double>();
    k_.srho = std::vector<double>();
  }

  // The run that keeps the start's configuration, at most kFollowCycles;
  // it ends by RunCancelled at its next cycle once `cancelled` is set.
  void keeping(const std::atomic<bool>& cancelled, const EachCycle& each_cycle) override {
    KsGrid grid = *grid_->ks;
    grid.srho = Mat(k_.srho.data(), 8, grid.ngrid);
    const CArr3 kept(kept_.data(), n_, n_, 2);
    const DensityStep step = [this, kept, &cancelled, &each_cycle](const FockParts& f, const DensityOut& d) {
      if (cancelled.load(std::memory_order_relaxed)) throw RunCancelled{};
      each_cycle();
      update_keeping(kept, f, d);
      check_mirrors(d);
    };
    try {
      k_.outcome = run_scf(Method::ks, on_mirrors(keeping_control(ks_, true)), src_, &grid, arrays(k_), step);
    } catch (const MirrorsLost&) {
      k_.outcome = ScfOutcome{};
      k_.mirrors_lost = true;
    }
  }

  // The Kohn-Sham runs again, one after the other, on the whole grid from
  // the same start (the Hartree-Fock state laid on the axes), for an atom
  // whose run lost the mirrors' symmetry: what the octant could not give
  // exactly, and what a one-atom molecule of the element runs.
  void run_on_whole_grid() {
    a_ = hf_state_;
    k_ = KsRun{};
    kohn_sham_start(false);
    aufbau([] {});
    if (!aufbau_settles()) keeping(std::atomic<bool>{false}, [] {});
    release_grid();
  }

  // The energy (eV) of the SCF the rules keep, its blocks stored when the
  // Hartree-Fock SCF did not run, and a warning when it stopped at its limit.
  double finish() {
    const KsRun& kept = keeping_counts() ? k_ : a_;
    const ScfOutcome last = functional_ ? *kept.outcome : hf_outcome_;
    // The SCF whose energy is kept: one stopped at its limit spoils Edif.
    if (!last.converged) {
      std::string symbol(foundation::chg2smb(z_));
      symbol.erase(symbol.find_last_not_of(' ') + 1);
      foundation::warning_line("Warning: %s of the free atom %s not converged in %d cycles; last energy change "
                               "%.6E eV, density change %.6E",
                               functional_ ? ks_.name : hf_.name, symbol.c_str(), last.cycles, last.energy_change,
                               last.density_change);
    }
    if (in_.hf.maxiter == 0) store_blocks(kept);
    if (functional_) return kept.eele[0] + kept.exc[0];
    if (!in_.theory.equals("MP2") || z_ == 1) return a_.etot[0];
    // The MP2 energy on top of the Hartree-Fock atom.
    const int64_t n = n_;
    std::vector<double> eorb(2 * n), corb(2 * n * n);
    splevel({one_.S, one_.T, one_.Vne, as_const(spin(a_.gamma)), one_.north, one_.X}, Mat(eorb.data(), n, 2),
            Arr3(corb.data(), n, n, 2));
    const response::PackedIntegrals packed{n, stored_.NofPair, stored_.bapairmap, stored_.pairs.pq2i, stored_.Vint};
    return a_.etot[0] + response::moller_plesset_2nd(electrons_.nalpha, electrons_.nbeta, packed,
                                                     CMat(eorb.data(), n, 2), CArr3(corb.data(), n, n, 2));
  }

 private:
  // A free atom has no neighbour's core to resolve: the element's own grid.
  static constexpr grid::Cores kCores = grid::Cores::first_row;
  static constexpr std::array<double, 3> kOrigin{};

  Arr3 spin(std::vector<double>& v) const { return Arr3(v.data(), n_, n_, 2); }
  ScfArrays arrays(KsRun& r) const {
    return {one_.S,     one_.T,     one_.Vne, one_.north, one_.X, sys_.dipoles(), spin(r.gamma), spin(r.rho),
            spin(r.qmt), spin(r.vdx), r.eele,   r.exc,      r.etot, nullptr};
  }

  bool aufbau_converged() const { return a_.outcome->converged || !keeping_may_follow(); }

  // The Hartree-Fock state laid on the axes of its p shape (lay_on_axes),
  // for the runs on the mirrors; false, the state as it was, where it lacks
  // their symmetry or the run keeps the state as it came.
  bool lay_state_on_axes() {
    if (!in_.on_mirrors) return false;
    const integrals::BasisView bv = sys_.basis();
    parities_ = function_parities(sys_.pp2tp(), bv.lmsh);
    return lay_on_axes(z_, one_.S, sys_.pp2tp(), bv.lmsh, bv.sh2a, spin(a_.rho), spin(a_.qmt));
  }

  // The grid (one octant of it with `mirrors`, where the grid allows), the
  // Kohn-Sham start from a_ and the keeping run's copy of it.
  void kohn_sham_start(bool mirrors) {
    const int64_t whole = grid::nsmpl_atom(z_, kCores);
    grid_ = std::make_unique<AtomGrid>();
    AtomGrid& g = *grid_;
    g.sxyz.assign(3 * whole, 0.0);
    g.wght.assign(whole, 0.0);
    grid::grid_atom(z_, in_.bohr, g.sxyz.data(), g.wght.data(), kCores);
    mirrored_ = false;
    if (mirrors) {
      OctantGrid octant = octant_of(CMat(g.sxyz.data(), 3, whole), CVec(g.wght.data(), whole));
      mirrored_ = !octant.w.empty();
      if (mirrored_) {
        g.sxyz = std::move(octant.xyz);
        g.wght = std::move(octant.w);
      }
    }
    const int64_t ngrid = static_cast<int64_t>(g.wght.size());
    a_.srho.assign(8 * ngrid, 0.0);
    const integrals::BasisView bv = sys_.basis();
    const grid::ShellsOnAtoms on{CMat(kOrigin.data(), 3, 1), sys_.nbas(), sys_.nshell(), bv.shltyp, bv.sh2a, bv.tp2pp,
                                 bv.lmsh,  bv.kcntr, bv.expnt, bv.ccoef};
    const CMat sxyz(g.sxyz.data(), 3, ngrid);
    g.basis.place(on, sxyz, stored_.NofPair, in_.ramlimit);
    g.ks.emplace(KsGrid{sys_.nshell(), sys_.shpairflag(), sys_.pp2tp(), ngrid, CVec(g.wght.data(), ngrid),
                        g.basis.source(), Mat(a_.srho.data(), 8, ngrid), in_.theory});
    if (mirrored_) g.ks->parities = parities_;
    g.plan = ks_start(on, sxyz, *g.ks, {}, src_, as_const(spin(a_.rho)), false, true, spin(a_.vdx), spin(a_.gamma));
    g.ks->plan = &g.plan;
    kept_ = a_.rho;
    k_.gamma = a_.gamma;
    k_.rho = a_.rho;
    k_.qmt = a_.qmt;
    k_.vdx = a_.vdx;
    k_.srho = a_.srho;
  }

  // A run on the mirrors takes DIIS after its first damped cycles: its state
  // lies along the axes, where nothing turns it.
  ScfControl on_mirrors(ScfControl c) const {
    c.diis_after_damped = mirrored_;
    return c;
  }

  // On one octant, a step whose density has lost the mirrors' symmetry ends
  // its run: the octant no longer gives that density's potential.
  void check_mirrors(const DensityOut& d) const {
    if (mirrored_ && mixed_parity_size(parities_, as_const(d.rho)) > kMirrorTolerance) throw MirrorsLost{};
  }

  void store_blocks(const KsRun& r) const {
    foundation::embe3dim(CArr3(r.rho.data(), n_, n_, 2),
                         Arr3(rhoatom_.ptr(1, 1, 1, kind_), rhoatom_.extent(1), rhoatom_.extent(2), 2));
    foundation::embe3dim(CArr3(r.qmt.data(), n_, n_, 2),
                         Arr3(qmtatom_.ptr(1, 1, 1, kind_), qmtatom_.extent(1), qmtatom_.extent(2), 2));
  }

  const AtomsInput& in_;
  Arr4 rhoatom_, qmtatom_;
  int32_t z_, kind_;
  bool functional_;
  int32_t mult_;
  foundation::ElectronCounts electrons_;
  AtomSystem sys_;
  int64_t n_;
  StoredIntegrals stored_;
  OneElectron one_;
  TwoElectronSource src_;
  ScfControl hf_, ks_;
  ScfOutcome hf_outcome_{};
  KsRun a_, k_;  // the aufbau run (and the Hartree-Fock state before it), the keeping run
  std::vector<double> kept_;
  std::unique_ptr<AtomGrid> grid_;
  KsRun hf_state_;  // a_ after the Hartree-Fock SCF, laid on the axes where the runs are
  Parities parities_;
  bool mirrored_ = false;  // the Kohn-Sham runs on one octant of the grid
};

}  // namespace

double atoms(const AtomsInput& in, Arr4 rhoatom, Arr4 qmtatom, foundation::Vec eelept, bool hehpl) {
  output::write_atoms_heada(in.resultfile);
  std::fill_n(rhoatom.data(), rhoatom.size(), 0.0);
  std::fill_n(qmtatom.data(), qmtatom.size(), 0.0);
  if (in.natom < 1) return 0.0;
  std::fill_n(eelept.data(), in.natom, 0.0);
  // Each element once, at its first atom, in input order; a failing element
  // stops here, as it would one at a time.
  std::vector<int32_t> first_atom;
  std::vector<std::unique_ptr<FreeAtom>> atoms;
  for (int32_t j = 1; j <= in.natom; ++j) {
    const int32_t z = in.Zatom(j);
    if (z == 0) continue;
    bool seen = false;
    for (const int32_t i : first_atom) seen = seen || in.Zatom(i) == z;
    if (seen) continue;
    const foundation::SerialSumsPhase serial;
    atoms.push_back(std::make_unique<FreeAtom>(in, z, in.kind(j), rhoatom, qmtatom));
    first_atom.push_back(j);
  }
  // A free atom is a few functions: its regions other than the grid loops
  // are far too short to feed a team, and its grid loops too short to repay
  // one on a busy machine, where a team waits a scheduler time slice for
  // each member.  So the free atoms run side by side, each on one thread,
  // and only threads that no run holds join the grid loops of the runs
  // still under way; on one lane the grid loops keep the team.  The grid
  // loops' sums do not depend on the team, so neither do the energies.
  std::vector<LaneWork*> work;
  for (const auto& atom : atoms) work.push_back(atom.get());
  const int nlanes = lanes_for(work);
  Lanes lanes(work, nlanes > 1, std::max(0, omp_get_max_threads() - nlanes));
  if (nlanes == 1) {
    const foundation::SerialSumsPhase serial;
    lanes.work();
  } else {
#pragma omp parallel num_threads(nlanes)
    {
      const foundation::SerialPhase one_thread;
      lanes.work();
    }
  }
  lanes.rethrow();
  for (size_t e = 0; e < atoms.size(); ++e) {
    const foundation::SerialSumsPhase serial;
    std::string lines = lanes.lines(e);
    if (atoms[e]->mirrors_lost()) {
      const foundation::LineCollector collector;
      atoms[e]->run_on_whole_grid();
      lines = lanes.start_lines(e) + collector.lines();
    }
    foundation::print_lines(lines);
    const int32_t j = first_atom[e];
    eelept(j) = atoms[e]->finish();
    output::write_eelept(j, in.Zatom(j), eelept(j), in.hartree, in.resultfile);
  }
  for (int32_t j = 1; j <= in.natom; ++j)
    for (size_t e = 0; e < atoms.size(); ++e)
      if (in.Zatom(j) == in.Zatom(first_atom[e])) eelept(j) = eelept(first_atom[e]);
  if (hehpl && in.natom >= 2) eelept(2) = 0.0;
  return foundation::sumeelept(in.Zatom, as_const(eelept));
}

}  // namespace scf
