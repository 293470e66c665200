// Binding of the C argument lists of the displaced-geometry routines (stored
// and integral-direct): each shim copies its arguments, by name, into one
// record, and bind_setup turns it into the typed set.  drctcut is null for
// the stored routines; rhoatom and qmtatom may be null (no free-atom blocks).
// The Kohn-Sham routines add their settings, grids and functional in KsArgs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "secondderiv/displaced_derivatives.hpp"

namespace secondderiv::binding {

struct SetupArgs {
  const int32_t *propmask, *maxiter;
  const double *ratio, *thresh, *ovlpcut, *drctcut, *dependcut;
  const int32_t *maxbfatom, *natom, *nbfatm, *Zatom, *nkind, *kind, *bfoff;
  const double *rhoatom, *qmtatom;
  const int32_t *nalpha, *nbeta, *nbas, *nshell, *shltyp, *sh2a, *tu, *tp2pp, *pq2i;
  const int32_t *lmsh, *kcntr, *ncart, *lmncart;
  const double *cfcart, *expnt, *ccoef;
  // The exported procedure that fills the record: a refusal names it.
  std::source_location where = std::source_location::current();
};

struct KsArgs {
  const int32_t* maxiter;
  const double *ratio, *thresh;
  const int32_t *a2sh, *pp2tp, *npmax;
  const double *sxyzpt, *wghtpt;
  const int32_t *nsmplpt, *naccmpt, *ngrid;
  const char* DFname;
};

inline KohnShamSetup bind_ks(const KsArgs& k, int64_t natom, int64_t nbas, int64_t nkind, std::source_location where) {
  const int64_t npmax = foundation::count_arg<"npmax">(k.npmax, where),
                ngrid = foundation::count_arg<"ngrid">(k.ngrid, where);
  foundation::block_sizes<"nsmplpt">(CIVec(k.nsmplpt, natom), npmax, where);
  foundation::block_offsets<"naccmpt", "ngrid">(CIVec(k.nsmplpt, natom), CIVec(k.naccmpt, natom), ngrid, where);
  return {*k.maxiter,
          *k.ratio,
          *k.thresh,
          k.DFname,
          CIMat(k.a2sh, 2, natom),
          CIMat(k.pp2tp, 2, nbas),
          foundation::CArr3(k.sxyzpt, 3, npmax, nkind),
          CMat(k.wghtpt, npmax, nkind),
          CIVec(k.nsmplpt, natom),
          CIVec(k.naccmpt, natom),
          ngrid};
}

inline DisplacedSetup bind_setup(const SetupArgs& a, const KsArgs* ks = nullptr) {
  const int64_t natom = foundation::count_arg<"natom">(a.natom, a.where),
                n = foundation::count_arg<"nbas">(a.nbas, a.where),
                nshell = foundation::count_arg<"nshell">(a.nshell, a.where);
  const int64_t m = foundation::count_arg<"maxbfatom">(a.maxbfatom, a.where),
                nkind = foundation::count_arg<"nkind">(a.nkind, a.where);
  foundation::index_entries<"kind">(CIVec(a.kind, natom), nkind, a.where);
  if (a.rhoatom)  // each atom's block of the free-atom densities fits maxbfatom
    foundation::index_entries<"nbfatm">(CIVec(a.nbfatm, natom), m, a.where);
  return {*a.propmask,
          *a.maxiter,
          *a.ratio,
          *a.thresh,
          *a.ovlpcut,
          a.drctcut ? *a.drctcut : 0.0,
          *a.dependcut,
          static_cast<int32_t>(natom),
          CIVec(a.nbfatm, natom),
          CIVec(a.Zatom, natom),
          CIVec(a.kind, natom),
          CIVec(a.bfoff, natom),
          scf::CArr4(a.rhoatom, m, m, 2, nkind),
          scf::CArr4(a.qmtatom, m, m, 2, nkind),
          foundation::count_arg<"nalpha">(a.nalpha, n, a.where),
          foundation::count_arg<"nbeta">(a.nbeta, n, a.where),
          static_cast<int32_t>(n),
          integrals::basis_view(nshell, a.shltyp, a.sh2a, a.tp2pp, a.lmsh, a.kcntr, a.ncart, a.lmncart, a.cfcart,
                                a.expnt, a.ccoef),
          CIMat(a.tu, 2, nshell * (nshell + 1) / 2),
          CIMat(a.pq2i, n, n),
          ks ? bind_ks(*ks, natom, n, nkind, a.where) : KohnShamSetup{}};
}

// The four outputs of one atom.
inline DensityDerivatives bind_outputs(int32_t nbas, double* gdmtr, double* gwmtr, double* gmurow, double* galrow) {
  const int64_t n = std::max(nbas, 0);
  return {Arr4(gdmtr, 3, n, n, 2), Arr4(gwmtr, 3, n, n, 2), Mat(gmurow, 3, 3), Mat(galrow, 3, 9)};
}

// The state of one single point.
inline SinglePointState bind_state(int32_t nbas, double* gamma, double* rho, double* qmt, double* etot,
                                   double* edmele, double* polar) {
  const int64_t n = std::max(nbas, 0);
  return {Arr3(gamma, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), etot, edmele, Mat(polar, 3, 3)};
}

// The Kohn-Sham additions: gxcrow (3,3*natom); eele, exc (3), xcgrad (3,natom).
inline DensityDerivatives with_xc_row(DensityDerivatives d, int32_t natom, double* gxcrow) {
  d.gxcrow = Mat(gxcrow, 3, 3 * int64_t{std::max(natom, 0)});
  return d;
}
inline SinglePointState with_ks_records(SinglePointState st, int32_t natom, double* eele, double* exc,
                                        double* xcgrad) {
  st.eele = eele;
  st.exc = exc;
  st.xcgrad = Mat(xcgrad, 3, std::max(natom, 0));
  return st;
}

}  // namespace secondderiv::binding
