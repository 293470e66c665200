// Read-only views of the molecule's shell tables and the shell-to-atom and
// slot-to-function maps, as the integral builders read them:
//   shltyp(nshell), sh2a(nshell), kcntr(nshell), tp2pp(7,nshell),
//   lmsh(2,7,nshell), ncart(7,nshell), lmncart(3,3,7,nshell),
//   cfcart(3,7,nshell), expnt(6,nshell) in 1/angstrom^2, ccoef(6,7,nshell).
// A map a procedure does not read may be a null pointer.
#pragma once

#include <cstdint>
#include <source_location>

#include "foundation/array_view.hpp"

namespace integrals {

struct BasisView {
  int64_t nshell = 0;
  foundation::CIVec shltyp, sh2a, kcntr;
  foundation::CIMat tp2pp, ncart;
  foundation::View<const int32_t, 3> lmsh;
  foundation::View<const int32_t, 4> lmncart;
  foundation::CArr3 cfcart, ccoef;
  foundation::CMat expnt;
};

inline BasisView basis_view(int64_t nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                            const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                            const int32_t* lmncart, const double* cfcart, const double* expnt,
                            const double* ccoef) {
  BasisView b;
  b.nshell = nshell;
  b.shltyp = foundation::CIVec(shltyp, nshell);
  b.sh2a = foundation::CIVec(sh2a, nshell);
  b.kcntr = foundation::CIVec(kcntr, nshell);
  b.tp2pp = foundation::CIMat(tp2pp, 7, nshell);
  b.ncart = foundation::CIMat(ncart, 7, nshell);
  b.lmsh = foundation::View<const int32_t, 3>(lmsh, 2, 7, nshell);
  b.lmncart = foundation::View<const int32_t, 4>(lmncart, 3, 3, 7, nshell);
  b.cfcart = foundation::CArr3(cfcart, 3, 7, nshell);
  b.ccoef = foundation::CArr3(ccoef, 6, 7, nshell);
  b.expnt = foundation::CMat(expnt, 6, nshell);
  return b;
}

// The shell tables of a host's call after each shell's type, primitives,
// atom (among natom), functions (among nbas) and Cartesian terms are checked
// (a null table is not checked); `where` is the exported procedure that a
// refusal names.
BasisView host_basis_view(int64_t natom, int64_t nbas, int64_t nshell, const int32_t* shltyp, const int32_t* sh2a,
                          const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                          const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                          std::source_location where = std::source_location::current());

// Normalisation factor of a primitive of exponent a in a function of angular
// label L: 1 / sqrt(pi^(3/2) 0.25^L / sqrt(8 a^(2L+3))) = (2a/pi)^(3/4) (4a)^(L/2).
// The double-factorial part of a monomial's normalisation lies in cfcart.
double primitive_norm(double a, int32_t L);

}  // namespace integrals
