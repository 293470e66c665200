// Exported routines of the 3-21G family.
#include "basis/basis_321g.h"

#include "basis/family_binding.hpp"

using namespace basis;

// Binds each exported 3-21G name to a shared c_ routine by adding constants: Family::b321g
// throughout, a Range tag in the per-range routines and a flag in the two shell-list routines.
// Nothing is stored or altered on the way; the caller's pointers pass straight through and the
// results land in its arrays. The definitions rely on the header's declarations for their export
// marking, so a parameter list that differs from the header would define another overload and
// leave the declared name without a body.
void zatmnshl_321g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b321g, false, z, nshl, shltypatm, nbf);
}
// Differs from zatmnshl_321g only in the flag, true instead of false. There is no second set of
// zeta or block routines for the C form.
void zatmnshl_321gc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b321g, true, z, nshl, shltypatm, nbf);
}
// atom_shells takes the seven zetas of this family from b321g_elements at index z - 1, so hydrogen
// reads entry 0.
void zatmzeta_321g(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b321g, z, zeta);
}
// stars_of and pluses_of both give 0 for b321g, so atom_shells adds no polarisation or diffuse
// shell to what the table lists.
void makelmlmn_321g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b321g, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::kca, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::sczn, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::gakr, lmsh, kcntr, ncart, lmncart, cfcart);
}
// This range and the two after it have no counterpart in the 6-31G files, whose families end at
// Kr.
void makelmlmn_321g_rbsr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::rbsr, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_ycd(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::ycd, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_321g_inxe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b321g, Range::inxe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makeklmg_321g(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b321g, z, zeta, expnt, ccoef);
}
// Z is passed beside the fixed Range tag, since the exponents differ between elements that share a
// layout.
void makeklmg_321g_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_321g_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_321g_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::naar, z, zeta, expnt, ccoef);
}
void makeklmg_321g_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::kca, z, zeta, expnt, ccoef);
}
void makeklmg_321g_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::sczn, z, zeta, expnt, ccoef);
}
void makeklmg_321g_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::gakr, z, zeta, expnt, ccoef);
}
void makeklmg_321g_rbsr(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::rbsr, z, zeta, expnt, ccoef);
}
void makeklmg_321g_ycd(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::ycd, z, zeta, expnt, ccoef);
}
void makeklmg_321g_inxe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b321g, Range::inxe, z, zeta, expnt, ccoef);
}
