// Sample geometries of the named molecules for the tests: typical bond
// lengths and angles, element symbols in the atom order of each frame, and
// the rotational symmetry number of the exact geometry.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/reference_geometries.hpp"

namespace test_molecules {

// Supplies the sample table shared by the geometry tests and the helpers that turn a row into
// atoms. A row pairs a frame with its parameters and symbols; build() maps the symbols to nuclear
// charges, sizes the coordinates and lets put_molecule fill them through a view. The resulting
// AtomSet owns its data, so a test can copy it, distort the copy, for instance with move_rigidly,
// and measure what remains of the distortion with max_difference.
struct Sample {
  const char* type_name;  // molecule-type name ("" when reput has none)
  foundation::Molecule m;
  // Angstrom and degrees, in the argument order of the frame's builder. Lengths do not always come
  // first: B2H6 has length, angle, length, angle.
  std::vector<double> params;
  std::vector<std::string> symbols;
  // Belongs to the geometry, not to the frame: nh3 has 3 for pyramidal NH3 but 6 for planar CH3,
  // whose plane adds two-fold axes.
  int32_t sigma;
};

// Takes head by value, so calls can be nested: C6H6 appends six C to an empty list, then six H to
// that result.
inline std::vector<std::string> repeat(std::vector<std::string> head, const char* s, int n) {
  for (int i = 0; i < n; ++i) head.push_back(s);
  return head;
}

inline const std::vector<Sample>& samples() {
  using foundation::Molecule;
  // Row order matters. Tests pick rows by index (3 is water, 21 glycine), and sample_of takes the
  // first row of a frame, so H2O has to stay ahead of CO2.
  static const std::vector<Sample> all = {
      {"N2", Molecule::xy, {1.10}, {"N", "N"}, 2},
      {"CO", Molecule::xy, {1.13}, {"C", "O"}, 1},
      {"H3+", Molecule::h3plus, {0.87}, {"H", "H", "H"}, 6},
      {"H2O", Molecule::h2o, {0.96, 104.5}, {"O", "H", "H"}, 2},
      {"CO2", Molecule::h2o, {1.16, 180.0}, {"C", "O", "O"}, 2},
      {"NH3", Molecule::nh3, {1.01, 106.7}, {"N", "H", "H", "H"}, 3},
      {"CH3", Molecule::nh3, {1.08, 120.0}, {"C", "H", "H", "H"}, 6},
      {"CH4", Molecule::ch4, {1.09}, repeat({"C"}, "H", 4), 12},
      {"C2H2", Molecule::c2h2, {1.20, 1.06}, {"C", "C", "H", "H"}, 2},
      {"C2H4", Molecule::c2h4, {1.33, 1.08, 117.0}, repeat({"C", "C"}, "H", 4), 4},
      {"C3H6", Molecule::c3h6, {1.51, 1.08, 115.0}, repeat({"C", "C", "C"}, "H", 6), 6},
      {"C6H6", Molecule::c6h6, {1.39, 1.09}, repeat(repeat({}, "C", 6), "H", 6), 12},
      {"B2H6", Molecule::b2h6, {1.33, 97.0, 1.19, 122.0}, repeat({"B", "B"}, "H", 6), 4},
      {"COH2", Molecule::coh2, {1.21, 1.10, 116.0}, {"O", "C", "H", "H"}, 2},
      {"PF5", Molecule::pf5, {1.58, 1.53}, repeat({"P"}, "F", 5), 6},
      {"SF6", Molecule::sf6, {1.56}, repeat({"S"}, "F", 6), 24},
      {"N2O", Molecule::n2o, {1.13, 1.19, 180.0}, {"N", "N", "O"}, 1},
      {"H2O2", Molecule::h2o2, {1.47, 0.97, 100.0, 120.0}, {"O", "O", "H", "H"}, 2},
      {"C2H6", Molecule::c2h6, {1.53, 1.09, 108.0, 60.0}, repeat({"C", "C"}, "H", 6), 6},
      {"", Molecule::chcl3, {1.07, 1.76, 111.0}, {"H", "C", "Cl", "Cl", "Cl"}, 3},
      {"Propane", Molecule::propane, {1.53, 1.10, 1.09, 1.095, 112.0, 111.0, 106.0, 124.0, 107.5},
       repeat({"C", "C", "C"}, "H", 8), 2},
      {"Glycine", Molecule::glycine,
       {1.52, 1.21, 1.35, 1.45, 0.97, 1.09, 1.01, 125.0, 111.0, 112.0, 125.0, 107.0, 125.0, 107.0, 106.0},
       {"C", "O", "O", "C", "N", "H", "H", "H", "H", "H"}, 1},
  };
  return all;
}

inline int32_t charge_of(const std::string& s) {
  // The position gives the charge: O sits at index 7 and yields 8. Matching is case-sensitive, and
  // a symbol beyond Ar yields -1.
  static const std::vector<std::string> table = {"H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne",
                                                 "Na", "Mg", "Al", "Si", "P", "S", "Cl", "Ar"};
  for (size_t z = 0; z < table.size(); ++z) {
    if (table[z] == s) return static_cast<int32_t>(z + 1);
  }
  return -1;
}

// The atom set of a sample: charges, positions (built), 2-character symbols.
struct AtomSet {
  std::vector<int32_t> Z;
  std::vector<double> xyz;
  std::string smb;
  int64_t natom() const { return static_cast<int64_t>(Z.size()); }
  foundation::CIVec charges() const { return foundation::CIVec(Z.data(), natom()); }
  foundation::Mat positions() { return foundation::Mat(xyz.data(), 3, natom()); }
  foundation::CMat positions() const { return foundation::CMat(xyz.data(), 3, natom()); }
  // Both indices start at 1 and the three coordinates of an atom are adjacent: at(2, 3), the y of
  // atom 3, is xyz[7].
  double& at(int k, int64_t i) { return xyz[static_cast<size_t>(3 * (i - 1) + k - 1)]; }
  double at(int k, int64_t i) const { return xyz[static_cast<size_t>(3 * (i - 1) + k - 1)]; }
};

inline AtomSet build(const Sample& s) {
  AtomSet a;
  for (const auto& sym : s.symbols) {
    a.Z.push_back(charge_of(sym));
    a.smb += sym.size() == 1 ? sym + " " : sym;
  }
  // Has to follow the loop, because natom() counts Z, and precede positions(), whose view points
  // into this storage.
  a.xyz.assign(static_cast<size_t>(3 * a.natom()), 0.0);
  foundation::put_molecule(s.m, a.charges(), s.params, a.positions());
  return a;
}

// Applies r -> R r + t to every atom; R is a rotation by `angle` radians
// about the (normalised) axis.
inline void move_rigidly(AtomSet& a, const double* axis, double angle, const double* t) {
  const double n = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  const double x = axis[0] / n, y = axis[1] / n, z = axis[2] / n;
  const double c = std::cos(angle), s = std::sin(angle), u = 1 - c;
  // Rodrigues' rotation matrix. With the axis on +z and a quarter turn, R[1][0] is 1, so (1, 0, 0)
  // goes to (0, 1, 0). A zero axis would make every entry NaN.
  const double R[3][3] = {{c + u * x * x, u * x * y - s * z, u * x * z + s * y},
                          {u * x * y + s * z, c + u * y * y, u * y * z - s * x},
                          {u * x * z - s * y, u * y * z + s * x, c + u * z * z}};
  for (int64_t i = 1; i <= a.natom(); ++i) {
    // The old position is copied first, because each new coordinate needs all three old ones.
    const double p[3] = {a.at(1, i), a.at(2, i), a.at(3, i)};
    for (int k = 0; k < 3; ++k) a.at(k + 1, i) = R[k][0] * p[0] + R[k][1] * p[1] + R[k][2] * p[2] + t[k];
  }
}

inline double max_difference(const AtomSet& a, const AtomSet& b) {
  double m = 0.0;
  for (size_t i = 0; i < a.xyz.size(); ++i) {
    const double d = std::abs(a.xyz[i] - b.xyz[i]);
    // std::max(m, NaN) returns m and would hide a NaN coordinate; infinity makes an upper-bound
    // check fail instead.
    if (std::isnan(d)) return INFINITY;
    m = std::max(m, d);
  }
  return m;
}

}  // namespace test_molecules
