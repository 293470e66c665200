// Re-symmetrisation of named molecules after a geometry step: measure the
// bond lengths and angles that parametrise the molecule's reference geometry
// from the current positions, and rebuild the exact symmetric geometry in the
// reference frame with them (recentred on the centre of nuclear charge).
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/reference_geometries.hpp"

namespace foundation {

// Width of a molecule-type name.
inline constexpr int64_t kMolnameWidth = 20;

// Rebuilds molecule m from the values measured on xyz(3, natom).  The atoms
// must be in the order of the molecule's frame.  "Propane" and "Glycine" also
// append one block of their measured values to the file fort.35.
void reput_molecule(Molecule m, CIVec Zatom, Mat xyz);

// The molecule type named by a 20-character molecule name (blank-padded,
// case-sensitive); false when the name is not a type.
bool molecule_type(std::string_view molname, Molecule& m);

// Re-symmetrises by molecule-type name; stops on a name that is not a type.
void reput(std::string_view molname, CIVec Zatom, Mat xyz);

// The measurements of propane and glycine (they average coordinates or
// write a diagnostic block): parameters of the builder in its order.
void measure_propane(Mat xyz, double* params);
void measure_glycine(Mat xyz, double* params);

}  // namespace foundation
