// The sphere frame: a grid laid in the molecule's own frame turns with the
// molecule and does not depend on the atom order or on the digits the
// coordinates are written to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "grid/sphere_frame.hpp"
#include "grid_fixture.hpp"

namespace {

using Rotation = std::array<std::array<double, 3>, 3>;
using foundation::axis_of;

struct Molecule {
  const char* name;
  std::vector<int32_t> z;
  std::vector<double> xyz;  // angstrom
};

// Atoms of element z at radius rho and height h about the z axis, n of them
// starting at azimuth phi0 (degrees).
void add_ring(Molecule& m, int32_t z, int n, double rho, double h, double phi0) {
  for (int k = 0; k < n; ++k) {
    const double phi = (phi0 + 360.0 * k / n) * std::numbers::pi / 180.0;
    m.z.push_back(z);
    for (double c : {rho * std::cos(phi), rho * std::sin(phi), h}) m.xyz.push_back(c);
  }
}

// A methyl-type ring: hydrogens at bond length r from (0,0,h), at angle
// theta (degrees) from the +z axis.
void add_cone(Molecule& m, int n, double r, double h, double theta, double phi0) {
  const double t = theta * std::numbers::pi / 180.0;
  add_ring(m, 1, n, r * std::sin(t), h + r * std::cos(t), phi0);
}

Molecule atom_at(const char* name, int32_t z, double x, double y, double zc) { return {name, {z}, {x, y, zc}}; }

// Symmetric and spherical tops (C3v, D3d, D3h, D6h, Td, Oh) with an
// asymmetric top, a planar one and a linear one.
const std::vector<Molecule>& molecules() {
  static const std::vector<Molecule> list = [] {
    std::vector<Molecule> out;
    out.push_back({"water", {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}});
    out.push_back({"ammonia",
                   {7, 1, 1, 1},
                   {0, 0, 0, 0.9375295737, 0, -0.3810279498, -0.4687647868, 0.8119244276, -0.3810279498, -0.4687647868,
                    -0.8119244276, -0.3810279498}});
    Molecule ch3cl = atom_at("CH3Cl", 6, 0, 0, 0);
    ch3cl.z.push_back(17), ch3cl.xyz.insert(ch3cl.xyz.end(), {0, 0, 1.776});
    add_cone(ch3cl, 3, 1.087, 0.0, 180.0 - 108.5, 0.0);
    out.push_back(ch3cl);
    Molecule ethane = atom_at("ethane", 6, 0, 0, 0.7650);
    ethane.z.push_back(6), ethane.xyz.insert(ethane.xyz.end(), {0, 0, -0.7650});
    add_cone(ethane, 3, 1.0940, 0.7650, 180.0 - 111.2, 0.0);
    add_cone(ethane, 3, 1.0940, -0.7650, 111.2, 60.0);
    out.push_back(ethane);
    Molecule cyclopropane{"cyclopropane", {}, {}};
    add_ring(cyclopropane, 6, 3, 1.5100 / std::sqrt(3.0), 0.0, 90.0);
    const double hh = 1.0830 * std::sin(114.8 / 2 * std::numbers::pi / 180.0);
    const double hr = 1.5100 / std::sqrt(3.0) + 1.0830 * std::cos(114.8 / 2 * std::numbers::pi / 180.0);
    add_ring(cyclopropane, 1, 3, hr, hh, 90.0);
    add_ring(cyclopropane, 1, 3, hr, -hh, 90.0);
    out.push_back(cyclopropane);
    Molecule methane = atom_at("methane", 6, 0, 0, 0);
    for (const auto& s : std::array<std::array<double, 3>, 4>{{{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}}})
      for (double c : s) methane.xyz.push_back(0.629 * c);
    methane.z.insert(methane.z.end(), 4, 1);
    out.push_back(methane);
    Molecule sf6 = atom_at("SF6", 16, 0, 0, 0);
    for (int k = 0; k < 6; ++k) {
      std::array<double, 3> e{};
      e[k % 3] = k < 3 ? 1.56 : -1.56;
      sf6.z.push_back(9), sf6.xyz.insert(sf6.xyz.end(), e.begin(), e.end());
    }
    out.push_back(sf6);
    Molecule bf3 = atom_at("BF3", 5, 0, 0, 0);
    add_ring(bf3, 9, 3, 1.31, 0.0, 0.0);
    out.push_back(bf3);
    Molecule benzene{"benzene", {}, {}};
    add_ring(benzene, 6, 6, 1.3915, 0.0, 0.0);
    add_ring(benzene, 1, 6, 2.4715, 0.0, 0.0);
    out.push_back(benzene);
    out.push_back({"C2H", {1, 6, 6}, {0, 0, -1.5453679789, 0, 0, -0.4797065469, 0, 0, 0.7372678767}});
    return out;
  }();
  return list;
}

Rotation euler(double a, double b, double c) {  // z-y-z
  const auto rz = [](double t) { return Rotation{{{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}}}; };
  const auto ry = [](double t) { return Rotation{{{std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)}}}; };
  const auto mul = [](const Rotation& x, const Rotation& y) {
    Rotation m{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) m[i][j] += x[i][k] * y[k][j];
    return m;
  };
  return mul(mul(rz(a), ry(b)), rz(c));
}

// The identity, half turns about x and y (a top upside down), the body
// diagonal onto z and general turns.
const std::vector<Rotation>& turns() {
  static const std::vector<Rotation> list = {
      euler(0, 0, 0),           euler(0, std::numbers::pi, 0), euler(std::numbers::pi / 2, std::numbers::pi, 0),
      euler(0.7853981633974483, 0.9553166181245093, 0.0), euler(2.1, 1.9, 0.5), euler(-0.4, 0.3, 1.2),
      euler(1.0, 2.5, -2.0),    euler(0.3, 1.1, 0.9)};
  return list;
}

std::vector<double> turned(const std::vector<double>& xyz, const Rotation& r) {
  std::vector<double> out(xyz.size());
  for (size_t a = 0; a < xyz.size(); a += 3)
    for (int i = 0; i < 3; ++i) out[a + i] = r[i][0] * xyz[a] + r[i][1] * xyz[a + 1] + r[i][2] * xyz[a + 2];
  return out;
}

// Every coordinate rounded to `digits` decimals, as an input file has them.
std::vector<double> written(std::vector<double> xyz, int digits) {
  const double scale = std::pow(10.0, digits);
  for (double& x : xyz) x = std::round(x * scale) / scale;
  return xyz;
}

// The molecule with its atoms listed in the order `order`.
Molecule reordered(const Molecule& m, const std::vector<int>& order) {
  Molecule out{m.name, {}, {}};
  for (int a : order) {
    out.z.push_back(m.z[a]);
    out.xyz.insert(out.xyz.end(), m.xyz.begin() + 3 * a, m.xyz.begin() + 3 * a + 3);
  }
  return out;
}

grid::SphereFrame frame_of(const std::vector<int32_t>& z, const std::vector<double>& xyz) {
  const int n = static_cast<int>(z.size());
  return grid::sphere_frame(n, foundation::CMat(xyz.data(), 3, n), foundation::CIVec(z.data(), n),
                            foundation::CIVec(z.data(), n));
}

// The atoms' coordinates in frame f, about their centroid.
std::vector<std::array<double, 3>> in_frame(const grid::SphereFrame& f, const std::vector<double>& xyz) {
  const size_t n = xyz.size() / 3;
  std::array<double, 3> centre{};
  for (size_t a = 0; a < n; ++a)
    for (int c = 0; c < 3; ++c) centre[c] += xyz[3 * a + c] / static_cast<double>(n);
  std::vector<std::array<double, 3>> out(n);
  for (size_t a = 0; a < n; ++a) {
    const foundation::Vec3 d{xyz[3 * a] - centre[0], xyz[3 * a + 1] - centre[1], xyz[3 * a + 2] - centre[2]};
    out[a] = foundation::in_frame(f, d);
  }
  return out;
}

// Whether two molecules sit alike in their grids: some swap and reversal of
// axes (which maps a Lebedev sphere onto itself) maps the atoms of the one,
// in its frame, onto atoms of the same element of the other within tol.
bool sit_alike(const std::vector<int32_t>& za, const std::vector<std::array<double, 3>>& a,
               const std::vector<int32_t>& zb, const std::vector<std::array<double, 3>>& b, double tol) {
  constexpr std::array<std::array<int, 3>, 6> kSwaps = {{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (const auto& swap : kSwaps)
    for (int signs = 0; signs < 8; ++signs) {
      bool all = true;
      for (size_t i = 0; i < a.size() && all; ++i) {
        all = false;
        for (size_t j = 0; j < b.size() && !all; ++j) {
          double d = 0.0;
          for (int k = 0; k < 3; ++k) d = std::max(d, std::fabs((signs >> k & 1 ? -1.0 : 1.0) * a[i][swap[k]] - b[j][k]));
          all = za[i] == zb[j] && d < tol;
        }
      }
      if (all) return true;
    }
  return false;
}

// A sum over the grid of cusped functions on each pair of atoms: the grid
// resolves it only approximately, and differently in every orientation of
// fixed spheres.
double cusp_integral(grid_test::MoleculeGrid m) {
  const grid::SphereFrame f = frame_of(m.z, m.xyz);
  grid::lay_in_frame(f, foundation::Mat(m.sxyzpt.data(), 3, grid_test::kNp * m.nkind));
  m.build();
  double s = 0.0;
  for (int p = 0; p < m.ngrid; ++p) {
    const double* r = &m.sxyz[3 * p];
    std::vector<double> d(m.natom);
    for (int a = 0; a < m.natom; ++a)
      d[a] = std::hypot(r[0] - m.xyz[3 * a], r[1] - m.xyz[3 * a + 1], r[2] - m.xyz[3 * a + 2]);
    double f = 0.0;
    for (int a = 0; a < m.natom; ++a)
      for (int b = 0; b < m.natom; ++b)
        if (a != b) f += std::exp(-3.0 * d[a] - 5.0 * d[b]) * (1.0 + d[a] * d[b]);
    s += m.wght[p] * f;
  }
  return s;
}

// The grid itself: an integral over it is the same in every turn and atom
// order (a symmetric function of the atoms, so that a reordering that is no
// symmetry of the molecule shows).
TEST(SphereFrame, GridIntegralsAreTheSameInEveryTurnAndOrder) {
  for (const Molecule& mol : molecules()) {
    if (mol.z.size() > 8) continue;  // the larger ones cost more than they add here
    const double reference = cusp_integral(grid_test::MoleculeGrid(mol.z, mol.xyz));
    std::vector<int> reverse(mol.z.size());
    for (size_t a = 0; a < reverse.size(); ++a) reverse[a] = static_cast<int>(reverse.size() - 1 - a);
    const Molecule backwards = reordered(mol, reverse);
    for (size_t t = 1; t < turns().size(); t += 2) {
      EXPECT_NEAR(cusp_integral(grid_test::MoleculeGrid(mol.z, turned(mol.xyz, turns()[t]))), reference,
                  1e-12 * reference)
          << mol.name << " turn " << t;
      EXPECT_NEAR(cusp_integral(grid_test::MoleculeGrid(backwards.z, turned(backwards.xyz, turns()[t]))), reference,
                  1e-12 * reference)
          << mol.name << " reversed, turn " << t;
    }
  }
}

// In every turn, atom order (as listed, reversed, rotated by one) and with
// coordinates written to ten, five or four decimals, each molecule sits in
// its frame as in the reference frame, up to the sphere's own symmetry.
TEST(SphereFrame, SitsAlikeInEveryTurnOrderAndRounding) {
  for (const Molecule& mol : molecules()) {
    const size_t n = mol.z.size();
    std::vector<std::vector<int>> orders(3, std::vector<int>(n));
    for (size_t a = 0; a < n; ++a) {
      orders[0][a] = static_cast<int>(a);
      orders[1][a] = static_cast<int>(n - 1 - a);
      orders[2][a] = static_cast<int>((a + 1) % n);
    }
    const auto ref = in_frame(frame_of(mol.z, mol.xyz), mol.xyz);
    for (int digits : {10, 5, 4})
      for (const std::vector<int>& order : orders)
        for (size_t t = 0; t < turns().size(); ++t) {
          const Molecule m = reordered(mol, order);
          const std::vector<double> xyz = written(turned(m.xyz, turns()[t]), digits);
          const auto got = in_frame(frame_of(m.z, xyz), xyz);
          EXPECT_TRUE(sit_alike(mol.z, ref, m.z, got, digits == 10 ? 1e-8 : 1e-3))
              << mol.name << ", " << digits << " decimals, order " << (&order - orders.data()) << ", turn " << t;
        }
  }
}

// Ghost atoms do not set a molecule's frame; beside a lone nucleus they do,
// so that an atom's counterpoise run turns with its ghosts.
TEST(SphereFrame, IsTheNucleiFrameBesideGhosts) {
  const Molecule& water = molecules()[0];
  std::vector<int32_t> zatom = water.z, zbasis = water.z;
  std::vector<double> xyz = water.xyz;
  zatom.push_back(0), zbasis.push_back(2);
  for (double c : {3.0, 5.0, 8.0}) xyz.push_back(c);
  const grid::SphereFrame with = grid::sphere_frame(4, foundation::CMat(xyz.data(), 3, 4),
                                                    foundation::CIVec(zatom.data(), 4), foundation::CIVec(zbasis.data(), 4));
  EXPECT_EQ(with, frame_of(water.z, water.xyz));
  // O alone among its ghost hydrogens: the frame of all three centres.
  zatom = {8, 0, 0}, zbasis = {8, 1, 1};
  const grid::SphereFrame lone = grid::sphere_frame(3, foundation::CMat(water.xyz.data(), 3, 3),
                                                    foundation::CIVec(zatom.data(), 3), foundation::CIVec(zbasis.data(), 3));
  EXPECT_EQ(lone, frame_of(water.z, water.xyz));
}

TEST(SphereFrame, AxesAreOrthonormalAndRightHanded) {
  for (const Molecule& mol : molecules()) {
    const grid::SphereFrame f = frame_of(mol.z, turned(mol.xyz, euler(2.1, 1.9, 0.5)));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(foundation::dot(axis_of(f, i), axis_of(f, j)), i == j ? 1.0 : 0.0, 1e-14);
    const foundation::Vec3 c = foundation::cross(axis_of(f, 0), axis_of(f, 1));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], axis_of(f, 2)[k], 1e-14) << mol.name;
  }
}

TEST(SphereFrame, LoneAtomKeepsTheInputAxes) {
  const std::vector<double> xyz = {0.3, -0.2, 1.1};
  EXPECT_EQ(frame_of({1}, xyz), foundation::kInputAxes);
}

}  // namespace
