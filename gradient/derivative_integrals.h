/* First-derivative two-electron integrals.

   Kernels (atomic units): ish_d2eri, jsh_d2eri, ksh_d2eri, lsh_d2eri add the
   derivative with respect to the centre of the first, second, third or
   fourth shell of a Cartesian quartet to dr2eri(mxcomp,mxcomp,mxcomp,mxcomp,3),
   element (k4,k3,k2,k1,c): k_i the normalised Cartesian component of shell i
   (fourth fastest), c = x, y, z slowest; Hartree/bohr.  expnt, coef
   (mxprsh,4), xyz (3,4) bohr, nprim(4), l(4), ncomp(4) as for int2elec; the
   differentiated shell has l 0..5 and always covers its (l+1)(l+2)/2
   components (ncomp = 2l+1 with l >= 2 turns them into real solid harmonics).
   Each call allocates its own scratch (maxdim^4 doubles).

   Quartet block (eV/angstrom): gradvint_sub fills dvint(3,7,7,7,7) with
   d(pq|rs)/dR_A,c of the functions of shells P, Q, R, S (slot order of the
   shell tables, P fastest after c) for atom A = iatom; xyz(3,natom) in
   angstrom; natom and ovlpcut are not read.  Work blocks: dr2eri
   (10,10,10,10,3), tmpgvi(3,10,10,10,10).  Everything is re-entrant. */
#ifndef VOD_GRADIENT_DERIVATIVE_INTEGRALS_H
#define VOD_GRADIENT_DERIVATIVE_INTEGRALS_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void ish_d2eri(double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* mxcomp, const int32_t* maxdim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void jsh_d2eri(double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* mxcomp, const int32_t* maxdim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void ksh_d2eri(double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* mxcomp, const int32_t* maxdim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void lsh_d2eri(double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* mxcomp, const int32_t* maxdim, const int32_t* mxprsh, const double* cut);

RUZEVOD_API void gradvint_sub(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S, double* dvint);
/* Parts (1 or 2) and flags (1 = pure p) are given S first, P last. */
RUZEVOD_API void shiftdr2eri(const int32_t* part_S, const int32_t* part_R, const int32_t* part_Q, const int32_t* part_P, double* dr2eri);
RUZEVOD_API void reordertmpgvi(const int32_t* flag_S, const int32_t* flag_R, const int32_t* flag_Q, const int32_t* flag_P, double* tmpgvi);
/* rottmpgvi<t|u|v|w = P|Q|R|S><5 d, 6 d with r^2, 7 f>: the function counts of
   the other three shells in quartet order (at most 10 each), then tmpgvi
   in/out. */
RUZEVOD_API void rottmpgvit5(const int32_t* nQ, const int32_t* nR, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgvit6(const int32_t* nQ, const int32_t* nR, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgvit7(const int32_t* nQ, const int32_t* nR, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviu5(const int32_t* nP, const int32_t* nR, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviu6(const int32_t* nP, const int32_t* nR, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviu7(const int32_t* nP, const int32_t* nR, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviv5(const int32_t* nP, const int32_t* nQ, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviv6(const int32_t* nP, const int32_t* nQ, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviv7(const int32_t* nP, const int32_t* nQ, const int32_t* nS, double* tmpgvi);
RUZEVOD_API void rottmpgviw5(const int32_t* nP, const int32_t* nQ, const int32_t* nR, double* tmpgvi);
RUZEVOD_API void rottmpgviw6(const int32_t* nP, const int32_t* nQ, const int32_t* nR, double* tmpgvi);
RUZEVOD_API void rottmpgviw7(const int32_t* nP, const int32_t* nQ, const int32_t* nR, double* tmpgvi);

VOD_END_C

#endif
