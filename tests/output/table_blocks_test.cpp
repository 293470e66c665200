// Optimisation, orbital-table, vibration and normal-mode outputs against
// gfortran goldens, with the same fixture values as
// tools/fortran_golden/golden_tables.f90.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "golden_support.hpp"
#include "output/formatter.hpp"
#include "output/mode_files.hpp"
#include "output/optimisation_blocks.h"
#include "output/optimisation_blocks.hpp"
#include "output/orbital_tables.h"
#include "output/orbital_tables.hpp"
#include "output/vibration_blocks.h"
#include "output/vibration_blocks.hpp"
#include "support/expect_stop.h"

using golden::kHartree;
using golden::read_file;

namespace {

// Three atoms with x, y, z each in turn, matched below with the atomic numbers 8, 1, 1.
const double kWaterXyz[] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};

// Truncating starts each file afresh, and the blocks written afterwards add to it. The temporary
// writer is gone at the end of the statement, before another call opens the same path.
void title(const std::string& f, const char* text) { output::TextFile(f, output::FileStart::truncate).put(text); }

// Every call adds to one file that is compared as a whole at the end, so the order of the calls is
// part of the expected result. A new case needs a matching block at the same place in the golden.
TEST(OptimisationBlocks, MatchGolden) {
  const std::string f = golden::scratch("opt.txt");
  title(f, "# optimisation blocks");
  // The small entries lie on both sides of 5e-7, half a unit in the sixth decimal. The largest
  // magnitude, 1.5, occurs twice with opposite signs.
  const double grad[] = {4.9e-7, -6.0e-7, 0.25, 1.0e-6, 1.5, -0.125, -1.0e-6, -1.5, -0.125};
  output::write_depend(25, 25, f);
  output::write_depend(26, 24, f);
  output::write_incore(1234, 0.0, 5.0, f);
  output::write_incore(300000, 0.1, 150.0, f);
  output::write_incore(50000, 12.5, 20.0, f);
  output::write_incore(1234, 0.0, 0.01, f);  // a limit finer than F4.1 prints as given
  output::write_incore(1234, 0.0, 1.0e-9, f);
  output::write_posi(3, kWaterXyz, 1, f);
  output::write_posi(3, kWaterXyz, 3, f);
  output::write_grad(3, grad, f);
  output::write_grad_wmax(3, grad, f);
  output::write_grad_wmax(0, grad, f);
  const double etot[] = {-2078.1234567, 0, 0};
  output::write_emol(etot, 250.75, f);
  output::write_grad_wtot(3, grad, "gradient            ", f);
  output::write_grad_wtot(3, grad, "energy", f);
  output::write_grad_wtot(3, grad, "dryrun", f);
  const auto run = testing_support::run_captured([&] { output::write_insuffcientram_mp2(120, f); });
  EXPECT_EQ(run.output, "*** Insufficient RAM size for the MP2 calculation ****\n");
  const auto rpa = testing_support::run_captured([&] { output::write_insuffcientram_rpa("RPA", 5000, 2500, f); });
  EXPECT_EQ(rpa.output, "*** Insufficient RAM size for the RPA calculation ****\n");
  golden::expect_same_text(read_file(f), golden::golden("optimisation.txt"));
}

TEST(OptimisationBlocks, ExcitedStateMemoryNoticeNamesTheMethod) {
  const std::string f = golden::scratch("tda_ram.txt");
  title(f, "# TDA");
  // The method arrives blank-padded to its 10 characters.
  const auto tda =
      testing_support::run_captured([&] { output::write_insuffcientram_rpa("TDA       ", 5000, 2500, f); });
  EXPECT_EQ(tda.output, "*** Insufficient RAM size for the TDA calculation ****\n");
  EXPECT_EQ(read_file(f),
            "# TDA\n#\n# *** Insufficient RAM size for the TDA calculation ****\n"
            "#   Vint = 1.00E-01 [GB]    TDA = 2.00E-01 [GB]\n");
}

// Level energies of two spins, stored as n values of spin 1 followed by n of spin 2. For n = 2
// this gives first, -547.26, -548.13, -546.76.
std::vector<double> levels(int n, double first) {
  std::vector<double> e(2 * n);
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= n; ++i) e[(i - 1) + n * (s - 1)] = -550.0 + 1.37 * i + 0.5 * (s - 1);
  // Replaces only the lowest level of spin 1, so one very wide number can be put into an otherwise
  // regular table.
  e[0] = first;
  return e;
}

TEST(OptimisationBlocks, RamLimitAsGiven) {
  // The limit prints in F4.1 (below 100) or F6.1 with as many more decimals
  // as it needs to read back; where no fixed form can show it (it printed
  // as 0.000000000000000 or ******), in the E form with the digits it needs.
  struct Case {
    double gb;
    // The text expected between the label and the unit. A leading blank belongs to the number's
    // field: 1000.0 fills all six columns and so has none.
    const char* shown;
  };
  // The values bracket each change of form. 9999.9 just fills six columns, while 1.0e4 would need
  // seven and goes to the E form; 1.0e-15 still prints with 15 decimals, and 1.0e-16 does not.
  const Case cases[] = {
      {5.0, " 5.0"},
      {0.001, " 0.001"},
      {99.95, "99.95"},
      {150.0, " 150.0"},
      {1000.0, "1000.0"},
      {9999.9, "9999.9"},
      {1.0e-15, " 0.000000000000001"},
      {1.0e-16, " 1.0E-16"},
      {2.5e-16, " 2.5E-16"},
      {1.0e4, " 1.0E+04"},
      {123456.789, " 1.23456789E+05"},
      {1.0e300, " 1.0E+300"},
      {DBL_MAX, " 1.7976931348623157E+308"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string f = golden::scratch("ram_limit.txt");
    // All cases reuse one path, so the truncation keeps the search below from finding the line of
    // an earlier case.
    title(f, "#");
    output::write_incore(1234, 0.0, c.gb, f);
    const std::string text = read_file(f);
    const std::string label = "Vint Size = 6.09E-03 [GB], Limit of RAM = ";
    // This has to stop the test: npos plus the label length wraps round to a small offset, and
    // substr would then compare an unrelated piece of the file.
    ASSERT_NE(text.find(label), std::string::npos);
    EXPECT_EQ(text.substr(text.find(label) + label.size()), std::string(c.shown) + " [GB]\n");
  }
}

TEST(OrbitalTables, LevelTablesAtEverySizeBoundary) {
  const std::string f = golden::scratch("levels.txt");
  title(f, "# level tables");
  struct Case {
    int32_t nhomo, n;
    double first;
  };
  // The value that levels() computes for its first entry anyway, -548.63, so passing it leaves the
  // sequence regular.
  const double plain = -550.0 + 1.37;
  // The pairs 11 and 12, 23 and 24, 95 and 96, 305 and 306 sit on either side of a change of table
  // size. With 12 of 12 and 400 of 400 no level lies above nhomo.
  const Case cases[] = {{1, 2, -123456789.0}, {11, 12, plain},  {12, 20, -1234567.0}, {12, 12, plain},
                        {23, 30, plain},      {24, 40, plain},  {95, 100, plain},      {96, 200, -1234567.0},
                        {305, 320, plain},    {306, 320, plain}, {400, 400, plain}};
  for (const Case& c : cases) {
    const auto e = levels(c.n, c.first);
    output::write_levels(c.nhomo, c.n, e.data(), f);
  }
  golden::expect_same_text(read_file(f), golden::golden("levels.txt"));
}

// Writes the same tables twice, through write_levels into one file and through the writer for each
// size into the other. Both files must receive the tables in the same order, because they are
// compared only once at the end.
TEST(OrbitalTables, SizedEntryPointsEqualTheDispatcher) {
  const std::string a = golden::scratch("a.txt"), b = golden::scratch("b.txt");
  // The C entry points receive no length for the name, so it is passed in a field of 120
  // characters. The plain names are kept for reading the files back.
  const std::string fa = golden::fixed(a, 120), fb = golden::fixed(b, 120);
  const auto e = levels(310, -1.0);
  const int32_t n = 310;
  using Sized = void (*)(const int32_t*, const double*, const char*);
  // Each nhomo is one less than the size in the writer's name, so the LUMO, nhomo + 1, is the last
  // level of that size: 11 goes with write_levels12.
  const std::pair<int32_t, Sized> members[] = {
      {11, write_levels12},   {23, write_levels24},   {35, write_levels36},   {47, write_levels48},
      {59, write_levels60},   {71, write_levels72},   {83, write_levels84},   {95, write_levels96},
      {197, write_levels198}, {287, write_levels288}, {305, write_levels306}};
  for (const auto& [nhomo, writer] : members) {
    write_levels(&nhomo, &n, e.data(), fa.data());
    writer(&n, e.data(), fb.data());
  }
  // 307 is past the last fixed size, 306. Unlike the sized writers, write_levelsmany is told the
  // LUMO, which must be nhomo + 1 to agree with the dispatcher.
  const int32_t nlumo = 308, nhomo = 307;
  write_levels(&nhomo, &n, e.data(), fa.data());
  write_levelsmany(&n, e.data(), &nlumo, fb.data());
  EXPECT_EQ(read_file(a), read_file(b));
}

// An n by n by 2 array in column-major order, with i running fastest. The remainder keeps the
// regular entries within 14 / 7.3 of zero; i = 3, j = 1, s = 1 gives 39 % 29 = 10 and so -4 / 7.3,
// about -0.548.
std::vector<double> coefficients(int n) {
  std::vector<double> c(2 * n * n);
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) c[(i - 1) + n * (j - 1) + n * n * (s - 1)] = ((i * 7 + j * 13 + s * 5) % 29 - 14) / 7.3;
  c[0] = -4.0e-7;
  c[1] = -5.0e-7;
  // This is i = 1, j = 2 of the second spin, so n must be at least 2, as it is in the smallest
  // case.
  c[n + n * n] = 1.0e8;
  return c;
}

TEST(OrbitalTables, CoefficientTablesAndSkip) {
  const std::string f = golden::scratch("waves.txt");
  title(f, "# coefficient tables");
  struct Case {
    int32_t nhomo;
    std::vector<int32_t> nbfatm;
  };
  // The case {9, 0, 4} has an atom without basis functions: its offsets become 0, 9, 9 and n is
  // 13. The case of 12 functions with nhomo 12 has no virtual orbital. 23 is the highest nhomo
  // that still gets a table.
  const Case cases[] = {{1, {1, 1}}, {11, {9, 0, 4}}, {12, {14, 6}}, {12, {12}}, {23, {13, 13}}};
  for (const Case& c : cases) {
    std::vector<int32_t> bfoff;
    int32_t n = 0;
    for (int32_t k : c.nbfatm) {
      bfoff.push_back(n);
      n += k;
    }
    const auto corb = coefficients(n);
    output::write_waves(c.nhomo, static_cast<int32_t>(c.nbfatm.size()), c.nbfatm.data(), n, bfoff.data(), corb.data(),
                        f);
  }
  // Taken before the refused call, so that the golden covers the tables alone and the notice is
  // checked as an exact addition to them.
  const std::string before = read_file(f);
  const auto run = testing_support::run_captured([&] {
    const auto corb = coefficients(30);
    const int32_t nbf = 30, off = 0;
    output::write_waves(24, 1, &nbf, 30, &off, corb.data(), f);
  });
  EXPECT_EQ(run.output.substr(0, 40), golden::fixed("Skip write_Waves. LUMO =   25", 40));
  // In place of the table, one line in the result file.
  EXPECT_EQ(read_file(f),
            before + "#\n#\n# Hartree-Fock/Kohn-Sham orbitals not written: the HOMO is orbital 24 (24 or higher)\n");
  golden::expect_same_text(before, golden::golden("waves.txt"));
}

// Mode fixture of the goldens.
struct Modes {
  std::vector<double> eig, ir, rm, dp;
  // The first ntr modes stand for translation and rotation, with eigenvalues of both signs around
  // zero: for ntr = 6 they run from about -2e-20 to 3e-20. The rest are 1e-9 times the mode
  // number, so mode 7 has 7e-9.
  Modes(int natom, int ntr) {
    for (int i = 1; i <= 3 * natom; ++i) {
      eig.push_back(i <= ntr ? 1.0e-20 * i - 3.0e-20 : 1.0e-9 * i);
      ir.push_back(10.5 * i);
      rm.push_back(0.25 * i);
      dp.push_back(0.75 - 0.01 * i);
    }
  }
};

// Deliberately unsymmetric, so exchanged rows and columns change the text: j = 1, k = 4 gives
// -1.479, but j = 4, k = 1 gives 0.374.
std::vector<double> hessian(int natom) {
  const int n3 = 3 * natom;
  std::vector<double> h(n3 * n3);
  for (int k = 1; k <= n3; ++k)
    for (int j = 1; j <= n3; ++j) h[(j - 1) + n3 * (k - 1)] = ((j * 3 + k * 5) % 11 - 5) * 0.37 + 0.001 * j;
  // These three entries lie just below or at 5e-8, half a unit in the seventh decimal, with both
  // signs; the fourth is a wide negative number at the end of the first column.
  h[1] = 4.9e-8;
  h[2] = -4.9e-8;
  h[2 + n3] = 5.0e-8;
  h[n3 - 1] = -123456.0;
  return h;
}

TEST(VibrationBlocks, MatchGolden) {
  const std::string f = golden::scratch("vib.txt");
  title(f, "# vibration blocks");
  for (int natom : {2, 3, 4, 5}) output::write_hessian(natom, hessian(natom).data(), f);
  const auto skip = testing_support::run_captured([&] { output::write_hessian(6, hessian(6).data(), f); });
  EXPECT_EQ(skip.output.substr(0, 40), golden::fixed("Skip write_Hessian.", 40));
  struct VibCase {
    int32_t natom, linear;
    double scalefac;
    bool negative;
  };
  const VibCase vib[] = {{3, 0, 0.0, false}, {6, 0, 0.9613, true}, {20, 0, 0.0, false}, {3, 1, 0.97, false}};
  for (const VibCase& c : vib) {
    Modes m(c.natom, c.linear == 1 ? 5 : 6);
    // Mode 7 is the first vibration of a nonlinear molecule, so this makes exactly one vibration
    // imaginary.
    if (c.negative) m.eig[6] = -2.0e-9;
    const double zpve = output::write_vibration(c.linear, c.natom, m.eig.data(), m.ir.data(), m.rm.data(),
                                                m.dp.data(), c.scalefac, kHartree, f);
    // The returned ZPVE is the last one printed: scaled when a factor is set;
    // an imaginary mode adds nothing to it.
    double expected = 0.0;
    // Skips 5 modes for a linear molecule and 6 otherwise. Three atoms in a line leave modes 6 to
    // 9; unscaled, an eigenvalue of 7e-9 adds 0.5 * 8.367e-5 * 1973.27, about 0.0825.
    for (int i = (c.linear == 1 ? 6 : 7); i <= 3 * c.natom; ++i)
      if (m.eig[i - 1] > 0.0)
        expected += 0.5 * std::sqrt(m.eig[i - 1]) * 1973.269717 * (c.scalefac != 0.0 ? c.scalefac : 1.0);
    EXPECT_NEAR(zpve, expected, 1e-12);
  }
  {
    Modes m(4, 5);
    const int32_t natom = 4;
    const double scalefac = 0.0, hartree = kHartree;
    // Starts negative, so the check below fails if the entry point never stores a result.
    double zpve = -1.0;
    const std::string file = golden::fixed(f, 120);
    write_vibrationl(&natom, m.eig.data(), m.ir.data(), m.rm.data(), m.dp.data(), &scalefac, &hartree, &zpve,
                     file.data());
    EXPECT_GT(zpve, 0.0);
  }
  const struct {
    int32_t natom, linear;
    double scalefac;
  } temps[] = {{3, 0, 0.0}, {6, 0, 0.9613}, {2, 0, 0.0}, {3, 1, 0.0}, {4, 1, 0.97}};
  for (const auto& c : temps) {
    const Modes m(c.natom, c.linear == 1 ? 5 : 6);
    output::write_vibtemp(c.linear, c.natom, m.eig.data(), c.scalefac, f);
  }
  const double etherm[] = {0.0385, 0.0385, 0.0021, 0.0257}, ctherm[] = {1.5, 1.5, 0.0271828, 1.0};
  const double stherm[] = {0.00150, 0.00045, 0.0000123};
  output::write_thermal(-2078.1234567, 250.75, 0.5678, etherm, ctherm, stherm, 16.78e9, kHartree, f);
  const double pm[] = {0.0345, 0.0667, 0.1012}, unused[9] = {};
  output::write_inertia(0, 2, 16.78e9, unused, pm, unused, f);
  output::write_inertia(1, 2, 16.78e9, unused, pm, unused, f);
  // A symmetric 3 by 3 matrix: each off-diagonal value appears twice, so this case cannot tell row
  // order from column order.
  const double polar[] = {9.5, -4.0e-7, 0.0123, -4.0e-7, 8.25, 5.0e-7, 0.0123, 5.0e-7, 1234567.0};
  output::write_polariz(polar, f);
  const int32_t zb[] = {8, 26, 30, 48, 47}, water[] = {8, 1, 1};
  output::write_transition(5, zb, f);
  output::write_transition(3, water, f);
  output::write_mp2_caution(f);
  output::write_load_caution(f);
  output::write_coordinates(3, water, kWaterXyz, "optimize", f);
  output::write_coordinates(3, water, kWaterXyz, "energy", f);
  golden::expect_same_text(read_file(f), golden::golden("vibration.txt"));
}

std::vector<double> normal_modes(int natom, int ntr) {
  const int n3 = 3 * natom;
  std::vector<double> v(n3 * n3);
  for (int j = 1; j <= n3; ++j)
    for (int i = 1; i <= n3; ++i) v[(i - 1) + n3 * (j - 1)] = ((i * 5 + j * 3) % 13 - 6) / 9.7;
  // Column ntr, counted from 0, is the first vibration. Its first two entries lie around 5e-11 in
  // magnitude, half a unit in the tenth decimal.
  v[n3 * ntr] = -4.0e-11;
  v[n3 * ntr + 1] = 5.0e-11;
  return v;
}

TEST(ModeFiles, NormalModeFramesAndSpectrumMatchGolden) {
  const std::string water = golden::scratch("water.xyz"), co2 = golden::scratch("co2.xyz");
  const std::string spectra = golden::scratch("spectra.txt");
  // Gives the water case an existing file to start from. The stream closes at the end of the
  // statement, so the text is on disk before write_xyz runs.
  std::ofstream(water) << "an earlier file\n";
  const int32_t zw[] = {8, 1, 1}, zc[] = {6, 8, 8};
  const double co2_xyz[] = {0, 0, 0, 0, 0, 1.16, 0, 0, -1.16};
  const Modes mw(3, 6), mc(3, 5);
  output::write_xyz(0, 3, zw, kWaterXyz, mw.eig.data(), normal_modes(3, 6).data(), water);
  output::write_xyz(1, 3, zc, co2_xyz, mc.eig.data(), normal_modes(3, 5).data(), co2);
  // Four records of five values each, starting with 0, 1, 1500.25 and 4500. The other values range
  // from 1.0e-300 to 1.0e7 and include a negative one.
  const double bands[] = {0, 0, 0, 0, 0, 1, 1.234567e-3, 12345.678, 1.0e7, 0.5,
                          1500.25, 0.09999994, 999999.5, -2.5e-8, 123.456789, 4500, 1.0, 0.1, 100.0, 1.0e-300};
  output::write_spectrum(4, bands, spectra);
  golden::expect_same_text(read_file(water), golden::golden("vibrate_water.xyz"));
  golden::expect_same_text(read_file(co2), golden::golden("vibrate_co2.xyz"));
  golden::expect_same_text(read_file(spectra), golden::golden("spectra.txt"));
  output::write_spectrum(0, bands, spectra);
  // The file without records must equal the beginning of the golden. Had the second call appended
  // to the four records, the text would be longer than the golden and the comparison would fail.
  EXPECT_EQ(read_file(spectra).substr(0, read_file(spectra).size()), golden::golden("spectra.txt").substr(0, read_file(spectra).size()));
}

TEST(ModeFiles, TooManyModesWriteNothing) {
  const std::string f = golden::scratch("big.xyz");
  std::ofstream(f) << "old\n";
  // 336 atoms: 1002 vibrational modes; no mode data is read.
  const auto run = testing_support::run_captured([&] {
    std::vector<int32_t> z(336, 1);
    std::vector<double> xyz(3 * 336), eig(3 * 336);
    // The null mode pointer is part of the test: the size has to be refused before any mode is
    // read.
    output::write_xyz(0, 336, z.data(), xyz.data(), eig.data(), nullptr, f);
  });
  EXPECT_EQ(run.output.substr(0, 40), golden::fixed("Skip write_xyz.", 40));
  // The refusal still empties the file, so the old text does not survive as if it were a result.
  EXPECT_EQ(read_file(f), "");
}

TEST(ModeFiles, DensityProfileRows) {
  const std::string f = golden::scratch("density.txt");
  // rho holds three columns of two rows: total, alpha, beta. The first row printed is therefore
  // -1.5, 0.25, 0.125, 0.125.
  const double x[] = {-1.5, 0.0}, rho[] = {0.25, 1.0, 0.125, 0.5, 0.125, 0.5};
  output::write_atom_density(2, x, rho, f);
  output::write_atom_density(0, x, rho, f);
  const std::string text = read_file(f);
  const std::string header =
      "#\n#\n# Electron density on the x-axis.  !!Note the rotational symmetry may be violated!!\n"
      "#         x [A]               Total rho [A^-3]          alpha rho [A^-3]          beta rho  [A^-3]\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  std::istringstream rows(text.substr(header.size()));
  for (int i = 0; i < 2; ++i) {
    double v[4];
    rows >> v[0] >> v[1] >> v[2] >> v[3];
    // Exact equality works because all these inputs are short binary fractions that survive
    // printing and reading back.
    EXPECT_EQ(v[0], x[i]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k + 1], rho[i + 2 * k]);
  }
  // The empty profile appends the four header lines alone.
  EXPECT_EQ(text.substr(text.size() - header.size()), header);
  // Four header lines and two rows from the first call, then four header lines from the second.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

}  // namespace
