#include "gradient/ks_gradient.hpp"

#include <vector>

#include "gradient/nuclear_gradient.hpp"
#include "scf/scf_engine.hpp"

namespace gradient {

Triple gradeele_ks(int32_t iatom, const KsGradientInput& in) {
  const double xfrac = scf::exchange_fraction(in.dfname);
  const Triple ele = density_derivative_term(iatom, in.hf, xfrac);

  const integrals::BasisView& b = in.hf.direct.basis;
  const grid::ShellsOnAtoms shells{in.hf.direct.xyz, in.hf.direct.pairs.nbas, static_cast<int32_t>(b.nshell),
                                   b.shltyp, b.sh2a, b.tp2pp, b.lmsh, b.kcntr, b.expnt, b.ccoef};
  const Triple pot = gradexchcorr(iatom, shells, in.a2sh, in.shpairflag, in.density, in.dfname, xfrac);

  const int64_t ngrid = in.density.ngrid;
  std::vector<double> gx(ngrid), gy(ngrid), gz(ngrid);
  grid::gradweight(iatom, in.grids, foundation::Vec(gx.data(), ngrid), foundation::Vec(gy.data(), ngrid),
                   foundation::Vec(gz.data(), ngrid));
  const Triple wgt = gradweightexc(in.dfname, xfrac, ngrid, foundation::CVec(gx.data(), ngrid),
                                   foundation::CVec(gy.data(), ngrid), foundation::CVec(gz.data(), ngrid),
                                   in.density.srho);

  const Triple grd = gradgridexc(iatom, shells, in.hf.rho, in.grids, in.dfname, xfrac);
  Triple g{};
  for (int c = 0; c < 3; ++c) g[c] = ((pot[c] + ele[c]) + wgt[c]) + grd[c];
  return g;
}

Triple grademol_ks_sub(int32_t iatom, const KsGradientInput& in) {
  const Triple e = gradeele_ks(iatom, in);
  const Triple nuc = gradenuc(iatom, in.hf.Zatom, in.hf.direct.xyz);
  return {e[0] + nuc[0], e[1] + nuc[1], e[2] + nuc[2]};
}

}  // namespace gradient
