// The converged molecule and the field-response arrays that the nuclear
// response of an atom and its polarizability derivative read.
#pragma once

#include <cstdint>

#include "integrals/basis_view.hpp"
#include "secondderiv/nuclear_cphf_blocks.hpp"

namespace secondderiv {

// The converged molecule: atoms, basis, stored integrals and SCF state.
struct CphfSystem {
  int32_t natom;
  foundation::CIVec Zatom;    // (natom)
  CMat xyz;                   // (3,natom), angstrom
  integrals::BasisView basis;
  scf::StoredIntegrals ints;
  int32_t nalpha, nbeta;
  CArr3 dipint;               // (n,n,3), angstrom
  CMat S;                     // (n,n), read by the Raman terms only
  CArr3 rho;                  // (n,n,2)
  CMat eorb;                  // (n,2), eV, ascending
  CArr3 corb;                 // (n,n,2)
};

// The field-response arrays of the Raman terms, in the layouts of the field
// response (spin before field directions); read only for propmask 4..7.
struct RamanFieldInputs {
  const double *mokppa = nullptr, *mokppb = nullptr, *pe = nullptr, *epq = nullptr, *pee = nullptr,
               *wee = nullptr, *gpe = nullptr, *gpee = nullptr, *dgpe = nullptr, *dgpee = nullptr;
};

}  // namespace secondderiv
