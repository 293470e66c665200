// The fills of the symmetry-reduced gradients on synthetic gradients, without
// an SCF: the ammonia reconstruction returns a C3v gradient unchanged, the
// angle tests of water and ammonia pick their branches at the tolerance, and
// a table name with a wrong atom count stops.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "gradient/gradient.h"
#include "gradient/named_molecule_gradient.hpp"
#include "support/expect_stop.h"

namespace {

using gradient::NamedMolecule;
using gradient::Triple;

constexpr double kPi = 3.141592653589793;
constexpr double c = 0.8660254037844386;

// The named gradient of a geometry whose electronic gradient of atom a is
// given(a); the charges are zero, so no nuclear repulsion enters.  Records the
// atoms whose gradient was asked for.
struct SyntheticRun {
  std::vector<double> grad;
  std::set<int32_t> computed;

  SyntheticRun(NamedMolecule m, const std::vector<double>& xyz, const std::vector<Triple>& given) {
    const int32_t natom = static_cast<int32_t>(xyz.size() / 3);
    const std::vector<int32_t> ghosts(natom, 0);
    grad.assign(3 * natom, 99.0);
    gradient::named_molecule_gradient(
        m, foundation::CIVec(ghosts.data(), natom), foundation::CMat(xyz.data(), 3, natom),
        [&](int32_t a) {
          computed.insert(a);
          return given[a - 1];
        },
        foundation::Mat(grad.data(), 3, natom), "test");
  }
  double operator()(int comp, int atom) const { return grad[3 * (atom - 1) + comp - 1]; }
};

// Ammonia-like frame: atom 1 at height h on the z axis, atom 2 on +y, atoms
// 3 and 4 its images under 120 and 240 degrees (atom 3 at x < 0).
std::vector<double> pyramid(double h) {
  return {0, 0, h, 0, 1, 0, -c, -0.5, 0, c, -0.5, 0};
}

// The C3v gradient atom 1 (0, 0, -3k), atom 2 (0, l, k) and its images.
std::vector<Triple> c3v_gradient(double k, double l) {
  return {{0, 0, -3 * k}, {0, l, k}, {-c * l, -0.5 * l, k}, {c * l, -0.5 * l, k}};
}

TEST(NamedMoleculeFill, AmmoniaReconstructionReturnsASymmetricGradient) {
  const double cases[][2] = {{0.31, -0.72}, {-0.05, 1.3}, {2.0e-3, 4.0e-4}, {-1.7, -0.2}};
  for (const auto& [k, l] : cases) {
    const std::vector<Triple> g = c3v_gradient(k, l);
    const SyntheticRun run(NamedMolecule::nh3, pyramid(0.38), g);
    EXPECT_EQ(run.computed, (std::set<int32_t>{1, 2}));
    for (int a = 1; a <= 4; ++a)
      for (int comp = 1; comp <= 3; ++comp)
        EXPECT_NEAR(run(comp, a), g[a - 1][comp - 1], 1e-12 * std::abs(g[a - 1][comp - 1]))
            << "k " << k << " l " << l << " atom " << a << " component " << comp;
  }
}

// A pure umbrella gradient (J = 0 up to rounding, either sign) and one with
// J < 0 keep their z components: K = |g_2| with the sign of g_2z.
TEST(NamedMoleculeFill, AmmoniaWithoutInPlaneGradientKeepsTheUmbrella) {
  const SyntheticRun umbrella(NamedMolecule::nh3, pyramid(0.38), c3v_gradient(-0.4, 0.0));
  const SyntheticRun heavy_apex(NamedMolecule::nh3, pyramid(0.38),
                                {{0.1, 0.2, 5.0}, {0.0, 0.03, -0.4}, {0, 0, 0}, {0, 0, 0}});
  const double k = -std::sqrt(0.03 * 0.03 + 0.4 * 0.4);
  for (int a = 2; a <= 4; ++a) {
    EXPECT_NEAR(umbrella(3, a), -0.4, 1e-12);
    EXPECT_NEAR(heavy_apex(3, a), k, 1e-12);
    for (int comp = 1; comp <= 2; ++comp) EXPECT_EQ(heavy_apex(comp, a), 0.0);
  }
  EXPECT_NEAR(umbrella(3, 1), 1.2, 1e-12);
  EXPECT_NEAR(heavy_apex(3, 1), -3 * k, 1e-12);
}

// Water-like frame: atom 1 at the origin, atoms 2 and 3 at angle theta
// (degrees) in the yz plane, atom 2 on +y.
std::vector<double> bent(double theta) {
  const double s = std::sin(theta / 2 * kPi / 180), co = std::cos(theta / 2 * kPi / 180);
  return {0, 0, 0, 0, s, -co, 0, -s, -co};
}

TEST(NamedMoleculeFill, WaterAngleTestPicksTheLinearOrBentBranch) {
  const std::vector<Triple> g = {{0.2, 0.3, -0.8}, {0.1, -0.5, 0.35}, {0.7, 0.7, 0.7}};
  for (double theta : {180.0, 180.0 - 0.5e-5}) {
    const SyntheticRun run(NamedMolecule::h2o, bent(theta), g);
    EXPECT_EQ(run.computed, std::set<int32_t>{2}) << theta;
    const double want[3][3] = {{0, 0, 0}, {0, 0, 0.35}, {0, 0, -0.35}};
    for (int a = 1; a <= 3; ++a)
      for (int comp = 1; comp <= 3; ++comp) EXPECT_EQ(run(comp, a), want[a - 1][comp - 1]) << theta;
  }
  // Bent: S = (0.8 + 0.35)/3 carries the sign of each atom's own z.
  const SyntheticRun run(NamedMolecule::h2o, bent(179.9999), g);
  EXPECT_EQ(run.computed, (std::set<int32_t>{1, 2}));
  const double S = (0.8 + 0.35) / 3.0;
  const double want[3][3] = {{0, 0, -2 * S}, {0, -0.5, S}, {0, 0.5, S}};
  for (int a = 1; a <= 3; ++a)
    for (int comp = 1; comp <= 3; ++comp) EXPECT_DOUBLE_EQ(run(comp, a), want[a - 1][comp - 1]) << a << comp;
}

// Atoms 2, 3, 4 in the xy plane around atom 1, the angle 2-1-3 = theta.
std::vector<double> planar(double theta) {
  const double t = theta * kPi / 180;
  return {0, 0, 0, 0, 1, 0, -std::sin(t), std::cos(t), 0, std::sin(t), std::cos(t), 0};
}

TEST(NamedMoleculeFill, AmmoniaAngleTestPicksThePlanarBranch) {
  const std::vector<Triple> g = {{0.1, 0.2, 0.3}, {0.4, -0.6, 0.5}, {0, 0, 0}, {0, 0, 0}};
  for (double theta : {120.0 - 0.5e-5, 120.0, 120.0 + 0.5e-5}) {
    const SyntheticRun run(NamedMolecule::nh3, planar(theta), g);
    EXPECT_EQ(run.computed, std::set<int32_t>{2}) << theta;
    const double want[4][3] = {{0, 0, 0}, {0, -0.6, 0}, {c * 0.6, 0.3, 0}, {-c * 0.6, 0.3, 0}};
    for (int a = 1; a <= 4; ++a)
      for (int comp = 1; comp <= 3; ++comp) EXPECT_EQ(run(comp, a), want[a - 1][comp - 1]) << theta;
  }
  for (double theta : {120.0 - 2e-5, 120.0 + 2e-5}) {
    const SyntheticRun run(NamedMolecule::nh3, planar(theta), g);
    EXPECT_EQ(run.computed, (std::set<int32_t>{1, 2})) << theta;
  }
}

// A type name, or a member, with another atom count than the type's.
TEST(NamedMoleculeFill, WrongAtomCountStops) {
  const int32_t natom = 4, zero = 0;
  const int32_t Z[4] = {8, 1, 1, 1};
  double xyz[12] = {}, grad[12] = {}, none = 0.0;
  int32_t ints[8] = {};
  const std::string molname = foundation::padded("H2O", 20);
  EXPECT_STOPS(::grademol_hf(molname.data(), &natom, Z, xyz, &zero, &zero, ints, ints, &zero, ints, ints, ints, ints,
                             ints, ints, ints, ints, &none, &none, &none, &none, &none, &none, grad),
               " Wrong number of atoms in grademol_hf (3 for H2O). natom= 4");
  const int32_t three = 3;
  const std::vector<Triple> g(3);
  EXPECT_STOPS(SyntheticRun(NamedMolecule::ch4, std::vector<double>(9, 0.0), g),
               "(5 for ch4). natom= 3");
  EXPECT_STOPS(::grademol_hf_typenh3(&three, Z, xyz, &zero, &zero, ints, ints, &zero, ints, ints, ints, ints, ints,
                                     ints, ints, ints, &none, &none, &none, &none, &none, &none, grad),
               " Wrong number of atoms in grademol_hf_typenh3 (4 for nh3). natom= 3");
}

}  // namespace
