// Reading the input file and the parameter file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"
#include "foundation/input.h"
#include "foundation/input.hpp"
#include "support/expect_stop.h"

using namespace foundation;

namespace {

// The records of an input file, water by default; each value record is
// preceded by its comment record.
struct InputRecords {
  std::string theory = "B3LYP";
  std::string basis = "6-31G";
  std::string job = "energy 0";
  std::string propmask = "0";
  std::string cubemask = "1";
  std::string startfile = "'none'";
  std::string suffix = "run1";
  std::string ghost = "0 0";
  std::string molname = "Water";
  std::string charge = "0";
  std::string mult = "1";
  std::vector<std::string> atoms = {"O 0.0 0.0 0.1", "H 0.0 0.75 -0.47", "H 0.0 -0.75 -0.47"};
  std::string tail;  // appended after the atom lines

  std::string render() const {
    std::string s;
    const std::string values[] = {theory, basis, job, propmask, cubemask, startfile,
                                  suffix, ghost, molname, charge, mult};
    for (int r = 0; r < 11; ++r) s += "# comment " + std::to_string(2 * r + 1) + "\n" + values[r] + "\n";
    s += "# atoms\n";
    for (const auto& a : atoms) s += a + "\n";
    return s + tail;
  }
};

std::string write_file(const std::string& name, const std::string& text) {
  const auto dir = std::filesystem::path(testing_support::scratch_path("input_test"));
  std::filesystem::create_directories(dir);
  const auto path = (dir / name).string();
  std::ofstream(path) << text;
  return path;
}

KsParameters caller_defaults() {
  KsParameters p;
  p.ramlimit = 1.0;
  p.npcube = 40;
  p.maxiter = {100, 101, 102, 103};
  p.ratio = {0.1, 0.2, 0.3, 0.4};
  p.thresh = {1e-5, 1e-5, 1e-6, 1e-6};
  p.ovlpcut = 1e-12;
  p.drctcut = 1e-11;
  p.dependcut = 1e-6;
  p.optstep = {0.5, 0.6};
  return p;
}

struct Read {
  KsParameters p = caller_defaults();
  RunSettings run;
  int32_t natom = -1;
  int32_t nghost = -1;
  std::vector<int32_t> Zatom, Zbasis;
  std::vector<double> xyz;
};

Read read_ks(const std::string& input, const std::string& param = "", int32_t maxatom = 700, int32_t maxcube = 10) {
  Read r;
  r.Zatom.assign(std::max(maxatom, 1), -9);
  r.Zbasis.assign(std::max(maxatom, 1), -9);
  r.xyz.assign(3 * std::max(maxatom, 1), -9.0);
  const AtomArrays atoms{IVec(r.Zatom.data(), maxatom), IVec(r.Zbasis.data(), maxatom),
                         Mat(r.xyz.data(), 3, maxatom)};
  setup_ks(maxatom, maxcube, padded(input, 120), padded(param, 120), r.p, r.run, r.natom, r.nghost, atoms);
  return r;
}

Read read_records(const InputRecords& records, const std::string& name, const std::string& param = "") {
  return read_ks(write_file(name, records.render()), param);
}

}  // namespace

TEST(Input, WaterFromTheDataDirectory) {
  const Read r = read_ks(std::string(VOD_TEST_DATA) + "/water.inp");
  EXPECT_EQ(r.run.theory.view(), padded("B3LYP", 10));
  EXPECT_EQ(r.run.BasName.view(), padded("6-31Gxx", 20));
  EXPECT_EQ(r.run.job.view(), padded("energy", 20));
  EXPECT_EQ(r.run.nopt, 0);
  EXPECT_EQ(r.run.cubemask, 1);
  EXPECT_EQ(r.run.startfile.view(), padded("none", 120));
  EXPECT_EQ(r.run.suffix.trimmed(), "test");
  EXPECT_EQ(r.run.molname.trimmed(), "Water");
  EXPECT_EQ(r.natom, 3);
  EXPECT_EQ(r.nghost, 0);
  EXPECT_EQ(r.Zatom[0], 8);
  EXPECT_EQ(r.Zatom[1], 1);
  EXPECT_EQ(r.Zatom[2], 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Zbasis[i], r.Zatom[i]);
  EXPECT_EQ(r.Zatom[3], 0);  // unused slots are cleared
  EXPECT_EQ(r.xyz[3 * 3], 0.0);
  EXPECT_DOUBLE_EQ(r.xyz[2], 0.117790);
  EXPECT_DOUBLE_EQ(r.xyz[3 * 1 + 1], 0.755453);
  EXPECT_DOUBLE_EQ(r.xyz[3 * 2 + 1], -0.755453);
  EXPECT_EQ(r.run.nalpha, 5);
  EXPECT_EQ(r.run.nbeta, 5);
  EXPECT_EQ(r.run.norbcube, 7);
  EXPECT_EQ(r.run.norbskip, 0);
  // A functional keeps every iteration limit of the caller.
  EXPECT_EQ(r.p.maxiter, (std::array<int32_t, 4>{100, 101, 102, 103}));
}

TEST(Input, FreeFormatRulesInTheInputFile) {
  InputRecords s;
  s.theory = "'B3LYP' trailing words";
  s.job = "optimize,\n 12";  // the step count continues on the next line
  s.molname = "\"My water\"";
  s.atoms = {"O, 0.0, 0.0, 1.0D-1", "H 0.0 7.5E-1", "   -0.47", "H 0.0 -0.75 -0.47 ! a comment"};
  s.tail = "\n\n";  // blank lines after the last atom are no atom
  const Read r = read_records(s, "rules.inp");
  EXPECT_EQ(r.run.theory.trimmed(), "B3LYP");
  EXPECT_EQ(r.run.job.trimmed(), "optimize");
  EXPECT_EQ(r.run.nopt, 12);
  EXPECT_EQ(r.run.molname.trimmed(), "My water");
  EXPECT_EQ(r.natom, 3);
  EXPECT_DOUBLE_EQ(r.xyz[2], 0.1);
  EXPECT_DOUBLE_EQ(r.xyz[4], 0.75);
  EXPECT_DOUBLE_EQ(r.xyz[5], -0.47);
  EXPECT_EQ(r.Zatom[3], 0);
  EXPECT_EQ(r.xyz[9], 0.0);
  // A last record that lacks a coordinate is refused with its line, as one
  // in the middle of the list is, however many blank lines follow it.
  s.atoms.push_back("H 1.0 2.0");
  const std::string text = s.render();
  const std::string line = std::to_string(std::count(text.begin(), text.begin() + text.find("H 1.0 2.0"), '\n') + 1);
  const auto path = write_file("cut.inp", text);
  EXPECT_STOPS(read_ks(path),
               "Unreadable input in line " + line + " of " + path + ": the file ends within an atom line");
}

TEST(Input, EveryValueOnceAndNothingMore) {
  // An atom line, the charge line and the other number lines hold each of
  // their values and nothing after the last: an empty value was read as 0
  // (or kept the caller's value) and values left over were dropped, each
  // giving another molecule with no word.

  // Accepted: a "!" comment, tabs, one comma or slash after the last value,
  // repeat counts, a read continued on the next line, coordinates up to the limit.
  InputRecords s;
  s.job = "optimize 12 ! steps";
  s.charge = "0, ! neutral";
  s.mult = "1 /";
  s.ghost = "0\t0";
  s.atoms = {"O\t0.0\t0.0\t0.1\t! oxygen", "H 0.0, 0.75, -0.47,", "H 2*-1e5 1e5 /", "He 3*0.0", "Ne 0.0 0.0", " 5.0"};
  const Read r = read_records(s, "accepted.inp");
  EXPECT_EQ(r.run.nopt, 12);
  EXPECT_EQ(r.run.charge, 0);
  EXPECT_EQ(r.run.mult, 1);
  EXPECT_EQ(r.natom, 5);
  EXPECT_EQ(std::vector<double>(r.xyz.begin(), r.xyz.begin() + 12),
            (std::vector<double>{0.0, 0.0, 0.1, 0.0, 0.75, -0.47, -1e5, -1e5, 1e5, 0.0, 0.0, 0.0}));
  EXPECT_EQ(r.xyz[14], 5.0);
  // An empty text is written as one; what follows a text is ignored.
  InputRecords texts;
  texts.suffix = "\"\" ! none";
  texts.molname = "'Water dimer' 2";
  const Read t = read_records(texts, "texts.inp");
  EXPECT_EQ(t.run.suffix.trimmed(), "");
  EXPECT_EQ(t.run.molname.trimmed(), "Water dimer");

  const std::string atom = "; the atom line needs a symbol and x, y and z.";
  struct Case {
    const char* label;
    InputRecords records;
    int line;
    std::string message;
  };
  // The third atom is line 26.
  const auto with_atom = [](const char* third) {
    InputRecords records;
    records.atoms[2] = third;
    return records;
  };
  const auto with_second_atom = [](const char* second) {
    InputRecords records;
    records.atoms[1] = second;
    return records;
  };
  const auto with = [](std::string InputRecords::*field, const char* value) {
    InputRecords records;
    records.*field = value;
    return records;
  };
  const Case cases[] = {
      {"two commas", with_atom("H 0.0 -0.75 ,,"), 26, "an empty value" + atom},
      {"empty y", with_atom("H 0.0 , , -0.47"), 26, "an empty value" + atom},
      {"comma first", with_atom(",H 0.0 -0.75 -0.47"), 26, "an empty value" + atom},
      {"slash", with_atom("H 0.0 -0.75 /"), 26, "\"/\" ends the line before its last value" + atom},
      {"repeated nulls", with_atom("H 0.0 -0.75 2*"), 26, "\"2*\" gives empty values" + atom},
      {"two atoms", with_atom("H 0.0 -0.75 -0.47 H 0.0 0.75 -0.47"), 26,
       "\"H 0.0 0.75 -0.47\" is left over after the last value" + atom},
      {"decimal commas", with_atom("H 0,0000000 -0,7572000 -0,4692000"), 26,
       "\"7572000 -0,4692000\" is left over after the last value" + atom},
      {"repeat past z", with_atom("H 0.0 3*-0.5"), 26, "\"3*-0.5\" gives more values than are left to read" + atom},
      {"z cut, next atom", with_second_atom("H 0.0 0.75"), 26,
       "\"H\" is not a real number; the atom line (line 25) needs a symbol and x, y and z."},
      {"1e200", with_atom("H 0.0 -0.75 1e200"), 26, "the coordinate 1E+200 lies beyond the limit of 100000 angstrom."},
      {"-1e308", with_atom("H -1e308 -0.75 -0.47"), 26, "the coordinate -1E+308 lies beyond the limit"},
      {"just beyond", with_atom("H 0.0 100000.01 -0.47"), 26, "the coordinate 100000.01 lies beyond the limit"},
      {"empty charge", with(&InputRecords::charge, ","), 20, "an empty value; the charge line needs one integer."},
      {"charge slash", with(&InputRecords::charge, "/"), 20,
       "\"/\" ends the line before its last value; the charge line needs one integer."},
      {"charge and multiplicity", with(&InputRecords::charge, "0 1"), 20,
       "\"1\" is left over after the last value; the charge line needs one integer."},
      {"empty multiplicity", with(&InputRecords::mult, ","), 22,
       "an empty value; the multiplicity line needs one integer."},
      {"cube mask left over", with(&InputRecords::cubemask, "1 2"), 10,
       "\"2\" is left over after the last value; the cube-mask line needs one integer."},
      {"property mask empty", with(&InputRecords::propmask, "/"), 8,
       "\"/\" ends the line before its last value; the property-mask line needs one integer."},
      {"one ghost", with(&InputRecords::ghost, ",0"), 16,
       "an empty value; the ghost-atom line needs two integers, the first and the last ghost atom."},
      {"no step count", with(&InputRecords::job, "energy"), 7,
       "\"#\" is not an integer; the job line (line 6) needs a job name and the number of optimisation steps."},
      {"empty step count", with(&InputRecords::job, "energy,,"), 6,
       "an empty value; the job line needs a job name and the number of optimisation steps."},
      {"steps left over", with(&InputRecords::job, "optimize 10 20"), 6, "\"20\" is left over after the last value"},
      // A text line needs its text too: "r*" alone, a comma first or a slash
      // kept the caller's text, and the run wrote another run's file names.
      {"suffix 3*", with(&InputRecords::suffix, "3*"), 14,
       "\"3*\" gives empty values; the suffix line needs a text (\"\" for none)."},
      {"molecule name 2*", with(&InputRecords::molname, "2*"), 18,
       "\"2*\" gives empty values; the molecule-name line needs a name."},
      {"start file 1*", with(&InputRecords::startfile, "1*"), 12,
       "\"1*\" gives empty values; the start-file line needs a file name or none."},
      {"method 1*", with(&InputRecords::theory, "1*"), 2, "\"1*\" gives empty values; the method line needs a method name."},
      {"basis comma", with(&InputRecords::basis, ",6-31G"), 4, "an empty value; the basis line needs a basis-set name."},
      {"suffix slash", with(&InputRecords::suffix, "/"), 14,
       "\"/\" ends the line before its last value; the suffix line needs a text (\"\" for none)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto path = write_file("lost.inp", c.records.render());
    EXPECT_STOPS(read_ks(path),
                 "Unreadable input in line " + std::to_string(c.line) + " of " + path + ": " + c.message);
  }
}

TEST(Input, MasksHoldOnlyTheirBits) {
  // A mask outside 0 to 7 selected nothing and the run ended with status 0:
  // it is refused naming its line (one blank line before it moves it).
  for (int32_t m = 0; m <= 7; ++m) {
    InputRecords s;
    s.propmask = s.cubemask = std::to_string(m);
    const Read r = read_records(s, "masks.inp");
    EXPECT_EQ(r.run.propmask, m);
    EXPECT_EQ(r.run.cubemask, m);
  }
  const std::string property = "1 polarizability, 2 counterpoise, 4 Raman, or a sum of them).";
  const std::string cube = "1 orbitals, 2 densities, 4 potential and local ionization, or a sum of them).";
  for (const char* value : {"9", "15", "8", "-1", "2147483647"}) {
    SCOPED_TRACE(value);
    InputRecords s;
    s.propmask = value;
    std::string path = write_file("property.inp", s.render());
    EXPECT_STOPS(read_ks(path), "Unreadable input in line 8 of " + path + ": the property mask " + value +
                                    " is none of 0 to 7 (" + property);
    s = InputRecords{};
    s.cubemask = std::string("\n") + value + " ! cubes";
    path = write_file("cube.inp", s.render());
    EXPECT_STOPS(read_ks(path),
                 "Unreadable input in line 11 of " + path + ": the cube mask " + value + " is none of 0 to 7 (" + cube);
  }
}

TEST(Input, ParameterLinesMayBeEmptyButNotLonger) {
  // "4*" keeps the caller's iteration limits; a decimal comma, which read
  // 2,5 GB as 2 GB, or a fifth ratio is refused.
  const std::string input = write_file("param_lines.inp", InputRecords{}.render());
  const std::string base =
      "# ram\n1.5 ! GB\n# cube\n50\n# maxiter\n4*\n# ratio\n0.5 0.6 0.7 0.8\n"
      "# thresh\n1e-6 1e-7 1e-8 1e-9\n# ovlp\n35\n# drct\n1e-12\n# depend\n1e-4\n# step\n0.1 0.2\n";
  const Read r = read_ks(input, write_file("empty.par", base));
  EXPECT_EQ(r.p.maxiter, (std::array<int32_t, 4>{100, 101, 102, 103}));
  EXPECT_EQ(r.p.ramlimit, 1.5);
  std::string early = base;
  early.replace(early.find("0.5 0.6 0.7 0.8"), 15, "0.5 0.6 / ! the rest as given");
  EXPECT_EQ(read_ks(input, write_file("early.par", early)).p.ratio, (std::array<double, 4>{0.5, 0.6, 0.3, 0.4}));
  struct Case {
    const char *from, *to, *message;
  };
  const Case cases[] = {
      {"1.5 ! GB", "2,5",
       "line 2 of PATH: \"5\" is left over after the last value; the RAM-limit line needs one real."},
      {"0.5 0.6 0.7 0.8", "0.5 0.6 0.7 0.8 0.9",
       "line 8 of PATH: \"0.9\" is left over after the last value; the damping-ratio line needs four reals."},
      // A slash keeps the later values, but what follows it was dropped.
      {"0.5 0.6 0.7 0.8", "0.5 / 0.6 0.7 0.8",
       "line 8 of PATH: \"0.6 0.7 0.8\" is left over after the last value; the damping-ratio line needs four reals."},
  };
  for (const Case& c : cases) {
    std::string text = base;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    const std::string path = write_file("long.par", text);
    std::string message = c.message;
    message.replace(message.find("PATH"), 4, path);
    EXPECT_STOPS(read_ks(input, path), message);
  }
}

TEST(Input, BlankCommentLineShiftsTheRecords) {
  // A blank title line is skipped while the title is read, so the method
  // line is taken as the title and every record moves by one: the job record
  // (line 6) gets the comment of line 7, whose second word is no integer.
  // The message names the blank line that moved the records.
  std::string text = InputRecords{}.render();
  text.replace(0, text.find('\n'), "");
  const auto path = write_file("shifted.inp", text);
  EXPECT_STOPS(read_ks(path), "Unreadable input in line 7 of " + path +
                                  ": \"comment\" is not an integer; the job line needs a job name and the number of "
                                  "optimisation steps. Blank line 1 was skipped where a comment line was expected, "
                                  "so each later record may be read one line late.");
  // Blank lines elsewhere, and before a non-blank title, shift nothing.
  const std::string spaced = "\n\n" + InputRecords{}.render();
  std::string loose;
  for (char c : spaced) loose += c == '\n' ? std::string("\n  \n") : std::string(1, c);
  const Read r = read_ks(write_file("spaced.inp", loose));
  EXPECT_EQ(r.run.theory.trimmed(), "B3LYP");
  EXPECT_EQ(r.run.BasName.trimmed(), "6-31G");
  EXPECT_EQ(r.natom, 3);
}

TEST(Input, CommentLineBeforeTheAtoms) {
  // A blank or missing comment line before the atoms made the first atom
  // line the comment: water was read as H2 and ran.  A line in the comment's
  // place that the reader takes for an atom line, in any of its forms, is
  // refused; any other comment is read.
  const auto with_atoms_comment = [](const std::string& comment, const std::string& first_atom = "O 0.0 0.0 0.1") {
    InputRecords records;
    records.atoms[0] = first_atom;
    std::string text = records.render();
    const size_t at = text.find("# atoms\n");
    return text.replace(at, 8, comment);
  };
  const char* accepted[] = {"Atoms: symbol, x, y, z\n", "H2O 0.0 0.0 0.1\n", "H 0.0 0.0\n", "\n\n# atoms\n",
                            "O 0.0 0.0 ! z to come\n", "'O 0.0 0.0 0.1'\n", "Oxygen 0.0 0.0 0.1\n",
                            "o 0.0 0.0 0.1\n", "Atoms (don't move them)\n", "Atoms 0* x\n",
                            // no symbol, quoted or not, as the atom reader takes it whole
                            "'O                         x' 0.0 0.0 0.1\n"};
  for (const char* comment : accepted) {
    SCOPED_TRACE(comment);
    EXPECT_EQ(read_ks(write_file("comment_ok.inp", with_atoms_comment(comment))).natom, 3);
  }
  const auto what = [](const std::string& line) {
    return "the comment line before the atoms reads as an atom line (\"" + line +
           "\"), which would drop that atom; a comment line must come before the atom lines.";
  };
  const std::string blank_note =
      " Blank line 23 was skipped where a comment line was expected, so each later record may be read one line late.";
  const auto blank = write_file("comment_lost.inp", with_atoms_comment("\n"));
  EXPECT_STOPS(read_ks(blank),
               "Unreadable input in line 24 of " + blank + ": " + what("O 0.0 0.0 0.1") + blank_note + "\n");
  // The comment line left out, before every form of the first atom line,
  // numbers longer than a comment's 120 characters included (the check read
  // them cut, the atom reader whole).
  const std::string first_atoms[] = {"O 0.0 0.0 0.1",        "'O' 0.0 0.0 0.1",    "\"O\" 0.0 0.0 0.1",
                                     "O 2*0.0 0.1",          "O 3*0.0",            "O 0.0 0.0 '0.1'",
                                     "O 0.0 0.0 0.1 /",      "O 0.0 0.0 0.1/",     "O 0.0 0.0 0.1 / oxygen",
                                     "O 0.0 0.0 0.1 ! oxygen", "O, 0.0, 0.0, 0.1,", "\tO\t0.0\t0.0\t0.1",
                                     "O 0." + std::string(117, '0') + "e0 0.0 0.1173"};
  for (const std::string& first_atom : first_atoms) {
    SCOPED_TRACE(first_atom);
    const auto path = write_file("comment_lost.inp", with_atoms_comment("", first_atom));
    EXPECT_STOPS(read_ks(path), "Unreadable input in line 23 of " + path + ": " + what(first_atom) + "\n");
  }
  // A CRLF file: the quoted line ends before its carriage return, which
  // would send the rest of the message back over the line on a terminal.
  std::string crlf;
  for (char c : with_atoms_comment("")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const auto dos = write_file("comment_lost_crlf.inp", crlf);
  EXPECT_STOPS(read_ks(dos), "Unreadable input in line 23 of " + dos + ": " + what("O 0.0 0.0 0.1") + "\n");
}

TEST(Input, AtomCapacity) {
  InputRecords s;
  s.atoms.clear();
  for (int i = 0; i < 699; ++i) s.atoms.push_back("He 0.0 0.0 " + std::to_string(i) + ".0");
  const Read r = read_records(s, "he699.inp");
  EXPECT_EQ(r.natom, 699);
  EXPECT_EQ(r.Zatom[698], 2);
  EXPECT_DOUBLE_EQ(r.xyz[3 * 698 + 2], 698.0);
  EXPECT_EQ(r.run.nalpha, 699);

  s.atoms.push_back("He 0.0 0.0 700.0");
  const auto path = write_file("he700.inp", s.render());
  EXPECT_STOPS(read_ks(path), "Too many atoms in " + path + ": at most 699 are allowed.");
  EXPECT_STOPS(read_ks(path, "", 0), "No room for atoms");
}

TEST(Input, GhostRanges) {
  InputRecords s;
  s.atoms = {"C 0 0 0", "O 0 0 1.2", "O 0 0 -1.2", "H 0 0 3"};
  s.mult = "2";
  struct Case {
    const char* range;
    int32_t nghost;
    std::vector<int32_t> Zatom;
    const char* mult;
    int32_t nalpha, nbeta;
  };
  const Case cases[] = {
      {"0 0", 0, {6, 8, 8, 1}, "2", 12, 11},
      {"0, 3", 0, {6, 8, 8, 1}, "2", 12, 11},
      {"-2 4", 0, {6, 8, 8, 1}, "2", 12, 11},
      {"-3 -1", 0, {6, 8, 8, 1}, "2", 12, 11},
      {"2 3", 2, {6, 0, 0, 1}, "2", 4, 3},
      {"4 4", 1, {6, 8, 8, 0}, "1", 11, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    s.ghost = c.range;
    s.mult = c.mult;
    const Read r = read_records(s, "ghost.inp");
    EXPECT_EQ(r.nghost, c.nghost);
    EXPECT_EQ(std::vector<int32_t>(r.Zatom.begin(), r.Zatom.begin() + 4), c.Zatom);
    EXPECT_EQ(std::vector<int32_t>(r.Zbasis.begin(), r.Zbasis.begin() + 4), (std::vector<int32_t>{6, 8, 8, 1}));
    EXPECT_EQ(r.run.nalpha, c.nalpha);
    EXPECT_EQ(r.run.nbeta, c.nbeta);
  }
  // A first atom of 0 or less makes no ghosts only in a valid range.
  for (const char* bad : {"0 5", "-1 -3", "3 2", "1 0"}) {
    s.ghost = bad;
    const auto path = write_file(std::string("ghost_bad.inp"), s.render());
    EXPECT_STOPS(read_ks(path), "Invalid ghost atoms.");
  }
}

TEST(Input, SymbolsAreCaseSensitive) {
  InputRecords s;
  s.atoms = {"He 0 0 0", "H  0 0 1", "H 0 0 2"};
  s.mult = "1";
  const Read r = read_records(s, "symbols.inp");
  EXPECT_EQ(r.Zatom[0], 2);
  EXPECT_EQ(r.Zatom[1], 1);
  s.atoms = {"HE 0 0 0"};
  EXPECT_STOPS(read_ks(write_file("upper.inp", s.render())), "symbol exceed the limit in Smb2Chg. HE");
  s.atoms = {"he 0 0 0"};
  EXPECT_STOPS(read_ks(write_file("lower.inp", s.render())), "symbol exceed the limit in Smb2Chg. he");
  // A word longer than a symbol is not cut to one, quoted or not: "Hex" was
  // helium, and a quoted word longer than 20 characters was cut to its first
  // ones ("O" and blanks).
  const std::string blanks(25, ' ');
  struct Word {
    std::string written, shown;
  };
  const Word words[] = {{"Hex", "Hex"},
                        {"Cl1", "Cl1"},
                        {"Oxygen", "Oxygen"},
                        {"'Hex'", "Hex"},
                        {"'O" + blanks + "x'", "O" + blanks + "x"},
                        {"\"H" + std::string(200, 'e') + "\"", "H" + std::string(200, 'e')}};
  for (const Word& w : words) {
    SCOPED_TRACE(w.written);
    s.atoms = {"O 0 0 0", w.written + " 0.0 -0.7572 -0.4692"};
    const auto path = write_file("long_symbol.inp", s.render());
    EXPECT_STOPS(read_ks(path), "Unreadable input in line 25 of " + path + ": \"" + w.shown +
                                    "\" is not an element symbol; the atom line needs a symbol and x, y and z.");
  }
  // Blanks after a quoted symbol are the field's padding.
  s.atoms = {"'O ' 0 0 0", "'H' 0.0 -0.7572 -0.4692", "\"H   \" 0.0 0.7572 -0.4692"};
  const Read padded_symbols = read_records(s, "quoted_symbols.inp");
  EXPECT_EQ(std::vector<int32_t>(padded_symbols.Zatom.begin(), padded_symbols.Zatom.begin() + 3),
            (std::vector<int32_t>{8, 1, 1}));
}

TEST(Input, ElectronCountsAndCubeRange) {
  InputRecords s;
  struct Case {
    const char* charge;
    const char* mult;
    std::vector<std::string> atoms;
    int32_t nalpha, nbeta, norbcube, norbskip;
  };
  const Case cases[] = {
      {"0", "3", {"O 0 0 0", "O 0 0 1.2"}, 9, 7, 10, 1},
      {"1", "2", {"O 0 0 0", "H 0 0 1", "H 0 1 0"}, 5, 4, 7, 0},
      {"-1", "1", {"Cl 0 0 0", "Cl 0 0 2", "H 0 0 3"}, 18, 18, 10, 10},
      {"0", "1", {"Ca 0 0 0"}, 10, 10, 10, 2},
      {"0", "1", {"Ar 0 0 0", "Ne 0 0 3", "Ne 0 0 5"}, 19, 19, 10, 11},
      {"0", "1", {"Ar 0 0 0", "Ar 0 0 3", "He 0 0 5"}, 19, 19, 10, 11},
      {"0", "1", {"Ar 0 0 0", "Ar 0 0 3", "Be 0 0 5"}, 20, 20, 10, 12},
  };
  for (const auto& c : cases) {
    s.charge = c.charge;
    s.mult = c.mult;
    s.atoms = c.atoms;
    const Read r = read_records(s, "counts.inp");
    SCOPED_TRACE(c.atoms[0]);
    EXPECT_EQ(r.run.nalpha, c.nalpha);
    EXPECT_EQ(r.run.nbeta, c.nbeta);
    EXPECT_EQ(r.run.norbcube, c.norbcube);
    EXPECT_EQ(r.run.norbskip, c.norbskip);
  }
}

TEST(Input, ImpossibleMultiplicitiesStop) {
  InputRecords s;  // water: 10 electrons
  s.mult = "2";
  EXPECT_STOPS(read_ks(write_file("m2.inp", s.render())), "Invalid combination in Nelectron. 10 0 2");
  s.mult = "0";
  EXPECT_STOPS(read_ks(write_file("m0.inp", s.render())), "Invalid multiplicity: it must be 1 or more. mult= 0");
  s.mult = "-1";
  EXPECT_STOPS(read_ks(write_file("mneg.inp", s.render())), "Invalid multiplicity: it must be 1 or more.");
  s.mult = "13";
  EXPECT_STOPS(read_ks(write_file("m13.inp", s.render())),
               "Invalid multiplicity: too high for the number of electrons. Zsum, charge, mult = 10 0 13");
  s.mult = "1";
  s.charge = "12";
  EXPECT_STOPS(read_ks(write_file("q12.inp", s.render())), "too high for the number of electrons");
}

TEST(Input, IterationLimitsOfHartreeFockMethods) {
  const std::string params = std::string(VOD_TEST_DATA) + "/params.txt";
  InputRecords s;
  for (const char* method : {"HF", "MP2", "RPA", "TDA"}) {
    s.theory = method;
    const Read r = read_records(s, "hf.inp");
    EXPECT_EQ(r.p.maxiter, (std::array<int32_t, 4>{48, 0, 48, 0})) << method;
    const Read q = read_records(s, "hf.inp", params);
    EXPECT_EQ(q.p.maxiter, (std::array<int32_t, 4>{64, 0, 30, 0})) << method;
  }
  for (const char* method : {"B3LYP", "hf", "'HF x'"}) {
    s.theory = method;
    EXPECT_EQ(read_records(s, "ks.inp").p.maxiter, (std::array<int32_t, 4>{100, 101, 102, 103})) << method;
    EXPECT_EQ(read_records(s, "ks.inp", params).p.maxiter, (std::array<int32_t, 4>{64, 32, 30, 40})) << method;
  }
}

TEST(Input, ParameterFileReplacesEverySetting) {
  const Read r = read_records(InputRecords{}, "p.inp", std::string(VOD_TEST_DATA) + "/params.txt");
  EXPECT_EQ(r.p.ramlimit, 2.5);
  EXPECT_EQ(r.p.npcube, 60);
  EXPECT_EQ(r.p.ratio, (std::array<double, 4>{0.5, 0.6, 0.7, 0.8}));
  EXPECT_EQ(r.p.thresh, (std::array<double, 4>{1.0e-6, 1.0e-7, 1.0e-8, 1.0e-9}));
  EXPECT_EQ(r.p.ovlpcut, 1.0e-10);
  EXPECT_EQ(r.p.drctcut, 1.0e-9);
  EXPECT_EQ(r.p.dependcut, 1.0e-5);
  EXPECT_EQ(r.p.optstep, (std::array<double, 2>{0.1, 0.2}));
}

TEST(Input, MissingAndBrokenFilesStop) {
  const std::string good = write_file("good.inp", InputRecords{}.render());
  EXPECT_STOPS(read_ks("/nonexistent/dir/x.inp"), "/nonexistent/dir/x.inp is not found.\n");
  EXPECT_STOPS(read_ks(testing::TempDir()), " is not found.");
  EXPECT_STOPS(read_ks(good, "/nonexistent/p.txt"), "/nonexistent/p.txt is not found.\n");

  InputRecords s;
  s.charge = "1.5";
  EXPECT_STOPS(read_ks(write_file("realcharge.inp", s.render())), "\"1.5\" is not an integer");
  s = InputRecords{};
  s.atoms = {"O 0 zero 0"};
  EXPECT_STOPS(read_ks(write_file("badcoord.inp", s.render())), "\"zero\" is not a real number");
  std::string shortfile = InputRecords{}.render();
  shortfile.resize(shortfile.find("# comment 21"));
  EXPECT_STOPS(read_ks(write_file("short.inp", shortfile)), "ends before record 21.");
  EXPECT_STOPS(read_ks(good, write_file("short.par", "# ram\n1.0\n# cube\n")), "short.par ends before record 4.");
  // A file without line ends is refused at a bound instead of filling memory.
  const std::string endless = "Unreadable input in line 1 of /dev/zero: the line is longer than 67108864 bytes";
  EXPECT_STOPS(read_ks("/dev/zero"), endless);
  EXPECT_STOPS(read_ks(good, "/dev/zero"), endless);
}

// Everything the library's setup_hf gives.
struct HfSetup {
  int32_t maxatom = 10, maxcube = 10, npcube = 0, maxiter[2] = {0, 0};
  double ramlimit = 0, ratio[2], thresh[2], ovlpcut, drctcut, dependcut, optstep;
  char theory[10], basis[20], job[20], startfile[120], suffix[20], molname[20];
  int32_t nopt, propmask, cubemask, charge, mult, nalpha, nbeta, norbcube, norbskip, natom, nghost;
  int32_t Zatom[10], Zbasis[10];
  double xyz[30];
};

// The input and parameter files read through setup_hf, as a host calls it.
HfSetup setup_hf_of(const std::string& path, const std::string& param_path = "") {
  const std::string input = padded(path, 120), param = padded(param_path, 120);
  HfSetup o;
  ::setup_hf(&o.maxatom, &o.maxcube, input.data(), param.data(), &o.ramlimit, &o.npcube, &o.maxiter[0],
             &o.maxiter[1], &o.ratio[0], &o.ratio[1], &o.thresh[0], &o.thresh[1], &o.ovlpcut, &o.drctcut,
             &o.dependcut, &o.optstep, o.theory, o.basis, o.job, &o.nopt, &o.propmask, &o.cubemask, o.startfile,
             o.suffix, o.molname, &o.charge, &o.mult, &o.nalpha, &o.nbeta, &o.norbcube, &o.norbskip, &o.natom,
             &o.nghost, o.Zatom, o.Zbasis, o.xyz);
  return o;
}

void read_hf(const std::string& path) { setup_hf_of(path); }

// Reads `text` as the input file from a pipe on standard input (in the child
// process of EXPECT_STOPS, whose standard input it replaces).
void read_ks_from_pipe(const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return;
  if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
  close(fds[1]);
  dup2(fds[0], 0);
  read_ks("/dev/stdin");
}

TEST(Input, TextsAreCheckedOnTheOneRead) {
  // Too long for their fields (cut silently) or unfit for a file name: the
  // reader refuses them itself, so a pipe, read only once, and the library's
  // readers are checked as the program's file is (the checks read the file
  // a second time, which a pipe no longer held, and setup_hf had none).
  const std::string separator = " holds a path separator, which a file name may not contain.";
  const std::string longer = " (a character beyond ASCII takes 2 to 4 bytes).";
  std::string water8;  // eight characters of three bytes each
  for (int i = 0; i < 8; ++i) water8 += "\xe6\xb0\xb4";
  struct Case {
    std::string InputRecords::*record;
    std::string line, message;
  };
  const Case cases[] = {
      {&InputRecords::molname, "H2O/ice", " The molecule name \"H2O/ice\"" + separator},
      {&InputRecords::molname, "'H2O'/ice", " The molecule name \"H2O/ice\"" + separator},
      {&InputRecords::molname, "\"" + water8 + "\"",
       " The molecule name \"" + water8 + "\" is 24 bytes long, more than its field's 20" + longer},
      {&InputRecords::suffix, "'a\x01b'", " The file-name suffix \"a\x01b\" holds a control character"},
      {&InputRecords::basis, "6-31G..x", " The basis name \"6-31G..x\" holds \"..\""},
      {&InputRecords::theory, "B3LYPB3LYPX", " The method \"B3LYPB3LYPX\" is 11 bytes long, more than its field's 10"},
      {&InputRecords::job, "energy_energy_energy_ 0", " The job \"energy_energy_energy_\" is 21 bytes long"},
      {&InputRecords::startfile, std::string(121, 'a'),
       " The start file name \"" + std::string(121, 'a') + "\" is 121 bytes"},
      // A NUL, where a field is trimmed, cut these silently.
      {&InputRecords::job, std::string("energy\0typo 0", 13), " The job \"energy\" holds a control character."},
      {&InputRecords::startfile, std::string("s.bin\0junk", 10),
       " The start file name \"s.bin\" holds a control character."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    InputRecords s;
    s.*c.record = c.line;
    const std::string path = write_file("texts.inp", s.render());
    EXPECT_STOPS(read_ks(path), c.message);
    EXPECT_STOPS(read_hf(path), c.message);
    EXPECT_STOPS(read_ks_from_pipe(s.render()), c.message);
  }
  InputRecords s;
  s.atoms[0] = std::string("H\0e 0 0 0.74", 12);  // read as H
  EXPECT_STOPS(read_ks(write_file("nul_symbol.inp", s.render())), "the symbol holds a control character");
  // A start-file path that a slash outside quotes cut is kept as written.
  s = InputRecords{};
  s.startfile = "'runs'/a.bin";
  EXPECT_EQ(read_records(s, "cut_start.inp").run.startfile_as_written, "runs/a.bin");
  s.startfile = "'runs/a.bin'";
  EXPECT_EQ(read_records(s, "whole_start.inp").run.startfile_as_written, "");
}

TEST(Input, HartreeFockReaderAndCInterface) {
  const std::string input = std::string(VOD_TEST_DATA) + "/water.inp";
  const std::string param = write_file("hf.par",
                                       "# ram\n3.0\n# cube\n50\n# maxiter\n20 25\n# ratio\n0.3 0.4\n"
                                       "# thresh\n1d-5 1d-6\n# ovlp\n1e-9\n# drct\n1e-8\n# depend\n1e-4\n"
                                       "# step\n0.25\n");
  const HfSetup o = setup_hf_of(input, param);
  EXPECT_EQ(std::string(o.theory, 10), padded("B3LYP", 10));
  EXPECT_EQ(std::string(o.basis, 20), padded("6-31Gxx", 20));
  EXPECT_EQ(o.natom, 3);
  EXPECT_EQ(o.nalpha, 5);
  EXPECT_EQ(o.maxiter[0], 20);
  EXPECT_EQ(o.maxiter[1], 25);
  EXPECT_EQ(o.ramlimit, 3.0);
  EXPECT_EQ(o.npcube, 50);
  EXPECT_EQ(o.thresh[1], 1e-6);
  EXPECT_EQ(o.optstep, 0.25);
  EXPECT_EQ(o.Zatom[9], 0);
  EXPECT_EQ(o.xyz[29], 0.0);
}
