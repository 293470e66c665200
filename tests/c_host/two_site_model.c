/* A C host of libruzevod.so for the two-site model: builds H2/STO-3G at
   1.4 bohr through the library (basis, maps, one-electron matrices, stored
   integrals), runs makeao, calckfg, calcomega and lcao_hf, and checks the
   textbook energies (Szabo and Ostlund, "Modern Quantum Chemistry": E_hf =
   -1.1167, E_ci = -1.1373 hartree; psi4 FCI -1.137275944) and that
   calcomega_direct gives the same integrals.
   usage: two_site_model <path of libruzevod.so> <test data directory> */
#include "host_support.h"

#define ROUTINES(X) X(makeao) X(calckfg) X(calcomega) X(calcomega_direct) X(lcao_hf)
ROUTINES(HOST_DECLARE)

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "two_site_model", bind_routines);
  if (opening != 0) return opening;

  /* H2/STO-3G: two shells, two functions. */
  const int32_t natom = 2, zatom[2] = {1, 1};
  const double xyz[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.4 * HOST_BOHR_ANGSTROM};
  struct host_basis b;
  struct host_system s;
  if (!host_build_basis("STO-3G", natom, zatom, &b) || !host_build_system(&b, xyz, &s)) return 1;
  if (b.nshell != 2 || b.nbas != 2) {
    printf("FAIL H2/STO-3G has %d shells and %d functions\n", b.nshell, b.nbas);
    return 1;
  }

  const int32_t na = 1;
  const double c = 1.0;
  double C[4], h[4], w[16], wd[16], W[2], X[3], t, ehf, esdw, eci;
  p_makeao(&na, &c, &b.nbas, s.S, C);
  p_calckfg(&b.nbas, C, s.T, s.Vne, h);
  p_calcomega(&b.nbas, C, &s.NofPair, s.bapairmap, s.Vint, w);
  p_lcao_hf(h, w, W, X, &t, &ehf, &esdw, &eci);
  check_near("E_hf + Enuc [Eh]", (ehf + s.enuc) / HOST_HARTREE_EV, -1.1167143, 1e-7);
  check_near("E_ci + Enuc [Eh]", (eci + s.enuc) / HOST_HARTREE_EV, -1.1372759, 1e-7);

  const int32_t unread = 0;
  const double ovlpcut = 1.0e20;
  p_calcomega_direct(&unread, xyz, &b.nbas, &b.nshell, b.shltyp, b.sh2a, b.tp2pp, b.lmsh, b.kcntr, b.ncart,
                     b.lmncart, b.cfcart, b.expnt, b.ccoef, &ovlpcut, C, wd);
  for (int k = 0; k < 16; ++k) check_near("calcomega_direct = calcomega", wd[k], w[k], 1e-10);

  host_release();
  if (failures == 0) printf("two-site host: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
