#include "scf/atom_frame.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "basis/shell_templates.hpp"
#include "foundation/vec3.hpp"
#include "scf/spherical_average.hpp"

namespace scf {

namespace {

using foundation::cross;
using foundation::dot;
using foundation::normal_part;
using foundation::unit;
using foundation::Vec3;

// The part of the nearest vector whose part is longer than the tolerance,
// ties within the tolerance to the first; false when there is none.
template <class Part>
bool nearest(const std::vector<Vec3>& d, const Part& part, Vec3& out) {
  double best = 0.0;
  bool found = false;
  for (const Vec3& v : d) {
    const Vec3 p = part(v);
    const double r = std::sqrt(dot(v, v));
    if (std::sqrt(dot(p, p)) <= kFrameTolerance || (found && r >= best - kFrameTolerance)) continue;
    best = r;
    out = p;
    found = true;
  }
  return found;
}

// D (2l+1, 2l+1), column-major: Y_m(R^T p) = sum_m' Y_m'(p) D(m', m), fitted
// on points spread over the sphere (exact: the set is closed under rotation).
std::vector<double> harmonic_rotation(int32_t l, const Frame& R) {
  const int32_t k = 2 * l + 1, npoint = 32;
  std::vector<double> AtA(k * k, 0.0), AtB(k * k, 0.0);
  for (int32_t p = 0; p < npoint; ++p) {
    // A golden-angle spiral: no harmonic of degree <= 3 vanishes on all of it.
    const double z = 1.0 - (2.0 * p + 1.0) / npoint, s = std::sqrt(1.0 - z * z);
    const double phi = p * std::numbers::pi * (3.0 - std::sqrt(5.0));
    const Vec3 q{s * std::cos(phi), s * std::sin(phi), z};
    const Vec3 turned{R[0] * q[0] + R[1] * q[1] + R[2] * q[2], R[3] * q[0] + R[4] * q[1] + R[5] * q[2],
                      R[6] * q[0] + R[7] * q[1] + R[8] * q[2]};  // R^T q
    std::vector<double> a(k), b(k);
    for (int32_t m = -l; m <= l; ++m) {
      a[m + l] = basis::slot_polynomial(l, m, q[0], q[1], q[2]);
      b[m + l] = basis::slot_polynomial(l, m, turned[0], turned[1], turned[2]);
    }
    for (int32_t c = 0; c < k; ++c)
      for (int32_t r = 0; r < k; ++r) {
        AtA[r + c * k] += a[r] * a[c];
        AtB[r + c * k] += a[r] * b[c];
      }
  }
  // Gauss-Jordan on the normal equations (symmetric positive definite).
  for (int32_t c = 0; c < k; ++c) {
    const double pivot = AtA[c + c * k];
    for (int32_t j = 0; j < k; ++j) {
      AtA[c + j * k] /= pivot;
      AtB[c + j * k] /= pivot;
    }
    for (int32_t r = 0; r < k; ++r) {
      if (r == c) continue;
      const double f = AtA[r + c * k];
      for (int32_t j = 0; j < k; ++j) {
        AtA[r + j * k] -= f * AtA[c + j * k];
        AtB[r + j * k] -= f * AtB[c + j * k];
      }
    }
  }
  return AtB;
}

// The real component m of degree l as a 3 x 3 matrix B whose B B^T is the
// component's population tensor: for p its direction (the first column), for
// d its traceless quadratic form; scaled to unit norm.
std::array<double, 9> component_form(int32_t l, int32_t m) {
  std::array<double, 9> q{};
  const auto p = [l, m](double x, double y, double z) { return basis::slot_polynomial(l, m, x, y, z); };
  const Vec3 e[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (l == 1) {
    for (int i = 0; i < 3; ++i) q[i] = p(e[i][0], e[i][1], e[i][2]);
  } else {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const Vec3 sum{e[i][0] + e[j][0], e[i][1] + e[j][1], e[i][2] + e[j][2]};
        q[i + 3 * j] = i == j ? p(e[i][0], e[i][1], e[i][2])
                              : 0.5 * (p(sum[0], sum[1], sum[2]) - p(e[i][0], e[i][1], e[i][2]) - p(e[j][0], e[j][1], e[j][2]));
      }
    const double trace = (q[0] + q[4] + q[8]) / 3.0;
    for (int i = 0; i < 3; ++i) q[4 * i] -= trace;
  }
  double norm = 0.0;
  for (double x : q) norm += x * x;
  for (double& x : q) x /= std::sqrt(norm);
  return q;
}

}  // namespace

// The principal axes of the shell of degree l of `atom`: the eigenvectors of
// T = sum_mm' D(m,m') B_m B_m'^T, D the populations between real components
// (both spins, radial overlaps of the sets) and B_m the component's form.
std::optional<Frame> shell_axes(int32_t l, foundation::CArr3 P, foundation::CMat S, foundation::CIMat pp2tp,
                                foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a, int32_t atom) {
  const std::vector<AngularLabel> lab = angular_labels(pp2tp, lmsh, sh2a);
  const int64_t n = pp2tp.extent(2);
  const int32_t k = 2 * l + 1;
  // D(m,m') = sum over sets a, b of degree l of P(a m, b m') times the radial overlap of a and b.
  std::map<std::pair<int32_t, int32_t>, int64_t> index;  // (set, m) -> function, 1-based
  for (int64_t f = 1; f <= n; ++f) index[{lab[f - 1].set, lab[f - 1].m}] = f;
  std::vector<double> D(k * k, 0.0);
  for (int64_t i = 1; i <= n; ++i)
    for (int64_t j = 1; j <= n; ++j) {
      const AngularLabel &a = lab[i - 1], &b = lab[j - 1];
      if (a.atom != atom || b.atom != atom || a.l != l || b.l != l) continue;
      const double radial = S(index.at({a.set, b.m}), j);
      D[(a.m + l) + k * (b.m + l)] += (P(i, j, 1) + P(i, j, 2)) * radial;
    }
  std::vector<std::array<double, 9>> B(k);
  for (int32_t m = -l; m <= l; ++m) B[m + l] = component_form(l, m);
  std::array<double, 9> T{};
  for (int mp = 0; mp < k; ++mp)
    for (int m = 0; m < k; ++m)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          for (int c = 0; c < 3; ++c) T[i + 3 * j] += D[m + k * mp] * B[m][i + 3 * c] * B[mp][j + 3 * c];
  Vec3 w;
  Frame v;
  foundation::symmetric_eigen3(T, w, v);
  const double spread = w[2] - w[0];
  if (!(spread > kShapeTolerance * std::max(1.0, std::fabs(w[2])))) return std::nullopt;
  // Columns: the unique axis third, the larger of the other two first.
  const std::array<int, 3> cols = w[1] - w[0] > w[2] - w[1] ? std::array<int, 3>{2, 1, 0} : std::array<int, 3>{1, 0, 2};
  Frame out;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[r + 3 * c] = v[r + 3 * cols[c]];
  const Vec3 x{out[0], out[1], out[2]}, y{out[3], out[4], out[5]}, z{out[6], out[7], out[8]};
  if (dot(cross(x, y), z) < 0.0)
    for (int r = 3; r < 6; ++r) out[r] = -out[r];
  return out;
}

Frame d_shape_axes(foundation::CArr3 P, foundation::CMat S, foundation::CIMat pp2tp,
                   foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a, int32_t atom) {
  return shell_axes(2, P, S, pp2tp, lmsh, sh2a, atom).value_or(foundation::kInputAxes);
}

Frame p_shape_axes(foundation::CArr3 P, foundation::CMat S, foundation::CIMat pp2tp,
                   foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a, int32_t atom) {
  return shell_axes(1, P, S, pp2tp, lmsh, sh2a, atom).value_or(foundation::kInputAxes);
}

Frame quarter_turn_in(const Frame& R, int axis) {
  // Q maps the frame's z onto its x (a quarter turn about y) or onto its y
  // (about x): R Q R^T.
  const Frame Q = axis == 0 ? Frame{0, 0, -1, 0, 1, 0, 1, 0, 0} : Frame{1, 0, 0, 0, 0, -1, 0, 1, 0};
  return onto_frame(onto_frame(R, {Q[0], Q[3], Q[6], Q[1], Q[4], Q[7], Q[2], Q[5], Q[8]}), R);
}

Frame onto_frame(const Frame& R, const Frame& A) {
  Frame out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) out[r + 3 * c] += R[r + 3 * k] * A[c + 3 * k];
  return out;
}

Frame atom_frame(int32_t i, foundation::CMat xyz) {
  std::vector<Vec3> d;
  for (int64_t j = 1; j <= xyz.extent(2); ++j)
    if (j != i) d.push_back({xyz(1, j) - xyz(1, i), xyz(2, j) - xyz(2, i), xyz(3, j) - xyz(3, i)});
  Vec3 nearest_centre{};
  if (!nearest(d, [](const Vec3& v) { return v; }, nearest_centre)) return foundation::kInputAxes;
  // An axis, either way round, turned to the nearest centre off its normal
  // plane (the state laid on it is even, so only its line matters).
  const auto toward_nearest = [&d](const Vec3& u) {
    Vec3 along{};
    const auto part_along = [&u](const Vec3& v) { return Vec3{dot(v, u) * u[0], dot(v, u) * u[1], dot(v, u) * u[2]}; };
    const bool found = nearest(d, part_along, along);
    return found && dot(along, u) < 0.0 ? Vec3{-u[0], -u[1], -u[2]} : u;
  };
  // The nearest centre's direction off z, else an input axis across it.
  const auto across = [&d](const Vec3& z) {
    Vec3 x{};
    return nearest(d, [&z](const Vec3& v) { return normal_part(v, z); }, x) ? unit(x) : foundation::input_axis_across(z);
  };
  // The site's tensor sum d d^T / |d|^4: its axes are those of the centres'
  // symmetry about the atom.
  Frame M{};
  for (const Vec3& v : d) {
    const double r2 = dot(v, v);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) M[a + 3 * b] += v[a] * v[b] / (r2 * r2);
  }
  Vec3 w;
  Frame V;
  foundation::symmetric_eigen3(M, w, V);
  const double tie = kSiteTolerance * w[2];
  const bool low_pair = w[1] - w[0] <= tie, high_pair = w[2] - w[1] <= tie;
  Vec3 x, z;
  if (low_pair && high_pair) {  // no axis singled out
    z = unit(nearest_centre);
    x = across(z);
  } else if (low_pair || high_pair) {  // one axis singled out
    z = toward_nearest(foundation::axis_of(V, low_pair ? 2 : 0));
    x = across(z);
  } else {  // three: the most distinct on z, the larger of the other two on x
    const bool top = w[2] - w[1] > w[1] - w[0];
    z = toward_nearest(foundation::axis_of(V, top ? 2 : 0));
    x = toward_nearest(foundation::axis_of(V, top ? 1 : 2));
  }
  const Vec3 y = cross(z, x);
  return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
}

FunctionLists harmonic_turn_rows(const Frame& R, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                                 foundation::CIVec sh2a, int32_t atom) {
  const int64_t n = pp2tp.extent(2);
  const std::vector<AngularLabel> lab = angular_labels(pp2tp, lmsh, sh2a);
  std::map<int32_t, std::vector<double>> rotation_of_l;
  FunctionLists U(n);
  std::map<std::pair<int32_t, int32_t>, int64_t> index;  // (set, m) -> function, 0-based
  for (int64_t f = 0; f < n; ++f) index[{lab[f].set, lab[f].m}] = f;
  for (int64_t f = 0; f < n; ++f) {
    const AngularLabel& a = lab[f];
    if ((atom != 0 && a.atom != atom) || a.l == 0) {
      U[f] = {{f, 1.0}};
      continue;
    }
    auto it = rotation_of_l.find(a.l);
    if (it == rotation_of_l.end()) it = rotation_of_l.emplace(a.l, harmonic_rotation(a.l, R)).first;
    const int32_t k = 2 * a.l + 1;
    for (int32_t m = -a.l; m <= a.l; ++m)
      U[f].push_back({index.at({a.set, m}), it->second[(a.m + a.l) + (m + a.l) * k]});
  }
  return U;
}

void rotate_atom_block(const Frame& R, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                       foundation::CIVec sh2a, int32_t atom, foundation::Arr3 P) {
  const int64_t n = pp2tp.extent(2);
  const FunctionLists U = harmonic_turn_rows(R, pp2tp, lmsh, sh2a, atom);
  std::vector<double> half(n * n);
  for (int s = 1; s <= 2; ++s) {
    for (int64_t c = 1; c <= n; ++c)  // half = U P
      for (int64_t r = 0; r < n; ++r) {
        double sum = 0.0;
        for (const auto& [g, w] : U[r]) sum += w * P(g + 1, c, s);
        half[r + (c - 1) * n] = sum;
      }
    for (int64_t c = 0; c < n; ++c)  // P = half U^T
      for (int64_t r = 0; r < n; ++r) {
        double sum = 0.0;
        for (const auto& [g, w] : U[c]) sum += half[r + g * n] * w;
        P(r + 1, c + 1, s) = sum;
      }
  }
}

bool average_over_half_turns(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                             foundation::CIVec sh2a, int32_t atom, foundation::Arr3 density,
                             std::initializer_list<foundation::Arr3> with) {
  constexpr std::array<Frame, 3> kHalfTurns{Frame{1, 0, 0, 0, -1, 0, 0, 0, -1}, Frame{-1, 0, 0, 0, 1, 0, 0, 0, -1},
                                            Frame{-1, 0, 0, 0, -1, 0, 0, 0, 1}};
  const auto turned = [&](foundation::Arr3 P, const Frame& R) {
    std::vector<double> t(P.data(), P.data() + P.size());
    rotate_atom_block(R, pp2tp, lmsh, sh2a, atom, foundation::Arr3(t.data(), P.extent(1), P.extent(2), 2));
    return t;
  };
  bool moved = false;
  for (const Frame& R : kHalfTurns) {
    const std::vector<double> t = turned(density, R);
    for (int64_t e = 0; e < density.size(); ++e) moved |= std::fabs(t[e] - density.data()[e]) > kHalfTurnTolerance;
  }
  if (!moved) return false;
  const auto average = [&](foundation::Arr3 A) {
    std::vector<double> sum(A.data(), A.data() + A.size());
    for (const Frame& R : kHalfTurns) {
      const std::vector<double> t = turned(A, R);
      for (int64_t e = 0; e < A.size(); ++e) sum[e] += t[e];
    }
    for (int64_t e = 0; e < A.size(); ++e) A.data()[e] = sum[e] / 4.0;
  };
  average(density);
  for (foundation::Arr3 A : with) average(A);
  return true;
}

}  // namespace scf
