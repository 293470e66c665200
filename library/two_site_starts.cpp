// Spin-density-wave start densities of the two-site model: one orbital per
// spin, leaning to site 1 for alpha and to site 2 for beta.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "library/library.h"
#include "library/two_site.hpp"

namespace library {

namespace {

// Normalises phi1 + phi2 and phi1 - phi2, which is exact when the site orbitals are orthonormal.
constexpr double kSqrt2 = 1.4142135623730951;
// |m| up to 1 + kMixSlack counts as 1: m = q1/(q2+q3) with q1 = -(q2+q3) may
// round just beyond 1.
constexpr double kMixSlack = 1.0e-12;

// D(:,:,s) = c c^T, P(:,:,s) = energy c c^T.
void project(const double* c, double energy, int s, Arr3 D, Arr3 P) {
  // Assigns and does not add, so D and P need no clearing, and slice s is fully replaced while the
  // other spin stays untouched. With c normalised in S, tr(D S) = 1: one electron per spin.
  const int64_t n = D.extent(1);
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      D(i, j, s) = c[i - 1] * c[j - 1];
      P(i, j, s) = energy * c[i - 1] * c[j - 1];
    }
}

}  // namespace

// cmix sets how far each spin leaks to the other site: 0 keeps alpha wholly on site 1 and beta on
// site 2, while 1 makes both spin orbitals equal and removes the spin polarisation. Of e only the
// first row is used.
void makesdw(CMat e, CVec c, CMat S, double cmix, Arr3 D, Arr3 P) {
  const int64_t na = c.extent(1), n = S.extent(1), half = n / 2;
  check_site_orbital(na, n, "makeSDW");
  // Zero-filled, because the loop below sets only na rows per site and the others must not
  // contribute.
  std::vector<double> v_(2 * n, 0.0);
  const Mat v(v_.data(), n, 2);  // column 1 alpha, column 2 beta
  for (int64_t i = 1; i <= na; ++i) {
    // For cmix = 0.5 alpha gets c on site 1 and 0.5 c on site 2, beta the reverse, before the
    // scaling.
    v(i, 1) = c(i);
    v(half + i, 1) = cmix * c(i);
    v(i, 2) = cmix * c(i);
    v(half + i, 2) = c(i);
  }
  // Must come before project, which squares the coefficients as they are. The norm depends on cmix
  // and on the overlap between the sites, so it cannot be fixed in advance.
  normalize(S, v);
  for (int s = 1; s <= 2; ++s) project(v.ptr(1, s), e(1, s), s, D, P);
}

// Expects orthonormal site orbitals in C, as orthogonalize leaves them, and q in the order of X
// from lcao_hf.
void splevel_sdw(CMat C, CMat h, CArr4 w, const double* q, Mat eorb, Arr3 corb) {
  const int64_t n = C.extent(1);
  double m = q[0] / (q[1] + q[2]);
  // q2 + q3 = 0 gives an infinity or a NaN, which the finiteness test catches; a NaN would pass
  // the comparison alone.
  if (!std::isfinite(m) || std::fabs(m) > 1.0 + kMixSlack)
    foundation::stop_with("The mixing m is outside [-1,1] in splevel_SDW. m =", m);
  // Brings a value such as -1 - 5e-13 back to -1; otherwise 1 + m would be negative and its square
  // root NaN.
  m = std::clamp(m, -1.0, 1.0);
  // With these, N^2 + M^2 = 1 and 2 N M = -m. m = -0.6 gives N = 0.949 and M = 0.316; m = 0 gives
  // N = 1, M = 0, fully localised spins; m = -1 gives N = M, the plain sigma orbital.
  const double a = std::sqrt(0.25 * (1.0 - m)), b = std::sqrt(0.25 * (1.0 + m));
  const double N = a + b, M = a - b;
  const double x[2][2] = {{N, M}, {M, N}};  // site coefficients of alpha, beta
  for (int s = 1; s <= 2; ++s) {
    const double* xs = x[s - 1];
    double level = 0.0;
    for (int p = 1; p <= 2; ++p)
      for (int r = 1; r <= 2; ++r) {
        level += 0.5 * xs[p - 1] * h(p, r) * xs[r - 1];
        for (int u = 1; u <= 2; ++u)
          for (int v = 1; v <= 2; ++v) level += 0.25 * w(p, r, u, v) * xs[p - 1] * xs[r - 1] * xs[u - 1] * xs[v - 1];
      }
    eorb(1, s) = level;
    // Only level 1 carries a value; the rest of the column is cleared so that no old contents
    // remain.
    for (int64_t k = 2; k <= n; ++k) eorb(k, s) = 0.0;
  }
  // The same orbitals written in sigma and sigma*: (cs + ca)/sqrt(2) = N and (cs - ca)/sqrt(2) =
  // M, with cs^2 + ca^2 = 1.
  const double cs = std::sqrt((1.0 - m) / 2.0), ca = std::sqrt((1.0 + m) / 2.0);
  // Columns 2..n stay zero, so corb is not a complete orbital set; only column 1 of each spin may
  // be occupied.
  for (int s = 1; s <= 2; ++s)
    for (int64_t k = 1; k <= n; ++k)
      for (int64_t i = 1; i <= n; ++i) corb(i, k, s) = 0.0;
  for (int64_t i = 1; i <= n; ++i) {
    const double sigma = (C(i, 1) + C(i, 2)) / kSqrt2, sigma_star = (C(i, 1) - C(i, 2)) / kSqrt2;
    // Alpha and beta differ only in the sign of sigma*, which exchanges the two sites.
    corb(i, 1, 1) = cs * sigma + ca * sigma_star;
    corb(i, 1, 2) = cs * sigma - ca * sigma_star;
  }
}

// Takes orbitals and levels in the shapes that splevel_sdw fills. The coefficients are not
// normalised here, so the orbitals must arrive normalised.
void wavetorho(CMat e, CArr3 orbitals, Arr3 D, Arr3 P) {
  const int64_t n = D.extent(1);
  std::vector<double> c(n);
  for (int s = 1; s <= 2; ++s) {
    for (int64_t i = 1; i <= n; ++i) c[i - 1] = orbitals(i, 1, s);
    project(c.data(), e(1, s), s, D, P);
  }
}

}  // namespace library

// C interface.

using foundation::Arr3;
using foundation::CMat;

void makesdw(const int32_t* na_, const double* e_,  // in (na,2)
             const double* c_,                      // in (na)
             const int32_t* n_, const double* S_,   // in (n,n)
             const double* cmix,
             double* D_, double* P_) {              // out (n,n,2)
  const int64_t na = foundation::count_arg<"na">(na_), n = foundation::count_arg<"n">(n_);
  // Tested before any view or work array is made, under the same routine name as the library's own
  // test.
  library::check_site_orbital(na, n, "makeSDW");
  library::makesdw(CMat(e_, na, 2), foundation::CVec(c_, na), CMat(S_, n, n), *cmix, Arr3(D_, n, n, 2),
                   Arr3(P_, n, n, 2));
}

// q must hold three values; C, h and w should belong to the same pair of site orbitals.
void splevel_sdw(const int32_t* n_, const double* C_,  // in (n,2)
                 const double* h_,                     // in (2,2)
                 const double* w_,                     // in (2,2,2,2)
                 const double* q,                      // in (3)
                 double* eorb_,                        // out (n,2)
                 double* corb_) {                      // out (n,n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  library::splevel_sdw(CMat(C_, n, 2), CMat(h_, 2, 2), library::CArr4(w_, 2, 2, 2, 2), q,
                       foundation::Mat(eorb_, n, 2), Arr3(corb_, n, n, 2));
}

void wavetorho(const int32_t* n_, const double* e_,  // in (n,2)
               const double* orbitals_,              // in (n,n,2)
               double* D_, double* P_) {             // out (n,n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  library::wavetorho(CMat(e_, n, 2), foundation::CArr3(orbitals_, n, n, 2), Arr3(D_, n, n, 2), Arr3(P_, n, n, 2));
}
