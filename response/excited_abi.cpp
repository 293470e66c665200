// C interface of the excited-state matrices, solvers, spectrum and file.
#include <algorithm>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "output/c_args.hpp"
#include "response/abi_binding.hpp"
#include "response/excited.h"
#include "response/excited_solvers.hpp"
#include "response/uvvisi.hpp"

namespace {

using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;
using response::Method;
using response::Spin;
using response::Window;

// The window Ncore+1..Nocc (occupied), Nocc+1..Nocc+Nvir (virtual) among the n
// orbitals of the host's arrays; a procedure that takes no n bounds it below
// only.  An empty window (Nocc = Ncore or Nvir = 0) stays allowed.
constexpr int64_t kNoOrbitalCount = -1;
// Reads the three counts in dependency order, each bounding the next, so the orbital ranges
// derived from them stay inside the host's arrays when n is given.
Window window(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, int64_t n = kNoOrbitalCount,
              std::source_location where = std::source_location::current()) {
  // The sentinel is negative so that it cannot be mistaken for a real orbital count, zero
  // included.
  if (n == kNoOrbitalCount) {
    const int32_t core = foundation::count_arg<"Ncore">(Ncore, where);
    // Ncore is the lower bound of Nocc, which keeps the number of occupied orbitals in the window
    // from going negative.
    const int32_t occ = static_cast<int32_t>(foundation::checked_count(*Nocc, "Nocc", core, where));
    return {core, occ, foundation::count_arg<"Nvir">(Nvir, where)};
  }
  // With n = 10, Ncore = 1 and Nocc = 5, Nvir may be at most 5: the last virtual orbital is then
  // Nocc + Nvir = 10, the last column of corb.
  const int32_t core = foundation::count_arg<"Ncore">(Ncore, n, where);
  const int32_t occ = foundation::count_between<"Nocc">(Nocc, core, n, where);
  return {core, occ, foundation::count_arg<"Nvir">(Nvir, n - occ, where)};
}
// Clamped at zero because the result is used as an array extent.
int64_t ndim(const Window& w) { return std::max<int64_t>(w.ndim(), 0); }

// Common path of the four single-spin solvers. The caller's jk_set and window calls are arguments,
// so their checks have finished before anything here runs. `records` must hold 5 values for each
// of the Ndim excitations.
void solve(Method m, Spin s, const response::StoredIntegrals& in, int32_t n_, const double* dipint, const double* eorb,
           const double* corb, Window w, double* records) {
  const int64_t n = std::max(n_, 0);
  // corb is bound as (n,n) although the host array is (n,n,2): the view covers the first spin
  // block, the alpha orbitals of the closed-shell reference.
  response::excite(m, s, in, CArr3(dipint, n, n, 3), CMat(eorb, n, 2), CMat(corb, n, n), w, Mat(records, 5, ndim(w)));
}

// Common path of the four matrix procedures. m2 may be null for Method::tda, because
// excitation_matrices writes the second matrix for RPA alone; for RPA both must hold Ndim x Ndim
// values.
void matrices(Method m, Spin s, const response::StoredIntegrals& in, int32_t n_, const double* eorb, const double* corb,
              Window w, double* m1, double* m2) {
  const int64_t n = std::max(n_, 0), d = ndim(w);
  // An empty window has no matrix elements, so the host's output is left as it was. The table and
  // window checks have already run by then.
  if (w.Nvir < 1 || w.nocc() < 1) return;
  response::excitation_matrices(m, s, in, CMat(eorb, n, 2), CMat(corb, n, n), w, Mat(m1, d, d), Mat(m2, d, d));
}

}  // namespace

extern "C" {

// Both spin columns are bound, but the count reads only the first, alpha.
void count_ncore(const int32_t* n, const double* eorb, int32_t* Ncore) {
  *Ncore = response::count_ncore(*n, CMat(eorb, foundation::count_arg<"n">(n), 2));
}

// Singlets and triplets in one call, with the method chosen by the text field instead of by the
// entry point. Both record arrays are written for the same window and so need the same 5 x Ndim
// size.
void tdhf_excite(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                 const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                 const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* dipint,
                 const double* eorb, const double* corb, const char* method, const int32_t* Ncore, const int32_t* Nocc,
                 const int32_t* Nvir, double* extros1, double* extros3) {
  // n is checked first because it bounds the window and gives the extents of the dipole, energy
  // and orbital views.
  const int64_t nb = foundation::count_arg<"n">(n);
  const Window w = window(Ncore, Nocc, Nvir, nb);
  response::tdhf_excite(
      foundation::CField(method, output::kTheoryWidth).view(),
      response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
      CArr3(dipint, nb, nb, 3), CMat(eorb, nb, 2), CMat(corb, nb, nb), w, Mat(extros1, 5, ndim(w)),
      Mat(extros3, 5, ndim(w)));
}

// The four solver entries differ only in method, spin and dipole argument. The window is bounded
// by n here, so an orbital range reaching past corb is refused before the solver starts.
void tda_excite_singlet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* dipint,
                        const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc,
                        const int32_t* Nvir, double* extros1) {
  solve(Method::tda, Spin::singlet,
        response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint), *n,
        dipint, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), extros1);
}
void rpa_excite_singlet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* dipint,
                        const double* eorb, const double* corb, const int32_t* Ncore, const int32_t* Nocc,
                        const int32_t* Nvir, double* extros1) {
  solve(Method::rpa, Spin::singlet,
        response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint), *n,
        dipint, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), extros1);
}
// No dipole integrals are taken for triplets. solve wraps the null pointer in a view, so the code
// behind it must not read dipint when the spin is triplet.
void tda_excite_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb,
                        const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir,
                        double* extros3) {
  solve(Method::tda, Spin::triplet,
        response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint), *n,
        nullptr, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), extros3);
}
void rpa_excite_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb,
                        const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir,
                        double* extros3) {
  solve(Method::rpa, Spin::triplet,
        response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint), *n,
        nullptr, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), extros3);
}

// TDA needs A alone, so null stands for the second matrix. The element (ia, jb) lies at row
// (i-1)·Nvir + a and column (j-1)·Nvir + b, with i, j, a and b counted from 1 inside the window.
void calculatea(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb,
                const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* A) {
  matrices(Method::tda, Spin::singlet,
           response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
           *n, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), A, nullptr);
}
void calculatea_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                        const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                        const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb,
                        const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* A) {
  matrices(Method::tda, Spin::triplet,
           response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
           *n, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), A, nullptr);
}
// The output order matters: the first matrix built for RPA is A-B and the second is A+B.
// Exchanging the two pointers would give no error, only exchanged results.
void calculateapmb(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                   const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                   const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb,
                   const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, double* AmB,
                   double* ApB) {
  matrices(Method::rpa, Spin::singlet,
           response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
           *n, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), AmB, ApB);
}
// The triplet A-B has the same integral weights as the singlet one; the two spins differ in A+B,
// where the Coulomb term drops out.
void calculateapmb_triplet(const int32_t* n, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                           const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                           const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* eorb,
                           const double* corb, const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir,
                           double* AmB, double* ApB) {
  matrices(Method::rpa, Spin::triplet,
           response::abi::jk_set(n, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
           *n, eorb, corb, window(Ncore, Nocc, Nvir, foundation::count_arg<"n">(n)), AmB, ApB);
}

// Turns window amplitudes into a density over basis functions, the form constructjk accepts. The
// result is in general not symmetric.
void mokpp2aokppab(const int32_t* n, const double* corb, const int32_t* Nvir, const int32_t* Nocc, const int32_t* Ncore,
                   const double* X, double* D) {
  const int64_t nb = foundation::count_arg<"n">(n);
  const Window w = window(Ncore, Nocc, Nvir, nb);
  // There is no early return for an empty window here: the sums are then empty and D is filled
  // with zeros, so the caller still gets a defined matrix. Nvir needs no upper bound on this
  // second reading because window has already applied it.
  response::mokpp2aokppab(CMat(corb, nb, nb), w,
                          CMat(X, foundation::count_arg<"Nvir">(Nvir), std::max<int64_t>(w.nocc(), 0)), Mat(D, nb, nb));
}

// Transforms over all n orbitals and hence takes no window; only the first spin block of corb is
// bound.
void makemowmat(const int32_t* n, const double* corb, const double* M, double* Mmo) {
  const int64_t nb = foundation::count_arg<"n">(n);
  response::makemowmat(CMat(corb, nb, nb), CMat(M, nb, nb), Mat(Mmo, nb, nb));
}

// The window block of what makemowmat computes in full, with virtual orbitals as rows and occupied
// ones as columns.
void makemodpli(const int32_t* n, const double* corb, const double* M, const int32_t* Nvir, const int32_t* Nocc,
                const int32_t* Ncore, double* out) {
  const int64_t nb = foundation::count_arg<"n">(n);
  const Window w = window(Ncore, Nocc, Nvir, nb);
  // Unlike mokpp2aokppab, an empty window leaves nothing to fill, so `out` is not touched.
  if (w.Nvir < 1 || w.nocc() < 1) return;
  response::makemodpli(CMat(corb, nb, nb), CMat(M, nb, nb), w, Mat(out, w.Nvir, w.nocc()));
}

// One flat loop suffices because each element depends only on the same position of J and K; W may
// therefore share storage with either.
void makeaowmat_fora(const int32_t* n, const double* J, const double* K, double* W) {
  const int64_t nb = foundation::count_arg<"n">(n);
  for (int64_t i = 0; i < nb * nb; ++i) W[i] = 2.0 * J[i] - K[i];
}

// Here K enters transposed, so W must not share storage with K: an element already overwritten
// would be read again as its mirror. J is read at the position being written.
void makeaowmat_forb(const int32_t* n, const double* J, const double* K, double* W) {
  const int64_t nb = foundation::count_arg<"n">(n);
  // Storage is column after column, (p,q) at p + nb·q counted from 0. With nb = 2, W[1] = 2 J[1] -
  // K[2] and W[2] = 2 J[2] - K[1].
  for (int64_t q = 0; q < nb; ++q)
    for (int64_t p = 0; p < nb; ++p) W[p + nb * q] = 2.0 * J[p + nb * q] - K[q + nb * p];
}

// Only Ndim matters here, so the window is read without an orbital count and has no upper bound;
// P, Q and R must really have the size that the three counts imply.
void makempmat(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, const double* P, const double* Q,
               double* R) {
  const int64_t d = ndim(window(Ncore, Nocc, Nvir));
  response::makempmat(d, CMat(P, d, d), CMat(Q, d, d), Mat(R, d, d));
}

// The compound index runs over the virtual orbitals fastest, just as the columns of src do, so a
// plain copy gives the right order: with Nvir = 3, the element (a = 1, i = 2) is entry 4 in both.
void makedvec(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, const double* src, double* dst) {
  const Window w = window(Ncore, Nocc, Nvir);
  if (w.Nvir < 1 || w.nocc() < 1) return;
  std::copy_n(src, w.ndim(), dst);
}

void eigen2x2(const double* M, double* wr, double* wi, double* VR, double* VI) {
  response::eigen2x2(CMat(M, 2, 2), wr, wi, Mat(VR, 2, 2), Mat(VI, 2, 2));
}

void uvvisi_spect(const int32_t* Ndim, const double* extros1, const int32_t* npoint, const double* lmin,
                  const double* lmax, double* uvvisi) {
  // The step between points divides by npoint - 1.
  const int64_t d = foundation::count_arg<"Ndim">(Ndim), np = foundation::count_arg<"npoint", 2>(npoint);
  // Both extents come from the checked counts; the caller provides 3 values for each of the np
  // points.
  response::uvvisi_spect(*Ndim, CMat(extros1, 5, d), np, *lmin, *lmax, Mat(uvvisi, 3, np));
}

// Both record sets are read with the one Ndim from the window, so they must come from the same
// Ncore, Nocc and Nvir that are passed here.
void write_excite(const int32_t* Ncore, const int32_t* Nocc, const int32_t* Nvir, const double* extros1,
                  const double* extros3, const char* file) {
  const int64_t d = ndim(window(Ncore, Nocc, Nvir));
  response::write_excite(*Ncore, *Nocc, *Nvir, CMat(extros1, 5, d), CMat(extros3, 5, d), output::file_arg(file));
}

// Nothing here divides by npoint - 1, so the minimum of two points that uvvisi_spect asks for is
// not applied.
void write_uvvisi(const int32_t* Ndim, const int32_t* npoint, const double* uvvisi, const char* file) {
  const int64_t np = foundation::count_arg<"npoint">(npoint);
  response::write_uvvisi(*Ndim, np, CMat(uvvisi, 3, np), output::file_arg(file));
}

// Each of the m columns is one record of 19 consecutive values.
void write_dynamic(const int32_t* m, const double* data, const char* file) {
  const int64_t k = foundation::count_arg<"m">(m);
  response::write_dynamic(k, CMat(data, 19, k), output::file_arg(file));
}

}  // extern "C"
