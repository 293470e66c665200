// Binding of the C argument lists of optimize_mole and the host optimisers.
// They share every argument but their text arguments, the start flag and the
// gradient flag; one function turns the shared pointers into the views of
// the set-up and the state (extents from natom, nshell, nshellpair, nbas,
// ngrid, nkind, npmax and the atom-block dimension m).
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "scf/optimize_mole.hpp"

namespace scf::binding {

// A 120-character file-name argument without its trailing blanks.
std::string_view file_arg(const char* f);

// The arguments each caller binds itself.
struct OptimizeText {
  CField theory, job;
  std::string_view resultfile, logfile, startfile;
  int32_t startflag;
};

struct OptimizeViews {
  OptimizeSetup in;
  OptimizeState out;
};

OptimizeViews bind_optimize(const OptimizeText& text, const int32_t* m_, const int32_t* natom_, const int32_t* nalpha,
                            const int32_t* nbeta, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind_,
                            const int32_t* kind, const int32_t* bfoff, const int32_t* nshell_,
                            const int32_t* nshellpair, const int32_t* nbas_, const int32_t* lmsh,
                            const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                            const double* expnt, const double* ccoef, const int32_t* nopt, const int32_t* maxpts,
                            const int32_t* maxiter_hf, const double* ratio_hf, const double* thresh_hf,
                            const int32_t* maxiter_ks, const double* ratio_ks, const double* thresh_ks,
                            const double* ovlpcut, const double* drctcut, const double* dependcut,
                            const double* optstep, const double* curvtol, const double* ramlimit,
                            const int32_t* shltyp, const int32_t* sh2a, const int32_t* a2sh, const int32_t* tu,
                            const int32_t* tp2pp, const int32_t* pp2tp, const int32_t* pq2i, const double* rhoatom,
                            const double* qmtatom, double* xyz, double* grad, int32_t* north, int32_t* shpairflag,
                            double* S, double* X, double* T, double* Vne, double* dipint, const int32_t* npmax_,
                            const double* sxyzpt, const double* wghtpt, const int32_t* nsmplpt,
                            const int32_t* naccmpt, const int32_t* ngrid_, double* sxyz, double* wght, double* srho,
                            double* gamma, double* rho, double* qmt, double* vdx, double* Enuc, double* edmnuc,
                            double* eele, double* exc, double* etot, double* edmele,
                            std::source_location where = std::source_location::current());

}  // namespace scf::binding
