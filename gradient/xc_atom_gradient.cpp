/*
 * Adds up the three exchange-correlation terms of one atom's gradient, holding the weight
 * derivatives in a scratch array that passes from grid::gradweight to gradweightexc.
 */
#include "gradient/xc_atom_gradient.hpp"

#include <new>
#include <vector>

#include "foundation/stop.hpp"
#include "scf/scf_engine.hpp"

namespace gradient {

Triple gradeele_xc(int32_t iatom, const grid::ShellsOnAtoms& shells, foundation::CIMat a2sh,
                   foundation::CIMat shpairflag, const grid::AtomicGrids& grids, const XcGridDensity& density,
                   foundation::CField dfname) {
  const int64_t ngrid = density.ngrid;
  std::vector<double> dw;  // dw_x, dw_y, dw_z one after the other
  try {
    // One block of 3 ngrid doubles: with ngrid = 1000, dy starts at element 1000 and dz at 2000.
    dw.assign(3 * ngrid, 0.0);
  } catch (const std::bad_alloc&) {
    foundation::stop_with("Error! Allocation failed in", "gradeele_xc");
  }
  const double xfrac = scf::exchange_fraction(dfname);
  const Triple pot = gradexchcorr(iatom, shells, a2sh, shpairflag, density, dfname, xfrac);
  const foundation::Vec dx(dw.data(), ngrid), dy(dw.data() + ngrid, ngrid), dz(dw.data() + 2 * ngrid, ngrid);
  // Has to run before gradweightexc, which reads the same storage through constant views.
  grid::gradweight(iatom, grids, dx, dy, dz);
  const Triple wgt = gradweightexc(dfname, xfrac, ngrid, foundation::CVec(dx.data(), ngrid),
                                   foundation::CVec(dy.data(), ngrid), foundation::CVec(dz.data(), ngrid),
                                   density.srho);
  const Triple grd = gradgridexc(iatom, shells, density.rho, grids, dfname, xfrac);
  Triple g{};
  // Floating-point addition is not associative, so another grouping could change the last digits.
  for (int c = 0; c < 3; ++c) g[c] = (wgt[c] + pot[c]) + grd[c];
  return g;
}

}  // namespace gradient
