// C interface of the molecule-type catalogue: the per-molecule drivers of
// the four families (one per family and type, each the catalogue engine with
// the family's full row-block routine) and the Hessian row images.
#include <algorithm>
#include <string>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "vibration/catalogue.h"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian_job_binding.hpp"

namespace {

using secondderiv::IntegralMode;
using vibration::Columns;

// Guards (before any other argument is read), then the engine with the
// complete row block of atom u of the family's rows, bound once.
template <class BindRows>
void run_driver(vibration::MolType t, const int32_t* natom, const int32_t* Zatom, const double* xyz, double* hess,
                double* dmu, double* dalpha, const BindRows& bind_rows) {
  // The record found for t feeds both the molecule check and the engine call below, so the type
  // that is checked and the type that is run cannot differ.
  const vibration::CatalogueType& type = vibration::catalogue_type(t);
  // The count must be known before the views on the next line exist, because it sets their
  // extents: with natom = 3, Zatom is viewed as 3 entries and xyz as 3 by 3, so the caller's
  // arrays must be at least that long. It is held in 64 bits, while the check also receives the
  // plain *natom.
  const int64_t N = foundation::count_arg<"natom">(natom);
  // The result of this call is not examined, so a molecule that does not fit the type can hold
  // back the run only if the call does not return. It has to stay ahead of bind_rows(), which
  // passes on the long remainder of the argument list.
  vibration::check_catalogue_molecule(type, type.key, *natom, foundation::CIVec(Zatom, N), foundation::CMat(xyz, 3, N));
  // The driver passes a callable and not a finished RowJob, which is what delays the binding until
  // the check is over. The callable captures the entry point's parameters by reference and is
  // invoked once here, while they are still alive; the RowJob is then reused for all the atoms the
  // engine asks for.
  const vibration::RowJob rows = bind_rows();
  // The engine sees the family only through this callback: it names an atom u and a destination b,
  // and the bound rows fill b with the full column set. The callback refers to the local rows
  // object, so it must not be kept beyond this call.
  vibration::catalogue_hessian(
      type, [&](int32_t u, const vibration::RowBlock& b) { rows.whole(u, Columns::full, b); },
      vibration::bind_outputs(natom, hess, dmu, dalpha));
}

// Common body of the hrow_ entry points. The caller supplies src and dst as blocks of 3 by 3*natom
// doubles, three rows for one atom against the coordinates of all atoms; a four-atom operation
// therefore needs 3 * 12 = 36 doubles in each.
void hrow_entry(vibration::HrowOp o, const int32_t* natom, const double* src, double* dst) {
  // One record supplies the required atom count, the name for the error message and the operation
  // to perform, so these stay in step.
  const vibration::HrowOperation& op = vibration::hrow_operation(o);
  // The views below take their size from op.natom and not from the caller's count, so the two must
  // agree first. If an operation for five atoms were given four-atom arrays, it would address 45
  // doubles where only 36 exist. The pointer natom is read directly and must not be null.
  if (*natom != op.natom)
    foundation::stop_with(" Wrong natom in " + std::string(op.name) + ". required, given:", op.natom, *natom);
  // Widening op.natom before the multiplication makes the column count a 64-bit product.
  vibration::hrow_image(op, foundation::CMat(src, 3, 3 * int64_t{op.natom}),
                        foundation::Mat(dst, 3, 3 * int64_t{op.natom}));
}

}  // namespace

// One driver per family and type: the family's rows bound once per call.
#define VOD_CATALOGUE_DRIVERS(type)                                                                                  \
  void ks_hessian_##type(VOD_CATALOGUE_KS_ARGS) {                                                                    \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha, [&] {                                 \
      return vibration::ks_rows(                                                                                     \
          IntegralMode::stored,                                                                                      \
          {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom, \
           nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,  \
           tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},        \
          {xyz, NofShPair, shpairlist, rho, qmt},                                                                    \
          {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},    \
          dgstore);                                                                                                  \
    });                                                                                                              \
  }                                                                                                                  \
  void hf_hessian_##type(VOD_CATALOGUE_HF_ARGS) {                                                                    \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha, [&] {                                 \
      return vibration::hf_stored_rows(                                                                              \
          {propmask, maxiter, ratio, thresh,  ovlpcut, nullptr, dependcut, maxbfatom, natom,  nbfatm, Zatom,         \
           nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,          \
           tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},                \
          {xyz, NofShPair, shpairlist, rho, qmt},                                                                    \
          {.NofPair = NofPair,                                                                                       \
           .bapairmap = bapairmap,                                                                                   \
           .S = S,                                                                                                   \
           .dipint = dipint,                                                                                         \
           .Vint = Vint,                                                                                             \
           .eorb = eorb,                                                                                             \
           .corb = corb},                                                                                            \
          dgstore, {mokppa, mokppb, pe, epq, pee, wee, gpe, gpee, nullptr, nullptr});                                \
    });                                                                                                              \
  }                                                                                                                  \
  void ks_hessian_direct_##type(VOD_CATALOGUE_KS_DIRECT_ARGS) {                                                      \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha, [&] {                                 \
      return vibration::ks_rows(                                                                                     \
          IntegralMode::direct,                                                                                      \
          {propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom, \
           nkind,    kind,       bfoff,    rhoatom,   qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,  \
           tu,       tp2pp,      pq2i,     lmsh,      kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},        \
          {xyz, NofShPair, shpairlist, rho, qmt},                                                                    \
          {maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid, DFname},    \
          dgstore);                                                                                                  \
    });                                                                                                              \
  }                                                                                                                  \
  void hf_hessian_direct_##type(VOD_CATALOGUE_HF_DIRECT_ARGS) {                                                      \
    run_driver(vibration::MolType::type, natom, Zatom, xyz, hess, dmu, dalpha, [&] {                                 \
      return vibration::hf_direct_rows(                                                                              \
          {propmask, maxiter, ratio, thresh,  ovlpcut, drctcut, dependcut, maxbfatom, natom,  nbfatm, Zatom,         \
           nkind,    kind,    bfoff, rhoatom, qmtatom, nalpha,  nbeta,     nbas,      nshell, shltyp, sh2a,          \
           tu,       tp2pp,   pq2i,  lmsh,    kcntr,   ncart,   lmncart,   cfcart,    expnt,  ccoef},                \
          {xyz, NofShPair, shpairlist, rho, qmt}, dgstore);                                                          \
    });                                                                                                              \
  }
// The argument serves twice, pasted into the function name and used as an enumerator of HrowOp, so
// a list entry without a matching enumerator fails to compile.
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
