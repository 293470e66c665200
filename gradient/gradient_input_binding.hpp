// The binding block shared by the exported whole-molecule and named-molecule
// gradient routines: their C arguments (in the order of the one-atom
// routines, without iatom and ovlpcut) as the typed gradient inputs, the
// tables checked.  The views point into the caller's arrays; `where` is the
// exported procedure that a refusal names.
#pragma once

#include <cstdint>
#include <source_location>

#include "gradient/hf_gradient.hpp"
#include "gradient/ks_gradient.hpp"

namespace gradient {

HfGradientInput bind_hf_gradient_input(const int32_t* natom, const int32_t* Zatom, const double* xyz,
                                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                                       const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                                       const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                                       const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                                       const int32_t* lmncart, const double* cfcart, const double* expnt,
                                       const double* ccoef, const double* rho, const double* qmt,
                                       std::source_location where = std::source_location::current());

KsGradientInput bind_ks_gradient_input(const int32_t* natom, const int32_t* Zatom, const double* xyz,
                                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                                       const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
                                       const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                                       const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                                       const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                                       const double* cfcart, const double* expnt, const double* ccoef,
                                       const double* rho, const double* qmt, const int32_t* nkind,
                                       const int32_t* kind, const int32_t* npmax, const double* sxyzpt,
                                       const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                                       const int32_t* ngrid, const double* sxyz, const double* wght,
                                       const double* baslist, const double* srho, const char* DFname,
                                       std::source_location where = std::source_location::current());

}  // namespace gradient
