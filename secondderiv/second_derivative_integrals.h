/* Second-derivative two-electron integrals.

   Kernels (atomic units): <X><Y>sh_dd2eri, X and Y each one of i, j, k, l
   (the first to fourth shell of a Cartesian quartet), add
   d2(ij|kl)/dX_p dY_q to dd2buf(ddim,ddim,ddim,ddim,3,3), element
   (k4,k3,k2,k1,p,q): k_s the normalised Cartesian component of shell s
   (fourth fastest), p the direction of X's centre, q that of Y's centre;
   Hartree/bohr^2.  expnt, coef (mxprsh,4), xyz (3,4) bohr, nprim(4), l(4),
   ncomp(4) as for the first-derivative kernels; X has l 0..5 and covers its
   (l+1)(l+2)/2 components, except that for X = k with Y = k or l, and for
   X = l, a count 2l+1 with l >= 2 gives X's real solid harmonics in slots
   1..2l+1.  wdim is the extent of the first-derivative block, idim that of
   its integral block (X raised twice when X = Y).  The limits are checked;
   a violation stops the run.  Each call allocates its own scratch.

   Quartet block (eV/angstrom^2): scndvint_sub fills d2vint(9,7,7,7,7) with
   d2(pq|rs)/dR_A,x dR_B,y, d = x + 3(y-1) fastest, then the functions of
   shells P, Q, R, S (slot order of the shell tables, P fastest) for atoms A
   and B; xyz(3,natom) in angstrom; natom and ovlpcut are not read.  Work
   blocks: dd2buf(10,10,10,10,3,3), tmpsvi(9,10,10,10,10).  Everything is
   re-entrant. */
#ifndef VOD_SECONDDERIV_SECOND_DERIVATIVE_INTEGRALS_H
#define VOD_SECONDDERIV_SECOND_DERIVATIVE_INTEGRALS_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void iish_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void ijsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void iksh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void ilsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void jish_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void jjsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void jksh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void jlsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void kish_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void kjsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void kksh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void klsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void lish_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void ljsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void lksh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);
RUZEVOD_API void llsh_dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim, const int32_t* idim, const int32_t* mxprsh, const double* cut);

RUZEVOD_API void scndvint_sub(const int32_t* A, const int32_t* B, const int32_t* natom, const double* xyz, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S, double* d2vint);
/* Parts (1 or 2) and flags (1 = pure p) are given S first, P last. */
RUZEVOD_API void shiftdd2eri(const int32_t* part_S, const int32_t* part_R, const int32_t* part_Q, const int32_t* part_P, double* dd2buf);
RUZEVOD_API void reordertmpsvi(const int32_t* flag_S, const int32_t* flag_R, const int32_t* flag_Q, const int32_t* flag_P, double* tmpsvi);
/* rottmpsvi<t|u|v|w = P|Q|R|S><5 d, 6 d with r^2, 7 f>: the Cartesian counts
   of the other three shells in quartet order (at most 10 each), then tmpsvi
   in/out. */
RUZEVOD_API void rottmpsvit5(const int32_t* nQ, const int32_t* nR, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsvit6(const int32_t* nQ, const int32_t* nR, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsvit7(const int32_t* nQ, const int32_t* nR, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviu5(const int32_t* nP, const int32_t* nR, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviu6(const int32_t* nP, const int32_t* nR, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviu7(const int32_t* nP, const int32_t* nR, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviv5(const int32_t* nP, const int32_t* nQ, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviv6(const int32_t* nP, const int32_t* nQ, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviv7(const int32_t* nP, const int32_t* nQ, const int32_t* nS, double* tmpsvi);
RUZEVOD_API void rottmpsviw5(const int32_t* nP, const int32_t* nQ, const int32_t* nR, double* tmpsvi);
RUZEVOD_API void rottmpsviw6(const int32_t* nP, const int32_t* nQ, const int32_t* nR, double* tmpsvi);
RUZEVOD_API void rottmpsviw7(const int32_t* nP, const int32_t* nQ, const int32_t* nR, double* tmpsvi);

VOD_END_C

#endif
