// The three exchange-correlation terms of the nuclear gradient of every atom
// at once, eV/angstrom, with the numbers of gradexchcorr, gradweight +
// gradweightexc and gradgridexc atom by atom (gradient/xc_gradient.hpp) to
// rounding and to the cell functions below 1e-22 of the largest that
// grid/cell_partition.hpp drops.
//
// One pass over blocks of at most 64 points of one atom's grid, each block
// with only the basis functions that are not exactly zero on it (as the
// Kohn-Sham matrix is built):
//   - potential term: with Q_s = P_s phi and U_s = P_s (X_s . grad phi) over
//     the block's functions (flagged shell pairs only, as calcpxpy reads P),
//     d rho/dR lands on the atom of each function mu:
//       g_A,c = -2 sum_s sum_p sum_{mu on A} [ Q_s(mu,p) (w v_s d_c phi_mu + X_s . grad d_c phi_mu)
//                                             + d_c phi_mu U_s(mu,p) ];
//   - weight term: every atom's derivative of the point's cell weight;
//   - grid-motion term of the block's own atom: the block's points moved by
//     +-1e-5 angstrom along x, y and z, basis, density, cell weight and
//     functional there, the six energies differenced block by block.
// Cost: that of a few Kohn-Sham matrix builds, growing with the molecule as
// the SCF does.  Opens one team; scratch per thread lives for the call.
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
