/* Symmetry images of the dipole-derivative blocks gmurow (9 doubles, element
   k + 3(c-1) = dmu(c)/dx(a,k), e) and the polarizability-derivative blocks
   galrow (27 doubles, element k + 3(p-1) + 9(q-1) = dalpha(p,q)/dx(a,k),
   angstrom^2) of the named molecule types, in the atom order and frame of the
   geometry builders.

   rotatemu: dst = R src R^T; rotateal: dst(k;pq) = sum R(k,k')R(p,p')R(q,q')
     src(k';p'q'); R (3,3) column-major, src and dst different blocks.
   gmurow_<type>_<a>to<b>, galrow_<type>_<a>to<b>: dst (completely written)
     from src, the block of atom b from the block of atom a: either the
     rotation or a fixed pattern of sign changes and exchanges that is the
     image for blocks with the zeros the type's symmetrisation leaves.
   gmurow_<type>_symm, galrow_<type>_symm: the blocks of the type's
     symmetry-unique atoms, in ascending atom order, averaged and zeroed in
     place towards their site symmetry. */
#ifndef VOD_VIBRATION_CATALOGUE_IMAGES_H
#define VOD_VIBRATION_CATALOGUE_IMAGES_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void rotatemu(const double* R, const double* src, double* dst);
/* R is read by columns, here and in rotatemu: the quarter turn that takes x to y lies in memory as
   0 1 0, -1 0 0, 0 0 1. */
RUZEVOD_API void rotateal(const double* R, const double* src, double* dst);

/* There is no dipole symmetrisation for h2, h2o and h2o2, which have no entry in the dipole rule
   table. */
RUZEVOD_API void gmurow_h3pl_symm(double* b1);
RUZEVOD_API void gmurow_co2_symm(double* b1, double* b2);
RUZEVOD_API void gmurow_nh3_symm(double* b1, double* b2);
/* The block of atom 2 comes out with two distinct numbers, one on the diagonal and one in the six
   other places. A diagonal of 0.1, 0.2 and 0.3 becomes 0.2 throughout. */
RUZEVOD_API void gmurow_ch4_symm(double* b1, double* b2);
/* Arguments count unique atoms, not atom numbers: b2 is atom 3 here and in c2h4, atom 4 in c3h6
   and atom 7 in c6h6. */
RUZEVOD_API void gmurow_c2h2_symm(double* b1, double* b2);
RUZEVOD_API void gmurow_c2h4_symm(double* b1, double* b2);
RUZEVOD_API void gmurow_c3h6_symm(double* b1, double* b2);
RUZEVOD_API void gmurow_c6h6_symm(double* b1, double* b2);
/* b1, b2 and b3 are atoms 1, 3 and 5. */
RUZEVOD_API void gmurow_b2h6_symm(double* b1, double* b2, double* b3);
RUZEVOD_API void gmurow_coh2_symm(double* b1, double* b2, double* b3);
/* b1, b2 and b3 are atoms 1, 2 and 4. */
RUZEVOD_API void gmurow_pf5_symm(double* b1, double* b2, double* b3);
RUZEVOD_API void gmurow_sf6_symm(double* b1, double* b2);

RUZEVOD_API void gmurow_h3pl_1to2(const double* src, double* dst);
RUZEVOD_API void gmurow_h3pl_1to3(const double* src, double* dst);
/* The mirror y to -y changes the sign of each element with exactly one y index. The pattern
   negates all four of them, so it holds for any block and needs no zeros. */
RUZEVOD_API void gmurow_h2o_2to3(const double* src, double* dst);
/* A plain copy is exact here, since inversion gives each element of two indices the factor
   (-1)(-1) = +1. */
RUZEVOD_API void gmurow_co2_2to3(const double* src, double* dst);
RUZEVOD_API void gmurow_nh3_2to3(const double* src, double* dst);
RUZEVOD_API void gmurow_nh3_2to4(const double* src, double* dst);
RUZEVOD_API void gmurow_ch4_2to3(const double* src, double* dst);
RUZEVOD_API void gmurow_ch4_2to4(const double* src, double* dst);
RUZEVOD_API void gmurow_ch4_2to5(const double* src, double* dst);
RUZEVOD_API void gmurow_c2h2_1to2(const double* src, double* dst);
RUZEVOD_API void gmurow_c2h4_1to2(const double* src, double* dst);
/* The mirror in y would also negate yx and xy. The pattern leaves them alone because
   gmurow_c2h4_symm zeroes them, so call that on the source first. */
RUZEVOD_API void gmurow_c2h4_3to4(const double* src, double* dst);
/* A half turn about x negates yx, zx, xy and xz, which are zero after the symmetrisation, so a
   copy is enough. */
RUZEVOD_API void gmurow_c2h4_3to5(const double* src, double* dst);
RUZEVOD_API void gmurow_c3h6_1to2(const double* src, double* dst);
RUZEVOD_API void gmurow_c3h6_1to3(const double* src, double* dst);
RUZEVOD_API void gmurow_c3h6_4to7(const double* src, double* dst);
/* The c6h6 rotations depend on the angle alone and not on atom numbers, so they suit any two
   blocks related by the same turn. */
RUZEVOD_API void gmurow_c6h6_1to2(const double* src, double* dst);
RUZEVOD_API void gmurow_c6h6_1to3(const double* src, double* dst);
RUZEVOD_API void gmurow_c6h6_1to4(const double* src, double* dst);
RUZEVOD_API void gmurow_c6h6_1to5(const double* src, double* dst);
RUZEVOD_API void gmurow_c6h6_1to6(const double* src, double* dst);
RUZEVOD_API void gmurow_b2h6_1to2(const double* src, double* dst);
/* Also fits the operation of galrow_b2h6_5to8: once zx, zy, xz and yz are zero, a mirror in x and
   a mirror in y both flip just yx and xy. */
RUZEVOD_API void gmurow_b2h6_5to6(const double* src, double* dst);
RUZEVOD_API void gmurow_coh2_3to4(const double* src, double* dst);
RUZEVOD_API void gmurow_pf5_2to3(const double* src, double* dst);
RUZEVOD_API void gmurow_pf5_4to5(const double* src, double* dst);
RUZEVOD_API void gmurow_pf5_4to6(const double* src, double* dst);
RUZEVOD_API void gmurow_sf6_2to3(const double* src, double* dst);
/* On a diagonal block a quarter turn about x only swaps yy and zz: 0.1, 0.1, 0.5 becomes 0.1, 0.5,
   0.1. The sense of the turn drops out, so the dipole set needs no 2to6 or 2to7. */
RUZEVOD_API void gmurow_sf6_2to4(const double* src, double* dst);
RUZEVOD_API void gmurow_sf6_2to5(const double* src, double* dst);
RUZEVOD_API void gmurow_h2o2_1to2(const double* src, double* dst);

RUZEVOD_API void galrow_h2_symm(double* b1);
RUZEVOD_API void galrow_h3pl_symm(double* b1);
RUZEVOD_API void galrow_h2o_symm(double* b1, double* b2);
/* Clears b1 completely, as atom 1 sits at the inversion centre; only b2 keeps values. */
RUZEVOD_API void galrow_co2_symm(double* b1, double* b2);
RUZEVOD_API void galrow_nh3_symm(double* b1, double* b2);
RUZEVOD_API void galrow_ch4_symm(double* b1, double* b2);
RUZEVOD_API void galrow_c2h2_symm(double* b1, double* b2);
RUZEVOD_API void galrow_c2h4_symm(double* b1, double* b2);
RUZEVOD_API void galrow_c3h6_symm(double* b1, double* b2);
RUZEVOD_API void galrow_c6h6_symm(double* b1, double* b2);
RUZEVOD_API void galrow_b2h6_symm(double* b1, double* b2, double* b3);
RUZEVOD_API void galrow_coh2_symm(double* b1, double* b2, double* b3);
RUZEVOD_API void galrow_pf5_symm(double* b1, double* b2, double* b3);
RUZEVOD_API void galrow_sf6_symm(double* b1, double* b2);
/* b2 is atom 3. Elements that differ by the order of p and q are averaged; none is zeroed. */
RUZEVOD_API void galrow_h2o2_symm(double* b1, double* b2);

/* Negates the whole block: inversion gives three indices the factor -1, where a dipole block with
   two would be copied. */
RUZEVOD_API void galrow_h2_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_h3pl_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_h3pl_1to3(const double* src, double* dst);
/* Needs a source treated by galrow_h2o_symm: z;yx and the other mixed elements are copied,
   although the mirror in y would negate them, and that agrees only when they are zero. */
RUZEVOD_API void galrow_h2o_2to3(const double* src, double* dst);
RUZEVOD_API void galrow_co2_2to3(const double* src, double* dst);
RUZEVOD_API void galrow_nh3_2to3(const double* src, double* dst);
RUZEVOD_API void galrow_nh3_2to4(const double* src, double* dst);
/* Needs no zeros in the source. An element flips when y and z together occur an odd number of
   times among its indices: y;xx does, while z;yx and x;yy do not. */
RUZEVOD_API void galrow_ch4_2to3(const double* src, double* dst);
RUZEVOD_API void galrow_ch4_2to4(const double* src, double* dst);
RUZEVOD_API void galrow_ch4_2to5(const double* src, double* dst);
RUZEVOD_API void galrow_c2h2_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_c2h4_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_c2h4_3to4(const double* src, double* dst);
RUZEVOD_API void galrow_c2h4_3to5(const double* src, double* dst);
RUZEVOD_API void galrow_c2h4_3to6(const double* src, double* dst);
RUZEVOD_API void galrow_c3h6_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_c3h6_1to3(const double* src, double* dst);
RUZEVOD_API void galrow_c3h6_4to7(const double* src, double* dst);
RUZEVOD_API void galrow_c6h6_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_c6h6_1to3(const double* src, double* dst);
RUZEVOD_API void galrow_c6h6_1to4(const double* src, double* dst);
RUZEVOD_API void galrow_c6h6_1to5(const double* src, double* dst);
RUZEVOD_API void galrow_c6h6_1to6(const double* src, double* dst);
RUZEVOD_API void galrow_b2h6_1to2(const double* src, double* dst);
RUZEVOD_API void galrow_b2h6_3to4(const double* src, double* dst);
RUZEVOD_API void galrow_b2h6_5to6(const double* src, double* dst);
RUZEVOD_API void galrow_b2h6_5to7(const double* src, double* dst);
RUZEVOD_API void galrow_b2h6_5to8(const double* src, double* dst);
RUZEVOD_API void galrow_coh2_3to4(const double* src, double* dst);
RUZEVOD_API void galrow_pf5_2to3(const double* src, double* dst);
RUZEVOD_API void galrow_pf5_4to5(const double* src, double* dst);
RUZEVOD_API void galrow_pf5_4to6(const double* src, double* dst);
RUZEVOD_API void galrow_sf6_2to3(const double* src, double* dst);
/* A full rotation, valid for any block; a 27-element block has no simple exchange pattern like the
   dipole one. */
RUZEVOD_API void galrow_sf6_2to4(const double* src, double* dst);
RUZEVOD_API void galrow_sf6_2to5(const double* src, double* dst);
/* Uses the transpose of the 2to4 matrix, the opposite quarter turn about x. Here the sense
   matters, because elements with an odd number of y and z indices change sign between the two. */
RUZEVOD_API void galrow_sf6_2to6(const double* src, double* dst);
RUZEVOD_API void galrow_sf6_2to7(const double* src, double* dst);
/* A half turn about z: x;zz has one index among x and y and flips, x;yz has two and stays. */
RUZEVOD_API void galrow_h2o2_1to2(const double* src, double* dst);

VOD_END_C

#endif
