// The sphere frame: a grid laid in the molecule's own frame turns with the
// molecule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "grid/sphere_frame.hpp"
#include "grid_fixture.hpp"

namespace {

using Rotation = std::array<std::array<double, 3>, 3>;

struct Molecule {
  const char* name;
  std::vector<int32_t> z;
  std::vector<double> xyz;  // angstrom
};

// An asymmetric top, a symmetric top, a spherical top, a planar symmetric top
// and a linear molecule.
const std::vector<Molecule>& molecules() {
  static const std::vector<Molecule> list = {
      {"water", {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}},
      {"ammonia", {7, 1, 1, 1}, {0.0, 0.0, 0.1163, 0.0, 0.9397, -0.2714, 0.8138, -0.4699, -0.2714, -0.8138,
                                 -0.4699, -0.2714}},
      {"methane", {6, 1, 1, 1, 1}, {0, 0, 0, 0.629, 0.629, 0.629, -0.629, -0.629, 0.629, -0.629, 0.629, -0.629,
                                    0.629, -0.629, -0.629}},
      {"BF3", {5, 9, 9, 9}, {0, 0, 0, 1.31, 0, 0, -0.655, 0.655 * std::sqrt(3.0), 0, -0.655, -0.655 * std::sqrt(3.0), 0}},
      {"C2H", {1, 6, 6}, {0, 0, -1.5453679789, 0, 0, -0.4797065469, 0, 0, 0.7372678767}},
  };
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

std::vector<double> turned(const std::vector<double>& xyz, const Rotation& r) {
  std::vector<double> out(xyz.size());
  for (size_t a = 0; a < xyz.size(); a += 3)
    for (int i = 0; i < 3; ++i) out[a + i] = r[i][0] * xyz[a] + r[i][1] * xyz[a + 1] + r[i][2] * xyz[a + 2];
  return out;
}

// A sum over the grid of cusped functions on each pair of atoms: the grid
// resolves it only approximately, and differently in every orientation of
// fixed spheres.
double cusp_integral(grid_test::MoleculeGrid m) {
  const grid::SphereFrame f = grid::sphere_frame(m.natom, foundation::CMat(m.xyz.data(), 3, m.natom),
                                                 foundation::CIVec(m.kind.data(), m.natom));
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
      for (int b = a + 1; b < m.natom; ++b) f += std::exp(-3.0 * d[a] - 5.0 * d[b]) * (1.0 + d[a] * d[b]);
    s += m.wght[p] * f;
  }
  return s;
}

TEST(SphereFrame, GridIntegralsAreTheSameInEveryTurn) {
  const std::array<Rotation, 3> turns = {euler(0.7853981633974483, 0.9553166181245093, 0.0), euler(2.1, 1.9, 0.5),
                                         euler(-0.4, 0.3, 1.2)};
  for (const Molecule& mol : molecules()) {
    const double reference = cusp_integral(grid_test::MoleculeGrid(mol.z, mol.xyz));
    for (const Rotation& r : turns)
      EXPECT_NEAR(cusp_integral(grid_test::MoleculeGrid(mol.z, turned(mol.xyz, r))), reference, 1e-12 * reference)
          << mol.name;
  }
}

grid::SphereFrame frame_of(const Molecule& mol, const std::vector<double>& xyz) {
  const int n = static_cast<int>(mol.z.size());
  std::vector<int32_t> kind(n);
  for (int i = 0; i < n; ++i) kind[i] = mol.z[i];
  return grid::sphere_frame(n, foundation::CMat(xyz.data(), 3, n), foundation::CIVec(kind.data(), n));
}

// Benzene's two equal moments, given to ten decimals, differ by the
// rounding: the frame must come from the atoms, not from that difference.
const Molecule kBenzene = {"benzene",
                           {6, 6, 6, 6, 6, 6, 1, 1, 1, 1, 1, 1},
                           {1.3915,     0, 0, 0.69575,   1.2050743500,  0, -0.69575,  1.2050743500,  0,
                            -1.3915,    0, 0, -0.69575,  -1.2050743500, 0, 0.69575,   -1.2050743500, 0,
                            2.4715,     0, 0, 1.23575,   2.1404109800,  0, -1.23575,  2.1404109800,  0,
                            -2.4715,    0, 0, -1.23575,  -2.1404109800, 0, 1.23575,   -2.1404109800, 0}};

// Every coordinate rounded to `digits` decimals, as an input file has them.
std::vector<double> written(std::vector<double> xyz, int digits) {
  const double scale = std::pow(10.0, digits);
  for (double& x : xyz) x = std::round(x * scale) / scale;
  return xyz;
}

// Whether every atom lies on the line through the first two.
bool linear(const std::vector<double>& xyz) {
  for (size_t a = 6; a < xyz.size(); a += 3) {
    double u[3], v[3];
    for (int c = 0; c < 3; ++c) u[c] = xyz[3 + c] - xyz[c], v[c] = xyz[a + c] - xyz[c];
    if (std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) > 1e-9) return false;
  }
  return true;
}

// The frame of a turned input, turned back, is the frame of the input up to
// the swaps and reversals of axes that map a Lebedev sphere onto itself,
// when both are written to ten or to six decimals.  A linear molecule fixes
// only the axis along it (across it the spheres keep an input axis, which
// no energy depends on).
TEST(SphereFrame, TurnsWithTheMoleculeWhenWrittenToSomeDigits) {
  std::vector<Molecule> list = molecules();
  list.push_back(kBenzene);
  const std::array<Rotation, 3> turns = {euler(0.7853981633974483, 0.9553166181245093, 0.0), euler(2.1, 1.9, 0.5),
                                         euler(-0.4, 0.3, 1.2)};
  for (const Molecule& mol : list)
    for (int digits : {10, 6}) {
      const grid::SphereFrame ref = frame_of(mol, written(mol.xyz, digits));
      for (const Rotation& r : turns) {
        const grid::SphereFrame f = frame_of(mol, written(turned(mol.xyz, r), digits));
        for (int i = linear(mol.xyz) ? 2 : 0; i < 3; ++i) {
          std::array<double, 3> back{};  // r^T f.axis[i]
          for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c) back[a] += r[c][a] * f.axis[i][c];
          double largest = 0.0;
          for (int j = 0; j < 3; ++j)
            largest = std::max(largest, std::fabs(back[0] * ref.axis[j][0] + back[1] * ref.axis[j][1] +
                                                  back[2] * ref.axis[j][2]));
          EXPECT_NEAR(largest, 1.0, 1e-9) << mol.name << " " << digits << " digits, axis " << i;
        }
      }
    }
}

TEST(SphereFrame, AxesAreOrthonormalAndRightHanded) {
  for (const Molecule& mol : molecules()) {
    const grid::SphereFrame f = frame_of(mol, turned(mol.xyz, euler(2.1, 1.9, 0.5)));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double d = f.axis[i][0] * f.axis[j][0] + f.axis[i][1] * f.axis[j][1] + f.axis[i][2] * f.axis[j][2];
        EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-14) << mol.name;
      }
    const auto& [a, b, c] = f.axis;
    EXPECT_NEAR(a[1] * b[2] - a[2] * b[1], c[0], 1e-14);
    EXPECT_NEAR(a[2] * b[0] - a[0] * b[2], c[1], 1e-14);
    EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], c[2], 1e-14);
  }
}

TEST(SphereFrame, LoneAtomKeepsTheInputAxes) {
  const std::vector<double> xyz = {0.3, -0.2, 1.1};
  const std::vector<int32_t> kind = {1};
  const grid::SphereFrame f = grid::sphere_frame(1, foundation::CMat(xyz.data(), 3, 1), foundation::CIVec(kind.data(), 1));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(f.axis[i][j], i == j ? 1.0 : 0.0);
}

}  // namespace
