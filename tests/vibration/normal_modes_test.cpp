// Normal modes of known Hessians and the frequency scale-factor table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/expect_stop.h"
#include "vibration/normal_modes.hpp"
#include "vibration/scale_factors.hpp"
#include "water_fixture.hpp"

namespace {

using foundation::CIVec;
using foundation::CMat;
using foundation::CVec;

constexpr double kAmu = 1822.8885 * 510998.9273;
double wave_number(double eig) { return std::sqrt(eig) / 6.283185307179586 * 1.0e8; }

struct Modes {
  std::vector<double> eig, vec;
  double at(int64_t row, int64_t col) const { return vec[(row - 1) + (col - 1) * eig.size()]; }
};

Modes modes(const std::vector<int>& z, const std::vector<double>& m, const std::vector<double>& hess) {
  const int64_t n = static_cast<int64_t>(z.size()), n3 = 3 * n;
  const std::vector<int32_t> zatom(z.begin(), z.end());
  Modes out{std::vector<double>(n3, -1.0), std::vector<double>(n3 * n3, -1.0)};
  vibration::vibration(CIVec(zatom.data(), n), CVec(m.data(), n), CMat(hess.data(), n3, n3),
                       foundation::Vec(out.eig.data(), n3), foundation::Mat(out.vec.data(), n3, n3));
  return out;
}

// A spring of constant k along z between atoms ia and ib of natom atoms.
std::vector<double> spring(int natom, int ia, int ib, double k) {
  const int n3 = 3 * natom;
  std::vector<double> h(n3 * n3, 0.0);
  const int za = 3 * ia + 2, zb = 3 * ib + 2;
  h[za + n3 * za] = h[zb + n3 * zb] = k;
  h[za + n3 * zb] = h[zb + n3 * za] = -k;
  return h;
}

// A diatomic with force constant k: the stretch is (omega/c)^2 = k/mu, the
// five external modes are zero; the stretch vector is (sqrt m2, -sqrt m1)
// normalised, with its larger element (the lighter atom's) made positive.
TEST(Vibration, DiatomicStretchIsForceConstantOverReducedMass) {
  const double k = 35.0, m1 = 1.00794 * kAmu, m2 = 18.9984 * kAmu;
  const Modes d = modes({1, 9}, {m1, m2}, spring(2, 0, 1, k));
  const double mu = m1 * m2 / (m1 + m2);
  EXPECT_NEAR(d.eig[5], k / mu, 1e-12 * k / mu);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(d.eig[i], 0.0, 1e-14 * k / mu);
  const double norm = std::sqrt(m1 + m2);
  EXPECT_NEAR(d.at(3, 6), std::sqrt(m2) / norm, 1e-12);
  EXPECT_NEAR(d.at(6, 6), -std::sqrt(m1) / norm, 1e-12);
  for (int64_t j = 1; j <= 6; ++j) {
    double dot = 0.0;
    for (int64_t i = 1; i <= 6; ++i) dot += d.at(i, j) * d.at(i, 6);
    EXPECT_NEAR(dot, j == 6 ? 1.0 : 0.0, 1e-12);
  }
}

// Equal masses give the stretch (-x, +x) or (+x, -x): the first of the two
// equal magnitudes decides, so row 3 comes out positive either way.
TEST(Vibration, SignRuleLetsTheFirstOfEqualMagnitudesDecide) {
  const Modes d = modes({1, 1}, {kAmu, kAmu}, spring(2, 0, 1, 20.0));
  EXPECT_NEAR(d.at(3, 6), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(d.at(6, 6), -std::sqrt(0.5), 1e-12);
  for (int64_t j = 1; j <= 6; ++j) {
    int64_t top = 1;
    for (int64_t i = 2; i <= 6; ++i)
      if (std::fabs(d.at(i, j)) > std::fabs(d.at(top, j))) top = i;
    EXPECT_GE(d.at(top, j), 0.0) << "column " << j;
  }
}

// A ghost between the two atoms: its rows and columns of hess (here NaN, and
// its zero mass) are never read, the real atoms' coordinates close up, and
// the last three eigenvalues, rows and columns are zero.
TEST(Vibration, GhostAtomIsSkippedAndModesArePacked) {
  const double m1 = 12.0107 * kAmu, m2 = 15.9994 * kAmu;
  const Modes ref = modes({6, 8}, {m1, m2}, spring(2, 0, 1, 120.0));
  std::vector<double> h = spring(3, 0, 2, 120.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 9; ++i)
    for (int g = 3; g < 6; ++g) h[i + 9 * g] = h[g + 9 * i] = nan;
  const Modes d = modes({6, 0, 8}, {m1, 0.0, m2}, h);
  for (int64_t j = 1; j <= 9; ++j) {
    EXPECT_EQ(d.eig[j - 1], j <= 6 ? ref.eig[j - 1] : 0.0);
    for (int64_t i = 1; i <= 9; ++i)
      EXPECT_EQ(d.at(i, j), i <= 6 && j <= 6 ? ref.at(i, j) : 0.0) << i << " " << j;
  }
}

// A NaN in a real atom's element stops with its packed indices: the ghost
// atom 1 shifts atom 2's z coordinate (6) to packed index 3.
TEST(Vibration, NaNStopsWithPackedIndices) {
  std::vector<double> h = spring(2, 0, 1, 1.0);
  h[5 + 6 * 5] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_STOPS(modes({0, 1}, {0.0, kAmu}, h), "NaN is detected in vibration. 3 3");
}

TEST(Vibration, NoRealAtomGivesAllZero) {
  const Modes d = modes({0, 0}, {0.0, 0.0}, std::vector<double>(36, 1.0));
  for (double e : d.eig) EXPECT_EQ(e, 0.0);
  for (double v : d.vec) EXPECT_EQ(v, 0.0);
}

// Water with psi4's Hessian, atomic weights, nothing projected: the three
// wave numbers of the same Hessian treated so (reference README), and the
// six external ones below 10 cm^-1.
TEST(Vibration, WaterHessianGivesThePublishedWaveNumbers) {
  const Modes d = modes(vibration_test::water_charges(), vibration_test::water_masses(),
                        vibration_test::water_hessian());
  for (int i = 0; i < 6; ++i) EXPECT_LT(wave_number(std::fabs(d.eig[i])), 10.0);
  const double expected[3] = {1826.438, 4070.214, 4188.439};
  // The eigenvalues themselves are the ones the thermochemistry tests take.
  const double eig[3] = {1.31695153e-8, 6.54024810e-8, 6.92570844e-8};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(wave_number(d.eig[6 + i]), expected[i], 0.002);
    EXPECT_NEAR(d.eig[6 + i], eig[i], 1e-6 * eig[i]);
  }
  double zpve = 0.0;
  for (int i = 6; i < 9; ++i) zpve += 0.5 * std::sqrt(d.eig[i]) * 1973.269717;
  EXPECT_NEAR(zpve, 0.625196, 1e-5);
}

struct ScaleCase {
  const char* theory;
  const char* basis;
  double factor;
};

TEST(Anharmonic, TableLookup) {
  const ScaleCase cases[] = {
      {"HF", "6-31GxC", 0.8985},     {"HF", "6-31Gx", 0.8985},    {"HF", "6-31GxxC", 0.9026},
      {"RPA", "STO-3G", 0.8165},     {"TDA", "3-21GC", 0.9056},   {"SVWN3", "6-31Gx", 0.9813},
      {"SVWN3", "6-31Gxx", 0.9813},  {"BLYP", "cc-pVDZ", 1.0016}, {"B3LYP3", "6-31+GxxC", 0.9642},
      {"B3LYP3", "aug-cc-pVDZ", 0.9704},
      {"B3LYP", "6-31Gx", 0.0},      {"MP2", "6-31Gx", 0.0},      {"hf", "6-31Gx", 0.0},
      {"HF", "6-31++Gxx", 0.0},      {"HF", "6-21G", 0.0},        {"HF", "cc-pVDZC", 0.0},
      {"HF", " 6-31Gx", 0.0},
  };
  for (const ScaleCase& c : cases) {
    // Blank-padded fixed-width fields, as the run settings hold them.
    const std::string theory = (std::string(c.theory) + std::string(10, ' ')).substr(0, 10);
    const std::string basis = (std::string(c.basis) + std::string(20, ' ')).substr(0, 20);
    EXPECT_EQ(vibration::anharmonic(theory, basis), c.factor) << c.theory << " " << c.basis;
  }
}

}  // namespace
