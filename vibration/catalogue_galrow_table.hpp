// The polarizability-derivative rows of the molecule-type catalogue: the
// image of every named routine (galrow_<type>_<a>to<b>) and the
// site-symmetrisation rules of the types (galrow_<type>_symm).  A sign
// pattern multiplies (k;pq) by rk rp rq; "mixed copied" keeps the six
// elements of three different indices, which is the image only for source
// blocks where the type's symmetrisation has zeroed them.
#pragma once

#include "vibration/catalogue_block_ops.hpp"

namespace vibration::catalogue::galrow_table {

using enum Kind;
using enum Rest;

// Fourth argument of signs. The six mixed elements share one factor rk rp rq, so the flag matters
// only where that product is -1: for (1, -1, 1) the law would negate z;yx, and the flag copies it.
// For (1, -1, -1) the product is +1 and no flag is needed. The source block of each flagged image
// has these elements zeroed by its type's rule, so the symmetrisation has to run first.
inline constexpr bool mixed_copied = true;
// The elements whose k, p and q all differ, one for each order of x, y and z. A mirror plane
// normal to a coordinate axis forces them to zero at a site on it, because exactly one of their
// indices changes sign.
inline constexpr std::string_view mixed = "z;yx y;zx z;xy x;zy y;xz x;yz";

// Atoms on the z axis with the mirror planes xz and yz.
inline constexpr BlockRule<27> rule_a =
    rule<27>(zeroed, {{keep, "z;xx z;yy z;zz"}, {mean, "x;zx x;xz"}, {mean, "y;zy y;yz"}});
// Atoms in the yz mirror plane.
inline constexpr BlockRule<27> rule_b = rule<27>(zeroed, {{keep, "y;xx z;xx y;yy z;yy y;zz z;zz"},
                                                          {mean, "x;yx x;xy"},
                                                          {mean, "x;zx x;xz"},
                                                          {mean, "y;zy y;yz"},
                                                          {mean, "z;zy z;yz"}});
// Atoms on the y axis with the mirror planes xy and yz.
inline constexpr BlockRule<27> rule_c =
    rule<27>(zeroed, {{keep, "y;xx y;yy y;zz"}, {mean, "x;yx x;xy"}, {mean, "z;zy z;yz"}});
// Atoms in the xy mirror plane.
inline constexpr BlockRule<27> rule_d = rule<27>(zeroed, {{keep, "x;xx y;xx x;yy y;yy x;zz y;zz"},
                                                          {mean, "x;yx x;xy"},
                                                          {mean, "y;yx y;xy"},
                                                          {mean, "z;zx z;xz"},
                                                          {mean, "z;zy z;yz"}});
// Atoms on the axis of a linear molecule.
inline constexpr BlockRule<27> rule_e =
    rule<27>(zeroed, {{keep, "z;zz"}, {mean, "z;xx z;yy"}, {mean, "x;zx y;zy x;xz y;yz"}});

// For an atom at an inversion centre. Inversion multiplies a tensor of three indices by (-1)^3 =
// -1, so a block that must equal its own image can only be zero.
inline constexpr BlockRule<27> all_zero = rule<27>(zeroed, {});
// Members marked = receive the mean without entering it: x;zx = 0.2 and x;xz = 0.4 put 0.3 in all
// four places, whatever y;zy and y;yz held. rule_e has the same groups but averages all four.
inline constexpr BlockRule<27> h2_atom = rule<27>(
    zeroed, {{keep, "z;zz"}, {mean, "z;xx z;yy"}, {mean, "x;zx x;xz =y;zy =y;yz"}});
// Like h2_atom, except that z;xx and z;yy are kept as they come and not averaged with each other.
inline constexpr BlockRule<27> co2_outer =
    rule<27>(zeroed, {{keep, "z;xx z;yy z;zz"}, {mean, "x;zx x;xz =y;zy =y;yz"}});
// A threefold axis allows four elements that rule_e alone would zero. The minus makes y;yy enter
// negated and receive the negated mean: 0.3, 0.3, 0.3 and -0.1 give (0.3 + 0.3 + 0.3 + 0.1) / 4 =
// 0.25, so y;yy becomes -0.25 and the other three 0.25.
inline constexpr BlockRule<27> nh3_apex = extend(rule_e, {{mean, "y;xx x;yx x;xy -y;yy"}});
// Half turns about the three axes rule out all but the mixed elements, and the threefold axes make
// those equal once p and q are interchangeable, so the block comes down to one number.
inline constexpr BlockRule<27> ch4_centre = rule<27>(zeroed, {{mean, mixed}});
// Written for an atom on the line x = y = z, whose site symmetry permutes the axes: each group
// holds the elements that such permutations turn into one another. The groups have 3, 6, 12 and 6
// members, 27 in all, so kept has nothing left to act on and four numbers describe the block.
inline constexpr BlockRule<27> ch4_outer =
    rule<27>(kept, {{mean, "x;xx y;yy z;zz"},
                    {mean, "y;xx z;xx x;yy z;yy x;zz y;zz"},
                    {mean, "x;xy x;yx x;xz x;zx y;yx y;xy y;yz y;zy z;zx z;xz z;zy z;yz"},
                    {mean, mixed}});
// This is rule_c without the z;zy z;yz pair, which is therefore zeroed.
inline constexpr BlockRule<27> pf5_centre =
    rule<27>(zeroed, {{keep, "y;xx y;yy y;zz"}, {mean, "x;yx x;xy"}});
// This is rule_b without y;zz and the z;zy z;yz pair, which are therefore zeroed.
inline constexpr BlockRule<27> pf5_axial = rule<27>(
    zeroed,
    {{keep, "y;xx z;xx y;yy z;yy z;zz"}, {mean, "x;yx x;xy"}, {mean, "x;zx x;xz"}, {mean, "y;zy y;yz"}});
// Keeps the same elements as rule_e, but the x pair and the y pair each have their own mean, so
// x;zx and y;zy can still differ afterwards.
inline constexpr BlockRule<27> sf6_axial = rule<27>(
    zeroed, {{keep, "z;zz"}, {mean, "z;xx z;yy"}, {mean, "x;zx x;xz"}, {mean, "y;zy y;yz"}});
// Only evens out p and q, since the polarizability is a symmetric tensor: nine pairs, 18 elements.
// The nine elements with p = q are kept and nothing is zeroed, so an image of such a block has to
// follow the full sign law, as h2o2_1to2 does.
inline constexpr BlockRule<27> pair_means = rule<27>(kept, {{mean, "x;yx x;xy"},
                                                            {mean, "x;zx x;xz"},
                                                            {mean, "x;zy x;yz"},
                                                            {mean, "y;yx y;xy"},
                                                            {mean, "y;zx y;xz"},
                                                            {mean, "y;zy y;yz"},
                                                            {mean, "z;yx z;xy"},
                                                            {mean, "z;zx z;xz"},
                                                            {mean, "z;zy z;yz"}});

}  // namespace vibration::catalogue::galrow_table

// X(name, image)
#define VOD_GALROW_IMAGES(X)                                           \
  X(h2_1to2, signs(-1, -1, -1))                                        \
  X(h3pl_1to2, rotation<27>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))         \
  X(h3pl_1to3, rotation<27>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))         \
  X(h2o_2to3, signs(1, -1, 1, mixed_copied))                           \
  X(co2_2to3, signs(-1, -1, -1))                                       \
  X(nh3_2to3, rotation<27>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))          \
  X(nh3_2to4, rotation<27>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))          \
  X(ch4_2to3, signs(1, -1, -1))                                        \
  X(ch4_2to4, signs(-1, 1, -1))                                        \
  X(ch4_2to5, signs(-1, -1, 1))                                        \
  X(c2h2_1to2, signs(-1, -1, -1))                                      \
  X(c2h4_1to2, signs(-1, -1, -1))                                      \
  X(c2h4_3to4, signs(1, -1, 1, mixed_copied))                          \
  X(c2h4_3to5, signs(1, -1, -1))                                       \
  X(c2h4_3to6, signs(1, 1, -1, mixed_copied))                          \
  X(c3h6_1to2, rotation<27>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))         \
  X(c3h6_1to3, rotation<27>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))         \
  X(c3h6_4to7, signs(1, 1, -1, mixed_copied))                          \
  X(c6h6_1to2, rotation<27>(0.5, -s, 0, s, 0.5, 0, 0, 0, 1))           \
  X(c6h6_1to3, rotation<27>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))         \
  X(c6h6_1to4, rotation<27>(-1, 0, 0, 0, -1, 0, 0, 0, 1))              \
  X(c6h6_1to5, rotation<27>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))         \
  X(c6h6_1to6, rotation<27>(0.5, s, 0, -s, 0.5, 0, 0, 0, 1))           \
  X(b2h6_1to2, signs(1, -1, 1, mixed_copied))                          \
  X(b2h6_3to4, signs(1, 1, -1, mixed_copied))                          \
  X(b2h6_5to6, signs(-1, 1, 1, mixed_copied))                          \
  X(b2h6_5to7, signs(-1, -1, 1))                                       \
  X(b2h6_5to8, signs(1, -1, 1, mixed_copied))                          \
  X(coh2_3to4, signs(1, -1, 1, mixed_copied))                          \
  X(pf5_2to3, signs(1, 1, -1, mixed_copied))                           \
  X(pf5_4to5, rotation<27>(-0.5, -s, 0, s, -0.5, 0, 0, 0, 1))          \
  X(pf5_4to6, rotation<27>(-0.5, s, 0, -s, -0.5, 0, 0, 0, 1))          \
  X(sf6_2to3, signs(1, 1, -1, mixed_copied))                           \
  X(sf6_2to4, rotation<27>(1, 0, 0, 0, 0, -1, 0, 1, 0))                \
  X(sf6_2to5, rotation<27>(0, 0, 1, 0, 1, 0, -1, 0, 0))                \
  X(sf6_2to6, rotation<27>(1, 0, 0, 0, 0, 1, 0, -1, 0))                \
  X(sf6_2to7, rotation<27>(0, 0, -1, 0, 1, 0, 1, 0, 0))                \
  X(h2o2_1to2, signs(-1, -1, 1))

// S1(type, atom, rule), S2(type, atom, rule, atom, rule), S3(...).
#define VOD_GALROW_SYMMETRISATIONS(S1, S2, S3)                       \
  S1(h2, 1, h2_atom)                                                 \
  S1(h3pl, 1, rule_c)                                                \
  S2(h2o, 1, rule_a, 2, rule_b)                                      \
  S2(co2, 1, all_zero, 2, co2_outer)                                 \
  S2(nh3, 1, nh3_apex, 2, rule_b)                                    \
  S2(ch4, 1, ch4_centre, 2, ch4_outer)                               \
  S2(c2h2, 1, rule_e, 3, rule_e)                                     \
  S2(c2h4, 1, rule_a, 3, rule_b)                                     \
  S2(c3h6, 1, rule_c, 4, rule_b)                                     \
  S2(c6h6, 1, rule_c, 7, rule_c)                                     \
  S3(b2h6, 1, rule_c, 3, rule_a, 5, rule_d)                          \
  S3(coh2, 1, rule_a, 2, rule_a, 3, rule_b)                          \
  S3(pf5, 1, pf5_centre, 2, pf5_axial, 4, rule_c)                    \
  S2(sf6, 1, all_zero, 2, sf6_axial)                                 \
  S2(h2o2, 1, pair_means, 3, pair_means)
