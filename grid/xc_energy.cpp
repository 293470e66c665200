// The exchange-correlation energy (E_xc, E_x, E_c) as grid sums of the
// functional's three energy densities, and the electronic energy terms
//   eele(2) = sum_pq T(p,q) (rho_a + rho_b)(p,q),
//   eele(3) = sum_s sum_pq rho_s(p,q) (Vne(p,q) + V_s(p,q)/2),  eele(1) = eele(2) + eele(3),
// the two sums compensated in a fixed order, so that the energy of a large
// molecule does not carry the rounding of a plain running sum.
#include <cmath>
#include <vector>

#include "foundation/compensated_sum.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "grid/point_blocks.hpp"
#include "grid/xc_integration.h"
#include "grid/xc_integration.hpp"

namespace grid {

void energyexc_sub(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, ExcRoutine routine, double xfrac,
                   double* exc) {
  const size_t n = static_cast<size_t>(ngrid > 0 ? ngrid : 0);
  std::vector<double> integ1(n), integ2(n), integ3(n);
#pragma omp parallel for schedule(static) num_threads(detail::point_team(ngrid, detail::kFunctionalWork))
  for (int64_t g = 1; g <= ngrid; ++g) {
    double e[3];
    routine(srho.ptr(1, g), &xfrac, e);
    integ1[g - 1] = e[0];
    integ2[g - 1] = e[1];
    integ3[g - 1] = e[2];
  }
  // Three sums of ngrid products: less than a team would cost to wake.
  exc[0] = integmain(ngrid, integ1.data(), wght.data());
  exc[1] = integmain(ngrid, integ2.data(), wght.data());
  exc[2] = integmain(ngrid, integ3.data(), wght.data());
}

void energyexc(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, foundation::CField dfname, double xfrac,
               double* exc) {
  const XcRoutines r = select_functional(dfname.view());
  if (r.e == nullptr)
    foundation::stop(" Wrong DFname in EnegyExc.\n  DFname = {SVWN,SPL,SGL,BLYP,B3LYP,BOP,B1OP,PFOP,OP}");
  energyexc_sub(ngrid, wght, srho, r.e, xfrac, exc);
}

double energyedx(int32_t n, foundation::CMat t, foundation::CMat vne, foundation::CArr3 v, foundation::CArr3 rho,
                 double* eele) {
  foundation::CompensatedSum kin, pot;
  double magnitude = 0.0;
  for (int32_t q = 1; q <= n; ++q)
    for (int32_t p = 1; p <= n; ++p)
      for (int32_t s = 1; s <= 2; ++s) {
        const double r = rho(p, q, s);
        kin.add(t(p, q) * r);
        pot.add(r * (vne(p, q) + 0.5 * v(p, q, s)));
        magnitude += std::fabs(r) * (std::fabs(t(p, q)) + std::fabs(vne(p, q)) + 0.5 * std::fabs(v(p, q, s)));
      }
  eele[1] = kin.value();
  eele[2] = pot.value();
  eele[0] = eele[1] + eele[2];
  return magnitude;
}

}  // namespace grid

extern "C" {

void energyexc(const int32_t* ngrid_, const double* wght, const double* srho, const char* dfname,
               const double* xfrac, double* exc) {
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  grid::energyexc(ngrid, foundation::CVec(wght, ngrid),   // in (ngrid)
                  foundation::CMat(srho, 8, ngrid),        // in (8,ngrid)
                  foundation::CField(dfname, 10), *xfrac, exc);  // out (3)
}

void energyexc_sub(const int32_t* ngrid_, const double* wght, const double* srho,
                   void (*routine)(const double*, const double*, double*), const double* xfrac, double* exc) {
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  grid::energyexc_sub(ngrid, foundation::CVec(wght, ngrid), foundation::CMat(srho, 8, ngrid), routine, *xfrac,
                      exc);  // out (3)
}

void energyedx(const int32_t* n_, const double* t, const double* vne, const double* v, const double* rho,
               double* eele) {
  const int32_t n = foundation::count_arg<"n">(n_);
  grid::energyedx(n, foundation::CMat(t, n, n), foundation::CMat(vne, n, n),  // in (n,n) each
                  foundation::CArr3(v, n, n, 2), foundation::CArr3(rho, n, n, 2),  // in (n,n,2) each
                  eele);                                                        // out (3)
}

}  // extern "C"
