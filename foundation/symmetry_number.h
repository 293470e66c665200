/* Rotational symmetry number of a molecule from its positions xyz(3, natom)
   (angstrom) and element symbols smb (natom fields of 2 characters).
   Matrices are 3x3 column-major; angles in radians; logical results are 1
   for true and 0 for false. */
#ifndef VOD_SYMMETRY_NUMBER_H
#define VOD_SYMMETRY_NUMBER_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void symmetry_number_calculate_sigma(const int32_t* natom, const char* smb, const double* xyz, int32_t* sigma);
RUZEVOD_API void symmetry_number_get_rot_mat(const double* axis, const double* angle, double* R);
RUZEVOD_API int32_t symmetry_number_is_symmetric(const int32_t* natom, const char* smb, const double* xyz, const double* axis, const double* angle);
RUZEVOD_API int32_t symmetry_number_is_duplicate(const double* R, const double* list, const int32_t* n);
RUZEVOD_API void symmetry_number_jacobi(double* A, double* V);
VOD_END_C

#endif
