// Exported routines of the STO-3G family.
#include "basis/basis_sto3g.h"

#include "basis/family_binding.hpp"

using namespace basis;

// The cform argument is fixed at false, in line with the name table, which has no C name for
// STO-3G.
void zatmnshl_sto3g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::sto3g, false, z, nshl, shltypatm, nbf);
}
void zatmzeta_sto3g(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::sto3g, z, zeta);
}
// Calls the engine directly because the alternative factor table exists for this family alone, so
// the shared binding has no wrapper taking a Family for it.
void zatmzetaiso_sto3g(const int32_t* z, double* zeta) {
  basis::zatmzetaiso_sto3g(*z, foundation::Vec(zeta, 7));
}
void makelmlmn_sto3g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::sto3g, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makeklmg_sto3g(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::sto3g, z, zeta, expnt, ccoef);
}
