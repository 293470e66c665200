// Symmetry images of Hessian row blocks for the molecule types of the
// catalogue.  Each operation holds a literal point operation R (x' = R x) and
// the source list s_1..s_N of the atoms (s at position pi(k) is k when R
// carries atom k onto atom pi(k)); it turns the complete row block (3,3N) of
// an atom a into that of the atom R carries a onto:
//   dst column block j = R . (src column block s_j) . R^T.
// The operations assume the atom order and frame of the geometry builders.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"

// The 32 operations, named after the molecule type and the atom pair.
#define VOD_HROW_OPERATIONS(X)                                                                                   \
  X(h2_1to2)                                                                                                     \
  X(h3pl_1to2) X(h3pl_1to3) X(h2o_2to3) X(co2_2to3) X(nh3_2to3) X(nh3_2to4) X(ch4_2to5) X(ch4_2to3) X(c2h2_1to2) \
      X(c2h4_1to2) X(c2h4_3to4) X(c3h6_1to2) X(c3h6_1to3) X(c3h6_4to7) X(c6h6_1to2) X(c6h6_1to3) X(c6h6_1to4)    \
          X(c6h6_1to5) X(c6h6_1to6) X(b2h6_1to2) X(b2h6_3to4) X(coh2_3to4) X(pf5_2to3) X(pf5_4to5) X(pf5_4to6)   \
              X(sf6_2to3) X(sf6_2to4) X(sf6_2to6) X(sf6_2to7) X(sf6_2to5) X(h2o2_1to2)

namespace vibration {

inline constexpr int32_t kMaxCatalogueAtoms = 12;

enum class HrowOp : int32_t {
#define VOD_HROW_ENUM(op) op,
  VOD_HROW_OPERATIONS(VOD_HROW_ENUM)
#undef VOD_HROW_ENUM
};

struct HrowOperation {
  std::string_view name;                           // exported name, "hrow_ch4_2to5"
  int32_t natom;                                   // atom count of the type
  std::array<int32_t, kMaxCatalogueAtoms> source;  // s_1..s_N
  std::array<std::array<double, 3>, 3> R;          // R[row][column]
};

inline constexpr int32_t kHrowOperationCount = 32;
// In the order of VOD_HROW_OPERATIONS.
extern const std::array<HrowOperation, kHrowOperationCount> kHrowOperations;

constexpr const HrowOperation& hrow_operation(HrowOp op) { return kHrowOperations[static_cast<size_t>(op)]; }

// pi(k): the atom that R carries atom k onto (the inverse of the source list).
int32_t hrow_image_atom(const HrowOperation& op, int32_t k);

// dst (3,3N) from src (3,3N), N = op.natom; src and dst are different blocks.
void hrow_image(const HrowOperation& op, foundation::CMat src, foundation::Mat dst);

}  // namespace vibration
