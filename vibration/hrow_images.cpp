/*
 * Turns the Hessian row block of one atom into that of a symmetry-equivalent atom, which saves
 * computing the second one. A table pairs each point operation with the atom permutation it
 * causes; the image routine uses the permutation to pick the source block and the matrix to rotate
 * both of its directions. Matrix and permutation must describe the same motion in the same frame,
 * and nothing here checks that they do.
 */
#include "vibration/hrow_images.hpp"

namespace vibration {

namespace {

// sin 60 degrees, as the operations print it.
constexpr double s = 0.8660254037844386;

using R3 = std::array<std::array<double, 3>, 3>;
// Half turns only flip signs, so each is its own inverse.
constexpr R3 kC2x{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
constexpr R3 kC2y{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
constexpr R3 kC2z{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
// A reflection, with determinant -1; the transform still holds because R^T is the inverse here
// too.
constexpr R3 kSigmaZ{{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
// Columns are the images of the axes: x goes to (-0.5, s, 0). The inverse below is the transpose.
constexpr R3 kC3z{{{-0.5, -s, 0}, {s, -0.5, 0}, {0, 0, 1}}};     // +120 degrees about z
constexpr R3 kC3zInv{{{-0.5, s, 0}, {-s, -0.5, 0}, {0, 0, 1}}};  // -120 degrees about z
constexpr R3 kC6z{{{0.5, -s, 0}, {s, 0.5, 0}, {0, 0, 1}}};       // +60 degrees about z
constexpr R3 kC6zInv{{{0.5, s, 0}, {-s, 0.5, 0}, {0, 0, 1}}};    // -60 degrees about z
constexpr R3 kC4x{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};           // +90 degrees about x
constexpr R3 kC4xInv{{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};        // -90 degrees about x
constexpr R3 kC4y{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};           // +90 degrees about y
constexpr R3 kC4yInv{{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};        // -90 degrees about y

}  // namespace

// Rows are found by the enum value as index, so h2o_2to3 must stay at index 3. Source entries past
// natom are zero and are not read.
constexpr std::array<HrowOperation, kHrowOperationCount> kHrowOperations{{
    {"hrow_h2_1to2", 2, {2, 1}, kC2x},
    {"hrow_h3pl_1to2", 3, {3, 1, 2}, kC3z},
    {"hrow_h3pl_1to3", 3, {2, 3, 1}, kC3zInv},
    {"hrow_h2o_2to3", 3, {1, 3, 2}, kC2z},
    {"hrow_co2_2to3", 3, {1, 3, 2}, kC2x},
    {"hrow_nh3_2to3", 4, {1, 4, 2, 3}, kC3z},
    {"hrow_nh3_2to4", 4, {1, 3, 4, 2}, kC3zInv},
    {"hrow_ch4_2to5", 5, {1, 5, 4, 3, 2}, kC2z},
    {"hrow_ch4_2to3", 5, {1, 3, 2, 5, 4}, kC2x},
    {"hrow_c2h2_1to2", 4, {2, 1, 4, 3}, kC2x},
    {"hrow_c2h4_1to2", 6, {2, 1, 5, 6, 3, 4}, kC2x},
    {"hrow_c2h4_3to4", 6, {1, 2, 4, 3, 6, 5}, kC2z},
    {"hrow_c3h6_1to2", 9, {3, 1, 2, 6, 4, 5, 9, 7, 8}, kC3z},
    {"hrow_c3h6_1to3", 9, {2, 3, 1, 5, 6, 4, 8, 9, 7}, kC3zInv},
    {"hrow_c3h6_4to7", 9, {1, 2, 3, 7, 8, 9, 4, 5, 6}, kSigmaZ},
    {"hrow_c6h6_1to2", 12, {6, 1, 2, 3, 4, 5, 12, 7, 8, 9, 10, 11}, kC6z},
    {"hrow_c6h6_1to3", 12, {5, 6, 1, 2, 3, 4, 11, 12, 7, 8, 9, 10}, kC3z},
    {"hrow_c6h6_1to4", 12, {4, 5, 6, 1, 2, 3, 10, 11, 12, 7, 8, 9}, kC2z},
    {"hrow_c6h6_1to5", 12, {3, 4, 5, 6, 1, 2, 9, 10, 11, 12, 7, 8}, kC3zInv},
    {"hrow_c6h6_1to6", 12, {2, 3, 4, 5, 6, 1, 8, 9, 10, 11, 12, 7}, kC6zInv},
    {"hrow_b2h6_1to2", 8, {2, 1, 3, 4, 7, 8, 5, 6}, kC2z},
    {"hrow_b2h6_3to4", 8, {1, 2, 4, 3, 6, 5, 8, 7}, kC2y},
    {"hrow_coh2_3to4", 4, {1, 2, 4, 3}, kC2z},
    {"hrow_pf5_2to3", 6, {1, 3, 2, 4, 5, 6}, kSigmaZ},
    {"hrow_pf5_4to5", 6, {1, 2, 3, 6, 4, 5}, kC3z},
    {"hrow_pf5_4to6", 6, {1, 2, 3, 5, 6, 4}, kC3zInv},
    {"hrow_sf6_2to3", 7, {1, 3, 2, 4, 5, 6, 7}, kSigmaZ},
    {"hrow_sf6_2to4", 7, {1, 6, 4, 2, 5, 3, 7}, kC4x},
    {"hrow_sf6_2to6", 7, {1, 4, 6, 3, 5, 2, 7}, kC4xInv},
    {"hrow_sf6_2to7", 7, {1, 5, 7, 4, 3, 6, 2}, kC4yInv},
    {"hrow_sf6_2to5", 7, {1, 7, 5, 4, 2, 6, 3}, kC4y},
    {"hrow_h2o2_1to2", 4, {2, 1, 4, 3}, kC2z},
}};

int32_t hrow_image_atom(const HrowOperation& op, int32_t k) {
  // For hrow_nh3_2to3 the list is 1,4,2,3: atom k = 2 stands at position 3, so the result is 3.
  for (int32_t p = 1; p <= op.natom; ++p)
    if (op.source[p - 1] == k) return p;
  // Reached when k is not among the atoms of the type, for instance 0 or natom + 1.
  foundation::stop_with("internal error in hrow_image_atom:", k);
}

// src must hold every column atom, since a block left at zero would be carried into dst as zero.
// The two may not overlap: for H2, step j = 1 writes columns 1 to 3, which step j = 2 reads.
void hrow_image(const HrowOperation& op, foundation::CMat src, foundation::Mat dst) {
  const auto& R = op.R;
  for (int32_t j = 1; j <= op.natom; ++j) {
    // Zero-based column offsets of target and source. For hrow_h2_1to2 and j = 1 the source atom
    // is 2, giving t = 0 and f = 3.
    const int64_t t = 3 * int64_t{j - 1}, f = 3 * int64_t{op.source[j - 1] - 1};
    double T[3][3];  // (src block s_j) . R^T
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c) {
        double v = 0.0;
        // R[c][m] with the summed index last is the product with R^T. With kC2x, T[0][1] is
        // -src(1, f+2).
        for (int m = 0; m < 3; ++m) v += src(i + 1, f + m + 1) * R[c][m];
        T[i][c] = v;
      }
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c) {
        double v = 0.0;
        // The left factor turns the direction of the row atom; leaving it out would rotate the
        // column direction alone.
        for (int m = 0; m < 3; ++m) v += R[i][m] * T[m][c];
        dst(i + 1, t + c + 1) = v;
      }
  }
}

}  // namespace vibration
