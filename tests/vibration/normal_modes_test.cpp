// Normal modes of known Hessians and the frequency scale-factor table.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "near_linear_model.hpp"
#include "support/expect_stop.h"
#include "vibration/mom_inertia.hpp"
#include "vibration/normal_modes.hpp"
#include "vibration/scale_factors.hpp"
#include "water_fixture.hpp"

namespace {

using foundation::CIVec;
using foundation::CMat;
using foundation::CVec;

constexpr double kAmu = 1822.8885 * 510998.9273;
double wave_number(double eig) { return std::sqrt(eig) / 6.283185307179586 * 1.0e8; }

struct Modes {
  std::vector<double> eig, vec;
  double at(int64_t row, int64_t col) const { return vec[(row - 1) + (col - 1) * eig.size()]; }
};

Modes modes(const std::vector<int>& z, const std::vector<double>& m, const std::vector<double>& hess) {
  const int64_t n = static_cast<int64_t>(z.size()), n3 = 3 * n;
  const std::vector<int32_t> zatom(z.begin(), z.end());
  Modes out{std::vector<double>(n3, -1.0), std::vector<double>(n3 * n3, -1.0)};
  vibration::vibration(CIVec(zatom.data(), n), CVec(m.data(), n), CMat(hess.data(), n3, n3),
                       foundation::Vec(out.eig.data(), n3), foundation::Mat(out.vec.data(), n3, n3));
  return out;
}

// A spring of constant k along z between atoms ia and ib of natom atoms.
std::vector<double> spring(int natom, int ia, int ib, double k) {
  const int n3 = 3 * natom;
  std::vector<double> h(n3 * n3, 0.0);
  const int za = 3 * ia + 2, zb = 3 * ib + 2;
  h[za + n3 * za] = h[zb + n3 * zb] = k;
  h[za + n3 * zb] = h[zb + n3 * za] = -k;
  return h;
}

// A diatomic with force constant k: the stretch is (omega/c)^2 = k/mu, the
// five external modes are zero; the stretch vector is (sqrt m2, -sqrt m1)
// normalised, with its larger element (the lighter atom's) made positive.
TEST(Vibration, DiatomicStretchIsForceConstantOverReducedMass) {
  const double k = 35.0, m1 = 1.00794 * kAmu, m2 = 18.9984 * kAmu;
  const Modes d = modes({1, 9}, {m1, m2}, spring(2, 0, 1, k));
  const double mu = m1 * m2 / (m1 + m2);
  EXPECT_NEAR(d.eig[5], k / mu, 1e-12 * k / mu);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(d.eig[i], 0.0, 1e-14 * k / mu);
  const double norm = std::sqrt(m1 + m2);
  EXPECT_NEAR(d.at(3, 6), std::sqrt(m2) / norm, 1e-12);
  EXPECT_NEAR(d.at(6, 6), -std::sqrt(m1) / norm, 1e-12);
  for (int64_t j = 1; j <= 6; ++j) {
    double dot = 0.0;
    for (int64_t i = 1; i <= 6; ++i) dot += d.at(i, j) * d.at(i, 6);
    EXPECT_NEAR(dot, j == 6 ? 1.0 : 0.0, 1e-12);
  }
}

// Equal masses give the stretch (-x, +x) or (+x, -x): the first of the two
// equal magnitudes decides, so row 3 comes out positive either way.
TEST(Vibration, SignRuleLetsTheFirstOfEqualMagnitudesDecide) {
  const Modes d = modes({1, 1}, {kAmu, kAmu}, spring(2, 0, 1, 20.0));
  EXPECT_NEAR(d.at(3, 6), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(d.at(6, 6), -std::sqrt(0.5), 1e-12);
  for (int64_t j = 1; j <= 6; ++j) {
    int64_t top = 1;
    for (int64_t i = 2; i <= 6; ++i)
      if (std::fabs(d.at(i, j)) > std::fabs(d.at(top, j))) top = i;
    EXPECT_GE(d.at(top, j), 0.0) << "column " << j;
  }
}

// A ghost between the two atoms: its rows and columns of hess (here NaN, and
// its zero mass) are never read, the real atoms' coordinates close up, and
// the last three eigenvalues, rows and columns are zero.
TEST(Vibration, GhostAtomIsSkippedAndModesArePacked) {
  const double m1 = 12.0107 * kAmu, m2 = 15.9994 * kAmu;
  const Modes ref = modes({6, 8}, {m1, m2}, spring(2, 0, 1, 120.0));
  std::vector<double> h = spring(3, 0, 2, 120.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 9; ++i)
    for (int g = 3; g < 6; ++g) h[i + 9 * g] = h[g + 9 * i] = nan;
  const Modes d = modes({6, 0, 8}, {m1, 0.0, m2}, h);
  for (int64_t j = 1; j <= 9; ++j) {
    EXPECT_EQ(d.eig[j - 1], j <= 6 ? ref.eig[j - 1] : 0.0);
    for (int64_t i = 1; i <= 9; ++i)
      EXPECT_EQ(d.at(i, j), i <= 6 && j <= 6 ? ref.at(i, j) : 0.0) << i << " " << j;
  }
}

// A NaN in a real atom's element stops with its packed indices: the ghost
// atom 1 shifts atom 2's z coordinate (6) to packed index 3.
TEST(Vibration, NaNStopsWithPackedIndices) {
  std::vector<double> h = spring(2, 0, 1, 1.0);
  h[5 + 6 * 5] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_STOPS(modes({0, 1}, {0.0, kAmu}, h), "NaN is detected in vibration. 3 3");
}

TEST(Vibration, NoRealAtomGivesAllZero) {
  const Modes d = modes({0, 0}, {0.0, 0.0}, std::vector<double>(36, 1.0));
  for (double e : d.eig) EXPECT_EQ(e, 0.0);
  for (double v : d.vec) EXPECT_EQ(v, 0.0);
}

// Water with psi4's Hessian, atomic weights, nothing projected: the three
// wave numbers of the same Hessian treated so (reference README), and the
// six external ones below 10 cm^-1.
TEST(Vibration, WaterHessianGivesThePublishedWaveNumbers) {
  const Modes d = modes(vibration_test::water_charges(), vibration_test::water_masses(),
                        vibration_test::water_hessian());
  for (int i = 0; i < 6; ++i) EXPECT_LT(wave_number(std::fabs(d.eig[i])), 10.0);
  const double expected[3] = {1826.438, 4070.214, 4188.439};
  // The eigenvalues themselves are the ones the thermochemistry tests take.
  const double eig[3] = {1.31695153e-8, 6.54024810e-8, 6.92570844e-8};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(wave_number(d.eig[6 + i]), expected[i], 0.002);
    EXPECT_NEAR(d.eig[6 + i], eig[i], 1e-6 * eig[i]);
  }
  double zpve = 0.0;
  for (int i = 6; i < 9; ++i) zpve += 0.5 * std::sqrt(d.eig[i]) * 1973.269717;
  EXPECT_NEAR(zpve, 0.625196, 1e-5);
}

// ---- The projected analysis: translations and rotations removed. ----

using Vector = std::vector<double>;

double dot(const Vector& a, const Vector& b) {
  double s = 0.0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// Orthonormalises v against basis (twice) and appends it when its residual
// norm exceeds 1e-6 of its own; returns whether it was kept.
bool add_orthonormal(std::vector<Vector>& basis, Vector v) {
  const double norm0 = std::sqrt(dot(v, v));
  for (int pass = 0; pass < 2; ++pass)
    for (const Vector& b : basis) {
      const double c = dot(b, v);
      for (size_t i = 0; i < v.size(); ++i) v[i] -= c * b[i];
    }
  const double norm = std::sqrt(dot(v, v));
  if (norm <= 1e-6 * norm0) return false;
  for (double& x : v) x /= norm;
  basis.push_back(v);
  return true;
}

// A molecule of the projection tests: charges (0 = ghost), atomic weights
// and positions (Å), and the linear flag the driver would compute.
struct Shape {
  const char* name;
  std::vector<int> z;
  std::vector<double> weight, xyz;
  int32_t linear;
};

// The mass-weighted external space of the real atoms built independently of
// the principal axes: translations and the rotations about x, y, z through
// the centre of mass, orthonormalised (a linear molecule's third rotation
// drops out).  Rows packed over the real atoms.
std::vector<Vector> external_space(const Shape& s) {
  std::vector<double> m, x;
  for (size_t a = 0; a < s.z.size(); ++a)
    if (s.z[a] != 0) {
      m.push_back(s.weight[a] * kAmu);
      x.insert(x.end(), s.xyz.begin() + 3 * a, s.xyz.begin() + 3 * a + 3);
    }
  const size_t nreal = m.size(), n = 3 * nreal;
  double mass = 0.0, com[3] = {0, 0, 0};
  for (size_t a = 0; a < nreal; ++a) {
    mass += m[a];
    for (int c = 0; c < 3; ++c) com[c] += m[a] * x[3 * a + c];
  }
  std::vector<Vector> e;
  for (int c = 0; c < 3; ++c) {
    Vector t(n, 0.0);
    for (size_t a = 0; a < nreal; ++a) t[3 * a + c] = std::sqrt(m[a]);
    add_orthonormal(e, t);
  }
  for (int axis = 0; axis < 3 && nreal > 1; ++axis) {
    Vector r(n, 0.0);
    for (size_t a = 0; a < nreal; ++a) {
      double d[3];
      for (int c = 0; c < 3; ++c) d[c] = x[3 * a + c] - com[c] / mass;
      const int p = (axis + 1) % 3, q = (axis + 2) % 3;  // e_axis x d
      r[3 * a + q] = std::sqrt(m[a]) * d[p];
      r[3 * a + p] = -std::sqrt(m[a]) * d[q];
    }
    add_orthonormal(e, r);
  }
  return e;
}

struct Projected {
  Modes modes;
  int64_t n = 0;  // 3 Nreal
  Vector column(int64_t j) const {
    return Vector(modes.vec.begin() + (j - 1) * modes.eig.size(),
                  modes.vec.begin() + (j - 1) * modes.eig.size() + n);
  }
};

Projected projected(const Shape& s, const Vector& hess) {
  const int64_t natom = static_cast<int64_t>(s.z.size()), n3 = 3 * natom;
  const std::vector<int32_t> zatom(s.z.begin(), s.z.end());
  Vector m;
  for (size_t a = 0; a < s.z.size(); ++a) m.push_back(s.z[a] != 0 ? s.weight[a] * kAmu : 0.0);
  Projected out;
  out.modes = {Vector(n3, -1.0), Vector(n3 * n3, -1.0)};
  out.n = 3 * std::count_if(s.z.begin(), s.z.end(), [](int z) { return z != 0; });
  vibration::normal_modes(CIVec(zatom.data(), natom), CVec(m.data(), natom), CMat(s.xyz.data(), 3, natom), s.linear,
                          CMat(hess.data(), n3, n3), foundation::Vec(out.modes.eig.data(), n3),
                          foundation::Mat(out.modes.vec.data(), n3, n3));
  return out;
}

// The Cartesian Hessian (3N,3N, ghost rows NaN) of a mass-weighted one over
// the packed real coordinates.
Vector cartesian(const Shape& s, const Vector& hw) {
  std::vector<int64_t> coord;
  std::vector<double> sqm;
  for (size_t a = 0; a < s.z.size(); ++a)
    if (s.z[a] != 0)
      for (int c = 0; c < 3; ++c) {
        coord.push_back(3 * static_cast<int64_t>(a) + c);
        sqm.push_back(std::sqrt(s.weight[a] * kAmu));
      }
  const size_t n = coord.size(), n3 = 3 * s.z.size();
  Vector h(n3 * n3, std::numeric_limits<double>::quiet_NaN());
  for (size_t q = 0; q < n; ++q)
    for (size_t p = 0; p < n; ++p) h[coord[p] + n3 * coord[q]] = hw[p + n * q] * sqm[p] * sqm[q];
  return h;
}

const Shape kShapes[] = {
    {"bent triatomic", {8, 1, 1}, {15.9994, 1.00794, 1.00794}, {0.1, -0.2, 0.3, 0.85, 0.4, -0.1, -0.7, 0.5, 0.2}, 0},
    {"pyramid with a ghost", {7, 0, 1, 1, 1}, {14.0067, 4.0, 1.00794, 1.00794, 1.00794},
     {0, 0, 0.1, 3, 3, 3, 1.01, 0, -0.2, -0.505, 0.8747, -0.25, -0.505, -0.8747, -0.3}, 0},
    {"linear on a skew axis", {8, 6, 8}, {15.9994, 12.0107, 15.9994},
     {-0.6, -0.8, -0.4, 0.0, 0.0, 0.0, 0.6, 0.8, 0.4}, 1},
    {"diatomic", {1, 9}, {1.00794, 18.9984}, {0.3, 0.1, -0.2, 0.3, 0.1, 0.72}, 1},
};

// Known internal modes (orthonormal, orthogonal to the external space, with
// eigenvalues of both signs) plus an arbitrary symmetric block inside the
// external space, as a Hessian away from a stationary point has: the
// projected analysis returns the internal eigenvalues in ascending order
// with their vectors, and the external block's eigenvalues (its trace and
// its span) in the first 6 (linear 5) columns.
TEST(ProjectedModes, RecoverKnownInternalModesBesideExternalContamination) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const std::vector<Vector> e = external_space(s);
    const size_t k = e.size(), n = e.front().size();
    ASSERT_EQ(k, s.linear == 1 ? 5u : 6u);
    std::vector<Vector> basis = e;
    while (basis.size() < n) {
      Vector v(n);
      for (double& x : v) x = uni(rng);
      add_orthonormal(basis, v);
    }
    Vector lambda;  // internal eigenvalues, 1/A^2: an imaginary mode first
    for (size_t i = k; i < n; ++i) lambda.push_back((i == k ? -2.5e-9 : 1.0e-9 * (i - k) + 0.3e-9));
    std::shuffle(lambda.begin(), lambda.end(), rng);
    Vector hw(n * n, 0.0);
    double trace_ext = 0.0;
    for (size_t i = 0; i < k; ++i)
      for (size_t j = 0; j <= i; ++j) {
        const double mu = 4.0e-9 * uni(rng);
        if (i == j) trace_ext += mu;
        for (size_t p = 0; p < n; ++p)
          for (size_t q = 0; q < n; ++q)
            hw[p + n * q] += mu * (i == j ? e[i][p] * e[i][q] : e[i][p] * e[j][q] + e[j][p] * e[i][q]);
      }
    for (size_t i = k; i < n; ++i)
      for (size_t p = 0; p < n; ++p)
        for (size_t q = 0; q < n; ++q) hw[p + n * q] += lambda[i - k] * basis[i][p] * basis[i][q];
    const Projected r = projected(s, cartesian(s, hw));
    double trace = 0.0;
    for (size_t j = 1; j <= k; ++j) {
      trace += r.modes.eig[j - 1];
      if (j > 1) {
        EXPECT_LE(r.modes.eig[j - 2], r.modes.eig[j - 1]);
      }
      double in_span = 0.0;
      for (const Vector& b : e) in_span += std::pow(dot(b, r.column(j)), 2);
      EXPECT_NEAR(in_span, 1.0, 1e-10) << "external column " << j;
    }
    EXPECT_NEAR(trace, trace_ext, 1e-9 * 1e-6);
    Vector sorted = lambda;
    std::sort(sorted.begin(), sorted.end());
    for (size_t j = k + 1; j <= n; ++j) {
      EXPECT_NEAR(r.modes.eig[j - 1], sorted[j - k - 1], 1e-9 * 1e-8) << "internal " << j;
      const size_t known = std::find(lambda.begin(), lambda.end(), sorted[j - k - 1]) - lambda.begin() + k;
      EXPECT_NEAR(std::fabs(dot(basis[known], r.column(j))), 1.0, 1e-9) << "internal vector " << j;
    }
    // Columns beyond the real coordinates, and rows of ghosts, are zero.
    for (size_t j = n + 1; j <= r.modes.eig.size(); ++j) EXPECT_EQ(r.modes.eig[j - 1], 0.0);
  }
}

// An arbitrary symmetric Hessian (no invariance at all) turned with the
// molecule: rotating and shifting the geometry and rotating the Hessian
// block by block leaves every eigenvalue, external and internal, unchanged.
TEST(ProjectedModes, EigenvaluesAreInvariantUnderRotationAndTranslation) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  // A rotation matrix from a unit quaternion.
  double qv[4] = {0.3, -0.5, 0.7, 0.41};
  const double qn = std::sqrt(qv[0] * qv[0] + qv[1] * qv[1] + qv[2] * qv[2] + qv[3] * qv[3]);
  for (double& c : qv) c /= qn;
  const double w = qv[0], x = qv[1], y = qv[2], z = qv[3];
  const double R[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                          {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                          {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
  const double shift[3] = {3.0, -1.5, 0.25};
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const size_t natom = s.z.size(), n3 = 3 * natom;
    Vector h(n3 * n3);
    for (size_t q = 0; q < n3; ++q)
      for (size_t p = 0; p <= q; ++p) h[p + n3 * q] = h[q + n3 * p] = 20.0 * uni(rng) + (p == q ? 40.0 : 0.0);
    Shape turned = s;
    Vector ht(n3 * n3, 0.0);
    for (size_t a = 0; a < natom; ++a)
      for (int i = 0; i < 3; ++i) {
        turned.xyz[3 * a + i] = shift[i];
        for (int j = 0; j < 3; ++j) turned.xyz[3 * a + i] += R[i][j] * s.xyz[3 * a + j];
      }
    // ht = (1 x R) h (1 x R)^T.
    for (size_t q = 0; q < n3; ++q)
      for (size_t p = 0; p < n3; ++p) {
        double v = 0.0;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) v += R[p % 3][i] * h[(p / 3 * 3 + i) + n3 * (q / 3 * 3 + j)] * R[q % 3][j];
        ht[p + n3 * q] = v;
      }
    const Projected a = projected(s, h), b = projected(turned, ht);
    for (size_t j = 0; j < n3; ++j) EXPECT_NEAR(a.modes.eig[j], b.modes.eig[j], 1e-10 * 1e-9) << "mode " << j + 1;
  }
}

// At a minimum the projection leaves the wave numbers as the plain analysis
// gives them: water with psi4's Hessian (whose translations and rotations
// are near zero) within 0.01 cm^-1, and its external eigenvalues small.
TEST(ProjectedModes, WaterAtItsMinimumKeepsItsWaveNumbers) {
  const Shape water{"water", vibration_test::water_charges(),
                    {15.9994, 1.00794, 1.00794}, vibration_test::water_xyz(), 0};
  const Vector hess = vibration_test::water_hessian();
  const Projected p = projected(water, hess);
  const Modes plain = modes(water.z, {15.9994 * kAmu, 1.00794 * kAmu, 1.00794 * kAmu}, hess);
  for (int i = 0; i < 6; ++i) EXPECT_LT(wave_number(std::fabs(p.modes.eig[i])), 10.0);
  for (int i = 6; i < 9; ++i) EXPECT_NEAR(wave_number(p.modes.eig[i]), wave_number(plain.eig[i]), 0.01);
}

// One real atom beside a ghost: three translations, no rotation, no mode.
TEST(ProjectedModes, SingleRealAtomHasOnlyTranslations) {
  const Shape atom{"atom", {0, 10}, {4.0, 20.1797}, {0, 0, 0, 0, 0, 1.5}, 0};
  Vector hw(9, 0.0);
  hw[0] = hw[4] = hw[8] = 1.0e-10;
  const Projected p = projected(atom, cartesian(atom, hw));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.modes.eig[i], 1.0e-10, 1e-22);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(p.modes.eig[i], 0.0);
}

// HCN of a valence force field with H moved off the axis (0.005 degree at
// 1e-4 angstrom, 0.5 degree at 1e-2).  The molecule is classed by its
// moments as the driver does; either way both bends stay among the modes
// (the rotation about the near axis has the bend's curvature there) and the
// four wave numbers follow those of the linear molecule.
TEST(ProjectedModes, NearLinearMoleculeKeepsBothBends) {
  const Shape line{"HCN", {1, 6, 7}, {1.00794, 12.0107, 14.0067}, near_linear::geometry(0.0), 1};
  const Projected ref = projected(line, near_linear::hessian(line.xyz, std::numbers::pi));
  ASSERT_NEAR(wave_number(ref.modes.eig[5]), wave_number(ref.modes.eig[6]), 1e-3);  // the two bends
  for (const double off : {3e-5, 1e-4, 1e-3, 1e-2, 5e-2}) {
    SCOPED_TRACE(off);
    const std::vector<double> xyz = near_linear::geometry(off);
    double inertia[9], pmoment[3], paxis[9];
    vibration::mom_inertia(CMat(xyz.data(), 3, 3), CVec(near_linear::kMasses.data(), 3),
                           foundation::Mat(inertia, 3, 3), foundation::Vec(pmoment, 3), foundation::Mat(paxis, 3, 3));
    const int32_t by_moments = vibration::linear_moments(CVec(pmoment, 3)) ? 1 : 0;
    EXPECT_EQ(by_moments, off <= 1e-3 ? 1 : 0);
    const std::vector<int32_t> z = {1, 6, 7};
    std::vector<double> eig(9), vec(81);
    const std::vector<double> hess = near_linear::hessian(xyz, std::numbers::pi);
    const int32_t linear = vibration::normal_modes(CIVec(z.data(), 3), CVec(near_linear::kMasses.data(), 3),
                                                   CMat(xyz.data(), 3, 3), by_moments, CMat(hess.data(), 9, 9),
                                                   foundation::Vec(eig.data(), 9), foundation::Mat(vec.data(), 9, 9));
    EXPECT_EQ(linear, 1);
    const double tolerance = off <= 1e-3 ? 0.01 : 5.0;  // cm^-1; a 3 degree bend moves the bends by 4
    for (int j = 5; j < 9; ++j) EXPECT_NEAR(wave_number(eig[j]), wave_number(ref.modes.eig[j]), tolerance) << j;
    if (off <= 1e-3) {
      for (int j = 0; j < 5; ++j) EXPECT_LT(wave_number(std::fabs(eig[j])), 1.0) << "external " << j;
    }
  }
}

// The same force field with its bend minimum at 179 degrees, at that
// minimum: a bent molecule, whose third rotation is a rotation (no
// curvature) and is projected out; three vibrations.
TEST(ProjectedModes, SlightlyBentMinimumStaysNonLinear) {
  const double theta = 179.0 / 180.0 * std::numbers::pi;
  const std::vector<double> xyz = {near_linear::kRch * std::sin(theta), 0.0, near_linear::kRch * std::cos(theta),
                                   0.0, 0.0, 0.0, 0.0, 0.0, near_linear::kRcn};
  const std::vector<int32_t> z = {1, 6, 7};
  std::vector<double> eig(9), vec(81);
  const std::vector<double> hess = near_linear::hessian(xyz, theta);
  const int32_t linear = vibration::normal_modes(CIVec(z.data(), 3), CVec(near_linear::kMasses.data(), 3),
                                                 CMat(xyz.data(), 3, 3), 0, CMat(hess.data(), 9, 9),
                                                 foundation::Vec(eig.data(), 9), foundation::Mat(vec.data(), 9, 9));
  EXPECT_EQ(linear, 0);
  for (int j = 0; j < 6; ++j) EXPECT_LT(wave_number(std::fabs(eig[j])), 1.0) << "external " << j;
  for (int j = 6; j < 9; ++j) EXPECT_GT(wave_number(eig[j]), 500.0) << j;
}

struct ScaleCase {
  const char* theory;
  const char* basis;
  double factor;
};

TEST(Anharmonic, TableLookup) {
  const ScaleCase cases[] = {
      {"HF", "6-31GxC", 0.8985},     {"HF", "6-31Gx", 0.8985},    {"HF", "6-31GxxC", 0.9026},
      {"RPA", "STO-3G", 0.8165},     {"TDA", "3-21GC", 0.9056},   {"SVWN3", "6-31Gx", 0.9813},
      {"SVWN3", "6-31Gxx", 0.9813},  {"BLYP", "cc-pVDZ", 1.0016}, {"B3LYP3", "6-31+GxxC", 0.9642},
      {"B3LYP3", "aug-cc-pVDZ", 0.9704},
      {"B3LYP", "6-31Gx", 0.0},      {"MP2", "6-31Gx", 0.0},      {"hf", "6-31Gx", 0.0},
      {"HF", "6-31++Gxx", 0.0},      {"HF", "6-21G", 0.0},        {"HF", "cc-pVDZC", 0.0},
      {"HF", " 6-31Gx", 0.0},
  };
  for (const ScaleCase& c : cases) {
    // Blank-padded fixed-width fields, as the run settings hold them.
    const std::string theory = (std::string(c.theory) + std::string(10, ' ')).substr(0, 10);
    const std::string basis = (std::string(c.basis) + std::string(20, ' ')).substr(0, 20);
    EXPECT_EQ(vibration::anharmonic(theory, basis), c.factor) << c.theory << " " << c.basis;
  }
}

}  // namespace
