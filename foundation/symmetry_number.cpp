#include "foundation/symmetry_number.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <unordered_set>
#include <utility>

#include "foundation/host_arguments.hpp"
#include "foundation/symmetry_number.h"

namespace symmetry_number {

using foundation::CMat;
using foundation::Mat;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLandTolerance = 0.05;        // angstrom, an atom landing on an atom
constexpr double kSameRotation = 1e-4;         // per matrix element
constexpr double kZeroMoment = 1e-3;           // angstrom^2, unit masses
constexpr double kZeroAxis = 1e-6;             // angstrom
constexpr double kShortestTripleAxis = 0.5;    // angstrom
constexpr int kMaxOrder = 8;

double& at(double* m, int i, int j) { return m[(i - 1) + 3 * (j - 1)]; }
double at(const double* m, int i, int j) { return m[(i - 1) + 3 * (j - 1)]; }

double length(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Rotation by the angle with cosine c and sine s about the unit vector n.
Matrix3 rotation(double nx, double ny, double nz, double c, double s) {
  const double t = 1.0 - c;
  Matrix3 R;
  at(R.data(), 1, 1) = c + t * nx * nx;
  at(R.data(), 2, 1) = t * nx * ny + s * nz;
  at(R.data(), 3, 1) = t * nx * nz - s * ny;
  at(R.data(), 1, 2) = t * nx * ny - s * nz;
  at(R.data(), 2, 2) = c + t * ny * ny;
  at(R.data(), 3, 2) = t * ny * nz + s * nx;
  at(R.data(), 1, 3) = t * nx * nz + s * ny;
  at(R.data(), 2, 3) = t * ny * nz - s * nx;
  at(R.data(), 3, 3) = c + t * nz * nz;
  return R;
}

// The trial angles 2 pi k/n, n = 2..8, k = 1..n-1, in the order they are
// tried, with their cosines and sines computed once.
struct Turn {
  double c, s;
};
constexpr int kTurnCount = kMaxOrder * (kMaxOrder - 1) / 2;  // 28 = 1 + 2 + ... + 7

std::array<Turn, kTurnCount> trial_turns() {
  std::array<Turn, kTurnCount> turns{};
  int t = 0;
  for (int n = 2; n <= kMaxOrder; ++n) {
    for (int k = 1; k < n; ++k) {
      const double angle = 2.0 * kPi * k / n;
      turns[static_cast<size_t>(t++)] = {std::cos(angle), std::sin(angle)};
    }
  }
  return turns;
}

// The partner search of the symmetry test.  Atoms are sorted by x: an atom
// within the landing tolerance of a point is within it in x as well, so only
// a narrow window of the sorted list needs the full test.  The answer is that
// of a scan over all atoms; it only costs less.
class PartnerSearch {
 public:
  PartnerSearch(const char* smb, CMat xyz) : smb_(smb), xyz_(xyz) {
    // A NaN key would break the ordering; such an atom is never a partner.
    for (int64_t j = 1; j <= xyz.extent(2); ++j) {
      by_x_.push_back({std::isnan(xyz(1, j)) ? INFINITY : xyz(1, j), j});
    }
    std::sort(by_x_.begin(), by_x_.end());
  }

  // Every atom has a partner of the same symbol within the landing tolerance
  // after the rotation R; partners need not be distinct.  Stops at the first
  // atom without one.  With `images`, the nearest partner of every atom goes
  // there (atom indices, 1-based).
  bool maps_onto(const Matrix3& R, std::vector<int64_t>* images = nullptr) const {
    if (images) images->assign(static_cast<size_t>(xyz_.extent(2)), 0);
    for (int64_t i = 1; i <= xyz_.extent(2); ++i) {
      double moved[3];
      for (int a = 1; a <= 3; ++a) {
        moved[a - 1] = at(R.data(), a, 1) * xyz_(1, i) + at(R.data(), a, 2) * xyz_(2, i) +
                       at(R.data(), a, 3) * xyz_(3, i);
      }
      const int64_t partner = nearest_partner(i, moved);
      if (partner == 0) return false;
      if (images) (*images)[static_cast<size_t>(i - 1)] = partner;
    }
    return true;
  }

 private:
  // The atom of atom i's symbol nearest to p within the landing tolerance
  // (the first of equally near ones in the sorted list), 0 when there is none.
  int64_t nearest_partner(int64_t i, const double* p) const {
    const char* si = smb_ + (i - 1) * kSymbolWidth;
    auto it = std::lower_bound(by_x_.begin(), by_x_.end(), std::pair<double, int64_t>{p[0] - kLandTolerance, 0});
    int64_t nearest = 0;
    double best = kLandTolerance;
    for (; it != by_x_.end() && it->first <= p[0] + kLandTolerance; ++it) {
      const int64_t j = it->second;
      if (std::memcmp(si, smb_ + (j - 1) * kSymbolWidth, kSymbolWidth) != 0) continue;
      const double dx = p[0] - xyz_(1, j), dy = p[1] - xyz_(2, j), dz = p[2] - xyz_(3, j);
      const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
      if (d < best) best = d, nearest = j;
    }
    return nearest;
  }

  const char* smb_;
  CMat xyz_;
  std::vector<std::pair<double, int64_t>> by_x_;
};

// Whether the rotation that sends atom i to images[i - 1] is one the store
// holds: the identity (every atom its own image) or a stored one.
bool stored_operation(const RotationStore& store, const std::vector<int64_t>& images) {
  bool identity = true;
  for (size_t i = 0; i < images.size() && identity; ++i) identity = images[i] == static_cast<int64_t>(i + 1);
  return identity || std::find(store.images.begin(), store.images.end(), images) != store.images.end();
}

// Appends every new rotation by a trial angle about axis that maps the
// molecule onto itself; nothing once the store is full.  A symmetry
// operation is told by where it sends the atoms (each to its nearest
// partner): two rotations that send every atom to the same partner are one
// operation.  This holds at the tolerance at which the operations are
// found, where comparing matrices element by element does not: an axis
// through a point that rounding or the optimiser left a hair off the
// centroid points anywhere, and its rotation can pass the landing test a
// few degrees away from the true axis and so count a second time.
void try_turns(const PartnerSearch& atoms, const std::array<Turn, kTurnCount>& turns, const double* axis,
               RotationStore& store) {
  const double len = length(axis);
  const double nx = axis[0] / len, ny = axis[1] / len, nz = axis[2] / len;
  std::vector<int64_t> images;
  for (const Turn& turn : turns) {
    if (store.count >= store.capacity) return;
    const Matrix3 R = rotation(nx, ny, nz, turn.c, turn.s);
    if (!atoms.maps_onto(R, &images)) continue;
    if (stored_operation(store, images)) continue;
    std::copy(R.begin(), R.end(), store.matrices.begin() + 9 * store.count);
    store.images.push_back(images);
    ++store.count;
  }
}

// Appends the products of stored rotations that map the molecule onto
// itself and are new, until there are none (or the store is full): a
// rotation of order 9 or more, never tried about an axis, is the product of
// two that were (a nonagon's C9 of two of its C2).
void add_products(const PartnerSearch& atoms, RotationStore& store) {
  std::vector<int64_t> images;
  for (int64_t done = 0; done < store.count;) {
    // Every product of two of the first `done` rotations has been tried.
    const int64_t a = done++;
    for (int64_t b = 0; b < done; ++b)
      for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (store.count >= store.capacity) return;
        Matrix3 P{};
        const double* Rx = store.matrices.data() + 9 * x;
        const double* Ry = store.matrices.data() + 9 * y;
        for (int i = 1; i <= 3; ++i)
          for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) at(P.data(), i, j) += at(Rx, i, k) * at(Ry, k, j);
        if (!atoms.maps_onto(P, &images) || stored_operation(store, images)) continue;
        std::copy(P.begin(), P.end(), store.matrices.begin() + 9 * store.count);
        store.images.push_back(images);
        ++store.count;
      }
  }
}

using AtomMap = std::vector<int64_t>;  // each atom's partner, 1-based

AtomMap compose(const AtomMap& g, const AtomMap& h) {
  AtomMap gh(h.size());
  for (size_t i = 0; i < h.size(); ++i) gh[i] = g[static_cast<size_t>(h[i] - 1)];
  return gh;
}

// The order of the group that g and h generate when all of it lies in
// `ops`, else 0.
int64_t generated_order(const AtomMap& g, const AtomMap& h, const std::set<AtomMap>& ops, const AtomMap& identity) {
  std::set<AtomMap> group{identity};
  std::vector<AtomMap> frontier{identity};
  while (!frontier.empty()) {
    const AtomMap x = std::move(frontier.back());
    frontier.pop_back();
    for (const AtomMap* generator : {&g, &h}) {
      AtomMap y = compose(*generator, x);
      if (!ops.contains(y)) return 0;
      if (group.insert(y).second) frontier.push_back(std::move(y));
    }
  }
  return static_cast<int64_t>(group.size());
}

// The order of the largest group among the stored operations.  Operations
// found within the landing tolerance of an only roughly symmetric molecule
// need not form a group (a CH4 distorted by 0.04 angstrom had 7 of the 12);
// a symmetry number is a group's order.  Every finite rotation group is
// generated by two of its elements, so the groups that pairs of operations
// generate within the found ones are all there are.
int64_t largest_group(const RotationStore& store, int64_t natom) {
  AtomMap identity(static_cast<size_t>(natom));
  for (int64_t i = 0; i < natom; ++i) identity[static_cast<size_t>(i)] = i + 1;
  std::set<AtomMap> ops(store.images.begin(), store.images.end());
  ops.insert(identity);
  const std::vector<AtomMap> list(ops.begin(), ops.end());
  bool closed = true;
  for (size_t a = 0; a < list.size() && closed; ++a)
    for (size_t b = 0; b < list.size() && closed; ++b) closed = ops.contains(compose(list[a], list[b]));
  if (closed) return static_cast<int64_t>(list.size());
  int64_t largest = 1;
  for (size_t a = 0; a < list.size(); ++a)
    for (size_t b = a; b < list.size(); ++b) largest = std::max(largest, generated_order(list[a], list[b], ops, identity));
  return largest;
}

// The axis directions already tried.  The rotations about a direction and
// about its opposite are the same set (by 2 pi k/n and 2 pi (n-k)/n), and
// the candidate axes of a symmetric cluster share few directions among many
// atoms, midpoints and triples (a cube of 7 x 7 x 7 atoms: 6.7 million
// triples took 160 s), so each direction is tried once.  Directions are
// compared on a grid of 1e-10, far below what moves an atom by a visible
// fraction of the landing tolerance.  The record stops growing at
// kMaxRecorded directions, small enough to stay in cache: a large molecule
// without symmetry has a direction per triple, each tried at once without
// being recorded, while a cluster's few thousand fit.
class TriedDirections {
 public:
  bool first_time(const double* axis) {
    const double len = length(axis);
    int biggest = 0;
    for (int k = 1; k < 3; ++k)
      if (std::abs(axis[k]) > std::abs(axis[biggest])) biggest = k;
    const double sign = axis[biggest] < 0.0 ? -1.0 : 1.0;
    Key key;
    for (int k = 0; k < 3; ++k) key[k] = std::llround(sign * axis[k] / len * kGrid);
    if (tried_.contains(key)) return false;
    if (tried_.size() < kMaxRecorded) tried_.insert(key);
    return true;
  }

 private:
  static constexpr double kGrid = 1e10;
  static constexpr size_t kMaxRecorded = size_t{1} << 14;
  using Key = std::array<long long, 3>;
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<long long>()(k[0] ^ (k[1] * 0x9E3779B97F4A7C15LL) ^ (k[2] * 0xC2B2AE3D27D4EB4FLL));
    }
  };
  std::unordered_set<Key, KeyHash> tried_;
};

// One Jacobi rotation step on the pair (g, h) of a row or column.
void rotate_pair(double& g, double& h, double s, double tau) {
  const double g0 = g;
  g = g0 - s * (h + g0 * tau);
  h = h + s * (g0 - h * tau);
}

}  // namespace

RotationStore::RotationStore(int64_t cap) : matrices(static_cast<size_t>(9 * cap), 0.0), capacity(cap), count(1) {
  for (int k = 0; k < 3; ++k) matrices[static_cast<size_t>(4 * k)] = 1.0;
}

Matrix3 get_rot_mat(const double* axis, double angle) {
  const double len = length(axis);
  return rotation(axis[0] / len, axis[1] / len, axis[2] / len, std::cos(angle), std::sin(angle));
}

bool is_symmetric(const char* smb, CMat xyz, const double* axis, double angle) {
  return PartnerSearch(smb, xyz).maps_onto(get_rot_mat(axis, angle));
}

bool is_duplicate(const double* R, const double* list, int64_t n) {
  for (int64_t k = 0; k < n; ++k) {
    const double* stored = list + 9 * k;
    bool same = true;
    for (int e = 0; e < 9 && same; ++e) same = std::abs(R[e] - stored[e]) < kSameRotation;
    if (same) return true;
  }
  return false;
}

void jacobi(double* A, double* V) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) at(V, i, j) = i == j ? 1.0 : 0.0;
  }
  constexpr int kPairs[3][3] = {{1, 2, 3}, {1, 3, 2}, {2, 3, 1}};  // p, q, third index
  for (int sweep = 0; sweep < 100; ++sweep) {
    if (std::abs(at(A, 1, 2)) + std::abs(at(A, 1, 3)) + std::abs(at(A, 2, 3)) < 1e-12) return;
    for (const auto& pair : kPairs) {
      const int p = pair[0], q = pair[1], r = pair[2];
      const double apq = at(A, p, q);
      if (!(std::abs(apq) > 1e-12)) continue;
      const double h = at(A, q, q) - at(A, p, p);
      double t;
      if (std::abs(h) + std::abs(apq) == std::abs(h)) {
        t = apq / h;
      } else {
        const double theta = h / (2.0 * apq);
        t = 1.0 / (std::abs(theta) + std::sqrt(1.0 + theta * theta));
        if (theta < 0.0) t = -t;
      }
      const double c = 1.0 / std::sqrt(1.0 + t * t), s = t * c, tau = s / (1.0 + c);
      at(A, p, p) -= t * apq;
      at(A, q, q) += t * apq;
      at(A, p, q) = 0.0;
      rotate_pair(at(A, std::min(r, p), std::max(r, p)), at(A, std::min(r, q), std::max(r, q)), s, tau);
      for (int k = 1; k <= 3; ++k) rotate_pair(at(V, k, p), at(V, k, q), s, tau);
    }
  }
}

void try_rotations(const char* smb, CMat xyz, const double* axis, RotationStore& store) {
  try_turns(PartnerSearch(smb, xyz), trial_turns(), axis, store);
}

int32_t calculate_sigma(const char* smb, CMat xyz_in) {
  const int64_t natom = xyz_in.extent(2);
  // Work on a copy centred on the plain centroid.
  std::vector<double> copy(xyz_in.data(), xyz_in.data() + 3 * natom);
  const Mat r(copy.data(), 3, natom);
  double centroid[3] = {0.0, 0.0, 0.0};
  for (int64_t i = 1; i <= natom; ++i) {
    for (int k = 1; k <= 3; ++k) centroid[k - 1] += r(k, i);
  }
  for (double& c : centroid) c /= static_cast<double>(natom);
  for (int64_t i = 1; i <= natom; ++i) {
    for (int k = 1; k <= 3; ++k) r(k, i) -= centroid[k - 1];
  }
  const CMat xyz(copy.data(), 3, natom);

  double T[9] = {};
  for (int64_t i = 1; i <= natom; ++i) {
    const double x = xyz(1, i), y = xyz(2, i), z = xyz(3, i);
    at(T, 1, 1) += y * y + z * z;
    at(T, 2, 2) += z * z + x * x;
    at(T, 3, 3) += x * x + y * y;
    at(T, 1, 2) -= x * y;
    at(T, 1, 3) -= x * z;
    at(T, 2, 3) -= y * z;
  }
  at(T, 2, 1) = at(T, 1, 2), at(T, 3, 1) = at(T, 1, 3), at(T, 3, 2) = at(T, 2, 3);
  double V[9];
  jacobi(T, V);
  const double moment[3] = {std::abs(at(T, 1, 1)), std::abs(at(T, 2, 2)), std::abs(at(T, 3, 3))};

  if (std::min({moment[0], moment[1], moment[2]}) < kZeroMoment) {
    // Linear (or a single atom): only a twofold axis perpendicular to the line.
    for (int k = 0; k < 3; ++k) {
      if (moment[k] < kZeroMoment) continue;
      if (is_symmetric(smb, xyz, &V[3 * k], kPi)) return 2;
    }
    return 1;
  }

  RotationStore store(kStoreCapacity);
  const PartnerSearch atoms(smb, xyz);
  const auto turns = trial_turns();
  TriedDirections tried;
  for (int64_t i = 1; i <= natom; ++i) {
    for (int64_t j = i; j <= natom; ++j) {
      double axis[3];
      for (int k = 1; k <= 3; ++k) axis[k - 1] = j == i ? xyz(k, i) : (xyz(k, i) + xyz(k, j)) / 2.0;
      if (length(axis) >= kZeroAxis && tried.first_time(axis)) try_turns(atoms, turns, axis, store);
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (length(&V[3 * k]) >= kZeroAxis && tried.first_time(&V[3 * k])) try_turns(atoms, turns, &V[3 * k], store);
  }
  for (int64_t a = 1; a <= natom - 2; ++a) {
    for (int64_t b = a + 1; b <= natom - 1; ++b) {
      for (int64_t c = b + 1; c <= natom; ++c) {
        double axis[3];
        for (int k = 1; k <= 3; ++k) axis[k - 1] = (xyz(k, a) + xyz(k, b) + xyz(k, c)) / 3.0;
        if (length(axis) >= kShortestTripleAxis && tried.first_time(axis)) try_turns(atoms, turns, axis, store);
      }
    }
  }
  add_products(atoms, store);
  return static_cast<int32_t>(largest_group(store, natom));
}

}  // namespace symmetry_number

using foundation::CMat;

void symmetry_number_calculate_sigma(const int32_t* natom_,  // in, >= 1
                                     const char* smb,        // in, natom symbols of 2 characters
                                     const double* xyz_,     // in (3,natom)
                                     int32_t* sigma) {       // out
  const CMat xyz(xyz_, 3, foundation::count_arg<"natom">(natom_));
  *sigma = symmetry_number::calculate_sigma(smb, xyz);
}

void symmetry_number_get_rot_mat(const double* axis,   // in (3), nonzero
                                 const double* angle,  // in, radians
                                 double* R) {          // out (3,3)
  const symmetry_number::Matrix3 m = symmetry_number::get_rot_mat(axis, *angle);
  std::copy(m.begin(), m.end(), R);
}

int32_t symmetry_number_is_symmetric(const int32_t* natom_,  // in
                                     const char* smb,        // in, natom symbols of 2 characters
                                     const double* xyz_,     // in (3,natom)
                                     const double* axis,     // in (3), nonzero
                                     const double* angle) {  // in, radians
  const CMat xyz(xyz_, 3, foundation::count_arg<"natom">(natom_));
  return symmetry_number::is_symmetric(smb, xyz, axis, *angle) ? 1 : 0;
}

int32_t symmetry_number_is_duplicate(const double* R,     // in (3,3)
                                     const double* list,  // in (3,3,n)
                                     const int32_t* n) {  // in
  return symmetry_number::is_duplicate(R, list, *n) ? 1 : 0;
}

void symmetry_number_jacobi(double* A,   // in/out (3,3): eigenvalues on the diagonal
                            double* V) { // out (3,3): eigenvectors in the columns
  symmetry_number::jacobi(A, V);
}
