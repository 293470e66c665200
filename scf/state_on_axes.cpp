/*
 * Turns a one-atom state onto its p axes in scratch copies of rho and qmt, tests rho there for
 * parity mixing, and writes both back only on success, so either refusal leaves the caller's
 * arrays untouched.
 */
#include "scf/state_on_axes.hpp"

#include <algorithm>
#include <vector>

#include "scf/atom_frame.hpp"
#include "scf/atom_mirrors.hpp"
#include "scf/atom_states.hpp"
#include "scf/views.hpp"

namespace scf {

bool lay_on_axes(int32_t z, foundation::CMat S, foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                 foundation::CIVec sh2a, foundation::Arr3 rho, foundation::Arr3 qmt) {
  if (fourth_period_metal(z)) return false;
  const int64_t n = rho.extent(1);
  std::vector<double> turned_rho(rho.data(), rho.data() + 2 * n * n), turned_qmt(qmt.data(), qmt.data() + 2 * n * n);
  const foundation::Arr3 r(turned_rho.data(), n, n, 2), q(turned_qmt.data(), n, n, 2);
  const Frame axes = p_shape_axes(as_const(r), S, pp2tp, lmsh, sh2a, 1);
  const Frame onto_axes = onto_frame(foundation::kInputAxes, axes);
  for (const foundation::Arr3& P : {r, q}) rotate_atom_block(onto_axes, pp2tp, lmsh, sh2a, 1, P);
  const Parities parity = function_parities(pp2tp, lmsh);
  // Only rho is tested, and a mixed size equal to kMirrorTolerance still passes. The test must
  // precede drop_mixed_parity, which removes the very elements it measures.
  if (mixed_parity_size(parity, as_const(r)) > kMirrorTolerance) return false;
  for (const foundation::Arr3& P : {r, q}) drop_mixed_parity(parity, P);
  std::copy(turned_rho.begin(), turned_rho.end(), rho.data());
  std::copy(turned_qmt.begin(), turned_qmt.end(), qmt.data());
  return true;
}

}  // namespace scf
