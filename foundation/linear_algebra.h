/* Dense linear algebra: symmetric, generalised symmetric and general real
   eigensolvers, Cholesky factorisation, the dense inverse and the sorts that
   order eigenpairs.

   Matrices are column-major with a leading dimension (lda, ldb, ldv) of at
   least their row count; every argument is passed by reference.  ILL is the
   status: 0 success, 30000 invalid arguments, 1 failed Cholesky factorisation
   of the metric (ghqrvd, ghqrud) or zero matrix (heqrvd), 2 when a QR
   iteration does not converge within its step limit or the matrix holds a
   value that is not finite, and the failing column from cholfd and minvd.
   On entry ILL is a request: nonzero asks hoqrvd, hoqrud, ghqrvd, ghqrud for
   eigenvectors and tells cholfd that A already holds its factor; for the sorts
   nonzero means descending; for heqrvd 0 is unsorted, positive descending and
   negative ascending modulus.  The procedures print nothing and never stop. */
#ifndef VOD_FOUNDATION_LINEAR_ALGEBRA_H
#define VOD_FOUNDATION_LINEAR_ALGEBRA_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Eigenvalues w(n), descending, of the symmetric A(lda,n) (upper triangle
   read); with ILL != 0 on entry the orthonormal eigenvectors replace A, column
   j belonging to w(j).  work(n) is scratch; eps is the relative tolerance
   (raised to at least 2e-16). */
RUZEVOD_API void hoqrvd(double* a, const int32_t* lda, const int32_t* n, double* w, double* work,
                        const double* eps, int32_t* ill);
/* As hoqrvd, ordered by descending absolute value. */
RUZEVOD_API void hoqrud(double* a, const int32_t* lda, const int32_t* n, double* w, double* work,
                        const double* eps, int32_t* ill);

/* Generalised eigenvalues w(n), descending, of A x = w B x with B positive
   definite (upper triangles of A(lda,n) and B(lda,n) read); with ILL != 0 on
   entry the B-orthonormal eigenvectors replace A.  The Cholesky factor U
   (B = U^T U) is left in the upper triangle of B; eps < 0 reuses it. */
RUZEVOD_API void ghqrvd(double* a, double* b, const int32_t* lda, const int32_t* n, double* w,
                        double* work, const double* eps, int32_t* ill);
/* As ghqrvd, ordered by descending absolute value. */
RUZEVOD_API void ghqrud(double* a, double* b, const int32_t* lda, const int32_t* n, double* w,
                        double* work, const double* eps, int32_t* ill);
/* Cholesky factor U (A = U^T U) over the upper triangle of A(lda,n), skipped
   when ILL != 0 on entry (A then holds U); the nrhs columns of B(ldb,nrhs) are
   replaced by the solutions of A x = b; det != 0 on entry returns det(A). */
RUZEVOD_API void cholfd(double* a, const int32_t* lda, const int32_t* n, double* b, const int32_t* ldb,
                        const int32_t* nrhs, double* det, const double* eps, int32_t* ill);

/* Eigenvalues wr + i wi of the general real A(lda,n) (destroyed), n >= 3: a
   conjugate pair stands at j, j+1 with wi(j) > 0 first.  ILL on entry: 0
   leaves the QR order, > 0 sorts by descending, < 0 by ascending modulus.
   Unit eigenvectors vr + i vi (lda,n) of positions 1..m (both members of a
   pair at m); vi is also scratch, iwork(2,n) and cwork(2,n) are scratch. */
RUZEVOD_API void heqrvd(double* a, const int32_t* lda, const int32_t* n, double* wr, double* wi, double* vr,
                        double* vi, const int32_t* m, const double* eps, int32_t* iwork, double* cwork,
                        int32_t* ill);
/* x(n) ascending (ILL = 0 on entry) or descending (ILL != 0). */
RUZEVOD_API void sortdk(const int32_t* n, double* x, int32_t* ill);
/* As sortdk, idx(n) moved with x. */
RUZEVOD_API void sortdi(const int32_t* n, double* x, int32_t* idx, int32_t* ill);
/* As sortdk, the columns of V(ldv,n) (nrow rows each) moved with x; idx(n)
   and buf(nrow) are scratch. */
RUZEVOD_API void srtvdd(const int32_t* n, double* x, double* v, const int32_t* ldv, const int32_t* nrow,
                        int32_t* idx, double* buf, int32_t* ill);

/* All eigenvalues w(n) of the symmetric A(lda,n) (upper triangle read; A
   destroyed), descending for m >= 0 and ascending for m < 0, and the unit
   eigenvectors of w(1..|m|) in V(lda,|m|); work(6n) is scratch. */
RUZEVOD_API void hqriid(double* a, const int32_t* lda, const int32_t* n, double* w, double* v, const int32_t* m,
                        const double* eps, double* work, int32_t* ill);
/* A(lda,n) replaced by its inverse, 1 <= n <= 1000; ILL = i when the largest
   pivot candidate of column i is below eps. */
RUZEVOD_API void minvd(double* a, const int32_t* lda, const int32_t* n, const double* eps, int32_t* ill);

VOD_END_C

#endif
