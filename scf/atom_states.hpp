// The lowest of a fourth-period atom's self-consistent UHF states.
//
// An atom from K to Zn has several self-consistent UHF states at one
// multiplicity, all satisfying aufbau: Mn sextet 3d5 4s2 and 3d6 4s1, K
// doublet 4s1 and 3d1 (the diffuse d shell of 6-31G* holds a bound 3d1
// state), and for a partly filled d shell one state for each choice of
// occupied d functions.  Which one an SCF reaches
// depends on its start: the bare nucleus puts 3d below 4s, and a start with 4s
// filled can still fall to 3d while the density relaxes.  The search therefore
// converges each configuration -- 4s occupied or empty in each spin with
// electrons beyond the argon core, each set of the five real d components for
// the d electrons of each spin, and for a spin holding every valence electron
// also each set of four d with the fifth electron in 4p -- from the bare
// nucleus with its occupation held, then released to plain aufbau.  The
// lowest state that converges may still be a saddle point, or keep a symmetry
// the lowest state breaks (Sc doublet in 3-21G mixes s and d in one spin):
// while its orbital Hessian has a negative curvature, it is turned along it
// and converged again.  The lowest state found replaces the incoming one where
// it lies lower.
//
// Cost: at most 400 configurations (Cr singlet: 4 4s occupations times 10 d
// sets per spin), each a held and a released SCF of at most kSearchCycles
// cycles, then at most 6 rounds of 3 turned starts of at most kFollowCycles
// cycles: at most 47400 SCF cycles of the atom in its own basis, whatever the
// iteration limits of the run.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "scf/scf_engine.hpp"

namespace scf {

// The cycle limits of the search's own SCFs: a held or released
// configuration, and a start turned off a saddle point, which can take
// hundreds of cycles to settle.
inline constexpr int32_t kSearchCycles = 48;
inline constexpr int32_t kFollowCycles = 500;

// Atomic numbers whose lone-atom SCF searches the configurations.
bool fourth_period_metal(int32_t z);

// One atom in its own basis: its functions labelled by pp2tp (2,nbas) and
// lmsh (2,7,nshell), its atomic number and electrons.
struct AtomLabels {
  CIMat pp2tp;
  foundation::View<const int32_t, 3> lmsh;
  int32_t z, nalpha, nbeta;
};

// What a search did: whether it replaced the incoming state, and its SCFs
// and their cycles.
struct AtomSearch {
  bool replaced = false;
  int32_t scfs = 0;
  int64_t cycles = 0;
};

// a.rho, a.qmt, a.gamma and a.etot hold the incoming state, converged or
// not; on return they hold the lowest converged state among it, the
// configurations and their followed instabilities.  Each SCF mixes with
// `ratio` and stops at `thresh` (eV), its limit its own.
AtomSearch search_atom_configurations(const AtomLabels& atom, double ratio, double thresh, bool incoming_converged,
                                      const TwoElectronSource& src, const ScfArrays& a);

// The Hartree-Fock SCF of a lone atom, as `c` asks.  An atom of K..Zn (with
// cycles allowed) runs it silently, at most kSearchCycles, then searches its
// configurations; when the search replaced the state or the first run
// missed, a last run of `c` reports on the state kept.  The outcome is that
// of the run that reports.
ScfOutcome atom_hf_scf(const AtomLabels& atom, const ScfControl& c, const TwoElectronSource& src, const ScfArrays& a,
                       const DensityStep& step = updaterho);

// A one-atom molecule's labels of its functions: pp2tp (2,n), lmsh
// (2,7,nshell), sh2a (nshell).
struct OneAtomMolecule {
  CIMat pp2tp;
  foundation::View<const int32_t, 3> lmsh;
  foundation::CIVec sh2a;
};

// The Kohn-Sham SCF of a lone atom (free, among ghosts, or a one-atom
// molecule from its first start) as `c` asks, from its Hartree-Fock state and
// the Kohn-Sham start built on it.  Aufbau first (with `step`), silently, at
// most c.maxiter or kFollowCycles cycles, whichever is smaller; when that
// misses, a last run from the same start keeps the Hartree-Fock state's
// configuration (update_keeping) and reports.  A free atom's last run stops at
// kFollowCycles, so that its cost is bounded whatever the limits; that of a
// one-atom `molecule` stops at c.maxiter, and starts from the state averaged
// over the half turns about the axes (average_over_half_turns) when the turns
// move it: a d hole held off the axes is turned by the grid's slight
// anisotropy with a force that nothing else resists, and its SCF creeps for
// hundreds of cycles.  Aufbau misses on atoms whose 3d, 4s and 4p levels
// cross as their occupations change: each cycle moves electrons between them.
ScfOutcome atom_ks_scf(const ScfControl& c, const TwoElectronSource& src, const KsGrid& grid, const ScfArrays& a,
                       const DensityStep& step = updaterho, const OneAtomMolecule* molecule = nullptr);

// The settings of atom_ks_scf's two runs, for a caller that runs them apart
// (the free atoms, side by side): the silent aufbau run, and the run that
// keeps the start's configuration, a free atom's (not a one-atom molecule's)
// stopped at kFollowCycles.
ScfControl aufbau_control(const ScfControl& c);
ScfControl keeping_control(const ScfControl& c, bool free_atom);

}  // namespace scf
