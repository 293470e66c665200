// Start density and start potential of the SCF drivers.
//
// Hartree-Fock start: at a later geometry (iopt != 1) the previous density is
// rescaled to the electron counts with the new overlap; at the first geometry
// molecules with free-atom blocks (starts_from_atoms) start from their
// rotationally averaged superposition -- one charged atom of K..Zn among
// ghosts with the free atom's electrons from that atom's state, turned into
// its frame among the others when their places are given -- others from the core Hamiltonian (one density update with gamma = 0 and the
// counts on rho(1,1,s), `step` the update).  gamma is then the complete
// Hartree-Fock potential of the start density, or 0 when `build` is false.
// Kohn-Sham start: baslist (when grid.baslist is stored: that array) and
// srho for the current grid; unless `keep` (a
// restart file was loaded at the first geometry), vdx = Coulomb + xfrac
// exchange of rho (0 when `build` is false) and gamma = vdx + vxc.
// Free-atom start: makeinirho, then one free-atom density update with ratio 1
// from the bare-nucleus Hamiltonian, then the full potential.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "grid/xc_integration.hpp"
#include "scf/scf_engine.hpp"

namespace scf {

using CArr4 = foundation::View<const double, 4>;

// What the start density may be made of.
struct StartAtoms {
  int32_t iopt;
  int32_t natom;
  foundation::CIVec nbfatm, Zatom, kind, bfoff;  // (natom)
  CArr4 rhoatom, qmtatom;                        // (m,m,2,nkind)
  int32_t nalpha, nbeta;
  // Angular labels of the molecule's functions, when known: the free-atom
  // blocks are then averaged over rotations (see spherical_average.hpp).
  foundation::CIMat pp2tp;                 // (2,n)
  foundation::View<const int32_t, 3> lmsh; // (2,7,nshell)
  foundation::CIVec sh2a;                  // (nshell)
  // The atoms' places (3,natom), when known: a lone atom's state is then
  // turned into the frame of atom_frame.hpp.
  foundation::CMat xyz;
};

// The one-electron set of a start: S, T, Vne (n,n), X (n,north).
struct OneElectron {
  CMat S, T, Vne;
  int32_t north;
  CMat X;
};

// True when hf_start at the first geometry builds the free-atom superposition
// (more than one atom, every charged atom with a block holding electrons),
// false when it takes the core-Hamiltonian guess.
bool starts_from_atoms(const StartAtoms& atoms);
// The one charged atom when its free-atom block holds the run's electrons in
// each spin and that state has a shape (an atom of K..Zn, or an open p shell
// where the angular labels are given), else 0: hf_start then starts from
// that block (see lone_atom.hpp).
int32_t lone_atom_with_its_state(const StartAtoms& atoms, CMat S);
// The start of the first geometry for messages: "the free atoms" or "the core
// Hamiltonian".
const char* start_name(bool from_atoms);

void hf_start(const StartAtoms& atoms, const OneElectron& one, const TwoElectronSource& src, bool build, Arr3 gamma,
              Arr3 rho, Arr3 qmt, const DensityStep& step = updaterho);

// Returns the plan of the grid's blocks, for the SCF that follows.  Where
// gamma is given as the Hartree-Fock potential of rho and hf_exchange as its
// exchange part (gathered by a direct source), vdx comes from the two
// instead of a build over every quartet.
grid::BlockPlan ks_start(const grid::ShellsOnAtoms& shells, CMat sxyz, const KsGrid& grid, Arr3 baslist,
                         const TwoElectronSource& src, CArr3 rho, bool keep, bool build, Arr3 vdx, Arr3 gamma,
                         CArr3 hf_exchange = {});

void hf_start_atom(const char* basname, int32_t z, int32_t mult, const OneElectron& one,
                   const TwoElectronSource& src, Arr3 gamma, Arr3 rho, Arr3 qmt);

}  // namespace scf
