// C interface of the Kohn-Sham displaced-geometry routines: each copies its
// arguments into the binding records and calls the typed engine of
// secondderiv/.  drctcut is null for the stored routines.
#include "foundation/host_arguments.hpp"
#include "secondderiv/displaced_binding.hpp"
#include "vibration/vibration.h"

namespace sd = secondderiv;
using sd::binding::KsArgs;
using sd::binding::SetupArgs;

extern "C" {

// Works on the one atom named by iatom with stored integrals. The 50 arguments are packed into two
// records, the records become one setup, and the engine fills the five writable arrays at the end
// of the list. The function returns nothing, so results reach the caller through those arrays
// alone.
void graddmtr_ks(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                 const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                 const double* ovlpcut, const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                 const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                 const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                 const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                 const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu,
                 const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                 const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                 const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                 const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                 const char* DFname, double* gdmtr, double* gwmtr, double* gmurow, double* galrow, double* gxcrow) {
  // Values are matched to members by position, not by name, so this order must follow the
  // declaration of SetupArgs. Neighbours such as nalpha and nbeta have the same pointer type, and
  // swapping them would still compile. The nullptr holds the sixth place, where the direct routine
  // puts drctcut.
  const SetupArgs a{propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,
                    nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp,
                    sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef};
  // The order differs from the C parameter list: a2sh and pp2tp arrive among the basis arguments
  // but belong to this record, not to SetupArgs.
  const KsArgs k{maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
                 DFname};
  // The setup has to exist before the engine call, because natom and nbas are read from it to
  // shape the views. Both records are locals of this function and so outlive the engine's work.
  const sd::DisplacedSetup setup = sd::binding::bind_setup(a, &k);
  // The geometry is no part of the setup and travels as its own view of 3 by natom, which is 9
  // doubles for three atoms. bind_outputs takes four of the arrays with nbas, and with_xc_row then
  // adds gxcrow, which needs natom instead.
  sd::graddmtr_ks(foundation::index_arg<"iatom">(iatom, setup.natom), setup, foundation::CMat(xyz, 3, setup.natom),
                  sd::binding::with_xc_row(sd::binding::bind_outputs(setup.nbas, gdmtr, gwmtr, gmurow, galrow),
                                           setup.natom, gxcrow));
}

// Integral-direct counterpart with 51 arguments: drctcut is inserted between ovlpcut and
// dependcut, and every later argument moves one place along.
void graddmtr_ks_direct(const int32_t* iatom, const int32_t* propmask, const int32_t* maxiter_hf,
                        const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                        const double* ratio_ks, const double* thresh_ks, const double* ovlpcut, const double* drctcut,
                        const double* dependcut, const int32_t* maxbfatom, const int32_t* natom,
                        const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind,
                        const int32_t* kind, const int32_t* bfoff, const double* rhoatom, const double* qmtatom,
                        const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh,
                        const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu,
                        const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh,
                        const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                        const double* expnt, const double* ccoef, const int32_t* npmax, const double* sxyzpt,
                        const double* wghtpt, const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid,
                        const char* DFname, double* gdmtr, double* gwmtr, double* gmurow, double* galrow,
                        double* gxcrow) {
  // Only the sixth entry differs from the stored routine, drctcut in place of nullptr. Keep the
  // other 31 entries in step between the two.
  const SetupArgs a{propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,
                    nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp,
                    sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef};
  // The integral mode has no influence on this record, so its twelve entries are the same as in
  // graddmtr_ks.
  const KsArgs k{maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
                 DFname};
  // bind_setup is not told the integral mode; at this point the direct case differs only by the
  // drctcut pointer it carries.
  const sd::DisplacedSetup setup = sd::binding::bind_setup(a, &k);
  // The mode is selected here by calling a different engine function, whereas the single-point
  // routines below pass it as an enum value.
  sd::graddmtr_ks_direct(foundation::index_arg<"iatom">(iatom, setup.natom), setup,
                         foundation::CMat(xyz, 3, setup.natom),
                         sd::binding::with_xc_row(sd::binding::bind_outputs(setup.nbas, gdmtr, gwmtr, gmurow, galrow),
                                                  setup.natom, gxcrow));
}

// Treats the geometry exactly as given, so there is no iatom among the 53 arguments. Note the two
// kinds of density arrays: rhoatom and qmtatom are const inputs, while rho and qmt are writable
// and belong to the nine results.
void ks_1point(const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
               const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
               const double* dependcut, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
               const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
               const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha,
               const int32_t* nbeta, const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell,
               const int32_t* shltyp, const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp,
               const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
               const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
               const double* ccoef, const int32_t* npmax, const double* sxyzpt, const double* wghtpt,
               const int32_t* nsmplpt, const int32_t* naccmpt, const int32_t* ngrid, const char* DFname,
               double* gamma, double* rho, double* qmt, double* eele, double* exc, double* etot, double* dipole,
               double* polar, double* xcgrad) {
  // xyz is left out on purpose, as SetupArgs has no place for it; it goes to the engine
  // separately.
  const SetupArgs a{propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, nullptr, dependcut, maxbfatom, natom,
                    nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp,
                    sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef};
  // Passing this record is what adds the Kohn-Sham settings, the grid arrays and the functional
  // name to the common setup.
  const KsArgs k{maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
                 DFname};
  // One setup serves the geometry view and both output binders below, which keeps their natom and
  // nbas consistent.
  const sd::DisplacedSetup setup = sd::binding::bind_setup(a, &k);
  // The outputs are regrouped against the C order: eele and exc stand between qmt and etot in the
  // parameter list, but go to with_ks_records together with xcgrad, while bind_state takes the
  // other six. All nine are double pointers, so a mix-up would compile. The string repeats the
  // name of this entry point and has to change with it.
  sd::single_point(scf::Method::ks, sd::IntegralMode::stored, "ks_1point", setup,
                   foundation::CMat(xyz, 3, setup.natom),
                   sd::binding::with_ks_records(
                       sd::binding::bind_state(setup.nbas, gamma, rho, qmt, etot, dipole, polar), setup.natom,
                       eele, exc, xcgrad));
}

// Takes 54 arguments, those of ks_1point plus drctcut after ovlpcut; the nine results keep their
// order.
void ks_1point_direct(const int32_t* propmask, const int32_t* maxiter_hf, const double* ratio_hf,
                      const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
                      const double* thresh_ks, const double* ovlpcut, const double* drctcut, const double* dependcut,
                      const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom,
                      const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
                      const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
                      const int32_t* nbas, const int32_t* a2sh, const int32_t* nshell, const int32_t* shltyp,
                      const int32_t* sh2a, const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp,
                      const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                      const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                      const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                      const int32_t* naccmpt, const int32_t* ngrid, const char* DFname, double* gamma, double* rho,
                      double* qmt, double* eele, double* exc, double* etot, double* dipole, double* polar,
                      double* xcgrad) {
  // Here drctcut fills the place that ks_1point leaves null.
  const SetupArgs a{propmask, maxiter_hf, ratio_hf, thresh_hf, ovlpcut, drctcut, dependcut, maxbfatom, natom,
                    nbfatm, Zatom, nkind, kind, bfoff, rhoatom, qmtatom, nalpha, nbeta, nbas, nshell, shltyp,
                    sh2a, tu, tp2pp, pq2i, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef};
  // Same twelve entries as in the other three routines; a new member of KsArgs has to be added in
  // all four.
  const KsArgs k{maxiter_ks, ratio_ks, thresh_ks, a2sh, pp2tp, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
                 DFname};
  // As in the stored routine, the setup comes before the views that depend on its sizes.
  const sd::DisplacedSetup setup = sd::binding::bind_setup(a, &k);
  // The enum value and the name string are the only differences from the call in ks_1point, and
  // the two must agree with each other.
  sd::single_point(scf::Method::ks, sd::IntegralMode::direct, "ks_1point_direct", setup,
                   foundation::CMat(xyz, 3, setup.natom),
                   sd::binding::with_ks_records(
                       sd::binding::bind_state(setup.nbas, gamma, rho, qmt, etot, dipole, polar), setup.natom,
                       eele, exc, xcgrad));
}

}  // extern "C"
