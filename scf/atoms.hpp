// Free-atom reference calculations: for every element of the molecule, at its
// first atom, a complete SCF of the neutral atom in its ground-state
// multiplicity, in the element's own basis at the origin, with stored
// integrals and every pair kept.  The elements run side by side, each on a
// thread of its own, with the same numbers as one at a time.  One
// result-file line per element, in input order; the densities go to the
// element's blocks; Eatoms is the sum over real atoms.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "scf/optimize_mole.hpp"

namespace scf {

using Arr4 = foundation::View<double, 4>;

struct AtomsInput {
  CField theory;   // 10 characters
  CField basname;  // 20 characters
  std::string_view resultfile;
  int32_t natom;
  foundation::CIVec Zatom, kind;  // (natom)
  ScfSettings hf, ks;             // the HF_Atom and KS_Atom settings
  double dependcut, bohr, hartree;
  // GB: the Kohn-Sham basis values on an atom's grid are stored only where
  // they fit beside its stored integrals (stores_basis_values).
  double ramlimit;
  // The program's own free atoms: the Kohn-Sham runs of an atom outside
  // K..Zn start from its Hartree-Fock state laid on the axes of its p shape
  // and run on one octant of the grid (atom_mirrors.hpp), the same state in
  // the same place in every run.  A host's free atoms (false) keep the state
  // as their SCF left it, on the whole grid.
  bool on_mirrors = false;
};

// rhoatom, qmtatom (m,m,2,nkind) out; eelept (natom) out, eV.  With `hehpl`
// the second atom's energy is left out of the sum.  Returns Eatoms in eV.
double atoms(const AtomsInput& in, Arr4 rhoatom, Arr4 qmtatom, foundation::Vec eelept, bool hehpl = false);

}  // namespace scf
