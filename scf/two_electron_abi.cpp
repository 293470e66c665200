// C interface of the Coulomb and exchange builds.
#include <algorithm>

#include "scf/two_electron.h"
#include "scf/two_electron.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

scf::ShellPairs shell_pairs(int32_t nbas, int32_t nshell, const int32_t* shltyp, int32_t NofShPair,
                            const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i) {
  const int64_t ns = std::max(nshell, 0);
  const int64_t npair = ns * (ns + 1) / 2;
  return {nbas, nshell, CIVec(shltyp, ns), NofShPair, CIVec(shpairlist, npair), CIMat(tu, 2, npair),
          CIMat(tp2pp, 7, ns), CIMat(pq2i, nbas, nbas)};
}

scf::StoredIntegrals stored(const int32_t* nbas_, const int32_t* NofPair_, const int32_t* nshell,
                            const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist,
                            const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap,
                            const double* Vint) {
  const int32_t n = std::max(*nbas_, 0);
  const int64_t npair = std::max(*NofPair_, 0);
  return {shell_pairs(n, *nshell, shltyp, *NofShPair, shpairlist, tu, tp2pp, pq2i), *NofPair_,
          CIVec(bapairmap, int64_t{n} * (n + 1) / 2), CMat(Vint, npair, npair / 2 + 1)};
}

}  // namespace

extern "C" {

void calcvdrctxch(const int32_t* nbas,        // in
                  const int32_t* NofPair,     // in: kept basis pairs
                  const int32_t* nshell,      // in
                  const int32_t* shltyp,      // in (nshell)
                  const int32_t* NofShPair,   // in: kept shell pairs
                  const int32_t* shpairlist,  // in (nshell(nshell+1)/2)
                  const int32_t* tu,          // in (2, nshell(nshell+1)/2)
                  const int32_t* tp2pp,       // in (7,nshell)
                  const int32_t* pq2i,        // in (n,n)
                  const int32_t* bapairmap,   // in (n(n+1)/2)
                  const double* Vint,         // in (NofPair, NofPair/2+1), eV
                  const double* rho,          // in (n,n,2)
                  const double* xfrac,        // in
                  double* V) {                // out (n,n,2), eV
  const int64_t n = std::max(*nbas, 0);
  scf::calcvdrctxch(stored(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
                    CArr3(rho, n, n, 2), *xfrac, Arr3(V, n, n, 2));
}

void calcvhartree(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                  const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                  const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* rho, double* V) {
  const int64_t n = std::max(*nbas, 0);
  scf::calcvhartree(stored(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
                    CArr3(rho, n, n, 2), Arr3(V, n, n, 2));
}

}  // extern "C"
