/* Density update, orbital levels, Coulomb and exchange from stored integrals
   and the electronic dipole.  n = nbas; S, T, Vne (n,n); gamma, rho, qmt,
   rhoold (n,n,2); X (n,north) with leading dimension n; eorb (n,2); corb
   (n,n,2); energies in eV.  Basis names are 20 characters, blank-padded. */
#ifndef VOD_SCF_DENSITY_UPDATE_H
#define VOD_SCF_DENSITY_UPDATE_H

#include "foundation/export.h"

VOD_BEGIN_C

/* One density step of both spins: aufbau occupation read off tr(rho S),
   damping with ratio; rhoold gets the incoming rho, rmsd the total change. */
RUZEVOD_API void updaterho(const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterho_orth(const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterho_ghqr(const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
/* The free-atom step of element Z: keeps the 4s/5s orbital occupied for the
   transition metals that need it. */
RUZEVOD_API void updaterhoa(const char* BasName, const int32_t* Z, const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterhoa_orth(const char* BasName, const int32_t* Z, const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
RUZEVOD_API void updaterhoa_ghqr(const char* BasName, const int32_t* Z, const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd);
/* e_out(i) = e(n+1-i), C_out(:,i) = C(:,n+1-i); C, C_out (n,n). */
RUZEVOD_API void reverse(const int32_t* n, const double* e, const double* C, double* e_out, double* C_out);
/* k: the first column i >= i0 of C (n,n) with more than half its population
   on the marker functions, else i0. */
RUZEVOD_API void find4s_sto3g(const int32_t* n, const double* C, const double* S, int32_t* k);
RUZEVOD_API void find4s_631g(const int32_t* n, const double* C, const double* S, int32_t* k);
RUZEVOD_API void find5s_sto3g(const int32_t* n, const double* C, const double* S, int32_t* k);
RUZEVOD_API void find5s_321g(const int32_t* n, const double* C, const double* S, int32_t* k);
RUZEVOD_API void find5s_321gc(const int32_t* n, const double* C, const double* S, int32_t* k);
/* Orbital energies and coefficients in ascending order, sign-fixed. */
RUZEVOD_API void splevel(const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, double* eorb, double* corb);
RUZEVOD_API void splevel_orth(const int32_t* nbas, const double* T, const double* Vne, const double* gamma, const int32_t* north, const double* X, double* eorb, double* corb);
RUZEVOD_API void splevel_ghqr(const int32_t* nbas, const double* S, const double* T, const double* Vne, const double* gamma, double* eorb, double* corb);
/* Electronic dipole mu(3) = -sum (rho_a + rho_b) dipint, dipint (n,n,3). */
RUZEVOD_API void dipolemom(const int32_t* nbas, const double* dipint, const double* rho, double* mu);

VOD_END_C

#endif
