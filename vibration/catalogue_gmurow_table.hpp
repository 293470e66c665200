// The dipole-derivative rows of the molecule-type catalogue: the image of
// every named routine (gmurow_<type>_<a>to<b>) and the site-symmetrisation
// rules of the types (gmurow_<type>_symm).  A rotation applies the tensor
// law; a pattern (copy, negate, exchange) equals the image only for source
// blocks with the zeros the type's symmetrisation leaves, and stays a
// pattern on purpose: hosts call these routines on blocks of their own.
#pragma once

#include "vibration/catalogue_block_ops.hpp"

namespace vibration::catalogue::gmurow_table {

using enum Kind;
using enum Rest;

inline constexpr BlockRule<9> offdiagonal_zero = rule<9>(kept, {{zero, "yx zx xy zy xz yz"}});
// Atoms on a z axis of order three or more.
inline constexpr BlockRule<9> axial = extend(offdiagonal_zero, {{mean, "xx yy"}});
inline constexpr BlockRule<9> cubic_diagonal = extend(offdiagonal_zero, {{mean, "xx yy zz"}});
inline constexpr BlockRule<9> yz_mirror_partial = rule<9>(kept, {{zero, "yx zx xy xz"}});

}  // namespace vibration::catalogue::gmurow_table

// X(name, image)
#define VOD_GMUROW_IMAGES(X)                                          \
  X(h3pl_1to2, rotation<9>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))         \
  X(h3pl_1to3, rotation<9>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))         \
  X(h2o_2to3, negate<9>("yx xy zy yz"))                               \
  X(co2_2to3, copy<9>())                                              \
  X(nh3_2to3, rotation<9>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))          \
  X(nh3_2to4, rotation<9>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))          \
  X(ch4_2to3, negate<9>("yx zx xy xz"))                               \
  X(ch4_2to4, negate<9>("yx xy zy yz"))                               \
  X(ch4_2to5, negate<9>("zx zy xz yz"))                               \
  X(c2h2_1to2, copy<9>())                                             \
  X(c2h4_1to2, copy<9>())                                             \
  X(c2h4_3to4, negate<9>("zy yz"))                                    \
  X(c2h4_3to5, copy<9>())                                             \
  X(c3h6_1to2, rotation<9>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))         \
  X(c3h6_1to3, rotation<9>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))         \
  X(c3h6_4to7, negate<9>("zy yz"))                                    \
  X(c6h6_1to2, rotation<9>(0.5, -s, 0, s, 0.5, 0, 0, 0, 1))           \
  X(c6h6_1to3, rotation<9>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))         \
  X(c6h6_1to4, rotation<9>(-1, 0, 0, 0, -1, 0, 0, 0, 1))              \
  X(c6h6_1to5, rotation<9>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))         \
  X(c6h6_1to6, rotation<9>(0.5, s, 0, -s, 0.5, 0, 0, 0, 1))           \
  X(b2h6_1to2, copy<9>())                                             \
  X(b2h6_5to6, negate<9>("yx xy"))                                    \
  X(coh2_3to4, negate<9>("zy yz"))                                    \
  X(pf5_2to3, negate<9>("zy yz"))                                     \
  X(pf5_4to5, rotation<9>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))          \
  X(pf5_4to6, rotation<9>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))          \
  X(sf6_2to3, copy<9>())                                              \
  X(sf6_2to4, exchange<9>("yy", "zz"))                                \
  X(sf6_2to5, exchange<9>("xx", "zz"))                                \
  X(h2o2_1to2, negate<9>("zx zy xz yz"))

// S1(type, atom, rule), S2(type, atom, rule, atom, rule), S3(...): the types
// with a dipole-derivative symmetrisation.
#define VOD_GMUROW_SYMMETRISATIONS(S1, S2, S3)                                                    \
  S1(h3pl, 1, offdiagonal_zero)                                                                   \
  S2(co2, 1, axial, 2, axial)                                                         \
  S2(nh3, 1, rule<9>(kept, {{mean, "xx yy"}, {zero, "yx zx xy zy"}}), 2,                         \
     rule<9>(kept, {{zero, "yx zx xy"}}))                                                         \
  S2(ch4, 1, rule<9>(kept, {{mean, "xx yy zz"}, {mean, "xy yx"}, {mean, "xz zx"}, {mean, "yz zy"}}), \
     2, rule<9>(kept, {{mean, "xx yy zz"}, {mean, "yx zx xy zy xz yz"}}))                        \
  S2(c2h2, 1, axial, 3, axial)                                                        \
  S2(c2h4, 1, offdiagonal_zero, 3, yz_mirror_partial)                                             \
  S2(c3h6, 1, offdiagonal_zero, 4, yz_mirror_partial)                                             \
  S2(c6h6, 1, offdiagonal_zero, 7, offdiagonal_zero)                                              \
  S3(b2h6, 1, offdiagonal_zero, 3, offdiagonal_zero, 5, rule<9>(kept, {{zero, "zx zy xz yz"}}))   \
  S3(coh2, 1, offdiagonal_zero, 2, offdiagonal_zero, 3, yz_mirror_partial)                        \
  S3(pf5, 1, axial, 2, rule<9>(kept, {{mean, "xx yy"}, {zero, "yx zx xy yz"}}), 4,         \
     offdiagonal_zero)                                                                            \
  S2(sf6, 1, cubic_diagonal, 2, axial)
