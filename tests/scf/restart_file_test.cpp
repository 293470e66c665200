// The restart file: record framing, subrecords, refusal of files that do not
// fit, cannot be read or are corrupt, and optimize_mole started from a run's
// file at any geometry or, when the file holds other electron counts or no
// density, as without it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"
#include "scf/restart_density.hpp"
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

// Files of another size or method are refused as such; files that are no
// whole sequence of framed records cannot be read; files of the right shape
// with a value that is not finite or absurdly large are corrupt.  The check
// before any file exists and the reader agree on each.
TEST(RestartFile, RefusesFilesThatDoNotFitCannotBeReadOrAreCorrupt) {
  const int64_t n = 2, count = 2 * n * n, record = 8 * count + 8;
  const auto a = sequence(count, 1.0);
  const std::string good = temp_name("good.bin");
  scf::write_restart(good, CArr3(a.data(), n, n, 2), CArr3(a.data(), n, n, 2), CArr3(a.data(), n, n, 2),
                     CArr3(a.data(), n, n, 2));
  const auto raw = bytes(good);
  const auto write = [](const std::string& file, const std::vector<char>& b) {
    std::ofstream(file, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
  };
  const auto with_value = [&](int64_t record_no, int64_t element, double v) {
    std::vector<char> b = raw;
    std::memcpy(b.data() + (record_no - 1) * record + 4 + 8 * (element - 1), &v, 8);
    return b;
  };
  enum Kind { other, unreadable, corrupt };
  struct Case {
    const char* tag;
    std::vector<char> content;
    bool folder, functional;  // folder: a folder of that name instead
    int64_t n;
    Kind kind;
    const char* tail;
  };
  const double nan = std::nan(""), inf = HUGE_VAL;
  const std::vector<char> cut(raw.begin(), raw.end() - 4), head(raw.begin(), raw.begin() + record + 20);
  std::vector<char> extra = raw;
  extra.insert(extra.end(), 4, '\0');
  // A fifth record, and a long run of empty ones (zero bytes), which no run
  // writes: the scan stops after the fourth.
  std::vector<char> five = raw;
  five.insert(five.end(), raw.begin(), raw.begin() + record);
  const std::vector<char> zeros(1 << 16, '\0');
  const Case cases[] = {
      {"three", {raw.begin(), raw.begin() + 3 * record}, false, true, n, other, " records 3 expected 4 of bytes 64"},
      {"four", raw, false, false, n, other, " records 4 expected 3 of bytes 64"},
      {"larger", raw, false, true, 3, other, " records 4 expected 4 of bytes 144"},
      {"empty", {}, false, true, n, unreadable, ""},
      {"cut", cut, false, true, n, unreadable, ""},
      {"head", head, false, true, n, unreadable, ""},
      {"extra", extra, false, true, n, unreadable, ""},
      {"five", five, false, true, n, unreadable, ""},
      {"zeros", zeros, false, false, n, unreadable, ""},
      {"folder", {}, true, true, n, unreadable, ""},
      {"nan", with_value(1, 3, nan), false, true, n, corrupt, " record 1 element 3 is nan"},
      {"inf", with_value(2, 8, -inf), false, true, n, corrupt, " record 2 element 8 is -inf"},
      {"huge", with_value(3, 1, 1.0e300), false, true, n, corrupt, " record 3 element 1 is 1e+300"},
      {"vdx", with_value(4, 5, 1.0e11), false, true, n, corrupt, " record 4 element 5 is 1e+11"},
  };
  const char* const prefix[] = {"The start file does not match the basis set or the method: ",
                                "Cannot read the start file ", "The start file is corrupt: "};
  for (const Case& c : cases) {
    const std::string file = temp_name(std::string(c.tag) + ".bin");
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
    if (c.folder)
      std::filesystem::create_directory(file);
    else
      write(file, c.content);
    const std::string message = prefix[c.kind] + file + c.tail;
    std::vector<double> v(2 * c.n * c.n);
    const Arr3 w(v.data(), c.n, c.n, 2);
    EXPECT_STOPS(scf::read_restart(file, c.functional, w, w, w, w), message);
    EXPECT_STOPS(scf::check_restart(file, c.functional, c.n), message);
  }
  // The limit itself is a value a file may hold.
  write(good, with_value(1, 1, -scf::kLargestRestartValue));
  std::vector<double> r1(count), r2(count);
  const Arr3 w2(r2.data(), n, n, 2);
  scf::read_restart(good, true, Arr3(r1.data(), n, n, 2), w2, w2, w2);
  EXPECT_EQ(r1[0], -scf::kLargestRestartValue);
  const Arr3 w(r1.data(), n, n, 2);
  EXPECT_STOPS(scf::read_restart(temp_name("missing.bin"), false, w, w, w, w), "Cannot open the start file");
  // No regular file: a device without end (scanned while memory grew) and a
  // pipe without a writer (the open waited for one).
  const std::string fifo = temp_name("fifo.bin");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& file : {std::string("/dev/zero"), fifo}) {
    EXPECT_STOPS(scf::check_restart(file, false, n), "Cannot read the start file " + file);
    EXPECT_STOPS(scf::read_restart(file, false, w, w, w, w), "Cannot read the start file " + file);
  }
  std::remove(fifo.c_str());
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

// The density of spin s of a Molecule's arrays with the overlap of another.
double trace_with(const std::vector<double>& rho, const Molecule& m, int spin) {
  const int64_t n = m.nbas;
  double t = 0.0;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) t += rho[(spin - 1) * n * n + j * n + i] * m.S[i * n + j];
  return t;
}

void write_state(const std::string& bin, const Molecule& m) {
  const int64_t n = m.nbas;
  scf::write_restart(bin, CArr3(m.rho.data(), n, n, 2), CArr3(m.qmt.data(), n, n, 2), CArr3(m.gamma.data(), n, n, 2),
                     CArr3());
}

// Water with O moved along z.
Molecule water_moved(const std::string& bas, double shift) {
  Molecule m = water(bas, "HF");
  m.xyz[2] += shift;
  return m;
}

// optimize_mole from the start file `bin`: the start flag it leaves (0 when
// the run started as without the file) and the result file's text.
struct Started {
  int32_t flag;
  std::string result;
};
Started start_from(Molecule& m, const std::string& bin, scf::ScfSettings hf) {
  const std::string jobf = foundation::padded("energy", 20), result = temp_name("started.txt");
  Started out{1, ""};
  scf::OptimizeState state = m.state();
  state.startflag = &out.flag;
  scf::optimize_mole(m.setup(temp_name("started.log"), result, 10.0, hf, hf, jobf, 1, bin), state);
  out.result = text_of(result);
  return out;
}

// A file of other electron counts is no continuation, at its own geometry or
// another: the run takes the start it takes without a file and ends at that
// energy (continued, the anion's density led the cation to a higher
// solution), clears the start flag and says so in the result file.  Equal
// counts continue, also with O moved by 0.5 angstrom, where the trace of the
// file's density lies far from whole numbers; only they are reported as
// loaded.
TEST(RestartFile, OtherElectronCountsStartAsWithoutAFile) {
  struct Case {
    int32_t file_alpha, file_beta, alpha, beta;
    double shift;
    bool continued;
  };
  const Case cases[] = {{6, 5, 5, 4, 0.0, false},   // anion's file, cation
                        {5, 4, 6, 5, 0.0, false},   // cation's file, anion
                        {5, 5, 6, 4, 0.0, false},   // singlet's file, triplet
                        {5, 4, 5, 4, 0.0, true},    // the same doublet
                        {5, 4, 5, 5, 0.5, false},   // cation's file, neutral, O moved
                        {5, 4, 5, 4, 0.5, true}};   // the same doublet, O moved
  const std::string bin = temp_name("counts.bin");
  const scf::ScfSettings hf{60, 0.7, 1.0e-9};
  for (const Case& c : cases) {
    const auto water_with = [&](int32_t alpha, int32_t beta, double shift) {
      Molecule m = water_moved("STO-3G", shift);
      m.nalpha = alpha;
      m.nbeta = beta;
      return m;
    };
    Molecule source = water_with(c.file_alpha, c.file_beta, 0.0);
    source.run(temp_name("src.log"), temp_name("src.txt"), 10.0);
    write_state(bin, source);
    Molecule fresh = water_with(c.alpha, c.beta, c.shift);
    const double e_fresh = fresh.run(temp_name("fresh.log"), temp_name("fresh.txt"), 10.0);

    Molecule again = water_with(c.alpha, c.beta, c.shift);
    const Started s = start_from(again, bin, hf);
    const std::string label = std::to_string(c.file_alpha) + "," + std::to_string(c.file_beta) + " shift " +
                              std::to_string(c.shift);
    EXPECT_NEAR((again.etot[0] + again.enuc) / kHartreeEv, e_fresh, 1.0e-8) << label;
    EXPECT_EQ(s.flag, c.continued ? 1 : 0) << label;
    EXPECT_EQ(s.result.find("does not fit the input's electrons at this geometry") == std::string::npos,
              c.continued)
        << label;
    // Only a file that is used is reported as loaded.
    EXPECT_EQ(s.result.find("Start Rho etc are loaded from") != std::string::npos, c.continued) << label;
  }
}

// A file written at another geometry holds the input's electrons: its
// occupation numbers above one half count them although its trace with this
// geometry's overlap lies 0.04 and more from whole numbers once O has moved
// by 0.5 angstrom.  The run continues from it, rescaled to whole counts
// (seen with no SCF cycle, where the start density is what the run keeps),
// and ends at the fresh run's energy; at the file's own geometry the start is
// the file's density bit for bit.  A file of another basis of the same size
// is a start as well; one of another size is refused.
TEST(RestartFile, AnyGeometryAndBasisOfThisSizeContinues) {
  Molecule first = water("6-31G", "HF");
  first.run(temp_name("w.log"), temp_name("w.txt"), 10.0);
  const int64_t n = first.nbas;
  const std::string bin = temp_name("moved.bin");
  write_state(bin, first);
  const scf::ScfSettings none{0, 0.7, 1.0e-9}, hf{60, 0.7, 1.0e-9};
  for (double shift : {0.0, 1.0e-4, 0.03, 0.5}) {
    Molecule fresh = water_moved("6-31G", shift);
    const double e_fresh = fresh.run(temp_name("f.log"), temp_name("f.txt"), 10.0);

    Molecule start = water_moved("6-31G", shift);
    const Started s = start_from(start, bin, none);
    EXPECT_EQ(s.flag, 1) << shift;
    EXPECT_EQ(s.result.find("Start file"), std::string::npos) << shift;
    const scf::RestartCounts c =
        scf::restart_counts(CMat(start.S.data(), n, n), CMat(start.X.data(), n, n), start.north,
                            CArr3(first.rho.data(), n, n, 2));
    EXPECT_EQ(c.whole[0], 5) << shift;
    EXPECT_EQ(c.whole[1], 5) << shift;
    EXPECT_NEAR(c.trace[0], trace_with(first.rho, start, 1), 1.0e-12) << shift;
    if (shift == 0.5) {
      EXPECT_GT(std::fabs(c.trace[0] - 5.0), 0.04);
    }
    EXPECT_NEAR(trace_with(start.rho, start, 1), start.nalpha, 1.0e-12) << shift;
    EXPECT_NEAR(trace_with(start.rho, start, 2), start.nbeta, 1.0e-12) << shift;
    if (shift == 0.0) {
      EXPECT_EQ(start.rho, first.rho);
    }

    Molecule again = water_moved("6-31G", shift);
    const double e = again.run(temp_name("a.log"), temp_name("a.txt"), 10.0, hf, hf, "energy", 1, bin);
    EXPECT_NEAR(e, e_fresh, 1.0e-8) << shift;
  }
  for (const char* other : {"3-21G", "6-21G"}) {
    Molecule fresh = water(other, "HF");
    ASSERT_EQ(fresh.nbas, n) << other;
    const double e_fresh = fresh.run(temp_name("of.log"), temp_name("of.txt"), 10.0);
    Molecule m = water(other, "HF");
    const Started s = start_from(m, bin, hf);
    EXPECT_EQ(s.flag, 1) << other;
    EXPECT_NEAR((m.etot[0] + m.enuc) / kHartreeEv, e_fresh, 1.0e-8) << other;
  }
  Molecule small = water("STO-3G", "HF");
  EXPECT_STOPS(small.run(temp_name("o.log"), temp_name("o.txt"), 10.0, hf, hf, "energy", 1, bin),
               "The start file does not match the basis set or the method: " + bin + " records 3 expected 3");
}

// A density of the input's counts that is no density once rescaled (one
// occupation number of about 4 among ones, rescaled to about 2.5) gives no
// start: the run says so, clears the start flag and ends at the fresh energy.
TEST(RestartFile, DensityThatIsNoDensityStartsAsWithoutAFile) {
  Molecule first = water("STO-3G", "HF");
  const double e_fresh = first.run(temp_name("u.log"), temp_name("u.txt"), 10.0);
  const int64_t n = first.nbas;
  Molecule odd = first;
  for (int64_t j = 0; j < n; ++j)  // rho_alpha + 3 x x^T, x its first column
    for (int64_t i = 0; i < n; ++i) odd.rho[j * n + i] += 3.0 * first.rho[i] * first.rho[j];
  const std::string bin = temp_name("odd.bin");
  write_state(bin, odd);
  Molecule again = water("STO-3G", "HF");
  const Started s = start_from(again, bin, {60, 0.7, 1.0e-9});
  EXPECT_EQ(s.flag, 0);
  const std::string line = "#  Start file [ " + bin + " ] gives no start at this geometry: started from ";
  EXPECT_NE(s.result.find(line + "the core Hamiltonian"), std::string::npos);
  EXPECT_NEAR((again.etot[0] + again.enuc) / kHartreeEv, e_fresh, 1.0e-8);
}

}  // namespace
