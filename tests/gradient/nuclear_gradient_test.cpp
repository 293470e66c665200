// Nuclear-repulsion gradient: central differences of nuclearrep, the sum and
// torque rules, ghost atoms (also on top of an atom), and coinciding atoms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/molecular_quantities.hpp"
#include "gradient/gradient.h"
#include "gradient/nuclear_gradient.hpp"
#include "support/expect_stop.h"

namespace gr = gradient;
using foundation::CIVec;
using foundation::CMat;

namespace {

constexpr double kStep = 1e-5;  // angstrom

// Atoms are numbered from 1 in iatom, while xyz is flat with three values per atom in the order of
// Z, so it must hold 3 * Z.size() numbers.
gr::Triple gradient_of(int32_t iatom, const std::vector<int32_t>& Z, const std::vector<double>& xyz) {
  const int32_t n = static_cast<int32_t>(Z.size());
  return gr::gradenuc(iatom, CIVec(Z.data(), n), CMat(xyz.data(), 3, n));
}

double repulsion(const std::vector<int32_t>& Z, const std::vector<double>& xyz) {
  const int32_t n = static_cast<int32_t>(Z.size());
  return foundation::nuclearrep(CIVec(Z.data(), n), CMat(xyz.data(), 3, n));
}

// N, H, O and a ghost, in no symmetric arrangement.
const std::vector<int32_t> kZ = {7, 1, 8, 0};
const std::vector<double> kXyz = {0.1, -0.2, 0.05, 1.02, 0.13, -0.31, -0.41, 1.12, 0.2, 0.6, 0.7, 0.8};

}  // namespace

TEST(NuclearGradient, MatchesDifferencesOfTheRepulsion) {
  for (int32_t a = 1; a <= 4; ++a) {
    const gr::Triple g = gradient_of(a, kZ, kXyz);
    for (int c = 0; c < 3; ++c) {
      std::vector<double> plus = kXyz, minus = kXyz;
      // Atom a counts from 1 and c from 0: a = 3, c = 1 gives index 7, the oxygen's y of 1.12.
      plus[c + 3 * (a - 1)] += kStep;
      minus[c + 3 * (a - 1)] -= kStep;
      const double fd = (repulsion(kZ, plus) - repulsion(kZ, minus)) / (2.0 * kStep);
      // The bound is relative for large components and about 1e-6 absolute near zero, so the ghost
      // gets its own exact check after the loop.
      EXPECT_NEAR(g[c], fd, 1e-6 * (1.0 + std::fabs(fd))) << "atom " << a << " c " << c;
    }
  }
  for (double v : gradient_of(4, kZ, kXyz)) EXPECT_EQ(v, 0.0);  // the ghost
}

TEST(NuclearGradient, NoNetForceOrTorque) {
  double F[3] = {0, 0, 0}, tau[3] = {0, 0, 0}, scale = 0;
  for (int32_t a = 1; a <= 4; ++a) {
    const gr::Triple g = gradient_of(a, kZ, kXyz);
    const double* r = &kXyz[3 * (a - 1)];
    for (int c = 0; c < 3; ++c) {
      F[c] += g[c];
      scale = std::max(scale, std::fabs(g[c]));
    }
    // Sums r x g about the origin; with no net force the torque does not depend on that choice.
    tau[0] += r[1] * g[2] - r[2] * g[1];
    tau[1] += r[2] * g[0] - r[0] * g[2];
    tau[2] += r[0] * g[1] - r[1] * g[0];
  }
  for (int c = 0; c < 3; ++c) {
    // The terms cancel only to rounding, so the bound follows the largest single component met in
    // the loop.
    EXPECT_NEAR(F[c], 0.0, 1e-12 * scale);
    EXPECT_NEAR(tau[c], 0.0, 1e-12 * scale);
  }
}

TEST(NuclearGradient, SingleAtomAndGhostOnTopOfAnAtom) {
  for (double v : gradient_of(1, {6}, {0.1, 0.2, 0.3})) EXPECT_EQ(v, 0.0);
  // A ghost on top of the oxygen neither receives nor gives a force.
  std::vector<int32_t> Z = kZ;
  std::vector<double> xyz = kXyz;
  for (int c = 0; c < 3; ++c) xyz[9 + c] = xyz[6 + c];
  for (double v : gradient_of(4, Z, xyz)) EXPECT_EQ(v, 0.0);
  // The second call still contains the ghost, at its original place, so exact equality shows that
  // its position does not enter the oxygen's gradient.
  const gr::Triple with = gradient_of(3, Z, xyz), without = gradient_of(3, kZ, kXyz);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(with[c], without[c]);
}

TEST(NuclearGradient, ChargedAtomsAtOnePositionStop) {
  std::vector<double> xyz = kXyz;
  for (int c = 0; c < 3; ++c) xyz[6 + c] = xyz[c];  // oxygen on the nitrogen
  EXPECT_STOPS(gradient_of(3, kZ, xyz), " Atoms at the same position in gradEnuc: 1 3");
  const int32_t natom = 4, iatom = 1;
  double g[3];
  // This call asks for atom 1 instead of 3, yet expects the same text: the lower atom is named
  // first, whichever one was requested.
  EXPECT_STOPS(::gradenuc(&iatom, &natom, kZ.data(), xyz.data(), g), " Atoms at the same position in gradEnuc: 1 3");
}
