// C interface of the Kohn-Sham row blocks and generic drivers: each member
// copies its arguments by name into one record and calls the row-block engine
// or the generic driver with the Kohn-Sham method and density route.
#include <algorithm>

#include "secondderiv/displaced_binding.hpp"
#include "vibration/catalogue.h"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian_abi_support.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/ks_hessian.h"
#include "vibration/ks_hessian_routes.hpp"

namespace {

using secondderiv::IntegralMode;
using vibration::Columns;

// The inputs of the Kohn-Sham members by name: those of the displaced single
// points (drctcut null for stored integrals), the kept shell pairs and rho,
// qmt of E1 (null where a member receives none).
struct KsHessianArgs {
  secondderiv::binding::SetupArgs setup;
  secondderiv::binding::KsArgs ks;
  const double* xyz;
  const int32_t *NofShPair, *shpairlist;
  const double *rho, *qmt;
};

vibration::HessianMolecule molecule(const KsHessianArgs& a) {
  const secondderiv::binding::SetupArgs& s = a.setup;
  return vibration::bind_molecule(s.natom, s.Zatom, a.xyz, s.nbas, s.nshell, s.shltyp, s.sh2a, a.NofShPair,
                                  a.shpairlist, s.tu, s.tp2pp, s.pq2i, s.lmsh, s.kcntr, s.ncart, s.lmncart, s.cfcart,
                                  s.expnt, s.ccoef, a.rho, a.qmt);
}

vibration::DensityRoute route(IntegralMode mode, const KsHessianArgs& a, foundation::CMat xyz) {
  const secondderiv::DisplacedSetup setup = secondderiv::binding::bind_setup(a.setup, &a.ks);
  return mode == IntegralMode::stored ? vibration::ks_stored_route(setup, xyz)
                                      : vibration::ks_direct_route(setup, xyz);
}

// E2 alone (gxcrow given) or the whole row block (gxcrow null).
void ks_block(IntegralMode mode, Columns cols, const int32_t* iatom, const KsHessianArgs& a, const double* dgstore,
              double* hrow, double* gxcrow, double* gmurow, double* galrow) {
  const vibration::HessianMolecule m = molecule(a);
  const vibration::DgmatStore store = vibration::bind_store(dgstore, a.setup.nbas, a.setup.natom);
  const vibration::RowBlock out{vibration::bind_hrow(hrow, a.setup.natom), foundation::Mat(gmurow, 3, 3),
                                foundation::Mat(galrow, 3, 9),
                                gxcrow ? vibration::bind_hrow(gxcrow, a.setup.natom) : foundation::Mat{}};
  const vibration::DensityRoute r = route(mode, a, m.direct.xyz);
  if (gxcrow)
    vibration::scndeele2(*iatom, m, store, r, cols, out);
  else
    vibration::scndemol(*iatom, m, vibration::kohn_sham({a.ks.DFname, 10}), store, r, cols, out);
}

// The generic driver, or with moltype (20 characters) of the catalogue the
// catalogue engine after the molecule passed its guards.
void ks_driver(IntegralMode mode, const char* moltype, const KsHessianArgs& a, double* hess, double* dmu,
               double* dalpha) {
  const int64_t N = std::max(*a.setup.natom, 0), n3 = 3 * N;
  const vibration::CatalogueType* type =
      moltype ? vibration::catalogue_dispatch(moltype, *a.setup.natom, foundation::CIVec(a.setup.Zatom, N),
                                              foundation::CMat(a.xyz, 3, N))
              : nullptr;
  const vibration::HessianMolecule m = molecule(a);
  vibration::generic_hessian(m, vibration::kohn_sham({a.ks.DFname, 10}), route(mode, a, m.direct.xyz),
                             {foundation::Mat(hess, n3, n3), foundation::Mat(dmu, n3, 3),
                              foundation::Mat(dalpha, n3, 9)},
                             type);
}

}  // namespace

// The argument lists, spelled once: the SCF settings (drctcut follows them in
// the direct members), the molecule up to sh2a, then (not in E2) the kept
// shell pairs, and the tables, grids and functional.
#define VOD_KS_SETTINGS                                                                                        \
  const int32_t *propmask, const int32_t *maxiter_hf, const double *ratio_hf, const double *thresh_hf,         \
      const int32_t *maxiter_ks, const double *ratio_ks, const double *thresh_ks, const double *ovlpcut
#define VOD_KS_MOLECULE                                                                                        \
  const double *dependcut, const int32_t *maxbfatom, const int32_t *natom, const int32_t *nbfatm,              \
      const int32_t *Zatom, const double *xyz, const int32_t *nkind, const int32_t *kind, const int32_t *bfoff, \
      const double *rhoatom, const double *qmtatom, const int32_t *nalpha, const int32_t *nbeta,               \
      const int32_t *nbas, const int32_t *a2sh, const int32_t *nshell, const int32_t *shltyp, const int32_t *sh2a
#define VOD_KS_TABLES                                                                                          \
  const int32_t *tu, const int32_t *tp2pp, const int32_t *pp2tp, const int32_t *pq2i, const int32_t *lmsh,     \
      const int32_t *kcntr, const int32_t *ncart, const int32_t *lmncart, const double *cfcart,                \
      const double *expnt, const double *ccoef, const int32_t *npmax, const double *sxyzpt,                    \
      const double *wghtpt, const int32_t *nsmplpt, const int32_t *naccmpt, const int32_t *ngrid,              \
      const char *DFname
#define VOD_KS_ARGS(DRCTCUT, NOFSHPAIR, SHPAIRLIST, RHO, QMT)                                                  \
  KsHessianArgs {                                                                                              \
    {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, DRCTCUT, dependcut, maxbfatom, natom, nbfatm, Zatom,  \
     nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,  \
     tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},        \
        {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname}, \
        xyz, NOFSHPAIR, SHPAIRLIST, RHO, QMT                                                                   \
  }

extern "C" {

// Density-response term, stored integrals (50 arguments: graddmtr_ks's
// inputs, the dgmat store, then hrow, gxcrow, gmurow, galrow).
void scndeele2_ks(const int32_t* iatom, VOD_KS_SETTINGS, VOD_KS_MOLECULE, VOD_KS_TABLES, const double* dgstore,
                  double* hrow, double* gxcrow, double* gmurow, double* galrow) {
  ks_block(IntegralMode::stored, Columns::full, iatom, VOD_KS_ARGS(nullptr, nullptr, nullptr, nullptr, nullptr),
           dgstore, hrow, gxcrow, gmurow, galrow);
}
void scndeele2_ks_half(const int32_t* iatom, VOD_KS_SETTINGS, VOD_KS_MOLECULE, VOD_KS_TABLES,
                       const double* dgstore, double* hrow, double* gxcrow, double* gmurow, double* galrow) {
  ks_block(IntegralMode::stored, Columns::half, iatom, VOD_KS_ARGS(nullptr, nullptr, nullptr, nullptr, nullptr),
           dgstore, hrow, gxcrow, gmurow, galrow);
}

// Density-response term, integral-direct (51 arguments).
void scndeele2_ks_direct(const int32_t* iatom, VOD_KS_SETTINGS, const double* drctcut, VOD_KS_MOLECULE,
                         VOD_KS_TABLES, const double* dgstore, double* hrow, double* gxcrow, double* gmurow,
                         double* galrow) {
  ks_block(IntegralMode::direct, Columns::full, iatom, VOD_KS_ARGS(drctcut, nullptr, nullptr, nullptr, nullptr),
           dgstore, hrow, gxcrow, gmurow, galrow);
}
void scndeele2_ks_direct_half(const int32_t* iatom, VOD_KS_SETTINGS, const double* drctcut, VOD_KS_MOLECULE,
                              VOD_KS_TABLES, const double* dgstore, double* hrow, double* gxcrow, double* gmurow,
                              double* galrow) {
  ks_block(IntegralMode::direct, Columns::half, iatom, VOD_KS_ARGS(drctcut, nullptr, nullptr, nullptr, nullptr),
           dgstore, hrow, gxcrow, gmurow, galrow);
}

// Whole row block, stored integrals (53 arguments).
void scndemol_ks(const int32_t* iatom, VOD_KS_SETTINGS, VOD_KS_MOLECULE, const int32_t* NofShPair,
                 const int32_t* shpairlist, VOD_KS_TABLES, const double* rho, const double* qmt,
                 const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  ks_block(IntegralMode::stored, Columns::full, iatom, VOD_KS_ARGS(nullptr, NofShPair, shpairlist, rho, qmt),
           dgstore, hrow, nullptr, gmurow, galrow);
}
void scndemol_ks_half(const int32_t* iatom, VOD_KS_SETTINGS, VOD_KS_MOLECULE, const int32_t* NofShPair,
                      const int32_t* shpairlist, VOD_KS_TABLES, const double* rho, const double* qmt,
                      const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  ks_block(IntegralMode::stored, Columns::half, iatom, VOD_KS_ARGS(nullptr, NofShPair, shpairlist, rho, qmt),
           dgstore, hrow, nullptr, gmurow, galrow);
}

// Whole row block, integral-direct (54 arguments).
void scndemol_ks_direct(const int32_t* iatom, VOD_KS_SETTINGS, const double* drctcut, VOD_KS_MOLECULE,
                        const int32_t* NofShPair, const int32_t* shpairlist, VOD_KS_TABLES, const double* rho,
                        const double* qmt, const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  ks_block(IntegralMode::direct, Columns::full, iatom, VOD_KS_ARGS(drctcut, NofShPair, shpairlist, rho, qmt),
           dgstore, hrow, nullptr, gmurow, galrow);
}
void scndemol_ks_direct_half(const int32_t* iatom, VOD_KS_SETTINGS, const double* drctcut, VOD_KS_MOLECULE,
                             const int32_t* NofShPair, const int32_t* shpairlist, VOD_KS_TABLES, const double* rho,
                             const double* qmt, const double* dgstore, double* hrow, double* gmurow,
                             double* galrow) {
  ks_block(IntegralMode::direct, Columns::half, iatom, VOD_KS_ARGS(drctcut, NofShPair, shpairlist, rho, qmt),
           dgstore, hrow, nullptr, gmurow, galrow);
}

// Kohn-Sham Hessian with the two-electron integrals in core (52 arguments):
// moltype (20 characters; null: none) of the catalogue, checked before any
// work, then the arguments of ks_hessian_mole.
void ks_hessian(const char* moltype, VOD_KS_SETTINGS, VOD_KS_MOLECULE, const int32_t* NofShPair,
                const int32_t* shpairlist, VOD_KS_TABLES, const double* rho, const double* qmt,
                double* hess,      // out (3N,3N), eV/angstrom^2
                double* dmu,       // out (3N,3), e
                double* dalpha) {  // out (3N,9), angstrom^2
  ks_driver(IntegralMode::stored, moltype, VOD_KS_ARGS(nullptr, NofShPair, shpairlist, rho, qmt), hess, dmu,
            dalpha);
}

// Kohn-Sham Hessian with integral-direct builds (53 arguments).
void ks_hessian_direct(const char* moltype, VOD_KS_SETTINGS, const double* drctcut, VOD_KS_MOLECULE,
                       const int32_t* NofShPair, const int32_t* shpairlist, VOD_KS_TABLES, const double* rho,
                       const double* qmt, double* hess, double* dmu, double* dalpha) {
  ks_driver(IntegralMode::direct, moltype, VOD_KS_ARGS(drctcut, NofShPair, shpairlist, rho, qmt), hess, dmu,
            dalpha);
}

// The generic Kohn-Sham drivers (51 and 52 arguments): no molecule type.
void ks_hessian_mole(VOD_KS_SETTINGS, VOD_KS_MOLECULE, const int32_t* NofShPair, const int32_t* shpairlist,
                     VOD_KS_TABLES, const double* rho, const double* qmt, double* hess, double* dmu,
                     double* dalpha) {
  ks_driver(IntegralMode::stored, nullptr, VOD_KS_ARGS(nullptr, NofShPair, shpairlist, rho, qmt), hess, dmu,
            dalpha);
}
void ks_hessian_direct_mole(VOD_KS_SETTINGS, const double* drctcut, VOD_KS_MOLECULE, const int32_t* NofShPair,
                            const int32_t* shpairlist, VOD_KS_TABLES, const double* rho, const double* qmt,
                            double* hess, double* dmu, double* dalpha) {
  ks_driver(IntegralMode::direct, nullptr, VOD_KS_ARGS(drctcut, NofShPair, shpairlist, rho, qmt), hess, dmu,
            dalpha);
}

}  // extern "C"

#undef VOD_KS_SETTINGS
#undef VOD_KS_MOLECULE
#undef VOD_KS_TABLES
#undef VOD_KS_ARGS
