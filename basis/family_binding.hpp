// Binding of the C arguments of the exported family routines: every exported
// family or range routine is one call of these, which wrap the caller's arrays
// in views of the atom-shell-block extents and call the family engine.
//
//   shltypatm(9), zeta(7), lmsh(2,7,9), kcntr(9), ncart(7,9),
//   lmncart(3,3,7,9), cfcart(3,7,9), expnt(6,9), ccoef(6,7,9)
#pragma once

#include <cstdint>

#include "basis/basis_family.hpp"

namespace basis {

AngularBlock bind_angular(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart,
                          double* cfcart);
RadialBlock bind_radial(double* expnt, double* ccoef);

void c_zatmnshl(Family f, bool cform, const int32_t* z, int32_t* nshl, int32_t* shltypatm,
                int32_t* nbf);
void c_zatmzeta(Family f, const int32_t* z, double* zeta);
void c_makelmlmn(Family f, const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart,
                 int32_t* lmncart, double* cfcart);
void c_makelmlmn_range(Family f, Range r, int32_t* lmsh, int32_t* kcntr, int32_t* ncart,
                       int32_t* lmncart, double* cfcart);
void c_makeklmg(Family f, const int32_t* z, const double* zeta, double* expnt, double* ccoef);
void c_makeklmg_range(Family f, Range r, const int32_t* z, const double* zeta, double* expnt,
                      double* ccoef);

}  // namespace basis
