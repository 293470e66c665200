// The symmetry of the named molecule types in the fixed atom order and
// orientation of their geometry builders: which atoms' gradients are computed
// (the symmetry-unique ones) and how every other entry of grad(3,natom)
// follows from them.  A fill reads a few values of the unique atoms' full
// gradients (electronic plus nuclear), optionally derives symmetric values
// from them (the water averaging, the ammonia reconstruction), and writes
//   grad(comp, atom) = factor * value
// for the listed entries; every other entry is exactly 0.  All of it is pure
// arithmetic on the values, so it is testable without an SCF.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/array_view.hpp"
#include "gradient/derivative_primitives.hpp"

namespace gradient {

enum class NamedMolecule : int32_t { h2, h3pl, h2o, nh3, ch4, c2h2, c2h4, c3h6, c6h6, b2h6, coh2, pf5, sf6, h2o2 };
inline constexpr int32_t kNamedMoleculeCount = 14;

// Values a fill works on: picked gradient components or derived from them.
using FillValues = std::array<double, 6>;

// Component `comp` (1..3) of the gradient of unique atom number `unique`
// (0-based position in Branch::unique).
struct Pick {
  int8_t unique, comp;
};

// grad(comp, atom) = factor * value(value), atom and comp 1-based.
struct FillEntry {
  int8_t atom, comp, value;
  double factor;
};

struct Branch {
  std::span<const int32_t> unique;  // atoms computed, in this order
  std::span<const Pick> picks;      // the values, in this order
  FillValues (*derive)(const FillValues&);  // null: the picks are the values
  std::span<const FillEntry> fill;
};

struct NamedType {
  const char* member;  // "h2o", the suffix of the member routines
  int32_t natom;
  // With an angle test (h2o: 180, nh3: 120 degrees; 0: none) the special
  // branch runs when the angle 2-1-3 is within 1e-5 degrees of it.
  double special_angle;
  Branch regular, special;
};

const NamedType& named_type(NamedMolecule m);

// The branch for the geometry xyz(3,natom) (the angle test of h2o and nh3).
const Branch& named_branch(const NamedType& t, foundation::CMat xyz);

// grad(3,natom) zeroed, then filled from g(k) = full gradient of unique atom
// branch.unique[k].
void fill_named_gradient(const Branch& b, std::span<const Triple> g, foundation::Mat grad);

// Bent water: (g1z, g2y, g2z) -> (atom 1 z, atom 2 y, atoms 2 and 3 z).  The z
// components are the mean magnitude S = (|g1z| + |g2z|)/3, atom 2 and 3 with
// the sign of g2z, atom 1 doubled with the sign of g1z; x and g1y are dropped.
FillValues h2o_bent_average(const FillValues& v);

// Pyramidal ammonia: (g1x, g1y, g1z, g2x, g2y, g2z) -> (K, L), the symmetric
// gradient atom 1 (0, 0, -3K), atom 2 (0, L, K), atoms 3 and 4 its images,
// reconstructed from the squared norms G1, G2 of the two computed gradients
// so that a C3v gradient gives K = k, L = l back.  With J = 9 G2 - G1 <= 0
// (no in-plane part up to rounding) it takes the J -> 0 limit L = 0,
// K = sqrt(G2), so the umbrella gradient survives.  L carries the sign of
// g2y, K that of g2z.
FillValues nh3_umbrella(const FillValues& v);

}  // namespace gradient
