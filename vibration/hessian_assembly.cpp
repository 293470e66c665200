/*
 * Per-atom row blocks are flattened into full matrices whose row 3(a-1)+k is coordinate k of atom
 * a; the Hessian is then made symmetric by mirroring or averaging.
 */
#include "vibration/hessian_assembly.hpp"

#include <vector>

namespace vibration {

namespace {

// B(3(a-1)+k, c) = hrow(k, c, a).
void rows_to_matrix(foundation::CArr3 hrow, foundation::Mat B) {
  const int64_t natom = hrow.extent(3), ncol = 3 * natom;
  for (int64_t a = 1; a <= natom; ++a)
    for (int64_t c = 1; c <= ncol; ++c)
      for (int k = 1; k <= 3; ++k) B(3 * (a - 1) + k, c) = hrow(k, c, a);
}

}  // namespace

void hrow2hess_half(foundation::CArr3 hrow, foundation::Mat hess) {
  const int64_t ncol = 3 * hrow.extent(3);
  if (ncol <= 0) return;
  rows_to_matrix(hrow, hess);
  // Overwrites everything below the diagonal, so whatever the rows held there has no effect on the
  // result.
  for (int64_t c = 1; c < ncol; ++c)
    for (int64_t r = c + 1; r <= ncol; ++r) hess(r, c) = hess(c, r);
}

void hrow2hess(foundation::CArr3 hrow, foundation::Mat hess) {
  const int64_t ncol = 3 * hrow.extent(3);
  // A separate copy is needed because averaging in place would overwrite B(c, r) before its mirror
  // element used it.
  std::vector<double> b(ncol * ncol);
  const foundation::Mat B(b.data(), ncol, ncol);
  rows_to_matrix(hrow, B);
  for (int64_t c = 1; c <= ncol; ++c)
    for (int64_t r = 1; r <= ncol; ++r) hess(r, c) = (B(r, c) + B(c, r)) / 2.0;
}

void rowgradmu(foundation::CMat gmurow, foundation::Mat dmu) {
  for (int64_t a = 1; a <= gmurow.extent(2); ++a)
    for (int c = 1; c <= 3; ++c)
      for (int k = 1; k <= 3; ++k) dmu(3 * (a - 1) + k, c) = gmurow(k + 3 * (c - 1), a);
}

// For example, a = 2, m = 9, k = 3 copies galrow(27, 2) to dalpha(6, 9).
void rowgradal(foundation::CMat galrow, foundation::Mat dalpha) {
  for (int64_t a = 1; a <= galrow.extent(2); ++a)
    for (int m = 1; m <= 9; ++m)
      for (int k = 1; k <= 3; ++k) dalpha(3 * (a - 1) + k, m) = galrow(k + 3 * (m - 1), a);
}

}  // namespace vibration
