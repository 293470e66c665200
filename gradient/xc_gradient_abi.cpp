// C interface of the exchange-correlation gradient terms.
#include "foundation/host_arguments.hpp"
#include "gradient/gradient.h"
#include "gradient/xc_gradient.hpp"

namespace {

namespace gr = gradient;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using foundation::CVec;

using Routine = void (*)(const double*, const double*, double*);

// The three components overwrite g and are not added to it, so a caller summing several terms must
// keep each result itself. The term is complete before g is touched.
void put(const gr::Triple& t, double* g) {
  for (int c = 0; c < 3; ++c) g[c] = t[c];
}

// The shell tables, checked; xyz (3,natom) may be absent for calcpxpy, sh2a
// for the potential term, which do not read them.  `where` is the exported
// procedure that a refusal names.
grid::ShellsOnAtoms shells_on_atoms(int64_t natom, const double* xyz, const int32_t* nbas_, const int32_t* nshell_,
                                    const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                                    const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef,
                                    std::source_location where = std::source_location::current()) {
  // The default of where is evaluated at the call in the exported procedure. It is handed on
  // explicitly here because a location taken inside this helper would name the helper.
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_, where),
                nshell = foundation::count_arg<"nshell">(nshell_, where);
  return grid::host_shells(natom, xyz, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef, where);
}

// nbas must be the count already checked with the shell tables, since it sets the extents of rho
// and baslist. This is why the callers build the shells first.
gr::XcGridDensity grid_density(int64_t nbas, const double* rho, const int32_t* ngrid_, const double* sxyz,
                               const double* wght, const double* baslist, const double* srho) {
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  // In baslist the point runs faster than the function: with ngrid = 1000, the four values of
  // function 3 at point 2 start at offset 4*1 + 4000*2 = 8004. In each srho column, elements 3 to
  // 5 are the alpha density gradient and 6 to 8 the beta one.
  return {CArr3(rho, nbas, nbas, 2),             // in (nbas,nbas,2)
          ngrid,
          CMat(sxyz, 3, ngrid),                  // in (3,ngrid)
          CVec(wght, ngrid),                     // in (ngrid)
          CArr3(baslist, 4, ngrid, nbas),        // in (4,ngrid,nbas)
          CMat(srho, 8, ngrid)};                 // in (8,ngrid)
}

// Atoms of one kind share a column of sxyzpt and wghtpt, with points stored relative to the
// nucleus; gradgrexc_sub adds xyz(:,iatom) to place them.
grid::AtomicGrids atomic_grids(const int32_t* natom_, const double* xyz, const int32_t* nkind_, const int32_t* kind,
                               const int32_t* npmax_, const double* sxyzpt, const double* wghtpt,
                               const int32_t* nsmplpt, std::source_location where = std::source_location::current()) {
  const int64_t natom = foundation::count_arg<"natom">(natom_, where),
                nkind = foundation::count_arg<"nkind">(nkind_, where),
                npmax = foundation::count_arg<"npmax">(npmax_, where);
  // naccmpt is not read here: the points' sizes only.
  foundation::index_entries<"kind">(CIVec(kind, natom), nkind, where);
  // Points 1 to nsmplpt(iatom) are read from a table npmax long. With npmax = 100, a count of 120
  // would take its last 20 points from the next kind or from past the end.
  foundation::block_sizes<"nsmplpt">(CIVec(nsmplpt, natom), npmax, where);
  // Grids built here suit the grid-motion term but not xc_molecule_terms, which adds naccmpt to a
  // point number to find its density column.
  return {static_cast<int>(natom),
          CMat(xyz, 3, natom),                   // in (3,natom)
          CIVec(kind, natom),                    // in (natom)
          CArr3(sxyzpt, 3, npmax, nkind),        // in (3,npmax,nkind)
          CMat(wghtpt, npmax, nkind),            // in (npmax,nkind)
          CIVec(nsmplpt, natom),                 // in (natom)
          CIVec()};                              // naccmpt: not read
}

}  // namespace

extern "C" {

// Potential term for a functional chosen by name: the name selects a derivative routine, which
// then follows the same path as gradexc_sub. An unknown name stops the run.
void gradexchcorr(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas,
                  const int32_t* nshell, const int32_t* shltyp, const int32_t* a2sh, const int32_t* tp2pp,
                  const int32_t* shpairflag, const int32_t* lmsh, const int32_t* kcntr, const double* expnt,
                  const double* ccoef, const double* rho, const int32_t* ngrid, const double* sxyz,
                  const double* wght, const double* baslist, const double* srho, const char* DFname,
                  const double* xfrac, double* g) {  // out (3)
  const grid::ShellsOnAtoms s = shells_on_atoms(foundation::count_arg<"natom">(natom), xyz, nbas, nshell, shltyp,
                                                nullptr, tp2pp, lmsh, kcntr, expnt, ccoef);
  // calcpxpy walks from the atom's first shell to its last and indexes the shell tables with each
  // number, so the ranges are held against nshell before any use.
  foundation::atom_shells(CIMat(a2sh, 2, foundation::count_arg<"natom">(natom)), s.nshell);  // in (2,natom)
  const gr::XcGridDensity d = grid_density(s.nbas, rho, ngrid, sxyz, wght, baslist, srho);
  // DFname is taken as a field of ten characters, so the caller must supply ten even for a short
  // name such as SPL. In shpairflag a pair counts when its entry is exactly 1; other values drop
  // it.
  put(gr::gradexchcorr(foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom)), s,
                       CIMat(a2sh, 2, foundation::count_arg<"natom">(natom)),  // in (2,natom)
                       CIMat(shpairflag, s.nshell, s.nshell), d,               // in (nshell,nshell)
                       foundation::CField(DFname, 10), *xfrac),
      g);
}

// vxcfn is called from several threads at once, so it must not keep shared state. It gets one srho
// column and xfrac and must fill five doubles: the alpha and beta density derivatives, then the
// alpha-alpha, beta-beta and alpha-beta gradient ones.
void gradexc_sub(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas,
                 const int32_t* nshell, const int32_t* shltyp, const int32_t* a2sh, const int32_t* tp2pp,
                 const int32_t* shpairflag, const int32_t* lmsh, const int32_t* kcntr, const double* expnt,
                 const double* ccoef, const double* rho, const int32_t* ngrid, const double* sxyz, const double* wght,
                 const double* baslist, const double* srho, Routine vxcfn, const double* xfrac,
                 double* g) {  // out (3)
  const grid::ShellsOnAtoms s = shells_on_atoms(foundation::count_arg<"natom">(natom), xyz, nbas, nshell, shltyp,
                                                nullptr, tp2pp, lmsh, kcntr, expnt, ccoef);
  foundation::atom_shells(CIMat(a2sh, 2, foundation::count_arg<"natom">(natom)), s.nshell);  // in (2,natom)
  const gr::XcGridDensity d = grid_density(s.nbas, rho, ngrid, sxyz, wght, baslist, srho);
  put(gr::gradexc_sub(foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom)), s,
                      CIMat(a2sh, 2, foundation::count_arg<"natom">(natom)),  // in (2,natom)
                      CIMat(shpairflag, s.nshell, s.nshell), d, vxcfn,        // in (nshell,nshell)
                      *xfrac),
      g);
}

// Single-point kernel of the potential term. Both outputs are zeroed first, then summed over the
// atom's functions; pxpy(c,k,s) lies at (c-1) + 3(k-1) + 9(s-1), so pxpy(2,3,2) is element 16.
void calcpxpy(const int32_t* shells,  // in (2): first and last shell of the atom
              const double* RA,       // in (3)
              const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
              const int32_t* shpairflag, const int32_t* lmsh, const int32_t* kcntr, const double* expnt,
              const double* ccoef, const double* rho,
              const double* r,        // in (3)
              const double* bas,      // in (4,nbas)
              double* pxpy,           // out (3,3,2)
              double* px) {           // out (3,2)
  const grid::ShellsOnAtoms s =
      shells_on_atoms(0, nullptr, nbas, nshell, shltyp, nullptr, tp2pp, lmsh, kcntr, expnt, ccoef);
  // The two shell numbers are viewed as a table for one atom, so they pass the same check as a
  // full a2sh.
  foundation::atom_shells(CIMat(shells, 2, 1), s.nshell);
  // The stride 4 fits values listed for one point: function 3 starts at offset 8, where the
  // whole-grid array would need 4*ngrid*2. Of rho the lower triangle is read, so nu = 2, mu = 5
  // takes element (5,2).
  gr::calcpxpy(shells, RA, s, CIMat(shpairflag, s.nshell, s.nshell),    // in (nshell,nshell)
               CArr3(rho, s.nbas, s.nbas, 2), r, bas, 4, pxpy, px);      // in (nbas,nbas,2)
}

// No atom is passed: gx, gy and gz must already be the weight derivatives for the wanted atom, at
// the same points and in the same order as srho.
void gradweightexc(const char* DFname, const double* xfrac, const int32_t* ngrid_, const double* gx,
                   const double* gy, const double* gz, const double* srho, double* g) {  // out (3)
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  put(gr::gradweightexc(foundation::CField(DFname, 10), *xfrac, ngrid, CVec(gx, ngrid), CVec(gy, ngrid),
                        CVec(gz, ngrid), CMat(srho, 8, ngrid)),          // in (ngrid) x3, (8,ngrid)
      g);
}

// excfn must have room for three doubles, of which the first, the energy density, enters the sum.
// Threads call it concurrently.
void gradwgexc_sub(Routine excfn, const double* xfrac, const int32_t* ngrid_, const double* gx, const double* gy,
                   const double* gz, const double* srho, double* g) {  // out (3)
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  put(gr::gradwgexc_sub(excfn, *xfrac, ngrid, CVec(gx, ngrid), CVec(gy, ngrid), CVec(gz, ngrid),
                        CMat(srho, 8, ngrid)),                           // in (ngrid) x3, (8,ngrid)
      g);
}

// No srho or baslist is taken, because basis values and densities are recomputed at each of the
// six displaced point sets. That makes this term cost six grid evaluations for the atom.
void gradgridexc(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas,
                 const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                 const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef,
                 const double* rho, const int32_t* nkind, const int32_t* kind, const int32_t* npmax,
                 const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, const char* DFname,
                 const double* xfrac, double* g) {  // out (3)
  const grid::ShellsOnAtoms s = shells_on_atoms(foundation::count_arg<"natom">(natom), xyz, nbas, nshell, shltyp, sh2a,
                                                tp2pp, lmsh, kcntr, expnt, ccoef);
  // The grids and the shells get the same xyz, and neither is displaced: the points alone move,
  // while nuclei and basis functions stay put.
  const grid::AtomicGrids grids = atomic_grids(natom, xyz, nkind, kind, npmax, sxyzpt, wghtpt, nsmplpt);
  put(gr::gradgridexc(foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom)), s,
                      CArr3(rho, s.nbas, s.nbas, 2), grids,  // in (nbas,nbas,2)
                      foundation::CField(DFname, 10), *xfrac),
      g);
}

// The energy differences are divided by 2e-5, so noise of 1e-12 in an energy difference becomes
// 5e-8 in g. An excfn of low precision or with jumps shows up directly in the result.
void gradgrexc_sub(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas,
                   const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                   const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef,
                   const double* rho, const int32_t* nkind, const int32_t* kind, const int32_t* npmax,
                   const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt, Routine excfn,
                   const double* xfrac, double* g) {  // out (3)
  const grid::ShellsOnAtoms s = shells_on_atoms(foundation::count_arg<"natom">(natom), xyz, nbas, nshell, shltyp, sh2a,
                                                tp2pp, lmsh, kcntr, expnt, ccoef);
  const grid::AtomicGrids grids = atomic_grids(natom, xyz, nkind, kind, npmax, sxyzpt, wghtpt, nsmplpt);
  // An atom without points gives six zero energies and hence a zero gradient.
  put(gr::gradgrexc_sub(foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom)), s,
                        CArr3(rho, s.nbas, s.nbas, 2), grids, excfn, *xfrac),
      g);  // in (nbas,nbas,2)
}

}  // extern "C"
