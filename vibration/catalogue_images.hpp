// Symmetry images and site symmetrisation of the per-atom dipole-derivative
// (gmurow, 9 values per atom) and polarizability-derivative (galrow, 27
// values per atom) blocks of the catalogued molecule types.  The named C
// routines are in vibration/catalogue_images.h; the table rows behind them
// are reachable here by name, for callers that hold a type name only.
#pragma once

#include <span>
#include <string_view>

#include "vibration/catalogue_block_ops.hpp"

namespace vibration {

// The type's gmurow symmetrisation on its unique atoms' blocks of gmurow (9,N); none: no-op.
void symmetrize_gmurow(std::string_view type, double* gmurow);
// The type's galrow symmetrisation on its unique atoms' blocks of galrow (27,N); none: no-op.
void symmetrize_galrow(std::string_view type, double* galrow);

namespace catalogue {

// The rows in table order; type keys are the driver suffixes ("h2", "h3pl",
// ..., "h2o2") and image names "<type>_<a>to<b>".
std::span<const NamedImage<9>> gmurow_images();
std::span<const NamedImage<27>> galrow_images();
std::span<const Symmetrisation<9>> gmurow_symmetrisations();
std::span<const Symmetrisation<27>> galrow_symmetrisations();

}  // namespace catalogue
}  // namespace vibration
