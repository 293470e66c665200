// IR intensities, Raman activities and the broadened spectrum on cases whose
// answer follows from the formulas' units and shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vibration/intensities.hpp"

namespace {

using foundation::CMat;
using foundation::CVec;
using foundation::Vec;

constexpr double kAmu = 1822.8885 * 510998.9273;
constexpr double kBohr = 0.5291772108805446;
constexpr double kPi = 3.141592653589793;

std::vector<double> identity(int64_t n) {
  std::vector<double> v(n * n, 0.0);
  for (int64_t i = 0; i < n; ++i) v[i + n * i] = 1.0;
  return v;
}

// One atom of 1 amu, dmu = 1 e along one direction per mode: 974.8647
// km/mol per e^2/amu.  A ghost in front (zero mass, NaN rows) is skipped and
// the real atom's rows pair with the packed rows 1..3 of vibvec.
TEST(IrIntensity, UnitDipoleDerivativeGivesTheConversionFactor) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> matom = {0.0, kAmu};
  std::vector<double> dmu(18, 0.0);  // (6,3)
  for (int r = 0; r < 3; ++r) dmu[r] = dmu[r + 6] = dmu[r + 12] = nan;
  dmu[3 + 0] = 1.0;        // x of atom 2 moves mu_x
  dmu[4 + 6] = 2.0;        // y moves mu_y
  dmu[5 + 12] = -1.0;      // z moves mu_z
  dmu[5 + 0] = 1.0;        // and mu_x
  const std::vector<double> vibvec = [] {
    std::vector<double> v(36, 0.0);
    for (int i = 0; i < 3; ++i) v[i + 6 * i] = 1.0;
    return v;
  }();
  std::vector<double> irint(6, -1.0);
  vibration::irintensity(CVec(matom.data(), 2), kBohr, CMat(dmu.data(), 6, 3), CMat(vibvec.data(), 6, 6),
                         Vec(irint.data(), 6));
  const double per_e2_amu = 974.8647;
  EXPECT_NEAR(irint[0], per_e2_amu, 1e-4);
  EXPECT_NEAR(irint[1], 4.0 * per_e2_amu, 4e-4);
  EXPECT_NEAR(irint[2], 2.0 * per_e2_amu, 2e-4);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(irint[i], 0.0);
}

struct RamanCase {
  const char* name;
  double dalpha[9];  // column-major xx yx zx xy yy zy xz yz zz
  double rmact, depol;
};

// One atom of 1 amu moved along x: activity 45 a^2 + 7 gamma^2 (Å⁴/amu).
TEST(RmIntensity, ActivityAndDepolarisation) {
  const RamanCase cases[] = {
      {"isotropic: gamma = 0", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 45.0, 0.0},
      {"a = 0: depolarisation 3/4", {0, 1, 0, 1, 0, 0, 0, 0, 0}, 21.0, 0.75},
      {"diagonal xx only", {3, 0, 0, 0, 0, 0, 0, 0, 0}, 45.0 + 63.0, 27.0 / 81.0},
      {"activity below 1e-5: no ratio", {0, 5e-4, 0, 5e-4, 0, 0, 0, 0, 0}, 5.25e-6, 0.0},
  };
  const std::vector<double> matom = {kAmu};
  const std::vector<double> vibvec = identity(3);
  for (const RamanCase& c : cases) {
    std::vector<double> dalpha(27, 0.0);  // (3,9): row 1 is the x displacement
    for (int m = 0; m < 9; ++m) dalpha[3 * m] = c.dalpha[m];
    std::vector<double> rmact(3, -1.0), depol(3, -1.0);
    vibration::rmintensity(CVec(matom.data(), 1), CMat(dalpha.data(), 3, 9), CMat(vibvec.data(), 3, 3),
                           Vec(rmact.data(), 3), Vec(depol.data(), 3));
    EXPECT_NEAR(rmact[0], c.rmact, 1e-12 * (1.0 + c.rmact)) << c.name;
    EXPECT_NEAR(depol[0], c.depol, 1e-12) << c.name;
    EXPECT_EQ(rmact[1], 0.0) << c.name;
    EXPECT_EQ(depol[1], 0.0) << c.name;
  }
}

struct Spectrum {
  std::vector<double> v;
  int32_t npts;
  double at(int k, int64_t p) const { return v[(k - 1) + 5 * (p - 1)]; }
};

Spectrum spectrum(int32_t linear, const std::vector<double>& vibeig, const std::vector<double>& irint,
                  const std::vector<double>& rmact, double scalefac, int32_t npts, double kmin, double kmax) {
  const int64_t n3 = static_cast<int64_t>(vibeig.size());
  Spectrum s{std::vector<double>(5 * npts, -1.0), npts};
  vibration::spectrum(linear, CVec(vibeig.data(), n3), CVec(irint.data(), n3), CVec(rmact.data(), n3), scalefac,
                      npts, kmin, kmax, foundation::Mat(s.v.data(), 5, npts));
  return s;
}

double eig_of(double wave_number) {
  const double x = wave_number * 6.283185307179586 * 1.0e-8;
  return x * x;
}

// A triatomic with one band at 1000 cm^-1 on the driver's grid: 2/(10 pi) I
// at the centre, half of it 5 cm^-1 away; scaled bands move to 0.9 times the
// centre; the external modes, an imaginary mode and a ghost's zero add
// nothing.
TEST(Spectrum, LorentzianBandOnTheDriverGrid) {
  std::vector<double> vibeig(9, 0.0), irint(9, 0.0), rmact(9, 0.0);
  for (int i = 0; i < 6; ++i) vibeig[i] = 1e-12, irint[i] = rmact[i] = 1e6;  // external modes
  vibeig[6] = -eig_of(500.0), irint[6] = rmact[6] = 1e6;                    // imaginary
  vibeig[7] = eig_of(1000.0), irint[7] = 80.0, rmact[7] = 6.0;
  vibeig[8] = 0.0, irint[8] = rmact[8] = 1e6;                               // ghost zero
  const Spectrum s = spectrum(0, vibeig, irint, rmact, 0.9, 4501, 0.0, 4500.0);
  const double peak = 2.0 / (10.0 * kPi);
  for (int64_t p : {int64_t{1}, int64_t{1001}, int64_t{4501}}) EXPECT_DOUBLE_EQ(s.at(1, p), p - 1.0);
  EXPECT_NEAR(s.at(2, 1001), peak * 80.0, 1e-9);
  EXPECT_NEAR(s.at(3, 1001), peak * 6.0, 1e-9);
  EXPECT_NEAR(s.at(2, 996), peak * 40.0, 1e-9);
  EXPECT_NEAR(s.at(2, 1006), peak * 40.0, 1e-9);
  EXPECT_NEAR(s.at(4, 901), peak * 80.0, 1e-9);
  EXPECT_NEAR(s.at(5, 901), peak * 6.0, 1e-9);
  // The band's area over the grid is its intensity, up to the Lorentzian's
  // tails beyond the grid (about w/(pi (4500-1000)) and w/(pi 1000)).
  double area = 0.0;
  for (int64_t p = 1; p <= 4501; ++p) {
    ASSERT_TRUE(std::isfinite(s.at(2, p)));
    area += s.at(2, p);
  }
  EXPECT_NEAR(area, 80.0, 80.0 * 0.005);
}

TEST(Spectrum, ScaleFactorZeroLeavesScaledColumnsEmpty) {
  std::vector<double> vibeig(9, 0.0), irint(9, 1.0), rmact(9, 1.0);
  vibeig[6] = eig_of(1600.0), vibeig[7] = eig_of(3600.0), vibeig[8] = eig_of(3700.0);
  const Spectrum s = spectrum(0, vibeig, irint, rmact, 0.0, 451, 0.0, 4500.0);
  for (int64_t p = 1; p <= 451; ++p) {
    EXPECT_EQ(s.at(4, p), 0.0);
    EXPECT_EQ(s.at(5, p), 0.0);
  }
  EXPECT_GT(s.at(2, 161), 0.06);
}

// A linear molecule's mode 6 is vibrational; for a non-linear one it is not.
TEST(Spectrum, LinearMoleculeCountsModeSix) {
  std::vector<double> vibeig(6, 0.0), irint(6, 0.0), rmact(6, 0.0);
  vibeig[5] = eig_of(2000.0), irint[5] = 10.0;
  const Spectrum lin = spectrum(1, vibeig, irint, rmact, 0.0, 4501, 0.0, 4500.0);
  const Spectrum bent = spectrum(0, vibeig, irint, rmact, 0.0, 4501, 0.0, 4500.0);
  EXPECT_NEAR(lin.at(2, 2001), 2.0 / (10.0 * kPi) * 10.0, 1e-9);
  EXPECT_EQ(bent.at(2, 2001), 0.0);
}

TEST(Spectrum, SinglePointSitsAtKmin) {
  std::vector<double> vibeig(9, 0.0), irint(9, 0.0), rmact(9, 0.0);
  vibeig[8] = eig_of(1000.0), irint[8] = 5.0;
  const Spectrum s = spectrum(0, vibeig, irint, rmact, 0.0, 1, 1000.0, 4500.0);
  EXPECT_EQ(s.at(1, 1), 1000.0);
  EXPECT_NEAR(s.at(2, 1), 2.0 / (10.0 * kPi) * 5.0, 1e-9);
}

}  // namespace
