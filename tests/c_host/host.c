/* A C host of libruzevod.so: includes the C interface (proving that the
   headers are plain C), loads the library at run time and calls setup_ks,
   nelectron and ij2mn through it, and the Hartree-Fock gradient of a small
   two-atom system built by hand with the library's index maps.
   usage: host <path of libruzevod.so> <test data directory> */
#include "host_support.h"

/* Each pointer type is taken from the header's own declaration. */
#define ROUTINES(X) \
  X(setup_ks) X(nelectron) X(ij2mn) X(listi2tu) X(listpq2i) X(listtp2pp) X(gradeele_hf) X(grademol_hf_sub) X(gradenuc)
ROUTINES(HOST_DECLARE)

/* Two atoms (Z 1 and 2) with one s primitive each and a density that is not
   converged: the gradient of each atom through grademol_hf_sub equals
   gradeele_hf plus gradenuc, and the two sum to zero (every derivative
   integral is translation invariant, whatever the density). */
static void check_hf_gradient(void) {
  const int32_t natom = 2, nbas = 2, nshell = 2, kept = 3;
  const int32_t zatom[2] = {1, 2}, shltyp[2] = {1, 1}, sh2a[2] = {1, 2}, kcntr[2] = {1, 1};
  const int32_t shpairlist[3] = {1, 2, 3};
  const double xyz[6] = {0.0, 0.0, 0.0, 0.1, 0.2, 0.9};
  int32_t tu[2 * 3], pq2i[4], tp2pp[7 * 2];
  int32_t lmsh[2 * 7 * 2] = {0}, ncart[7 * 2] = {0}, lmncart[3 * 3 * 7 * 2] = {0};
  double cfcart[3 * 7 * 2] = {0}, expnt[6 * 2] = {0}, ccoef[6 * 7 * 2] = {0};
  const double rho[8] = {0.6, 0.3, 0.3, 0.7, 0.5, 0.2, 0.2, 0.4};
  const double qmt[8] = {-12.0, -3.0, -3.0, -20.0, -10.0, -2.5, -2.5, -15.0};
  const double ovlpcut = 35.0;
  int32_t a, c;
  p_listi2tu(&nshell, tu);
  p_listpq2i(&nbas, pq2i);
  p_listtp2pp(&nshell, shltyp, tp2pp);
  for (a = 0; a < 2; ++a) {
    ncart[7 * a] = 1;
    cfcart[21 * a] = 1.0;
    ccoef[42 * a] = 1.0;
  }
  expnt[0] = 4.0;
  expnt[6] = 9.0;
  double g[2][3], e[3], nuc[3];
  for (a = 1; a <= natom; ++a) {
    p_grademol_hf_sub(&a, &natom, zatom, xyz, &nbas, &nshell, shltyp, sh2a, &kept, shpairlist, tu, tp2pp, pq2i, lmsh,
                      kcntr, ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, qmt, g[a - 1]);
    p_gradeele_hf(&a, &natom, zatom, xyz, &nbas, &nshell, shltyp, sh2a, &kept, shpairlist, tu, tp2pp, pq2i, lmsh,
                  kcntr, ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, rho, qmt, e);
    p_gradenuc(&a, &natom, zatom, xyz, nuc);
    for (c = 0; c < 3; ++c) check_near("grademol_hf_sub = gradeele_hf + gradenuc", g[a - 1][c], e[c] + nuc[c], 1e-10);
  }
  for (c = 0; c < 3; ++c) check_near("sum of the atoms' gradients", g[0][c] + g[1][c], 0.0, 1e-9);
  if (!(fabs(g[0][2]) > 1e-3)) {
    printf("FAIL gradient of the pair vanishes: %g\n", g[0][2]);
    ++failures;
  }
}

#define MAXATOM 700

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "host", bind_routines);
  if (opening != 0) return opening;

  /* setup_ks on water, with no parameter file. */
  char input[120], param[120];
  memset(input, ' ', sizeof input);
  memset(param, ' ', sizeof param);
  char path[1024];
  snprintf(path, sizeof path, "%s/water.inp", argv[2]);
  if (strlen(path) > sizeof input) {
    printf("FAIL test data path longer than 120 characters\n");
    return 1;
  }
  memcpy(input, path, strlen(path));

  const int32_t maxatom = MAXATOM, maxcube = 10;
  double ramlimit = 4.0, ratio[4] = {0.5, 0.5, 0.5, 0.5}, thresh[4] = {1e-6, 1e-6, 1e-6, 1e-6};
  double ovlpcut = 1e-12, drctcut = 1e-11, dependcut = 1e-6, optstep[2] = {0.1, 0.1};
  int32_t npcube = 40, maxiter[4] = {100, 100, 100, 100};
  char theory[10], basname[20], job[20], startfile[120], suffix[20], molname[20];
  int32_t nopt, propmask, cubemask, charge, mult, nalpha, nbeta, norbcube, norbskip, natom, nghost;
  static int32_t zatom[MAXATOM], zbasis[MAXATOM];
  static double xyz[3 * MAXATOM];
  p_setup_ks(&maxatom, &maxcube, input, param, &ramlimit, &npcube, &maxiter[0], &maxiter[1], &maxiter[2], &maxiter[3],
             &ratio[0], &ratio[1], &ratio[2], &ratio[3], &thresh[0], &thresh[1], &thresh[2], &thresh[3], &ovlpcut,
             &drctcut, &dependcut, &optstep[0], &optstep[1], theory, basname, job, &nopt, &propmask, &cubemask,
             startfile, suffix, molname, &charge, &mult, &nalpha, &nbeta, &norbcube, &norbskip, &natom, &nghost, zatom,
             zbasis, xyz);
  check_text("theory", theory, 10, "B3LYP");
  check_text("BasName", basname, 20, "6-31Gxx");
  check_text("job", job, 20, "energy");
  check_text("molname", molname, 20, "Water");
  check_int("natom", natom, 3);
  check_int("nghost", nghost, 0);
  check_int("Zatom(1)", zatom[0], 8);
  check_int("Zbasis(3)", zbasis[2], 1);
  check_int("nalpha", nalpha, 5);
  check_int("nbeta", nbeta, 5);
  check_int("norbcube", norbcube, 7);
  check_int("maxiter KS_Mole", maxiter[3], 100);
  check_int("y of atom 2 in 1e-6 A", (long)(xyz[3 * 1 + 1] * 1e6 + 0.5), 755453);
  if (ramlimit != 4.0) {
    printf("FAIL ramlimit changed without a parameter file\n");
    ++failures;
  }

  /* nelectron: triplet oxygen. */
  const int32_t zsum = 8, zero = 0, triplet = 3;
  int32_t na = -1, nb = -1;
  p_nelectron(&zsum, &zero, &triplet, &na, &nb);
  check_int("nelectron alpha", na, 5);
  check_int("nelectron beta", nb, 3);

  /* ij2mn: the folded address of (5,4) among 5 indices, and symmetry. */
  const int32_t n = 5, i = 5, j = 4;
  int32_t m = 0, k = 0;
  p_ij2mn(&n, &i, &j, &m, &k);
  check_int("ij2mn row", m, 2);
  check_int("ij2mn column", k, 3);
  p_ij2mn(&n, &j, &i, &m, &k);
  check_int("ij2mn row swapped", m, 2);
  check_int("ij2mn column swapped", k, 3);

  check_hf_gradient();

  dlclose(host_lib);
  if (failures == 0) printf("c host: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
