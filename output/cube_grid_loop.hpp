// The grid loop shared by every cube: a team of 8 threads, the z planes split
// statically into contiguous blocks (the first nz mod T threads take one plane
// more), y then x inside each plane.  Every grid element is written by one
// thread.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/teams.hpp"
#include "output/cube_grid.hpp"

namespace output {

// f(r, at) for every point r of the grid, `at` its offset in v(nx,ny,nz).
template <class F>
void for_each_point(const CubeGrid& g, F&& f) {
  const int64_t nx = g.nx, ny = g.ny, nz = g.nz;
  if (g.points() == 0) return;
#pragma omp parallel for schedule(static) num_threads(foundation::team(foundation::kTeam))
  for (int64_t k = 1; k <= nz; ++k) {
    double r[3];
    r[2] = g.z0 + static_cast<double>(k - 1) * g.hz;
    for (int64_t j = 1; j <= ny; ++j) {
      r[1] = g.y0 + static_cast<double>(j - 1) * g.hy;
      for (int64_t i = 1; i <= nx; ++i) {
        r[0] = g.x0 + static_cast<double>(i - 1) * g.hx;
        f(static_cast<const double*>(r), (i - 1) + nx * ((j - 1) + ny * (k - 1)));
      }
    }
  }
}

// The same with `nscratch` doubles of heap scratch per thread: f(r, at, scratch).
template <class F>
void for_each_point_with_scratch(const CubeGrid& g, int64_t nscratch, F&& f) {
  const int64_t nx = g.nx, ny = g.ny, nz = g.nz;
  if (g.points() == 0) return;
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    std::vector<double> scratch(static_cast<size_t>(nscratch > 0 ? nscratch : 1));
#pragma omp for schedule(static)
    for (int64_t k = 1; k <= nz; ++k) {
      double r[3];
      r[2] = g.z0 + static_cast<double>(k - 1) * g.hz;
      for (int64_t j = 1; j <= ny; ++j) {
        r[1] = g.y0 + static_cast<double>(j - 1) * g.hy;
        for (int64_t i = 1; i <= nx; ++i) {
          r[0] = g.x0 + static_cast<double>(i - 1) * g.hx;
          f(static_cast<const double*>(r), (i - 1) + nx * ((j - 1) + ny * (k - 1)), scratch.data());
        }
      }
    }
  }
}

}  // namespace output
