// Weight term of the exchange-correlation gradient: the change of
// E_xc = sum_p w_p F(r_p) through the fuzzy-cell weights alone,
//   g_c = sum_p F(r_p) dw_p/dR_A,c,
// with the weight derivatives of grid::gradweight for the same atom.
#include <vector>

#include "foundation/teams.hpp"
#include "gradient/xc_gradient.hpp"

namespace gradient {

Triple gradwgexc_sub(grid::ExcRoutine excfn, double xfrac, int64_t ngrid, foundation::CVec gx, foundation::CVec gy,
                     foundation::CVec gz, foundation::CMat srho) {
  const int64_t n = ngrid > 0 ? ngrid : 0;
  std::vector<double> integ(n);
#pragma omp parallel for schedule(static) num_threads(foundation::team(foundation::kTeam))
  for (int64_t p = 1; p <= n; ++p) {
    double e[3];
    excfn(srho.ptr(1, p), &xfrac, e);
    integ[p - 1] = e[0];
  }
  return weight_sums(n, gx, gy, gz, foundation::CVec(integ.data(), n));
}

Triple weight_sums(int64_t ngrid, foundation::CVec gx, foundation::CVec gy, foundation::CVec gz, foundation::CVec e) {
  const int64_t n = ngrid > 0 ? ngrid : 0;
  // Three sums of n products: less than a team would cost to wake.
  return {grid::integmain(n, e.data(), gx.data()), grid::integmain(n, e.data(), gy.data()),
          grid::integmain(n, e.data(), gz.data())};
}

Triple gradweightexc(foundation::CField dfname, double xfrac, int64_t ngrid, foundation::CVec gx,
                     foundation::CVec gy, foundation::CVec gz, foundation::CMat srho) {
  const grid::XcRoutines r = xc_routines_or_stop(dfname, "gradWeightExc");
  return gradwgexc_sub(r.e, xfrac, ngrid, gx, gy, gz, srho);
}

}  // namespace gradient
