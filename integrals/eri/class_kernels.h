/* Class kernels of the axis-frame driver int2phmd, one per canonical class
   (bra|ket) of s, p and d shells, named int2 followed by the letters of the
   canonical shells 4, 3, 2, 1.  All arguments by reference.

   bra: 5 doubles per kept primitive pair of canonical shells 1, 2:
        p, 1/(2p), PB_z, PA_z, K_ab = 2 pi^2.5 c_a c_b exp(-ab|AB|^2/p)/p;
   ket: 5 doubles per pair of shells 3, 4: q, 1/(2q), -c/q, d/q,
        K_cd = c_c c_d exp(-cd|CD|^2/q)/q;
   ketcen: local centre Q, 3 doubles per ket pair; cdloc: local (x, z) of
   D - C; axmat (3,3): axmat(k, i) = molecular component i of local axis k;
   npair: (nbra, nket), either may be 0 (then zeros are stored).
   Classes 1-6 store into V (extent maxdim) by the permutation code perm
   (canonical shell k goes to V's index 5 - i_k, i_k = caller shell);
   deferred is a scratch area the driver lends (5400 doubles; not needed by
   these kernels).  Classes 7-21 fill the class block W (6,6,6,6),
   W(c4, c3, c2, c1), for c_k <= ncomp(k) of the canonical shells (a d shell
   with ncomp 6 gives Cartesian components, any other count the 5 pure ones). */
#ifndef VOD_INTEGRALS_ERI_CLASS_KERNELS_H
#define VOD_INTEGRALS_ERI_CLASS_KERNELS_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void int2ssss(double* V, const double* bra, const double* ket, const double* ketcen,
                          double* deferred, const int32_t* npair);
RUZEVOD_API void int2psss(double* V, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, double* deferred,
                          const int32_t* npair, const int32_t* maxdim, const int32_t* perm);
RUZEVOD_API void int2ppss(double* V, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, double* deferred,
                          const int32_t* npair, const int32_t* maxdim, const int32_t* perm);
RUZEVOD_API void int2psps(double* V, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, double* deferred,
                          const int32_t* npair, const int32_t* maxdim, const int32_t* perm);
RUZEVOD_API void int2ppps(double* V, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* maxdim, const int32_t* perm);
RUZEVOD_API void int2pppp(double* V, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* maxdim, const int32_t* perm);
/* The primitive loops of int2pppp: acc (729 doubles, in/out) receives, per
   CD monomial CD_x'^i CD_z'^j (slowest; i + 3 j, i, j = 0..2) and local
   component (a b | c d) (d fastest, 81), the sums over ket and bra pairs;
   int2pppp then multiplies by the monomials, rotates and stores. */
RUZEVOD_API void int2pppp2(double* acc, const double* bra, const double* ket, const double* ketcen,
                           const int32_t* npair);

RUZEVOD_API void int2dsss(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dpss(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dsps(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2ddss(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dpps(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dsds(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dspp(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2ddps(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dpds(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dppp(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2ddds(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2ddpp(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dpdp(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dddp(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);
RUZEVOD_API void int2dddd(double* W, const double* bra, const double* ket, const double* ketcen,
                          const double* cdloc, const double* axmat, const int32_t* npair,
                          const int32_t* ncomp);

/* Last level of the (dp|dp) kernel: the local block L (6,3,6,3), L(k4, k3,
   k2, k1) with p on A (k1: x, y, z), d on B, p on C, d on D (d order xx, yy,
   zz, xy, xz, yz, raw monomials), from the ket sums Y_0..Y_6 (9, 54, 126,
   180, 150, 84, 28 doubles: per total Hermite order N, blocks of bra weight
   then ket weight, Hermite index within) and the local (CD_x', CD_z'). */
RUZEVOD_API void int2dpdp1(double* L, const double* Y0, const double* Y1, const double* Y2,
                           const double* Y3, const double* Y4, const double* Y5, const double* Y6,
                           const double* cdx, const double* cdz);
/* The same for (dd|dp): L (6,6,6,3) from Y_0..Y_7 (15, 81, 204, 310, 315,
   231, 112, 36 doubles). */
RUZEVOD_API void int2dddp1(double* L, const double* Y0, const double* Y1, const double* Y2,
                           const double* Y3, const double* Y4, const double* Y5, const double* Y6,
                           const double* Y7, const double* cdx, const double* cdz);
/* Last level of (dd|dd): vloc (6,6,6,6), vloc(d, c, b, a) = (ab|cd) in the
   local frame, from the Hermite intermediates rsum0..rsum8 (25, 120, 336,
   520, 630, 504, 336, 144, 45 doubles) and (cdx, cdz).  int2dddd1 writes the
   blocks of a = xx, yy, int2dddd2 those of a = zz, int2dddd3 those of a =
   xy, xz, yz (reading five blocks of int2dddd1, which must run first). */
RUZEVOD_API void int2dddd1(double* vloc, const double* rsum0, const double* rsum1, const double* rsum2, const double* rsum3, const double* rsum4, const double* rsum5, const double* rsum6, const double* rsum7, const double* rsum8, const double* cdx, const double* cdz);
RUZEVOD_API void int2dddd2(double* vloc, const double* rsum0, const double* rsum1, const double* rsum2, const double* rsum3, const double* rsum4, const double* rsum5, const double* rsum6, const double* rsum7, const double* rsum8, const double* cdx, const double* cdz);
RUZEVOD_API void int2dddd3(double* vloc, const double* rsum0, const double* rsum1, const double* rsum2, const double* rsum3, const double* rsum4, const double* rsum5, const double* rsum6, const double* rsum7, const double* rsum8, const double* cdx, const double* cdz);

VOD_END_C

#endif
