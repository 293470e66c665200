/* A C host of libruzevod.so for the Hessian row images of the molecule-type
   catalogue: three +120 degree images of an ammonia row block return it.
   usage: catalogue_rows <path of libruzevod.so> <test data directory> */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>

#include "library/ruzevod.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  void* lib = dlopen(argv[1], RTLD_NOW);
  if (!lib) {
    printf("FAIL dlopen: %s\n", dlerror());
    return 1;
  }
  __typeof__(&hrow_nh3_2to3) p_image = (__typeof__(&hrow_nh3_2to3))dlsym(lib, "hrow_nh3_2to3");
  if (!p_image) {
    printf("FAIL missing symbol hrow_nh3_2to3\n");
    return 1;
  }
  int32_t natom = 4;
  double a[36], b[36], c[36], d[36];
  for (int i = 0; i < 36; ++i) a[i] = sin(0.7 * i) + 0.05 * i;
  p_image(&natom, a, b);
  p_image(&natom, b, c);
  p_image(&natom, c, d);
  int failures = 0;
  for (int i = 0; i < 36; ++i)
    if (!(fabs(d[i] - a[i]) <= 1e-14)) {
      printf("FAIL element %d: %.17g, expected %.17g\n", i, d[i], a[i]);
      ++failures;
    }
  dlclose(lib);
  return failures ? 1 : 0;
}
