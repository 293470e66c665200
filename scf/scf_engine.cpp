#include "scf/scf_engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "foundation/units.hpp"
#include "grid/xc_integration.hpp"
#include "output/scf_log.hpp"
#include "scf/atom_mirrors.hpp"
#include "scf/density_update.hpp"
#include "scf/diis.hpp"
#include "scf/stall_watch.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

constexpr double kDensityTolerance = 1.0e-8;
// An energy change within this many units of epsilon times the magnitude
// of the energy's terms is rounding: the energy is a compensated sum, but its
// inputs (densities, potentials) carry their own rounding, which moves a
// converged energy by up to about two such units from cycle to cycle.
constexpr double kEnergyRoundingUnits = 4.0;
constexpr int32_t kAtomRuleCycles = 8;
constexpr int32_t kMoleculeDampedCycles = 2;
// A molecule's DIIS whose error, still above kStalledDiisError (eV), has not
// reached a new low in kStalledDiisCycles iterates has lost its way: its
// iterates crowd about a point that is no solution, where they cancel each
// other's errors with ever larger coefficients.  The damped iteration, slow
// but steady, then takes the run to its end, given cycles enough (the limit
// that the failure message names).
constexpr int32_t kStalledDiisCycles = 10;
constexpr double kStalledDiisError = 1.0e-5 * foundation::kHartree;

struct Cycle {
  Method method;
  const ScfControl& c;
  const TwoElectronSource& src;
  const KsGrid* grid;
  const ScfArrays& a;
  const DensityStep& update;
  int64_t n;
  double xfrac;
  std::vector<double> rhoold_, vxc_;
  Arr3 rhoold, vxc;
  grid::BlockPlan plan;  // Kohn-Sham only
  double rmsd = 0.0;
  double rounding = 0.0;  // the rounding bound of the energy, eV
  std::array<double, 3> edm{};

  Cycle(Method m, const ScfControl& c_, const TwoElectronSource& s, const KsGrid* g, const ScfArrays& a_,
        const DensityStep& u)
      : method(m), c(c_), src(s), grid(g), a(a_), update(u), n(a_.S.extent(1)),
        xfrac(m == Method::hf ? 1.0 : exchange_fraction(g->dfname)), rhoold_(2 * n * n), rhoold(rhoold_.data(), n, n, 2) {
    if (method == Method::ks) {
      vxc_.assign(2 * n * n, 0.0);
      vxc = Arr3(vxc_.data(), n, n, 2);
      plan = g->plan ? *g->plan : grid::plan_blocks(g->baslist);
    }
  }

  // exc_known: a.exc already holds the functional's energy of the current
  // grid densities (the potential pass summed it); otherwise it is summed here.
  void energy(bool exc_known = false) {
    const double magnitude =
        grid::energyedx(static_cast<int32_t>(n), a.T, a.Vne, as_const(method == Method::hf ? a.gamma : a.vdx),
                        as_const(a.rho), method == Method::hf ? a.etot : a.eele);
    rounding = kEnergyRoundingUnits * std::numeric_limits<double>::epsilon() * magnitude;
    if (method == Method::hf) return;
    if (!exc_known) grid::energyexc(grid->ngrid, grid->wght, as_const(grid->srho), grid->dfname, xfrac, a.exc);
    a.etot[0] = a.eele[0] + a.exc[0];
    a.etot[1] = a.eele[1];
    a.etot[2] = a.eele[2] + a.exc[0];
  }

  void dipole() {
    if (c.kind == Kind::part) return;
    dipolemom(a.dipint, as_const(a.rho), edm.data());
    if (a.edmele && c.kind != Kind::atom)
      for (int k = 0; k < 3; ++k) a.edmele[k] = edm[k];
  }

  // One cycle; the density update diagonalises T + Vne + fock_gamma.
  void step(int32_t iscf, double r, CArr3 fock_gamma, bool rebuild = false) {
    const FockParts f{a.S, a.T, a.Vne, fock_gamma, a.north, a.X};
    const DensityOut d{.ratio = r, .rhoold = rhoold, .rho = a.rho, .qmt = a.qmt, .rmsd = rmsd,
                       .settle_cut_level = settles_cut_level(c.kind),
                       .functions_in_frame = c.functions_in_frame};
    if (c.kind == Kind::atom && iscf <= kAtomRuleCycles)
      updaterhoa(CField(c.basname, 20), c.z, f, d);
    else
      update(f, d);
    if (method == Method::hf) {
      src.cycle(as_const(rhoold), as_const(a.rho), 1.0, a.gamma, rebuild);
    } else {
      src.cycle(as_const(rhoold), as_const(a.rho), xfrac, a.vdx, rebuild);
      xc_potential(*grid, plan, xfrac, as_const(a.vdx), a.gamma, a.exc, as_const(a.rho));
    }
    energy(method == Method::ks);
    dipole();
    log(iscf);
  }

  void log(int32_t iscf) {
    if (c.kind == Kind::wolog || c.kind == Kind::part) return;
    const bool atom = c.kind == Kind::atom;
    const int32_t iopt = atom ? 1 : c.iopt, isrc = atom ? 1 : c.isrc;
    const double enuc = atom ? 0.0 : c.enuc;
    const std::array<double, 3> zero{};
    const double* nuc = atom ? zero.data() : c.edmnuc.data();
    if (method == Method::hf)
      output::write_log_hf(c.logfile, iopt, isrc, iscf, a.etot, enuc, edm.data(), nuc, rmsd);
    else
      output::write_log_ks(c.logfile, iopt, isrc, iscf, a.eele, a.exc, enuc, edm.data(), nuc, rmsd);
  }
};

// An open shell whose partly filled level is degenerate (a Pi radical such
// as SH, NO or O2-) has a continuum of equal solutions: its hole can sit
// anywhere within the level.  DIIS, whose error does not change along that
// set, turns the hole from cycle to cycle, so the density keeps changing at
// a steady energy and the density test need not pass, although every density
// on the way is self-consistent.  Such a run also converges, beside the
// energy test, on its orbital gradient X^T (F P S - S P F) X: below
// kTurningGradient (the floor that the grid's slight dependence on
// orientation leaves there, with a margin), or below kStalledGradient and
// stalled (StallWatch), since where the hole sits within the level sets that
// floor.  An open-shell Kohn-Sham SCF that is no close start (a molecule's
// own, a free atom's) takes both forms.  A close start (a finite
// difference's run) takes only the stalled form, with its density change
// stalled as well: it reaches the floor within a few cycles, where waiting
// for its tighter density test lets DIIS throw the hole elsewhere, while a
// run whose density still falls keeps to that test.  It does so where its
// caller found the level at the Fermi level degenerate, in Kohn-Sham and in
// Hartree-Fock alike (a displaced nucleus splits the level too slightly to
// stop the hole turning), never where the caller found it single, and else
// in Kohn-Sham only.  Every other run keeps the density test alone.
//
// Where a displacement splits the level by microelectronvolts, the hole's
// turn answers the last bits of the threads' sums many million-fold on the
// way; a stall of one cycle came and went with them, and O2+'s runs ended
// there (density change 5.6e-9) or ran on to 1e-12 from run to run.
constexpr double kTurningGradient = 3.0e-6;  // eV
constexpr double kStalledGradient = 3.0e-5;  // eV

class TurningHole {
 public:
  TurningHole(Method method, const ScfControl& c, const ScfArrays& a)
      : may_turn_(c.close_start && c.fermi_level != FermiLevel::unknown ? c.fermi_level == FermiLevel::degenerate
                                                                          : method == Method::ks),
        close_start_(c.close_start), a_(a), watch_(c.close_start) {}

  // Takes the orbital gradient and the density change of cycle `cycle`
  // where the run may hold a turning hole; the tests below read them.
  void measure(int64_t cycle, double rmsd) {
    if (!may_turn_ || same_spins(as_const(a_.gamma), as_const(a_.rho))) return;
    watch_.add(cycle,
               largest_commutator(a_.S, a_.T, a_.Vne, a_.X, a_.north, as_const(a_.gamma), as_const(a_.rho)), rmsd);
  }

  // The gradient of cycle `cycle` lies below the floor of a turning hole.
  bool at_floor(int64_t cycle) const {
    return !close_start_ && watch_.cycle() == cycle && watch_.gradient() < kTurningGradient;
  }

  // The gradient of cycle `cycle` is small and has stalled (in a close
  // start, with the density change).
  bool stalled(int64_t cycle) const { return watch_.stalled(cycle) && watch_.gradient() < kStalledGradient; }

 private:
  bool may_turn_, close_start_;
  const ScfArrays& a_;
  StallWatch watch_;
};

// V (and K, where given) made anew from the whole density rho, screened with cut.
void direct_anew(const DirectIntegrals& direct, double cut, CArr3 rho, double xfrac, Arr3 V, Arr3 K) {
  const int64_t n = rho.extent(1);
  std::vector<double> zero(2 * n * n, 0.0);
  std::fill_n(V.data(), 2 * n * n, 0.0);
  if (K.data() != nullptr) std::fill_n(K.data(), 2 * n * n, 0.0);
  updatedrctxch(direct, cut, CArr3(zero.data(), n, n, 2), rho, xfrac, V, K);
}

}  // namespace

double exchange_fraction(CField dfname) {
  if (dfname.equals("OP")) return 1.0;
  if (dfname.equals("B3LYP") || dfname.equals("B1OP") || dfname.equals("B3LYP3") || dfname.equals("B3LYP5"))
    return 0.2;
  return 0.0;
}

void TwoElectronSource::cycle(CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V, bool rebuild) const {
  if (stored)
    calcvdrctxch(*stored, rho, xfrac, V);
  else if (rebuild)
    direct_anew(*direct, drctcut, rho, xfrac, V, exchange);
  else
    updatedrctxch(*direct, drctcut, rhoold, rho, xfrac, V, exchange);
}

void TwoElectronSource::full(CArr3 rho, double xfrac, Arr3 V) const {
  if (stored)
    calcvdrctxch(*stored, rho, xfrac, V);
  else
    direct_anew(*direct, full_cut, rho, xfrac, V, exchange);
}

void xc_potential(const KsGrid& grid, const grid::BlockPlan& plan, double xfrac, CArr3 vdx, Arr3 gamma,
                  double* exc, CArr3 rho) {
  const int64_t n = vdx.extent(1);
  std::vector<double> vxc(2 * n * n);
  const grid::XcMatrixInput in{static_cast<int32_t>(n), grid.nshell, grid.shpairflag, grid.pp2tp, grid.ngrid,
                               grid.wght, grid.baslist, as_const(grid.srho)};
  if (rho.data() != nullptr)
    grid::density_and_vxc(in, plan, rho, grid.srho, grid.dfname, xfrac, Arr3(vxc.data(), n, n, 2), exc);
  else if (exc != nullptr)
    grid::calcvxchcorr(in, plan, grid.dfname, xfrac, Arr3(vxc.data(), n, n, 2), exc);
  else
    grid::calcvxchcorr(in, plan, grid.dfname, xfrac, Arr3(vxc.data(), n, n, 2));
  if (!grid.parities.empty()) drop_mixed_parity(grid.parities, Arr3(vxc.data(), n, n, 2));
  for (int64_t i = 0; i < 2 * n * n; ++i) gamma.data()[i] = vdx.data()[i] + vxc[i];
}

ScfOutcome run_scf(Method method, const ScfControl& c, const TwoElectronSource& src, const KsGrid* grid,
                   const ScfArrays& a, const DensityStep& step) {
  Cycle cy(method, c, src, grid, a, step);
  if (c.maxiter == 0) {
    cy.energy();
    cy.dipole();
    return {true, 0, 0.0, 0.0};
  }
  const double r1 = c.kind == Kind::mole && c.iopt == 1 && c.startflag == 1 ? c.ratio : 1.0;
  cy.step(1, r1, as_const(a.gamma));
  ScfOutcome out{false, 1, 0.0, cy.rmsd};
  const double tolerance = c.close_start ? kCloseStartTolerance : kDensityTolerance;
  ConvergenceWatch watch(c.maxiter, c.thresh, tolerance, !c.finite_difference);
  std::optional<Diis> diis;
  std::vector<double> extrapolated_;
  if (c.close_start) {
    diis.emplace(cy.n, a.north);
    extrapolated_.assign(2 * cy.n * cy.n, 0.0);
  }
  double eprev = a.etot[0];
  TurningHole hole(method, c, a);
  // Cycles that passed the run's own tests while its orbital gradient was
  // waited for.
  int32_t waited = 0;
  // An incremental direct potential gathers the contributions screened out
  // of each cycle; over many atoms they move the energy by more than thresh
  // from cycle to cycle.  Once the density test has passed and only the
  // energy test fails, each cycle builds the potential anew from the density.
  bool rebuild = false;
  // The molecule's own SCF blends in the energy model while far from its
  // solution, and leaves a DIIS that lost its way to the damped iteration.
  const bool far_start = c.kind == Kind::mole && !c.finite_difference;
  bool damped_to_end = false;
  // The counter is wider than the limit so that a limit of INT32_MAX ends.
  for (int64_t cycle = 2; cycle <= c.maxiter; ++cycle) {
    const auto iscf = static_cast<int32_t>(cycle);
    if (diis && far_start && diis->since_lowest() >= kStalledDiisCycles && diis->error() > kStalledDiisError) {
      diis.reset();
      damped_to_end = true;
    }
    if (diis) {
      const int64_t n = cy.n;
      diis->push(a.S, a.T, a.Vne, a.X, as_const(a.gamma), as_const(a.rho));
      const Arr3 extrapolated(extrapolated_.data(), n, n, 2);
      diis->extrapolate(extrapolated);
      cy.step(iscf, 1.0, as_const(extrapolated), rebuild);
    } else {
      cy.step(iscf, c.ratio, as_const(a.gamma), rebuild);
    }
    out = {false, iscf, a.etot[0] - eprev, cy.rmsd};
    const double de = std::fabs(out.energy_change);
    const bool energy_passed = de < c.thresh || de <= cy.rounding, density_passed = cy.rmsd < tolerance;
    if (energy_passed && !density_passed) hole.measure(cycle, cy.rmsd);
    bool passed = energy_passed && (density_passed || hole.at_floor(cycle) || hole.stalled(cycle));
    if (passed && c.orbital_gradient > 0.0) {
      ++waited;
      passed = waited > kGradientCycles ||
               largest_commutator(a.S, a.T, a.Vne, a.X, a.north, as_const(a.gamma), as_const(a.rho)) <
                   c.orbital_gradient;
    }
    if (passed) {
      out.converged = true;
      break;
    }
    rebuild = rebuild || cy.rmsd < tolerance;
    // The damped iteration hands over to DIIS as soon as it is seen failing;
    // a molecule's own SCF, not one of a finite difference, and a free atom
    // on its mirrors after their first two damped cycles (from the free
    // atoms, or from the Hartree-Fock state, DIIS then needs fewer cycles).
    // Plain DIIS there swapped GaH's Ga 3d and 4p pairs cycle by cycle and
    // stalled UHF HCN+, hence the energy model of a far start.
    const bool early_handover =
        (c.kind == Kind::mole || c.diis_after_damped) && !c.finite_difference && iscf >= kMoleculeDampedCycles;
    if (!diis && !damped_to_end && (early_handover || watch.failing(iscf, out.energy_change, cy.rmsd))) {
      diis.emplace(cy.n, a.north, far_start);
      extrapolated_.assign(2 * cy.n * cy.n, 0.0);
    }
    eprev = a.etot[0];
  }
  if (c.warn && !out.converged && out.visible_miss() && !(c.reported && out.failed())) {
    std::printf("Warning: %s not converged in %d cycles; last energy change %.6E eV, density change %.6E\n", c.name,
                out.cycles, out.energy_change, out.density_change);
    std::fflush(stdout);
  }
  return out;
}

}  // namespace scf
