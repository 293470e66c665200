// C interface of the exchange-correlation gradient of one atom.
#include "foundation/host_arguments.hpp"
#include "gradient/xc_atom_gradient.hpp"
#include "vibration/vibration.h"

extern "C" {

// Adapts a flat, pointer-only C call to the typed C++ gradient routine. Scalars are read first
// because they give the extents of every array, then the raw arrays are wrapped with their shapes
// into shell, atomic-grid and density descriptions, and a single call yields the three components
// written to g. No numerical work happens here, so a wrong extent or index order in this function
// would misread the caller's data.
void gradeele_xc(const int32_t* iatom, const int32_t* natom_, const double* xyz, const int32_t* nbas_,
                 const int32_t* nshell_, const int32_t* shltyp, const int32_t* sh2a, const int32_t* shpairflag,
                 const int32_t* a2sh, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
                 const double* expnt, const double* ccoef,
                 const double* rho,  // in (nbas,nbas,2)
                 const int32_t* nkind_, const int32_t* kind, const int32_t* npmax_, const double* sxyzpt,
                 const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid_,
                 const double* sxyz, const double* wght, const double* baslist, const double* srho,
                 const char* DFname,  // in: 10 characters
                 double* g) {         // out (3) eV/angstrom
  using namespace foundation;
  const int64_t natom = foundation::count_arg<"natom">(natom_), n = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_), ngrid = foundation::count_arg<"ngrid">(ngrid_);
  // nkind is the last extent of sxyzpt and wghtpt below, so callers must pass a real value.
  const int64_t npmax = foundation::count_arg<"npmax">(npmax_), nkind = foundation::count_arg<"nkind">(nkind_);
  // npmax is the room per kind in sxyzpt and wghtpt, hence the limit that goes with the per-atom
  // counts.
  foundation::block_sizes<"nsmplpt">(CIVec(nsmplpt, natom), npmax);
  foundation::block_offsets<"naccmpt", "ngrid">(CIVec(nsmplpt, natom), CIVec(naccmpt, natom), ngrid);
  // Extents are per shell: ccoef takes 6 x 7 = 42 doubles for each one, so 10 shells need 420.
  const grid::ShellsOnAtoms shells{CMat(xyz, 3, natom),       static_cast<int32_t>(n),
                                   static_cast<int32_t>(nshell), CIVec(shltyp, nshell),
                                   CIVec(sh2a, nshell),        CIMat(tp2pp, 7, nshell),
                                   grid::CIArr3(lmsh, 2, 7, nshell), CIVec(kcntr, nshell),
                                   CMat(expnt, 6, nshell),     CArr3(ccoef, 6, 7, nshell)};
  const grid::AtomicGrids grids{static_cast<int>(natom), CMat(xyz, 3, natom),     CIVec(kind, natom),
                                CArr3(sxyzpt, 3, npmax, nkind), CMat(wghtpt, npmax, nkind),
                                CIVec(nsmplpt, natom),    CIVec(naccmpt, natom)};
  // baslist runs over grid points before basis functions: 1000 points and 20 functions make 4 x
  // 1000 x 20 = 80000 doubles.
  const gradient::XcGridDensity density{CArr3(rho, n, n, 2),        ngrid, CMat(sxyz, 3, ngrid),
                                        CVec(wght, ngrid),          CArr3(baslist, 4, ngrid, n),
                                        CMat(srho, 8, ngrid)};
  const gradient::Triple r =
      gradient::gradeele_xc(foundation::index_arg<"iatom">(iatom, natom), shells, CIMat(a2sh, 2, natom),
                            CIMat(shpairflag, nshell, nshell), grids, density, CField(DFname, 10));
  // Overwrites g rather than adding to it, so a caller summing gradient terms must accumulate them
  // itself.
  for (int c = 0; c < 3; ++c) g[c] = r[c];
}

}  // extern "C"
