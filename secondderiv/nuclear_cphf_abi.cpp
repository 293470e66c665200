// C interface of the nuclear coupled-perturbed Hartree-Fock drivers.
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "response/abi_binding.hpp"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/nuclear_cphf.hpp"
#include "secondderiv/secondderiv.h"

namespace {

namespace sd = secondderiv;
using foundation::CArr3;
using foundation::CMat;

// The arguments common to both drivers, by name.
struct CphfArgs {
  // bind reads these pointers by name, but both drivers fill the struct by position, so the field
  // order here must match their initializer lists. Neighbouring fields share a type, so a swapped
  // pair would still compile.
  const int32_t *natom, *Zatom;
  const double* xyz;
  const int32_t *nalpha, *nbeta, *nbas, *NofPair, *nshell, *shltyp, *sh2a, *NofShPair, *shpairlist, *tu, *tp2pp, *pq2i,
      *bapairmap, *lmsh, *kcntr, *ncart, *lmncart;
  const double *cfcart, *expnt, *ccoef, *Vint, *dipint, *S, *rho, *eorb, *corb;
};

// `where` is the exported procedure that a refusal names.
sd::CphfSystem bind(const CphfArgs& a, std::source_location where) {
  // n is held in 64 bits because the extents multiply up: with nbas = 20000, 3*n*n*2 is 2.4e9
  // elements, beyond the int32_t range. It also goes along with nalpha and nbeta below, since the
  // solver sizes its virtual-occupied blocks with n - nocc and an occupied count above n would
  // make that negative.
  const int64_t n = foundation::count_arg<"nbas">(a.nbas, where);
  const int32_t natom = foundation::count_arg<"natom">(a.natom, where);
  // The values follow the member order of CphfSystem. Spin is the last index of rho, eorb and
  // corb, and solve takes its own n from the extent of rho, so that view fixes the size of all its
  // work matrices.
  return {natom,
          foundation::CIVec(a.Zatom, natom),
          CMat(a.xyz, 3, natom),
          integrals::basis_view(foundation::count_arg<"nshell">(a.nshell, where), a.shltyp, a.sh2a, a.tp2pp, a.lmsh,
                                a.kcntr, a.ncart, a.lmncart, a.cfcart, a.expnt, a.ccoef),
          response::abi::jk_set(a.nbas, a.NofPair, a.nshell, a.shltyp, a.NofShPair, a.shpairlist, a.tu, a.tp2pp, a.pq2i,
                                a.bapairmap, a.Vint, where),
          foundation::count_arg<"nalpha">(a.nalpha, n, where),
          foundation::count_arg<"nbeta">(a.nbeta, n, where),
          CArr3(a.dipint, n, n, 3),
          CMat(a.S, n, n),
          CArr3(a.rho, n, n, 2),
          CMat(a.eorb, n, 2),
          CArr3(a.corb, n, n, 2)};
}

// Shapes the four result arrays with the displacement direction fastest and, for gdmtr and gwmtr,
// the spin slowest, so each spin is one contiguous block of 3*n*n values. finish relies on this
// when it writes or copies a whole spin: for n = 2 an array holds 24 values and spin 2 starts at
// offset 12.
sd::AtomResponse outputs(int64_t n, double* gdmtr, double* gwmtr, double* gmurow, double* galrow) {
  return {foundation::Arr4(gdmtr, 3, n, n, 2), foundation::Arr4(gwmtr, 3, n, n, 2), foundation::Mat(gmurow, 3, 3),
          foundation::Arr3(galrow, 3, 3, 3)};
}

}  // namespace

extern "C" {

// Checks the counts and the atom index, binds the raw pointers into views and hands over to the
// solver. The densities choose the path there: equal spin blocks in rho lead to one orbital set
// with nalpha occupied orbitals, otherwise each spin gets its own set. The result arrays are
// zeroed before the solve and filled only after convergence.
void graddmtr_hf_cphf(const int32_t* iatom, const int32_t* propmask, const int32_t* natom,
                      const int32_t* Zatom,  // in (natom)
                      const double* xyz,     // in (3,natom), angstrom
                      const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* NofPair,
                      const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                      const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                      const int32_t* bapairmap,  // pair tables of the stored integrals
                      const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                      const double* cfcart, const double* expnt, const double* ccoef,  // shell tables
                      const double* Vint,                                              // in (NofPair, NofPair/2+1), eV
                      const double* dipint,                                            // in (n,n,3), angstrom
                      const double* S,                                                 // in (n,n)
                      const double* rho,                                               // in (n,n,2)
                      const double* eorb,                                              // in (n,2), eV
                      const double* corb,                                              // in (n,n,2)
                      const double* dgmat,                                             // in (3,n,n,2), eV/angstrom
                      const double* mokppa, const double* mokppb, const double* pe, const double* epq,
                      const double* pee, const double* wee, const double* gpe, const double* gpee, const double* dgpe,
                      const double* dgpee,   // in: field response of the Raman terms
                      double* gdmtr,         // out (3,n,n,2), 1/angstrom
                      double* gwmtr,         // out (3,n,n,2), eV/angstrom
                      double* gmurow,        // out (3,3), e
                      double* galrow,        // out (3,3,3), angstrom^2
                      int32_t* cphf_fail) {  // out
  const CphfArgs a{natom,     Zatom,      xyz,   nalpha, nbeta,  nbas,      NofPair, nshell, shltyp, sh2a,
                   NofShPair, shpairlist, tu,    tp2pp,  pq2i,   bapairmap, lmsh,    kcntr,  ncart,  lmncart,
                   cfcart,    expnt,      ccoef, Vint,   dipint, S,         rho,     eorb,   corb};
  // Also positional. The solver only carries these along until finish, which uses them for a
  // converged atom when propmask requests the Raman terms.
  const sd::RamanFieldInputs raman{mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, dgpe, dgpee};
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t atom = foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom));
  // The location is taken here, in the exported function's own body, so that it names this
  // procedure. Taken inside bind or inside the lambda below, it would name those instead.
  const sd::CphfSystem system = bind(a, std::source_location::current());
  *cphf_fail = sd::stop_on_allocation_failure("graddmtr_hf_cphf", [&] {
    // The work arrays are allocated within this call, which is why it runs under the guard. They
    // are large: each orbital set holds seven AO buffers of 3*n*n doubles, about 168 MB for n =
    // 1000. The returned 0 or 1 becomes cphf_fail; nalpha = nbas, for example, leaves no virtual
    // orbitals and gives 1.
    return sd::graddmtr_hf_cphf(atom, *propmask, system, sd::CArr4(dgmat, 3, n, n, 2), raman,
                                outputs(n, gdmtr, gwmtr, gmurow, galrow));
  });
}

// Goes straight to the one-spin solve without comparing the spin densities, so the caller must
// already know that they are equal. The amplitudes use spin 1 of eorb and corb, but the dipole
// derivative receives the whole of rho, so both of its spin blocks must be filled.
void graddmtr_hf_cphf_rhf(const int32_t* iatom, const int32_t* propmask, const int32_t* natom, const int32_t* Zatom,
                          const double* xyz, const int32_t* nalpha, const int32_t* nbas, const int32_t* NofPair,
                          const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                          const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                          const int32_t* bapairmap, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                          const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                          const double* Vint, const double* dipint, const double* S, const double* rho,
                          const double* eorb, const double* corb, const double* dgmat, const double* mokppa,
                          const double* pe, const double* epq, const double* pee, const double* wee, const double* gpe,
                          const double* gpee, const double* dgpe, const double* dgpee, double* gdmtr, double* gwmtr,
                          double* gmurow, double* galrow,
                          int32_t* cphf_fail) {  // as graddmtr_hf_cphf, nalpha in both spins
  // nalpha also fills the nbeta slot, which gives bind a valid count to check and makes both
  // occupations of the bound system equal.
  const CphfArgs a{natom,     Zatom,      xyz,   nalpha, nalpha, nbas,      NofPair, nshell, shltyp, sh2a,
                   NofShPair, shpairlist, tu,    tp2pp,  pq2i,   bapairmap, lmsh,    kcntr,  ncart,  lmncart,
                   cfcart,    expnt,      ccoef, Vint,   dipint, S,         rho,     eorb,   corb};
  // The null pointer holds the place of mokppb; leaving it out would shift pe and the pointers
  // after it by one member.
  const sd::RamanFieldInputs raman{mokppa, nullptr, pe, epq, pee, wee, gpe, gpee, dgpe, dgpee};
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t atom = foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom));
  const sd::CphfSystem system = bind(a, std::source_location::current());
  *cphf_fail = sd::stop_on_allocation_failure("graddmtr_hf_cphf_rhf", [&] {
    // One orbital set is solved and its result copied to spin 2. With nbas = 7 and nalpha = 5 the
    // amplitudes are 3*2*5 = 30 numbers, and 147 of the 294 values of gdmtr are the copy.
    return sd::graddmtr_hf_cphf_rhf(atom, *propmask, system, sd::CArr4(dgmat, 3, n, n, 2), raman,
                                    outputs(n, gdmtr, gwmtr, gmurow, galrow));
  });
}

}  // extern "C"
