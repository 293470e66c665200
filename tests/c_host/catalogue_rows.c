/* A C host of libruzevod.so for the Hessian row images of the molecule-type
   catalogue: three +120 degree images of an ammonia row block return it.
   usage: catalogue_rows <path of libruzevod.so> <test data directory> */
#include <math.h>

#include "host_support.h"

HOST_DECLARE(hrow_nh3_2to3)

static void bind_routines(void) { HOST_BIND(hrow_nh3_2to3) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "catalogue_rows", bind_routines);
  if (opening != 0) return opening;
  int32_t natom = 4;
  double a[36], b[36], c[36], d[36];
  for (int i = 0; i < 36; ++i) a[i] = sin(0.7 * i) + 0.05 * i;
  p_hrow_nh3_2to3(&natom, a, b);
  p_hrow_nh3_2to3(&natom, b, c);
  p_hrow_nh3_2to3(&natom, c, d);
  for (int i = 0; i < 36; ++i) check_near("threefold image applied three times", d[i], a[i], 1e-14);
  return failures ? 1 : 0;
}
