// C interface of the derivative Coulomb and exchange builds.
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "gradient/derivative_coulomb_exchange.h"
#include "gradient/derivative_coulomb_exchange.hpp"
#include "scf/shell_pairs_binding.hpp"

namespace gradient {

using foundation::CIMat;
using foundation::CIVec;

// Turns the pointer arguments of a C caller into the views the C++ derivative builds take, then
// forwards to those builds. Both entry points share one binder, which reads the counts, binds the
// kept shell pairs, hands the shell and pair tables to the host-argument helpers and returns the
// combined DirectBasis. The entry points add the atom index and the density and output views,
// sized by the same nbas. No state is held here between calls.
DirectBasis bind_direct_basis(const int32_t* natom_, const double* xyz, const int32_t* nbas_,
                              const int32_t* nshell_, const int32_t* shltyp, const int32_t* sh2a,
                              const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                              const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                              const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                              const double* cfcart, const double* expnt, const double* ccoef,
                              std::source_location where) {
  // The counts come first because they size the views below, such as 7 by nshell for ncart. The
  // default of where is evaluated at the call, so the helpers receive the location of the entry
  // point.
  const int32_t n = foundation::count_arg<"nbas">(nbas_, where),
                nshell = foundation::count_arg<"nshell">(nshell_, where),
                natom = foundation::count_arg<"natom">(natom_, where);
  // Must precede the table calls, which take shltyp, tp2pp and pq2i from the bound pairs.
  const scf::ShellPairs pairs = scf::bind_shell_pairs(n, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, where);
  foundation::shell_tables(pairs.shltyp, CIVec(sh2a, nshell), CIVec(kcntr, nshell), pairs.tp2pp,
                           CIMat(ncart, 7, nshell), natom, n, where);
  foundation::pair_tables(pairs.pq2i, CIVec(), 0, where);
  return {pairs,
          integrals::basis_view(nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
          foundation::CMat(xyz, 3, natom)};
}

}  // namespace gradient

extern "C" {

void gradvdrctxch(const int32_t* iatom,       // in: atom A
                  const int32_t* natom,       // in
                  const double* xyz,          // in (3,natom), angstrom
                  const int32_t* nbas,        // in: n
                  const int32_t* nshell,      // in
                  const int32_t* shltyp,      // in (nshell)
                  const int32_t* sh2a,        // in (nshell)
                  const int32_t* NofShPair,   // in: kept shell pairs
                  const int32_t* shpairlist,  // in (nshell(nshell+1)/2)
                  const int32_t* tu,          // in (2, nshell(nshell+1)/2)
                  const int32_t* tp2pp,       // in (7,nshell)
                  const int32_t* pq2i,        // in (n,n)
                  const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                  const double* cfcart, const double* expnt, const double* ccoef,  // in: shell tables
                  const double* ovlpcut,      // not read
                  const double* rho,          // in (n,n,2)
                  const double* xfrac,        // in
                  double* dgmat) {            // out (3,n,n,2), eV/angstrom
  (void)ovlpcut;
  // Held in 64 bits because n * n outgrows int32_t: n = 50000 gives 2.5e9 elements per spin block.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // C++ leaves the evaluation order of these arguments open, so iatom may be read before or after
  // the tables. xfrac needs a valid pointer even for a Coulomb-only build, which both 0.0 and -0.0
  // select. dgmat is overwritten, not added to: n = 10 writes 3 * 10 * 10 * 2 = 600 doubles.
  gradient::gradvdrctxch(foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom)),
                         gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu,
                                                     tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
                         foundation::CArr3(rho, n, n, 2), *xfrac, foundation::View<double, 4>(dgmat, 3, n, n, 2));
}

void gradvhartree(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas,
                  const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                  const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                  const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                  const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut,
                  const double* rho, double* dgmat) {  // as gradvdrctxch, without xfrac
  (void)ovlpcut;
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // Both spin blocks of rho are needed even without exchange, because the Coulomb part uses their
  // sum: 0.75 and 0.25 enter as 1.0.
  gradient::gradvhartree(foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom)),
                         gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu,
                                                     tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
                         foundation::CArr3(rho, n, n, 2), foundation::View<double, 4>(dgmat, 3, n, n, 2));
}

}  // extern "C"
