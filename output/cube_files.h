/* Cube files and the point values behind them: orbitals, spin densities,
   electrostatic potential and local ionization energy.  Positions in
   angstrom; shell tables as everywhere (shltyp, sh2a, kcntr (nshell),
   tp2pp (7,nshell), lmsh (2,7,nshell), ncart (7,nshell), lmncart
   (3,3,7,nshell), cfcart (3,7,nshell), expnt (6,nshell), ccoef (6,7,nshell));
   a shell has 1..7 functions of 1..6 primitives, at most 3 Cartesian terms
   a function, its atom among natom and its functions among nbas, so natom
   is read by every routine that takes it, combine, density and calcespi_sub
   included.  corb, rho (n,n,2); eorb (n,2); S, espi (n,n).  A grid is passed
   as nx, x0, hx, ny, y0, hy, nz, z0, hz; grid values v(nx,ny,nz) run x
   fastest, plot_dn's v(nx,ny,nz,4) holds four of them: total, spin, alpha
   and beta density.  Titles and file names are 120-character fields; the
   name arrays hold several: cube_export's orbital_names norbcube x 120,
   density_names 4 x 120 and potential_names 2 x 120 characters,
   write_dn_cube's files 4 x 120.  Other outputs: spin_density spinnuc
   (natom); calcespi_sub out (7,7); the rotetmp routines rotate B (10,10) in
   place, count at most 10; psi, psi2 (combine), rhoa, rhob (density), V
   (nuclearpot) and eion (ionization) are one value each. */
#ifndef VOD_OUTPUT_CUBE_FILES_H
#define VOD_OUTPUT_CUBE_FILES_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void cube_export(const int32_t* cubemask, const int32_t* norbcube, const int32_t* norbskip, const int32_t* npcube, const char* orbital_names, const char* density_names, const char* potential_names, const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* S, const double* rho, const double* eorb, const double* corb, const double* bohr);
RUZEVOD_API void write_mo_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* corb, const int32_t* iorb, const int32_t* spin, const int32_t* type, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, const double* bohr, const double* scale, const char* title, const char* file);
RUZEVOD_API void write_dn_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, const double* bohr, const double* scale, const char* title, const char* files);
RUZEVOD_API void write_po_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, const double* bohr, const double* scale, const char* title, const char* file);
RUZEVOD_API void write_io_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* S, const double* rho, const double* eorb, const double* corb, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, const double* bohr, const double* scale, const char* title, const char* file);
RUZEVOD_API void combine(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* corb, const int32_t* iorb, const int32_t* spin, const double* r, double* psi, double* psi2);
RUZEVOD_API void density(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const double* r, double* rhoa, double* rhob);
RUZEVOD_API void plot_mo(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* corb, const int32_t* iorb, const int32_t* spin, const int32_t* type, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, double* v);
RUZEVOD_API void plot_dn(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, double* v);
RUZEVOD_API void spin_density(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, double* spinnuc);
RUZEVOD_API void nuclearpot(const int32_t* natom, const int32_t* Zatom, const double* xyz, const double* C, double* V);
RUZEVOD_API void calcespi(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* C, double* espi);
RUZEVOD_API void calcespi_sub(const int32_t* natom, const double* xyz, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* C, const int32_t* ishell, const int32_t* jshell, double* out);
RUZEVOD_API void rotetmpt5(const int32_t* count, double* B);
RUZEVOD_API void rotetmpt6(const int32_t* count, double* B);
RUZEVOD_API void rotetmpt7(const int32_t* count, double* B);
RUZEVOD_API void rotetmpu5(const int32_t* count, double* B);
RUZEVOD_API void rotetmpu6(const int32_t* count, double* B);
RUZEVOD_API void rotetmpu7(const int32_t* count, double* B);
RUZEVOD_API void plot_po(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, double* v);
RUZEVOD_API void ionization(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* S, const double* rho, const double* eorb, const double* corb, const double* r, double* eion);
RUZEVOD_API void plot_io(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef, const double* S, const double* rho, const double* eorb, const double* corb, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz, double* v);
VOD_END_C

#endif
