// The SCF of one K..Zn atom among ghost atoms (a counterpoise atom, or an
// input of one atom and ghosts), started from the free atom's state.
//
// The start (hf_start) puts the free state's d shape on the frame of
// atom_frame.hpp, its most distinct axis on the frame's z, so that the SCF
// keeps that symmetry: a d hole turned any other way creeps for hundreds of
// cycles, because the ghosts break the free atom's rotational degeneracy only
// weakly (Cu with a ghost H 2-3 angstrom away stopped at 48 cycles).  The same
// shape with that axis on the frame's x can converge to a state lower by
// several mEh (Cu with a ghost H 1.5 angstrom away in 3-21G: 13 mEh) or
// higher, so both run and the lower converged state is kept.
#pragma once

#include <cstdint>
#include <functional>

#include "scf/scf_engine.hpp"

namespace scf {

// The metal (1-based) and the molecule's places (3,natom, angstrom) and
// angular labels: pp2tp (2,n), lmsh (2,7,nshell), sh2a (nshell).
struct LoneMetal {
  int32_t atom;
  CMat xyz;
  CIMat pp2tp;
  foundation::View<const int32_t, 3> lmsh;
  foundation::CIVec sh2a;
};

// `converge` runs the SCFs whose energy a.etot[0] counts, from the start in
// `a`: once so, once with the atom's block turned by a quarter turn that
// takes the frame's z onto its x.  `a` keeps the lower converged state (the
// first when neither converged); the outcome is its run's.
ScfOutcome from_both_axes(const LoneMetal& m, const TwoElectronSource& src, const ScfArrays& a,
                          const std::function<ScfOutcome()>& converge);

// The molecule's Hartree-Fock SCF of `c` for such an atom: both starts run
// silently (at most kSearchCycles cycles each), then `c` reports from the
// state kept.
ScfOutcome lone_metal_hf_scf(const LoneMetal& m, const ScfControl& c, const TwoElectronSource& src,
                             const ScfArrays& a, const DensityStep& step);

}  // namespace scf
