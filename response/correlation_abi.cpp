// C interface of the MP2 energy, the MO transformation and the J/K build.
#include "foundation/host_arguments.hpp"
#include "response/abi_binding.hpp"
#include "response/correlation.h"
#include "response/mp2.hpp"

extern "C" {

void constructjk(const int32_t* nbas,        // in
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
                 const double* D,            // in (n,n)
                 double* J,                  // out (n,n)
                 double* K) {                // out (n,n)
  response::constructjk(
      response::abi::jk_set(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint), D,
      J, K);
}

void moller_plesset_2nd(const int32_t* nalpha,     // in
                        const int32_t* nbeta,      // in
                        const int32_t* n_,         // in: basis functions
                        const int32_t* NofPair,    // in
                        const int32_t* bapairmap,  // in (n(n+1)/2)
                        const int32_t* pq2i,       // in (n,n)
                        const double* Vint,        // in (NofPair, NofPair/2+1), eV
                        const double* eorb,        // in (n,2), eV
                        const double* corb,        // in (n,n,2)
                        double* Emp2) {            // out, eV
  const int64_t n = foundation::count_arg<"n">(n_);
  *Emp2 =
      response::moller_plesset_2nd(foundation::count_arg<"nalpha">(nalpha, n), foundation::count_arg<"nbeta">(nbeta, n),
                                   response::abi::packed_set(n_, NofPair, bapairmap, pq2i, Vint),
                                   foundation::CMat(eorb, n, 2), foundation::CArr3(corb, n, n, 2));
}

void rotatevint_sub(const int32_t* n_,         // in
                    const int32_t* NofPair,    // in
                    const int32_t* bapairmap,  // in (n(n+1)/2)
                    const int32_t* pq2i,       // in (n,n)
                    const double* Vint,        // in (NofPair, NofPair/2+1), eV
                    const double* corb,        // in (n,n,2)
                    const int32_t* sigma,      // in: ket spin, 1 or 2
                    double* movint) {          // out (c,c,2), c = n(n+1)/2
  const int64_t n = foundation::count_arg<"n">(n_), c = n * (n + 1) / 2;
  response::rotatevint_sub(response::abi::packed_set(n_, NofPair, bapairmap, pq2i, Vint),
                           foundation::CArr3(corb, n, n, 2), foundation::index_arg<"sigma">(sigma, 2),
                           foundation::Arr3(movint, c, c, 2));
}

}  // extern "C"
