// C interface of the second-derivative term of a Hessian row block.
#include <source_location>

#include "vibration/hessian.h"
#include "vibration/hessian_abi_support.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/hessian_job_binding.hpp"
#include "vibration/ks_hessian.h"

namespace {

// Shared body of the four exported routines: it turns the raw argument pointers into a molecule
// and an atom number, then has the term written into hrow. The routines differ just in cols and
// xfrac, so a change to the binding belongs here. The default of where is evaluated at the place
// of the call, so it names the exported routine; a further helper in between would put its own
// place there unless it passed where on.
void bind_and_call(vibration::Columns cols, double xfrac, const int32_t* iatom, const int32_t* natom,
                   const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                   const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                   const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                   const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                   const double* expnt, const double* ccoef, const double* rho, const double* qmt, double* hrow,
                   std::source_location where = std::source_location::current()) {
  // The arguments go on by position, and long runs of them share one pointer type, so the compiler
  // accepts two swapped neighbours such as rho and qmt without a word.
  const vibration::HessianMolecule m =
      vibration::bind_molecule(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                               lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, where);
  // Atom numbers count from 1: atom j owns the columns 3(j-1)+1 to 3j of hrow, so atom 2 owns
  // columns 4 to 6.
  const int32_t atom = vibration::atom_arg(iatom, natom, where);
  // No SharedTerms are given, so both of its views are empty and the G'' blocks and derivative
  // one-electron matrices are made for this row alone, again on each call. hrow is overwritten,
  // not added to, so a caller that sums several contributions needs a separate array for this one.
  vibration::second_derivative_term(atom, m, xfrac, cols, vibration::bind_hrow(hrow, natom));
}

}  // namespace

extern "C" {

// Row block for every column atom, with nothing left for the caller to mirror. ovlpcut keeps its
// place in the argument list although its value has no effect; removing it would shift the
// arguments after it for existing callers.
void scndeele1_hf(const int32_t* iatom,       // in: atom i
                  const int32_t* natom,       // in
                  const int32_t* Zatom,       // in (natom)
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
                  const double* qmt,          // in (n,n,2), eV
                  double* hrow) {             // out (3,3natom), eV/angstrom^2
  (void)ovlpcut;
  // The exchange fraction is the Hartree-Fock constant here, which is why this routine takes no
  // functional name.
  bind_and_call(vibration::Columns::full, vibration::kHartreeFockXfrac, iatom, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair,
                shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, hrow);
}

// As scndeele1_hf for the column atoms j >= iatom; the other columns are zero.
void scndeele1_hf_half(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz,
                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                       const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                       const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                       const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                       const double* ovlpcut, const double* rho, const double* qmt, double* hrow) {
  (void)ovlpcut;
  // With Columns::half the columns before atom i come back as zeros. For natom = 3 and iatom = 2
  // the block is 3 by 9: columns 1 to 3 are zero and 4 to 9 are filled. Those zeros stand for
  // blocks not computed, to be taken from the rows of earlier atoms by symmetry.
  bind_and_call(vibration::Columns::half, vibration::kHartreeFockXfrac, iatom, natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair,
                shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, hrow);
}

// As scndeele1_hf with the exact-exchange fraction of the functional DFname
// (10 characters) in the two-electron second derivatives.
void scndeele1_ks(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz,
                  const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                  const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                  const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                  const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                  const double* ovlpcut, const double* rho, const double* qmt, const char* DFname, double* hrow) {
  (void)ovlpcut;
  // Only xfrac is taken from the functional's record, so the result differs from the Hartree-Fock
  // one just by the weight of exact exchange; no other contribution of the functional is added
  // here. The name goes in with the fixed length 10, so it needs no terminating null, but a
  // shorter name must be padded by the caller to 10 readable characters.
  bind_and_call(vibration::Columns::full, vibration::kohn_sham({DFname, 10}).xfrac, iatom, natom, Zatom, xyz, nbas,
                nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart,
                expnt, ccoef, rho, qmt, hrow);
}

// Combines the two variations above: the exchange fraction comes from DFname as in scndeele1_ks,
// and the columns before iatom stay zero as in scndeele1_hf_half. DFname stands between qmt and
// hrow, so the argument lists of the two half routines are not interchangeable.
void scndeele1_ks_half(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, const double* xyz,
                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                       const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                       const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                       const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                       const double* ovlpcut, const double* rho, const double* qmt, const char* DFname,
                       double* hrow) {
  (void)ovlpcut;
  bind_and_call(vibration::Columns::half, vibration::kohn_sham({DFname, 10}).xfrac, iatom, natom, Zatom, xyz, nbas,
                nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart,
                expnt, ccoef, rho, qmt, hrow);
}

}  // extern "C"
