// C interface of the Hartree-Fock row blocks: the density-response term and
// the whole block, stored-integral and integral-direct, half and full.
#include "vibration/hessian.h"
#include "vibration/hessian_abi_support.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/hf_density_routes.hpp"

namespace {

using vibration::Columns;

// The row block's outputs: hrow (3,3N), gmurow (3,3), galrow (3,9).
vibration::RowBlock bind_block(const int32_t* natom, double* hrow, double* gmurow, double* galrow) {
  return {vibration::bind_hrow(hrow, natom), foundation::Mat(gmurow, 3, 3), foundation::Mat(galrow, 3, 9)};
}

// E2 alone (qmt null) or the whole row block (qmt given) with the stored route.
void stored_block(bool whole, Columns cols, const int32_t* iatom, const vibration::StoredRouteArgs& a,
                  const double* qmt, const double* dgstore, const secondderiv::RamanFieldInputs& field, double* hrow,
                  double* gmurow, double* galrow) {
  const secondderiv::binding::SetupArgs& s = a.setup;
  const vibration::HessianMolecule m =
      vibration::bind_molecule(s.natom, s.Zatom, a.xyz, s.nbas, s.nshell, s.shltyp, s.sh2a, a.NofShPair,
                               a.shpairlist, s.tu, s.tp2pp, s.pq2i, s.lmsh, s.kcntr, s.ncart, s.lmncart, s.cfcart,
                               s.expnt, s.ccoef, a.rho, qmt);
  const vibration::DgmatStore store = vibration::bind_store(dgstore, s.nbas, s.natom);
  const vibration::RowBlock out = bind_block(s.natom, hrow, gmurow, galrow);
  const vibration::DensityRoute route =
      vibration::stored_route(vibration::bind_cphf(a), secondderiv::binding::bind_setup(s), field);
  if (whole)
    vibration::scndemol(*iatom, m, vibration::kHartreeFock, store, route, cols, out);
  else
    vibration::scndeele2(*iatom, m, store, route, cols, out);
}

// The same with the direct route; E2 alone reads neither the pair list nor
// the densities.
void direct_block(bool whole, Columns cols, const int32_t* iatom, const secondderiv::binding::SetupArgs& s,
                  const double* xyz, const int32_t* NofShPair, const int32_t* shpairlist, const double* rho,
                  const double* qmt, const double* dgstore, double* hrow, double* gmurow, double* galrow) {
  const vibration::HessianMolecule m =
      vibration::bind_molecule(s.natom, s.Zatom, xyz, s.nbas, s.nshell, s.shltyp, s.sh2a, NofShPair, shpairlist,
                               s.tu, s.tp2pp, s.pq2i, s.lmsh, s.kcntr, s.ncart, s.lmncart, s.cfcart, s.expnt,
                               s.ccoef, rho, qmt);
  const vibration::DgmatStore store = vibration::bind_store(dgstore, s.nbas, s.natom);
  const vibration::RowBlock out = bind_block(s.natom, hrow, gmurow, galrow);
  const vibration::DensityRoute route = vibration::direct_route(secondderiv::binding::bind_setup(s), m.direct.xyz);
  if (whole)
    vibration::scndemol(*iatom, m, vibration::kHartreeFock, store, route, cols, out);
  else
    vibration::scndeele2(*iatom, m, store, route, cols, out);
}

}  // namespace

// The argument lists of the stored members (the route's inputs, then the
// dgmat store, the field-response arrays and the outputs) and of the direct
// members, spelled once.
#define VOD_STORED_HEAD                                                                                          \
  const int32_t *iatom, const int32_t *propmask, const int32_t *maxiter, const double *ratio, const double *thresh, \
      const double *ovlpcut, const double *dependcut, const int32_t *maxbfatom, const int32_t *natom,            \
      const int32_t *nbfatm, const int32_t *Zatom, const double *xyz, const int32_t *nkind, const int32_t *kind, \
      const int32_t *bfoff, const double *rhoatom, const double *qmtatom, const int32_t *nalpha,                 \
      const int32_t *nbeta, const int32_t *nbas, const int32_t *NofPair, const int32_t *nshell,                  \
      const int32_t *shltyp, const int32_t *sh2a, const int32_t *NofShPair, const int32_t *shpairlist,           \
      const int32_t *tu, const int32_t *tp2pp, const int32_t *pq2i, const int32_t *bapairmap,                    \
      const int32_t *lmsh, const int32_t *kcntr, const int32_t *ncart, const int32_t *lmncart,                   \
      const double *cfcart, const double *expnt, const double *ccoef, const double *Vint, const double *dipint,  \
      const double *S, const double *rho
// The field-response arrays (mokppa, mokppb, pe, epq, pee, wee, gpe, gpee)
// are read for propmask 4..7 only (the Raman terms).
#define VOD_STORED_TAIL                                                                                          \
  const double *eorb, const double *corb, const double *dgstore, const double *mokppa, const double *mokppb,     \
      const double *pe, const double *epq, const double *pee, const double *wee, const double *gpe,             \
      const double *gpee, double *hrow, double *gmurow, double *galrow
#define VOD_FIELD                                                                                                \
  secondderiv::RamanFieldInputs { mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, nullptr, nullptr }
#define VOD_STORED_ARGS                                                                                          \
  vibration::StoredRouteArgs {                                                                                   \
    {propmask, maxiter, ratio,  thresh, ovlpcut, nullptr, dependcut, maxbfatom, natom, nbfatm, Zatom,            \
     nkind,    kind,    bfoff,  rhoatom, qmtatom, nalpha, nbeta,     nbas,      nshell, shltyp, sh2a,            \
     tu,       tp2pp,   pq2i,   lmsh,   kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},                  \
        xyz, NofPair, NofShPair, shpairlist, bapairmap, Vint, dipint, S, rho, eorb, corb                         \
  }
#define VOD_DIRECT_HEAD                                                                                          \
  const int32_t *iatom, const int32_t *propmask, const int32_t *maxiter, const double *ratio, const double *thresh, \
      const double *ovlpcut, const double *drctcut, const double *dependcut, const int32_t *maxbfatom,           \
      const int32_t *natom, const int32_t *nbfatm, const int32_t *Zatom, const double *xyz, const int32_t *nkind, \
      const int32_t *kind, const int32_t *bfoff, const double *rhoatom, const double *qmtatom,                   \
      const int32_t *nalpha, const int32_t *nbeta, const int32_t *nbas, const int32_t *nshell,                   \
      const int32_t *shltyp, const int32_t *sh2a
#define VOD_DIRECT_TABLES                                                                                        \
  const int32_t *tu, const int32_t *tp2pp, const int32_t *pq2i, const int32_t *lmsh, const int32_t *kcntr,       \
      const int32_t *ncart, const int32_t *lmncart, const double *cfcart, const double *expnt,                   \
      const double *ccoef
#define VOD_DIRECT_ARGS                                                                                          \
  secondderiv::binding::SetupArgs {                                                                              \
    propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom, nbfatm, Zatom, nkind, kind, \
        bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp, sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, \
        lmncart, cfcart, expnt, ccoef                                                                            \
  }

extern "C" {

// Density-response term, stored integrals (55 arguments: graddmtr_hf's inputs
// with the dgmat store in place of atom i's block, then hrow, gmurow, galrow).
void scndeele2_hf(VOD_STORED_HEAD, VOD_STORED_TAIL) {
  stored_block(false, Columns::full, iatom, VOD_STORED_ARGS, nullptr, dgstore, VOD_FIELD, hrow, gmurow, galrow);
}
void scndeele2_hf_half(VOD_STORED_HEAD, VOD_STORED_TAIL) {
  stored_block(false, Columns::half, iatom, VOD_STORED_ARGS, nullptr, dgstore, VOD_FIELD, hrow, gmurow, galrow);
}

// Density-response term, integral-direct (38 arguments).
void scndeele2_hf_direct(VOD_DIRECT_HEAD, VOD_DIRECT_TABLES, const double* dgstore, double* hrow, double* gmurow,
                         double* galrow) {
  direct_block(false, Columns::full, iatom, VOD_DIRECT_ARGS, xyz, nullptr, nullptr, nullptr, nullptr, dgstore, hrow,
               gmurow, galrow);
}
void scndeele2_hf_direct_half(VOD_DIRECT_HEAD, VOD_DIRECT_TABLES, const double* dgstore, double* hrow,
                              double* gmurow, double* galrow) {
  direct_block(false, Columns::half, iatom, VOD_DIRECT_ARGS, xyz, nullptr, nullptr, nullptr, nullptr, dgstore, hrow,
               gmurow, galrow);
}

// Whole row block, stored integrals (56 arguments: qmt after rho).
void scndemol_hf(VOD_STORED_HEAD, const double* qmt, VOD_STORED_TAIL) {
  stored_block(true, Columns::full, iatom, VOD_STORED_ARGS, qmt, dgstore, VOD_FIELD, hrow, gmurow, galrow);
}
void scndemol_hf_half(VOD_STORED_HEAD, const double* qmt, VOD_STORED_TAIL) {
  stored_block(true, Columns::half, iatom, VOD_STORED_ARGS, qmt, dgstore, VOD_FIELD, hrow, gmurow, galrow);
}

// Whole row block, integral-direct (42 arguments).
void scndemol_hf_direct(VOD_DIRECT_HEAD, const int32_t* NofShPair, const int32_t* shpairlist, VOD_DIRECT_TABLES,
                        const double* rho, const double* qmt, const double* dgstore, double* hrow, double* gmurow,
                        double* galrow) {
  direct_block(true, Columns::full, iatom, VOD_DIRECT_ARGS, xyz, NofShPair, shpairlist, rho, qmt, dgstore, hrow, gmurow,
               galrow);
}
void scndemol_hf_direct_half(VOD_DIRECT_HEAD, const int32_t* NofShPair, const int32_t* shpairlist,
                             VOD_DIRECT_TABLES, const double* rho, const double* qmt, const double* dgstore,
                             double* hrow, double* gmurow, double* galrow) {
  direct_block(true, Columns::half, iatom, VOD_DIRECT_ARGS, xyz, NofShPair, shpairlist, rho, qmt, dgstore, hrow, gmurow,
               galrow);
}

}  // extern "C"

#undef VOD_STORED_HEAD
#undef VOD_STORED_TAIL
#undef VOD_STORED_ARGS
#undef VOD_FIELD
#undef VOD_DIRECT_HEAD
#undef VOD_DIRECT_TABLES
#undef VOD_DIRECT_ARGS
