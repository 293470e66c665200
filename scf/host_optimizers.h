/* The geometry optimisers of a host for a molecule of a named type.
   Arguments as optimize_mole's (scf/job_drivers.h) without job, startfile
   and startflag, with molname (20 characters) second and the gradient flag
   (nonzero: gradient and a new direction after each search; 0: the start
   geometry only) after maxpts.  Outputs: xyz, grad (3,natom); north and Enuc
   one value each; shpairflag (nshell,nshell); S, X, T, Vne (nbas,nbas);
   dipint (nbas,nbas,3); sxyz (3,ngrid); wght (ngrid); srho (8,ngrid); gamma,
   rho, qmt, vdx (nbas,nbas,2); edmnuc, eele, exc, etot, edmele (3).  optimize: Polak-Ribiere directions, four searches in a row
   rejected at their first trial point end it; optimize_steepest: steepest
   descent, three such searches end it. */
#ifndef VOD_SCF_HOST_OPTIMIZERS_H
#define VOD_SCF_HOST_OPTIMIZERS_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void optimize(const char* theory, const char* molname, const char* resultfile, const char* logfile, const int32_t* m, const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas, const int32_t* nbfpair, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* nopt, const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut, const double* optstep, const double* curvtol, const double* ramlimit, const int32_t* shltyp, const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom, double* xyz, double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T, double* Vne, double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght, double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc, double* eele, double* exc, double* etot, double* edmele);
RUZEVOD_API void optimize_steepest(const char* theory, const char* molname, const char* resultfile, const char* logfile, const int32_t* m, const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas, const int32_t* nbfpair, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* nopt, const int32_t* maxpts, const int32_t* ngrad, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut, const double* optstep, const double* curvtol, const double* ramlimit, const int32_t* shltyp, const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom, double* xyz, double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T, double* Vne, double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght, double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc, double* eele, double* exc, double* etot, double* edmele);

VOD_END_C

#endif
