// The four ways into the basis data: each compares the 20-character basis name
// with the accepted names (exactly, case-sensitively, trailing blanks being
// padding) and hands its other arguments to the routine of that family.
#pragma once

#include <cstdint>

#include "basis/basis_family.hpp"
#include "foundation/fixed_text.hpp"

namespace basis {

inline constexpr int64_t kBasNameWidth = 20;

// Shell count, the nine type codes (0 beyond the last shell) and the function
// count of element z.
void zatmnshl(foundation::CField basname, int32_t z, int32_t& nshl, foundation::IVec shltypatm,
              int32_t& nbf);
// The seven dimensionless scale factors of element z (0 where unused).
void zatmzeta(foundation::CField basname, int32_t z, foundation::Vec zeta);
// Angular half of element z's atom shell block.
void makelmlmn(foundation::CField basname, int32_t z, const AngularBlock& block);
// Radial half: exponents times the squared factors `zeta`(7) as passed, and
// the contraction coefficients of normalised primitives.
void makeklmg(foundation::CField basname, int32_t z, foundation::CVec zeta, const RadialBlock& block);

}  // namespace basis
