// C interface of optimize_mole and the free-atom reference calculations.
#include <algorithm>
#include <limits>
#include <source_location>
#include <string_view>

#include "basis/basis_dispatch.hpp"
#include "foundation/host_arguments.hpp"
#include "scf/atoms.hpp"
#include "scf/job_drivers.h"
#include "scf/optimize_binding.hpp"
#include "scf/optimize_mole.hpp"

namespace {

using foundation::CField;
using foundation::CIVec;

using scf::binding::file_arg;

// Checks the host's counts and kinds, finds the largest number of functions over the atoms, and
// only then builds the views and runs the reference calculations; the callers store the return
// value in Eatoms. The default for where is evaluated at the call, so the checks receive the
// location in atoms or atoms_hehpl rather than one in here.
double run_atoms(const char* theory, const char* BasName, const char* resultfile, const int32_t* m_,
                 const int32_t* natom_, const int32_t* Zatom, const int32_t* nkind_, const int32_t* kind,
                 const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks,
                 const double* ratio_ks, const double* thresh_ks, const double* dependcut, const double* bohr,
                 const double* hartree, double* rhoatom, double* qmtatom, double* eelept, bool hehpl,
                 std::source_location where = std::source_location::current()) {
  // The counts are read first because the later views take their extents from them: natom sizes
  // Zatom and kind, while m and nkind size rhoatom and qmtatom.
  const int64_t m = foundation::count_arg<"m">(m_, where), natom = foundation::count_arg<"natom", 1>(natom_, where);
  const int64_t nkind = foundation::count_arg<"nkind", 1>(nkind_, where);
  // Each atom's kind selects its block of rhoatom and qmtatom.
  foundation::index_entries<"kind">(CIVec(kind, natom), nkind, where);
  // Each kind's block, as many rows as the atom has functions, fits m.
  int32_t most = 0;
  // The views count from 1, so i runs to natom inclusive. The loop goes over atoms, not kinds, so
  // an element that occurs twice is simply looked up twice.
  for (int64_t i = 1; i <= natom; ++i) {
    // nshl and types only receive output that zatmnshl also delivers; nbf is the one result used
    // here. Both counts start at zero for each atom.
    int32_t nshl = 0, nbf = 0, types[9];
    basis::zatmnshl(CField(BasName, basis::kBasNameWidth), CIVec(Zatom, natom)(i), nshl, foundation::IVec(types, 9),
                    nbf);
    // Keeps the largest count: atoms with 5, 14 and 5 functions leave most at 14, and a host array
    // with m = 10 has too few rows for the second.
    most = std::max(most, nbf);
  }
  // Has to come before rhoatom and qmtatom are bound and filled: m is the extent of their first
  // two dimensions, and rows beyond it would fall outside the atom's block.
  foundation::checked_count(m, "m", most, where);
  // Members are filled by position. The two inner groups have the same shape (iteration limit,
  // ratio, threshold), so the Hartree-Fock group must stay ahead of the Kohn-Sham one. The
  // narrowing cast loses nothing, since natom came in as an int32_t.
  const scf::AtomsInput in{CField(theory, 10), CField(BasName, 20), file_arg(resultfile), static_cast<int32_t>(natom),
                           CIVec(Zatom, natom), CIVec(kind, natom), {*maxiter_hf, *ratio_hf, *thresh_hf},
                           {*maxiter_ks, *ratio_ks, *thresh_ks}, *dependcut, *bohr, *hartree,
                           std::numeric_limits<double>::infinity()};  // no limit: the values are stored
  // atoms_hehpl writes eelept(2) even for one atom: it needs two entries.
  return scf::atoms(in, scf::Arr4(rhoatom, m, m, 2, nkind), scf::Arr4(qmtatom, m, m, 2, nkind),
                    foundation::Vec(eelept, hehpl ? std::max<int64_t>(natom, 2) : natom), hehpl);
}

}  // namespace

extern "C" {

void optimize_mole(const char* theory, const char* job, const char* resultfile, const char* logfile,
                   const char* startfile, const int32_t* m, const int32_t* natom, const int32_t* nalpha,
                   const int32_t* nbeta, const int32_t* startflag, const int32_t* nbfatm, const int32_t* Zatom,
                   const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const int32_t* nshell,
                   const int32_t* nshellpair, const int32_t* nbas, const int32_t* nbfpair, const int32_t* lmsh,
                   const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                   const double* expnt, const double* ccoef, const int32_t* nopt, const int32_t* maxpts,
                   const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
                   const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks, const double* ovlpcut,
                   const double* drctcut, const double* dependcut, const double* optstep, const double* curvtol,
                   const double* ramlimit, const int32_t* shltyp, const int32_t* sh2a, const int32_t* a2sh,
                   const int32_t* tu, const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i,
                   const double* rhoatom, const double* qmtatom, double* xyz, double* grad, int32_t* north,
                   int32_t* shpairflag, double* S, double* X, double* T, double* Vne, double* dipint,
                   const int32_t* npmax, const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                   const int32_t* naccmpt, const int32_t* ngrid, double* sxyz, double* wght, double* srho,
                   double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc, double* eele,
                   double* exc, double* etot, double* edmele) {
  (void)nbfpair;
  // Unlike in the host optimisers, the job, the start file and the start flag come from the host
  // here. v is not const because its start flag pointer is replaced below.
  scf::binding::OptimizeViews v = scf::binding::bind_optimize(
      {CField(theory, 10), CField(job, 20), file_arg(resultfile), file_arg(logfile), file_arg(startfile), *startflag},
      m, natom, nalpha, nbeta, nbfatm, Zatom, nkind, kind, bfoff, nshell, nshellpair, nbas, lmsh, kcntr, ncart,
      lmncart, cfcart, expnt, ccoef, nopt, maxpts, maxiter_hf, ratio_hf, thresh_hf, maxiter_ks, ratio_ks, thresh_ks,
      ovlpcut, drctcut, dependcut, optstep, curvtol, ramlimit, shltyp, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i, rhoatom,
      qmtatom, xyz, grad, north, shpairflag, S, X, T, Vne, dipint, npmax, sxyzpt, wghtpt, nsmplpt, naccmpt, ngrid,
      sxyz, wght, srho, gamma, rho, qmt, vdx, Enuc, edmnuc, eele, exc, etot, edmele);
  int32_t start = *startflag;  // the host's flag stays as it passed it
  // Has to be set before the call. The host's pointer is const, while this one points to storage
  // that may be changed; start lives until this function returns, after optimize_mole is done with
  // it.
  v.out.startflag = &start;
  scf::optimize_mole(v.in, v.out);
}

// Eatoms is written once, after run_atoms has returned, so it holds no partial sum while the atoms
// are computed. With false, eelept needs natom entries.
void atoms(const char* theory, const char* BasName, const char* resultfile, const int32_t* m, const int32_t* natom,
           const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* maxiter_hf,
           const double* ratio_hf, const double* thresh_hf, const int32_t* maxiter_ks, const double* ratio_ks,
           const double* thresh_ks, const double* dependcut, const double* bohr, const double* hartree,
           double* rhoatom, double* qmtatom, double* eelept, double* Eatoms) {
  *Eatoms = run_atoms(theory, BasName, resultfile, m, natom, Zatom, nkind, kind, maxiter_hf, ratio_hf, thresh_hf,
                      maxiter_ks, ratio_ks, thresh_ks, dependcut, bohr, hartree, rhoatom, qmtatom, eelept, false);
}

// With true, eelept is bound with at least two entries: for natom = 1 the host still has to supply
// room for 2, for natom = 3 it supplies 3.
void atoms_hehpl(const char* theory, const char* BasName, const char* resultfile, const int32_t* m,
                 const int32_t* natom, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind,
                 const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
                 const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                 const double* dependcut, const double* bohr, const double* hartree, double* rhoatom,
                 double* qmtatom, double* eelept, double* Eatoms) {
  *Eatoms = run_atoms(theory, BasName, resultfile, m, natom, Zatom, nkind, kind, maxiter_hf, ratio_hf, thresh_hf,
                      maxiter_ks, ratio_ks, thresh_ks, dependcut, bohr, hartree, rhoatom, qmtatom, eelept, true);
}

}  // extern "C"
