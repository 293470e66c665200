// The basis-set families and the one engine behind all their routines.  A
// family answers four questions for an element: its shell list, its scale
// factors, the angular half and the radial half of its atom shell block.  The
// numbers come from the generated tables (basis/data/*.inc); the starred and
// diffuse 6-31G families add their polarisation and diffuse shells by rule.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "basis/basis_records.hpp"
#include "foundation/array_view.hpp"

namespace basis {

// In the order of the dispatch table of basis names; the 6-31G families
// (plain, starred, diffuse) come first, up to b631g.
enum class Family { b631ttgxx, b631ttgx, b631ttg, b631tgxx, b631tgx, b631tg,
                    b631gxx, b631gx, b631g, b621g, b321g, sto3g };

// Element ranges of the per-range routines.
enum class Range { hhe, line, naar, kca, sczn, gakr, rbsr, ycd, inxe };

using IArr4 = foundation::View<int32_t, 4>;

// Angular half of an atom shell block (nine shells): lmsh(2,7,9), kcntr(9),
// ncart(7,9), lmncart(3,3,7,9), cfcart(3,7,9).
struct AngularBlock {
  foundation::IArr3 lmsh;
  foundation::IVec kcntr;
  foundation::IMat ncart;
  IArr4 lmncart;
  foundation::Arr3 cfcart;
};

// Radial half of an atom shell block: expnt(6,9), ccoef(6,7,9).
struct RadialBlock {
  foundation::Mat expnt;
  foundation::Arr3 ccoef;
};

// One shell of an element with its own copy of the numbers.
struct Shell {
  Ang ang = Ang::s;
  int k = 0;
  int group = 1;
  std::array<double, 6> a{}, c{}, cp{};
};

struct AtomShells {
  int nshl = 0;    // shells of the element's shell list
  int nfill = 0;   // shells that the coefficient routine fills (STO-3G: per range)
  std::array<Shell, 9> shell{};
  std::array<double, 7> zeta{};  // tabulated scale factors
};

std::string_view family_tag(Family f);   // "631ttGxx", ..., "STO3G"
int family_zmax(Family f);
std::string_view range_tag(Range r);     // "HHe", "LiNe", ...
int range_first(Range r);
int range_last(Range r);
Range range_of(int z);

// Shells and factors of element z (1 <= z <= family_zmax(f), unchecked).
AtomShells atom_shells(Family f, int z);
// The second STO-3G factor table.
std::array<double, 7> sto3g_zeta_iso(int z);

// Type code of a shell: 1 s, 3 p, 4 sp, 5 d (6 with the r^2 function), 7 f.
int type_code(Ang ang, bool cform);

// The family routines (Z checks and messages included).
void zatmnshl_family(Family f, bool cform, int32_t z, int32_t& nshl, foundation::IVec shltypatm,
                     int32_t& nbf);
void zatmzeta_family(Family f, int32_t z, foundation::Vec zeta);
void zatmzetaiso_sto3g(int32_t z, foundation::Vec zeta);
void makelmlmn_family(Family f, int32_t z, const AngularBlock& block);
void makelmlmn_range(Family f, Range r, const AngularBlock& block);
void makeklmg_family(Family f, int32_t z, foundation::CVec zeta, const RadialBlock& block);
void makeklmg_range(Family f, Range r, int32_t z, foundation::CVec zeta, const RadialBlock& block);

}  // namespace basis
