/* A C host of libruzevod.so for the vibrational analysis: normal modes of a
   diatomic spring (the stretch is k/mu), the scale-factor table with
   blank-padded names, the IR intensity of a unit dipole derivative and the
   spectrum's band height.
   usage: vibration <path of libruzevod.so> <test data directory> */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "library/ruzevod.h"

static int failures = 0;

static void* symbol(void* lib, const char* name) {
  void* p = dlsym(lib, name);
  if (!p) {
    printf("FAIL missing symbol %s\n", name);
    ++failures;
  }
  return p;
}

static double absval(double x) { return x < 0.0 ? -x : x; }

static void check_near(const char* what, double value, double expected, double tol) {
  if (!(absval(value - expected) <= tol)) {
    printf("FAIL %s: %.12g, expected %.12g\n", what, value, expected);
    ++failures;
  }
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  /* Kept mapped after dlclose, as every host test keeps it: the library's
     OpenMP worker threads and its start-up allocations outlive the calls. */
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!lib) {
    printf("FAIL dlopen: %s\n", dlerror());
    return 1;
  }
  __typeof__(&vibration) p_vibration = symbol(lib, "vibration");
  __typeof__(&anharmonic) p_anharmonic = symbol(lib, "anharmonic");
  __typeof__(&irintensity) p_irintensity = symbol(lib, "irintensity");
  __typeof__(&spectrum) p_spectrum = symbol(lib, "spectrum");
  if (failures) return 1;

  const double amu = 1822.8885 * 510998.9273, k = 30.0;
  int32_t natom = 2, zatom[2] = {1, 1};
  double matom[2] = {amu, 2.0 * amu}, hess[36], vibeig[6], vibvec[36];
  memset(hess, 0, sizeof hess);
  hess[2 + 6 * 2] = hess[5 + 6 * 5] = k;
  hess[2 + 6 * 5] = hess[5 + 6 * 2] = -k;
  p_vibration(&natom, zatom, matom, hess, vibeig, vibvec);
  const double mu = 2.0 * amu / 3.0;
  check_near("stretch eigenvalue", vibeig[5] * mu / k, 1.0, 1e-12);

  char theory[10], basis[20];
  double scalefac = -1.0;
  memset(theory, ' ', sizeof theory);
  memset(basis, ' ', sizeof basis);
  memcpy(theory, "HF", 2);
  memcpy(basis, "6-31GxC", 7);
  p_anharmonic(theory, basis, &scalefac);
  check_near("HF/6-31GxC factor", scalefac, 0.8985, 0.0);

  /* The stretch moves the dipole by 1 e per angstrom of atom 2's z. */
  double dmu[18], irint[6], a0 = 0.5291772108805446;
  memset(dmu, 0, sizeof dmu);
  dmu[5 + 6 * 2] = 1.0;
  p_irintensity(&natom, matom, &a0, dmu, vibvec, irint);
  const double weight = vibvec[5 + 6 * 5] * vibvec[5 + 6 * 5] / 2.0; /* (vibvec(6,6))^2 / m2 in amu */
  check_near("IR intensity", irint[5], 974.8647 * weight, 1e-3);

  int32_t linear = 1, npts = 4501;
  double kmin = 0.0, kmax = 4500.0, zero = 0.0, rmact[6] = {0, 0, 0, 0, 0, 0};
  static double spect[5 * 4501];
  p_spectrum(&linear, &natom, vibeig, irint, rmact, &zero, &npts, &kmin, &kmax, spect);
  double top = 0.0;
  for (int p = 0; p < npts; ++p)
    if (spect[5 * p + 1] > top) top = spect[5 * p + 1];
  check_near("band height", top / irint[5], 2.0 / (10.0 * 3.141592653589793), 0.01);

  dlclose(lib);
  if (failures == 0) printf("vibration host: all checks passed\n");
  return failures ? 1 : 0;
}
