// Derivatives with respect to the coordinates of atom i of the two-electron
// matrices of the field-response densities, per spin s (Coulomb of both
// spins minus exchange of the own spin):
//   dgpe(a,:,:,s,d)      = dJ[pe_alpha,d] + dJ[pe_beta,d] - dK[pe_s,d]          (3,n,n,2,3)
//   dgpee(a,:,:,s,d1,d2) = the same for pee(:,:,s,d1,d2)                       (3,n,n,2,3,3)
// a the displacement direction, from two integral-direct derivative builds
// (one per spin, twelve matrices each).  pe (n,n,2,3) and pee (n,n,2,9) as
// the field preparation stores them.
#pragma once

#include <cstdint>
#include <vector>

#include "gradient/derivative_coulomb_exchange.hpp"

namespace vibration {

struct RamanFieldDerivatives {
  std::vector<double> dgpe, dgpee;
};

RamanFieldDerivatives raman_dgpe(int32_t iatom, const gradient::DirectBasis& basis, const double* pe,
                                 const double* pee);

}  // namespace vibration
