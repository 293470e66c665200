// The one SCF cycle behind every named driver: method (Hartree-Fock or
// Kohn-Sham), integral mode (stored or direct) and kind (mole, plain, wolog,
// part, atom) are parameters; the kinds differ only in how cycle 1 mixes,
// whether the log is written and whether the dipole is formed.
//
// One cycle: density update (free-atom rule in an atom's first 8 cycles) ->
// [KS: grid densities] -> Coulomb + xfrac exchange (stored: rebuilt; direct:
// increased by the potential of the density change) -> [KS: XC matrix,
// gamma = vdx + vxc] -> energy records -> dipole -> log line.  A direct run
// builds its potential anew from the density in the cycles after the density
// test has passed.  From cycle 2 on
// the run ends when |dE| < thresh and rmsd < 1.0e-8 (close starts:
// kCloseStartTolerance; both strict), else after
// maxiter cycles; maxiter = 0 only evaluates the entry state.  An energy
// change within the energy's rounding bound, 4 epsilon sum|terms| (the
// magnitudes of the terms of the compensated energy sum), also passes: a
// threshold below what the arithmetic can resolve for the molecule's size
// would otherwise never be met.  An open-shell run whose hole may turn
// within a degenerate level at the Fermi level also passes the density test
// on a small orbital gradient (see TurningHole in scf_engine.cpp).  A run
// with an orbital-gradient bound (ScfControl::orbital_gradient) passes only
// once that gradient is below it as well.  A damped
// iteration that is failing continues with DIIS (see run_scf); a molecule's
// own SCF (kind mole, not a finite-difference run) does so after two cycles.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "grid/xc_integration.hpp"
#include "scf/density_update.hpp"
#include "scf/direct_potential.hpp"
#include "scf/two_electron.hpp"

namespace scf {

using foundation::CField;
using foundation::CIMat;
using foundation::CVec;
using foundation::Mat;

enum class Method { hf, ks };
enum class Kind { mole, plain, wolog, part, atom };

// Whether an SCF of this kind gives a degenerate level that the occupation
// cuts a basis fixed by its span (settle_cut_level): a molecule's SCFs, its
// own and the runs of a finite difference.  Free atoms and fragments keep
// the occupation rules of their own.
constexpr bool settles_cut_level(Kind kind) {
  return kind == Kind::mole || kind == Kind::plain || kind == Kind::wolog;
}

// 1.0 for "OP"; 0.2 for "B3LYP", "B1OP", "B3LYP3", "B3LYP5"; else 0.
double exchange_fraction(CField dfname);

// The two-electron integrals of a run: exactly one of the two is set.
struct TwoElectronSource {
  const StoredIntegrals* stored = nullptr;
  const DirectIntegrals* direct = nullptr;
  double drctcut = 0.0;
  // Direct only, where set: every build keeps here, beside V, the unscaled
  // exchange potential K (n,n,2) of the same densities, so that after a
  // Hartree-Fock SCF V - (1 - xfrac) K is the Kohn-Sham start's potential.
  Arr3 exchange{};
  // Direct only: the screening of full(); 0 computes every quartet.
  double full_cut = 0.0;

  int64_t nbas() const { return stored ? stored->pairs.nbas : direct->pairs.nbas; }
  // A cycle's potential: stored rebuilds V from rho; direct adds the
  // potential of rho - rhoold, screened with drctcut, or with `rebuild`
  // makes V anew from rho, screened with drctcut.
  void cycle(CArr3 rhoold, CArr3 rho, double xfrac, Arr3 V, bool rebuild = false) const;
  // The complete potential of rho (the starts), screened with full_cut.
  void full(CArr3 rho, double xfrac, Arr3 V) const;
};

// The Kohn-Sham grid: weights, basis functions at the points and densities.
struct KsGrid {
  int32_t nshell;
  CIMat shpairflag;  // (nshell,nshell)
  CIMat pp2tp;       // (2,nbas)
  int64_t ngrid;
  CVec wght;         // (ngrid), angstrom^3
  grid::BasisSource baslist;  // (4,ngrid,nbas), stored or evaluated
  Mat srho;          // (8,ngrid), in/out
  CField dfname;
  // The blocks of baslist when the start has planned them already (an
  // evaluated source pays a full evaluation for a plan); else planned anew.
  const grid::BlockPlan* plan = nullptr;
  // A free atom's grid of one mirror octant (atom_mirrors.hpp): the parities
  // of the functions, between which the potential vanishes; empty for a
  // whole grid.
  std::span<const uint8_t> parities{};
};

// The level at the Fermi level of a close start's molecule: degenerate (a
// hole may turn within it), single, or not known to the caller.
enum class FermiLevel { unknown, single, degenerate };

struct ScfControl {
  ScfControl(Kind k, const char* n, int32_t limit, double r, double t)
      : kind(k), name(n), maxiter(limit), ratio(r), thresh(t) {}
  Kind kind;
  const char* name;  // driver name for the non-convergence warning
  int32_t maxiter;
  double ratio, thresh;
  int32_t iopt = 1, isrc = 1, startflag = 0;
  std::string_view logfile;
  double enuc = 0.0;
  std::array<double, 3> edmnuc{};
  const char* basname = nullptr;  // atom kind: 20 characters
  int32_t z = 0;                  // atom kind: atomic number
  bool warn = false;              // warn on stdout when maxiter ends the run visibly short of the test
  bool reported = false;          // the final SCF of a geometry: the caller stops on a failure
  bool finite_difference = false; // one of the runs a finite difference takes: stays damped unless
                                  // the limit is at risk, so that neighbouring runs converge alike
  bool close_start = false;       // a finite-difference run started next to its solution: DIIS from
                                  // cycle 2 and the density converged to kCloseStartTolerance
  bool diis_after_damped = false; // DIIS after the first damped cycles, as a molecule's own SCF: a free
                                  // atom whose state keeps the mirrors' symmetry, which it cannot turn
  FermiLevel fermi_level = FermiLevel::unknown;  // a close start's, where its caller knows it
  const FunctionsInFrame* functions_in_frame = nullptr;  // where a cut level's members come from
  double orbital_gradient = 0.0;  // > 0 (eV): the run ends only once the largest element of its orbital
                                  // gradient is below this too, or kGradientCycles cycles after its own test
};

// The orbital-gradient bound of an SCF whose orbitals feed an excited-state
// calculation (TDA, RPA).  Its excitation energies move linearly with the
// reference's error: where DIIS meets the density test of 1e-8 the gradient
// still stands at 1e-7 to 1e-5 eV, and the neon atom's first singlet moved
// by up to 7e-6 eV with the cycle at which the test passed, which the
// threads' rounding decides.  Below 1e-8 eV it keeps every printed digit.
inline constexpr double kExcitedStateGradient = 1.0e-8;
// Cycles a run may take past its own test to bring the gradient below its
// bound: a run that cannot (a floor of rounding above the bound) ends there.
inline constexpr int32_t kGradientCycles = 10;

// The density tolerance of close-start runs: their residual error stays far
// below the small change a finite difference divides.
inline constexpr double kCloseStartTolerance = 1.0e-11;

// How a run ended: converged, or its cycles and last changes when the limit
// ended it.  A miss that could show in the printed digits is "visible"; one
// beyond them is a failure, which a reported SCF must not pass off as a result.
struct ScfOutcome {
  bool converged;
  int32_t cycles;
  double energy_change;   // eV, last cycle
  double density_change;  // rmsd, last cycle
  bool visible_miss() const { return !converged && (std::fabs(energy_change) > 1.0e-7 || density_change > 1.0e-6); }
  bool failed() const { return !converged && (std::fabs(energy_change) > 1.0e-5 || density_change > 1.0e-5); }
};

// The matrices the drivers read and the state they carry.
struct ScfArrays {
  CMat S, T, Vne;
  int32_t north;
  CMat X;
  CArr3 dipint;             // not read by the part kind
  Arr3 gamma, rho, qmt;     // in/out
  Arr3 vdx;                 // Kohn-Sham, in/out
  double* eele = nullptr;   // Kohn-Sham (3), out
  double* exc = nullptr;    // Kohn-Sham (3), out
  double* etot;             // (3), out
  double* edmele = nullptr; // (3), out; null for part and atom kinds
};

// Damped cycles as described above; when they are seen failing (energy rising
// again, or a rate too slow for the remaining cycles or clearly slower than
// DIIS; see ConvergenceWatch), or for a molecule's own SCF after its first two
// cycles, Pulay's DIIS on the two-electron potential takes over with undamped
// updates.  The convergence test is the same in both phases.  `step` is the density update of every
// cycle (the atom kind keeps its free-atom rule for its first cycles).
ScfOutcome run_scf(Method method, const ScfControl& c, const TwoElectronSource& src, const KsGrid* grid,
                   const ScfArrays& a, const DensityStep& step = updaterho);

// gamma = vdx + vxc of the grid densities in `grid`, over the blocks of `plan`
// (grid::plan_blocks of grid.baslist); with exc, also (E_xc, E_x, E_c) of
// those densities from the same evaluation of the functional.  With rho, the
// grid densities are made from it first, in the same pass over the blocks
// (each block's functions loaded once).
void xc_potential(const KsGrid& grid, const grid::BlockPlan& plan, double xfrac, CArr3 vdx, Arr3 gamma,
                  double* exc = nullptr, CArr3 rho = {});

}  // namespace scf
