// Principal axes of the nuclear positions about their centroid; where
// moments are degenerate, the frame among directions the atoms single out in
// which the grid keeps the most of the molecule's symmetry, ties broken by
// the atoms' cubic moments in the frame.
#include "grid/sphere_frame.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace grid {
namespace {

using foundation::axis_of;
using foundation::cross;
using foundation::dot;
using foundation::Frame;
using foundation::frame_of;
using foundation::in_frame;
using foundation::normal_part;
using foundation::unit;
using foundation::Vec3;

// An input gives positions to some digits, and a symmetric molecule's equal
// moments and mirror images then differ by that rounding, differently in
// each turn.  Positions and moments are taken as equal well above the
// rounding of inputs written to four decimals (5e-5 angstrom a coordinate)
// and far below what sets real molecules' shapes apart.
constexpr double kSame = 2e-3;       // angstrom: positions this close coincide
constexpr double kTie = 2e-3;        // principal moments this close (relative to the largest) are equal
constexpr double kScoreTie = 1e-3;   // cubic moments this close (relative) are equal
constexpr size_t kPairsInRing = 24;  // rings up to this size also offer the midpoints of neighbours

struct Centres {
  std::vector<Vec3> d;     // from the centroid, angstrom
  std::vector<int> label;  // nuclear charge; -basis element for a ghost
};

double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

double distance(const Vec3& a, const Vec3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

Vec3 sum(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// How many of the 48 swaps and reversals of the frame's axes, which map a
// Lebedev sphere onto itself, map every centre onto a centre of its label:
// the symmetry the molecule keeps on the grid.
int kept_symmetry(const Frame& f, const Centres& m) {
  const size_t n = m.d.size();
  std::vector<Vec3> c(n);
  for (size_t a = 0; a < n; ++a) c[a] = in_frame(f, m.d[a]);
  std::vector<size_t> by_x(n);
  std::iota(by_x.begin(), by_x.end(), size_t{0});
  std::sort(by_x.begin(), by_x.end(), [&](size_t a, size_t b) { return c[a][0] < c[b][0]; });
  const auto has_centre = [&](const Vec3& p, int label) {
    auto it = std::lower_bound(by_x.begin(), by_x.end(), p[0] - kSame, [&](size_t b, double x) { return c[b][0] < x; });
    for (; it != by_x.end() && c[*it][0] <= p[0] + kSame; ++it)
      if (m.label[*it] == label && distance(p, c[*it]) < kSame) return true;
    return false;
  };
  constexpr std::array<std::array<int, 3>, 6> kSwaps = {{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  int kept = 0;
  for (const auto& swap : kSwaps)
    for (int signs = 0; signs < 8; ++signs) {
      bool all = true;
      for (size_t a = 0; a < n && all; ++a) {
        Vec3 image;
        for (int k = 0; k < 3; ++k) image[k] = (signs >> k & 1 ? -1.0 : 1.0) * c[a][swap[k]];
        all = has_centre(image, m.label[a]);
      }
      kept += all;
    }
  return kept;
}

// A frame's rank among those that keep as much symmetry: the cubic moments
// of the centres in it, which do not change under the sphere's own swaps
// and reversals of axes, so equal ranks mean frames alike to the grid.
struct Rank {
  int kept;
  double quartic, sextic;
};

Rank rank_of(const Frame& f, const Centres& m) {
  Rank r{kept_symmetry(f, m), 0.0, 0.0};
  for (size_t a = 0; a < m.d.size(); ++a) {
    const Vec3 c = in_frame(f, m.d[a]);
    const double w = std::abs(m.label[a]);
    const double x2 = c[0] * c[0], y2 = c[1] * c[1], z2 = c[2] * c[2];
    r.quartic += w * (x2 * x2 + y2 * y2 + z2 * z2);
    r.sextic += w * x2 * y2 * z2;
  }
  return r;
}

// Whether rank a is above rank b; scale4 and scale6 the moments' sizes.
bool above(const Rank& a, const Rank& b, double scale4, double scale6) {
  if (a.kept != b.kept) return a.kept > b.kept;
  if (std::abs(a.quartic - b.quartic) > kScoreTie * scale4) return a.quartic > b.quartic;
  return a.sextic - b.sextic > kScoreTie * scale6;
}

// The centres alike to centre a under `key` (lengths within kSame, same label).
template <class Key>
std::vector<size_t> alike(const Centres& m, size_t a, const Key& key) {
  std::vector<size_t> out;
  const auto ka = key(m.d[a]);
  for (size_t b = 0; b < m.d.size(); ++b) {
    const auto kb = key(m.d[b]);
    bool same = m.label[b] == m.label[a];
    for (size_t k = 0; k < ka.size() && same; ++k) same = std::abs(ka[k] - kb[k]) < kSame;
    if (same) out.push_back(b);
  }
  return out;
}

// The smallest set of alike centres off the origin under `key` (ties to the
// one with the smallest keys, then the smallest label): a choice that does
// not read the atom order.
template <class Key>
std::vector<size_t> smallest_set(const Centres& m, const Key& key, double off) {
  std::vector<size_t> best;
  size_t best_atom = 0;
  for (size_t a = 0; a < m.d.size(); ++a) {
    if (key(m.d[a])[0] <= off) continue;
    std::vector<size_t> set = alike(m, a, key);
    bool better = best.empty() || set.size() < best.size();
    if (!better && set.size() == best.size()) {
      const auto ka = key(m.d[a]), kb = key(m.d[best_atom]);
      size_t k = 0;
      while (k < ka.size() && std::abs(ka[k] - kb[k]) < kSame) ++k;
      better = k < ka.size() ? ka[k] < kb[k] : m.label[a] < m.label[best_atom];
    }
    if (better) best = std::move(set), best_atom = a;
  }
  return best;
}

// Directions across the unit vector u that the molecule singles out: towards
// the atoms of its smallest ring of alike atoms about u and towards the
// midpoints of neighbours in that ring, which between them lie in every
// mirror plane through u.
std::vector<Vec3> across(const Centres& m, const Vec3& u) {
  const auto ring_key = [&](const Vec3& d) { return std::array<double, 2>{length(normal_part(d, u)), dot(d, u)}; };
  const std::vector<size_t> ring = smallest_set(m, ring_key, kSame);
  std::vector<Vec3> out;
  for (size_t a : ring) out.push_back(unit(normal_part(m.d[a], u)));
  if (out.size() < 2 || out.size() > kPairsInRing) return out;
  std::vector<double> azimuth;
  const Vec3 w = cross(u, out[0]);
  for (const Vec3& v : out) azimuth.push_back(std::atan2(dot(v, w), dot(v, out[0])));
  std::vector<size_t> order(out.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return azimuth[a] < azimuth[b]; });
  const size_t n = out.size();
  for (size_t k = 0; k < n; ++k) {
    const Vec3 mid = sum(out[order[k]], out[order[(k + 1) % n]]);
    if (length(mid) > kSame) out.push_back(unit(mid));
  }
  return out;
}

// The frames with u along an axis of the spheres and v, across it, in a
// plane of the spheres' symmetry.  Along the spheres' diagonal a threefold
// axis would keep more of a molecule's symmetry, but the diagonal is a
// threefold axis of the spheres too: a methyl group turning about it meets
// their anisotropy in step with its own threefold turn (ethane's B3LYP/6-31G
// torsion 311.6 cm^-1 against 304.3 on a converged grid, its energy 12 uEh
// below), where along an axis only twelvefold terms remain (303.3, 1.7 uEh
// above).
void frames_about(const Vec3& u, const Centres& m, std::vector<Frame>& out) {
  std::vector<Vec3> directions = across(m, u);
  if (directions.empty()) directions.push_back(foundation::input_axis_across(u));
  for (const Vec3& v : directions) out.push_back(frame_of(v, cross(u, v), u));
}

// The unique axes a spherical top offers: towards each atom of its smallest
// shell of alike atoms and towards the midpoints of that shell's nearest
// pairs, each either way round.
std::vector<Vec3> spherical_axes(const Centres& m) {
  const auto shell_key = [](const Vec3& d) { return std::array<double, 1>{length(d)}; };
  const std::vector<size_t> shell = smallest_set(m, shell_key, kSame);
  std::vector<Vec3> out;
  for (size_t a : shell) out.push_back(unit(m.d[a]));
  double nearest = HUGE_VAL;
  for (size_t i = 0; i < shell.size(); ++i)
    for (size_t j = i + 1; j < shell.size(); ++j) nearest = std::min(nearest, distance(m.d[shell[i]], m.d[shell[j]]));
  for (size_t i = 0; i < shell.size(); ++i)
    for (size_t j = i + 1; j < shell.size(); ++j) {
      const Vec3 mid = sum(m.d[shell[i]], m.d[shell[j]]);
      if (distance(m.d[shell[i]], m.d[shell[j]]) < nearest + kSame && length(mid) > kSame) out.push_back(unit(mid));
    }
  const size_t n = out.size();
  for (size_t k = 0; k < n; ++k) out.push_back({-out[k][0], -out[k][1], -out[k][2]});
  return out;
}

// The centres that set the frame, about their centroid.
Centres centres_of(int natom, foundation::CMat xyz, foundation::CIVec zatom, foundation::CIVec zbasis) {
  int nuclei = 0;
  for (int i = 1; i <= natom; ++i) nuclei += zatom(i) > 0;
  const bool ghosts_count = nuclei < 2;
  Centres m;
  Vec3 centre{};
  for (int i = 1; i <= natom; ++i) {
    if (zatom(i) <= 0 && !ghosts_count) continue;
    m.d.push_back({xyz(1, i), xyz(2, i), xyz(3, i)});
    m.label.push_back(zatom(i) > 0 ? zatom(i) : -zbasis(i));
    for (int c = 0; c < 3; ++c) centre[c] += xyz(c + 1, i);
  }
  for (double& c : centre) c /= static_cast<double>(m.d.size());
  for (Vec3& d : m.d)
    for (int c = 0; c < 3; ++c) d[c] -= centre[c];
  return m;
}

}  // namespace

SphereFrame sphere_frame(int natom, foundation::CMat xyz, foundation::CIVec zatom, foundation::CIVec zbasis) {
  if (natom < 2) return foundation::kInputAxes;
  const Centres m = centres_of(natom, xyz, zatom, zbasis);
  Frame moment{};
  for (const Vec3& d : m.d)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) moment[a + 3 * b] += d[a] * d[b];
  Vec3 principal;
  Frame axes;
  foundation::symmetric_eigen3(moment, principal, axes);
  const double tie = kTie * principal[2];
  const bool low = principal[1] - principal[0] <= tie, high = principal[2] - principal[1] <= tie;
  if (!low && !high) return frame_of(axis_of(axes, 0), axis_of(axes, 1), cross(axis_of(axes, 0), axis_of(axes, 1)));
  std::vector<Frame> frames;
  if (low != high) {
    const Vec3 u = axis_of(axes, low ? 2 : 0);
    frames_about(u, m, frames);
    frames_about({-u[0], -u[1], -u[2]}, m, frames);
  } else {
    for (const Vec3& u : spherical_axes(m)) frames_about(u, m, frames);
  }
  if (frames.empty()) return frame_of(axis_of(axes, 0), axis_of(axes, 1), cross(axis_of(axes, 0), axis_of(axes, 1)));
  double scale4 = 0.0, scale6 = 0.0;
  for (size_t a = 0; a < m.d.size(); ++a) {
    const double r2 = dot(m.d[a], m.d[a]), w = std::abs(m.label[a]);
    scale4 += w * r2 * r2, scale6 += w * r2 * r2 * r2;
  }
  size_t best = 0;
  Rank best_rank = rank_of(frames[0], m);
  for (size_t i = 1; i < frames.size(); ++i) {
    const Rank r = rank_of(frames[i], m);
    if (above(r, best_rank, scale4, scale6)) best = i, best_rank = r;
  }
  return frames[best];
}

void lay_in_frame(const SphereFrame& f, foundation::Mat xyz) {
  lay_again(foundation::kInputAxes, f, foundation::CMat(xyz.data(), 3, xyz.extent(2)), xyz);
}

void lay_again(const SphereFrame& from, const SphereFrame& to, foundation::CMat laid, foundation::Mat xyz) {
  for (int64_t p = 1; p <= laid.extent(2); ++p) {  // each point read whole before it is written
    const Vec3 s = in_frame(from, {laid(1, p), laid(2, p), laid(3, p)});
    for (int c = 0; c < 3; ++c) xyz(c + 1, p) = s[0] * to[c] + s[1] * to[3 + c] + s[2] * to[6 + c];
  }
}

}  // namespace grid
