/* Working-set copies, displaced geometries and field vectors, block
   embedding, scale-factor conversion, spin-restriction tests, and two small
   host helpers.  Arrays are column-major, spin last. */
#ifndef VOD_WORKING_SET_H
#define VOD_WORKING_SET_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Copies the Hartree-Fock set: shpairflag (nshell,nshell); S, X, T, Vne
   (n,n); dipint (n,n,3); gamma, rho, qmt (n,n,2); sources first. */
RUZEVOD_API void storehf(const int32_t* nshell, const int32_t* n, const int32_t* shpairflag, const double* S, const double* X, const double* T, const double* Vne, const double* dipint, const double* gamma, const double* rho, const double* qmt, int32_t* shpairflag2, double* S2, double* X2, double* T2, double* Vne2, double* dipint2, double* gamma2, double* rho2, double* qmt2);
/* Copies the Kohn-Sham additions: vdx (n,n,2), sxyz (3,ngrid), wght (ngrid),
   srho (8,ngrid), eele (3), exc (3); sources first. */
RUZEVOD_API void storeks(const int32_t* n, const int32_t* ngrid, const double* vdx, const double* sxyz, const double* wght, const double* srho, const double* eele, const double* exc, double* vdx2, double* sxyz2, double* wght2, double* srho2, double* eele2, double* exc2);
/* xyzp, xyzm (3,natom): xyz with coordinate k of atom iatom moved by +h, -h. */
RUZEVOD_API void posiplusmnus(const int32_t* k, const int32_t* iatom, const double* h, const int32_t* natom, const double* xyz, double* xyzp, double* xyzm);
/* f(3,6): the fields (E,0,0), (-E,0,0), (0,E,0), (0,-E,0), (0,0,E), (0,0,-E). */
RUZEVOD_API void eextplusmnus(const double* E, double* f);
/* Copies A(a1,a2,a3) into the leading block of B(b1,b2,b3). */
RUZEVOD_API void embe3dim(const int32_t* a1, const int32_t* a2, const int32_t* a3, const double* A, const int32_t* b1, const int32_t* b2, const int32_t* b3, double* B);
/* zeta(7) *= c. */
RUZEVOD_API void convzeta(const double* c, double* zeta);
/* flag = 1 when the spin densities of P(n,n,2) agree. */
RUZEVOD_API void isrestricted(const int32_t* n, const double* P, int32_t* flag);
/* flag = 1 when the occupied alpha and beta orbitals of C(n,n,2) give the
   same density (never when nalpha != nbeta). */
RUZEVOD_API void isrestricted2(const int32_t* nalpha, const int32_t* nbeta, const int32_t* n, const double* C, int32_t* flag);
/* job (20 characters) from a step count. */
RUZEVOD_API void ngrad2job(const int32_t* ngrad, char* job);
/* Sorts a(n) ascending in place. */
RUZEVOD_API void bubblesort(const int32_t* n, double* a);

VOD_END_C

#endif
