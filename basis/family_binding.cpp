/*
 * Converts raw C pointers into sized views and references, then calls the family engine. The two
 * bind functions hold the extents of an atom shell block in one place, and the whole-family and
 * range wrappers both use them. Nothing is allocated or checked here, so the caller's arrays must
 * have the full extents.
 */
#include "basis/family_binding.hpp"

namespace basis {

AngularBlock bind_angular(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart,
                          double* cfcart) {
  return {foundation::IArr3(lmsh, 2, 7, 9), foundation::IVec(kcntr, 9), foundation::IMat(ncart, 7, 9),
          IArr4(lmncart, 3, 3, 7, 9), foundation::Arr3(cfcart, 3, 7, 9)};
}

RadialBlock bind_radial(double* expnt, double* ccoef) {
  return {foundation::Mat(expnt, 6, 9), foundation::Arr3(ccoef, 6, 7, 9)};
}

void c_zatmnshl(Family f, bool cform, const int32_t* z, int32_t* nshl, int32_t* shltypatm,
                int32_t* nbf) {
  zatmnshl_family(f, cform, *z, *nshl, foundation::IVec(shltypatm, 9), *nbf);
}

void c_zatmzeta(Family f, const int32_t* z, double* zeta) {
  zatmzeta_family(f, *z, foundation::Vec(zeta, 7));
}

void c_makelmlmn(Family f, const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart,
                 int32_t* lmncart, double* cfcart) {
  makelmlmn_family(f, *z, bind_angular(lmsh, kcntr, ncart, lmncart, cfcart));
}

// Passes no z, since the range alone decides the angular block.
void c_makelmlmn_range(Family f, Range r, int32_t* lmsh, int32_t* kcntr, int32_t* ncart,
                       int32_t* lmncart, double* cfcart) {
  makelmlmn_range(f, r, bind_angular(lmsh, kcntr, ncart, lmncart, cfcart));
}

void c_makeklmg(Family f, const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  makeklmg_family(f, *z, foundation::CVec(zeta, 7), bind_radial(expnt, ccoef));
}

// Needs both r and z: the exponents belong to one element within the range.
void c_makeklmg_range(Family f, Range r, const int32_t* z, const double* zeta, double* expnt,
                      double* ccoef) {
  makeklmg_range(f, r, *z, foundation::CVec(zeta, 7), bind_radial(expnt, ccoef));
}

}  // namespace basis
