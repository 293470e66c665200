/*
 * Turns the raw pointers of a C argument list into sized views for the geometry driver. The counts
 * are read first because they give the extents, the per-atom tables are then checked against them,
 * and only after that are the set-up and the state assembled. The views refer to the caller's
 * arrays, which must therefore outlive the result.
 */
#include "scf/optimize_binding.hpp"

#include <algorithm>

#include "foundation/host_arguments.hpp"

namespace scf::binding {
namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using foundation::Mat;

// Exactly this many characters are taken and no terminating zero is looked for, so a caller's
// buffer must be at least this long.
constexpr int64_t kFileWidth = 120;

}  // namespace

// The result points into the caller's buffer and lives no longer than it. A name of 7 characters
// padded with 113 blanks gives a view of length 7, and an all-blank argument gives an empty one.
std::string_view file_arg(const char* f) { return foundation::trim_right(std::string_view(f, kFileWidth)); }

// Scalar arguments such as nopt, the thresholds, north and Enuc are dereferenced without a test,
// so they must not be null. where defaults to the place of the call and is handed to each check,
// which ties a bad argument to the calling routine rather than to this one.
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
                            std::source_location where) {
  // The counts are widened to 64 bits for use as extents; natom, nkind and nbas are narrowed again
  // below for the 32-bit fields of the set-up.
  const int64_t m = foundation::count_arg<"m">(m_, where), natom = foundation::count_arg<"natom">(natom_, where),
                nkind = foundation::count_arg<"nkind">(nkind_, where),
                nshell = foundation::count_arg<"nshell">(nshell_, where);
  const int64_t n = foundation::count_arg<"nbas">(nbas_, where), npmax = foundation::count_arg<"npmax">(npmax_, where),
                ngrid = foundation::count_arg<"ngrid">(ngrid_, where),
                nshpair = foundation::count_arg<"nshellpair">(nshellpair, where);
  // nkind is the last extent of the free-atom densities and of the atomic grids, so a kind outside
  // it would lead past those arrays.
  foundation::index_entries<"kind">(CIVec(kind, natom), nkind, where);
  foundation::block_sizes<"nsmplpt">(CIVec(nsmplpt, natom), npmax, where);
  // The atoms' blocks share the ngrid columns of sxyz, wght and srho: blocks of 100 and 120 points
  // side by side take 220 of them.
  foundation::block_offsets<"naccmpt", "ngrid">(CIVec(nsmplpt, natom), CIVec(naccmpt, natom), ngrid, where);
  // Without free-atom densities m bounds no block, so nbfatm is left unchecked against it.
  if (rhoatom)  // each atom's block of the free-atom densities fits m
    foundation::index_entries<"nbfatm">(CIVec(nbfatm, natom), m, where);
  // Both aggregates are filled by position, so the order here must follow the fields of
  // OptimizeSetup and OptimizeState; neighbours of one type, such as ovlpcut and drctcut, would
  // swap without a compile error. The closing {} leaves restartfile empty, so a failed SCF writes
  // no restart file, and the members after it keep their defaults, as does the state's startflag.
  // north and Enuc are bound as references, so what the driver writes to them reaches the caller
  // directly.
  return {{text.theory, text.job, text.resultfile, text.logfile, text.startfile, static_cast<int32_t>(natom),
           foundation::count_arg<"nalpha">(nalpha, n, where), foundation::count_arg<"nbeta">(nbeta, n, where),
           text.startflag, CIVec(nbfatm, natom), CIVec(Zatom, natom), static_cast<int32_t>(nkind),
           CIVec(kind, natom), CIVec(bfoff, natom), static_cast<int32_t>(n),
           integrals::basis_view(nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
           CIMat(a2sh, 2, natom), CIMat(tu, 2, nshpair), CIMat(pp2tp, 2, n), CIMat(pq2i, n, n), *nopt, *maxpts,
           {*maxiter_hf, *ratio_hf, *thresh_hf}, {*maxiter_ks, *ratio_ks, *thresh_ks}, *ovlpcut, *drctcut,
           *dependcut, *optstep, *curvtol, *ramlimit, CArr4(rhoatom, m, m, 2, nkind), CArr4(qmtatom, m, m, 2, nkind),
           CArr3(sxyzpt, 3, npmax, nkind), CMat(wghtpt, npmax, nkind), CIVec(nsmplpt, natom), CIVec(naccmpt, natom),
           ngrid, {}},
          {Mat(xyz, 3, natom), Mat(grad, 3, natom), *north, foundation::IMat(shpairflag, nshell, nshell),
           Mat(S, n, n), Mat(X, n, n), Mat(T, n, n), Mat(Vne, n, n), Arr3(dipint, n, n, 3), Mat(sxyz, 3, ngrid),
           foundation::Vec(wght, ngrid), Mat(srho, 8, ngrid), Arr3(gamma, n, n, 2), Arr3(rho, n, n, 2),
           Arr3(qmt, n, n, 2), Arr3(vdx, n, n, 2), *Enuc, edmnuc, eele, exc, etot, edmele}};
}

}  // namespace scf::binding
