// The molecule's shell tables: every contracted shell of the molecule, atom
// after atom and, within an atom, in the order of its shell list.
//
//   shltyp(nshell)          type code = functions of the shell: 1 s, 3 p, 4 sp,
//                           5 d, 6 d with the r^2 function, 7 f
//   kcntr(nshell)           primitives of the shell, 1 to 6
//   lmsh(2,7,nshell)        (L,M) of each function slot
//   ncart(7,nshell)         Cartesian monomials of each slot, 0 to 3
//   lmncart(3,3,7,nshell)   powers (l,m,n) of x, y, z of monomial i of slot j
//   cfcart(3,7,nshell)      coefficient of monomial i of slot j
//   expnt(6,nshell)         exponents in 1/angstrom^2, rows beyond kcntr 0
//   ccoef(6,7,nshell)       contraction coefficient of primitive i in slot j,
//                           referring to normalised primitives
//
// Slots beyond shltyp are zero in lmsh, ncart, lmncart, cfcart and ccoef.
// Basis functions are numbered shell after shell and slot after slot.
#pragma once

#include <cstdint>
#include <vector>

#include "basis/basis_family.hpp"
#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"

namespace basis {

// Views over caller-owned shell tables of nshell shells.
struct ShellTables {
  foundation::IVec shltyp;
  foundation::IArr3 lmsh;
  foundation::IVec kcntr;
  foundation::IMat ncart;
  IArr4 lmncart;
  foundation::Arr3 cfcart;
  foundation::Mat expnt;
  foundation::Arr3 ccoef;
};

// Shell tables that own their storage, for C++ callers (free-atom drivers,
// tests): resize(nshell), then tables() gives the views.
struct ShellArrays {
  int64_t nshell = 0;
  std::vector<int32_t> shltyp, lmsh, kcntr, ncart, lmncart;
  std::vector<double> cfcart, expnt, ccoef;

  void resize(int64_t n);
  ShellTables tables();
};

// Builds the shell tables of natom atoms: Zbasis(natom) atomic numbers,
// zeta(7,natom) scale factors already divided by the Bohr length, nshlatm(natom)
// and shltypatm(9,natom) from zatmnshl.  Writes sum(nshlatm) shells.
void makebasis(foundation::CField basname, int32_t natom, foundation::CIVec zbasis,
               foundation::CMat zeta, foundation::CIVec nshlatm, foundation::CIMat shltypatm,
               const ShellTables& out);

}  // namespace basis
