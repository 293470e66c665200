// The derivative units against the hartree and the bohr they come from.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/units.hpp"

TEST(DerivativeUnits, FollowFromTheHartreeAndTheBohr) {
  using namespace foundation;
  EXPECT_EQ(kHartreePerBohr * kBohr, kHartree);
  // Written out, so compared within two roundings of the quotient.
  EXPECT_NEAR(kHartreePerBohrSquared, kHartree / (kBohr * kBohr), 4e-16 * kHartreePerBohrSquared);
  EXPECT_NEAR(kHartreePerBohrSquared * kBohr, kHartreePerBohr, 4e-16 * kHartreePerBohr);
}
