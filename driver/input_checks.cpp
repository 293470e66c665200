#include "driver/input_checks.hpp"

#include <unistd.h>

#include <array>
#include <cmath>
#include <string>

#include "foundation/stop.hpp"

namespace driver {
namespace {

using foundation::stop;
using foundation::stop_with;

constexpr double kMinDistance = 0.01;  // angstrom
constexpr std::array<std::string_view, 5> kJobs = {"dryrun", "energy", "gradient", "optimize", "vibration"};

void check_atoms(const Run& r) {
  const int32_t N = r.natom;
  for (int32_t j = 1; j < N; ++j)
    for (int32_t i = 0; i < j; ++i) {
      if (r.Zatom[i] == 0 || r.Zatom[j] == 0) continue;
      double d2 = 0.0;
      for (int k = 0; k < 3; ++k) {
        const double d = r.xyz[3 * j + k] - r.xyz[3 * i + k];
        d2 += d * d;
      }
      if (std::sqrt(d2) < kMinDistance)
        stop_with(" Two atoms are closer than 0.01 angstrom: atoms", i + 1, j + 1);
    }
  if (r.run.nalpha + r.run.nbeta <= 0) stop(" The molecule has no electrons: check the charge.");
}

void check_job(const Run& r) {
  for (std::string_view job : kJobs)
    if (r.is_job(job)) return;
  stop(" Wrong Job type. " + std::string(r.run.job.view()));
}

// The four values of one parameter line must satisfy `ok`.
template <class T, class Ok>
void check_four(const std::array<T, 4>& v, Ok ok, const char* message) {
  for (const T& x : v)
    if (!ok(x)) stop_with(message, v[0], v[1], v[2], v[3]);
}

void check_parameters(const Run& r) {
  const foundation::KsParameters& p = r.params;
  check_four(p.maxiter, [](int32_t m) { return m >= 0; }, " The iteration limits must not be negative:");
  check_four(p.ratio, [](double x) { return x > 0.0 && x <= 1.0; }, " The damping ratios must lie in (0, 1]:");
  check_four(p.thresh, [](double x) { return x > 0.0; }, " The convergence thresholds must be positive:");
  if (!(p.ovlpcut > 0.0)) stop_with(" ovlpcut must be positive:", p.ovlpcut);
  if (!(p.dependcut > 0.0 && p.dependcut < 1.0)) stop_with(" dependcut must lie between 0 and 1:", p.dependcut);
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

}  // namespace

void check_run_values(const Run& r) {
  check_atoms(r);
  check_job(r);
  check_parameters(r);
  check_cubes(r);
}

}  // namespace driver
