// Second moments and quadrupole of the molecule.
//   qpli (n,n,3,3): <mu| r_i r_j |nu> in Å² about the coordinate origin, all
//   nine planes stored; rho (n,n,2); xyz (3,natom) in Å; 3x3 results in e·Å².
#pragma once

#include <cstdint>

namespace output {

// N_ij = sum_A Zatom(A) R_Ai R_Aj.
void nucl_quadrapole(int32_t natom, const int32_t* zatom, const double* xyz, double* nuc);
// E_ij = -sum_{mu,nu} (Pa+Pb)(mu,nu) qpli(mu,nu,i,j).
void elec_quadrapole(int32_t n, const double* qpli, const double* rho, double* ele);
// M = N + E; Q = (3M - tr(M) I)/2; principal: eigenvalues of Q, descending.
void quadrapole(int32_t natom, const int32_t* zatom, const double* xyz, int32_t n, const double* qpli,
                const double* rho, double* m, double* q, double* principal);

// The second-moment integrals of the contracted basis functions, from the
// shell tables: shltyp, sh2a (nshell); tp2pp (7,nshell); lmsh (2,7,nshell);
// kcntr (nshell); ncart (7,nshell); lmncart (3,3,7,nshell); cfcart
// (3,7,nshell); expnt (6,nshell) in 1/Å²; ccoef (6,7,nshell).  Runs a team
// of 8 threads over the shells; every element of qpli is written.
void calcqpli(const double* xyz, int32_t n, int32_t nshell, const int32_t* shltyp, const int32_t* sh2a,
              const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
              const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
              double* qpli);

}  // namespace output
