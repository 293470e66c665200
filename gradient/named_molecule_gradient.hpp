// Symmetry-reduced gradients of the named molecule types, eV/angstrom: the
// full gradient (electronic plus nuclear repulsion) of the type's unique atoms
// only, the rest of grad(3,natom) written from them by the type's fill
// (gradient/named_molecule_table.hpp).  The geometry must be in the atom
// order and orientation of the type's builder, which is not checked; only
// the atom count is, since the fill addresses atoms by fixed index: another
// natom stops the run naming the routine.  Sequential; the parallel work is
// inside the electronic-gradient routine.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/array_view.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/ks_gradient.hpp"
#include "gradient/named_molecule_table.hpp"

namespace gradient {

// The electronic part of the gradient of one atom.
using ElectronicGradient = std::function<Triple(int32_t iatom)>;

// grad(3,natom) of molecule type m from electronic(k) + gradenuc(k) of its
// unique atoms k; `routine` names the caller in the atom-count message.
void named_molecule_gradient(NamedMolecule m, foundation::CIVec Zatom, foundation::CMat xyz,
                             const ElectronicGradient& electronic, foundation::Mat grad, std::string_view routine);

// Stops unless natom is the atom count of type m; `name` is how the caller
// knows the type (a member suffix or a molecule name).
void require_atom_count(NamedMolecule m, int64_t natom, std::string_view routine, std::string_view name);

// The members: gradeele_hf or gradeele_ks as the electronic part.
void grademol_hf_type(NamedMolecule m, const HfGradientInput& in, foundation::Mat grad);
void grademol_ks_type(NamedMolecule m, const KsGradientInput& in, foundation::Mat grad);

}  // namespace gradient
