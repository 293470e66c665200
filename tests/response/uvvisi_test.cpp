// The UV-visible curve against its Gaussian sum and the layout of the
// excited-state file for the compact triplet form, the energy cut and NaN.
#include "response/uvvisi.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"

namespace {

std::vector<std::string> lines_of(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(UvVisible, CurveIsTheGaussianSumOfPositiveRecords) {
  // Energies 6 and 9 eV carry strength; a NaN and a negative energy do not count.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> rec = {6.0, 0, 0, 0, 0.7, 9.0, 0, 0, 0, 1.3, nan, 0, 0, 0, 5.0, -2.0, 0, 0, 0, 4.0};
  constexpr int64_t np = 1581;
  std::vector<double> uv(3 * np, -1.0);
  response::uvvisi_spect(4, foundation::CMat(rec.data(), 5, 4), np, 10.0, 800.0, foundation::Mat(uv.data(), 3, np));
  EXPECT_EQ(uv[0], 10.0);
  EXPECT_NEAR(uv[1], 123.9841929295682, 1e-12);
  EXPECT_NEAR(uv[3 * (np - 1)], 800.0, 1e-12);
  for (int64_t p : {0, 100, 1000, 1300, 1580}) {
    const double omega = 12398.41929295682 / (uv[3 * p] * 10.0);
    double want = 0.0;
    for (const auto& [E, f] : {std::pair{6.0, 0.7}, std::pair{9.0, 1.3}})
      want += f / (1.7724538509055159 * 0.4) * std::exp(-std::pow((omega - E) / 0.4, 2));
    EXPECT_NEAR(uv[3 * p + 1], omega, 1e-12);
    EXPECT_NEAR(uv[3 * p + 2], want, 1e-12) << p;
  }
  // No excitation: the curve is zero.
  response::uvvisi_spect(0, foundation::CMat(rec.data(), 5, 0), np, 10.0, 800.0, foundation::Mat(uv.data(), 3, np));
  for (double x : uv) ASSERT_EQ(x, 0.0);
}

TEST(UvVisible, ExcitedStateFileLayout) {
  // 41 excitations: compact triplet lines of 16, 16 and 9 energies; singlets
  // listed up to the first one above 150 eV, a NaN one included.
  const int64_t d = 41;
  std::vector<double> s1(5 * d, 0.0), s3(5 * d, 0.0);
  for (int64_t k = 0; k < d; ++k) {
    s1[5 * k] = 10.0 + k;
    s3[5 * k] = 5.0 + k;
  }
  s1[5 * 2] = std::numeric_limits<double>::quiet_NaN();
  s1[5 * 4] = 151.0;
  const std::string file = testing_support::scratch_path("uvvisi_layout.txt");
  response::write_excite(0, 1, 41, foundation::CMat(s1.data(), 5, d), foundation::CMat(s3.data(), 5, d), file);
  const std::vector<std::string> l = lines_of(file);
  ASSERT_EQ(l.size(), 7u + 4u + 2u + 3u + 6u);
  EXPECT_EQ(l[1], "#  Number of used orbitals: Ncore = 0, Nocc = 1, Nvir = 41");
  EXPECT_EQ(l[7], "#     10.00000000   123.98419293     0.00000000     0.00000000     0.00000000     0.00000000");
  EXPECT_EQ(l[9], "#             NaN            NaN     0.00000000     0.00000000     0.00000000     0.00000000");
  EXPECT_EQ(l[12], "# Spin Triplet excited states Ene [eV] up to 150 [eV]");
  EXPECT_EQ(l[13].size(), 2u + 16u * 8u);
  EXPECT_EQ(l[13].substr(0, 18), "#     5.00    6.00");
  EXPECT_EQ(l[15].size(), 2u + 9u * 8u);
  EXPECT_EQ(l[16], "#");
  EXPECT_EQ(l[18], "# **** Unphysical(negative) eigenvalues are found. ****");

  // The spectrum is appended; with no excitation nothing is written at all.
  std::vector<double> uv(3 * 2, 1.5);
  response::write_uvvisi(d, 2, foundation::CMat(uv.data(), 3, 2), file);
  const std::vector<std::string> more = lines_of(file);
  ASSERT_EQ(more.size(), l.size() + 10u);
  EXPECT_EQ(more.back(), "      1.500      1.500         1.500000");
  response::write_uvvisi(0, 2, foundation::CMat(uv.data(), 3, 2), file);
  EXPECT_EQ(lines_of(file).size(), more.size());
}

}  // namespace
