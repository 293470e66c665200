/* Host-only procedures of libruzevod.so: free-atom analyses (density profile,
   4s/5s occupancy, outermost-orbital radius) and the two-site minimal-basis
   model with its result blocks.  No routine of the program calls them.

   Shell tables as in integrals/one_electron_matrices.h: shltyp(nshell),
   sh2a(nshell), tp2pp(7,nshell), lmsh(2,7,nshell), kcntr(nshell),
   ncart(7,nshell), lmncart(3,3,7,nshell), cfcart(3,7,nshell),
   expnt(6,nshell) in 1/angstrom^2, ccoef(6,7,nshell); xyz(3,natom) in
   angstrom.  Spin-resolved matrices are (n,n,2), alpha first.  Energies in
   eV.  File names are 120 blank-padded characters. */
#ifndef VOD_LIBRARY_LIBRARY_H
#define VOD_LIBRARY_LIBRARY_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Free atoms.  plot_atom: P(n,n,2), x(npts) in angstrom, out(npts,3) =
   (rho_a + rho_b, rho_a, rho_b) in 1/angstrom^3 on the x axis; natom bounds
   the shells' atoms in xyz(3,natom).  occupancy: BasName 20 characters, S, h1, h2 (n,n), G, P (n,n,2),
   occ(2,2) out (flag, level) per spin. */
RUZEVOD_API void plot_atom(const int32_t* natom, const double* xyz, const int32_t* n, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* P, const int32_t* npts, const double* x, double* out);
RUZEVOD_API void occupancy(const char* BasName, const int32_t* Z, const int32_t* n, const double* S, const double* h1, const double* h2, const double* G, const double* P, int32_t* occ);

/* Outermost-orbital radius.  outmostao: O(n,n,2) out, the projector on the
   highest occupied orbital of each spin.  calcrinv: R(n,n) out in
   1/angstrom, <mu| 1/|r| |nu> about the origin; natom is not read.
   radius_imi: r = 1/tr(A B) in angstrom. */
RUZEVOD_API void outmostao(const int32_t* n, const double* S, const double* h1, const double* h2, const double* G, const double* P, double* O);
RUZEVOD_API void calcrinv(const int32_t* natom, const double* xyz, const int32_t* n, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* R);
RUZEVOD_API void radius_imi(const int32_t* n, const double* A, const double* B, double* r);

/* Two-site model.  C(n,2) site orbitals, h(2,2), w(2,2,2,2) = (pq|rs);
   Vint(NofPair, NofPair/2+1) with bapairmap(n(n+1)/2).  lcao_hf: W(2),
   X(3) = (F, K, I), t, E_hf, E_sdw, E_ci out.  makesdw: e(na,2), c(na),
   D, P (n,n,2) out.  splevel_sdw: q(3), eorb(n,2), corb(n,n,2) out.
   wavetorho: e(n,2), orbitals(n,n,2), D, P (n,n,2) out. */
RUZEVOD_API void makeao(const int32_t* na, const double* c, const int32_t* n, const double* S, double* C);
RUZEVOD_API void orthogonalize(const int32_t* n, const double* S, double* C);
RUZEVOD_API void normalize(const int32_t* n, const double* S, double* C);
RUZEVOD_API void calckfg(const int32_t* n, const double* C, const double* T, const double* Vne, double* h);
RUZEVOD_API void calcomega(const int32_t* n, const double* C, const int32_t* NofPair, const int32_t* bapairmap, const double* Vint, double* w);
RUZEVOD_API void calcomega_direct(const int32_t* natom, const double* xyz, const int32_t* n, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* C, double* w);
RUZEVOD_API void lcao_hf(const double* h, const double* w, double* W, double* X, double* t, double* Ehf, double* Esdw, double* Eci);
RUZEVOD_API void makesdw(const int32_t* na, const double* e, const double* c, const int32_t* n, const double* S, const double* cmix, double* D, double* P);
RUZEVOD_API void splevel_sdw(const int32_t* n, const double* C, const double* h, const double* w, const double* q, double* eorb, double* corb);
RUZEVOD_API void wavetorho(const int32_t* n, const double* e, const double* orbitals, double* D, double* P);

/* Result blocks of the two-site model, appended to `file`.  CI(m,2) in eV;
   pq2i(n,n), N, T, V (n,n); hartree in eV.  The second argument of
   write_h2_ci is not read. */
RUZEVOD_API void write_lcaohf(const double* W, const char* file);
RUZEVOD_API void write_energy_ci(const double* Ecor, const double* hartree, const char* file);
RUZEVOD_API void write_ci_matrix(const int32_t* m, const double* CI, const double* hartree, const char* file);
RUZEVOD_API void write_h2_ci(const int32_t* n, const int32_t* unused, const int32_t* NofPair, const int32_t* pq2i, const int32_t* bapairmap, const double* N, const double* T, const double* V, const double* Vint, const double* hartree, const char* file);
RUZEVOD_API void write_instability_ks(const double* c, const char* file);
RUZEVOD_API void write_instability_hf(const char* file);

VOD_END_C

#endif
