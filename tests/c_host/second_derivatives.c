/* A C host of libruzevod.so for the second-derivative integrals: builds the
   shell tables of water (6-31G*) through the library, then calls
   scndvint_sub, scndmtrx and scndvdrctxch and checks translational
   invariance (the sum over the second atom vanishes), the exchange of the
   two atoms and the Coulomb-only entry.
   usage: second_derivatives <path of libruzevod.so> <test data directory> */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "library/ruzevod.h"

#define NATOM 3
#define MAXSHELL 16
#define MAXBAS 32

static int failures = 0;

static void* symbol(void* lib, const char* name) {
  void* p = dlsym(lib, name);
  if (!p) {
    printf("FAIL missing symbol %s\n", name);
    ++failures;
  }
  return p;
}

/* Without libm: the host links the library alone. */
static double absval(double x) { return x < 0.0 ? -x : x; }
static double maxval(double a, double b) { return a > b ? a : b; }

static double largest(const double* v, long n) {
  double m = 0.0;
  for (long i = 0; i < n; ++i)
    if (absval(v[i]) > m) m = absval(v[i]);
  return m;
}

static void check_small(const char* what, double value, double scale, double rel) {
  if (!(scale > 0.0) || !(value <= rel * scale)) {
    printf("FAIL %s: %g against %g\n", what, value, scale);
    ++failures;
  }
}

/* Each pointer type is taken from the header's own declaration. */
static __typeof__(&zatmnshl) p_zatmnshl;
static __typeof__(&zatmzeta) p_zatmzeta;
static __typeof__(&countshell) p_countshell;
static __typeof__(&makebasis) p_makebasis;
static __typeof__(&listsh2a) p_listsh2a;
static __typeof__(&listtp2pp) p_listtp2pp;
static __typeof__(&listi2tu) p_listi2tu;
static __typeof__(&listpq2i) p_listpq2i;
static __typeof__(&scndvint_sub) p_scndvint_sub;
static __typeof__(&scndmtrx) p_scndmtrx;
static __typeof__(&scndvdrctxch) p_scndvdrctxch;
static __typeof__(&scndvhartree) p_scndvhartree;

/* Water and its shell tables. */
static const int32_t natom = NATOM, zatom[NATOM] = {8, 1, 1};
static const double xyz[3 * NATOM] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};
static int32_t nshell, nbas, npair, shltyp[MAXSHELL], sh2a[MAXSHELL], tp2pp[7 * MAXSHELL], lmsh[2 * 7 * MAXSHELL],
    kcntr[MAXSHELL], ncart[7 * MAXSHELL], lmncart[3 * 3 * 7 * MAXSHELL], tu[MAXSHELL * (MAXSHELL + 1)],
    shpairlist[MAXSHELL * (MAXSHELL + 1) / 2], pq2i[MAXBAS * MAXBAS];
static double cfcart[3 * 7 * MAXSHELL], expnt[6 * MAXSHELL], ccoef[6 * 7 * MAXSHELL];

static void build_water(void) {
  char basname[20];
  memset(basname, ' ', sizeof basname);
  memcpy(basname, "6-31Gx", 6);
  int32_t nshlatm[NATOM], shltypatm[9 * NATOM], shloff[NATOM], nshellpair;
  double zeta[7 * NATOM];
  nbas = 0;
  for (int i = 0; i < NATOM; ++i) {
    int32_t nbf = 0;
    p_zatmnshl(basname, &zatom[i], &nshlatm[i], &shltypatm[9 * i], &nbf);
    p_zatmzeta(basname, &zatom[i], &zeta[7 * i]);
    for (int g = 0; g < 7; ++g) zeta[7 * i + g] /= 0.5291772108805446;
    nbas += nbf;
  }
  p_countshell(&natom, nshlatm, &nshell, shloff, &nshellpair);
  if (nshell > MAXSHELL || nbas > MAXBAS) {
    printf("FAIL water larger than the host's tables\n");
    exit(1);
  }
  p_makebasis(basname, &natom, zatom, zeta, nshlatm, shltypatm, &nshell, shltyp, lmsh, kcntr, ncart, lmncart, cfcart,
              expnt, ccoef);
  p_listsh2a(&natom, shloff, &nshell, sh2a);
  p_listtp2pp(&nshell, shltyp, tp2pp);
  p_listi2tu(&nshell, tu);
  p_listpq2i(&nbas, pq2i);
  npair = nshell * (nshell + 1) / 2;
  for (int32_t k = 0; k < npair; ++k) shpairlist[k] = k + 1;
}

/* The quartet (sp_O s_H1 | d_O s_H2): sum over B, and (B,A) = (A,B) transposed. */
static void quartet_block(void) {
  static double d2vint[NATOM][NATOM][9 * 2401];
  const int32_t P = 2, Q = nshell - 2, R = 4, S = nshell;
  const double ovlpcut = 0.0;
  for (int32_t A = 1; A <= NATOM; ++A)
    for (int32_t B = 1; B <= NATOM; ++B)
      p_scndvint_sub(&A, &B, &natom, xyz, &nshell, shltyp, sh2a, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
                     &ovlpcut, &P, &Q, &R, &S, d2vint[A - 1][B - 1]);
  const double scale = largest(&d2vint[0][0][0], (long)NATOM * NATOM * 9 * 2401);
  double sum = 0.0, swap = 0.0;
  for (long e = 0; e < 2401; ++e)
    for (int d = 0; d < 9; ++d) {
      const int x = d % 3, y = d / 3;
      for (int a = 0; a < NATOM; ++a) {
        double s = 0.0;
        for (int b = 0; b < NATOM; ++b) {
          s += d2vint[a][b][d + 9 * e];
          swap = maxval(swap, absval(d2vint[a][b][d + 9 * e] - d2vint[b][a][y + 3 * x + 9 * e]));
        }
        sum = maxval(sum, absval(s));
      }
    }
  check_small("scndvint_sub: sum over B", sum, scale, 1e-10);
  check_small("scndvint_sub: (B,A) against (A,B)", swap, scale, 1e-12);
}

/* The one-electron matrices of (O, B) summed over B. */
static void one_electron(void) {
  static double S2[9 * MAXBAS * MAXBAS], T2[9 * MAXBAS * MAXBAS], V2[9 * MAXBAS * MAXBAS];
  static double sum[3][9 * MAXBAS * MAXBAS];
  const long m = 9L * nbas * nbas;
  memset(sum, 0, sizeof sum);
  double scale = 0.0;
  const int32_t I = 1;
  for (int32_t J = 1; J <= NATOM; ++J) {
    p_scndmtrx(&I, &J, &natom, zatom, xyz, &nbas, &nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart,
               expnt, ccoef, S2, T2, V2);
    scale = maxval(scale, largest(V2, m));
    for (long e = 0; e < m; ++e) {
      sum[0][e] += S2[e];
      sum[1][e] += T2[e];
      sum[2][e] += V2[e];
    }
  }
  check_small("scndmtrx: S'' summed over J", largest(sum[0], m), scale, 1e-10);
  check_small("scndmtrx: T'' summed over J", largest(sum[1], m), scale, 1e-10);
  check_small("scndmtrx: V'' summed over J", largest(sum[2], m), scale, 1e-10);
}

/* A made-up open-shell density; (O, B) summed over B, and the zero fraction. */
static void two_electron(void) {
  static double rho[2 * MAXBAS * MAXBAS], G[9 * 2 * MAXBAS * MAXBAS], sum[9 * 2 * MAXBAS * MAXBAS],
      coulomb[9 * 2 * MAXBAS * MAXBAS], hartree[9 * 2 * MAXBAS * MAXBAS];
  const long n = nbas, m = 9 * 2 * n * n;
  for (int s = 0; s < 2; ++s)
    for (long j = 0; j < n; ++j)
      for (long i = 0; i < n; ++i) rho[s * n * n + i + n * j] = (i == j ? 0.6 : 0.0) + 0.02 * (double)((i + 2 * j + s) % 5 - 2);
  const double ovlpcut = 0.0, xfrac = 1.0, zero = 0.0;
  const int32_t I = 1;
  memset(sum, 0, sizeof sum);
  double scale = 0.0;
  for (int32_t J = 1; J <= NATOM; ++J) {
    p_scndvdrctxch(&I, &J, &natom, xyz, &nbas, &nshell, shltyp, sh2a, &npair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr,
                   ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, &xfrac, G);
    scale = maxval(scale, largest(G, m));
    for (long e = 0; e < m; ++e) sum[e] += G[e];
  }
  check_small("scndvdrctxch: sum over J", largest(sum, m), scale, 1e-10);
  const int32_t J = 2;
  p_scndvdrctxch(&I, &J, &natom, xyz, &nbas, &nshell, shltyp, sh2a, &npair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr,
                 ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, &zero, coulomb);
  p_scndvhartree(&I, &J, &natom, xyz, &nbas, &nshell, shltyp, sh2a, &npair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr,
                 ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, hartree);
  double diff = 0.0;
  for (long e = 0; e < m; ++e) diff = maxval(diff, absval(coulomb[e] - hartree[e]));
  check_small("scndvdrctxch xfrac 0 against scndvhartree", diff, largest(hartree, m), 1e-12);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    printf("usage: second_derivatives <libruzevod.so> <test data directory>\n");
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    printf("FAIL dlopen: %s\n", dlerror());
    return 1;
  }
  p_zatmnshl = (__typeof__(p_zatmnshl))symbol(lib, "zatmnshl");
  p_zatmzeta = (__typeof__(p_zatmzeta))symbol(lib, "zatmzeta");
  p_countshell = (__typeof__(p_countshell))symbol(lib, "countshell");
  p_makebasis = (__typeof__(p_makebasis))symbol(lib, "makebasis");
  p_listsh2a = (__typeof__(p_listsh2a))symbol(lib, "listsh2a");
  p_listtp2pp = (__typeof__(p_listtp2pp))symbol(lib, "listtp2pp");
  p_listi2tu = (__typeof__(p_listi2tu))symbol(lib, "listi2tu");
  p_listpq2i = (__typeof__(p_listpq2i))symbol(lib, "listpq2i");
  p_scndvint_sub = (__typeof__(p_scndvint_sub))symbol(lib, "scndvint_sub");
  p_scndmtrx = (__typeof__(p_scndmtrx))symbol(lib, "scndmtrx");
  p_scndvdrctxch = (__typeof__(p_scndvdrctxch))symbol(lib, "scndvdrctxch");
  p_scndvhartree = (__typeof__(p_scndvhartree))symbol(lib, "scndvhartree");
  if (failures) return 1;

  build_water();
  quartet_block();
  one_electron();
  two_electron();

  /* No dlclose: the library's idle OpenMP threads outlive the calls. */
  if (failures == 0) printf("c host: second derivatives pass\n");
  return failures == 0 ? 0 : 1;
}
