// The polarizability derivative of atom A from its converged nuclear
// response and the molecule's field response:
//   galrow(k,i,j) = (sum of the ten trace terms) e^2/(4 pi eps0)   [angstrom^2]
// with the AO arrays of the mixed response, per spin s,
//   M1(k,:,:,s,c)   = mokpua2ao + mokpgn2ao,
//   M2(k,:,:,s,i,j) = moejkpua2ao + moejkpgn2ao + moerkpkp2ao.
// One orbital set is the closed shell (spin 1, weighted twice); the field
// arrays keep their two-spin layout either way.
#pragma once

#include <cstdint>

#include "secondderiv/cphf_system.hpp"

namespace secondderiv {

// The converged nuclear response of one orbital set.
struct NuclearAmplitudes {
  int32_t s, nocc, nvir;
  CArr3 U;    // (3,nvir,nocc)
  CArr3 eqp;  // (3,n,n): Fm - (e_p + e_q) Sm / 2 over all orbitals
};

// The one-electron derivative set of atom A: dsmat, dtmat, dvmat (3,n,n),
// dmmat (3,n,n,3); dgmat, gdmtr (3,n,n,2).  galrow (3,3,3).
struct AtomDerivatives {
  CArr3 dsmat, dtmat, dvmat;
  CArr4 dmmat, dgmat, gdmtr;
};

void polarizability_derivative(const CphfSystem& sys, const RamanFieldInputs& field, int32_t nsets,
                               const NuclearAmplitudes* sets, const AtomDerivatives& d, Arr3 galrow);

}  // namespace secondderiv
