// The molecular grid: every atomic point moved to its nucleus, its weight
// multiplied by its atom's Becke cell weight from the screened cell partition.
#include <cstdint>
#include <vector>

#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "grid/cell_partition.hpp"
#include "grid/molecular_grid.hpp"

namespace grid {

void grid_mole(const AtomicGrids& g, foundation::Mat sxyz, foundation::Vec wght) {
  for (int i = 1; i <= g.natom; ++i)
    for (int j = 1; j < i; ++j)
      if (g.xyz(1, i) == g.xyz(1, j) && g.xyz(2, i) == g.xyz(2, j) && g.xyz(3, i) == g.xyz(3, j))
        foundation::stop_with(" Atoms at the same position in grid_mole:", j, i);

  // The cell weights of the screened partition, point by point over the
  // whole grid, so that atoms of many points do not hold up one thread.
  const CellGeometry cells(g.xyz);
  std::vector<int32_t> owner;     // the atom of each point of the flat loop
  std::vector<int64_t> first{0};  // the flat index of each atom's first point
  for (int i = 1; i <= g.natom; ++i) {
    owner.insert(owner.end(), static_cast<size_t>(g.nsmplpt(i)), i);
    first.push_back(static_cast<int64_t>(owner.size()));
  }
  const int64_t npoints = static_cast<int64_t>(owner.size());
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    CellPartition partition(cells);
#pragma omp for schedule(dynamic, 256)
    for (int64_t q = 0; q < npoints; ++q) {
      const int i = owner[q], k = g.kind(i);
      const int64_t p = q - first[i - 1] + 1, pt = static_cast<int64_t>(g.naccmpt(i)) + p;
      const Point r = {g.sxyzpt(1, p, k) + g.xyz(1, i), g.sxyzpt(2, p, k) + g.xyz(2, i),
                       g.sxyzpt(3, p, k) + g.xyz(3, i)};
      sxyz(1, pt) = r[0];
      sxyz(2, pt) = r[1];
      sxyz(3, pt) = r[2];
      partition.evaluate(i, r.data());
      wght(pt) = g.wghtpt(p, k) * partition.weight();
    }
  }
}

}  // namespace grid
