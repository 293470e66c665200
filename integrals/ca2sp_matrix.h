/* Cartesian-to-spherical transforms of integral blocks.  The two read-only
   tables, column-major: matd(6,6) (columns xx, xy, xz, yy, yz, zz; rows d M = -2..2 and r^2) and
   matf(7,10) (columns xxx ... zzz; rows f M = -3..3).  rotvtemp<i><t> applies
   transform t (5: five d rows, 6: six d rows, 7: seven f rows) in place to
   index i (t, u, v, w = 1..4) of vtemp(10,10,10,10); its first three arguments
   are the component counts of the other three indices in index order, at
   most 10 each (a count <= 0 changes nothing).
   matford and matforf copy the tables into A (6,6) and A (7,10). */
#ifndef VOD_INTEGRALS_CA2SP_MATRIX_H
#define VOD_INTEGRALS_CA2SP_MATRIX_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API extern const double ca2sp_matrix_matd[36];
RUZEVOD_API extern const double ca2sp_matrix_matf[70];
RUZEVOD_API void rotvtempt5(const int32_t* n2, const int32_t* n3, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempt6(const int32_t* n2, const int32_t* n3, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempt7(const int32_t* n2, const int32_t* n3, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempu5(const int32_t* n1, const int32_t* n3, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempu6(const int32_t* n1, const int32_t* n3, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempu7(const int32_t* n1, const int32_t* n3, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempv5(const int32_t* n1, const int32_t* n2, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempv6(const int32_t* n1, const int32_t* n2, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempv7(const int32_t* n1, const int32_t* n2, const int32_t* n4, double* vtemp);
RUZEVOD_API void rotvtempw5(const int32_t* n1, const int32_t* n2, const int32_t* n3, double* vtemp);
RUZEVOD_API void rotvtempw6(const int32_t* n1, const int32_t* n2, const int32_t* n3, double* vtemp);
RUZEVOD_API void rotvtempw7(const int32_t* n1, const int32_t* n2, const int32_t* n3, double* vtemp);
RUZEVOD_API void matford(double* A);
RUZEVOD_API void matforf(double* A);

VOD_END_C

#endif
