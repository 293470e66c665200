/* What the C hosts of libruzevod.so share: loading the library and binding
   its procedures, checks that count failures, and a molecule set up through
   the exported routines (shell tables, index maps, one-electron matrices,
   orthogonaliser, pair lists, stored integrals, nuclear terms).  Every array
   comes from host_calloc and is freed by host_release. */
#ifndef VOD_C_HOST_SUPPORT_H
#define VOD_C_HOST_SUPPORT_H

#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "library/ruzevod.h"

#define HOST_HARTREE_EV 27.21138504118464
#define HOST_BOHR_ANGSTROM 0.5291772108805446

static int failures = 0;
static void* host_lib = NULL;

static inline void check_int(const char* what, long got, long want) {
  if (got != want) {
    printf("FAIL %s: got %ld, want %ld\n", what, got, want);
    ++failures;
  }
}

static inline void check_near(const char* what, double got, double want, double tol) {
  if (!(fabs(got - want) <= tol)) {
    printf("FAIL %s: got %.15g, want %.15g within %g\n", what, got, want, tol);
    ++failures;
  }
}

/* A text argument: `text` blank-padded to `width` characters, no NUL. */
static inline void host_field(char* field, int width, const char* text) {
  memset(field, ' ', (size_t)width);
  memcpy(field, text, strlen(text));
}

static inline void check_text(const char* what, const char* field, int width, const char* want) {
  char padded[200];
  host_field(padded, width, want);
  if (memcmp(field, padded, (size_t)width) != 0) {
    printf("FAIL %s: got \"%.*s\", want \"%s\"\n", what, width, field, want);
    ++failures;
  }
}

/* The library stays mapped after dlclose (RTLD_NODELETE): its OpenMP worker
   threads outlive the calls and must never run unmapped code. */
static inline int host_open(const char* path) {
  host_lib = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!host_lib) printf("FAIL dlopen: %s\n", dlerror());
  return host_lib != NULL;
}

static inline void* host_symbol(const char* name) {
  void* p = dlsym(host_lib, name);
  if (!p) {
    printf("FAIL missing symbol %s\n", name);
    ++failures;
  }
  return p;
}

/* A pointer p_name per procedure, typed by the header's own declaration:
   ROUTINES(HOST_DECLARE) at file scope, ROUTINES(HOST_BIND) after host_open. */
#define HOST_DECLARE(name) static __typeof__(&name) p_##name;
#define HOST_BIND(name) p_##name = (__typeof__(p_##name))host_symbol(#name);

/* The opening every host test shares: the usage line unless both arguments
   are given, the library opened and the test's procedures bound by `bind`
   (a function holding ROUTINES(HOST_BIND)).  Returns 0 when the test may go
   on, else the status to end it with. */
static inline int host_start(int argc, char** argv, const char* test, void (*bind)(void)) {
  if (argc != 3) {
    printf("usage: %s <libruzevod.so> <test data directory>\n", test);
    return 2;
  }
  if (!host_open(argv[1])) return 1;
  bind();
  return failures == 0 ? 0 : 1;
}

static void* host_blocks[96];
static int host_nblocks = 0;

/* Zeroed storage of `count` elements, never empty. */
static inline void* host_calloc(size_t count, size_t size) {
  void* p = calloc(count > 0 ? count : 1, size);
  if (!p || host_nblocks == (int)(sizeof host_blocks / sizeof host_blocks[0])) {
    printf("FAIL host out of memory\n");
    exit(1);
  }
  host_blocks[host_nblocks++] = p;
  return p;
}
#define HOST_INTS(count) ((int32_t*)host_calloc((size_t)(count), sizeof(int32_t)))
#define HOST_REALS(count) ((double*)host_calloc((size_t)(count), sizeof(double)))

static inline void host_release(void) {
  while (host_nblocks > 0) free(host_blocks[--host_nblocks]);
}

/* Shell tables and index maps of a molecule in one basis set. */
struct host_basis {
  int32_t natom, nshell, nshellpair, nbas, nbaspair;
  const int32_t* zatom;
  int32_t *nshlatm, *shltypatm, *nbfatm, *shloff, *bfoff, *shltyp, *lmsh, *kcntr, *ncart, *lmncart, *sh2a, *a2sh,
      *tp2pp, *pp2tp, *tu, *pq2i;
  double *zeta, *cfcart, *expnt, *ccoef;
};

static inline int host_build_basis(const char* basname, int32_t natom, const int32_t* zatom, struct host_basis* b) {
#define HOST_BASIS_ROUTINES(X) \
  X(zatmnshl) X(zatmzeta) X(countshell) X(countbase) X(makebasis) X(lista2sh) X(listsh2a) X(listtp2pp) \
  X(listpp2tp) X(listi2tu) X(listpq2i)
#define HOST_LOCAL(name) __typeof__(&name) p_##name = (__typeof__(p_##name))host_symbol(#name);
  HOST_BASIS_ROUTINES(HOST_LOCAL)
#undef HOST_LOCAL
#define HOST_MISSING(name) !p_##name ||
  if (HOST_BASIS_ROUTINES(HOST_MISSING) 0) return 0;
#undef HOST_MISSING
#undef HOST_BASIS_ROUTINES
  char field[20];
  host_field(field, 20, basname);
  b->natom = natom;
  b->zatom = zatom;
  b->nshlatm = HOST_INTS(natom);
  b->shltypatm = HOST_INTS(9 * natom);
  b->nbfatm = HOST_INTS(natom);
  b->shloff = HOST_INTS(natom);
  b->bfoff = HOST_INTS(natom);
  b->zeta = HOST_REALS(7 * natom);
  for (int32_t a = 0; a < natom; ++a) {
    p_zatmnshl(field, &zatom[a], &b->nshlatm[a], &b->shltypatm[9 * a], &b->nbfatm[a]);
    p_zatmzeta(field, &zatom[a], &b->zeta[7 * a]);
    for (int g = 0; g < 7; ++g) b->zeta[7 * a + g] /= HOST_BOHR_ANGSTROM;
  }
  p_countshell(&natom, b->nshlatm, &b->nshell, b->shloff, &b->nshellpair);
  p_countbase(&natom, b->nbfatm, &b->nbas, b->bfoff, &b->nbaspair);
  const int32_t ns = b->nshell, n = b->nbas;
  b->shltyp = HOST_INTS(ns);
  b->lmsh = HOST_INTS(2 * 7 * ns);
  b->kcntr = HOST_INTS(ns);
  b->ncart = HOST_INTS(7 * ns);
  b->lmncart = HOST_INTS(3 * 3 * 7 * ns);
  b->cfcart = HOST_REALS(3 * 7 * ns);
  b->expnt = HOST_REALS(6 * ns);
  b->ccoef = HOST_REALS(6 * 7 * ns);
  p_makebasis(field, &natom, zatom, b->zeta, b->nshlatm, b->shltypatm, &b->nshell, b->shltyp, b->lmsh, b->kcntr,
              b->ncart, b->lmncart, b->cfcart, b->expnt, b->ccoef);
  b->sh2a = HOST_INTS(ns);
  b->a2sh = HOST_INTS(2 * natom);
  b->tp2pp = HOST_INTS(7 * ns);
  b->pp2tp = HOST_INTS(2 * n);
  b->tu = HOST_INTS(2 * b->nshellpair);
  b->pq2i = HOST_INTS((size_t)n * n);
  p_lista2sh(&natom, b->shloff, b->nshlatm, b->a2sh);
  p_listsh2a(&natom, b->shloff, &b->nshell, b->sh2a);
  p_listtp2pp(&b->nshell, b->shltyp, b->tp2pp);
  p_listpp2tp(&b->nshell, b->shltyp, &b->nbas, b->pp2tp);
  p_listi2tu(&b->nshell, b->tu);
  p_listpq2i(&b->nbas, b->pq2i);
  return 1;
}

/* What the in-core SCF drivers read at one geometry (energies in eV). */
struct host_system {
  int32_t north, NofShPair, NofPair;
  int32_t *shpairflag, *shpairlist, *shpairmap, *bapairlist, *bapairmap;
  double *S, *T, *Vne, *dipint, *X, *Vint;
  double enuc, edmnuc[3];
};

/* Every shell pair kept (ovlpcut 1e20), functions dropped below dependcut 1e-6. */
static inline int host_build_system(const struct host_basis* b, const double* xyz, struct host_system* s) {
#define HOST_SYSTEM_ROUTINES(X) \
  X(calcmtrx) X(orthog_basis) X(remove_sh_pair) X(remove_ba_pair) X(calcvint) X(nuclearrep) X(nuclearedm)
#define HOST_LOCAL(name) __typeof__(&name) p_##name = (__typeof__(p_##name))host_symbol(#name);
  HOST_SYSTEM_ROUTINES(HOST_LOCAL)
#undef HOST_LOCAL
#define HOST_MISSING(name) !p_##name ||
  if (HOST_SYSTEM_ROUTINES(HOST_MISSING) 0) return 0;
#undef HOST_MISSING
#undef HOST_SYSTEM_ROUTINES
  const double ovlpcut = 1.0e20, dependcut = 1.0e-6;
  const size_t n = (size_t)b->nbas;
  s->shpairflag = HOST_INTS((size_t)b->nshell * b->nshell);
  s->S = HOST_REALS(n * n);
  s->T = HOST_REALS(n * n);
  s->Vne = HOST_REALS(n * n);
  s->X = HOST_REALS(n * n);
  s->dipint = HOST_REALS(3 * n * n);
  p_calcmtrx(&b->natom, b->zatom, xyz, &b->nbas, &b->nshell, b->shltyp, b->sh2a, b->tp2pp, b->lmsh, b->kcntr,
             b->ncart, b->lmncart, b->cfcart, b->expnt, b->ccoef, &ovlpcut, s->shpairflag, s->S, s->T, s->Vne,
             s->dipint);
  p_orthog_basis(&b->nbas, s->S, &dependcut, &s->north, s->X);
  s->shpairlist = HOST_INTS(b->nshellpair);
  s->shpairmap = HOST_INTS(b->nshellpair);
  s->bapairlist = HOST_INTS(b->nbaspair);
  s->bapairmap = HOST_INTS(b->nbaspair);
  p_remove_sh_pair(&b->nshell, b->tu, s->shpairflag, &s->NofShPair, s->shpairlist, s->shpairmap);
  p_remove_ba_pair(&b->nbas, &b->nshell, b->shltyp, s->shpairflag, &s->NofPair, s->bapairlist, s->bapairmap);
  s->Vint = HOST_REALS((size_t)s->NofPair * (size_t)(s->NofPair / 2 + 1));
  p_calcvint(&b->natom, xyz, &b->nbas, &b->nshell, b->shltyp, b->sh2a, &s->NofShPair, s->shpairlist, b->tu, b->tp2pp,
             &s->NofPair, s->bapairmap, b->pq2i, b->lmsh, b->kcntr, b->ncart, b->lmncart, b->cfcart, b->expnt,
             b->ccoef, &ovlpcut, s->Vint);
  p_nuclearrep(&b->natom, b->zatom, xyz, &s->enuc);
  p_nuclearedm(&b->natom, b->zatom, xyz, s->edmnuc);
  return 1;
}

#endif
