// The two-electron potential of an unrestricted density, in eV:
//   V_s = J(rho_a + rho_b) - xfrac K_s(rho_s),
//   J(mu,nu) = sum (mu nu|la si) P(la,si),  K_s(mu,la) = sum (mu nu|la si) rho_s(nu,si),
// summed over the kept shell pairs only.  calcvdrctxch rebuilds V from the
// stored integrals Vint; updatedrctxch adds the potential of rho - rhoold with
// shell quartets computed on the fly and screened by the density change
// (direct_potential.hpp).
// With xfrac exactly 0 (also -0.0) both hand over to their Coulomb-only twins.
// Each pass visits every unordered pair of kept basis pairs once and restores
// the eight permutations by weights, in a team of 8 with private sums added up
// by element ranges in parallel (scf/two_electron_contract.hpp).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace scf {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

// The kept shell pairs: pair k is the entry shpairlist(k) of tu (larger shell
// first); tp2pp(7,nshell) maps slots to functions, pq2i(n,n) packs pairs.
struct ShellPairs {
  int32_t nbas, nshell;
  CIVec shltyp;
  int32_t NofShPair;
  CIVec shpairlist;
  CIMat tu, tp2pp, pq2i;
};

// Stored integrals: Vint(NofPair, NofPair/2+1) addressed through bapairmap.
struct StoredIntegrals {
  ShellPairs pairs;
  int32_t NofPair;
  CIVec bapairmap;
  CMat Vint;
};

void calcvdrctxch(const StoredIntegrals& in, CArr3 rho, double xfrac, Arr3 V);
void calcvhartree(const StoredIntegrals& in, CArr3 rho, Arr3 V);

// 1 when the quartet (WX|YZ) must be computed: for some function combination
// the largest spin-density change of the quartet times sqrt|Vjdg(a,b) Vjdg(d,c)|
// exceeds the threshold (strictly).
int32_t screening(CIVec shltyp, CIMat tp2pp, int32_t W, int32_t X, int32_t Y, int32_t Z, CMat Vjdg, CArr3 rhoold,
                  CArr3 rho, double threshold);

// Electronic dipole mu(3) = -sum_ij (rho_a + rho_b)(j,i) dipint(i,j,k), e*angstrom.
void dipolemom(CArr3 dipint, CArr3 rho, double* mu);

}  // namespace scf
