/* A C host of libruzevod.so for the vibrational analysis: normal modes of a
   diatomic spring (the stretch is k/mu), the scale-factor table with
   blank-padded names, the IR intensity of a unit dipole derivative and the
   spectrum's band height.
   usage: vibration <path of libruzevod.so> <test data directory> */
#include "host_support.h"

#define ROUTINES(X) X(vibration) X(anharmonic) X(irintensity) X(spectrum)
ROUTINES(HOST_DECLARE)

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "vibration", bind_routines);
  if (opening != 0) return opening;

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
  static double bands[5 * 4501];
  p_spectrum(&linear, &natom, vibeig, irint, rmact, &zero, &npts, &kmin, &kmax, bands);
  double top = 0.0;
  for (int p = 0; p < npts; ++p)
    if (bands[5 * p + 1] > top) top = bands[5 * p + 1];
  check_near("band height", top / irint[5], 2.0 / (10.0 * 3.141592653589793), 0.01);

  if (failures == 0) printf("vibration host: all checks passed\n");
  return failures ? 1 : 0;
}
