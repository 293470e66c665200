// Kohn-Sham energy gradient of one atom A, eV/angstrom: the one- and
// two-electron terms of the Hartree-Fock gradient with the functional's
// exact-exchange fraction in the derivative exchange, plus the three
// exchange-correlation terms (basis functions on A, fuzzy-cell weights, A's
// own grid points), added as ((potential + electronic) + weight) + motion.
// grademol_ks_sub adds the nuclear repulsion of gradenuc.  baslist and srho
// must be those of the converged SCF on the grid of this geometry; they are
// not recomputed.  Scratch lives for one call.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/xc_gradient.hpp"
#include "grid/molecular_grid.hpp"

namespace gradient {

// The Hartree-Fock input plus the grid side of the Kohn-Sham state:
// a2sh (2,natom), shpairflag (nshell,nshell), the atomic grids per kind and
// the molecular grid with baslist and srho of rho; dfname 10 characters.
struct KsGradientInput {
  HfGradientInput hf;
  foundation::CIMat a2sh, shpairflag;
  grid::AtomicGrids grids;
  XcGridDensity density;
  foundation::CField dfname;
};

Triple gradeele_ks(int32_t iatom, const KsGradientInput& in);
Triple grademol_ks_sub(int32_t iatom, const KsGradientInput& in);

// grad(3,natom) = grademol_ks_sub of every atom, the exchange-correlation
// terms of all atoms from one pass over the grid (xc_molecule_terms).
void grademol_ks_all(const KsGradientInput& in, foundation::Mat grad);

}  // namespace gradient
