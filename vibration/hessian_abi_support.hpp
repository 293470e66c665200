// Binding of the C arguments shared by the exported Hessian procedures.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gradient/derivative_coulomb_exchange.hpp"
#include "vibration/hessian_terms.hpp"

namespace vibration {

// The molecule of the row blocks: atoms, basis, kept shell pairs (null
// shpairlist with NofShPair 0 where a routine receives none) and rho, qmt
// (null where a routine receives none).
inline HessianMolecule bind_molecule(const int32_t* natom, const int32_t* Zatom, const double* xyz,
                                     const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
                                     const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
                                     const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                                     const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                                     const int32_t* lmncart, const double* cfcart, const double* expnt,
                                     const double* ccoef, const double* rho, const double* qmt) {
  static constexpr int32_t kNoPairs = 0;
  const int32_t N = std::max(*natom, 0);
  const int64_t n = std::max(*nbas, 0);
  return {N, foundation::CIVec(Zatom, N),
          gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair ? NofShPair : &kNoPairs,
                                      shpairlist, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
          foundation::CArr3(rho, n, n, 2), foundation::CArr3(qmt, n, n, 2)};
}

inline DgmatStore bind_store(const double* store, const int32_t* nbas, const int32_t* natom) {
  const int64_t n = std::max(*nbas, 0);
  return DgmatStore(store, 3, n, n, 2, std::max(*natom, 0));
}

inline foundation::Mat bind_hrow(double* hrow, const int32_t* natom) {
  return foundation::Mat(hrow, 3, 3 * int64_t{std::max(*natom, 0)});
}

}  // namespace vibration
