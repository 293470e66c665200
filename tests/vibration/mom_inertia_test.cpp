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

// Linear by the moments: HCN with H off the axis up to 1e-3 angstrom (0.05
// degree) is linear, at 1e-2 (0.5 degree) it is not; a diatomic is; water
// and HNCO (H 1.01 angstrom from N at 128 degrees, N-C-O linear: its
// smallest moment is 1e-2 of its largest) are not.
TEST(MomInertia, LinearMomentsTolerance) {
  const double amu = 1822.8885 * 510998.9273, mh = 1.00794 * amu, mc = 12.0107 * amu, mn = 14.0067 * amu,
               mo = 15.9994 * amu;
  struct Case {
    const char* name;
    std::vector<double> xyz, m;
    bool linear;
  };
  auto hcn = [&](double off) { return std::vector<double>{off, 0, -1.06, 0, 0, 0, 0, 0, 1.13}; };
  const double hx = 1.01 * std::sin(128.0 / 180 * 3.141592653589793), hz = 1.01 * std::cos(128.0 / 180 * 3.141592653589793);
  const Case cases[] = {
      {"HCN", hcn(0.0), {mh, mc, mn}, true},
      {"HCN 1e-4", hcn(1e-4), {mh, mc, mn}, true},
      {"HCN 1e-3", hcn(1e-3), {mh, mc, mn}, true},
      {"HCN 1e-2", hcn(1e-2), {mh, mc, mn}, false},
      {"CO", {0.3, -0.2, 0.7, 0.3, -0.2, 1.83}, {mc, mo}, true},
      {"water", {0.0, 0.0, 0.1, 0.0, 0.76, -0.47, 0.0, -0.76, -0.47}, {mo, mh, mh}, false},
      {"HNCO", {hx, 0, hz, 0, 0, 0, 0, 0, 1.21, 0, 0, 2.38}, {mh, mn, mc, mo}, false},
  };
  for (const Case& c : cases) {
    const Principal p = principal(c.xyz, c.m);
    EXPECT_EQ(vibration::linear_moments(foundation::CVec(p.pmoment, 3)), c.linear) << c.name;
  }
}

}  // namespace
