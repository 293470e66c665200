// Cube files: which files a mask selects, their header and their values,
// parsed back from disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/units.hpp"
#include "output/cube_export.hpp"
#include "tests/output/cube_fixture.hpp"
#include "tests/support/expect_stop.h"

namespace {

namespace fs = std::filesystem;
using cube_fixture::System;

// Owns a fresh directory and removes it with its contents at the end of the scope, so files must
// be read back while the object lives. One directory per case also means that an existence check
// sees that case's files alone.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the XXXXXX in place, so the template has to be a writable string and not
    // a literal.
    std::string tmpl = (fs::temp_directory_path() / "vod_cube_XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// norbcube orbital names, then 4 density and 2 potential names, 120 characters each.
struct Names {
  // Each block is one string without separators: name i starts at character 120 * (i - 1), so the
  // third orbital name starts at 240. The order of the suffixes below is therefore part of the
  // interface.
  std::string orbitals, densities, potentials;
  Names(const fs::path& dir, int norbcube) {
    for (int i = 1; i <= norbcube; ++i) orbitals += field(dir / ("orb" + std::to_string(i) + ".cube"));
    for (const char* e : {"tot", "spn", "alp", "bet"}) densities += field(dir / (std::string(e) + ".cube"));
    for (const char* e : {"pot", "lio"}) potentials += field(dir / (std::string(e) + ".cube"));
  }
  static std::string field(const fs::path& p) { return foundation::padded(p.string(), 120); }
};

// A cube file as parsed by read_cube. natoms_field keeps the sign found in the file, and the
// column of grid point (i,j) is columns[i * ny + j].
struct Cube {
  std::vector<std::string> lines;
  int natoms_field = 0, nx = 0, ny = 0, nz = 0;
  double origin[3] = {}, step[3] = {};
  std::vector<std::vector<double>> atoms;  // Z, Zreal, x, y, z (bohr)
  int one = 0, orbital = 0;
  std::vector<std::vector<double>> columns;  // per (x,y): nz values
  std::vector<size_t> lines_per_column;
};

Cube read_cube(const fs::path& p) {
  Cube c;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) c.lines.push_back(l);
  // k is the next line to parse. It skips the two title lines here and must end exactly at the end
  // of the file, which the last check uses to catch surplus lines.
  size_t k = 2;
  {
    std::istringstream s(c.lines[k++]);
    s >> c.natoms_field >> c.origin[0] >> c.origin[1] >> c.origin[2];
  }
  int* counts[3] = {&c.nx, &c.ny, &c.nz};
  for (int a = 0; a < 3; ++a) {
    std::istringstream s(c.lines[k++]);
    double v[3];
    s >> *counts[a] >> v[0] >> v[1] >> v[2];
    c.step[a] = v[a];
    // The grid axes are parallel to x, y and z, so only the diagonal component of each step vector
    // may differ from zero.
    for (int b = 0; b < 3; ++b) {
      if (b != a) {
        EXPECT_EQ(v[b], 0.0);
      }
    }
  }
  // A negative atom count announces the extra line with the orbital number after the atoms; its
  // absolute value is the number of atom lines.
  for (int a = 0; a < -c.natoms_field; ++a) {
    std::istringstream s(c.lines[k++]);
    std::vector<double> atom(5);
    for (double& x : atom) s >> x;
    c.atoms.push_back(atom);
  }
  {
    std::istringstream s(c.lines[k++]);
    s >> c.one >> c.orbital;
  }
  for (int col = 0; col < c.nx * c.ny; ++col) {
    std::vector<double> values;
    size_t used = 0;
    // Each column starts on a new line, so values are collected until nz are there: 13 values take
    // lines of 6, 6 and 1. at() throws on a file that ends too early.
    while (static_cast<int>(values.size()) < c.nz) {
      const std::string& l = c.lines.at(k++);
      ++used;
      EXPECT_EQ(l.size() % 13, 0u) << l;
      // Numbers are cut by their 13-character fields, not at blanks, so the column widths are
      // tested too.
      for (size_t pos = 0; pos + 13 <= l.size(); pos += 13) values.push_back(std::stod(l.substr(pos, 13)));
    }
    c.columns.push_back(values);
    c.lines_per_column.push_back(used);
  }
  EXPECT_EQ(k, c.lines.size()) << p;
  return c;
}

System h2() { return cube_fixture::build("STO-3G", {1, 1}, {0, 0, -0.37, 0, 0, 0.37}, 1, 1); }

// The names go in as bare pointers without a length, so n must have been built with at least
// norbcube orbital names and must outlive the call.
void export_cubes(const System& m, int mask, int norbcube, const Names& n, int npcube = 11) {
  output::cube_export(mask, norbcube, 0, npcube, n.orbitals.data(), n.densities.data(), n.potentials.data(),
                      m.molecule(), m.pairs(), 35.0, foundation::CMat(m.S.data(), m.nbas, m.nbas), m.rho3(),
                      foundation::CMat(m.eorb.data(), m.nbas, 2), m.corb3(), foundation::kBohr);
}

TEST(CubeExport, MaskSelectsTheFiles) {
  const System m = h2();
  struct Case {
    int mask;
    std::vector<std::string> files;
  };
  // Bit 1 selects orbitals, bit 2 densities and bit 4 potentials, so 3 gives the first two groups.
  // Masks outside 0 to 7 write nothing, even -1 with all its bits set.
  const std::vector<Case> cases = {
      {0, {}},
      {8, {}},
      {-1, {}},
      {1, {"orb1", "orb2"}},  // orbital 3 is above nbas = 2: no file
      {3, {"orb1", "orb2", "tot", "spn", "alp", "bet"}},
      {4, {"pot", "lio"}},
      {7, {"orb1", "orb2", "tot", "spn", "alp", "bet", "pot", "lio"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    export_cubes(m, c.mask, 3, Names(dir.path, 3));
    std::vector<std::string> found;
    // The probing order matches the order of the expected lists, because the vectors are compared
    // element by element.
    for (const char* e : {"orb1", "orb2", "orb3", "tot", "spn", "alp", "bet", "pot", "lio"})
      if (fs::exists(dir.path / (std::string(e) + ".cube"))) found.push_back(e);
    EXPECT_EQ(found, c.files) << "mask " << c.mask;
  }
}

TEST(CubeExport, ProgressLinesFollowTheMask) {
  const System m = h2();
  TempDir dir;
  const Names names(dir.path, 0);
  // std::exit ends the process that runs the lambda, so the export has to run apart from the test
  // itself; its output is compared afterwards.
  const auto none = testing_support::run_captured([&] {
    export_cubes(m, 8, 0, names);
    std::exit(0);
  });
  EXPECT_EQ(none.output, "");
  const auto orbitals = testing_support::run_captured([&] {
    export_cubes(m, 1, 0, names);  // no orbital file, still the line
    std::exit(0);
  });
  EXPECT_NE(orbitals.output.find("Export molecular orbitals ok."), std::string::npos);
}

// Header in bohr, one line per real atom, columns of nz values in lines of six.
TEST(CubeExport, FileLayoutAndValuesReadBack) {
  const System m = h2();
  TempDir dir;
  const Names names(dir.path, 1);
  export_cubes(m, 3, 1, names, 13);
  // The same point count, 13, as in the export gives the same box. It is in angstrom, while the
  // file is in bohr, hence the divisions by a0.
  const auto box = foundation::plotrange(m.charges(), m.coords(), 13);
  const double a0 = foundation::kBohr;

  const Cube orb = read_cube(dir.path / "orb1.cube");
  EXPECT_EQ(orb.lines[0], " MO = 1");
  EXPECT_EQ(orb.lines[1], " Wave function [1/Bohr^3/2]");
  EXPECT_EQ(orb.natoms_field, -2);
  EXPECT_EQ(orb.one, 1);
  EXPECT_EQ(orb.orbital, 1);
  const int n[3] = {orb.nx, orb.ny, orb.nz};
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(n[a], box[a].points);
    // 5e-7 is half a unit of the sixth decimal, the rounding error of F12.6.
    EXPECT_NEAR(orb.origin[a], box[a].origin / a0, 5e-7);
    EXPECT_NEAR(orb.step[a], box[a].spacing / a0, 5e-7);
  }
  ASSERT_EQ(orb.atoms.size(), 2u);
  EXPECT_EQ(orb.atoms[1][0], 1.0);
  EXPECT_NEAR(orb.atoms[1][4], 0.37 / a0, 5e-7);
  // Rounds nz / 6 up: 12 values give 17 / 6 = 2 lines, 13 give 18 / 6 = 3.
  const size_t per_column = static_cast<size_t>((orb.nz + 5) / 6);
  for (size_t l : orb.lines_per_column) EXPECT_EQ(l, per_column);

  // Values: the orbital times a0^1.5, x outermost, then y, z innermost;
  // E13.5 keeps five significant digits.
  const output::CubeGrid g{box[0].points, box[1].points, box[2].points, box[0].origin, box[1].origin,
                           box[2].origin, box[0].spacing, box[1].spacing, box[2].spacing};
  std::vector<double> v(g.points());
  output::plot_mo(m.coords(), m.view(), m.corb3(), 1, 1, 1, g, v.data());
  for (int i = 0; i < g.nx; ++i)
    for (int j = 0; j < g.ny; ++j)
      for (int k = 0; k < g.nz; ++k) {
        // plot_mo stores x fastest and the file z fastest, so the two sides use different indices.
        // The factor turns angstrom^-3/2 into bohr^-3/2.
        const double want = v[i + g.nx * (j + g.ny * k)] * std::pow(a0, 1.5);
        // The mantissa 0.ddddd is at least 0.1 and is rounded by at most 5e-6, a relative error of
        // 5e-5. A wanted zero must read back as exactly zero.
        EXPECT_NEAR(orb.columns[i * g.ny + j][k], want, 5e-5 * std::fabs(want));
      }

  const Cube tot = read_cube(dir.path / "tot.cube");
  EXPECT_EQ(tot.lines[0], " MO = 0");
  EXPECT_EQ(tot.lines[1], " Density [1/Bohr^3]");
  EXPECT_EQ(tot.orbital, 0);
  // Closed shell: the spin cube is zero and alpha equals beta.
  const Cube spn = read_cube(dir.path / "spn.cube");
  const Cube alp = read_cube(dir.path / "alp.cube");
  const Cube bet = read_cube(dir.path / "bet.cube");
  for (size_t c = 0; c < spn.columns.size(); ++c)
    for (int k = 0; k < spn.nz; ++k) {
      EXPECT_EQ(spn.columns[c][k], 0.0);
      EXPECT_EQ(alp.columns[c][k], bet.columns[c][k]);
      // Both numbers were rounded separately, 5e-5 each, so the relative tolerance is twice that
      // of a single value.
      EXPECT_NEAR(tot.columns[c][k], 2.0 * alp.columns[c][k], 1e-4 * tot.columns[c][k]);
    }
}

// The words of a line, split on blanks as many cube readers do.
std::vector<std::string> words(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> w;
  for (std::string t; s >> t;) w.push_back(t);
  return w;
}

// Header lines keep the I5, 3F12.6 (atoms I5, 4F12.6) columns where the
// numbers fit; in a box more than 1000 angstrom across, where coordinates
// reach -1000 bohr, every number stays a word of its own.
TEST(CubeExport, HeaderNumbersStayApartInLargeBoxes) {
  // 600 angstrom is about 1133.84 bohr: with its sign and six decimals, -1133.84 fills all 12
  // columns of F12.6 and would leave no blank before it.
  const struct {
    double half;     // the two protons at x = -half and +half, angstrom
    bool standard;   // fixed widths expected
  } cases[] = {{0.37, true}, {600.0, false}, {6000.0, false}};
  for (const auto& c : cases) {
    const System m = cube_fixture::build("STO-3G", {1, 1}, {-c.half, 0, 0, c.half, 0, 0}, 1, 1);
    TempDir dir;
    const Names names(dir.path, 0);
    export_cubes(m, 2, 0, names, 5);
    const Cube tot = read_cube(dir.path / "tot.cube");
    const double a0 = foundation::kBohr;
    const auto box = foundation::plotrange(m.charges(), m.coords(), 5);
    for (size_t k = 2; k < 9; ++k) {
      const size_t n = k == 8 ? 2 : k < 6 ? 4 : 5;
      const std::vector<std::string> w = words(tot.lines[k]);
      ASSERT_EQ(w.size(), n) << c.half << ": " << tot.lines[k];
      for (const std::string& t : w) {
        size_t used = 0;
        std::stod(t, &used);
        // Two numbers run together, as in 1.5-2.5, would still parse, but stod would stop before
        // the end of the word.
        EXPECT_EQ(used, t.size()) << t;
      }
      if (c.standard) {
        EXPECT_EQ(tot.lines[k].size(), k == 8 ? 10u : 5u + 12u * (n - 1)) << tot.lines[k];
      }
    }
    EXPECT_NEAR(std::stod(words(tot.lines[2])[1]), box[0].origin / a0, 5e-7);
    EXPECT_NEAR(std::stod(words(tot.lines[6])[2]), -c.half / a0, 5e-7);
    EXPECT_NEAR(std::stod(words(tot.lines[7])[2]), c.half / a0, 5e-7);
  }
}

TEST(CubeExport, GhostAtomsAreLeftOutOfTheAtomLines) {
  const System m = h2();
  // Only the nuclear charge of atom 2 is set to zero; its basis functions and the density stay
  // those of H2. mol refers to this vector, which must outlive the export.
  std::vector<int32_t> ghost = {1, 0};
  output::CubeMolecule mol = m.molecule();
  mol.Zatom = foundation::CIVec(ghost.data(), 2);
  TempDir dir;
  const Names names(dir.path, 0);
  output::cube_export(4, 0, 0, 9, names.orbitals.data(), names.densities.data(), names.potentials.data(), mol,
                      m.pairs(), 35.0, foundation::CMat(m.S.data(), m.nbas, m.nbas), m.rho3(),
                      foundation::CMat(m.eorb.data(), m.nbas, 2), m.corb3(), foundation::kBohr);
  const Cube pot = read_cube(dir.path / "pot.cube");
  EXPECT_EQ(pot.lines[1], " Electrostatic Potential [V]");
  EXPECT_EQ(pot.natoms_field, -1);
  ASSERT_EQ(pot.atoms.size(), 1u);
  // The atom left is the first one, at z = -0.37 angstrom.
  EXPECT_NEAR(pot.atoms[0][4], -0.37 / foundation::kBohr, 5e-7);
  for (const auto& col : pot.columns)
    for (double x : col) EXPECT_TRUE(std::isfinite(x));
  const Cube lio = read_cube(dir.path / "lio.cube");
  EXPECT_EQ(lio.lines[1], " Local Ionization Energy [eV]");
}

}  // namespace
