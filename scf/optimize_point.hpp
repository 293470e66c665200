// The pieces of optimize_mole shared between the evaluation of one geometry
// (optimize_point.cpp) and the geometry search around it (optimize_search.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "grid/xc_integration.hpp"
#include "scf/cut_level.hpp"
#include "scf/grid_basis.hpp"
#include "scf/optimize_mole.hpp"

namespace scf::detail {

// The screened pair lists of one geometry, from shpairflag.
struct PairLists {
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shpairlist, shpairmap, bapairlist, bapairmap;
};
PairLists make_pair_lists(const OptimizeSetup& in, foundation::CIMat shpairflag);

// "gradient", "optimize" and "vibration".
bool gradient_job(CField job);

// The shell tables of the set-up with their centres at xyz (3,natom).
grid::ShellsOnAtoms shells_at(const OptimizeSetup& in, CMat xyz);

// The drivers and starts a point runs.  mole: those of the per-geometry
// driver (restart file at the first geometry, two-electron integrals only
// when some SCF cycles are asked for, no grid in a dry run).  plain: those of
// the host optimisers (no restart file, integrals and, for a functional, the
// grid and the Kohn-Sham SCF always; in.job and the start file are not read).
enum class PointDrivers { mole, plain };

// Integrals, start density and SCF runs at the current geometry out.xyz;
// iopt and isrc label the point.  For a functional, `basis` is left with the
// choice of stored or evaluated basis values on the point's molecular grid
// (stored: the values), which the Kohn-Sham gradient reads.  A degenerate
// level cut by the occupation takes its members among `in_frame` where it is
// given, else among the basis functions.  Returns
// Emol = etot(1) + Enuc [eV].
double evaluate_point(const OptimizeSetup& in, const OptimizeState& out, GridBasis& basis, int32_t iopt,
                      int32_t isrc, PointDrivers drivers, const FunctionsInFrame* in_frame);

}  // namespace scf::detail
