// C interface of the molecule-type catalogue: the per-molecule drivers of
// the four families (one per family and type, each the catalogue engine with
// the family's full row-block routine) and the Hessian row images.
#include <algorithm>
#include <string>

#include "foundation/stop.hpp"
#include "vibration/catalogue.h"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian.h"
#include "vibration/ks_hessian.h"

namespace {

// Guards, then the engine with row(u, hrow, gmurow, galrow) as the row block
// of atom u.
template <class Row>
void run_driver(vibration::MolType t, const int32_t* natom, const int32_t* Zatom, const double* xyz, double* hess,
                double* dmu, double* dalpha, const Row& row) {
  const vibration::CatalogueType& type = vibration::catalogue_type(t);
  const int64_t N = std::max(*natom, 0), n3 = 3 * N;
  vibration::check_catalogue_molecule(type, type.key, *natom, foundation::CIVec(Zatom, N), foundation::CMat(xyz, 3, N));
  vibration::catalogue_hessian(
      type, [&](int32_t u, const vibration::RowBlock& b) { row(u, b.hrow.data(), b.gmurow.data(), b.galrow.data()); },
      {foundation::Mat(hess, n3, n3), foundation::Mat(dmu, n3, 3), foundation::Mat(dalpha, n3, 9)});
}

void hrow_entry(vibration::HrowOp o, const int32_t* natom, const double* src, double* dst) {
  const vibration::HrowOperation& op = vibration::hrow_operation(o);
  if (*natom != op.natom)
    foundation::stop_with(" Wrong natom in " + std::string(op.name) + ". required, given:", op.natom, *natom);
  vibration::hrow_image(op, foundation::CMat(src, 3, 3 * int64_t{op.natom}),
                        foundation::Mat(dst, 3, 3 * int64_t{op.natom}));
}

}  // namespace

// The driver arguments without the outputs, as the row-block routine takes
// them after the atom index.
#define VOD_CATALOGUE_KS_NAMES                                                                                         \
  propmask, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, dependcut, maxbfatom, natom,    \
      nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, a2sh, nshell, shltyp, sh2a,       \
      NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, npmax, sxyzpt, \
      wghtpt, nsmplpt, naccmpt, ngrid, DFname, rho, qmt, dgstore
#define VOD_CATALOGUE_KS_DIRECT_NAMES                                                                                 \
  propmask, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks, ovlpcut, drctcut, dependcut, maxbfatom, \
      natom, nbfatm, Zatom, xyz, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, a2sh, nshell, shltyp,     \
      sh2a, NofShPair, shpairlist, tu, tp2pp, pp2tp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, npmax,  \
      sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname, rho, qmt, dgstore
#define VOD_CATALOGUE_HF_NAMES                                                                                      \
  propmask, maxiter, ratio, thresh, ovlpcut, dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, bfoff,   \
      rhoatom, qmtatom, nalpha, nbeta, nbas, NofPair, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i, \
      bapairmap, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, Vint, dipint, S, rho, qmt, eorb, corb, dgstore, \
      mokppa, mokppb, pe, epq, pee, wee, gpe, gpee
#define VOD_CATALOGUE_HF_DIRECT_NAMES                                                                               \
  propmask, maxiter, ratio, thresh, ovlpcut, drctcut, dependcut, maxbfatom, natom, nbfatm, Zatom, xyz, nkind, kind, \
      bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,   \
      lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, rho, qmt, dgstore

#define VOD_CATALOGUE_DRIVERS(type)                                                                                    \
  void ks_hessian_##type(VOD_CATALOGUE_KS_ARGS) {                                                                      \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha,                                         \
               [&](int32_t u, double* h, double* g, double* a) { scndemol_ks(&u, VOD_CATALOGUE_KS_NAMES, h, g, a); }); \
  }                                                                                                                    \
  void hf_hessian_##type(VOD_CATALOGUE_HF_ARGS) {                                                                      \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha,                                         \
               [&](int32_t u, double* h, double* g, double* a) { scndemol_hf(&u, VOD_CATALOGUE_HF_NAMES, h, g, a); }); \
  }                                                                                                                    \
  void ks_hessian_direct_##type(VOD_CATALOGUE_KS_DIRECT_ARGS) {                                                        \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha,                                         \
               [&](int32_t u, double* h, double* g, double* a) {                                                       \
                 scndemol_ks_direct(&u, VOD_CATALOGUE_KS_DIRECT_NAMES, h, g, a);                                       \
               });                                                                                                     \
  }                                                                                                                    \
  void hf_hessian_direct_##type(VOD_CATALOGUE_HF_DIRECT_ARGS) {                                                        \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha,                                         \
               [&](int32_t u, double* h, double* g, double* a) {                                                       \
                 scndemol_hf_direct(&u, VOD_CATALOGUE_HF_DIRECT_NAMES, h, g, a);                                       \
               });                                                                                                     \
  }
#define VOD_HROW_ENTRY(op)                                               \
  void hrow_##op(const int32_t* natom, const double* src, double* dst) { \
    hrow_entry(vibration::HrowOp::op, natom, src, dst);                  \
  }

extern "C" {

VOD_CATALOGUE_TYPES(VOD_CATALOGUE_DRIVERS)
VOD_HROW_OPERATIONS(VOD_HROW_ENTRY)

}  // extern "C"

#undef VOD_CATALOGUE_DRIVERS
#undef VOD_HROW_ENTRY
#undef VOD_CATALOGUE_KS_NAMES
#undef VOD_CATALOGUE_HF_NAMES
#undef VOD_CATALOGUE_KS_DIRECT_NAMES
#undef VOD_CATALOGUE_HF_DIRECT_NAMES
