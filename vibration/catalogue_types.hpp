// The molecule-type catalogue: for each of the 15 types its atom count, the
// symmetry-unique atoms whose row blocks are computed, and the ordered steps
// that give every other atom its Hessian row block, dipole-derivative block
// and polarizability-derivative block as a symmetry image.  A step's source
// is a unique atom or the target of an earlier step of the same list.  The
// atom order and frame are those of the geometry builders.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "vibration/hrow_images.hpp"

namespace vibration {

// target <- op(source), Hessian row blocks.
struct HrowStep {
  int32_t target;
  const HrowOperation* op;
  int32_t source;
};

// target <- image(source), dipole-derivative (9) or polarizability-derivative
// (27) blocks.
struct BlockStep {
  int32_t target;
  void (*image)(const double* src, double* dst);
  int32_t source;
};

// In-place symmetrisation of the blocks of `atoms` (given in that order);
// apply null: none.
struct Symmetrisation {
  void (*apply)(double* const* blocks);
  std::array<int32_t, 3> atoms;
  int32_t count;
};

struct CatalogueType {
  std::string_view key;  // driver suffix, "ch4"
  int32_t natom;
  std::span<const int32_t> unique;  // ascending
  std::span<const HrowStep> hrow;
  Symmetrisation mu_symm;
  std::span<const BlockStep> mu;
  Symmetrisation al_symm;
  std::span<const BlockStep> al;
  bool zero_dmu;  // homonuclear diatomics: dmu = 0
};

#define VOD_CATALOGUE_TYPES(X) \
  X(h2) X(h3pl) X(h2o) X(co2) X(nh3) X(ch4) X(c2h2) X(c2h4) X(c3h6) X(c6h6) X(b2h6) X(coh2) X(pf5) X(sf6) X(h2o2)

enum class MolType : int32_t {
#define VOD_MOLTYPE_ENUM(t) t,
  VOD_CATALOGUE_TYPES(VOD_MOLTYPE_ENUM)
#undef VOD_MOLTYPE_ENUM
};
inline constexpr int32_t kCatalogueTypeCount = 15;

const CatalogueType& catalogue_type(MolType t);

// The type of a molecule-type name (20 characters): compared exactly, case
// and leading blanks count, trailing blanks are padding; null when no name of
// the catalogue matches.
const CatalogueType* catalogue_lookup(std::string_view moltype);

// The 31 names of the catalogue in the order they are tested.
struct CatalogueName {
  std::string_view name;
  MolType type;
};
std::span<const CatalogueName> catalogue_names();

}  // namespace vibration
