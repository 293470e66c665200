#include "driver/input_checks.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/index_maps.hpp"
#include "foundation/memory.hpp"
#include "foundation/stop.hpp"
#include "grid/ghost_spacing.hpp"
#include "integrals/basis_view.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "scf/restart_file.hpp"

namespace driver {
namespace {

using foundation::KsParameters;
using foundation::stop;
using foundation::stop_with;

constexpr double kMinDistance = 0.01;  // angstrom
constexpr std::array<std::string_view, 5> kJobs = {"dryrun", "energy", "gradient", "optimize", "vibration"};

// Accepted ranges of the parameter file's reals.  Those of the damping and
// the screening were measured on water and benzene (6-31G*, stored and
// integral-direct): inside them the energies stay within 1e-6 Eh of the
// unscreened, fully converged ones; outside they can change by far more with
// nothing to show it.  dependcut may remove functions, which the result file
// reports.
constexpr double kMinRatio = 0.01;        // smaller damping passes the SCF test while far from converged
constexpr double kMinOvlpcut = 20.0;      // looser shell-pair screening drops pairs that matter
constexpr double kMaxDrctcut = 1.0e-9;    // eV; looser direct screening drops changes that matter

// One real of the parameter file and its accepted interval, each end
// included unless marked open; NaN never passes.
struct RealRange {
  const char* message;
  double KsParameters::*value;
  double low, high;
  bool open_low, open_high;
  bool accepts(double x) const { return (open_low ? x > low : x >= low) && (open_high ? x < high : x <= high); }
};
constexpr std::array<RealRange, 4> kReals = {{
    {" The RAM limit must be positive:", &KsParameters::ramlimit, 0.0, DBL_MAX, true, false},
    {" ovlpcut must be at least 20:", &KsParameters::ovlpcut, kMinOvlpcut, DBL_MAX, false, false},
    {" drctcut must lie in (0, 1e-9]:", &KsParameters::drctcut, 0.0, kMaxDrctcut, true, false},
    {" dependcut must lie between 0 and 1:", &KsParameters::dependcut, 0.0, 1.0, true, true},
}};

double distance(const Run& r, int32_t i, int32_t j) {
  double d2 = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double d = r.xyz[3 * j + k] - r.xyz[3 * i + k];
    d2 += d * d;
  }
  return std::sqrt(d2);
}

void check_atoms(const Run& r) {
  // Ghosts count too: a basis centred twice on one point is linearly
  // dependent and gives no energy at all.
  const int32_t N = r.natom;
  for (int32_t j = 1; j < N; ++j)
    for (int32_t i = 0; i < j; ++i)
      if (distance(r, i, j) < kMinDistance) stop_with(" Two atoms are closer than 0.01 angstrom: atoms", i + 1, j + 1);
  if (r.functional)
    grid::check_ghost_spacing(r.run.theory.trimmed(), foundation::CIVec(r.Zatom.data(), N),
                              foundation::CMat(r.xyz.data(), 3, N), (r.run.propmask & 2) != 0);
  if (int64_t{r.run.nalpha} + r.run.nbeta <= 0) stop(" The molecule has no electrons: check the charge.");
}

void check_job(const Run& r) {
  for (std::string_view job : kJobs)
    if (r.is_job(job)) return;
  stop(" Wrong Job type. " + std::string(r.run.job.view()));
}

// The values of one parameter line must satisfy `ok`.
template <class T, size_t K, class Ok>
void check_line(const std::array<T, K>& v, Ok ok, const char* message) {
  for (const T& x : v)
    if (!ok(x)) {
      std::string line(message);
      for (const T& y : v) line += ' ' + foundation::format_value(y);
      stop(line);
    }
}

void check_parameters(const KsParameters& p) {
  check_line(p.maxiter, [](int32_t m) { return m >= 0; }, " The iteration limits must not be negative:");
  check_line(p.ratio, [](double x) { return x >= kMinRatio && x <= 1.0; }, " The damping ratios must lie in [0.01, 1]:");
  check_line(p.thresh, [](double x) { return x > 0.0 && x <= DBL_MAX; }, " The convergence thresholds must be positive:");
  for (const RealRange& c : kReals)
    if (!c.accepts(p.*c.value)) stop_with(c.message, p.*c.value);
  check_line(p.optstep, [](double x) { return x > 0.0 && x <= DBL_MAX; }, " The line-search steps must be positive:");
}

// The SCF that gives the result must run: its atom and molecule limits must
// be at least 1 outside a dryrun (a functional's Hartree-Fock SCF is only its
// start, and 0 there skips it).
void check_iteration_limits(const Run& r) {
  if (r.is_job("dryrun")) return;
  using foundation::ScfRun;
  struct Limit {
    ScfRun run;
    const char* name;
  };
  constexpr std::array<Limit, 2> kHf = {{{foundation::kHfAtom, "HF_Atom"}, {foundation::kHfMole, "HF_Mole"}}};
  constexpr std::array<Limit, 2> kKs = {{{foundation::kKsAtom, "KS_Atom"}, {foundation::kKsMole, "KS_Mole"}}};
  for (const Limit& l : r.functional ? kKs : kHf)
    if (r.params.maxiter[l.run] < 1)
      stop_with(" The iteration limit " + std::string(l.name) + " must be at least 1 for " +
                    std::string(r.run.theory.trimmed()) + " (0 only in a dryrun):",
                r.params.maxiter[l.run]);
}

// A cube grid has at most npcube^3 points, each a double, two grids at a
// time; a grid beyond the machine's memory is refused as an allocation
// failure before the SCF rather than after it.
void check_cubes(const Run& r) {
  if (r.run.cubemask == 0) return;
  const int32_t np = r.params.npcube;
  if (np < 2) stop_with(" npcube must be at least 2 for cube files:", np);
  const double bytes = 2.0 * 8.0 * std::pow(static_cast<double>(np), 3);
  const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGE_SIZE));
  if (memory > 0.0 && bytes > memory)
    stop(" Memory allocation failed: not enough memory for this run (cube grid of npcube = " + std::to_string(np) +
         ").");
}

// The overlap matrix at the input geometry, from a basis built for this check
// alone.
std::vector<double> input_overlap(const Run& r) {
  const int32_t N = r.natom, ns = r.nshell, n = r.nbas;
  basis::ShellArrays shells;
  shells.resize(ns);
  basis::makebasis(foundation::CField(r.run.BasName.c, 20), N, foundation::CIVec(r.Zbasis.data(), N),
                   foundation::CMat(r.zeta.data(), 7, N), foundation::CIVec(r.nshlatm.data(), N),
                   foundation::CIMat(r.shltypatm.data(), 9, N), shells.tables());
  std::vector<int32_t> sh2a(ns), tp2pp(7 * static_cast<size_t>(ns));
  foundation::listsh2a(N, foundation::CIVec(r.shloff.data(), N), ns, foundation::IVec(sh2a.data(), ns));
  foundation::listtp2pp(ns, foundation::CIVec(shells.shltyp.data(), ns), foundation::IMat(tp2pp.data(), 7, ns));
  const integrals::BasisView b =
      integrals::basis_view(ns, shells.shltyp.data(), sh2a.data(), tp2pp.data(), shells.lmsh.data(),
                            shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(), shells.cfcart.data(),
                            shells.expnt.data(), shells.ccoef.data());
  std::vector<double> S(static_cast<size_t>(n) * n);
  integrals::overlap_matrix(foundation::CMat(r.xyz.data(), 3, N), b, foundation::Mat(S.data(), n, n));
  return S;
}

}  // namespace

void check_run_values(const Run& r) {
  check_atoms(r);
  check_job(r);
  check_parameters(r.params);
  check_iteration_limits(r);
  check_cubes(r);
}

void check_before_files(const Run& r) {
  if (r.run.theory == "MP2" && !foundation::mp2ram01(r.nbas, r.params.ramlimit))
    stop("Insufficient RAM size for the MP2 calculation in optimize_mole.");
  const int32_t n = r.nbas;
  if (r.startflag == 1) scf::check_restart(r.run.startfile.trimmed(), r.functional, n);
  const std::vector<double> S = input_overlap(r);
  // The number of independent functions that orthog_basis keeps.
  std::vector<double> X(static_cast<size_t>(n) * n);
  int32_t north = 0;
  integrals::orthog_basis(n, foundation::CMat(S.data(), n, n), r.params.dependcut, north,
                          foundation::Mat(X.data(), n, n));
  const int32_t occupied = std::max(r.run.nalpha, r.run.nbeta);
  if (north < occupied) stop_with("Basis set is not large enough.", north, occupied);
}

}  // namespace driver
