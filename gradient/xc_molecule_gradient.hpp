// The three exchange-correlation terms of the nuclear gradient of every atom
// at once, eV/angstrom, with the numbers of gradexchcorr and gradweight +
// gradweightexc atom by atom (gradient/xc_gradient.hpp) to rounding and to the
// negligible cell functions that grid/cell_partition.hpp drops, and the
// grid-motion term as the limit of gradgridexc's central differences.
//
// One pass over blocks of at most 64 points of one atom's grid, each block
// with only the basis functions significant on it (as the Kohn-Sham matrix
// is built):
//   - potential term: with Q_s = P_s phi and U_s = P_s (X_s . grad phi) over
//     the block's functions (flagged shell pairs only, as calcpxpy reads P),
//     d rho/dR lands on the atom of each function mu:
//       g_A,c = -2 sum_s sum_p sum_{mu on A} [ Q_s(mu,p) (w v_s d_c phi_mu + X_s . grad d_c phi_mu)
//                                             + d_c phi_mu U_s(mu,p) ];
//   - weight term: every atom's derivative of the point's cell weight;
//   - grid-motion term of the block's own atom: since moving every nucleus,
//     function and point together leaves E_xc unchanged, it is minus the
//     potential and weight terms of all atoms at the block's points
//     (sum_A d/dR_A at a fixed point = -d/dr), exactly the derivative that
//     gradgridexc takes by differences of step 1e-5 angstrom.
// Cost: about that of two Kohn-Sham matrix builds, growing with the molecule
// as the SCF does.  Opens one team; scratch per thread lives for the call.
#pragma once

#include "foundation/array_view.hpp"
#include "gradient/xc_gradient.hpp"

namespace gradient {

// The three terms of every atom into pot, wgt and grd, each (3,natom) and
// overwritten.  shells: the basis at grids.xyz; shpairflag (nshell,nshell);
// density: rho with baslist and srho on the molecular grid of `grids`.
void xc_molecule_terms(const grid::ShellsOnAtoms& shells, foundation::CIMat shpairflag,
                       const grid::AtomicGrids& grids, const XcGridDensity& density, const grid::XcRoutines& r,
                       double xfrac, foundation::Mat pot, foundation::Mat wgt, foundation::Mat grd);

}  // namespace gradient
