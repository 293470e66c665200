/* A C host of libruzevod.so passing output arrays of exactly the size their
   header states: each array ends where an inaccessible page begins, so a
   write past it ends this host with SIGSEGV (the exchange-correlation energy
   and the grid electron count used to write 3 values into what a host could
   take for one).
   usage: output_sizes <path of libruzevod.so> <test data directory> */
#include "host_guarded.h"

#define ROUTINES(X) X(energyexc) X(energyexc_sub) X(intg_density) X(e_xc_svwn5)
ROUTINES(HOST_DECLARE)

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "output_sizes", bind_routines);
  if (opening != 0) return opening;

  /* Two points of a spin-polarised density (rho_a, rho_b, gradients; 1/A^3). */
  const int32_t ngrid = 2;
  const double wght[2] = {0.5, 0.25}, xfrac = 0.0;
  const double srho[16] = {0.30, 0.20, 0.1, 0.0, 0.0, 0.05, 0.0, 0.0,
                           0.10, 0.04, 0.0, 0.2, 0.0, 0.0, 0.02, 0.0};
  char dfname[10];
  host_field(dfname, 10, "SVWN");
  double *exc = GUARDED_REALS(3), *exc_sub = GUARDED_REALS(3), *nelgrid = GUARDED_REALS(3);

  p_energyexc(&ngrid, wght, srho, dfname, &xfrac, exc);
  p_energyexc_sub(&ngrid, wght, srho, p_e_xc_svwn5, &xfrac, exc_sub);
  p_intg_density(&ngrid, wght, srho, nelgrid);

  /* exc = (E_xc, E_x, E_c); nelgrid = (alpha, beta, total). */
  check_near("E_xc = E_x + E_c [eV]", exc[0], exc[1] + exc[2], 1e-12 * fabs(exc[0]));
  check_int("exchange energy is negative", exc[1] < 0.0, 1);
  for (int k = 0; k < 3; ++k) check_near("energyexc_sub gives energyexc's values [eV]", exc_sub[k], exc[k], 0.0);
  check_near("alpha electrons", nelgrid[0], 0.5 * 0.30 + 0.25 * 0.10, 1e-15);
  check_near("beta electrons", nelgrid[1], 0.5 * 0.20 + 0.25 * 0.04, 1e-15);
  check_near("electrons", nelgrid[2], nelgrid[0] + nelgrid[1], 1e-15);

  if (failures == 0) printf("output sizes: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
