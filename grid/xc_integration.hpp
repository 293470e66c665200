// Basis functions and spin densities on a point set, the exchange-correlation
// potential matrix and energy, and the electronic energy terms.
//
//   baslist(4,ngrid,nbas)  value, d/dx, d/dy, d/dz of every basis function at
//                          every point (A^-3/2, A^-5/2)
//   srho(8,ngrid)          rho_a, rho_b, grad rho_a, grad rho_b per point
//   rho(nbas,nbas,2)       spin density matrices (only the lower triangle is read)
//   vxc(nbas,nbas,2)       exchange-correlation potential matrix, eV
//
// All arrays are caller-owned and column-major; scratch is allocated inside.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "grid/basis_source.hpp"
#include "grid/block_plan.hpp"
#include "grid/functionals.hpp"
#include "grid/shells_on_atoms.hpp"

namespace grid {

// One contracted function (L, M) of K primitives (exponents expnt(K), coefficients
// of normalised primitives ccoef(K)) centred at centre(3): out(4,ngrid).
void list_basefn(int l, int m, int k, const double* expnt, const double* ccoef, const double* centre,
                 int64_t ngrid, foundation::CMat sxyz, foundation::Mat out);

void list_basis(const ShellsOnAtoms& shells, int64_t ngrid, foundation::CMat sxyz, foundation::Arr3 baslist);

// The shell tables a host passes, at xyz(3,natom), after each shell's type,
// primitives, atom (among natom) and functions (among nbas) are checked;
// `where` is the exported procedure that a refusal names.
ShellsOnAtoms host_shells(int64_t natom, const double* xyz, int64_t nbas, int64_t nshell, const int32_t* shltyp,
                          const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
                          const double* expnt, const double* ccoef,
                          std::source_location where = std::source_location::current());

void list_density(int32_t nbas, foundation::CArr3 rho, int64_t ngrid, foundation::CArr3 baslist,
                  foundation::Mat srho);
void list_density(int32_t nbas, foundation::CArr3 rho, const BlockPlan& plan, const BasisSource& basis,
                  foundation::Mat srho);

// Grid-integrated electron numbers (N_alpha, N_beta, N_alpha + N_beta).
void intg_density(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, double* nelgrid);

// sum_i f(i) w(i), serially in ascending i; 0 when n < 1.
double integmain(int64_t n, const double* f, const double* w);

struct XcMatrixInput {
  int32_t nbas, nshell;
  foundation::CIMat shpairflag;  // (nshell,nshell)
  foundation::CIMat pp2tp;       // (2,nbas)
  int64_t ngrid;
  foundation::CVec wght;         // (ngrid)
  BasisSource baslist;           // (4,ngrid,nbas), stored or evaluated
  foundation::CMat srho;         // (8,ngrid)
};

// vxc(i,j,s) = sum_g w [ v_s f_i f_j + (2 v_ss grad rho_s + v_ab grad rho_s') . grad(f_i f_j) ]
// for i = j and for flagged shell pairs; other elements are 0.
void calcvxchcorr_sub(const XcMatrixInput& in, VxcRoutine routine, double xfrac, foundation::Arr3 vxc);
void calcvxchcorr_sub(const XcMatrixInput& in, const BlockPlan& plan, VxcRoutine routine, double xfrac,
                      foundation::Arr3 vxc);
// Selects the potential routine by name; stops on an unknown name.
void calcvxchcorr(const XcMatrixInput& in, foundation::CField dfname, double xfrac, foundation::Arr3 vxc);
void calcvxchcorr(const XcMatrixInput& in, const BlockPlan& plan, foundation::CField dfname, double xfrac,
                  foundation::Arr3 vxc);
// The same matrix and, from the same evaluation of the functional at each
// point, exc = (E_xc, E_x, E_c) in eV, equal to what energyexc gives for
// srho: a Kohn-Sham cycle evaluates the functional once per point.
void calcvxchcorr(const XcMatrixInput& in, const BlockPlan& plan, foundation::CField dfname, double xfrac,
                  foundation::Arr3 vxc, double* exc);

// list_density of rho into srho (in.srho is not read), then the matrix
// (and, with exc, the energies) of the calcvxchcorr above, in one pass over
// the blocks: each block's functions are loaded once for its densities and
// its products.  The same bits as the two calls.
void density_and_vxc(const XcMatrixInput& in, const BlockPlan& plan, foundation::CArr3 rho, foundation::Mat srho,
                     foundation::CField dfname, double xfrac, foundation::Arr3 vxc, double* exc);

// exc = (E_xc, E_x, E_c) in eV.
void energyexc_sub(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, ExcRoutine routine, double xfrac,
                   double* exc);
void energyexc(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, foundation::CField dfname, double xfrac,
               double* exc);

// eele = (kinetic + potential, kinetic, nuclear attraction + half two-electron),
// each a compensated sum.  Returns the sum of the terms' magnitudes,
// sum |rho| (|T| + |Vne| + |V|/2), the scale of the energy's rounding error.
double energyedx(int32_t n, foundation::CMat t, foundation::CMat vne, foundation::CArr3 v, foundation::CArr3 rho,
                 double* eele);

}  // namespace grid
