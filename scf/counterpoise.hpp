// Counterpoise correction: the energy of every real atom of the molecule,
// neutral and in its free-atom ground-state multiplicity, in the complete
// molecular basis (every other atom a ghost: basis functions without nucleus
// or electrons), and their sum Eatoms_cp (eV).  The basis, overlap, kinetic
// matrix, orthogonaliser, pair lists, two-electron integrals (stored Vint or
// the direct diagonal Vjdg) and the molecular grid stay those of the molecule;
// only the nuclear attraction is that of the kept nucleus.  Each atom starts
// from its free-atom block and runs the part-kind Hartree-Fock SCF, then for
// a functional the Kohn-Sham SCF on the molecular grid; an atom whose free
// state has a shape (K..Zn, an open p shell) runs them from two turns of that
// state laid on a frame fixed to the molecule and keeps the lower
// (lone_atom.hpp).  Energy per atom:
// Hartree-Fock (also "RPA", "TDA"), Hartree-Fock + MP2 for "MP2" and Z > 1
// (stored integrals only), E_ele + E_xc for a functional.
#pragma once

#include <cstdint>

#include "scf/optimize_mole.hpp"
#include "scf/start_potential.hpp"

namespace scf {

struct CounterpoiseInput {
  CField theory;        // 10 characters
  ScfSettings hf, ks;   // the HF_Atom and KS_Atom settings
  int32_t natom;
  foundation::CIVec nbfatm, Zatom, kind, bfoff;  // (natom)
  CMat xyz;                                      // (3,natom), angstrom
  CArr4 rhoatom, qmtatom;                        // (m,m,2,nkind)
  integrals::BasisView basis;                    // with sh2a
  CIMat pp2tp;                                   // (2,n)
  TwoElectronSource src;                         // the molecule's stored or direct integrals
  // Kohn-Sham: the molecular grid
  CIMat shpairflag;  // (nshell,nshell)
  int64_t ngrid;
  CMat sxyz;
  CVec wght;
  // The molecule's one-electron set (its Vne is not used).
  CMat S, T;
  int32_t north;
  CMat X;
  // GB: the Kohn-Sham basis values on the grid are stored only where they fit
  // beside the stored integrals (stores_basis_values).
  double ramlimit;
};

// Eatoms_cp in eV; with `hehpl` the second atom's energy is left out.
double counterpoise(const CounterpoiseInput& in, bool hehpl = false);

}  // namespace scf
