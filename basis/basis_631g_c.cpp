// Exported routines of the 6-31G, 6-31G* and 6-31G** families.
#include "basis/basis_631g.h"

#include "basis/family_binding.hpp"

using namespace basis;

// Forwards the three sets of exported names to the shared c_ routines, each set under its own
// Family value: b631g, b631gx or b631gxx. That value is the whole difference between the sets,
// since atom_shells reads one common 6-31G table for all three and derives the polarisation shells
// from the family. A wrong Family value would therefore still compile and give a plausible shell
// list with the wrong extras. Shell list and block routines of one set must agree on it, because
// both describe the same shells.
void zatmnshl_631g(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631g, false, z, nshl, shltypatm, nbf);
}
// True selects the C form; Family stays b631g, so the choice of table and of added shells is not
// affected.
void zatmnshl_631gc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631g, true, z, nshl, shltypatm, nbf);
}
// No case of table_of names b631g: it reaches the 6-31G table through the default branch, as the
// starred and diffuse families do.
void zatmzeta_631g(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631g, z, zeta);
}
// With zero stars and zero pluses every condition in add_631g_extras fails, so this family has
// exactly the shells of the table.
void makelmlmn_631g(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631g, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Both elements of the range get one answer, which is why the call carries a Range tag and no Z.
void makelmlmn_631g_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631g, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631g_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631g, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631g_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631g, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631g_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631g, Range::kca, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631g_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631g, Range::sczn, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631g_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631g, Range::gakr, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The zetas are taken from the caller and not looked up here, so values other than the tabulated
// ones can be used.
void makeklmg_631g(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631g, z, zeta, expnt, ccoef);
}
void makeklmg_631g_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631g, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631g_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631g, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_631g_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631g, Range::naar, z, zeta, expnt, ccoef);
}
void makeklmg_631g_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631g, Range::kca, z, zeta, expnt, ccoef);
}
void makeklmg_631g_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631g, Range::sczn, z, zeta, expnt, ccoef);
}
void makeklmg_631g_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631g, Range::gakr, z, zeta, expnt, ccoef);
}
// stars_of gives 1 for b631gx. Carbon, for example, has one shell more than in 6-31G, a single d
// appended after the table's shells.
void zatmnshl_631gx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631gx, false, z, nshl, shltypatm, nbf);
}
void zatmnshl_631gxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631gx, true, z, nshl, shltypatm, nbf);
}
// Polarisation leaves the zetas alone: atom_shells copies the same seven values for b631g, b631gx
// and b631gxx.
void zatmzeta_631gx(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631gx, z, zeta);
}
void makelmlmn_631gx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631gx, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631gx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gx, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The d shell is appended last, so the shells before it keep the positions they have in 6-31G.
void makelmlmn_631gx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gx, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631gx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gx, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The table must hold at least seven shells for these elements, because the added d copies its
// zeta group from the shell at index 6.
void makelmlmn_631gx_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gx, Range::kca, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The appended shell is an f with one primitive in zeta group 1, where the neighbouring ranges get
// a d.
void makelmlmn_631gx_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gx, Range::sczn, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Handled like Z of 19 and 20: the extra d shares the zeta group of the outer d, so the two belong
// to one zeta.
void makelmlmn_631gx_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gx, Range::gakr, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makeklmg_631gx(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631gx, z, zeta, expnt, ccoef);
}
void makeklmg_631gx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gx, Range::hhe, z, zeta, expnt, ccoef);
}
// Li to C have their own polarisation exponents, while N to Ne share carbon's. Oxygen, Z = 8, thus
// reads b631g_pl[6].
void makeklmg_631gx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gx, Range::line, z, zeta, expnt, ccoef);
}
// One polarisation exponent serves the whole range: chlorine, Z = 17, reads b631g_pl[11], just as
// sodium does.
void makeklmg_631gx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gx, Range::naar, z, zeta, expnt, ccoef);
}
void makeklmg_631gx_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gx, Range::kca, z, zeta, expnt, ccoef);
}
// Iron, Z = 26, reads b631g_pl[21], the single f exponent for this range.
void makeklmg_631gx_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gx, Range::sczn, z, zeta, expnt, ccoef);
}
// The added exponent follows the element's own outer d: a quarter of its first primitive, with
// contraction coefficient 1.
void makeklmg_631gx_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gx, Range::gakr, z, zeta, expnt, ccoef);
}
// stars_of gives 2 for b631gxx. Level 2 includes the level 1 shells, as those conditions test for
// at least one star.
void zatmnshl_631gxx(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631gxx, false, z, nshl, shltypatm, nbf);
}
void zatmnshl_631gxxc(const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  c_zatmnshl(Family::b631gxx, true, z, nshl, shltypatm, nbf);
}
void zatmzeta_631gxx(const int32_t* z, double* zeta) {
  c_zatmzeta(Family::b631gxx, z, zeta);
}
void makelmlmn_631gxx(const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn(Family::b631gxx, z, lmsh, kcntr, ncart, lmncart, cfcart);
}
// Hydrogen gains a p shell behind its 6-31G shells, the only change from the b631gx result.
void makelmlmn_631gxx_hhe(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gxx, Range::hhe, lmsh, kcntr, ncart, lmncart, cfcart);
}
// The Family value differs from that of makelmlmn_631gx_line, yet the shells in atom_shells do
// not: the second star applies only up to Z = 2.
void makelmlmn_631gxx_line(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gxx, Range::line, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631gxx_naar(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gxx, Range::naar, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631gxx_kca(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gxx, Range::kca, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631gxx_sczn(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gxx, Range::sczn, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makelmlmn_631gxx_gakr(int32_t* lmsh, int32_t* kcntr, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  c_makelmlmn_range(Family::b631gxx, Range::gakr, lmsh, kcntr, ncart, lmncart, cfcart);
}
void makeklmg_631gxx(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg(Family::b631gxx, z, zeta, expnt, ccoef);
}
// The p shell has one primitive with coefficient 1. Its cp entry is 0, since single sets cp only
// for sp shells.
void makeklmg_631gxx_hhe(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gxx, Range::hhe, z, zeta, expnt, ccoef);
}
void makeklmg_631gxx_line(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gxx, Range::line, z, zeta, expnt, ccoef);
}
void makeklmg_631gxx_naar(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gxx, Range::naar, z, zeta, expnt, ccoef);
}
// Two stars do not add a second shell here; the quartered d is appended once, as in 6-31G*.
void makeklmg_631gxx_kca(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gxx, Range::kca, z, zeta, expnt, ccoef);
}
void makeklmg_631gxx_sczn(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gxx, Range::sczn, z, zeta, expnt, ccoef);
}
void makeklmg_631gxx_gakr(const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  c_makeklmg_range(Family::b631gxx, Range::gakr, z, zeta, expnt, ccoef);
}
