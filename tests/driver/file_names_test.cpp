// Output file names, the checks of the texts that go into them and of the
// inputs a run would overwrite, and the restart file's framing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "driver/file_names.hpp"
#include "foundation/input_names.hpp"
#include "driver/run_settings.hpp"
#include "scf/restart_file.hpp"
#include "support/expect_stop.h"
#include "support/scratch_path.hpp"

namespace {

namespace fs = std::filesystem;

// Fills just the six fields that the name tests vary and leaves the rest of RunSettings at its
// defaults. The Text widths set the limits in bytes: 20 for molecule, basis and suffix, 10 for
// theory. The default of 7 orbital cubes with none skipped gives the numbers 1 to 7.
foundation::RunSettings settings(std::string_view mol, std::string_view theory, std::string_view basis,
                                 std::string_view suffix, int32_t norbskip = 0, int32_t norbcube = 7) {
  foundation::RunSettings r;
  r.molname = foundation::Text<20>(mol);
  r.theory = foundation::Text<10>(theory);
  r.BasName = foundation::Text<20>(basis);
  r.suffix = foundation::Text<20>(suffix);
  r.norbskip = norbskip;
  r.norbcube = norbcube;
  return r;
}

// The lists of cube names are one string of blank-padded slots, 120 bytes each, without
// separators. Slot i, counted from 0, starts at byte 120 i, so slot 2 starts at byte 240. A start
// beyond the string's end makes substr throw, so a caller must know that the slot exists.
std::string field(const std::string& fields, int i) {
  std::string f = fields.substr(static_cast<size_t>(i) * 120, 120);
  // For an all-blank slot find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // the empty string.
  return f.substr(0, f.find_last_not_of(' ') + 1);
}

TEST(FileNames, BaseAndEndings) {
  struct Case {
    const char *mol, *theory, *basis, *suffix, *result;
  };
  // The suffix is joined to the basis with no separator of its own: "_run2" brings its underscore
  // and " a" keeps its leading blank. An empty molecule name still leaves both underscores around
  // it.
  const Case cases[] = {
      {"H2O", "B3LYP", "6-31Gx", "", "structure_H2O_B3LYP_6-31Gx.txt"},
      {"H2O", "B3LYP", "6-31Gx", "_run2", "structure_H2O_B3LYP_6-31Gx_run2.txt"},
      {"H2O", "HF", "STO-3G", " a", "structure_H2O_HF_STO-3G a.txt"},
      {"", "HF", "STO-3G", "", "structure__HF_STO-3G.txt"},
  };
  for (const Case& c : cases) {
    const driver::FileNames f = driver::build_file_names(settings(c.mol, c.theory, c.basis, c.suffix));
    EXPECT_EQ(f.result.trimmed(), c.result);
    // Only the result name is spelled out in the table. The other names are compared with filebase
    // plus an ending, so a new case needs one literal.
    const std::string stem(f.filebase.trimmed());
    EXPECT_EQ(f.log.trimmed(), stem + ".log");
    EXPECT_EQ(f.restart.trimmed(), stem + ".bin");
    EXPECT_EQ(f.steps.trimmed(), stem + ".opt");
    EXPECT_EQ(f.spectra.trimmed(), stem + "_Spectra.txt");
    EXPECT_EQ(f.modes.trimmed(), stem + "_Vibrate.xyz");
    EXPECT_EQ(f.excited.trimmed(), stem + "_UV-Visi.txt");
    // The order matters as much as the spelling, since a density is found by its slot number
    // alone.
    const char* dens[] = {"_RhoTot.cube", "_RhoSpn.cube", "_RhoAlp.cube", "_RhoBet.cube"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(field(f.densities, i), stem + dens[i]);
    EXPECT_EQ(field(f.potentials, 0), stem + "_PotEst.cube");
    EXPECT_EQ(field(f.potentials, 1), stem + "_PotLIo.cube");
  }
}

TEST(FileNames, OrbitalCubeNumbers) {
  const driver::FileNames f = driver::build_file_names(settings("H2O", "HF", "STO-3G", "", 0, 7));
  // An assertion that ends the test, because reading slot 6 below needs all 7 * 120 = 840 bytes.
  ASSERT_EQ(f.orbitals.size(), 7u * 120);
  EXPECT_EQ(field(f.orbitals, 0), "structure_H2O_HF_STO-3G_Orb001.cube");
  EXPECT_EQ(field(f.orbitals, 6), "structure_H2O_HF_STO-3G_Orb007.cube");
  // Four digits for the whole run once the largest number needs them.
  const driver::FileNames big = driver::build_file_names(settings("M", "HF", "STO-3G", "", 995, 10));
  // The largest number is 995 + 10 = 1005, so the first cube, 995 + 1, is written as 0996. The
  // fourth digit takes the place of the "b", which keeps "_Or0996.cube" as long as "_Orb001.cube".
  EXPECT_EQ(field(big.orbitals, 0), "structure_M_HF_STO-3G_Or0996.cube");
  EXPECT_EQ(field(big.orbitals, 9), "structure_M_HF_STO-3G_Or1005.cube");
  // The arguments are the cube's number, the orbitals skipped and the cubes written. Here the
  // largest number is 989 + 10 = 999, the last that still fits three digits.
  EXPECT_EQ(driver::orbital_cube_ending(999, 989, 10), "_Orb999.cube");
  // Without orbital cubes the list is empty, not one blank slot.
  EXPECT_TRUE(driver::build_file_names(settings("M", "HF", "STO-3G", "", 0, 0)).orbitals.empty());
}

TEST(FileNames, TextsThatMayNotGoIntoAName) {
  // file_name_fault returns the reason for a refusal and an empty text for acceptance. Both kinds
  // of slash, two dots in a row anywhere in the text, and control bytes including 0x7f are
  // refused.
  for (const char* bad : {"a/b", "a\\b", "..", "x..y", "tab\there", "bell\x07", "del\x7f"})
    EXPECT_FALSE(foundation::file_name_fault(bad).empty()) << bad;
  // A single dot, plus signs and a leading blank are allowed, so the check must not be tightened
  // to letters and digits.
  for (const char* good : {"H2O", "6-31G++xx", "_run.2", " lead", "B3LYP"})
    EXPECT_TRUE(foundation::file_name_fault(good).empty()) << good;
}

// The water input with the start-file, suffix and molecule-name lines as
// written.
std::string water_input(const std::string& suffix, const std::string& molname, const std::string& start = "none") {
  // Each call rewrites the same slash.inp, so a returned path stands for the latest input only and
  // must be read before the next call.
  const fs::path dir = testing_support::scratch_path("file_names_test");
  fs::create_directories(dir);
  const std::string path = (dir / "slash.inp").string();
  // The texts go in unquoted and unescaped, so a case can bring its own quotes, slashes, repeat
  // counts or trailing words. The stream is a temporary: it is closed at the end of this
  // statement, and the file is complete before its path is returned.
  std::ofstream(path) << "Title\nHF\nBasis\nSTO-3G\nJob\nenergy 0\nProperties\n0\nCubes\n0\nStart\n" << start
                      << "\nSuffix\n" << suffix << "\nGhosts\n0 0\nName\n" << molname << "\nCharge\n0\n"
                         "Multiplicity\n1\nAtoms\nO 0.0 0.0 0.1173\nH 0.0 0.7572 -0.4692\nH 0.0 -0.7572 -0.4692\n";
  return path;
}

// Runs the real settings reader on the written file, as a command line with one argument would. A
// refused input stops inside read_settings, so those cases have to be wrapped in EXPECT_STOPS.
driver::Run read_water(const std::string& suffix, const std::string& molname, const std::string& start = "none") {
  std::string input = water_input(suffix, molname, start);
  char program[] = "Vodivaze";
  // argv needs writable characters, which is why the program name is an array and the path a
  // local, non-const string that outlives the call.
  char* argv[] = {program, input.data()};
  driver::Run r;
  driver::read_settings(2, argv, r);
  return r;
}

TEST(FileNames, SlashInsideANameOrSuffix) {
  // A slash ends a value, so "H2O/ice", "'H2O'/ice" and "H2O/gas" were all
  // read as "H2O" and a later run overwrote an earlier one's files: such a
  // name is refused as its quoted form "'H2O/ice'" is.
  const std::string separator = " holds a path separator, which a file name may not contain.";
  struct Refused {
    const char *suffix, *molname, *message;
  };
  // The message shows the value with its quotes, repeat count and trailing text removed:
  // "1*H2O//ice, x" is reported as "H2O//ice". The valid partner in each row makes sure that the
  // stop comes from the other value.
  const Refused refused[] = {
      {"run1", "H2O/ice", " The molecule name \"H2O/ice\""},
      {"run1", "'H2O/ice'", " The molecule name \"H2O/ice\""},
      {"run1", "'H2O'/ice", " The molecule name \"H2O/ice\""},
      {"run1", "\"H2O\"/gas ! second run", " The molecule name \"H2O/gas\""},
      {"run1", "1*H2O//ice, x", " The molecule name \"H2O//ice\""},
      {"run/1", "W", " The file-name suffix \"run/1\""},
      {"'run'/1", "W", " The file-name suffix \"run/1\""},
      {"_a/b/c ! runs", "W", " The file-name suffix \"_a/b/c\""},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(std::string(c.suffix) + " " + c.molname);
    EXPECT_STOPS(read_water(c.suffix, c.molname), std::string(c.message) + separator);
  }
  // A slash after a blank or at the end of the word only ends the values.
  struct Accepted {
    const char *suffix, *molname, *read_suffix, *read_molname;
  };
  // In "run1 /x" the blank has already ended the word, so the slash cuts nothing off. In "run1/"
  // nothing follows the slash, so no part of the name is lost.
  const Accepted accepted[] = {{"run1/", "H2O/", "run1", "H2O"},
                               {"run1 /x", "H2O / ice", "run1", "H2O"},
                               {"'run1'/", "'H2O' /ice", "run1", "H2O"}};
  for (const Accepted& c : accepted) {
    SCOPED_TRACE(std::string(c.suffix) + " " + c.molname);
    const driver::Run r = read_water(c.suffix, c.molname);
    EXPECT_EQ(r.run.suffix.trimmed(), c.read_suffix);
    EXPECT_EQ(r.run.molname.trimmed(), c.read_molname);
  }
}

// Unlike a molecule name, a start file may lie in another directory, so a cut path does not stop
// the reader. It is kept in startfile_as_written.
TEST(FileNames, StartFileCutAtASlash) {
  // The start-file path as written where a slash cut it, quoted or not;
  // empty where the name read is the whole path.
  struct Case {
    const char *line, *written;
  };
  // A slash inside the quotes belongs to the value, so "'runs/x.bin'" is read whole and leaves the
  // text empty, while "'runs'/x.bin" is cut after "runs".
  const Case cases[] = {{"runs/x.bin", "runs/x.bin"}, {"'runs'/x.bin", "runs/x.bin"}, {"../a/b.bin", "../a/b.bin"},
                        {"'runs/x.bin'", ""},         {"x.bin/", ""},                 {"x.bin /y", ""},
                        {"none", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(read_water("run1", "W", c.line).run.startfile_as_written, c.written);
  }
}

// The long name stops the run instead of being cut: 20 bytes would hold six of its characters and
// two bytes of the seventh.
TEST(FileNames, TextLongerThanItsField) {
  // A field holds bytes: eight characters of three bytes each do not fit the
  // molecule name's 20.
  EXPECT_STOPS(read_water("\"\"", "\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4"),
               " is 24 bytes long, more than its field's 20 (a character beyond ASCII takes 2 to 4 bytes).");
  // Six characters of three bytes make 18 bytes, which fit; size() counts bytes too, so it gives
  // 18 and not 6.
  const driver::Run r = read_water("\"\"", "\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4\xe6\xb0\xb4");
  EXPECT_EQ(r.run.molname.trimmed().size(), 18u);
}

TEST(FileNames, InputsThatTheRunWouldOverwrite) {
  // A run's outputs replace files of the same names: an input or parameter
  // file among them, however named, is refused before any file exists.
  const fs::path dir = testing_support::scratch_path("overwrite");
  fs::create_directories(dir);
  // The output names carry no directory, so they refer to the current one. The test moves into its
  // scratch directory and has to move back at the end, or later tests would start in a removed
  // directory.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir);
  // Two orbital cubes with none skipped put Orb001 and Orb002 among the outputs; the second is
  // used below to show that the whole list is searched, not just its first slot.
  const driver::FileNames f = driver::build_file_names(settings("W", "HF", "STO-3G", "test", 0, 2));
  for (const char* name : {"structure_W_HF_STO-3Gtest.txt", "structure_W_HF_STO-3Gtest.log",
                           "structure_W_HF_STO-3Gtest.bin", "structure_W_HF_STO-3Gtest_Orb002.cube",
                           "structure_W_HF_STO-3Gtest_PotLIo.cube", "structure_W_HF_STO-3Gtest_Vibrate.xyz",
                           "structure_W_HF_STO-3Gtest.opt"})
    std::ofstream(name) << "input\n";
  // Neither link's name resembles an output name, so comparing path texts would miss both. The
  // hard link needs its target to exist, hence the files are written first.
  fs::create_symlink("structure_W_HF_STO-3Gtest.txt", "link.inp");
  fs::create_hard_link("structure_W_HF_STO-3Gtest.log", "hard.inp");
  std::ofstream("other.inp") << "input\n";
  struct Case {
    std::string file, written;
  };
  // The first text is the path as the user gave it, the second the output it collides with. The
  // message must quote both, which tells the user of link.inp which file is meant.
  const Case refused[] = {{"structure_W_HF_STO-3Gtest.txt", "structure_W_HF_STO-3Gtest.txt"},
                          {"./structure_W_HF_STO-3Gtest.log", "structure_W_HF_STO-3Gtest.log"},
                          {(dir / "structure_W_HF_STO-3Gtest.bin").string(), "structure_W_HF_STO-3Gtest.bin"},
                          {"structure_W_HF_STO-3Gtest_Orb002.cube", "structure_W_HF_STO-3Gtest_Orb002.cube"},
                          {"structure_W_HF_STO-3Gtest_PotLIo.cube", "structure_W_HF_STO-3Gtest_PotLIo.cube"},
                          {"structure_W_HF_STO-3Gtest_Vibrate.xyz", "structure_W_HF_STO-3Gtest_Vibrate.xyz"},
                          {"structure_W_HF_STO-3Gtest.opt", "structure_W_HF_STO-3Gtest.opt"},
                          {"link.inp", "structure_W_HF_STO-3Gtest.txt"},
                          {"hard.inp", "structure_W_HF_STO-3Gtest.log"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.file);
    EXPECT_STOPS(driver::check_not_written(f, "input file", c.file),
                 " The input file " + c.file + " would be overwritten by this run, which writes " + c.written + ":");
    // A start file is read only after the outputs are written, the restart
    // file's excepted, which the run writes after reading it.
    if (c.written == "structure_W_HF_STO-3Gtest.bin") {
      // For the start file alone the .bin name is accepted, so a run can continue from its own
      // restart file.
      EXPECT_EQ(testing_support::run_captured([&] { driver::check_not_written(f, driver::kStartFile, c.file); })
                    .exit_status,
                0);
    } else {
      EXPECT_STOPS(driver::check_not_written(f, driver::kStartFile, c.file),
                   " The start file " + c.file + " would be overwritten by this run, which writes " + c.written);
    }
  }
  EXPECT_STOPS(driver::check_not_written(f, "parameter file", "structure_W_HF_STO-3Gtest.log"),
               " The parameter file structure_W_HF_STO-3Gtest.log would be overwritten");
  // Another file, and the run's own names with another suffix, are no outputs.
  const driver::FileNames g = driver::build_file_names(settings("W", "HF", "STO-3G", "other", 0, 2));
  EXPECT_EQ(testing_support::run_captured([&] { driver::check_not_written(f, "input file", "other.inp"); }).exit_status, 0);
  EXPECT_EQ(testing_support::run_captured([&] {
              driver::check_not_written(g, "input file", "structure_W_HF_STO-3Gtest.txt");
            }).exit_status, 0);
  fs::current_path(cwd);
  fs::remove_all(dir);
}

// Record framing: a 4-byte length before and after 16 n^2 bytes.
TEST(RestartFile, RecordsAndSize) {
  // The process number keeps test processes that run at the same time from sharing the file.
  const fs::path file = fs::temp_directory_path() / ("vod_restart_" + std::to_string(::getpid()) + ".bin");
  // With n = 7 a record holds 2 * 49 = 98 doubles, or 784 bytes, and 792 with its two lengths.
  // Three records make 2376 bytes and four 3168.
  const int64_t n = 7;
  std::vector<double> a(2 * n * n), b(2 * n * n), c(2 * n * n), d(2 * n * n);
  // The four arrays differ in content, so records written in the wrong order would fail the
  // comparison below.
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = 0.5 * static_cast<double>(i);
    b[i] = -1.0 - static_cast<double>(i);
    c[i] = 1e-3 * static_cast<double>(i);
    d[i] = 7.0;
  }
  const auto arr = [n](const std::vector<double>& v) { return foundation::CArr3(v.data(), n, n, 2); };
  // A default-constructed fourth array means that there is no such record: it is left out
  // entirely, without an empty frame.
  scf::write_restart(file.string(), arr(a), arr(b), arr(c), foundation::CArr3());
  EXPECT_EQ(fs::file_size(file), 2376u);
  scf::write_restart(file.string(), arr(a), arr(b), arr(c), arr(d));  // replaces the old file
  ASSERT_EQ(fs::file_size(file), 3168u);

  std::ifstream in(file, std::ios::binary);
  for (const std::vector<double>* rec : {&a, &b, &c, &d}) {
    // Starting from 0 makes a failed read show up as a wrong length.
    int32_t head = 0, tail = 0;
    std::vector<double> v(rec->size());
    in.read(reinterpret_cast<char*>(&head), 4);
    in.read(reinterpret_cast<char*>(v.data()), static_cast<std::streamsize>(8 * rec->size()));
    in.read(reinterpret_cast<char*>(&tail), 4);
    EXPECT_EQ(head, 16 * n * n);
    EXPECT_EQ(tail, 16 * n * n);
    // Compares bytes, since a restart must give back the doubles exactly and not within a
    // tolerance.
    EXPECT_EQ(0, std::memcmp(v.data(), rec->data(), 8 * rec->size()));
  }
  fs::remove(file);
}

}  // namespace
