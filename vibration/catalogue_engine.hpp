// The Hessian of a catalogued molecule type from the row blocks of its
// symmetry-unique atoms (N = natom of the type):
//   1. the complete row block, gmurow and galrow of each unique atom, in
//      ascending order, by the family's row-block callable;
//   2. the Hessian row images in the order of the type's steps;
//   3. the dipole-derivative blocks: the type's symmetrisation, then images;
//   4. the polarizability-derivative blocks likewise;
//   5. hrow2hess ((B + B^T)/2), rowgradmu (dmu = 0 for the homonuclear
//      diatomics), rowgradal.
// The guards check, before any work, that the molecule fits the type.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "vibration/catalogue_types.hpp"
#include "vibration/hessian_row_block.hpp"

namespace vibration {

// Fills out.hrow (3,3N), out.gmurow (3,3), out.galrow (3,9) of atom u.
using CatalogueRowBlock = std::function<void(int32_t u, const RowBlock& out)>;

void catalogue_hessian(const CatalogueType& type, const CatalogueRowBlock& row, const HessianOutputs& out);

// Stops, naming `label`, unless natom is the type's atom count and every
// operation of the type maps the molecule onto itself: R (x_k - c) =
// x_pi(k) - c within kFrameTolerance angstrom (c the centroid of all atoms)
// with Zatom(pi(k)) = Zatom(k).  Translated molecules pass.
inline constexpr double kFrameTolerance = 1.0e-3;
void check_catalogue_count(const CatalogueType& type, std::string_view label, int32_t natom);
void check_catalogue_frame(const CatalogueType& type, std::string_view label, foundation::CIVec Zatom,
                           foundation::CMat xyz);
void check_catalogue_molecule(const CatalogueType& type, std::string_view label, int32_t natom, foundation::CIVec Zatom,
                              foundation::CMat xyz);

// The catalogue type of moltype (20 characters) with its guards passed, or
// null for a name outside the catalogue.
const CatalogueType* catalogue_dispatch(const char* moltype, int32_t natom, foundation::CIVec Zatom,
                                        foundation::CMat xyz);

}  // namespace vibration
