/*
 * Assembles the Kohn-Sham gradient from separately computed terms, either for one atom or for the
 * whole molecule with a single grid pass. Both routes use the same exchange fraction and add the
 * terms in the same order, with the nuclear repulsion last. shells_of hands the grid routines the
 * shell tables already bound for the integrals, so both sides work on one basis.
 */
#include "gradient/ks_gradient.hpp"

#include <vector>

#include "gradient/nuclear_gradient.hpp"
#include "gradient/xc_molecule_gradient.hpp"
#include "scf/scf_engine.hpp"

namespace gradient {

namespace {

grid::ShellsOnAtoms shells_of(const KsGradientInput& in) {
  const integrals::BasisView& b = in.hf.direct.basis;
  return {in.hf.direct.xyz, in.hf.direct.pairs.nbas, static_cast<int32_t>(b.nshell), b.shltyp, b.sh2a, b.tp2pp,
          b.lmsh, b.kcntr, b.expnt, b.ccoef};
}

}  // namespace

Triple gradeele_ks(int32_t iatom, const KsGradientInput& in) {
  const double xfrac = scf::exchange_fraction(in.dfname);
  const Triple ele = density_derivative_term(iatom, in.hf, xfrac);

  const grid::ShellsOnAtoms shells = shells_of(in);
  const Triple pot = gradexchcorr(iatom, shells, in.a2sh, in.shpairflag, in.density, in.dfname, xfrac);

  const int64_t ngrid = in.density.ngrid;
  // One entry per molecular grid point. gradweight must fill all three arrays before gradweightexc
  // combines them with srho.
  std::vector<double> gx(ngrid), gy(ngrid), gz(ngrid);
  grid::gradweight(iatom, in.grids, foundation::Vec(gx.data(), ngrid), foundation::Vec(gy.data(), ngrid),
                   foundation::Vec(gz.data(), ngrid));
  const Triple wgt = gradweightexc(in.dfname, xfrac, ngrid, foundation::CVec(gx.data(), ngrid),
                                   foundation::CVec(gy.data(), ngrid), foundation::CVec(gz.data(), ngrid),
                                   in.density.srho);

  const Triple grd = gradgridexc(iatom, shells, in.hf.rho, in.grids, in.dfname, xfrac);
  Triple g{};
  // Floating-point addition is not associative, so the parentheses matter: grademol_ks_all groups
  // its terms the same way.
  for (int c = 0; c < 3; ++c) g[c] = ((pot[c] + ele[c]) + wgt[c]) + grd[c];
  return g;
}

Triple grademol_ks_sub(int32_t iatom, const KsGradientInput& in) {
  const Triple e = gradeele_ks(iatom, in);
  const Triple nuc = gradenuc(iatom, in.hf.Zatom, in.hf.direct.xyz);
  return {e[0] + nuc[0], e[1] + nuc[1], e[2] + nuc[2]};
}

void grademol_ks_all(const KsGradientInput& in, foundation::Mat grad) {
  const int32_t natom = in.hf.natom;
  const double xfrac = scf::exchange_fraction(in.dfname);
  const grid::XcRoutines r = xc_routines_or_stop(in.dfname, "gradEXchCorr");
  // Four blocks of 3 by natom lie back to back. With natom = 3 there are 36 doubles, block k
  // starts at 9k, and grd starts at 27.
  std::vector<double> terms(12 * int64_t{natom});  // electronic, potential, weight, grid motion
  const auto term = [&](int k) { return foundation::Mat(terms.data() + 3 * k * int64_t{natom}, 3, natom); };
  const foundation::Mat ele = term(0), pot = term(1), wgt = term(2), grd = term(3);
  xc_molecule_terms(shells_of(in), in.shpairflag, in.grids, in.density, r, xfrac, pot, wgt, grd);
  density_derivative_all(in.hf, xfrac, ele);
  for (int32_t a = 1; a <= natom; ++a) {
    const Triple nuc = gradenuc(a, in.hf.Zatom, in.hf.direct.xyz);
    // The matrices count components from 1 but Triple counts from 0, hence nuc[c - 1].
    for (int c = 1; c <= 3; ++c)
      grad(c, a) = (((pot(c, a) + ele(c, a)) + wgt(c, a)) + grd(c, a)) + nuc[c - 1];
  }
}

}  // namespace gradient
