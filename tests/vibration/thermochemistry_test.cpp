// Thermochemistry of water against the values of an independent treatment
// (psi4 1.3.2's RHF/6-31G* Hessian with atomic weights, nothing projected)
// and the limits the formulas must reach.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "near_linear_model.hpp"
#include "vibration/mom_inertia.hpp"
#include "vibration/normal_modes.hpp"
#include "vibration/thermochemistry.hpp"
#include "water_fixture.hpp"

namespace {

using foundation::CMat;
using foundation::CVec;
using foundation::Vec;

constexpr double kKT = 0.02569257912065;

struct Thermo {
  double etherm[4], ctherm[4], stherm[3];
};

Thermo thermo(int32_t linear, int32_t sigma, double mtotal, const double* pmoment, const std::vector<double>& vibeig,
              double scalefac) {
  Thermo t{};
  const int64_t n3 = static_cast<int64_t>(vibeig.size());
  vibration::thermalenergy(linear, CVec(vibeig.data(), n3), scalefac, Vec(t.etherm, 4), Vec(t.ctherm, 4));
  vibration::entropy(linear, sigma, mtotal, CVec(pmoment, 3), CVec(vibeig.data(), n3), scalefac, Vec(t.stherm, 3));
  return t;
}

class WaterThermo : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<double> xyz = vibration_test::water_xyz();
    masses = vibration_test::water_masses();
    for (double m : masses) mtotal += m;
    double inertia[9], paxis[9];
    vibration::mom_inertia(CMat(xyz.data(), 3, 3), CVec(masses.data(), 3), foundation::Mat(inertia, 3, 3),
                           Vec(pmoment, 3), foundation::Mat(paxis, 3, 3));
    vibeig = {0, 0, 0, 0, 0, 0, 1.31695153e-8, 6.54024810e-8, 6.92570844e-8};
  }
  std::vector<double> masses, vibeig;
  double mtotal = 0.0, pmoment[3] = {};
};

#define EXPECT_REL(a, b, rel) EXPECT_NEAR(a, b, (rel) * std::fabs(b))

// Reference values of the same Hessian treated so; S in eV/K is 34.609,
// 10.376 and 0.003 cal/mol/K (the rotational part with moments about the
// centre of mass, as NWChem's 10.371 with its masses).
TEST_F(WaterThermo, MatchesTheReferenceWithoutScaling) {
  const Thermo t = thermo(0, 2, mtotal, pmoment, vibeig, 0.0);
  EXPECT_REL(t.etherm[2], 3.367267e-5, 1e-6);
  EXPECT_REL(t.ctherm[2], 0.0115541, 5e-6);
  EXPECT_REL(t.stherm[0], 1.500791e-3, 1e-6);
  EXPECT_REL(t.stherm[1], 4.499527e-4, 1e-6);
  EXPECT_REL(t.stherm[2], 1.257511e-7, 1e-6);
  const double classical[4] = {1.5 * kKT, 1.5 * kKT, 0.0, kKT};
  for (int i : {0, 1, 3}) EXPECT_DOUBLE_EQ(t.etherm[i], classical[i]);
  EXPECT_EQ(t.ctherm[0], 1.5);
  EXPECT_EQ(t.ctherm[1], 1.5);
  EXPECT_EQ(t.ctherm[3], 1.0);
  // A factor of 1 changes nothing.
  const Thermo one = thermo(0, 2, mtotal, pmoment, vibeig, 1.0);
  EXPECT_EQ(one.stherm[2], t.stherm[2]);
  EXPECT_EQ(one.etherm[2], t.etherm[2]);
}

TEST_F(WaterThermo, ScaledModesRaiseTheVibrationalEntropy) {
  const Thermo t = thermo(0, 2, mtotal, pmoment, vibeig, 0.8985);
  EXPECT_REL(t.stherm[2], 2.796839e-7, 1e-6);
}

// Imaginary modes and the zeros of ghost atoms in the summed range add
// nothing (and no NaN); neither do the six external modes, whatever they hold.
TEST_F(WaterThermo, ModesWithoutPositiveEigenvalueAddNothing) {
  const Thermo ref = thermo(0, 2, mtotal, pmoment, vibeig, 0.0);
  std::vector<double> more = vibeig;
  more[0] = 1e-3, more[3] = -2e-8;
  more.insert(more.end(), {-4e-8, 0.0, 0.0});
  const Thermo t = thermo(0, 2, mtotal, pmoment, more, 0.0);
  EXPECT_EQ(t.etherm[2], ref.etherm[2]);
  EXPECT_EQ(t.ctherm[2], ref.ctherm[2]);
  EXPECT_EQ(t.stherm[2], ref.stherm[2]);
}

// A diatomic: rotation kT and k, one mode (6) in the sums, and the
// rotational entropy from pmoment(2) and sigma: q_r = kT / (2 B hbar c pi) /
// sigma, here checked through the ratio of two symmetry numbers.  A mode far
// above kT contributes (almost) nothing and stays finite.
TEST(Thermochemistry, LinearMolecule) {
  const double pm[3] = {0.5e9, 0.5e9, 0.0};
  std::vector<double> vibeig(6, 0.0);
  vibeig[5] = 2.0e-7;  // about 0.88 eV
  const Thermo one = thermo(1, 1, 2.0e10, pm, vibeig, 0.0);
  const Thermo two = thermo(1, 2, 2.0e10, pm, vibeig, 0.0);
  EXPECT_DOUBLE_EQ(one.etherm[1], kKT);
  EXPECT_EQ(one.ctherm[1], 1.0);
  EXPECT_NEAR(one.stherm[1] - two.stherm[1], kKT / 298.15 * std::log(2.0), 1e-15);
  const double x = std::sqrt(vibeig[5]) * 1973.269717 / kKT;
  EXPECT_NEAR(one.etherm[2], x * kKT / (std::exp(x) - 1.0), 1e-18);
  EXPECT_GT(one.etherm[2], 0.0);
  std::vector<double> stiff(6, 0.0);
  stiff[5] = 1.0;  // 1973 eV: exp(x) overflows a double
  const Thermo t = thermo(1, 1, 2.0e10, pm, stiff, 0.0);
  EXPECT_EQ(t.etherm[2], 0.0);
  EXPECT_EQ(t.ctherm[2], 0.0);
  EXPECT_EQ(t.stherm[2], 0.0);
}

// HCN of a valence force field with H moved off the axis, taken through the
// chain the driver runs (moments, linear flag, normal modes, thermochemistry):
// the rotational and vibrational entropy, the thermal energy and the
// zero-point energy follow those of the linear molecule, and the rotational
// entropy is never negative (a 1e-4 angstrom offset gave -9.4 J/mol/K).
TEST(Thermochemistry, NearLinearMoleculeFollowsTheLinearOne) {
  struct Chain {
    Thermo t;
    double zpve = 0.0;
  };
  auto chain = [](double off) {
    const std::vector<double> xyz = near_linear::geometry(off), &m = near_linear::kMasses;
    double inertia[9], pmoment[3], paxis[9];
    vibration::mom_inertia(CMat(xyz.data(), 3, 3), CVec(m.data(), 3), foundation::Mat(inertia, 3, 3),
                           Vec(pmoment, 3), foundation::Mat(paxis, 3, 3));
    const std::vector<int32_t> z = {1, 6, 7};
    const std::vector<double> hess = near_linear::hessian(xyz, std::numbers::pi);
    std::vector<double> eig(9), vec(81);
    const int32_t linear = vibration::normal_modes(
        foundation::CIVec(z.data(), 3), CVec(m.data(), 3), CMat(xyz.data(), 3, 3),
        vibration::linear_moments(CVec(pmoment, 3)) ? 1 : 0, CMat(hess.data(), 9, 9), Vec(eig.data(), 9),
        foundation::Mat(vec.data(), 9, 9));
    Chain c{thermo(linear, 1, m[0] + m[1] + m[2], pmoment, eig, 0.0)};
    for (size_t i = linear == 1 ? 5 : 6; i < eig.size(); ++i) c.zpve += 0.5 * std::sqrt(eig[i]) * 1973.269717;
    return c;
  };
  const Chain line = chain(0.0);
  for (const double off : {3e-5, 1e-4, 1e-3, 1e-2}) {
    SCOPED_TRACE(off);
    const Chain c = chain(off);
    EXPECT_GT(c.t.stherm[1], 0.0);
    const double rel = off <= 1e-3 ? 1e-6 : 1e-3;
    EXPECT_REL(c.t.stherm[1], line.t.stherm[1], rel);
    EXPECT_REL(c.t.stherm[2], line.t.stherm[2], 10 * rel);
    EXPECT_REL(c.t.etherm[2], line.t.etherm[2], 10 * rel);
    EXPECT_REL(c.zpve, line.zpve, rel);
  }
}

TEST(CenterMass, GhostsWeighNothing) {
  const std::vector<double> m = {1.0, 0.0, 3.0};
  const std::vector<double> xyz = {0, 0, 0, 9, 9, 9, 4, -2, 1};
  double com[3];
  vibration::center_mass(CVec(m.data(), 3), CMat(xyz.data(), 3, 3), Vec(com, 3));
  EXPECT_DOUBLE_EQ(com[0], 3.0);
  EXPECT_DOUBLE_EQ(com[1], -1.5);
  EXPECT_DOUBLE_EQ(com[2], 0.75);
}

}  // namespace
