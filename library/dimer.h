/* Carbon- and boron-dimer calculations in symmetry-adapted combinations
   (SALCs) of the two atoms' basis functions: the SALC matrix, the density
   update in the SALC basis and the SCF drivers that use it.  The _c2 routines
   are spin-restricted (one Fock matrix from the alpha blocks, both spins get
   its density), the _b2 routines spin-unrestricted.  n = nbas, the functions
   of atom 1 first and the same functions of atom 2 after them; the nuclei on
   the z axis at mirror positions.  salc (n,n): row k holds SALC k.  Other
   arrays as the general drivers take them: S, T, Vne, X (n,n); gamma, rho,
   qmt, rhoold, vdx (n,n,2); energies in eV; file names 120 characters,
   DFname 10, blank-padded. */
#ifndef VOD_LIBRARY_DIMER_H
#define VOD_LIBRARY_DIMER_H

#include "foundation/export.h"

VOD_BEGIN_C

/* salc for n = 10, 18, 26, 28, 30, 36, 38 (STO-3G to 6-31+G* with six d
   functions); any other n writes "Should not come here in makeSALC." and
   leaves salc zero. */
RUZEVOD_API void makesalc(const int32_t* n, double* salc);
/* updaterho with the SALC step; north must equal n. */
RUZEVOD_API void updaterho_c2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterho_b2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterho_ghqr_c2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne, const double* gamma, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterho_ghqr_b2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne, const double* gamma, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
/* hf_ini, hf_scf and ks_scf with every density update in the SALC basis;
   salc stands after nbas in the start and after X in the cycle drivers.
   hf_ini_c2 needs nalpha = nbeta. */
RUZEVOD_API void hf_ini_c2(const int32_t* iopt, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne, const int32_t* north, const double* X, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt);
RUZEVOD_API void hf_ini_b2(const int32_t* iopt, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne, const int32_t* north, const double* X, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt);
RUZEVOD_API void hf_scf_c2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas, const int32_t* north, const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele);
RUZEVOD_API void hf_scf_b2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas, const int32_t* north, const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele);
RUZEVOD_API void ks_scf_c2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname, const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint, double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele);
RUZEVOD_API void ks_scf_b2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname, const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint, double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele);

VOD_END_C

#endif
