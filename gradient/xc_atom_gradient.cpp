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
    dw.assign(3 * ngrid, 0.0);
  } catch (const std::bad_alloc&) {
    foundation::stop_with("Error! Allocation failed in", "gradeele_xc");
  }
  const double xfrac = scf::exchange_fraction(dfname);
  const Triple pot = gradexchcorr(iatom, shells, a2sh, shpairflag, density, dfname, xfrac);
  const foundation::Vec dx(dw.data(), ngrid), dy(dw.data() + ngrid, ngrid), dz(dw.data() + 2 * ngrid, ngrid);
  grid::gradweight(iatom, grids, dx, dy, dz);
  const Triple wgt = gradweightexc(dfname, xfrac, ngrid, foundation::CVec(dx.data(), ngrid),
                                   foundation::CVec(dy.data(), ngrid), foundation::CVec(dz.data(), ngrid),
                                   density.srho);
  const Triple grd = gradgridexc(iatom, shells, density.rho, grids, dfname, xfrac);
  Triple g{};
  for (int c = 0; c < 3; ++c) g[c] = (wgt[c] + pot[c]) + grd[c];
  return g;
}

void gradeele_xc_all(const grid::ShellsOnAtoms& shells, foundation::CIMat a2sh, foundation::CIMat shpairflag,
                     const grid::AtomicGrids& grids, const XcGridDensity& density, foundation::CField dfname,
                     foundation::CIVec Zatom, foundation::Mat g) {
  const int64_t ngrid = density.ngrid > 0 ? density.ngrid : 0;
  std::vector<int32_t> moved;
  for (int32_t atom = 1; atom <= grids.natom; ++atom)
    if (Zatom(atom) != 0) moved.push_back(atom);
  const int64_t nmoved = static_cast<int64_t>(moved.size());
  std::vector<double> values, dw;  // v(5,ngrid) and e(ngrid); the weight derivatives (ngrid,3,nmoved)
  try {
    values.assign(6 * ngrid, 0.0);
  } catch (const std::bad_alloc&) {
    foundation::stop_with("Error! Allocation failed in", "gradeele_xc");
  }
  const grid::XcRoutines r = xc_routines_or_stop(dfname, "gradEXchCorr");
  const double xfrac = scf::exchange_fraction(dfname);
  const foundation::CVec e(values.data() + 5 * ngrid, ngrid);
  xc_point_values(r, xfrac, ngrid, density.srho, foundation::Mat(values.data(), 5, ngrid),
                  foundation::Vec(values.data() + 5 * ngrid, ngrid));
  gradexc_all(shells, a2sh, shpairflag, density, foundation::CMat(values.data(), 5, ngrid), Zatom, g);
  try {
    dw.assign(3 * nmoved * ngrid, 0.0);
  } catch (const std::bad_alloc&) {
    foundation::stop_with("Error! Allocation failed in", "gradeele_xc");
  }
  const foundation::Arr3 dws(dw.data(), ngrid, 3, nmoved);
  grid::gradweight_all(grids, moved, dws);
  for (int64_t k = 1; k <= nmoved; ++k) {
    const int32_t atom = moved[k - 1];
    const Triple wgt = weight_sums(ngrid, foundation::CVec(dws.ptr(1, 1, k), ngrid),
                                   foundation::CVec(dws.ptr(1, 2, k), ngrid), foundation::CVec(dws.ptr(1, 3, k), ngrid),
                                   e);
    const Triple grd = gradgrexc_sub(atom, shells, density.rho, grids, r.e, xfrac);
    for (int c = 0; c < 3; ++c) g(c + 1, atom) = (wgt[c] + g(c + 1, atom)) + grd[c];
  }
}

}  // namespace gradient
