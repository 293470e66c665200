/* TDA/RPA excited states of a closed-shell Hartree-Fock reference (alpha
   orbitals), in the window Ncore+1..Nocc (occupied) and Nocc+1..Nocc+Nvir
   (virtual), Ndim = (Nocc - Ncore) Nvir, compound index
   (i - Ncore - 1) Nvir + (a - Nocc).  The J/K set NofPair .. Vint is that of
   constructjk; dipint (n,n,3) [A]; eorb (n,2) [eV]; corb (n,n,2); records
   extros1, extros3 (5,Ndim): E [eV], mu_x, mu_y, mu_z [e A], f [e A^2 eV].
   uvvisi (3,npoint); file names 120 characters, blank-padded. */
#ifndef VOD_RESPONSE_EXCITED_H
#define VOD_RESPONSE_EXCITED_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Ncore = number of alpha orbital energies below -140 eV. */
RUZEVOD_API void count_ncore(const int32_t* n, const double* eorb, int32_t* Ncore);
/* method "RPA" or "TDA" (10 characters): singlets, then triplets. */
RUZEVOD_API void tdhf_excite(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* dipint, const double* eorb, const double* corb, const char* method, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* extros1, double* extros3);
RUZEVOD_API void tda_excite_singlet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* dipint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* extros1);
RUZEVOD_API void rpa_excite_singlet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* dipint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* extros1);
RUZEVOD_API void tda_excite_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* extros3);
RUZEVOD_API void rpa_excite_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* extros3);
/* A (Ndim,Ndim), and A-B, A+B. */
RUZEVOD_API void calculatea(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* A);
RUZEVOD_API void calculatea_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* A);
RUZEVOD_API void calculateapmb(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* AmB, double* ApB);
RUZEVOD_API void calculateapmb_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* AmB, double* ApB);
/* D (n,n) = C_vir X C_occ^T, X (Nvir, Nocc-Ncore). */
RUZEVOD_API void mokpp2aokppab(const int32_t* n, const double* corb, const int32_t* Nvir, const int32_t* Nocc, const int32_t* Ncore, const double* X, double* D);
/* Mmo (n,n) = C^T M C. */
RUZEVOD_API void makemowmat(const int32_t* n, const double* corb, const double* M, double* Mmo);
/* out (Nvir, Nocc-Ncore) = <a|M|i>. */
RUZEVOD_API void makemodpli(const int32_t* n, const double* corb, const double* M, const int32_t* Nvir, const int32_t* Nocc, const int32_t* Ncore, double* out);
/* W = 2J - K and W(p,q) = 2J(p,q) - K(q,p), (n,n). */
RUZEVOD_API void makeaowmat_fora(const int32_t* n, const double* J, const double* K, double* W);
RUZEVOD_API void makeaowmat_forb(const int32_t* n, const double* J, const double* K, double* W);
/* R = P Q, (Ndim,Ndim). */
RUZEVOD_API void makempmat(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, const double* P, const double* Q, double* R);
/* dst (Ndim) = src (Nvir, Nocc-Ncore) column after column. */
RUZEVOD_API void makedvec(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, const double* src, double* dst);
/* Closed-form eigenpairs of M (2,2): wr, wi (2), VR, VI (2,2). */
RUZEVOD_API void eigen2x2(const double* M, double* wr, double* wi, double* VR, double* VI);
RUZEVOD_API void uvvisi_spect(const int32_t* Ndim, const double* extros1, const int32_t* npoint, const double* lmin, const double* lmax, double* uvvisi);
RUZEVOD_API void write_excite(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, const double* extros1, const double* extros3, const char* file);
RUZEVOD_API void write_uvvisi(const int32_t* Ndim, const int32_t* npoint, const double* uvvisi, const char* file);
/* data (19,m). */
RUZEVOD_API void write_dynamic(const int32_t* m, const double* data, const char* file);

VOD_END_C

#endif
