/* The two-site model of a homonuclear pair through libruzevod.so: reads a
   two-atom input (examples/h2.inp), builds the basis, the one-electron
   matrices and the stored two-electron integrals, places the first basis
   function of each atom as the site orbital, and prints the restricted
   (LCAO-MO) and two-configuration CI energies; the model's result blocks are
   appended to the result file.

   Build beside a built tree and run (see README.md):
     cc -I. examples/h2_model.c -Lbuild -lruzevod -Wl,-rpath,$PWD/build -o h2_model
     ./h2_model examples/h2.inp h2_model.txt                                  */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "library/ruzevod.h"

#define MAXATOM 699
#define HARTREE 27.21138504118464
#define BOHR 0.5291772108805446

static void fixed(char* field, size_t width, const char* text) {
  memset(field, ' ', width);
  memcpy(field, text, strlen(text) < width ? strlen(text) : width);
}

/* Every array of the run, released together at the end. */
static void* arrays[32];
static int narrays = 0;

static void* alloc(size_t count, size_t size) {
  void* p = calloc(count ? count : 1, size);
  if (!p || narrays == 32) {
    printf("out of memory\n");
    exit(1);
  }
  arrays[narrays++] = p;
  return p;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || strlen(argv[1]) > 120 || (argc == 3 && strlen(argv[2]) > 120)) {
    printf("usage: h2_model input_file [result_file]   (names of at most 120 characters)\n");
    return 2;
  }
  char input[120], param[120], resultfile[120];
  fixed(input, 120, argv[1]);
  fixed(param, 120, "");
  fixed(resultfile, 120, argc == 3 ? argv[2] : "h2_model.txt");

  /* The input file, as the program reads it. */
  const int32_t maxatom = MAXATOM, maxcube = 10;
  double ramlimit = 4.0, ratio[4], thresh[4], ovlpcut, drctcut, dependcut, optstep[2];
  int32_t npcube, maxiter[4], nopt, propmask, cubemask, charge, mult, nalpha, nbeta, norbcube, norbskip, natom, nghost;
  char theory[10], basname[20], job[20], startfile[120], suffix[20], molname[20];
  static int32_t zatom[MAXATOM], zbasis[MAXATOM];
  static double xyz[3 * MAXATOM];
  setup_ks(&maxatom, &maxcube, input, param, &ramlimit, &npcube, &maxiter[0], &maxiter[1], &maxiter[2], &maxiter[3],
           &ratio[0], &ratio[1], &ratio[2], &ratio[3], &thresh[0], &thresh[1], &thresh[2], &thresh[3], &ovlpcut,
           &drctcut, &dependcut, &optstep[0], &optstep[1], theory, basname, job, &nopt, &propmask, &cubemask,
           startfile, suffix, molname, &charge, &mult, &nalpha, &nbeta, &norbcube, &norbskip, &natom, &nghost, zatom,
           zbasis, xyz);
  if (natom != 2 || zbasis[0] != zbasis[1]) {
    printf("the two-site model needs two atoms of one element\n");
    return 1;
  }

  /* Shell tables and index maps. */
  int32_t nshlatm[2], shltypatm[18], shloff[2], nshell, nshellpair, nbas = 0;
  double zeta[14];
  for (int i = 0; i < 2; ++i) {
    int32_t nbf = 0;
    zatmnshl(basname, &zbasis[i], &nshlatm[i], &shltypatm[9 * i], &nbf);
    zatmzeta(basname, &zbasis[i], &zeta[7 * i]);
    for (int g = 0; g < 7; ++g) zeta[7 * i + g] /= BOHR;
    nbas += nbf;
  }
  countshell(&natom, nshlatm, &nshell, shloff, &nshellpair);
  const int64_t n = nbas, n2 = n * n, nsp = (int64_t)nshell * (nshell + 1) / 2, nbp = n * (n + 1) / 2;
  int32_t* shltyp = alloc(nshell, sizeof *shltyp);
  int32_t* lmsh = alloc(14 * (size_t)nshell, sizeof *lmsh);
  int32_t* kcntr = alloc(nshell, sizeof *kcntr);
  int32_t* ncart = alloc(7 * (size_t)nshell, sizeof *ncart);
  int32_t* lmncart = alloc(63 * (size_t)nshell, sizeof *lmncart);
  double* cfcart = alloc(21 * (size_t)nshell, sizeof *cfcart);
  double* expnt = alloc(6 * (size_t)nshell, sizeof *expnt);
  double* ccoef = alloc(42 * (size_t)nshell, sizeof *ccoef);
  int32_t* sh2a = alloc(nshell, sizeof *sh2a);
  int32_t* tp2pp = alloc(7 * (size_t)nshell, sizeof *tp2pp);
  int32_t* tu = alloc(2 * (size_t)nsp, sizeof *tu);
  int32_t* pq2i = alloc(n2, sizeof *pq2i);
  makebasis(basname, &natom, zbasis, zeta, nshlatm, shltypatm, &nshell, shltyp, lmsh, kcntr, ncart, lmncart, cfcart,
            expnt, ccoef);
  listsh2a(&natom, shloff, &nshell, sh2a);
  listtp2pp(&nshell, shltyp, tp2pp);
  listi2tu(&nshell, tu);
  listpq2i(&nbas, pq2i);

  /* One-electron matrices, every pair kept, stored integrals. */
  int32_t* shpairflag = alloc((size_t)nshell * nshell, sizeof *shpairflag);
  double *S = alloc(n2, sizeof *S), *T = alloc(n2, sizeof *T), *Vne = alloc(n2, sizeof *Vne);
  double* dipint = alloc(3 * n2, sizeof *dipint);
  calcmtrx(&natom, zatom, xyz, &nbas, &nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
           &ovlpcut, shpairflag, S, T, Vne, dipint);
  for (int64_t k = 0; k < (int64_t)nshell * nshell; ++k) shpairflag[k] = 1;
  int32_t nofshpair, nofpair;
  int32_t *shpairlist = alloc(nsp, sizeof *shpairlist), *shpairmap = alloc(nsp, sizeof *shpairmap);
  int32_t *bapairlist = alloc(nbp, sizeof *bapairlist), *bapairmap = alloc(nbp, sizeof *bapairmap);
  remove_sh_pair(&nshell, tu, shpairflag, &nofshpair, shpairlist, shpairmap);
  remove_ba_pair(&nbas, &nshell, shltyp, shpairflag, &nofpair, bapairlist, bapairmap);
  double* vint = alloc((size_t)nofpair * (nofpair / 2 + 1), sizeof *vint);
  calcvint(&natom, xyz, &nbas, &nshell, shltyp, sh2a, &nofshpair, shpairlist, tu, tp2pp, &nofpair, bapairmap, pq2i,
           lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, &ovlpcut, vint);
  double enuc;
  nuclearrep(&natom, zatom, xyz, &enuc);

  /* The model: the first function of each atom as its site orbital. */
  const int32_t na = 1;
  const double c = 1.0;
  double* C = alloc(2 * n, sizeof *C);
  double h[4], w[16], W[2], X[3], t, ehf, esdw, eci;
  makeao(&na, &c, &nbas, S, C);
  calckfg(&nbas, C, T, Vne, h);
  calcomega(&nbas, C, &nofpair, bapairmap, vint, w);
  lcao_hf(h, w, W, X, &t, &ehf, &esdw, &eci);

  printf("E_hf = %15.7f eV = %12.7f Eh\n", ehf + enuc, (ehf + enuc) / HARTREE);
  printf("E_ci = %15.7f eV = %12.7f Eh\n", eci + enuc, (eci + enuc) / HARTREE);

  /* The CI matrix of the covalent and ionic configurations (D, F, K, I of lcao_hf). */
  const double D = 2.0 * h[0] + (w[0] + w[12]) / 2.0, F = X[0], K = X[1], I = X[2];
  const double ci[4] = {D - I + K, 2.0 * F, 2.0 * F, D + I + K}, hartree = HARTREE, ecor = eci - ehf;
  const int32_t two = 2, unused = 0;
  write_lcaohf(W, resultfile);
  write_energy_ci(&ecor, &hartree, resultfile);
  write_ci_matrix(&two, ci, &hartree, resultfile);
  write_h2_ci(&nbas, &unused, &nofpair, pq2i, bapairmap, S, T, Vne, vint, &hartree, resultfile);
  if (fabs(t) < 1.0) write_instability_hf(resultfile);
  while (narrays > 0) free(arrays[--narrays]);
  return 0;
}
