// Gradient of every atom of a molecule, eV/angstrom, grad(3,natom) column a =
// atom a, overwritten.  The 20-character molecule-type name (blank-padded,
// case-sensitive) selects the route: a named type goes to its symmetry-
// reduced member (gradient/named_molecule_gradient.hpp), a homonuclear
// diatomic computes atom 1 and writes grad(z,1) = g_z, grad(z,2) = -g_z
// whatever its orientation, any other name takes grademol_hf_sub atom by
// atom or grademol_ks_all (grademol_ks_sub of every atom up to its grid-motion
// term, which grademol_ks_sub takes by central differences: the figures are in
// docs/numerics.md, "Screens of the gradient").  A table name with another
// atom count than the type's stops the run.
#pragma once

#include <optional>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/ks_gradient.hpp"
#include "gradient/named_molecule_table.hpp"

namespace gradient {

// The type a molecule name selects (the diatomics "H2" .. "Ne2" select h2);
// empty for a name outside the table.
std::optional<NamedMolecule> named_molecule(foundation::CField molname);

void grademol_hf(foundation::CField molname, const HfGradientInput& in, foundation::Mat grad);
void grademol_ks(foundation::CField molname, const KsGradientInput& in, foundation::Mat grad);

}  // namespace gradient
