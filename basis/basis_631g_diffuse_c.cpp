// Exported routines of the diffuse 6-31G families.
#include "basis/basis_631g_diffuse.h"

#include "basis/family_binding.hpp"

using namespace basis;

// Fills the shell list of the family that the name table pairs with "6-31+G". The false is cform,
// which leaves a d shell at type code 5. The binding wraps shltypatm as nine elements, so the
// caller must supply nine even when nshl comes out smaller.
void zatmnshl_631tg(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631tg, false, z, nshl, shltypatm, nbf);
}
// Differs from zatmnshl_631tg only in passing cform as true, so a d shell gets type code 6, with
// the r^2 function. The codes for s, p, sp and f shells are the same either way.
void zatmnshl_631tgc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631tg, true, z, nshl, shltypatm, nbf);
}
// Gives dimensionless factors, with 0 in the slots the element does not use. The seven values have
// the shape that makeklmg_631tg takes as zeta, so this call comes first when the tabulated factors
// are wanted.
void zatmzeta_631tg(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631tg, z, zeta);
}
// There is no cform argument, so the plain list and the C list share this angular half. The arrays
// must hold nine shells: 126 integers in lmsh (2*7*9), 63 in ncart, 567 in lmncart, and 189
// doubles in cfcart.
void makelmlmn_631tg(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631tg, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
// No z is passed, so one angular block serves every element of the range. The caller has to choose
// the range that its atom belongs to.
void makelmlmn_631tg_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tg, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Takes the same arrays as the hhe routine. A caller that needs several ranges at once must keep a
// separate block for each, because each call writes to the storage it is given.
void makelmlmn_631tg_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tg, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tg_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tg, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Scales the exponents by the square of the factors passed in: a factor of 1.2 multiplies them by
// 1.44. The tables are in bohr^-2 for a unit factor, so factors divided by a length change the
// unit of expnt.
void makeklmg_631tg(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631tg, z, zeta, expnt, ccoef);
}
// Still takes z, unlike the angular routine of this range, because the exponents depend on the
// element and not just on its range.
void makeklmg_631tg_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tg, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631tg_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tg, Range::line, z, zeta, expnt, ccoef);
}
// Needs 54 doubles in expnt (6*9) and 378 in ccoef (6*7*9), the same as the routine for the whole
// family. The 6 is the largest number of primitives in a shell.
void makeklmg_631tg_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tg, Range::naar, z, zeta, expnt, ccoef);
}
// Belongs to the family named "6-31+Gx". Its shell list comes from another enumerator than that of
// 631tg, so use it with the 631tgx blocks and not with those of the shorter suffix.
void zatmnshl_631tgx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631tgx, false, z, nshl, shltypatm, nbf);
}
// Corresponds to the name "6-31+GxC", which maps to this family with cform true.
void zatmnshl_631tgxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631tgx, true, z, nshl, shltypatm, nbf);
}
// The C list has no factor routine of its own; it uses this one, since cform plays no part in the
// factors.
void zatmzeta_631tgx(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631tgx, z, zeta);
}
// Picks the block by z, so the caller need not know the range. The three routines after it take
// the range from their name instead.
void makelmlmn_631tgx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631tgx, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tgx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tgx, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tgx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tgx, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tgx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tgx, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The caller's zeta is only read. Passing rescaled factors changes expnt without touching the
// tables or needing another family.
void makeklmg_631tgx(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631tgx, z, zeta, expnt, ccoef);
}
// Range and z are separate inputs here, so the caller must keep them consistent: z has to be an
// element of Range::hhe.
void makeklmg_631tgx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tgx, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631tgx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tgx, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_631tgx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tgx, Range::naar, z, zeta, expnt, ccoef);
}
// Corresponds to "6-31+Gxx", the last of the three families with a single t in the suffix, which
// stands where the name has one plus sign.
void zatmnshl_631tgxx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631tgxx, false, z, nshl, shltypatm, nbf);
}
// Changes only what is reported about d shells. The coefficient routines of 631tgxx serve this
// list as well.
void zatmnshl_631tgxxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631tgxx, true, z, nshl, shltypatm, nbf);
}
void zatmzeta_631tgxx(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631tgxx, z, zeta);
}
// Has to be paired with makeklmg_631tgxx for the same z, because the two calls fill the two halves
// of one atom shell block.
void makelmlmn_631tgxx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631tgxx, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tgxx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tgxx, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tgxx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tgxx, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631tgxx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631tgxx, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Fills the radial half alone; lmsh, kcntr, ncart, lmncart and cfcart come from makelmlmn_631tgxx.
// Neither call takes the other's output, so their order is free.
void makeklmg_631tgxx(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631tgxx, z, zeta, expnt, ccoef);
}
void makeklmg_631tgxx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tgxx, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631tgxx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tgxx, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_631tgxx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631tgxx, Range::naar, z, zeta, expnt, ccoef);
}
// Starts the families with tt in the suffix, which the name table pairs with two plus signs: this
// one is "6-31++G".
void zatmnshl_631ttg(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631ttg, false, z, nshl, shltypatm, nbf);
}
// Corresponds to "6-31++GC". The trailing c of the routine name is the cform flag and not a
// separate Family value.
void zatmnshl_631ttgc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631ttg, true, z, nshl, shltypatm, nbf);
}
// Pass the result on to a makeklmg routine of 631ttg, so that the factors and the exponents come
// from the same family.
void zatmzeta_631ttg(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631ttg, z, zeta);
}
void makelmlmn_631ttg(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631ttg, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The range routines give direct access to a block when the range is known beforehand.
void makelmlmn_631ttg_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttg, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttg_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttg, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttg_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttg, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Reads seven factors from zeta whatever the element, so the array must be full length even where
// the later slots are unused.
void makeklmg_631ttg(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631ttg, z, zeta, expnt, ccoef);
}
void makeklmg_631ttg_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttg, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631ttg_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttg, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_631ttg_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttg, Range::naar, z, zeta, expnt, ccoef);
}
// Corresponds to "6-31++Gx" with d shells at code 5.
void zatmnshl_631ttgx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631ttgx, false, z, nshl, shltypatm, nbf);
}
void zatmnshl_631ttgxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631ttgx, true, z, nshl, shltypatm, nbf);
}
void zatmzeta_631ttgx(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631ttgx, z, zeta);
}
// The z argument is passed by pointer and read once by the binding, so it must point to a valid
// integer.
void makelmlmn_631ttgx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631ttgx, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttgx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttgx, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttgx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttgx, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttgx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttgx, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// An exponent of 0.5 with a factor of 2 comes out as 2.0, since the factor enters squared.
void makeklmg_631ttgx(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631ttgx, z, zeta, expnt, ccoef);
}
void makeklmg_631ttgx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttgx, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631ttgx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttgx, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_631ttgx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttgx, Range::naar, z, zeta, expnt, ccoef);
}
// Corresponds to "6-31++Gxx", whose enumerator comes first in Family although its routines come
// last here; the order of these functions carries no meaning.
void zatmnshl_631ttgxx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631ttgxx, false, z, nshl, shltypatm, nbf);
}
// Both outputs nshl and nbf are single integers written through the pointers, next to the nine
// codes.
void zatmnshl_631ttgxxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631ttgxx, true, z, nshl, shltypatm, nbf);
}
void zatmzeta_631ttgxx(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631ttgxx, z, zeta);
}
void makelmlmn_631ttgxx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631ttgxx, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttgxx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttgxx, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttgxx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttgxx, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631ttgxx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631ttgxx, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Takes the same argument list as the other radial routines, so the compiler cannot notice a
// mismatched family; the enumerator must agree with the suffix.
void makeklmg_631ttgxx(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631ttgxx, z, zeta, expnt, ccoef);
}
void makeklmg_631ttgxx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttgxx, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631ttgxx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttgxx, Range::line, z, zeta, expnt, ccoef);
}
// Takes z for the exponents within Range::naar, while makelmlmn_631ttgxx_naar gives the matching
// angular half without it.
void makeklmg_631ttgxx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631ttgxx, Range::naar, z, zeta, expnt, ccoef);
}
