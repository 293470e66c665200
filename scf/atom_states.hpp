// The lowest of a fourth-period atom's self-consistent UHF states.
//
// An atom from K to Zn has several self-consistent UHF states at one
// multiplicity, all satisfying aufbau: Mn sextet 3d5 4s2 and 3d6 4s1, 0.18
// hartree apart in 6-31G, K doublet 4s1 and 3d1 (the diffuse d shell of 6-31G*
// holds a bound 3d1 state 0.11 hartree higher), and for a partly filled d shell
// one state for each choice of occupied d functions.  Which one an SCF reaches
// depends on its start: the bare nucleus puts 3d below 4s, and a start with 4s
// filled can still fall to 3d while the density relaxes.  Each configuration --
// 4s occupied or empty in each spin with electrons beyond the argon core, and
// each set of the five real d components for the d electrons of each spin -- is
// therefore converged from the bare nucleus with its occupation held, then
// released to plain aufbau.  The lowest state that converges may still be a
// saddle point, or keep a symmetry the lowest state breaks (Sc doublet in
// 3-21G mixes s and d in one spin): while its orbital Hessian has a negative
// curvature, it is turned along it and converged again.  The lowest state
// found replaces the incoming one where it lies lower.  At most some 120 SCFs
// of the atom (Ti, Co+), a second or two.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "scf/optimize_mole.hpp"
#include "scf/scf_engine.hpp"
#include "scf/start_potential.hpp"

namespace scf {

// Atomic numbers whose one-atom SCF searches the configurations.
bool fourth_period_metal(int32_t z);

// A one-atom Hartree-Fock state (the atom's functions labelled by pp2tp
// (2,nbas) and lmsh (2,7,nshell)) with nalpha, nbeta electrons: a.rho,
// a.qmt, a.gamma and a.etot hold the incoming state, converged or not.  On
// return they hold the lowest converged state among it and the
// configurations; true when a configuration replaced it.  Each run has the
// settings `hf`.
bool lowest_4s_state(CIMat pp2tp, foundation::View<const int32_t, 3> lmsh, int32_t nalpha, int32_t nbeta,
                     const ScfSettings& hf, bool incoming_converged, const TwoElectronSource& src, const ScfArrays& a);

}  // namespace scf
