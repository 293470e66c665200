#include "driver/reza_vadevudi.hpp"

#include <unistd.h>

#include <cstdlib>
#include <new>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "driver/analyses.hpp"
#include "driver/final_report.hpp"
#include "driver/property_runs.hpp"
#include "driver/response_runs.hpp"
#include "driver/run_settings.hpp"
#include "driver/run_state.hpp"
#include "driver/scf_stage.hpp"
#include "driver/set_up.hpp"
#include "foundation/stop.hpp"
#include "foundation/timestamp.hpp"
#include "output/optimisation_blocks.hpp"
#include "scf/restart_file.hpp"

namespace driver {
namespace {

// A failed allocation ends the run like every other failure: one line on
// standard output and exit status 1.
[[noreturn]] void out_of_memory() { foundation::stop(" Memory allocation failed: not enough memory for this run."); }

// Threads waiting at a barrier spin only briefly before they sleep, unless
// the user chose a policy.  Spinning without end (the runtime's default for
// a team as large as the machine) burns the cores that a preempted member or
// another process needs; sleeping at once makes every one of the many short
// regions of a Kohn-Sham cycle (a free atom's, about a millisecond) pay for
// waking the team through the kernel, which doubled the free atoms' time.
// The OpenMP runtime reads its environment once, before main, so the program
// starts itself again with the spin count set (on failure it runs on as
// started).
constexpr const char* kSpinCount = "10000";

void bound_the_spinning(char** argv) {
  if (std::getenv("OMP_WAIT_POLICY") != nullptr || std::getenv("GOMP_SPINCOUNT") != nullptr) return;
  if (setenv("GOMP_SPINCOUNT", kSpinCount, 1) == 0) execv("/proc/self/exe", argv);
}

}  // namespace

int reza_Vadevudi(int argc, char** argv) {
#ifdef _OPENMP
  bound_the_spinning(argv);
  // The spin-resolved density update opens nested teams inside its own.
  omp_set_max_active_levels(2);
#endif
  std::set_new_handler(out_of_memory);
  Run r;
  read_settings(argc, argv, r);
  set_up_molecule(r);
  if (r.natom > 1) {
    foundation::timestamp("SCF iteration for atoms start.");
    run_free_atoms(r);
  }
  dispatch_job(r);
  set_up_basis(r);
  // An optimisation that did not converge says so, keeps its last point for
  // the restart file and the report, skips the Hessian and ends with status 1.
  const scf::SearchEnd search = run_optimize_mole(r);
  r.geometry_converged = search.converged;
  if (!search.converged)
    output::write_not_converged(search.steps, search.largest_force, scf::kForceTolerance, r.names.result.trimmed());
  build_pair_lists(r);

  const int64_t n = r.nbas;
  scf::write_restart(r.names.restart.trimmed(), foundation::CArr3(r.rho.data(), n, n, 2),
                     foundation::CArr3(r.qmt.data(), n, n, 2), foundation::CArr3(r.gamma.data(), n, n, 2),
                     r.functional ? foundation::CArr3(r.vdx.data(), n, n, 2) : foundation::CArr3());

  run_analyses(r);
  const foundation::LargeVector vint = run_properties(r);
  write_final_report(r);
  export_cubes(r);
  // Last, so that a failure there keeps the result and cube files.
  if (r.excite_due) run_excited_states(r, vint);
  if (!r.geometry_converged) {
    foundation::timestamp("----Ended without convergence.----");
    return 1;
  }
  foundation::timestamp("----Completed. Normal termination.----");
  return 0;
}

}  // namespace driver
