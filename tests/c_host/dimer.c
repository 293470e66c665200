/* A C host of libruzevod.so for the carbon-dimer optimiser: builds singlet
   C2/STO-3G at 1.2425 angstrom on the z axis through the library, runs the
   general Hartree-Fock start and cycles (hf_ini, hf_scf), then optimize_c2 for
   one geometry with its gradient from a fresh state.  The optimiser's SCF,
   done in symmetry-adapted combinations, must give the same energy; the
   geometry must stay, and the two nuclei's gradients cancel along the bond.
   usage: dimer <path of libruzevod.so> <test data directory> */
#include <unistd.h>

#include "host_support.h"

#define BOND 1.2425 /* angstrom */

#define ROUTINES(X) X(nelectron) X(hf_ini) X(hf_scf) X(optimize_c2)
ROUTINES(HOST_DECLARE)

/* Settings of both runs: SCF to 1e-10 eV, every point in core. */
static const int32_t maxiter = 200, startdim = 39, nkind = 1, kind[2] = {1, 1};
static const double ratio = 0.7, thresh = 1.0e-10;

/* hf_ini and hf_scf at the first geometry; Emol in hartree. */
static double general_scf(const struct host_basis* b, const struct host_system* s, int32_t nalpha, int32_t nbeta,
                          const char* logfile) {
  const size_t n2 = (size_t)b->nbas * b->nbas;
  double *gamma = HOST_REALS(2 * n2), *rho = HOST_REALS(2 * n2), *qmt = HOST_REALS(2 * n2);
  double *rhoatom = HOST_REALS(39 * 39 * 2), *qmtatom = HOST_REALS(39 * 39 * 2);
  double etot[3], edmele[3];
  const int32_t iopt = 1, isrc = 1;
  p_hf_ini(&iopt, &startdim, &b->natom, b->nbfatm, b->zatom, &nkind, kind, b->bfoff, rhoatom, qmtatom, &nalpha,
           &nbeta, &b->nbas, s->S, s->T, s->Vne, &s->north, s->X, &s->NofPair, s->bapairmap, b->pq2i, s->Vint,
           &b->nshell, b->shltyp, &s->NofShPair, s->shpairlist, b->tu, b->tp2pp, gamma, rho, qmt);
  p_hf_scf(&iopt, &isrc, logfile, &maxiter, &ratio, &thresh, &s->enuc, s->edmnuc, &b->nbas, &s->north, s->X, s->S,
           s->T, s->Vne, s->dipint, &s->NofPair, s->bapairmap, b->pq2i, s->Vint, &b->nshell, b->shltyp, &s->NofShPair,
           s->shpairlist, b->tu, b->tp2pp, gamma, rho, qmt, etot, edmele);
  return (etot[0] + s->enuc) / HOST_HARTREE_EV;
}

/* optimize_c2 with nopt 1 from a zero state; Emol in hartree, xyz and grad out. */
static double dimer_point(const struct host_basis* b, int32_t nalpha, int32_t nbeta, double* xyz, double* grad,
                          const char* resultfile, const char* logfile) {
  const size_t n = (size_t)b->nbas, n2 = n * n;
  char theory[10], molname[20];
  host_field(theory, 10, "HF");
  host_field(molname, 20, "C2");
  const int32_t nopt = 1, maxpts = 8, ngrad = 1, maxiter_ks = 0;
  const double ovlpcut = 1.0e20, drctcut = 1.0e-12, dependcut = 1.0e-6, optstep = 1.0e-3, ramlimit = 10.0;
  /* Hartree-Fock reads no grid: one-point placeholders. */
  const int32_t npmax = 1, ngrid = 0, nsmplpt[2] = {0, 0}, naccmpt[2] = {0, 0};
  double sxyzpt[3] = {0}, wghtpt[1] = {0}, sxyz[3] = {0}, wght[1] = {0}, srho[8] = {0};
  int32_t north = 0, *shpairflag = HOST_INTS((size_t)b->nshell * b->nshell);
  double *S = HOST_REALS(n2), *X = HOST_REALS(n2), *T = HOST_REALS(n2), *Vne = HOST_REALS(n2),
         *dipint = HOST_REALS(3 * n2), *gamma = HOST_REALS(2 * n2), *rho = HOST_REALS(2 * n2),
         *qmt = HOST_REALS(2 * n2), *vdx = HOST_REALS(2 * n2);
  double *rhoatom = HOST_REALS(39 * 39 * 2), *qmtatom = HOST_REALS(39 * 39 * 2);
  double enuc = 0.0, edmnuc[3], eele[3], exc[3], etot[3] = {0.0, 0.0, 0.0}, edmele[3];
  p_optimize_c2(theory, molname, resultfile, logfile, &startdim, &b->natom, &nalpha, &nbeta, b->nbfatm, b->zatom,
                &nkind, kind, b->bfoff, &b->nshell, &b->nshellpair, &b->nbas, &b->nbaspair, b->lmsh, b->kcntr,
                b->ncart, b->lmncart, b->cfcart, b->expnt, b->ccoef, &nopt, &maxpts, &ngrad, &maxiter, &ratio,
                &thresh, &maxiter_ks, &ratio, &thresh, &ovlpcut, &drctcut, &dependcut, &optstep, &thresh, &ramlimit,
                b->shltyp, b->sh2a, b->a2sh, b->tu, b->tp2pp, b->pp2tp, b->pq2i, rhoatom, qmtatom, xyz, grad, &north,
                shpairflag, S, X, T, Vne, dipint, &npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, &ngrid, sxyz, wght, srho,
                gamma, rho, qmt, vdx, &enuc, edmnuc, eele, exc, etot, edmele);
  check_int("north of the optimiser's point", north, b->nbas);
  return (etot[0] + enuc) / HOST_HARTREE_EV;
}

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "dimer", bind_routines);
  if (opening != 0) return opening;

  const int32_t natom = 2, zatom[2] = {6, 6}, zsum = 12, charge = 0, singlet = 1;
  const double start[6] = {0.0, 0.0, -0.5 * BOND, 0.0, 0.0, 0.5 * BOND};
  struct host_basis b;
  struct host_system s;
  if (!host_build_basis("STO-3G", natom, zatom, &b) || !host_build_system(&b, start, &s)) return 1;
  check_int("functions of C2/STO-3G", b.nbas, 10);
  int32_t nalpha = 0, nbeta = 0;
  p_nelectron(&zsum, &charge, &singlet, &nalpha, &nbeta);

  char resultpath[120], logpath[120], resultfile[120], logfile[120];
  snprintf(resultpath, sizeof resultpath, "/tmp/vod_c_host_dimer_%ld.txt", (long)getpid());
  snprintf(logpath, sizeof logpath, "/tmp/vod_c_host_dimer_%ld.log", (long)getpid());
  host_field(resultfile, 120, resultpath);
  host_field(logfile, 120, logpath);

  const double e_general = general_scf(&b, &s, nalpha, nbeta, logfile);
  double xyz[6], grad[6];
  memcpy(xyz, start, sizeof xyz);
  const double e_dimer = dimer_point(&b, nalpha, nbeta, xyz, grad, resultfile, logfile);
  remove(resultpath);
  remove(logpath);

  check_near("optimize_c2 (one point) against hf_ini + hf_scf [Eh]", e_dimer, e_general, 1e-8);
  for (int k = 0; k < 6; ++k) check_near("geometry after one point", xyz[k], start[k], 0.0);
  check_near("gradient sum along the bond [eV/A]", grad[2] + grad[5], 0.0, 1e-8);
  if (!(fabs(grad[5]) > 1e-3)) {
    printf("FAIL the gradient off the minimum vanishes: %g\n", grad[5]);
    ++failures;
  }

  host_release();
  if (failures == 0) printf("dimer host: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
