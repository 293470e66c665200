// Values of the wave function at points in space and on the rectangular grid
// of the cube files: orbitals, spin densities, the electrostatic potential of
// nuclei and electrons, and the average local ionization energy.
//
// Positions are in angstrom.  Basis functions are
//   phi_mu(r) = sum_k ccoef(k,a,I) pgf(L, M, expnt(k,I), R_I, r)
// for slot a of shell I (mu = tp2pp(a,I), (L,M) = lmsh(:,a,I)), so orbitals
// come out in angstrom^-3/2, densities in angstrom^-3, the potential in
// e/angstrom and the ionization energy in eV.  Matrices: corb, rho (n,n,2);
// eorb (n,2); S (n,n); espi (n,n).  Grid values v(nx,ny,nz[,4]) run x fastest.
//
// The point routines are re-entrant; the grid routines fill their arrays in
// one team of 8 threads, each thread taking a contiguous block of z planes.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"
#include "output/cube_grid.hpp"

namespace output {

using integrals::BasisView;

// The kept shell pairs: tu(:, shpairlist(p)) for p = 1..NofShPair.
struct ShellPairs {
  int32_t NofShPair = 0;
  foundation::CIVec shpairlist;
  foundation::CIMat tu;
};

// ---- orbitals and densities ----
// phi(nbas) = every basis function at r.
void basis_values(foundation::CMat xyz, const BasisView& b, const double* r, double* phi);
// Orbital j of spin s at r.
double combine(foundation::CMat xyz, const BasisView& b, foundation::CArr3 corb, int32_t j, int32_t s,
               const double* r);
// Both spin densities at r; phi is scratch of nbas values.
void density(foundation::CMat xyz, int64_t nbas, const BasisView& b, foundation::CArr3 rho, const double* r,
             double& ra, double& rb, double* phi);
void density(foundation::CMat xyz, int64_t nbas, const BasisView& b, foundation::CArr3 rho, const double* r,
             double& ra, double& rb);
// spinnuc(A) = rho_alpha - rho_beta at every atom, ghosts included.
void spin_density(foundation::CMat xyz, int64_t nbas, const BasisView& b, foundation::CArr3 rho,
                  foundation::Vec spinnuc);
// Orbital (type 1) or its square (type 2) on the grid; another type stops.
void plot_mo(foundation::CMat xyz, const BasisView& b, foundation::CArr3 corb, int32_t j, int32_t s, int32_t type,
             const CubeGrid& g, double* v);
// Planes 1..4 of v(nx,ny,nz,4): rho_a + rho_b, rho_a - rho_b, rho_a, rho_b.
void plot_dn(foundation::CMat xyz, int64_t nbas, const BasisView& b, foundation::CArr3 rho, const CubeGrid& g,
             double* v);

// ---- electrostatic potential ----
// Sum of Zatom(A)/|C - R_A| over the atoms; a nucleus within 1e-8 angstrom
// of C is left out, so that a point on a nucleus gets the finite potential
// of all the other charges (the potential that nucleus feels).  The cube
// (plot_po) gives such a nucleus its term's mean over the point's grid cell.
double nuclearpot(foundation::CIVec Zatom, foundation::CMat xyz, const double* C);
// Mean of 1/r over the box hx x hy x hz centred on r = 0: the nuclear term a
// cube point on a nucleus (within 1e-8 angstrom) takes for that nucleus.
double cell_mean_inverse_distance(double hx, double hy, double hz);
// out(7,7) = <phi_a of shell I| 1/|r-C| |phi_b of shell J>, slot order of the
// shell tables; primitive pairs with ab/(a+b) |A-B|^2 above ovlpcut skipped.
void calcespi_sub(foundation::CMat xyz, const BasisView& b, double ovlpcut, const double* C, int32_t I, int32_t J,
                  double* out);
// espi(n,n) over the kept shell pairs, zero elsewhere.
void calcespi(foundation::CMat xyz, const BasisView& b, const ShellPairs& pairs, double ovlpcut, const double* C,
              foundation::Mat espi);
// Rotation of one index of the Cartesian block B(10,10) to real solid
// harmonics: index 1 (rows) or 2 (columns), kind 5 (five d functions), 6
// (six d functions, r^2 last) or 7 (seven f functions); `count` columns or
// rows of the other index are processed.
void rotetmp(int index, int kind, int32_t count, double* B);
// Potential [e/angstrom] on the grid.
void plot_po(foundation::CIVec Zatom, foundation::CMat xyz, int64_t nbas, const BasisView& b, const ShellPairs& pairs,
             double ovlpcut, foundation::CArr3 rho, const CubeGrid& g, double* v);

// ---- average local ionization energy ----
// sum over occupied orbitals |eorb| psi^2 / (rho_a + rho_b) [eV] at r; the
// occupied counts are nint(tr(P_s S)).
double ionization(foundation::CMat xyz, int64_t nbas, const BasisView& b, foundation::CMat S,
                  foundation::CArr3 rho, foundation::CMat eorb, foundation::CArr3 corb, const double* r);
void plot_io(foundation::CMat xyz, int64_t nbas, const BasisView& b, foundation::CMat S, foundation::CArr3 rho,
             foundation::CMat eorb, foundation::CArr3 corb, const CubeGrid& g, double* v);

}  // namespace output
