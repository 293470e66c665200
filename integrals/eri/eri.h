/* Two-electron repulsion integrals over contracted Cartesian Gaussian shells.

   All quantities in atomic units (bohr, 1/bohr^2, Hartree); arrays
   column-major with 1-based formulas; every argument by reference.  Every
   procedure is re-entrant: it keeps no state, writes only its outputs and
   reads only constant tables, so any number of threads may call it at once.

   Quartet block V(maxdim,maxdim,maxdim,maxdim):
     V(c4, c3, c2, c1) = (phi1_c1 phi2_c2 | phi3_c3 phi4_c4),
   electron 1 in shells 1, 2 and electron 2 in shells 3, 4.  A shell of
   angular momentum l returns ncomp components: 1 (s), 3 (p), (l+1)(l+2)/2
   normalised Cartesian components (x^l first, decreasing power of x, then of
   y; each scaled to the norm of x^l), or 2l+1 real solid harmonics
   (m = -l..l).  coef already holds the normalisation of the x^l component. */
#ifndef VOD_INTEGRALS_ERI_H
#define VOD_INTEGRALS_ERI_H

#include "foundation/export.h"

VOD_BEGIN_C

/* The quartet entry.  V (maxdim^4, out) is zeroed, then filled for
   c_s <= ncomp(s).  expnt, coef (mxprsh,4): exponents and coefficients of
   the primitives of shells 1..4; xyz (3,4): centres; nprim(4), l(4), ncomp(4);
   cut: primitive pairs with a b |AB|^2/(a+b) above cut are left out (30.0).
   Quartets of s, p and d shells go to the axis-frame driver, others with
   l <= 6 to Rys quadrature; l > 6 stops the run. */
RUZEVOD_API void int2elec(double* V, const double* expnt, const double* coef, const double* xyz,
                          const int32_t* nprim, const int32_t* l, const int32_t* ncomp,
                          const int32_t* maxdim, const int32_t* mxprsh, const double* cut);

/* Axis-frame driver for quartets of s, p and d shells (same arguments as
   int2elec; V must be zero on entry outside the quartet's elements). */
RUZEVOD_API void int2phmd(double* V, const double* expnt, const double* coef, const double* xyz,
                          const int32_t* nprim, const int32_t* l, const int32_t* ncomp,
                          const int32_t* maxdim, const int32_t* mxprsh, const double* cut);

/* Rys-quadrature driver (same arguments as int2elec; every l in 0..6, V zero
   on entry).  Stops when mxprsh > 30 or maxdim > 28. */
RUZEVOD_API void int2rys(double* V, const double* expnt, const double* coef, const double* xyz,
                         const int32_t* nprim, const int32_t* l, const int32_t* ncomp,
                         const int32_t* maxdim, const int32_t* mxprsh, const double* cut);

/* Rys-quadrature work routine: the ten int2rys arguments, then the caller's
   scratch: cartblk W(nc4,nc3,nc2,nc1), brapair, ketpair (3,900: p, 1/(2p),
   K_ab / q, 1/(2q), K_cd with 2 pi^2.5), bracen, ketcen (3,900: P, Q),
   braoff, ketoff (3,900: P - B, Q - D), nc(4) = Cartesian counts. */
RUZEVOD_API void int2rys2(double* V, const double* expnt, const double* coef, const double* xyz,
                          const int32_t* nprim, const int32_t* l, const int32_t* ncomp,
                          const int32_t* maxdim, const int32_t* mxprsh, const double* cut,
                          double* cartblk, double* brapair, double* ketpair, double* bracen,
                          double* ketcen, double* braoff, double* ketoff, const int32_t* nc);

/* Rys nodes t(n) (descending, in (0,1)) and weights w(n) with
   sum_i w_i t_i^k = F_k(X) for k = 0..2n-1; n = 1..13, X >= 0. */
RUZEVOD_API void rysquad(const double* X, double* t, double* w, const int32_t* n);

/* Boys function table: (11,9,40), coefficient (i+1, m+1, k+1) of T^i of the
   polynomial for F_m(T) on k <= T < k+1. */
RUZEVOD_API extern const double fmtgrid_fgrid[3960];

VOD_END_C

#endif
