/*
 * Sums, over the other charged nuclei, the terms Z_j times the separation over r^3 for one atom,
 * and converts the sum to eV/angstrom once at the end.
 */
#include "gradient/nuclear_gradient.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/stop.hpp"
#include "foundation/units.hpp"

namespace gradient {

Triple gradenuc(int32_t iatom, foundation::CIVec Zatom, foundation::CMat xyz) {
  const int64_t natom = xyz.extent(2);
  const double ZA = static_cast<double>(Zatom(iatom));
  double S[3] = {0.0, 0.0, 0.0};
  for (int64_t j = 1; j <= natom; ++j) {
    // Skipping zero charges before the distance test lets a ghost share a position with an atom
    // without stopping the run or dividing by zero.
    if (j == iatom || Zatom(j) == 0 || Zatom(iatom) == 0) continue;
    double r2 = 0.0;
    for (int c = 1; c <= 3; ++c) r2 += (xyz(c, iatom) - xyz(c, j)) * (xyz(c, iatom) - xyz(c, j));
    if (r2 == 0.0)
      foundation::stop_with(" Atoms at the same position in gradEnuc:", std::min<int64_t>(j, iatom),
                            std::max<int64_t>(j, iatom));
    const double r3 = r2 * std::sqrt(r2);
    // Unit charges 2 apart along x give r2 = 4, r3 = 8 and a term of 2/8 = 0.25, positive when j
    // lies at larger x.
    for (int c = 1; c <= 3; ++c) S[c - 1] += Zatom(j) * (xyz(c, j) - xyz(c, iatom)) / r3;
  }
  // To eV: times hbar*c, then over 1/alpha (not times kCoulomb, which rounds differently).
  Triple g;
  for (int c = 0; c < 3; ++c) g[c] = ((ZA * S[c]) * foundation::kHbarC) / foundation::kInvFineStructure;
  return g;
}

}  // namespace gradient
