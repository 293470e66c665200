// Inertia tensor about the centre of mass and its principal moments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vibration/mom_inertia.hpp"

namespace {

struct Principal {
  double inertia[9], pmoment[3], paxis[9];
};

Principal principal(const std::vector<double>& xyz, const std::vector<double>& m) {
  Principal p{};
  const int64_t n = static_cast<int64_t>(m.size());
  vibration::mom_inertia(foundation::CMat(xyz.data(), 3, n), foundation::CVec(m.data(), n),
                         foundation::Mat(p.inertia, 3, 3), foundation::Vec(p.pmoment, 3),
                         foundation::Mat(p.paxis, 3, 3));
  return p;
}

// Two masses a distance d apart: I = m1 m2 / (m1 + m2) d^2 twice, then 0.
TEST(MomInertia, DiatomicHasTheReducedMassMoment) {
  const double d = 1.2, m1 = 3.0, m2 = 5.0;
  const Principal p = principal({0.3, -0.2, 0.7, 0.3, -0.2, 0.7 + d}, {m1, m2});
  const double I = m1 * m2 / (m1 + m2) * d * d;
  EXPECT_NEAR(p.pmoment[0], I, 1e-12);
  EXPECT_NEAR(p.pmoment[1], I, 1e-12);
  EXPECT_NEAR(p.pmoment[2], 0.0, 1e-12);
  // The zero moment belongs to the molecular axis.
  EXPECT_NEAR(std::fabs(p.paxis[6 + 2]), 1.0, 1e-12);
}

// Principal moments do not change under rotation and translation; the
// tensor is symmetric and its axes orthonormal.
TEST(MomInertia, InvariantUnderRigidMotion) {
  const std::vector<double> m = {16.0, 1.0, 1.0, 12.0};
  const std::vector<double> xyz = {0.0, 0.0, 0.1, 0.0, 0.76, -0.47, 0.0, -0.76, -0.47, 0.4, 0.3, 1.2};
  const Principal a = principal(xyz, m);
  const double c = std::cos(0.7), s = std::sin(0.7);
  std::vector<double> moved(xyz.size());
  for (size_t i = 0; i < m.size(); ++i) {
    const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
    moved[3 * i] = c * x - s * z + 2.0;
    moved[3 * i + 1] = y - 1.0;
    moved[3 * i + 2] = s * x + c * z + 0.5;
  }
  const Principal b = principal(moved, m);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.pmoment[k], b.pmoment[k], 1e-12 * a.pmoment[0]);
  EXPECT_GE(a.pmoment[0], a.pmoment[1]);
  EXPECT_GE(a.pmoment[1], a.pmoment[2]);
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 3; ++l) {
      EXPECT_EQ(a.inertia[k + 3 * l], a.inertia[l + 3 * k]);
      double dot = 0.0;
      for (int i = 0; i < 3; ++i) dot += a.paxis[i + 3 * k] * a.paxis[i + 3 * l];
      EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-12);
    }
}

}  // namespace
