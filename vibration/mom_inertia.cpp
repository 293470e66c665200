// Inertia tensor: I(k,k) = sum_a m_a (|r_a|^2 - r_ak^2), I(k,l) = -sum_a m_a
// r_ak r_al, with r_a measured from the centre of mass; diagonalised in place.
#include "vibration/mom_inertia.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "vibration/mom_inertia.h"

namespace vibration {

using foundation::Mat;

void mom_inertia(foundation::CMat xyz, foundation::CVec matom, Mat inertia, foundation::Vec pmoment, Mat paxis) {
  const int64_t natom = xyz.extent(2);
  // c collects mass-weighted coordinate sums and is divided by mass where it is used, so the unit
  // of the masses cancels in the centre.
  double mass = 0.0, c[3] = {0.0, 0.0, 0.0};
  for (int64_t a = 1; a <= natom; ++a) {
    mass += matom(a);
    for (int k = 1; k <= 3; ++k) c[k - 1] += matom(a) * xyz(k, a);
  }
  // r is a view onto rv, so rv has to outlive every use of r.
  std::vector<double> rv(static_cast<size_t>(3 * natom));
  const Mat r(rv.data(), 3, natom);
  for (int64_t a = 1; a <= natom; ++a)
    for (int k = 1; k <= 3; ++k) r(k, a) = xyz(k, a) - c[k - 1] / mass;
  for (int l = 1; l <= 3; ++l) {
    for (int k = 1; k <= 3; ++k) {
      double v = 0.0;
      for (int64_t a = 1; a <= natom; ++a) {
        if (k == l) {
          // For one atom of mass 2 at r = (1, 2, 3), I(1,1) gains 2 * (14 - 1) = 26, and the
          // branch below adds -2 * 1 * 2 = -4 to I(1,2).
          v += matom(a) * (r(1, a) * r(1, a) + r(2, a) * r(2, a) + r(3, a) * r(3, a) - r(k, a) * r(k, a));
        } else {
          v -= matom(a) * r(k, a) * r(l, a);
        }
      }
      inertia(k, l) = v;
      // Stops before the eigensolver sees a NaN, which can come from the input or from 0/0 when
      // the masses sum to zero.
      if (std::isnan(v)) foundation::stop_with(" NaN is detected in mom_inertia.", k, l, v);
    }
  }
  // The solver works in place, so it gets a copy and inertia still holds the tensor on return.
  for (int l = 1; l <= 3; ++l)
    for (int k = 1; k <= 3; ++k) paxis(k, l) = inertia(k, l);
  double work[3];
  int32_t ill = 1;
  foundation::hoqrvd(paxis, 3, pmoment, foundation::Vec(work, 3), 1.0e-30, ill);
}

// Multiplying instead of dividing keeps a single atom well defined: its moments are all zero, 0 <=
// 0 holds, and it counts as linear. With moments 100, 100 and 1e-5 the limit is 1e-4, so that
// molecule is linear too.
bool linear_moments(foundation::CVec pmoment) { return pmoment(3) <= kLinearMomentRatio * pmoment(1); }

}  // namespace vibration

void mom_inertia(const int32_t* natom_,  // in
                 const double* xyz_,     // in (3,natom) angstrom
                 const double* matom_,   // in (natom) eV
                 double* inertia_,       // out (3,3)
                 double* pmoment_,       // out (3)
                 double* paxis_) {       // out (3,3)
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  // The views wrap the caller's arrays, so results land there directly; the namespace must be
  // spelled out because the plain name here means this C function.
  vibration::mom_inertia(foundation::CMat(xyz_, 3, natom), foundation::CVec(matom_, natom),
                         foundation::Mat(inertia_, 3, 3), foundation::Vec(pmoment_, 3), foundation::Mat(paxis_, 3, 3));
}
