// The SCF of one atom among ghost atoms (a counterpoise atom, or an input of
// one atom and ghosts) whose free state has a shape: the d shell of K..Zn,
// the open p shell of B, C, O, F and their heavier kin.  It starts from the
// free atom's state.
//
// The start (hf_start) puts the free state's shape on the frame of
// atom_frame.hpp, its most distinct axis on the frame's z, so that the state
// stands in the same relation to the ghosts however the molecule is turned
// or its atoms ordered: from a spherical average, the first cycle's aufbau
// picks among orbitals the ghosts leave (nearly) degenerate as the lab axes
// fall, and the SCF ends on different states (C beside CH4's ghost
// hydrogens: three states up to 1.3 mEh apart).  A d hole turned any other
// way also creeps for hundreds of cycles, because the ghosts break the free
// atom's rotational degeneracy only weakly (Cu with a ghost H 2-3 angstrom
// away stopped at 48 cycles).  The same shape with that axis on the frame's
// x can converge to a lower state (Cu with a ghost H 1.5 angstrom away in
// 3-21G: 13 mEh) or a higher one, and on its y to another, so all three run
// and the lowest converged state is kept.
#pragma once

#include <cstdint>
#include <functional>

#include "scf/scf_engine.hpp"

namespace scf {

// The atom (1-based) and the molecule's places (3,natom, angstrom) and
// angular labels: pp2tp (2,n), lmsh (2,7,nshell), sh2a (nshell).
struct LoneAtom {
  int32_t atom;
  CMat xyz;
  CIMat pp2tp;
  foundation::View<const int32_t, 3> lmsh;
  foundation::CIVec sh2a;
};

// `converge` runs the SCFs whose energy a.etot[0] counts, from the start in
// `a`: once so, then with the atom's block turned by a quarter turn that
// takes the frame's z onto its x, and onto its y.  `a` keeps the lowest
// converged state (the first when none converged); the outcome is its run's.
ScfOutcome from_each_axis(const LoneAtom& m, const TwoElectronSource& src, const ScfArrays& a,
                          const std::function<ScfOutcome()>& converge);

// The molecule's Hartree-Fock SCF of `c` for such an atom: the three starts run
// silently (at most kSearchCycles cycles each), then `c` reports from the
// state kept.
ScfOutcome lone_atom_hf_scf(const LoneAtom& m, const ScfControl& c, const TwoElectronSource& src,
                             const ScfArrays& a, const DensityStep& step);

}  // namespace scf
