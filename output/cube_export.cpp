// Cube-file writers and the export driver.
#include "output/cube_export.hpp"

#include <cmath>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/units.hpp"
#include "output/cube_grid_loop.hpp"
#include "output/formatter.hpp"

namespace output {

using foundation::CArr3;
using foundation::CMat;

namespace {

// Evaluates molecular quantities on a regular box of points and writes them as cube files. The
// driver derives one grid from the atoms and hands it to the writers that the mask selects. Each
// writer fills a buffer through its plot routine, then passes it to a common function that prints
// header, atoms and values. Lengths are divided by the Bohr radius on output, while the values are
// multiplied by a scale that the caller chooses to match the title.
constexpr std::string_view kTitleOrbital = " Wave function [1/Bohr^3/2]";
constexpr std::string_view kTitleDensity = " Density [1/Bohr^3]";
constexpr std::string_view kTitlePotential = " Electrostatic Potential [V]";
constexpr std::string_view kTitleIonization = " Local Ionization Energy [eV]";

// The index counts from 0, unlike the orbital numbers: field 2 starts at character 2 * 120 = 240.
std::string_view name_at(const char* names, int64_t i) {
  return foundation::CField(names + i * kCubeNameWidth, kCubeNameWidth).trimmed();
}

// Header and values of one cube file; `orbital` is 0 for the non-orbital
// cubes.  v holds nx*ny*nz values, x fastest.  The header keeps the usual
// I5, 3F12.6 columns; a value that would fill its field to the first column
// (coordinates of -1000 bohr and below, 10000 bohr and above) is widened with
// a leading blank, so that readers that split on blanks see separate numbers.
void write_cube(std::string_view file, int32_t orbital, std::string_view title, const CubeMolecule& m,
                const CubeGrid& g, double a0, double scale, const double* v) {
  TextFile out(file, FileStart::truncate);
  out.put(orbital > 0 ? Line(" MO = ").i0(orbital) : Line(" MO =").i(0, 2));
  out.put(foundation::trim_right(title));
  // Centres with atomic number 0 are left out of the count because the atom loop below skips them
  // too; the two must agree or a reader loses its place. Numbers 8, 1, 1, 0 give 3, printed as -3.
  // The minus sign is the cube convention for a file with an extra line of data set numbers after
  // the atoms.
  int64_t m_real = 0;
  for (int64_t A = 1; A <= m.Zatom.extent(1); ++A) m_real += m.Zatom(A) != 0 ? 1 : 0;
  out.put(Line().i(-m_real, 5).fc(g.x0 / a0, 12, 6).fc(g.y0 / a0, 12, 6).fc(g.z0 / a0, 12, 6));
  out.put(Line().i(g.nx, 5).fc(g.hx / a0, 12, 6).fc(0.0, 12, 6).fc(0.0, 12, 6));
  out.put(Line().i(g.ny, 5).fc(0.0, 12, 6).fc(g.hy / a0, 12, 6).fc(0.0, 12, 6));
  out.put(Line().i(g.nz, 5).fc(0.0, 12, 6).fc(0.0, 12, 6).fc(g.hz / a0, 12, 6));
  for (int64_t A = 1; A <= m.Zatom.extent(1); ++A) {
    if (m.Zatom(A) == 0) continue;
    out.put(Line().i(m.Zatom(A), 5).fc(static_cast<double>(m.Zatom(A)), 12, 6).fc(m.xyz(1, A) / a0, 12, 6)
                .fc(m.xyz(2, A) / a0, 12, 6).fc(m.xyz(3, A) / a0, 12, 6));
  }
  // This is the line the negative atom count announces: one data set per point, and its orbital
  // number, 0 for the other quantities.
  out.put(Line().i(1, 5).i(orbital, 5));
  const int64_t nx = g.nx, ny = g.ny;
  for (int64_t i = 1; i <= nx; ++i) {
    for (int64_t j = 1; j <= ny; ++j) {
      Line line;
      for (int64_t k = 1; k <= g.nz; ++k) {
        // The file wants z fastest while the buffer has x fastest, so the index jumps by nx*ny
        // between neighbours. With nx = 2 and ny = 3, the point (2,1,2) is element 1 + 2 * (0 + 3
        // * 1) = 7.
        line.e(v[(i - 1) + nx * ((j - 1) + ny * (k - 1))] * scale, 13, 5);
        // Every z column ends its own line: nz = 8 gives lines of 6 and 2 values, and nz = 12
        // gives two full lines with no empty one after them.
        if (k % 6 == 0 || k == g.nz) {
          out.put(line);
          line = Line();
        }
      }
    }
  }
}

CubeGrid grid_from_box(const std::array<foundation::CubeAxis, 3>& box) {
  CubeGrid g;
  g.nx = box[0].points;
  g.ny = box[1].points;
  g.nz = box[2].points;
  g.x0 = box[0].origin;
  g.y0 = box[1].origin;
  g.z0 = box[2].origin;
  g.hx = box[0].spacing;
  g.hy = box[1].spacing;
  g.hz = box[2].spacing;
  return g;
}

}  // namespace

void write_mo_cube(const CubeMolecule& m, CArr3 corb, int32_t iorb, int32_t spin, int32_t type, const CubeGrid& g,
                   double a0, double scale, std::string_view title, std::string_view file) {
  // Returning before the file is opened leaves an older file of that name untouched.
  if (iorb > m.nbas) return;
  std::vector<double> v(static_cast<size_t>(g.points()));
  plot_mo(m.xyz, m.b, corb, iorb, spin, type, g, v.data());
  write_cube(file, iorb, title, m, g, a0, scale, v.data());
}

void write_dn_cube(const CubeMolecule& m, CArr3 rho, const CubeGrid& g, double a0, double scale,
                   std::string_view title, const char* names) {
  // The four densities lie one after another in a single buffer, so file f starts at f * plane, in
  // the same order as the names.
  const int64_t plane = g.points();
  std::vector<double> v(static_cast<size_t>(4 * plane));
  plot_dn(m.xyz, m.nbas, m.b, rho, g, v.data());
  for (int64_t f = 0; f < 4; ++f)
    write_cube(name_at(names, f), 0, title, m, g, a0, scale, v.data() + f * plane);
}

void write_po_cube(const CubeMolecule& m, const ShellPairs& pairs, double ovlpcut, CArr3 rho, const CubeGrid& g,
                   double a0, double scale, std::string_view title, std::string_view file) {
  std::vector<double> v(static_cast<size_t>(g.points()));
  plot_po(m.Zatom, m.xyz, m.nbas, m.b, pairs, ovlpcut, rho, g, v.data());
  write_cube(file, 0, title, m, g, a0, scale, v.data());
}

void write_io_cube(const CubeMolecule& m, CMat S, CArr3 rho, CMat eorb, CArr3 corb, const CubeGrid& g, double a0,
                   double scale, std::string_view title, std::string_view file) {
  std::vector<double> v(static_cast<size_t>(g.points()));
  plot_io(m.xyz, m.nbas, m.b, S, rho, eorb, corb, g, v.data());
  write_cube(file, 0, title, m, g, a0, scale, v.data());
}

void cube_export(int32_t cubemask, int32_t norbcube, int32_t norbskip, int32_t npcube, const char* orbital_names,
                 const char* density_names, const char* potential_names, const CubeMolecule& m,
                 const ShellPairs& pairs, double ovlpcut, CMat S, CArr3 rho, CMat eorb, CArr3 corb, double a0) {
  // An orbital value has the dimension length^-3/2 and a density length^-3, so these powers of the
  // Bohr radius convert them to the units in the titles.
  const double a0_15 = std::pow(a0, 1.5);
  const double a0_3 = std::pow(a0, 3.0);
  if (cubemask <= 0 || cubemask > 7) return;
  const CubeGrid g = grid_from_box(foundation::plotrange(m.Zatom, m.xyz, npcube));
  if (cubemask & 1) {
    // Names count from the first exported orbital, not from orbital 1: norbskip = 4 and norbcube =
    // 3 write orbitals 5, 6 and 7 under names 0, 1 and 2.
    for (int32_t i = 1; i <= norbcube; ++i)
      write_mo_cube(m, corb, norbskip + i, 1, 1, g, a0, a0_15, kTitleOrbital, name_at(orbital_names, i - 1));
    foundation::timestamp("Export molecular orbitals ok.");
  }
  if (cubemask & 2) {
    write_dn_cube(m, rho, g, a0, a0_3, kTitleDensity, density_names);
    foundation::timestamp("Export electron densities ok.");
  }
  if (cubemask & 4) {
    write_po_cube(m, pairs, ovlpcut, rho, g, a0, foundation::kCoulomb, kTitlePotential, name_at(potential_names, 0));
    foundation::timestamp("Export Electrostatic potential ok.");
    // A scale of 1.0 writes the values just as plot_io returns them. This file shares bit 4 with
    // the potential and takes the second name.
    write_io_cube(m, S, rho, eorb, corb, g, a0, 1.0, kTitleIonization, name_at(potential_names, 1));
    foundation::timestamp("Export Local Ionization energy ok.");
  }
}

}  // namespace output
