// Binding of the C arguments shared by the exported Hessian procedures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"
#include "response/abi_binding.hpp"
#include "secondderiv/displaced_binding.hpp"
#include "secondderiv/nuclear_cphf.hpp"
#include "vibration/hessian_terms.hpp"

namespace vibration {

// The molecule of the row blocks: atoms, basis, kept shell pairs (null
// shpairlist with NofShPair 0 where a routine receives none) and rho, qmt
// (null where a routine receives none); `where` is the exported procedure
// that a refusal names.
inline HessianMolecule bind_molecule(const int32_t* natom, const int32_t* Zatom, const double* xyz,
                                     const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                                     const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                                     const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                                     const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                                     const int32_t* lmncart, const double* cfcart, const double* expnt,
                                     const double* ccoef, const double* rho, const double* qmt,
                                     std::source_location where = std::source_location::current()) {
  static constexpr int32_t kNoPairs = 0;
  const int32_t N = foundation::count_arg<"natom">(natom, where);
  const int64_t n = foundation::count_arg<"nbas">(nbas, where);
  return {N, foundation::CIVec(Zatom, N),
          gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair ? NofShPair : &kNoPairs,
                                      shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
                                      where),
          foundation::CArr3(rho, n, n, 2), foundation::CArr3(qmt, n, n, 2)};
}

inline DgmatStore bind_store(const double* store, const int32_t* nbas, const int32_t* natom) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  return DgmatStore(store, 3, n, n, 2, foundation::count_arg<"natom">(natom));
}

inline foundation::Mat bind_hrow(double* hrow, const int32_t* natom) {
  return foundation::Mat(hrow, 3, 3 * int64_t{foundation::count_arg<"natom">(natom)});
}

// The inputs of graddmtr_hf by name: those of the displaced single points
// (drctcut null) and those of the coupled-perturbed equations.
struct StoredRouteArgs {
  secondderiv::binding::SetupArgs setup;
  const double* xyz;
  const int32_t *NofPair, *NofShPair, *shpairlist, *bapairmap;
  const double *Vint, *dipint, *S, *rho, *eorb, *corb;
};

inline secondderiv::CphfSystem bind_cphf(const StoredRouteArgs& a) {
  const secondderiv::binding::SetupArgs& s = a.setup;
  const int64_t n = foundation::count_arg<"nbas">(s.nbas), natom = foundation::count_arg<"natom">(s.natom);
  return {*s.natom,
          foundation::CIVec(s.Zatom, natom),
          foundation::CMat(a.xyz, 3, natom),
          integrals::basis_view(*s.nshell, s.shltyp, s.sh2a, s.tp2pp, s.lmsh, s.kcntr, s.ncart, s.lmncart, s.cfcart,
                                s.expnt, s.ccoef),
          response::abi::jk_set(s.nbas, a.NofPair, s.nshell, s.shltyp, a.NofShPair, a.shpairlist, s.tu, s.tp2pp, s.pq2i,
                                a.bapairmap, a.Vint, s.where),
          foundation::count_arg<"nalpha">(s.nalpha, n, s.where),
          foundation::count_arg<"nbeta">(s.nbeta, n, s.where),
          foundation::CArr3(a.dipint, n, n, 3),
          foundation::CMat(a.S, n, n),
          foundation::CArr3(a.rho, n, n, 2),
          foundation::CMat(a.eorb, n, 2),
          foundation::CArr3(a.corb, n, n, 2)};
}

}  // namespace vibration
