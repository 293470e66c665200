#include "driver/reza_vadevudi.hpp"

#include <array>
#include <span>

#ifdef _OPENMP
#include <omp.h>
#endif

#include "driver/analyses.hpp"
#include "driver/final_report.hpp"
#include "driver/restart_file.hpp"
#include "driver/run_settings.hpp"
#include "driver/run_state.hpp"
#include "driver/scf_stage.hpp"
#include "driver/set_up.hpp"
#include "foundation/timestamp.hpp"

namespace driver {

int reza_Vadevudi(int argc, char** argv) {
#ifdef _OPENMP
  // The spin-resolved density update opens nested teams inside its own.
  omp_set_max_active_levels(2);
#endif
  Run r;
  read_settings(argc, argv, r);
  set_up_molecule(r);
  if (r.natom > 1) {
    foundation::timestamp("SCF iteration for atoms start.");
    run_free_atoms(r);
  }
  dispatch_job(r);
  set_up_basis(r);
  run_optimize_mole(r);
  build_pair_lists(r);

  std::array<std::span<const double>, 4> records = {r.rho, r.qmt, r.gamma, r.vdx};
  write_restart(r.names.restart.trimmed(), std::span(records.data(), r.functional ? 4 : 3));

  run_analyses(r);
  write_final_report(r);
  export_cubes(r);
  foundation::timestamp("----Completed. Normal termination.----");
  return 0;
}

}  // namespace driver
