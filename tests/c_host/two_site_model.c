/* A C host of libruzevod.so for the two-site model: builds H2/STO-3G at
   1.4 bohr through the library (basis, maps, one-electron matrices, stored
   integrals), runs makeao, calckfg, calcomega and lcao_hf, and checks the
   textbook energies (Szabo and Ostlund, "Modern Quantum Chemistry": E_hf =
   -1.1167, E_ci = -1.1373 hartree; psi4 FCI -1.137275944) and that
   calcomega_direct gives the same integrals.
   usage: two_site_model <path of libruzevod.so> <test data directory> */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "library/ruzevod.h"

#define HARTREE 27.21138504118464
#define BOHR 0.5291772108805446

static int failures = 0;

static void* symbol(void* lib, const char* name) {
  void* p = dlsym(lib, name);
  if (!p) {
    printf("FAIL missing symbol %s\n", name);
    ++failures;
  }
  return p;
}

static void check_near(const char* what, double got, double want, double tol) {
  const double d = got - want;
  if (!(d <= tol && -d <= tol)) {
    printf("FAIL %s: got %.12g, want %.12g within %g\n", what, got, want, tol);
    ++failures;
  }
}

/* Each pointer type is taken from the header's own declaration. */
#define ROUTINES(X)                                                                                           \
  X(zatmnshl) X(zatmzeta) X(countshell) X(makebasis) X(listsh2a) X(listtp2pp) X(listi2tu) X(listpq2i)        \
  X(calcmtrx) X(remove_sh_pair) X(remove_ba_pair) X(calcvint) X(nuclearrep) X(makeao) X(calckfg) X(calcomega) \
  X(calcomega_direct) X(lcao_hf)
#define DECLARE(name) static __typeof__(&name) p_##name;
ROUTINES(DECLARE)

int main(int argc, char** argv) {
  if (argc != 3) {
    printf("usage: two_site_model <libruzevod.so> <test data directory>\n");
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!lib) {
    printf("FAIL dlopen: %s\n", dlerror());
    return 1;
  }
#define BIND(name) p_##name = (__typeof__(p_##name))symbol(lib, #name);
  ROUTINES(BIND)
  if (failures) return 1;

  /* H2/STO-3G: two shells, two functions. */
  char basname[20];
  memset(basname, ' ', sizeof basname);
  memcpy(basname, "STO-3G", 6);
  const int32_t natom = 2, zatom[2] = {1, 1};
  const double xyz[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.4 * BOHR};
  int32_t nshlatm[2], shltypatm[18], shloff[2], nshell, nshellpair, nbas = 0;
  double zeta[14];
  for (int i = 0; i < 2; ++i) {
    int32_t nbf = 0;
    p_zatmnshl(basname, &zatom[i], &nshlatm[i], &shltypatm[9 * i], &nbf);
    p_zatmzeta(basname, &zatom[i], &zeta[7 * i]);
    for (int g = 0; g < 7; ++g) zeta[7 * i + g] /= BOHR;
    nbas += nbf;
  }
  p_countshell(&natom, nshlatm, &nshell, shloff, &nshellpair);
  if (nshell != 2 || nbas != 2) {
    printf("FAIL H2/STO-3G has %d shells and %d functions\n", nshell, nbas);
    return 1;
  }
  int32_t shltyp[2], lmsh[28], kcntr[2], ncart[14], lmncart[126], sh2a[2], tp2pp[14], tu[6], pq2i[4];
  double cfcart[42], expnt[12], ccoef[84];
  p_makebasis(basname, &natom, zatom, zeta, nshlatm, shltypatm, &nshell, shltyp, lmsh, kcntr, ncart, lmncart, cfcart,
              expnt, ccoef);
  p_listsh2a(&natom, shloff, &nshell, sh2a);
  p_listtp2pp(&nshell, shltyp, tp2pp);
  p_listi2tu(&nshell, tu);
  p_listpq2i(&nbas, pq2i);

  int32_t shpairflag[4];
  double S[4], T[4], Vne[4], dipint[12];
  const double ovlpcut = 1.0e20;
  p_calcmtrx(&natom, zatom, xyz, &nbas, &nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt,
             ccoef, &ovlpcut, shpairflag, S, T, Vne, dipint);
  int32_t nofshpair, nofpair, shpairlist[3], shpairmap[3], bapairlist[3], bapairmap[3];
  p_remove_sh_pair(&nshell, tu, shpairflag, &nofshpair, shpairlist, shpairmap);
  p_remove_ba_pair(&nbas, &nshell, shltyp, shpairflag, &nofpair, bapairlist, bapairmap);
  double vint[6];
  p_calcvint(&natom, xyz, &nbas, &nshell, shltyp, sh2a, &nofshpair, shpairlist, tu, tp2pp, &nofpair, bapairmap, pq2i,
             lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, vint);
  double enuc;
  p_nuclearrep(&natom, zatom, xyz, &enuc);

  const int32_t na = 1;
  const double c = 1.0;
  double C[4], h[4], w[16], wd[16], W[2], X[3], t, ehf, esdw, eci;
  p_makeao(&na, &c, &nbas, S, C);
  p_calckfg(&nbas, C, T, Vne, h);
  p_calcomega(&nbas, C, &nofpair, bapairmap, vint, w);
  p_lcao_hf(h, w, W, X, &t, &ehf, &esdw, &eci);
  check_near("E_hf + Enuc [Eh]", (ehf + enuc) / HARTREE, -1.1167143, 1e-7);
  check_near("E_ci + Enuc [Eh]", (eci + enuc) / HARTREE, -1.1372759, 1e-7);

  const int32_t unread = 0;
  p_calcomega_direct(&unread, xyz, &nbas, &nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt,
                     ccoef, &ovlpcut, C, wd);
  for (int k = 0; k < 16; ++k) check_near("calcomega_direct = calcomega", wd[k], w[k], 1e-10);

  dlclose(lib);
  if (failures == 0) printf("two-site host: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
