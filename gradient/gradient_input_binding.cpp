/*
 * Turns the raw pointer arguments of the C interface into the typed inputs that the gradient code
 * reads. The counts are read first, because they become the extents of the views laid over the
 * caller's arrays. The Kohn-Sham binder checks its grid and shell tables, then builds its
 * Hartree-Fock part through the other binder, so both kinds of gradient see the same basis, rho
 * and qmt layout. The source location is handed down through each call, so that a refusal names
 * the exported routine.
 */
#include "gradient/gradient_input_binding.hpp"

#include <algorithm>

#include "foundation/host_arguments.hpp"

namespace gradient {
namespace {

using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using foundation::CVec;

}  // namespace

HfGradientInput bind_hf_gradient_input(const int32_t* natom, const int32_t* Zatom, const double* xyz,
                                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                                       const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                                       const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                                       const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                                       const int32_t* lmncart, const double* cfcart, const double* expnt,
                                       const double* ccoef, const double* rho, const double* qmt,
                                       std::source_location where) {
  // where is passed on explicitly; left to its default it would name this binder instead of the
  // exported routine.
  const int32_t n = foundation::count_arg<"nbas">(nbas, where), na = foundation::count_arg<"natom">(natom, where);
  // The result is filled by position, so the order here must follow the members of
  // HfGradientInput. Spin is the last index of rho and qmt, which makes each array 2 * n * n
  // doubles: 20000 for n = 100.
  return {na, CIVec(Zatom, na),
          bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, lmsh,
                            kcntr, ncart, lmncart, cfcart, expnt, ccoef, where),
          CArr3(rho, n, n, 2), CArr3(qmt, n, n, 2)};
}

KsGradientInput bind_ks_gradient_input(const int32_t* natom, const int32_t* Zatom, const double* xyz,
                                       const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                                       const int32_t* sh2a, const int32_t* shpairflag, const int32_t* a2sh,
                                       const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
                                       const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
                                       const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                                       const double* cfcart, const double* expnt, const double* ccoef,
                                       const double* rho, const double* qmt, const int32_t* nkind_,
                                       const int32_t* kind, const int32_t* npmax_, const double* sxyzpt,
                                       const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt,
                                       const int32_t* ngrid_, const double* sxyz, const double* wght,
                                       const double* baslist, const double* srho, const char* DFname,
                                       std::source_location where) {
  const int32_t n = foundation::count_arg<"nbas">(nbas, where), ns = foundation::count_arg<"nshell">(nshell, where),
                na = foundation::count_arg<"natom">(natom, where);
  // Grid counts are held in 64 bits because the grid tables grow large: baslist has 4 * ngrid * n
  // values, and a million points with 1000 functions give 4e9, beyond int32_t.
  const int64_t nkind = foundation::count_arg<"nkind">(nkind_, where),
                npmax = foundation::count_arg<"npmax">(npmax_, where),
                ngrid = foundation::count_arg<"ngrid">(ngrid_, where);
  // kind picks the last index of sxyzpt and wghtpt, whose extent is nkind.
  foundation::index_entries<"kind">(CIVec(kind, na), nkind, where);
  foundation::atom_shells(CIMat(a2sh, 2, na), ns, where);
  // sxyzpt and wghtpt have room for npmax points per kind, so npmax is the bound for each atom's
  // nsmplpt.
  foundation::block_sizes<"nsmplpt">(CIVec(nsmplpt, na), npmax, where);
  // Where an atom's block ends depends on both its offset and its size, so the two tables are
  // checked together against ngrid.
  foundation::block_offsets<"naccmpt", "ngrid">(CIVec(nsmplpt, na), CIVec(naccmpt, na), ngrid, where);
  // rho and xyz are each viewed twice, in the Hartree-Fock part and in the grid parts; both views
  // share the caller's storage, so they cannot disagree. DFname is taken as a field of exactly 10
  // characters.
  return {bind_hf_gradient_input(natom, Zatom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp,
                                 pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, where),
          CIMat(a2sh, 2, na),
          CIMat(shpairflag, ns, ns),
          {na, CMat(xyz, 3, na), CIVec(kind, na), CArr3(sxyzpt, 3, npmax, nkind), CMat(wghtpt, npmax, nkind),
           CIVec(nsmplpt, na), CIVec(naccmpt, na)},
          {CArr3(rho, n, n, 2), ngrid, CMat(sxyz, 3, ngrid), CVec(wght, ngrid), CArr3(baslist, 4, ngrid, n),
           CMat(srho, 8, ngrid)},
          foundation::CField(DFname, 10)};
}

}  // namespace gradient
