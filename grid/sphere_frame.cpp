// Principal axes by cyclic Jacobi rotations of the 3x3 second moment of the
// nuclear positions about their centroid.  Where moments are degenerate the
// frame is chosen among directions the atoms single out, as the one in which
// the grid keeps the most of the molecule's symmetry.
#include "grid/sphere_frame.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/vec3.hpp"

namespace grid {
namespace {

using foundation::cross;
using foundation::dot;
using foundation::unit;
using foundation::Vec3;

// An input file gives positions to some digits, and a symmetric molecule's
// equal moments then differ by that rounding, differently in each turn: the
// axes of such a pair follow the rounding, not the molecule.  Moments and
// positions are therefore taken as equal well above the rounding of inputs
// written to four decimals or more, and far below what sets real molecules'
// axes apart.
constexpr double kTie = 1e-4;   // principal moments this close (relative) are equal
constexpr double kNear = 1e-4;  // positions this close (relative to the extent) coincide

struct Principal {
  Vec3 moment;                   // ascending
  std::array<Vec3, 3> axis;      // axis[k] belongs to moment[k]
};

Principal principal(std::array<Vec3, 3> m) {
  std::array<Vec3, 3> v = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};  // v[k] column k of the eigenvectors
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = std::abs(m[0][1]) + std::abs(m[0][2]) + std::abs(m[1][2]);
    if (off == 0.0) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (m[p][q] == 0.0) continue;
        const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 3; ++k) {  // columns p and q
          const double a = m[k][p], b = m[k][q];
          m[k][p] = c * a - s * b, m[k][q] = s * a + c * b;
        }
        for (int k = 0; k < 3; ++k) {  // rows p and q
          const double a = m[p][k], b = m[q][k];
          m[p][k] = c * a - s * b, m[q][k] = s * a + c * b;
        }
        for (int k = 0; k < 3; ++k) {
          const double a = v[p][k], b = v[q][k];
          v[p][k] = c * a - s * b, v[q][k] = s * a + c * b;
        }
      }
  }
  std::array<int, 3> order = {0, 1, 2};
  std::sort(order.begin(), order.end(), [&](int a, int b) { return m[a][a] < m[b][b]; });
  Principal out;
  for (int k = 0; k < 3; ++k) out.moment[k] = m[order[k]][order[k]], out.axis[k] = v[order[k]];
  return out;
}

constexpr int kMaxCandidates = 4096;  // frames scored at most, in the order made

// The atoms relative to their centroid, with the lengths that decide ties.
struct Atoms {
  std::vector<Vec3> d;
  foundation::CIVec kind;
  double near;  // positions closer than this coincide
};

// How many of the 48 swaps and reversals of the axes of f, which leave a
// Lebedev sphere unchanged, map every atom onto an atom of its kind: the
// symmetry the molecule keeps on the grid.
int kept_symmetry(const SphereFrame& f, const Atoms& m) {
  const size_t n = m.d.size();
  std::vector<Vec3> c(n);
  for (size_t a = 0; a < n; ++a)
    for (int k = 0; k < 3; ++k) c[a][k] = dot(m.d[a], f.axis[k]);
  constexpr std::array<std::array<int, 3>, 6> kSwaps = {{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  int kept = 0;
  for (const auto& swap : kSwaps)
    for (int signs = 0; signs < 8; ++signs) {
      bool all = true;
      for (size_t a = 0; a < n && all; ++a) {
        Vec3 image;
        for (int k = 0; k < 3; ++k) image[k] = (signs >> k & 1 ? -1.0 : 1.0) * c[a][swap[k]];
        all = false;
        for (size_t b = 0; b < n && !all; ++b)
          all = m.kind(static_cast<int>(b) + 1) == m.kind(static_cast<int>(a) + 1) &&
                std::abs(image[0] - c[b][0]) + std::abs(image[1] - c[b][1]) + std::abs(image[2] - c[b][2]) < m.near;
      }
      kept += all;
    }
  return kept;
}

// Directions across the unit vector u (every direction when u is null) that
// the molecule singles out: towards each atom and towards the midpoint of
// each pair of atoms of one kind that lie alike about u.
std::vector<Vec3> directions(const Atoms& m, const Vec3* u) {
  const size_t n = m.d.size();
  const auto part = [&](const Vec3& a) { return u ? foundation::normal_part(a, *u) : a; };
  const auto length = [](const Vec3& a) { return std::sqrt(dot(a, a)); };
  std::vector<Vec3> out;
  for (size_t a = 0; a < n; ++a)
    if (length(part(m.d[a])) > m.near) out.push_back(unit(part(m.d[a])));
  for (size_t a = 0; a < n && out.size() < kMaxCandidates; ++a)
    for (size_t b = a + 1; b < n; ++b) {
      const Vec3 pa = part(m.d[a]), pb = part(m.d[b]);
      const bool alike = m.kind(static_cast<int>(a) + 1) == m.kind(static_cast<int>(b) + 1) &&
                         std::abs(length(pa) - length(pb)) < m.near &&
                         (!u || std::abs(dot(m.d[a], *u) - dot(m.d[b], *u)) < m.near);
      const Vec3 mid = {pa[0] + pb[0], pa[1] + pb[1], pa[2] + pb[2]};
      if (alike && length(mid) > m.near) out.push_back(unit(mid));
    }
  return out;
}

// The frames with u along an axis of the spheres, or along the diagonal of
// their axes (which suits a threefold axis), with v in a plane of the
// spheres' symmetry; when no direction is singled out across u (a linear
// molecule, whose energy does not change as the spheres turn about it), v is
// the input axis most nearly perpendicular to u.  A planar molecule (u its
// normal) takes u along an axis only, so that its plane is a mirror plane
// of every sphere.
void frames_about(const Vec3& u, const Atoms& m, std::vector<SphereFrame>& out) {
  bool planar = true;
  for (const Vec3& d : m.d) planar = planar && std::abs(dot(d, u)) < m.near;
  std::vector<Vec3> across_u = directions(m, &u);
  if (across_u.empty()) {
    int k = 0;
    for (int c = 1; c < 3; ++c)
      if (std::abs(u[c]) < std::abs(u[k]) - kTie) k = c;
    Vec3 e{};
    e[k] = 1.0;
    across_u.push_back(unit(foundation::normal_part(e, u)));
  }
  const double c0 = 1.0 / std::sqrt(3.0), c1 = std::sqrt(2.0 / 3.0);
  for (const Vec3& v : across_u) {
    if (out.size() >= kMaxCandidates) return;
    const Vec3 w = cross(u, v);
    out.push_back({{v, w, u}});
    if (planar) continue;
    std::array<Vec3, 3> diagonal;
    for (int k = 0; k < 3; ++k) {
      const double phi = 2.0 * std::numbers::pi * k / 3.0;
      for (int c = 0; c < 3; ++c) diagonal[k][c] = c0 * u[c] + c1 * (std::cos(phi) * v[c] + std::sin(phi) * w[c]);
    }
    out.push_back({{diagonal[0], diagonal[1], cross(diagonal[0], diagonal[1])}});
  }
}

// Of the candidate frames, the first that keeps the most symmetry.
SphereFrame most_symmetric(const std::vector<SphereFrame>& frames, const Atoms& m) {
  size_t best = 0;
  int kept = -1;
  for (size_t i = 0; i < frames.size(); ++i) {
    const int k = kept_symmetry(frames[i], m);
    if (k > kept) best = i, kept = k;
  }
  return frames[best];
}

}  // namespace

SphereFrame sphere_frame(int natom, foundation::CMat xyz, foundation::CIVec kind) {
  const SphereFrame input = {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
  if (natom < 2) return input;
  Vec3 centre{};
  for (int i = 1; i <= natom; ++i)
    for (int c = 0; c < 3; ++c) centre[c] += xyz(c + 1, i);
  for (double& c : centre) c /= natom;
  Atoms m{std::vector<Vec3>(natom), kind, 0.0};
  std::array<Vec3, 3> moment{};
  double extent = 0.0;
  for (int i = 1; i <= natom; ++i) {
    Vec3& d = m.d[i - 1];
    for (int c = 0; c < 3; ++c) d[c] = xyz(c + 1, i) - centre[c];
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) moment[a][b] += d[a] * d[b];
    extent = std::max(extent, std::sqrt(dot(d, d)));
  }
  m.near = kNear * extent;
  const Principal p = principal(moment);
  const double tie = kTie * p.moment[2];
  const bool low = p.moment[1] - p.moment[0] <= tie, high = p.moment[2] - p.moment[1] <= tie;
  if (!low && !high) return {{p.axis[0], p.axis[1], cross(p.axis[0], p.axis[1])}};
  std::vector<SphereFrame> frames;
  if (low != high)
    frames_about(low ? p.axis[2] : p.axis[0], m, frames);
  else
    for (const Vec3& u : directions(m, nullptr)) frames_about(u, m, frames);
  return most_symmetric(frames, m);
}

void lay_in_frame(const SphereFrame& f, foundation::Mat xyz) {
  for (int64_t p = 1; p <= xyz.extent(2); ++p) {
    const Vec3 s = {xyz(1, p), xyz(2, p), xyz(3, p)};
    for (int c = 0; c < 3; ++c) xyz(c + 1, p) = s[0] * f.axis[0][c] + s[1] * f.axis[1][c] + s[2] * f.axis[2][c];
  }
}

}  // namespace grid
