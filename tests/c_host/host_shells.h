/* The shell tables of a molecule, each copied into an array of exactly its
   stated size that ends at a page without access, for the bound tests of the
   procedures that read them; a case spoils one entry before its call. */
#ifndef VOD_C_HOST_SHELLS_H
#define VOD_C_HOST_SHELLS_H

#include "host_guarded.h"

struct shells {
  int32_t natom, nbas, nshell;
  int32_t *shltyp, *sh2a, *tp2pp, *lmsh, *kcntr, *ncart, *lmncart;
  double *xyz, *expnt, *ccoef, *cfcart, *rho, *corb;
};

/* The tables of `b` at the positions xyz(3,natom), with half an electron in
   each function of each spin (rho) and unit orbitals (corb). */
static inline struct shells guarded_shells(const struct host_basis* b, const double* xyz) {
  struct shells s;
  const size_t ns = (size_t)b->nshell, n = (size_t)b->nbas;
  s.natom = b->natom;
  s.nbas = b->nbas;
  s.nshell = b->nshell;
  s.shltyp = guarded_ints_from(b->shltyp, ns);
  s.sh2a = guarded_ints_from(b->sh2a, ns);
  s.tp2pp = guarded_ints_from(b->tp2pp, 7 * ns);
  s.lmsh = guarded_ints_from(b->lmsh, 2 * 7 * ns);
  s.kcntr = guarded_ints_from(b->kcntr, ns);
  s.ncart = guarded_ints_from(b->ncart, 7 * ns);
  s.lmncart = guarded_ints_from(b->lmncart, 3 * 3 * 7 * ns);
  s.xyz = guarded_reals_from(xyz, 3 * (size_t)b->natom);
  s.expnt = guarded_reals_from(b->expnt, 6 * ns);
  s.ccoef = guarded_reals_from(b->ccoef, 6 * 7 * ns);
  s.cfcart = guarded_reals_from(b->cfcart, 3 * 7 * ns);
  s.rho = GUARDED_REALS(2 * n * n);
  s.corb = GUARDED_REALS(2 * n * n);
  for (size_t k = 0; k < n; ++k)
    for (size_t spin = 0; spin < 2; ++spin) s.rho[k + n * k + n * n * spin] = s.corb[k + n * k + n * n * spin] = 0.5;
  return s;
}

#define LAST_SHELL(s) ((s).nshell - 1)

/* The pair tables of a molecule (its kept shell and basis pairs, the packed
   pair numbers, each function's shell and slot, each atom's shells) and its
   stored integrals, each copied into a guarded array of exactly its size. */
struct pairs {
  int32_t NofShPair, NofPair;
  int32_t *shpairflag, *shpairlist, *tu, *bapairmap, *pq2i, *pp2tp, *a2sh;
  double* Vint;
};

static inline struct pairs guarded_pairs(const struct host_basis* b, const struct host_system* sys) {
  struct pairs p;
  const size_t ns = (size_t)b->nshell, n = (size_t)b->nbas;
  p.NofShPair = sys->NofShPair;
  p.NofPair = sys->NofPair;
  p.shpairflag = guarded_ints_from(sys->shpairflag, ns * ns);
  p.shpairlist = guarded_ints_from(sys->shpairlist, (size_t)b->nshellpair);
  p.tu = guarded_ints_from(b->tu, 2 * (size_t)b->nshellpair);
  p.bapairmap = guarded_ints_from(sys->bapairmap, (size_t)b->nbaspair);
  p.pq2i = guarded_ints_from(b->pq2i, n * n);
  p.pp2tp = guarded_ints_from(b->pp2tp, 2 * n);
  p.a2sh = guarded_ints_from(b->a2sh, 2 * (size_t)b->natom);
  p.Vint = guarded_reals_from(sys->Vint, (size_t)sys->NofPair * (size_t)(sys->NofPair / 2 + 1));
  return p;
}

#endif
