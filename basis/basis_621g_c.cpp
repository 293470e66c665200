// Exported routines of the 6-21G family.
#include "basis/basis_621g.h"

#include "basis/family_binding.hpp"

using namespace basis;

// Ties the exported 6-21G names to the shared c_ routines under Family::b621g, with the caller's
// pointers passed on unchanged. The flag of c_zatmnshl is fixed at false, as this family has no C
// form. The zetas must be in place before any of the makeklmg routines runs.
void zatmnshl_621g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b621g, false, z, nshl, shltypatm, nbf);
}
void zatmzeta_621g(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b621g, z, zeta);
}
void makelmlmn_621g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b621g, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_621g_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b621g, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_621g_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b621g, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Last of three ranges. A further range would need a layout routine and an exponent routine here,
// and both declarations in the header.
void makelmlmn_621g_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b621g, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makeklmg_621g(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b621g, z, zeta, expnt, ccoef);
}
void makeklmg_621g_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b621g, Range::hhe, z, zeta, expnt, ccoef);
}
// Carbon and oxygen share this range but have separate element records, at indices 5 and 7, hence
// the Z argument.
void makeklmg_621g_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b621g, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_621g_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b621g, Range::naar, z, zeta, expnt, ccoef);
}
