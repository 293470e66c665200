// Normal modes: H'(p,q) = hess(r,c) / sqrt(m(r) m(c)) over the coordinates of
// the real atoms, diagonalised and turned into ascending order.
#include "vibration/normal_modes.hpp"

#include <cmath>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "scf/density_update.hpp"
#include "vibration/modes_entry.hpp"

namespace vibration {
namespace {

using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

// Makes the element of largest magnitude of column j non-negative; of equal
// magnitudes the first one decides.
void fix_sign(Mat v, int64_t j) {
  const int64_t rows = v.extent(1);
  int64_t top = 1;
  for (int64_t i = 2; i <= rows; ++i)
    if (std::fabs(v(i, j)) > std::fabs(v(top, j))) top = i;
  if (v(top, j) < 0.0)
    for (int64_t i = 1; i <= rows; ++i) v(i, j) = -v(i, j);
}

}  // namespace

void vibration(foundation::CIVec Zatom, CVec matom, CMat hess, Vec vibeig, Mat vibvec) {
  const int64_t natom = Zatom.extent(1), n3 = 3 * natom;
  std::vector<int64_t> active;  // the kept coordinates, 1-based
  for (int64_t r = 1; r <= n3; ++r)
    if (Zatom((r + 2) / 3) != 0) active.push_back(r);
  const int64_t n = static_cast<int64_t>(active.size());
  std::vector<double> hv(static_cast<size_t>(n * n)), w(static_cast<size_t>(n)), work(static_cast<size_t>(n));
  const Mat h(hv.data(), n, n);
  for (int64_t q = 1; q <= n; ++q) {
    const int64_t c = active[q - 1];
    for (int64_t p = 1; p <= n; ++p) {
      const int64_t r = active[p - 1];
      h(p, q) = hess(r, c) / std::sqrt(matom((r + 2) / 3) * matom((c + 2) / 3));
      if (std::isnan(h(p, q))) foundation::stop_with(" NaN is detected in vibration.", p, q, h(p, q));
    }
  }
  for (int64_t j = 1; j <= n3; ++j) {
    vibeig(j) = 0.0;
    for (int64_t i = 1; i <= n3; ++i) vibvec(i, j) = 0.0;
  }
  if (n == 0) return;
  // The solver's status only flags invalid arguments, which n >= 3 excludes.
  int32_t ill = 1;
  foundation::hoqrvd(h, n, Vec(w.data(), n), Vec(work.data(), n), 1.0e-30, ill);
  std::vector<double> eig(static_cast<size_t>(n)), vec(static_cast<size_t>(n * n));
  scf::reverse(n, CVec(w.data(), n), CMat(hv.data(), n, n), Vec(eig.data(), n), Mat(vec.data(), n, n));
  const CMat v(vec.data(), n, n);
  for (int64_t j = 1; j <= n; ++j) {
    vibeig(j) = eig[j - 1];
    for (int64_t i = 1; i <= n; ++i) vibvec(i, j) = v(i, j);
  }
  for (int64_t j = 1; j <= n3; ++j) fix_sign(vibvec, j);
}

}  // namespace vibration

namespace vibration_entry {

void normal_modes(int32_t natom, const int32_t* Zatom, const double* matom, const double* hess, double* vibeig,
                  double* vibvec) {
  const int64_t n3 = 3 * int64_t{natom};
  vibration::vibration(foundation::CIVec(Zatom, natom), foundation::CVec(matom, natom), foundation::CMat(hess, n3, n3),
                       foundation::Vec(vibeig, n3), foundation::Mat(vibvec, n3, n3));
}

}  // namespace vibration_entry
