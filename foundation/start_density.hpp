// Start matrices of the SCF: the one-element free-atom guess, the molecular
// start built from free-atom blocks, rescaling to new electron counts, and
// the nuclear-charge mask of one counterpoise fragment.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace foundation {

using CArr4 = View<const double, 4>;

// P (n,n,2).  Stops with "Invalid combination in makeIniRho." for an odd
// electron count.
void makeinirho(int32_t z, int32_t charge, int32_t mult, Arr3 P);

// rhoatom, qmtatom (m,m,2,nkind); nbfatm, Zatom, kind, bfoff (natom);
// S (nbas,nbas); rho, qmt (nbas,nbas,2) out.  Ghost atoms (Zatom 0) keep
// zero blocks.  Stops with "No atom or no electron." when the trace is not
// positive or the counts are negative or both zero.
void patchrhoatom(int32_t natom, CIVec nbfatm, CIVec Zatom, CIVec kind, CIVec bfoff, CArr4 rhoatom, CArr4 qmtatom,
                  int32_t nalpha, int32_t nbeta, CMat S, Arr3 rho, Arr3 qmt);

// P1, P2 (n,n,2), S (n,n); scale factors from P1 only.
void normalizerho(int32_t nalpha, int32_t nbeta, CMat S, Arr3 P1, Arr3 P2);

// Zcp (natom).
void makezatcp(int32_t iatom, CIVec Zatom, IVec Zcp);

}  // namespace foundation
