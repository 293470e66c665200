/* A C host of libruzevod.so for the second-derivative integrals: builds the
   shell tables of water (6-31G*) through the library, then calls
   scndvint_sub, scndmtrx and scndvdrctxch and checks translational
   invariance (the sum over the second atom vanishes), the exchange of the
   two atoms and the Coulomb-only entry.
   usage: second_derivatives <path of libruzevod.so> <test data directory> */
#include "host_support.h"

#define NATOM 3
/* Upper bound on nbas that sizes the static matrices below. The matrices are packed with nbas
   itself as the stride, so only their leading nbas * nbas blocks are used, and build_water ends
   the host if nbas is larger. */
#define MAXBAS 32

static double largest(const double* v, long n) {
  double m = 0.0;
  for (long i = 0; i < n; ++i)
    if (fabs(v[i]) > m) m = fabs(v[i]);
  return m;
}

/* Passes when value is at most rel * scale. Both tests are negated so that a NaN fails, and scale
   must be positive, so results that are all zero cannot pass as 0 <= 0. */
static void check_small(const char* what, double value, double scale, double rel) {
  if (!(scale > 0.0) || !(value <= rel * scale)) {
    printf("FAIL %s: %g against %g\n", what, value, scale);
    ++failures;
  }
}

#define ROUTINES(X) X(scndvint_sub) X(scndmtrx) X(scndvdrctxch) X(scndvhartree)
ROUTINES(HOST_DECLARE)

/* Water and its shell tables. */
static const int32_t natom = NATOM, zatom[NATOM] = {8, 1, 1};
static const double xyz[3 * NATOM] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};
/* These pointers borrow arrays registered by host_calloc. They stay valid after build_water's
   local struct is gone, until host_release runs in main. */
static int32_t nshell, nbas, npair, *shltyp, *sh2a, *tp2pp, *lmsh, *kcntr, *ncart, *lmncart, *tu, *shpairlist, *pq2i;
static double *cfcart, *expnt, *ccoef;

static void build_water(void) {
  struct host_basis b;
  if (!host_build_basis("6-31Gx", natom, zatom, &b)) exit(1);
  if (b.nbas > MAXBAS) {
    printf("FAIL water larger than the host's tables\n");
    exit(1);
  }
  nshell = b.nshell;
  nbas = b.nbas;
  shltyp = b.shltyp;
  sh2a = b.sh2a;
  tp2pp = b.tp2pp;
  lmsh = b.lmsh;
  kcntr = b.kcntr;
  ncart = b.ncart;
  lmncart = b.lmncart;
  cfcart = b.cfcart;
  expnt = b.expnt;
  ccoef = b.ccoef;
  tu = b.tu;
  pq2i = b.pq2i;
  npair = b.nshellpair;
  /* The identity list of 1-based pair numbers, 1 to npair, so that no shell pair is dropped. */
  shpairlist = HOST_INTS(npair);
  for (int32_t k = 0; k < npair; ++k) shpairlist[k] = k + 1;
}

/* The quartet (sp_O s_H1 | d_O s_H2): sum over B, and (B,A) = (A,B) transposed. */
static void quartet_block(void) {
  /* 2401 is 7^4, one slot of up to seven functions for each of the four shells, times 9 direction
     pairs. The nine atom blocks take about 1.5 MB, which static keeps off the stack. */
  static double d2vint[NATOM][NATOM][9 * 2401];
  /* Shell numbers are 1-based. Each hydrogen has two s shells at the end of the list, so nshell is
     the last one of H2 and nshell - 2 the last one of H1; the quartet thus touches all three
     atoms. */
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
      /* d packs two directions as x + 3 * y, and exchanging the atoms exchanges them. For d = 5, x
         = 2 and y = 1, so the partner in block (b,a) is 1 + 3 * 2 = 7. */
      const int x = d % 3, y = d / 3;
      for (int a = 0; a < NATOM; ++a) {
        /* Restarted for each first atom and component: moving the whole molecule changes no
           integral, so each of these sums over b must cancel by itself. */
        double s = 0.0;
        for (int b = 0; b < NATOM; ++b) {
          s += d2vint[a][b][d + 9 * e];
          swap = fmax(swap, fabs(d2vint[a][b][d + 9 * e] - d2vint[b][a][y + 3 * x + 9 * e]));
        }
        sum = fmax(sum, fabs(s));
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
    /* The largest V'' element over the three J is the yardstick for the S'' and T'' sums as well. */
    scale = fmax(scale, largest(V2, m));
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
  /* The diagonal is near 0.6 and the ripple runs from -0.04 to 0.04. Including s makes the spins
     differ: element (0,0) is 0.56 for s = 0 and 0.58 for s = 1. */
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
    scale = fmax(scale, largest(G, m));
    for (long e = 0; e < m; ++e) sum[e] += G[e];
  }
  check_small("scndvdrctxch: sum over J", largest(sum, m), scale, 1e-10);
  /* One pair of different atoms, O and H1, is enough here, since the two entries are compared
     element by element and not summed. */
  const int32_t J = 2;
  p_scndvdrctxch(&I, &J, &natom, xyz, &nbas, &nshell, shltyp, sh2a, &npair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr,
                 ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, &zero, coulomb);
  p_scndvhartree(&I, &J, &natom, xyz, &nbas, &nshell, shltyp, sh2a, &npair, shpairlist, tu, tp2pp, pq2i, lmsh, kcntr,
                 ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, hartree);
  double diff = 0.0;
  for (long e = 0; e < m; ++e) diff = fmax(diff, fabs(coulomb[e] - hartree[e]));
  check_small("scndvdrctxch xfrac 0 against scndvhartree", diff, largest(hartree, m), 1e-12);
}

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "second_derivatives", bind_routines);
  if (opening != 0) return opening;

  /* Must come first: the three checks read the tables it fills. */
  build_water();
  quartet_block();
  one_electron();
  two_electron();

  host_release();
  if (failures == 0) printf("c host: second derivatives pass\n");
  return failures == 0 ? 0 : 1;
}
