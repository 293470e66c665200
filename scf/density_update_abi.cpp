// C interface of the density update, the orbital levels and the dipole.
#include <algorithm>

#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "scf/density_update.h"
#include "scf/density_update.hpp"
#include "scf/fock_solve.hpp"
#include "scf/two_electron.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CField;
using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

// The C signatures carry no length for BasName, so the atomic entry points view exactly this many
// characters; the caller's buffer must be that long even when the name is shorter.
constexpr int64_t kBasNameWidth = 20;

// The matrices of a density step; X is bound with at least one column so
// that a view exists even for north < 1.
scf::FockParts fock_parts(int64_t n, const double* S, const double* T, const double* Vne, const double* gamma,
                          int32_t north, const double* X) {
  // The braces fill FockParts by position: S, T and Vne share one type and shape, so swapping two
  // of them would still compile. Only the extent of X is raised; north itself goes on unchanged.
  // With north = 0 the view of X is n by 1 while the solver is still told 0.
  return {CMat(S, n, n), CMat(T, n, n), CMat(Vne, n, n), CArr3(gamma, n, n, 2), north,
          CMat(X, n, std::max<int64_t>(north, 1))};
}

}  // namespace

extern "C" {

// Wraps the caller's arrays in views and leaves the work to the scf routine of the same name, so
// results land directly in the caller's memory. Arrays are column-major with spin last: the second
// spin of rho starts n*n doubles after the first.
void updaterho(const int32_t* nbas_,  // in
               const double* S,       // in (n,n)
               const double* T,       // in (n,n), eV
               const double* Vne,     // in (n,n), eV
               const double* gamma,   // in (n,n,2), eV
               const int32_t* north,  // in
               const double* X,       // in (n,north)
               const double* ratio,   // in
               double* rhoold,        // out (n,n,2)
               double* rho,           // in/out (n,n,2)
               double* qmt,           // in/out (n,n,2), eV
               double* rmsd) {        // out
  // Read before anything else, since it sets every extent and goes into the check of north. It is
  // kept in 64 bits because element counts outgrow 32: n = 40000 makes n*n*2 = 3.2e9.
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // The second brace group is positional too, and rhoold, rho and qmt have the same type, so their
  // order must match the scf struct. ratio and rmsd are dereferenced here, so neither may be null.
  scf::updaterho(fock_parts(n, S, T, Vne, gamma, foundation::count_arg<"north">(north, n), X),
                 {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd});
}

// Binds the same arguments in the same order as updaterho; only the scf routine called differs, so
// a change to one signature or its bindings usually belongs in both.
void updaterho_orth(const int32_t* nbas_, const double* S, const double* T, const double* Vne, const double* gamma,
                    const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho,
                    double* qmt, double* rmsd) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  scf::updaterho_orth(fock_parts(n, S, T, Vne, gamma, foundation::count_arg<"north">(north, n), X),
                      {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd});
}

void updaterho_ghqr(const int32_t* nbas_, const double* S, const double* T, const double* Vne, const double* gamma,
                    const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // This path receives no orthogonaliser. S fills the place of X because it is an n by n array at
  // hand, matching the n columns that north = n announces; it must not be taken for a real X.
  scf::updaterho_ghqr(fock_parts(n, S, T, Vne, gamma, static_cast<int32_t>(n), S),
                      {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd});
}

// The atomic variants put the basis name and the atomic number ahead of the usual arguments; Z is
// one integer passed by pointer, not an array over atoms.
void updaterhoa(const char* BasName,  // in, 20 characters
                const int32_t* Z,     // in: atomic number
                const int32_t* nbas_, const double* S, const double* T, const double* Vne, const double* gamma,
                const int32_t* north, const double* X, const double* ratio, double* rhoold, double* rho,
                double* qmt, double* rmsd) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  scf::updaterhoa(CField(BasName, kBasNameWidth), *Z,
                  fock_parts(n, S, T, Vne, gamma, foundation::count_arg<"north">(north, n), X),
                  {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd});
}

void updaterhoa_orth(const char* BasName, const int32_t* Z, const int32_t* nbas_, const double* S, const double* T,
                     const double* Vne, const double* gamma, const int32_t* north, const double* X,
                     const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  scf::updaterhoa_orth(CField(BasName, kBasNameWidth), *Z,
                       fock_parts(n, S, T, Vne, gamma, foundation::count_arg<"north">(north, n), X),
                       {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd});
}

void updaterhoa_ghqr(const char* BasName, const int32_t* Z, const int32_t* nbas_, const double* S, const double* T,
                     const double* Vne, const double* gamma, const double* ratio, double* rhoold, double* rho,
                     double* qmt, double* rmsd) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // Combines both special cases: the name and Z lead, and S again stands in for X with north = n.
  scf::updaterhoa_ghqr(CField(BasName, kBasNameWidth), *Z,
                       fock_parts(n, S, T, Vne, gamma, static_cast<int32_t>(n), S),
                       {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd});
}

void reverse(const int32_t* n_,    // in
             const double* e,      // in (n)
             const double* C,      // in (n,n)
             double* e_out,        // out (n)
             double* C_out) {      // out (n,n)
  const int64_t n = foundation::count_arg<"n">(n_);
  // The inputs are bound read-only and the outputs separately, with no copy made here, so whether
  // e_out may overlap e, or C_out overlap C, rests on scf::reverse alone.
  scf::reverse(n, CVec(e, n), CMat(C, n, n), Vec(e_out, n), Mat(C_out, n, n));
}

// The one parameter names both the exported C function and the scf function it calls; the scf::
// qualifier keeps the two apart. The index found is returned through k.
#define VOD_FINDER(name)                                                       \
  void name(const int32_t* n_, const double* C, const double* S, int32_t* k) { \
    const int64_t n = foundation::count_arg<"n">(n_);                          \
    *k = scf::name(n, CMat(C, n, n), CMat(S, n, n));                           \
  }
// No semicolon follows these lines, as each expands to a complete function body. A new entry needs
// an scf function taking n, C and S.
VOD_FINDER(find4s_sto3g)
VOD_FINDER(find4s_631g)
VOD_FINDER(find5s_sto3g)
VOD_FINDER(find5s_321g)
VOD_FINDER(find5s_321gc)
#undef VOD_FINDER

void splevel(const int32_t* nbas_,  // in
             const double* S,       // in (n,n)
             const double* T,       // in (n,n), eV
             const double* Vne,     // in (n,n), eV
             const double* gamma,   // in (n,n,2), eV
             const int32_t* north,  // in
             const double* X,       // in (n,north)
             double* eorb,          // out (n,2), eV
             double* corb) {        // out (n,n,2)
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // Both outputs are sized by nbas, not north: eorb has n rows even when north is smaller, and the
  // second spin's levels start at eorb[n].
  scf::splevel(fock_parts(n, S, T, Vne, gamma, foundation::count_arg<"north">(north, n), X), Mat(eorb, n, 2),
               Arr3(corb, n, n, 2));
}

// Unlike updaterho_orth, this signature has no S, so each argument after nbas sits one place
// earlier than in splevel.
void splevel_orth(const int32_t* nbas_, const double* T, const double* Vne, const double* gamma,
                  const int32_t* north, const double* X, double* eorb, double* corb) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // The orthogonal path never reads S; T stands in for its extents.
  scf::splevel_orth(fock_parts(n, T, T, Vne, gamma, foundation::count_arg<"north">(north, n), X), Mat(eorb, n, 2),
                    Arr3(corb, n, n, 2));
}

void splevel_ghqr(const int32_t* nbas_, const double* S, const double* T, const double* Vne, const double* gamma,
                  double* eorb, double* corb) {
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // S is passed twice, once as itself and once in the place of X, as in updaterho_ghqr.
  scf::splevel_ghqr(fock_parts(n, S, T, Vne, gamma, static_cast<int32_t>(n), S), Mat(eorb, n, 2),
                    Arr3(corb, n, n, 2));
}

void dipolemom(const int32_t* nbas_,   // in
               const double* dipint,   // in (n,n,3), angstrom
               const double* rho,      // in (n,n,2)
               double* mu) {           // out (3), e*angstrom
  const int64_t n = foundation::count_arg<"nbas">(nbas_);
  // mu goes on as a bare pointer with no extent, so the caller must provide three doubles. The
  // Cartesian component is the last index of dipint: with n = 10 the third block starts at element
  // 200.
  scf::dipolemom(CArr3(dipint, n, n, 3), CArr3(rho, n, n, 2), mu);
}

}  // extern "C"
