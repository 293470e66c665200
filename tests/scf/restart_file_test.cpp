// The restart file: record framing, subrecords, refusal of files that do not
// fit, and optimize_mole started from a converged run's file or, when the
// file holds other electron counts, as without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"
#include "scf/restart_file.hpp"
#include "support/expect_stop.h"
#include "tests/scf/molecule_harness.hpp"
#include "tests/scf/scf_fixture.hpp"

namespace {

using namespace scf_test;
using foundation::Arr3;
using foundation::CArr3;

std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("scf_restart_" + tag);
  std::remove(name.c_str());
  return name;
}

std::vector<char> bytes(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(f), {});
}

int32_t marker(const std::vector<char>& b, size_t at) {
  int32_t m;
  std::memcpy(&m, b.data() + at, 4);
  return m;
}

std::vector<double> sequence(int64_t count, double start) {
  std::vector<double> v(count);
  for (int64_t i = 0; i < count; ++i) v[i] = start + 0.5 * static_cast<double>(i);
  return v;
}

TEST(RestartFile, RecordsFramedByLengthMarkersAndReadBack) {
  const int64_t n = 3, count = 2 * n * n;
  const auto a = sequence(count, 1.0), b = sequence(count, 100.0), c = sequence(count, -7.0), d = sequence(count, 9.0);
  for (bool functional : {false, true}) {
    const std::string file = temp_name("frame.bin");
    scf::write_restart(file, CArr3(a.data(), n, n, 2), CArr3(b.data(), n, n, 2), CArr3(c.data(), n, n, 2),
                       functional ? CArr3(d.data(), n, n, 2) : CArr3());
    const auto raw = bytes(file);
    const size_t record = 8 * count + 8, records = functional ? 4 : 3;
    ASSERT_EQ(raw.size(), records * record);
    for (size_t r = 0; r < records; ++r) {
      EXPECT_EQ(marker(raw, r * record), 8 * count);
      EXPECT_EQ(marker(raw, r * record + 4 + 8 * count), 8 * count);
    }
    std::vector<double> ra(count), rb(count), rc(count), rd(count, 0.0);
    scf::read_restart(file, functional, Arr3(ra.data(), n, n, 2), Arr3(rb.data(), n, n, 2), Arr3(rc.data(), n, n, 2),
                      Arr3(rd.data(), n, n, 2));
    EXPECT_EQ(ra, a);
    EXPECT_EQ(rb, b);
    EXPECT_EQ(rc, c);
    EXPECT_EQ(rd, functional ? d : std::vector<double>(count, 0.0));
  }
}

// Records longer than the subrecord limit are split: negative leading markers
// on every subrecord but the last, negative trailing markers on every one but
// the first; the reader joins them.
TEST(RestartFile, SubrecordsAreJoined) {
  const int64_t n = 2, count = 2 * n * n;  // 64 bytes a record
  const std::string file = temp_name("sub.bin");
  const auto a = sequence(count, 3.0);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(scf::detail::write_record(f, a.data(), count, 24));
  std::fclose(f);
  const auto raw = bytes(file);
  ASSERT_EQ(raw.size(), 3u * (64 + 3 * 8));  // subrecords of 24, 24 and 16 bytes
  EXPECT_EQ(marker(raw, 0), -24);
  EXPECT_EQ(marker(raw, 28), 24);
  EXPECT_EQ(marker(raw, 32), -24);
  EXPECT_EQ(marker(raw, 60), -24);
  EXPECT_EQ(marker(raw, 64), 16);
  EXPECT_EQ(marker(raw, 84), -16);
  std::vector<double> x(count), y(count), z(count);
  scf::read_restart(file, false, Arr3(x.data(), n, n, 2), Arr3(y.data(), n, n, 2), Arr3(z.data(), n, n, 2), Arr3());
  EXPECT_EQ(x, a);
  EXPECT_EQ(z, a);
}

TEST(RestartFile, RefusesFilesThatDoNotFit) {
  const int64_t n = 2, count = 2 * n * n;
  const auto a = sequence(count, 1.0);
  const std::string file = temp_name("fit.bin");
  scf::write_restart(file, CArr3(a.data(), n, n, 2), CArr3(a.data(), n, n, 2), CArr3(a.data(), n, n, 2), CArr3());
  std::vector<double> big(2 * 3 * 3), v(count);
  const Arr3 w(v.data(), n, n, 2);
  EXPECT_STOPS(scf::read_restart(file, true, w, w, w, w), "The start file does not match the basis set or the method");
  EXPECT_STOPS(scf::read_restart(file, false, Arr3(big.data(), 3, 3, 2), Arr3(big.data(), 3, 3, 2),
                                 Arr3(big.data(), 3, 3, 2), Arr3()),
               "The start file does not match the basis set or the method");
  // A truncated file is refused as well.
  const auto raw = bytes(file);
  std::ofstream(file, std::ios::binary).write(raw.data(), static_cast<std::streamsize>(raw.size() - 4));
  EXPECT_STOPS(scf::read_restart(file, false, w, w, w, w), "The start file does not match");
  EXPECT_STOPS(scf::read_restart(temp_name("missing.bin"), false, w, w, w, w), "Cannot open the start file");
}

int count_lines(const std::string& file) {
  std::ifstream f(file);
  int n = 0;
  for (std::string line; std::getline(f, line);) n += !line.empty();
  return n;
}

// A converged run's state restarts the next one at the same energy in a few
// cycles, stored and integral-direct (whose potential is rebuilt from the
// loaded density).
TEST(RestartFile, OptimizeMoleStartsFromTheFile) {
  Molecule first = water("6-31G", "HF");
  const double e = first.run(temp_name("1.log"), temp_name("1.txt"), 10.0);
  const int64_t n = first.nbas;
  const std::string bin = temp_name("water.bin");
  scf::write_restart(bin, CArr3(first.rho.data(), n, n, 2), CArr3(first.qmt.data(), n, n, 2),
                     CArr3(first.gamma.data(), n, n, 2), CArr3());
  for (double ram : {10.0, 1.0e-9}) {
    Molecule again = water("6-31G", "HF");
    const std::string log = temp_name("2.log");
    const double e2 = again.run(log, temp_name("2.txt"), ram, {60, 0.7, 1.0e-9}, {60, 0.7, 1.0e-9}, "energy", 1, bin);
    EXPECT_NEAR(e2, e, 1.0e-8) << ram;
    EXPECT_LT(count_lines(log), 6) << ram;
  }
}


std::string text_of(const std::string& file) {
  std::ifstream f(file);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A file of other electron counts is no continuation: the run takes the start
// it takes without a file and ends at that energy (continued, the anion's
// density led the cation to a higher solution), clears the start flag and
// says so in the result file.  Equal counts continue as before.
TEST(RestartFile, OtherElectronCountsStartAsWithoutAFile) {
  struct Case {
    int32_t file_alpha, file_beta, alpha, beta;
    bool continued;
  };
  const Case cases[] = {{6, 5, 5, 4, false},   // anion's file, cation
                        {5, 4, 6, 5, false},   // cation's file, anion
                        {5, 5, 6, 4, false},   // singlet's file, triplet
                        {5, 4, 5, 4, true}};   // the same doublet
  const std::string bin = temp_name("counts.bin");
  const std::string jobf = foundation::padded("energy", 20);
  const scf::ScfSettings hf{60, 0.7, 1.0e-9};
  for (const Case& c : cases) {
    const auto water_with = [&](int32_t alpha, int32_t beta) {
      Molecule m = water("STO-3G", "HF");
      m.nalpha = alpha;
      m.nbeta = beta;
      return m;
    };
    Molecule source = water_with(c.file_alpha, c.file_beta);
    source.run(temp_name("src.log"), temp_name("src.txt"), 10.0);
    const int64_t n = source.nbas;
    scf::write_restart(bin, CArr3(source.rho.data(), n, n, 2), CArr3(source.qmt.data(), n, n, 2),
                       CArr3(source.gamma.data(), n, n, 2), CArr3());
    Molecule fresh = water_with(c.alpha, c.beta);
    const double e_fresh = fresh.run(temp_name("fresh.log"), temp_name("fresh.txt"), 10.0);

    Molecule again = water_with(c.alpha, c.beta);
    const std::string result = temp_name("again.txt");
    int32_t flag = 1;
    scf::OptimizeState state = again.state();
    state.startflag = &flag;
    scf::optimize_mole(again.setup(temp_name("again.log"), result, 10.0, hf, hf, jobf, 1, bin), state);
    const std::string label = std::to_string(c.file_alpha) + "," + std::to_string(c.file_beta);
    EXPECT_NEAR((again.etot[0] + again.enuc) / kHartreeEv, e_fresh, 1.0e-8) << label;
    EXPECT_EQ(flag, c.continued ? 1 : 0) << label;
    EXPECT_EQ(text_of(result).find("holds other electron counts") == std::string::npos, c.continued) << label;
  }
}

}  // namespace

double trace_with_overlap(const Molecule& m, int spin) {
  const int64_t n = m.nbas;
  double t = 0.0;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) t += m.rho[(spin - 1) * n * n + j * n + i] * m.S[i * n + j];
  return t;
}

// A file written at another geometry holds the input's electrons, off whole
// numbers only by the overlap's change: the run continues from it, rescaled
// to whole counts with this geometry's overlap (seen with no SCF cycle, where
// the start density is what the run keeps), and ends at the fresh run's
// energy; at the file's own geometry the start is the file's density bit for
// bit.  A file of another basis of the same size is refused.
TEST(RestartFile, MovedGeometryContinuesAnotherBasisIsRefused) {
  Molecule first = water("6-31G", "HF");
  first.run(temp_name("w.log"), temp_name("w.txt"), 10.0);
  const int64_t n = first.nbas;
  const std::string bin = temp_name("moved.bin");
  scf::write_restart(bin, CArr3(first.rho.data(), n, n, 2), CArr3(first.qmt.data(), n, n, 2),
                     CArr3(first.gamma.data(), n, n, 2), CArr3());
  const std::string jobf = foundation::padded("energy", 20);
  for (double shift : {0.0, 1.0e-4, 0.03}) {
    const auto moved = [&] {
      Molecule m = water("6-31G", "HF");
      m.xyz[2] += shift;  // O along z
      return m;
    };
    Molecule fresh = moved();
    const double e_fresh = fresh.run(temp_name("f.log"), temp_name("f.txt"), 10.0);

    Molecule start = moved();
    const std::string result = temp_name("start.txt");
    int32_t flag = 1;
    scf::OptimizeState state = start.state();
    state.startflag = &flag;
    const scf::ScfSettings none{0, 0.7, 1.0e-9};
    scf::optimize_mole(start.setup(temp_name("start.log"), result, 10.0, none, none, jobf, 1, bin), state);
    EXPECT_EQ(flag, 1) << shift;
    EXPECT_EQ(text_of(result).find("holds other electron counts"), std::string::npos) << shift;
    EXPECT_NEAR(trace_with_overlap(start, 1), start.nalpha, 1.0e-12) << shift;
    EXPECT_NEAR(trace_with_overlap(start, 2), start.nbeta, 1.0e-12) << shift;
    if (shift == 0.0) EXPECT_EQ(start.rho, first.rho);

    Molecule again = moved();
    const double e = again.run(temp_name("a.log"), temp_name("a.txt"), 10.0, {60, 0.7, 1.0e-9}, {60, 0.7, 1.0e-9},
                               "energy", 1, bin);
    EXPECT_NEAR(e, e_fresh, 1.0e-8) << shift;
  }
  for (const char* other : {"3-21G", "6-21G"}) {
    Molecule m = water(other, "HF");
    ASSERT_EQ(m.nbas, n) << other;
    EXPECT_STOPS(m.run(temp_name("o.log"), temp_name("o.txt"), 10.0, {60, 0.7, 1.0e-9}, {60, 0.7, 1.0e-9}, "energy",
                       1, bin),
                 "The start file does not match the basis set or the method");
  }
}
