// The rectangular grid of the cube files.
#pragma once

#include <cstdint>

namespace output {

// The cube grid: point (i,j,k) at (x0 + (i-1) hx, y0 + (j-1) hy, z0 + (k-1) hz).
struct CubeGrid {
  int32_t nx = 0, ny = 0, nz = 0;
  double x0 = 0.0, y0 = 0.0, z0 = 0.0;
  double hx = 0.0, hy = 0.0, hz = 0.0;
  // nx ny nz, or 0 when any count is below 1.
  int64_t points() const {
    if (nx < 1 || ny < 1 || nz < 1) return 0;
    return int64_t{nx} * ny * nz;
  }
};

}  // namespace output
