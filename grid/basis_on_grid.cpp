// Contracted basis functions and their gradients at every point of a point
// set: phi(r) = sum_k c_k N(L,M,a_k) P_LM(r-A) exp(-a_k |r-A|^2), each
// primitive normalised to a unit square integral, primitives beyond
// a|r-A|^2 > 100 contributing exact zeros.
#include <algorithm>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "grid/point_blocks.hpp"
#include "grid/shell_values.hpp"
#include "grid/xc_integration.h"
#include "grid/xc_integration.hpp"

namespace grid {

namespace {

constexpr int64_t kSlabPoints = 4096;  // points of one task of list_basis

}  // namespace

void list_basefn(int l, int m, int k, const double* expnt, const double* ccoef, const double* centre,
                 int64_t ngrid, foundation::CMat sxyz, foundation::Mat out) {
  const detail::FunctionTerms fn = detail::function_terms(l, m, k, expnt, ccoef);
  const detail::FunctionTerms* fns[1] = {&fn};
  double* columns[1] = {out.data()};
  detail::shell_values(detail::shell_terms(centre, k, expnt), fns, 1, sxyz.data(), ngrid, columns, 4, 1);
}

void list_basis(const ShellsOnAtoms& s, int64_t ngrid, foundation::CMat sxyz, foundation::Arr3 baslist) {
  // The shells write the whole column of each of their functions; only
  // columns that no shell names are cleared here.
  std::vector<char> named(static_cast<size_t>(std::max(s.nbas, 0)), 0);
  for (int q = 1; q <= s.nshell; ++q)
    for (int j = 1; j <= s.shltyp(q); ++j)
      if (s.tp2pp(j, q) >= 1 && s.tp2pp(j, q) <= s.nbas) named[s.tp2pp(j, q) - 1] = 1;
  const int team = detail::point_team(ngrid, detail::kFunctionWork * s.nbas);
#pragma omp parallel for schedule(static) num_threads(team)
  for (int32_t j = 1; j <= s.nbas; ++j)
    if (!named[j - 1])
      for (int64_t i = 0; i < 4 * ngrid; ++i) baslist.ptr(1, 1, j)[i] = 0.0;
  // One task per shell and slab of points: a dozen shells of unequal work
  // would leave most of a team waiting for the widest.  Each point's values
  // do not depend on the slab it is evaluated in.
  const int64_t nslab = (ngrid + kSlabPoints - 1) / kSlabPoints, ntask = int64_t{std::max(s.nshell, 0)} * nslab;
#pragma omp parallel for schedule(dynamic, 1) num_threads(team)
  for (int64_t task = 0; task < ntask; ++task) {
    const int q = static_cast<int>(task / nslab) + 1;
    const int64_t first = task % nslab * kSlabPoints, np = std::min(kSlabPoints, ngrid - first);
    const double centre[3] = {s.xyz(1, s.sh2a(q)), s.xyz(2, s.sh2a(q)), s.xyz(3, s.sh2a(q))};
    const int nf = std::min<int>(s.shltyp(q), 7);
    detail::FunctionTerms terms[7];
    const detail::FunctionTerms* fns[7];
    double* columns[7];
    for (int j = 1; j <= nf; ++j) {
      terms[j - 1] = detail::function_terms(s.lmsh(1, j, q), s.lmsh(2, j, q), s.kcntr(q), s.expnt.ptr(1, q),
                                            s.ccoef.ptr(1, j, q));
      fns[j - 1] = &terms[j - 1];
      columns[j - 1] = baslist.ptr(1, first + 1, s.tp2pp(j, q));
    }
    detail::shell_values(detail::shell_terms(centre, s.kcntr(q), s.expnt.ptr(1, q)), fns, nf, sxyz.ptr(1, first + 1),
                         np, columns, 4, 1);
  }
}

ShellsOnAtoms host_shells(int64_t natom, const double* xyz, int64_t nbas, int64_t nshell, const int32_t* shltyp,
                          const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
                          const double* expnt, const double* ccoef, std::source_location where) {
  foundation::shell_tables(foundation::CIVec(shltyp, nshell), foundation::CIVec(sh2a, nshell),
                           foundation::CIVec(kcntr, nshell), foundation::CIMat(tp2pp, 7, nshell),
                           foundation::CIMat() /* no Cartesian terms read */, natom, nbas, where);
  return {foundation::CMat(xyz, 3, natom),           // in (3,natom)
          static_cast<int32_t>(nbas),
          static_cast<int32_t>(nshell),
          foundation::CIVec(shltyp, nshell),         // in (nshell)
          foundation::CIVec(sh2a, nshell),           // in (nshell)
          foundation::CIMat(tp2pp, 7, nshell),       // in (7,nshell)
          CIArr3(lmsh, 2, 7, nshell),                // in (2,7,nshell)
          foundation::CIVec(kcntr, nshell),          // in (nshell)
          foundation::CMat(expnt, 6, nshell),        // in (6,nshell)
          foundation::CArr3(ccoef, 6, 7, nshell)};   // in (6,7,nshell)
}

}  // namespace grid

extern "C" {

void list_basis(const int32_t* natom_, const double* xyz_, const int32_t* nbas_, const int32_t* nshell_,
                const int32_t* shltyp_, const int32_t* sh2a_, const int32_t* tp2pp_, const int32_t* lmsh_,
                const int32_t* kcntr_, const double* expnt_, const double* ccoef_, const int32_t* ngrid_,
                const double* sxyz_, double* baslist_) {
  // natom bounds the shells' atoms, so it is read.
  const int32_t natom = foundation::given_count_arg<"natom">(natom_);
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_), nshell = foundation::count_arg<"nshell">(nshell_);
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  const grid::ShellsOnAtoms shells =
      grid::host_shells(natom, xyz_, nbas, nshell, shltyp_, sh2a_, tp2pp_, lmsh_, kcntr_, expnt_, ccoef_);
  grid::list_basis(shells, ngrid, foundation::CMat(sxyz_, 3, ngrid),         // in (3,ngrid)
                   foundation::Arr3(baslist_, 4, ngrid, nbas > 0 ? nbas : 0));  // out (4,ngrid,nbas)
}

void list_basefn(const int32_t* l, const int32_t* m, const int32_t* k, const double* expnt, const double* ccoef,
                 const double* centre, const int32_t* ngrid_, const double* sxyz, double* out) {
  const int64_t ngrid = foundation::count_arg<"ngrid">(ngrid_);
  // k primitives of expnt(k) and ccoef(k), at most the 6 of a shell.
  const int32_t nprim = foundation::count_arg<"k", 1>(k, 6);
  grid::list_basefn(*l, *m, nprim, expnt, ccoef, centre, ngrid, foundation::CMat(sxyz, 3, ngrid),  // in (3,ngrid)
                    foundation::Mat(out, 4, ngrid));                                           // out (4,ngrid)
}

}  // extern "C"
