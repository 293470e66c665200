// C interface of the shell-quartet block and its helpers.  The gathered-shell
// arrays have the shapes lmsh(2,10), ncart(10), lmncart(3,3,10), cfcart(3,10),
// expnt(6), ccoef(6,10); the blocks are (10,10,10,10) and vquartet (7,7,7,7).
#include <cstring>

#include "foundation/host_arguments.hpp"
#include "integrals/integrals.h"
#include "integrals/quartet_block.hpp"

namespace {

using integrals::GatheredShell;

// In/out arrays of the Cartesian rewrites.
GatheredShell load(const int32_t* lmsh, const int32_t* lmncart, const double* cfcart, const double* ccoef) {
  // Only four fields come from the caller. type, kcntr, ncart and expnt are not loaded, so a
  // rewrite that reads one of them needs it copied in separately.
  GatheredShell g;
  // Each size is that of the member, not of the part in use: the caller must supply the full
  // extents, here 20 integers, even for a shell with few functions.
  std::memcpy(g.lmsh, lmsh, sizeof g.lmsh);
  std::memcpy(g.lmncart, lmncart, sizeof g.lmncart);
  std::memcpy(g.cfcart, cfcart, sizeof g.cfcart);
  std::memcpy(g.ccoef, ccoef, sizeof g.ccoef);
  return g;
}

// Leaves out kcntr and expnt, which the Cartesian rewrites do not take; oneshell writes those two
// itself.
void store(const GatheredShell& g, int32_t* type, int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart,
           double* ccoef) {
  *type = g.type;
  std::memcpy(lmsh, g.lmsh, sizeof g.lmsh);
  std::memcpy(ncart, g.ncart, sizeof g.ncart);
  std::memcpy(lmncart, g.lmncart, sizeof g.lmncart);
  std::memcpy(cfcart, g.cfcart, sizeof g.cfcart);
  std::memcpy(ccoef, g.ccoef, sizeof g.ccoef);
}

}  // namespace

extern "C" {

void calcvint_sub(const int32_t* natom_, const double* xyz_, const int32_t* nshell_, const int32_t* shltyp,
                  const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                  const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                  const double* ovlpcut, const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S,
                  double* vquartet) {  // out (7,7,7,7), eV
  (void)ovlpcut;
  const int32_t natom = foundation::count_arg<"natom">(natom_), nshell = foundation::count_arg<"nshell">(nshell_);
  const foundation::CMat xyz(xyz_, 3, natom);
  // The null table is one this interface does not receive, so nothing reached through b may start
  // reading it.
  const integrals::BasisView b =
      integrals::basis_view(nshell, shltyp, sh2a, nullptr, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  // Local to the call, so concurrent calls share no work space.
  integrals::QuartetScratch scratch;
  // The first shell's function index runs fastest in vquartet: element (2,1,3,1) lies at offset 1
  // + 0 + 2*49 + 0 = 99.
  integrals::calcvint_sub(xyz, b, *P, *Q, *R, *S, vquartet, scratch);
}

void oneshell(const int32_t* nshell_, const int32_t* shltyp, const int32_t* lmsh, const int32_t* kcntr,
              const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
              const double* ccoef, const int32_t* ishell, int32_t* type_out, int32_t* lmsh_out, int32_t* kcntr_out,
              int32_t* ncart_out, int32_t* lmncart_out, double* cfcart_out, double* expnt_out, double* ccoef_out) {
  // nshell is not read: the tables are addressed through shell ishell only.
  (void)nshell_;
  const int64_t n = foundation::count_arg<"ishell", 1>(ishell);
  // The view ends at the requested shell: ishell = 5 gives a view of five shells, of which the
  // last is gathered.
  const integrals::BasisView b =
      integrals::basis_view(n, shltyp, nullptr, nullptr, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  const GatheredShell g = integrals::oneshell(b, n);
  store(g, type_out, lmsh_out, ncart_out, lmncart_out, cfcart_out, ccoef_out);
  *kcntr_out = g.kcntr;
  std::memcpy(expnt_out, g.expnt, sizeof g.expnt);
}

void cartesian10f(int32_t* type, int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart, double* ccoef) {
  // The incoming type and ncart are not read; store overwrites both from g.
  GatheredShell g = load(lmsh, lmncart, cfcart, ccoef);
  integrals::cartesian10f(g);
  store(g, type, lmsh, ncart, lmncart, cfcart, ccoef);
}

void cartesian6d(int32_t* type, int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart, double* ccoef) {
  GatheredShell g = load(lmsh, lmncart, cfcart, ccoef);
  // store writes back all of ncart, so without this copy any entry the rewrite leaves alone would
  // lose the caller's value.
  std::memcpy(g.ncart, ncart, sizeof g.ncart);
  integrals::cartesian6d(g);
  store(g, type, lmsh, ncart, lmncart, cfcart, ccoef);
}

void splitshell(const int32_t* type, const int32_t* lmsh, const double* ccoef,
                int32_t* counts,       // out (2)
                int32_t* lmsh_parts,   // out (2,10,2)
                double* ccoef_parts,   // out (6,10,2)
                int32_t* flag) {       // out
  // Reversed extents keep the column-major layout: lmsh(2,3) is integer 5, which is l[2][1], and
  // ccoef(4,2) is double 9, which is c[1][3].
  int32_t l[10][2];
  double c[10][6];
  std::memcpy(l, lmsh, sizeof l);
  std::memcpy(c, ccoef, sizeof c);
  const integrals::SplitShell s = integrals::splitshell(*type, l, c);
  std::memcpy(counts, s.counts, sizeof s.counts);
  // The part index varies slowest, so the second part starts 20 integers into lmsh_parts and 60
  // doubles into ccoef_parts.
  std::memcpy(lmsh_parts, s.lmsh, sizeof s.lmsh);
  std::memcpy(ccoef_parts, s.ccoef, sizeof s.ccoef);
  *flag = s.flag;
}

void detectponly(const int32_t* lmsh, const int32_t* count, int32_t* flag) {
  int32_t l[10][2];
  // Copies all ten columns whatever count says, so lmsh must be full size even when count is
  // smaller.
  std::memcpy(l, lmsh, sizeof l);
  *flag = integrals::detectponly(l, *count);
}

void shiftvpart(const int32_t* part4, const int32_t* part3, const int32_t* part2, const int32_t* part1,
                double* block) {  // in/out (10,10,10,10)
  // Works directly on the caller's 10,000 doubles, with no copy to fall back on.
  integrals::shiftvpart(*part4, *part3, *part2, *part1, block);
}

void reordervtemp(const int32_t* flag4, const int32_t* flag3, const int32_t* flag2, const int32_t* flag1,
                  double* vtemp) {  // in/out (10,10,10,10)
  // The flags run from 4 down to 1 and share one type, so a swapped pair would still compile.
  integrals::reordervtemp(*flag4, *flag3, *flag2, *flag1, vtemp);
}

}  // extern "C"
