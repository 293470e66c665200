/*
 * Computes one 3x3 block of the nuclear-repulsion Hessian, on a path chosen by whether the two
 * atom indices coincide. Different atoms need a single pair kernel; equal ones accumulate the
 * kernels over all other atoms and flip the sign. The kernel carries only the second atom's
 * charge, so the first atom's charge and the conversion to eV are applied at the end.
 */
#include "vibration/nuclear_hessian.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/stop.hpp"
#include "foundation/units.hpp"

namespace vibration {

namespace {

using foundation::kHbarC;
using foundation::kInvFineStructure;

// (delta_kl - 3 d_k d_l / r^2) Z_h / r^3 for the pair (i, h), zero when
// either charge is zero.
Block3 pair_kernel(int32_t i, int32_t h, foundation::CIVec Zatom, foundation::CMat xyz) {
  Block3 b{};
  // Tested before the distance, so a ghost atom may sit exactly on a charged one without stopping
  // the run.
  if (Zatom(i) == 0 || Zatom(h) == 0) return b;
  double d[3], r2 = 0.0;
  for (int c = 0; c < 3; ++c) {
    d[c] = xyz(c + 1, i) - xyz(c + 1, h);
    r2 += d[c] * d[c];
  }
  if (r2 == 0.0)
    foundation::stop_with("Atoms at the same position in scndEnuc:", std::min(i, h), std::max(i, h));
  const double zr3 = static_cast<double>(Zatom(h)) / (r2 * std::sqrt(r2));
  // For d = (0,0,2) and Z_h = 1, zr3 is 1/8 and the diagonal becomes 0.125, 0.125, -0.25.
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 3; ++l) b[k][l] = ((k == l ? 1.0 : 0.0) - 3.0 * d[k] * d[l] / r2) * zr3;
  return b;
}

}  // namespace

Block3 scndenuc(int32_t iatom, int32_t jatom, foundation::CIVec Zatom, foundation::CMat xyz) {
  const double zi = static_cast<double>(Zatom(iatom));
  Block3 block{};
  if (iatom != jatom) {
    const Block3 b = pair_kernel(iatom, jatom, Zatom, xyz);
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l) block[k][l] = ((b[k][l] * zi) * kHbarC) / kInvFineStructure;
    return block;
  }
  Block3 sum{};
  for (int32_t h = 1; h <= static_cast<int32_t>(xyz.extent(2)); ++h) {
    if (h == iatom) continue;
    const Block3 b = pair_kernel(iatom, h, Zatom, xyz);
    for (int k = 0; k < 3; ++k)
      for (int l = 0; l < 3; ++l) sum[k][l] += b[k][l];
  }
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 3; ++l) block[k][l] = ((-sum[k][l] * zi) * kHbarC) / kInvFineStructure;
  return block;
}

}  // namespace vibration
