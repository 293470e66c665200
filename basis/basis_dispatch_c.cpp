// Exported dispatchers and makebasis: bind the C arguments and call the C++
// procedures of the same names.
#include "basis/basis_dispatch.h"
#include "basis/basis_dispatch.hpp"
#include "basis/family_binding.hpp"
#include "basis/makebasis.hpp"
#include "foundation/host_arguments.hpp"

using foundation::CField;

// The name is taken as exactly 20 characters without looking for a terminator, so a C caller must
// pad "6-31G" with 15 blanks. The basis:: prefix selects the C++ procedure instead of this
// function of the same name.
void zatmnshl(const char* basname, const int32_t* z, int32_t* nshl, int32_t* shltypatm, int32_t* nbf) {
  basis::zatmnshl(CField(basname, basis::kBasNameWidth), *z, *nshl, foundation::IVec(shltypatm, 9), *nbf);
}

void zatmzeta(const char* basname, const int32_t* z, double* zeta) {
  basis::zatmzeta(CField(basname, basis::kBasNameWidth), *z, foundation::Vec(zeta, 7));
}

// The output arrays cover nine shells for a single atom, unlike those of makebasis, which run over
// the shells of the whole molecule.
void makelmlmn(const char* basname, const int32_t* z, int32_t* lmsh, int32_t* kcntr, int32_t* ncart,
               int32_t* lmncart, double* cfcart) {
  basis::makelmlmn(CField(basname, basis::kBasNameWidth), *z,
                   basis::bind_angular(lmsh, kcntr, ncart, lmncart, cfcart));
}

void makeklmg(const char* basname, const int32_t* z, const double* zeta, double* expnt, double* ccoef) {
  basis::makeklmg(CField(basname, basis::kBasNameWidth), *z, foundation::CVec(zeta, 7),
                  basis::bind_radial(expnt, ccoef));
}

// Builds the shell tables of a whole molecule in one call. The wrapper only attaches extents to
// the caller's arrays; the work is done by basis::makebasis.
void makebasis(const char* basname_,   // in, 20 characters
               const int32_t* natom_,  // in
               const int32_t* zbasis_,     // in (natom)
               const double* zeta_,        // in (7,natom)
               const int32_t* nshlatm_,    // in (natom)
               const int32_t* shltypatm_,  // in (9,natom)
               const int32_t* nshell_,     // in, sizes the tables; not read
               int32_t* shltyp_,           // out (nshell)
               int32_t* lmsh_,             // out (2,7,nshell)
               int32_t* kcntr_,            // out (nshell)
               int32_t* ncart_,            // out (7,nshell)
               int32_t* lmncart_,          // out (3,3,7,nshell)
               double* cfcart_,            // out (3,7,nshell)
               double* expnt_,             // out (6,nshell)
               double* ccoef_) {           // out (6,7,nshell)
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  // The count is used here as the last extent of all eight output views and reaches
  // basis::makebasis only through them. With nshell = 10, lmsh must hold 2*7*10 = 140 integers.
  const int64_t nshell = foundation::count_arg<"nshell">(nshell_);
  const CField basname(basname_, basis::kBasNameWidth);
  // The views are given by position, so their order must follow the members of ShellTables. They
  // refer to the caller's memory, which receives the results directly.
  const basis::ShellTables out{foundation::IVec(shltyp_, nshell),
                               foundation::IArr3(lmsh_, 2, 7, nshell),
                               foundation::IVec(kcntr_, nshell),
                               foundation::IMat(ncart_, 7, nshell),
                               basis::IArr4(lmncart_, 3, 3, 7, nshell),
                               foundation::Arr3(cfcart_, 3, 7, nshell),
                               foundation::Mat(expnt_, 6, nshell),
                               foundation::Arr3(ccoef_, 6, 7, nshell)};
  // The inputs are bound by atom: seven factors and nine type codes for each of the natom columns.
  basis::makebasis(basname, natom, foundation::CIVec(zbasis_, natom), foundation::CMat(zeta_, 7, natom),
                   foundation::CIVec(nshlatm_, natom), foundation::CIMat(shltypatm_, 9, natom), out);
}
