/* A C host of libruzevod.so for the catalogue's block images: the
   dipole-derivative symmetrisation of SF6 on diagonal blocks and the
   polarizability-derivative image of a homonuclear diatomic, which is the
   inversion.
   usage: catalogue_images <path of libruzevod.so> <test data directory> */
#include "host_support.h"

#define ROUTINES(X) X(gmurow_sf6_symm) X(galrow_h2_1to2) X(rotateal)
ROUTINES(HOST_DECLARE)

static void sf6_symmetrisation(void) {
  double centre[9] = {1, 0, 0, 0, 2, 0, 0, 0, 3}, axial[9] = {1, 0, 0, 0, 3, 0, 0, 0, 5};
  const double centre_want[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2}, axial_want[9] = {2, 0, 0, 0, 2, 0, 0, 0, 5};
  p_gmurow_sf6_symm(centre, axial);
  for (int i = 0; i < 9; ++i) {
    check_near("gmurow_sf6_symm centre", centre[i], centre_want[i], 0.0);
    check_near("gmurow_sf6_symm axial", axial[i], axial_want[i], 0.0);
  }
}

static void diatomic_inversion(void) {
  const double inversion[9] = {-1, 0, 0, 0, -1, 0, 0, 0, -1};
  double src[27], dst[27], rotated[27];
  for (int i = 0; i < 27; ++i) src[i] = 0.25 * i - 3.0;
  p_galrow_h2_1to2(src, dst);
  p_rotateal(inversion, src, rotated);
  for (int i = 0; i < 27; ++i) {
    check_near("galrow_h2_1to2 negates", dst[i], -src[i], 0.0);
    check_near("galrow_h2_1to2 is the inversion", dst[i], rotated[i], 0.0);
  }
}

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "catalogue_images", bind_routines);
  if (opening != 0) return opening;

  sf6_symmetrisation();
  diatomic_inversion();

  host_release();
  if (failures == 0) printf("c host: catalogue images pass\n");
  return failures == 0 ? 0 : 1;
}
