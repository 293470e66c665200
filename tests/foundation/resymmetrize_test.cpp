// Re-symmetrisation: exact reference geometries come back unchanged, rotated
// or perturbed copies come back to the reference frame, names select the
// right frame, and propane and glycine report to fort.35.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/foundation.h"
#include "foundation/molecular_quantities.hpp"
#include "foundation/resymmetrize.hpp"
#include "named_molecules.hpp"
#include "support/expect_stop.h"

using namespace foundation;
using test_molecules::AtomSet;
using test_molecules::Sample;

namespace {

// Checks re-symmetrisation by building a sample, distorting a copy in ways the routines must undo,
// and comparing the result with the undistorted build. The routines are reached in three ways: by
// frame through reput_molecule, by padded name through reput, and through the exported function of
// each frame. Which distortions are allowed depends on the frame: unmeasured_bonds lists the bonds
// that may be stretched, and measures_in_frame excludes the frames that may not be rotated.
// Further tests cover the rule that representative atoms decide, plain recentring, unknown names
// and the text written to fort.35.
constexpr double kTol = 1e-10;  // angstrom

// Runs each test in a fresh directory: propane and glycine write fort.35
// into the working directory.
class Resymmetrize : public ::testing::Test {
 protected:
  // The old path is saved before anything can fail, so TearDown can restore it. If mkdtemp fails,
  // the fatal assertion returns before the directory is changed, and gtest skips the test body.
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/vod_reput_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  // Leaves the temporary directory before deleting it, so the process does not stay in a removed
  // working directory.
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path old_, dir_;
};

// Returns the first row of the frame, so xy means N2, h2o means water and nh3 means NH3. The
// reference points into the static table and stays valid. A frame without a row falls back to N2,
// so a new frame needs a row of its own.
const Sample& sample_of(Molecule m) {
  for (const Sample& s : test_molecules::samples()) {
    if (s.m == m) return s;
  }
  return test_molecules::samples().front();
}

// Moves atom `atom` by `shift` angstrom along the bond from atom `from`.
struct Stretch {
  int atom, from;
};

// Lengthens the bond by exactly `shift`, or shortens it when negative: 0.96 with 0.1 becomes 1.06.
// Moving along the bond keeps its angles at `from` unchanged. The two atoms must not coincide,
// since d divides.
void stretch(AtomSet& a, const Stretch& s, double shift) {
  // Taken before the loop, which changes the atom's coordinates one by one; a distance computed
  // inside it would mix old and new values.
  const double d = distanceab(&a.at(1, s.atom), &a.at(1, s.from));
  for (int k = 1; k <= 3; ++k) a.at(k, s.atom) += shift * (a.at(k, s.atom) - a.at(k, s.from)) / d;
}

// Bonds whose length no re-symmetriser measures (they are rebuilt from the
// representative of their set); none for molecules all of whose atoms are
// measured.
std::vector<Stretch> unmeasured_bonds(Molecule m) {
  // Each pair is {moved atom, fixed atom}, counted from 1. The representative must not be listed:
  // in water atom 2 sets the bond length, so only atom 3 may move.
  switch (m) {
    case Molecule::h3plus: return {{3, 1}};
    case Molecule::h2o: return {{3, 1}};
    case Molecule::nh3: return {{4, 1}, {3, 1}};
    case Molecule::ch4: return {{3, 1}, {5, 1}};
    case Molecule::c2h2: return {{4, 2}};
    case Molecule::c2h4: return {{5, 2}, {6, 2}};
    case Molecule::c3h6: return {{3, 2}, {9, 3}};
    case Molecule::c6h6: return {{4, 3}, {12, 6}};
    case Molecule::b2h6: return {{7, 2}, {8, 2}};
    case Molecule::coh2: return {{4, 2}};
    case Molecule::pf5: return {{3, 1}, {6, 1}};
    case Molecule::sf6: return {{5, 1}, {7, 1}};
    case Molecule::h2o2: return {{4, 2}};
    case Molecule::c2h6: return {{7, 2}, {5, 1}};
    case Molecule::chcl3: return {{5, 2}};
    case Molecule::glycine: return {{8, 4}, {10, 5}};
    // Reached by xy, n2o and propane. In the first two every parameter describes a single bond or
    // angle, so a stretch would change the expected result; propane is distorted in its own test.
    default: return {};
  }
}

// These measure partly in the reference frame and cannot be rotated.
bool measures_in_frame(Molecule m) {
  return m == Molecule::h2o2 || m == Molecule::c2h6 || m == Molecule::propane || m == Molecule::glycine;
}

// The table holds linear CO2 and N2O and planar CH3, so these limiting shapes must survive a round
// trip as well as the general ones.
TEST_F(Resymmetrize, ExactReferenceGeometryIsUnchanged) {
  for (const Sample& s : test_molecules::samples()) {
    SCOPED_TRACE(molecule_frame(s.m).builder);
    const AtomSet ref = test_molecules::build(s);
    AtomSet a = ref;
    reput_molecule(s.m, a.charges(), a.positions());
    EXPECT_LT(test_molecules::max_difference(a, ref), 1e-12);
  }
}

TEST_F(Resymmetrize, RotatedAndPerturbedCopiesReturnToTheReferenceFrame) {
  const double axis[3] = {0.3, -0.5, 0.8}, shift[3] = {0.7, -1.1, 0.4};
  for (const Sample& s : test_molecules::samples()) {
    SCOPED_TRACE(molecule_frame(s.m).builder);
    const AtomSet ref = test_molecules::build(s);
    AtomSet a = ref;
    // Stretching comes before the rigid motion but does not depend on that order, because it
    // follows the bond wherever it points.
    for (const Stretch& b : unmeasured_bonds(s.m)) stretch(a, b, 0.05);
    if (!measures_in_frame(s.m)) test_molecules::move_rigidly(a, axis, 0.9, shift);
    if (s.m != Molecule::propane) {  // propane has its own perturbation test
      // Guards against an empty test: without a real distortion, a routine that did nothing would
      // pass. A stretch of 0.05 alone suffices, as its largest component is at least 0.05 /
      // sqrt(3), about 0.029. Propane gets neither stretch nor rotation here, so its difference is
      // 0.
      EXPECT_GT(test_molecules::max_difference(a, ref), 0.01);
    }
    reput_molecule(s.m, a.charges(), a.positions());
    EXPECT_LT(test_molecules::max_difference(a, ref), kTol);
  }
}

TEST_F(Resymmetrize, PropaneAveragesAwayOutOfPlaneNoise) {
  // Coordinates that the mirror planes fix (x of C1, C2, H6; y of C1, H4,
  // H5) are set back before measuring.
  const Sample& s = sample_of(Molecule::propane);
  const AtomSet ref = test_molecules::build(s);
  AtomSet a = ref;
  // at(1, i) is x and at(2, i) is y. Only coordinates named above are touched, so resetting them
  // recovers the reference; even the smallest offset, 0.01, is far above kTol if left in.
  a.at(1, 1) += 0.02, a.at(2, 1) -= 0.03, a.at(1, 2) += 0.04, a.at(1, 6) -= 0.02;
  a.at(2, 4) += 0.03, a.at(2, 5) -= 0.01;
  reput_molecule(s.m, a.charges(), a.positions());
  EXPECT_LT(test_molecules::max_difference(a, ref), kTol);
}

TEST_F(Resymmetrize, RepresentativesDecide) {
  // Water with unequal bonds: both become d(1,2).
  const Sample& w = sample_of(Molecule::h2o);
  AtomSet a = test_molecules::build(w);
  // The bonds are now 0.96 and 1.06. A result of 0.96 for both shows that atom 2 decides;
  // averaging would give 1.01.
  stretch(a, {3, 1}, 0.1);
  reput_molecule(w.m, a.charges(), a.positions());
  EXPECT_NEAR(distanceab(&a.at(1, 1), &a.at(1, 3)), 0.96, 1e-12);
  EXPECT_NEAR(distanceab(&a.at(1, 1), &a.at(1, 2)), 0.96, 1e-12);

  // CO2 goes through the water rule: bent stays bent with equal bonds,
  // within 1e-5 of 180 degrees it becomes linear on z.
  std::vector<int32_t> Z = {6, 8, 8};
  // Three coordinates per atom: the oxygens start at indices 3 and 6, at about 1.118 and 1.204
  // from the carbon.
  std::vector<double> bent = {0, 0, 0, 0, 1.1, -0.2, 0, -1.2, -0.1};
  reput(padded("CO2", 20), CIVec(Z.data(), 3), Mat(bent.data(), 3, 3));
  EXPECT_NEAR(distanceab(&bent[0], &bent[6]), distanceab(&bent[0], &bent[3]), 1e-12);
  // The y of atom 2 must stay well away from zero, which shows that the linear case was not taken.
  EXPECT_GT(std::abs(bent[4]), 0.1);
  // The bend is atan(1e-7 / 1.16), about 8.6e-8 radians or 4.9e-6 degrees, which is inside the
  // 1e-5 degree limit.
  const double t = 1e-7;  // angle 180 - about 5e-6 degrees
  std::vector<double> linear = {0, 0, 0, 0, t, 1.16, 0, 0, -1.16};
  reput(padded("CO2", 20), CIVec(Z.data(), 3), Mat(linear.data(), 3, 3));
  // These are the x and y of the three atoms. Exact zeros are required, so t has to be dropped and
  // not merely kept small.
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_EQ(linear[static_cast<size_t>(i)], 0.0);
  EXPECT_NEAR(linear[5], 1.16, 1e-12);

  // CH3 at 120 degrees comes back exactly planar.
  Z = {6, 1, 1, 1};
  std::vector<double> ch3(12, 0.0);
  put_molecule(Molecule::nh3, CIVec(Z.data(), 4), std::vector<double>{1.08, 120.0}, Mat(ch3.data(), 3, 4));
  reput(padded("CH3", 20), CIVec(Z.data(), 4), Mat(ch3.data(), 3, 4));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ch3[static_cast<size_t>(3 * i + 2)], 0.0);
}

TEST_F(Resymmetrize, NamesSelectTheirFrames) {
  struct Case {
    const char* name;
    Molecule m;
  };
  // The names cover every frame except chcl3, which has no name here and is reached by frame or by
  // its exported function.
  const Case cases[] = {
      {"H2", Molecule::xy},     {"He2", Molecule::xy},   {"Li2", Molecule::xy},    {"Be2", Molecule::xy},
      {"B2", Molecule::xy},     {"C2", Molecule::xy},    {"N2", Molecule::xy},     {"O2", Molecule::xy},
      {"F2", Molecule::xy},     {"Ne2", Molecule::xy},   {"Ar2", Molecule::xy},    {"HF", Molecule::xy},
      {"CO", Molecule::xy},     {"NO", Molecule::xy},    {"HeH+", Molecule::xy},   {"H3+", Molecule::h3plus},
      {"H2O", Molecule::h2o},   {"CO2", Molecule::h2o},  {"H2O+", Molecule::h2o},  {"H2O-", Molecule::h2o},
      {"NO2", Molecule::h2o},   {"O3", Molecule::h2o},   {"NH3", Molecule::nh3},   {"CH3", Molecule::nh3},
      {"BH3", Molecule::nh3},   {"CH4", Molecule::ch4},  {"C2H2", Molecule::c2h2}, {"C2H4", Molecule::c2h4},
      {"C3H6", Molecule::c3h6}, {"C6H6", Molecule::c6h6}, {"B2H6", Molecule::b2h6}, {"COH2", Molecule::coh2},
      {"COCl2", Molecule::coh2}, {"PF5", Molecule::pf5}, {"SF6", Molecule::sf6},   {"N2O", Molecule::n2o},
      {"H2O2", Molecule::h2o2}, {"C2H6", Molecule::c2h6}, {"Propane", Molecule::propane},
      {"Glycine", Molecule::glycine},
  };
  const double axis[3] = {1.0, 2.0, -0.5}, shift[3] = {-0.2, 0.3, 0.9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The atoms come from the frame's sample, not from the name: "He2" runs on N2 and "CO2" on
    // water. The name alone therefore has to select the frame.
    const AtomSet ref = test_molecules::build(sample_of(c.m));
    AtomSet a = ref;
    // A negative shift shortens the bonds, complementing the lengthening used in the other tests.
    for (const Stretch& b : unmeasured_bonds(c.m)) stretch(a, b, -0.04);
    if (!measures_in_frame(c.m)) test_molecules::move_rigidly(a, axis, 2.1, shift);
    // Through the exported entry point: exactly 20 characters, no NUL.
    std::string name = padded(c.name, 20);
    int32_t natom = static_cast<int32_t>(a.natom());
    reput(name.data(), &natom, a.Z.data(), a.xyz.data());
    EXPECT_LT(test_molecules::max_difference(a, ref), kTol);
  }
}

TEST_F(Resymmetrize, UnknownNamesStop) {
  const AtomSet a = test_molecules::build(sample_of(Molecule::h2o));
  // Near misses: wrong case, a leading blank, and a known name with an extra character must all be
  // refused. CHCl3 is refused although its frame exists.
  for (const char* name : {"h2o", " H2O", "Water", "CHCl3", "H2O2x", ""}) {
    // The call needs writable coordinates, so each name gets its own copy.
    AtomSet b = a;
    EXPECT_STOPS(reput(padded(name, 20), b.charges(), b.positions()), "Should not come here in reput.");
  }
}

TEST_F(Resymmetrize, ExportedResymmetrizersMatchTheirFrames) {
  using Fn = void (*)(const int32_t*, const int32_t*, double*);
  // Each frame is paired with its own exported function, chcl3 included. The frames without listed
  // stretches (xy, n2o, propane) only show here that a reference geometry is left unchanged.
  const std::pair<Molecule, Fn> entries[] = {
      {Molecule::xy, reputxy},         {Molecule::h3plus, reputh3plus}, {Molecule::h2o, reputh2o},
      {Molecule::nh3, reputnh3},       {Molecule::ch4, reputch4},       {Molecule::c2h2, reputc2h2},
      {Molecule::c2h4, reputc2h4},     {Molecule::c3h6, reputc3h6},     {Molecule::c6h6, reputc6h6},
      {Molecule::b2h6, reputb2h6},     {Molecule::coh2, reputcoh2},     {Molecule::pf5, reputpf5},
      {Molecule::sf6, reputsf6},       {Molecule::n2o, reputn2o},       {Molecule::h2o2, reputh2o2},
      {Molecule::c2h6, reputc2h6},     {Molecule::chcl3, reputchcl3},   {Molecule::propane, reputpropane},
      {Molecule::glycine, reputglycine},
  };
  for (const auto& [m, fn] : entries) {
    SCOPED_TRACE(molecule_frame(m).builder);
    const AtomSet ref = test_molecules::build(sample_of(m));
    AtomSet a = ref;
    for (const Stretch& b : unmeasured_bonds(m)) stretch(a, b, 0.03);
    int32_t natom = static_cast<int32_t>(a.natom());
    fn(&natom, a.Z.data(), a.xyz.data());
    EXPECT_LT(test_molecules::max_difference(a, ref), kTol);
  }
}

TEST_F(Resymmetrize, RecentringOnly) {
  std::vector<int32_t> Z = {8, 1, 1, 0};
  // The y of the centre is (8 * 2 + 2.59 + 2.59) / 10 = 2.118. The fourth atom has charge 0 and
  // adds no weight, yet it must shift too, from (9, 9, 9) to (8, 6.882, 6).
  std::vector<double> xyz = {1, 2, 3, 1.76, 2.59, 3, 0.24, 2.59, 3, 9, 9, 9};
  const std::vector<double> before = xyz;
  int32_t natom = 4;
  reputmol(&natom, Z.data(), xyz.data());
  // Centre of the O, H, H charges is (1, 2.118, 3); the ghost moves along.
  const double shift[3] = {1.0, 2.118, 3.0};
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) {
      const size_t e = static_cast<size_t>(3 * i + k);
      EXPECT_NEAR(xyz[e], before[e] - shift[k], 1e-12);
    }
  }
  // A second call must change nothing beyond rounding, since the charge centre is already at the
  // origin.
  const std::vector<double> centred = xyz;
  reputmol(&natom, Z.data(), xyz.data());
  for (size_t e = 0; e < xyz.size(); ++e) EXPECT_NEAR(xyz[e], centred[e], 1e-15);
}

TEST_F(Resymmetrize, PropaneAndGlycineWriteOneDiagnosticBlockPerCall) {
  struct Case {
    Molecule m;
    std::vector<std::string> labels;  // "-" runs of hyphens, "" the empty line
  };
  // The widths differ on purpose: glycine's inner rule has 16 hyphens while the other rules have
  // 17, and rules are compared as whole lines.
  const std::string h17(17, '-'), h16(16, '-');
  const Case cases[] = {
      {Molecule::propane,
       {h17, "LCC", "LCH1", "LCH2", "LCH3", "", "TCCC", "TCCH", "THCH1", "TCCD", "THCH2", h17, "TCCH8", h17}},
      {Molecule::glycine,
       {h17, "LCC", "LCO2", "LCO3", "LCN", "LOH", "LCH", "LNH", "", "TOCC2", "TOCC3", "TNCC", "THHCC", "THOC",
        "THHNC", "THCH", "THNH", h16, "TCCH", "TCNH", h17}},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    AtomSet a = test_molecules::build(sample_of(c.m));
    reput_molecule(c.m, a.charges(), a.positions());
    reput_molecule(c.m, a.charges(), a.positions());
    // Blocks are expected in call order, two per molecule: 2 * 14 lines for propane, then 2 * 21
    // for glycine, 70 in all. The fresh directory ensures that no earlier test adds to the count.
    for (int call = 0; call < 2; ++call) expected.insert(expected.end(), c.labels.begin(), c.labels.end());
  }
  std::ifstream in("fort.35");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Fatal on purpose, because the loop and the final checks index both lists by position.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& e = expected[i];
    if (e.empty() || e[0] == '-') {
      EXPECT_EQ(lines[i], e);
      continue;
    }
    // Six blanks, the name in five characters, " = ", the value.
    char label[16];
    // Six blanks, five for the name and three for " = " make 14 characters, so the value starts at
    // offset 14 and the text with its NUL fits the buffer.
    std::snprintf(label, sizeof label, "      %-5s = ", e.c_str());
    EXPECT_EQ(lines[i].substr(0, 14), label);
    EXPECT_TRUE(std::isfinite(std::strtod(lines[i].c_str() + 14, nullptr)));
  }
  // The measured values are those of the sample: LCC of propane, the angle
  // THNH of glycine.
  EXPECT_NEAR(std::strtod(lines[1].c_str() + 14, nullptr), 1.53, 1e-14);
  // The two propane blocks take 28 lines, and THNH is at offset 16 of the first glycine block.
  // Adding or removing a label moves this index.
  EXPECT_NEAR(std::strtod(lines[28 + 16].c_str() + 14, nullptr), 106.0, 1e-10);
}

}  // namespace
