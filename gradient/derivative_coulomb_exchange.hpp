// Derivative of the two-electron Fock part at fixed density with respect to
// one atom A's position, integral-direct, in eV/angstrom:
//   dgmat(c,mu,nu,s) = sum P_tot(l,s') d(mu nu|l s')/dR_A,c
//                      - xfrac sum P_s(l,s') d(mu l|nu s')/dR_A,c,
// over the quartets of kept shell pairs that have a shell on A but not all
// four (the others do not depend on A).  dgmat(3,n,n,2): direction fastest,
// spin last, symmetric in (mu,nu).  One team of 8 over the kept shell pairs.
#pragma once

#include <cstdint>
#include <source_location>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"
#include "scf/two_electron.hpp"

namespace gradient {

// What the builds read: the kept shell pairs, the basis (with sh2a) and the
// atoms, xyz(3,natom) in angstrom.
struct DirectBasis {
  scf::ShellPairs pairs;
  integrals::BasisView basis;
  foundation::CMat xyz;
};

// The set of a C caller's arguments: shell pairs, shell tables, positions
// (the binding block of every exported direct derivative build).
DirectBasis bind_direct_basis(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                              const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                              const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                              const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                              const double* cfcart, const double* expnt, const double* ccoef,
                              std::source_location where = std::source_location::current());

// rho(n,n,2); xfrac exactly 0 (also -0.0) gives the Coulomb-only build.
void gradvdrctxch(int32_t iatom, const DirectBasis& in, foundation::CArr3 rho, double xfrac,
                  foundation::View<double, 4> dgmat);
// The Coulomb part alone, written to both spin blocks.
void gradvhartree(int32_t iatom, const DirectBasis& in, foundation::CArr3 rho, foundation::View<double, 4> dgmat);

// gradvdrctxch (gradvhartree for xfrac exactly 0) of every atom,
// dgmat(3,n,n,2,natom), in as few passes over the quartets as the per-thread
// sums allow (groups of atoms): each quartet is differentiated once for the
// atoms of the group it touches, and when the group holds all its atoms, the
// derivative of the last follows from the others by translational invariance.
// max_group > 0 caps the group size below the memory bound.
void derivative_fock_all_atoms(const DirectBasis& in, foundation::CArr3 rho, double xfrac,
                               foundation::View<double, 5> dgmat, int32_t max_group = 0);

}  // namespace gradient
