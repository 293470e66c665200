/* The per-geometry job driver and the free-atom reference calculations.
   Text arguments: theory 10, job 20, BasName 20, file names 120 characters,
   blank-padded.  optimize_mole: nbfatm, Zatom, kind, bfoff (natom); shell
   tables of nshell shells; a2sh (2,natom); tu (2,nshellpair); tp2pp
   (7,nshell); pp2tp (2,nbas); pq2i (nbas,nbas); rhoatom, qmtatom
   (m,m,2,nkind) with m the sixth argument; xyz, grad (3,natom); shpairflag
   (nshell,nshell); S, X, T, Vne (nbas,nbas); dipint (nbas,nbas,3); sxyzpt
   (3,npmax,nkind); wghtpt (npmax,nkind); nsmplpt, naccmpt (natom); sxyz
   (3,ngrid); wght (ngrid); srho (8,ngrid); gamma, rho, qmt, vdx
   (nbas,nbas,2); edmnuc, eele, exc, etot, edmele (3).  Several geometries
   (nopt > 1) and the gradient jobs need the analytic gradient, which is not
   yet available: such calls stop with a message.
   atoms: rhoatom, qmtatom (m,m,2,nkind) out; eelept (natom) out, eV; Eatoms
   out, eV.  atoms_hehpl leaves the second atom out of Eatoms. */
#ifndef VOD_SCF_JOB_DRIVERS_H
#define VOD_SCF_JOB_DRIVERS_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void optimize_mole(const char* theory, const char* job, const char* resultfile, const char* logfile, const char* startfile, const int32_t* m, const int32_t* natom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* startflag, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell, const int32_t* nshellpair, const int32_t* nbas, const int32_t* nbfpair, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* nopt, const int32_t* maxpts, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut, const double* optstep, const double* curvtol, const double* ramlimit, const int32_t* shltyp, const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom, const double* qmtatom, double* xyz, double* grad, int32_t* north, int32_t* shpairflag, double* S, double* X, double* T, double* Vne, double* dipint, const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght, double* srho, double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc, double* eele, double* exc, double* etot, double* edmele);
RUZEVOD_API void atoms(const char* theory, const char* BasName, const char* resultfile, const int32_t* m, const int32_t* natom, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* dependcut, const double* bohr, const double* hartree, double* rhoatom, double* qmtatom, double* eelept, double* Eatoms);
RUZEVOD_API void atoms_hehpl(const char* theory, const char* BasName, const char* resultfile, const int32_t* m, const int32_t* natom, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* dependcut, const double* bohr, const double* hartree, double* rhoatom, double* qmtatom, double* eelept, double* Eatoms);

VOD_END_C

#endif
