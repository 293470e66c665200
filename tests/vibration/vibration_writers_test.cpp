// The vibration writers with an imaginary mode: its wave number prints as
// -sqrt(|eig|), and it adds nothing to the zero-point energy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/mode_files.hpp"
#include "output/vibration_blocks.hpp"

namespace {

// The process id and the running test's name go into the path, so parallel runs and other tests
// don't share a file.
std::string scratch(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "vod_" + std::to_string(::getpid()) + "_" + info->name() + "_" + stem;
}

// A file that can't be opened yields an empty string, so a writer that wrote nothing shows up as a
// failed text search.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The eigenvalue is the square of 2 pi times the wave number in 1/angstrom: 1600 1/cm gives
// 1.00531e-4, squared 1.01065e-8. Squaring loses the sign, so an imaginary mode is negated by the
// caller.
double eig_of(double wave_number) {
  const double x = wave_number * 6.283185307179586 * 1.0e-8;
  return x * x;
}

TEST(VibrationWriters, ImaginaryModePrintsNegativeAndHasNoZeroPointEnergy) {
  std::vector<double> vibeig(9, 0.0), zero(9, 0.0), vibvec(81, 0.0);
  // The first six slots stay zero as the external modes of a nonlinear molecule.
  vibeig[6] = -eig_of(250.0), vibeig[7] = eig_of(1600.0), vibeig[8] = eig_of(3700.0);
  const std::string f = scratch("vib.txt"), x = scratch("modes.xyz");
  std::remove(f.c_str());
  const double zpve = output::write_vibration(0, 3, vibeig.data(), zero.data(), zero.data(), zero.data(), 0.0,
                                              27.211385041184638, f);
  const double quantum = 6.283185307179586e-8 * 1973.269717;  // eV per cm^-1
  // 0.5 * 5300 * 1.239842e-4 is 0.32856 eV; counting the 250 mode would shift it by 0.0155.
  EXPECT_NEAR(zpve, 0.5 * (1600.0 + 3700.0) * quantum, 1e-12);
  const std::string text = read_file(f);
  EXPECT_NE(text.find("   -250.0000   1600.0000   3700.0000"), std::string::npos) << text;
  output::write_vibtemp(0, 3, vibeig.data(), 0.0, f);
  // 250 1/cm times 1.43878 K cm is 359.69 K, printed with the mode's sign.
  EXPECT_NE(read_file(f).find("#   -359."), std::string::npos) << read_file(f);
  const int32_t zatom[3] = {8, 1, 1};
  const double xyz[9] = {0, 0, 0, 0, 1, 0, 0, 0, 1};
  output::write_xyz(0, 3, zatom, xyz, vibeig.data(), vibvec.data(), x);
  EXPECT_NE(read_file(x).find("Normal vibration  1-th   -250.0000 [1/cm]"), std::string::npos) << read_file(x);
  std::remove(f.c_str());
  std::remove(x.c_str());
}

}  // namespace
