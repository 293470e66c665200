// The three exchange-correlation terms of the nuclear gradient of one atom A,
// eV/angstrom.  E_xc = sum_p w_p F(rho_a, rho_b, gamma_aa, gamma_bb, gamma_ab)(r_p)
// changes with R_A through
//   - the basis functions on A, at fixed points and weights (potential term),
//   - the fuzzy-cell weights, at fixed points and density (weight term),
//   - the points of A's own atomic grid, which travel with A (grid-motion term);
// the three together are dE_xc/dR_A, none of them alone.
//
// Shells are read through grid::ShellsOnAtoms (basis centres at its xyz),
// the density matrices rho(nbas,nbas,2) through their lower triangles as
// grid::list_density reads them.  The functional is chosen by name from the
// grid subsystem's table; an unknown name stops the run with the caller's
// message.  Scratch lives for one call; every procedure opens its own teams.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "gradient/derivative_primitives.hpp"
#include "grid/functionals.hpp"
#include "grid/molecular_grid.hpp"
#include "grid/xc_integration.hpp"

namespace gradient {

// The converged density on the molecular grid: baslist and srho belong to
// the points sxyz and to rho (baslist stored or evaluated).
struct XcGridDensity {
  foundation::CArr3 rho;      // (nbas,nbas,2)
  int64_t ngrid;
  foundation::CMat sxyz;      // (3,ngrid), angstrom
  foundation::CVec wght;      // (ngrid), angstrom^3
  grid::BasisSource baslist;  // (4,ngrid,nbas)
  foundation::CMat srho;      // (8,ngrid)
};

// The routines a functional name selects; stops with " Wrong DFname in
// <routine>." and the list of accepted names when there are none.
grid::XcRoutines xc_routines_or_stop(foundation::CField dfname, std::string_view routine);

// ---- potential term ----
// Derivative densities at one point r for the functions mu of the shells
// shells[0]..shells[1] (those of atom A, centred at RA) and their partners nu
// of flagged shell pairs:
//   px(c,s)     = sum_mu sum_nu P_s(nu,mu) chi_nu d_c chi_mu                        (3,2)
//   pxpy(c,k,s) = sum_mu sum_nu P_s(nu,mu) (chi_nu d_k d_c chi_mu + d_k chi_nu d_c chi_mu)  (3,3,2)
// chi and its gradient from bas: component i (value, x, y, z) of function j
// at bas[i + fstride (j-1)]; the second derivatives from the primitives.
// Both outputs are overwritten.  Pure; called from many threads at once.
void calcpxpy(const int32_t* shells, const double* RA, const grid::ShellsOnAtoms& s, foundation::CIMat shpairflag,
              foundation::CArr3 rho, const double* r, const double* bas, int64_t fstride, double* pxpy, double* px);

// g_c = sum_p w_p (-2)(A1 + A2), with A_s = F_rho_s X_s,c + (2 F_gamma_ss grad rho_s
// + F_gamma_ab grad rho_s') . Y_s,c from calcpxpy: dF(r_p)/dR_A,c at fixed points.
// a2sh(2,natom) first and last shell per atom; shpairflag(nshell,nshell).
Triple gradexc_sub(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CIMat a2sh, foundation::CIMat shpairflag,
                   const XcGridDensity& d, grid::VxcRoutine vxcfn, double xfrac);
Triple gradexchcorr(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CIMat a2sh,
                    foundation::CIMat shpairflag, const XcGridDensity& d, foundation::CField dfname, double xfrac);

// ---- weight term ----
// g = sum_p F(r_p) (gx, gy, gz)(p): gx, gy, gz (ngrid) the weight derivatives
// of grid::gradweight for atom A, F the functional's xc energy density.
Triple gradwgexc_sub(grid::ExcRoutine excfn, double xfrac, int64_t ngrid, foundation::CVec gx, foundation::CVec gy,
                     foundation::CVec gz, foundation::CMat srho);
Triple gradweightexc(foundation::CField dfname, double xfrac, int64_t ngrid, foundation::CVec gx,
                     foundation::CVec gy, foundation::CVec gz, foundation::CMat srho);
// The same sums with the energy density e(ngrid) at the points given.
Triple weight_sums(int64_t ngrid, foundation::CVec gx, foundation::CVec gy, foundation::CVec gz, foundation::CVec e);

// ---- grid-motion term ----
// Central differences (step 1e-5 angstrom, order +x, -x, +y, -y, +z, -z) of
// E_A(d) = sum_i wghtpt_i fuzzy_A(R_A + s_i + d) F(R_A + s_i + d) over A's
// atomic points, nuclei and basis functions unmoved.  Reads of `grids` the
// natom, xyz, kind, sxyzpt, wghtpt and nsmplpt members.
Triple gradgrexc_sub(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CArr3 rho,
                     const grid::AtomicGrids& grids, grid::ExcRoutine excfn, double xfrac);
Triple gradgridexc(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CArr3 rho,
                   const grid::AtomicGrids& grids, foundation::CField dfname, double xfrac);

}  // namespace gradient
