// C interface of the SALC matrix and the SALC density updates.
#include <algorithm>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "library/dimer.h"
#include "library/salc_update.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using library::SpinMode;

// The matrices of a density step; X is bound with at least one column so
// that a view exists even for north < 1.
scf::FockParts fock_parts(int64_t n, const double* S, const double* T, const double* Vne, const double* gamma,
                          int32_t north, const double* X) {
  // The third extent 2 of gamma is the spin. north is handed on as received and only the column
  // count of X is raised to 1, so the update's own test of north against n still sees the caller's
  // number.
  return {CMat(S, n, n), CMat(T, n, n), CMat(Vne, n, n), CArr3(gamma, n, n, 2), north,
          CMat(X, n, std::max<int64_t>(north, 1))};
}

// The three views lie directly on the caller's arrays, one n x n slice per spin, so the update
// writes its results in place and nothing has to be copied back afterwards.
scf::DensityOut density_out(int64_t n, const double* ratio, double* rhoold, double* rho, double* qmt, double* rmsd) {
  return {*ratio, Arr3(rhoold, n, n, 2), Arr3(rho, n, n, 2), Arr3(qmt, n, n, 2), *rmsd};
}

// The default for `where` is evaluated at the call, so it names the C entry point that called this
// helper and not the helper itself. Keep it the last parameter and let the entry points omit it.
void update(SpinMode mode, const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne,
            const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold,
            double* rho, double* qmt, double* rmsd, std::source_location where = std::source_location::current()) {
  // n comes first because it sizes every view below.
  const int64_t n = foundation::count_arg<"nbas">(nbas, where);
  library::updaterho_salc(mode, CMat(salc, n, n),
                          fock_parts(n, S, T, Vne, gamma, foundation::count_arg<"north">(north, n, where), X),
                          density_out(n, ratio, rhoold, rho, qmt, rmsd));
}

// Counterpart of update for the entry points that receive neither north nor X.
void update_ghqr(SpinMode mode, const int32_t* nbas, const double* salc, const double* S, const double* T,
                 const double* Vne, const double* gamma, const double* ratio, double* rhoold, double* rho,
                 double* qmt, double* rmsd) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // FockParts still needs a north and an X, so n and S fill the two places: S has the n x n shape
  // that north = n asks for, and the view rests on real storage.
  library::updaterho_salc_ghqr(mode, CMat(salc, n, n), fock_parts(n, S, T, Vne, gamma, static_cast<int32_t>(n), S),
                               density_out(n, ratio, rhoold, rho, qmt, rmsd));
}

}  // namespace

extern "C" {

// Unlike the density updates, n does not pass through count_arg here, because the library routine
// has its own answer to an unsupported size.
void makesalc(const int32_t* n,  // in
              double* salc) {    // out (n,n)
  const int64_t m = *n;
  // A negative n would give the view negative extents, so these are clamped while n itself goes on
  // unchanged: n = -3 arrives as -3 together with a 0 x 0 view.
  library::makesalc(m, foundation::Mat(salc, std::max<int64_t>(m, 0), std::max<int64_t>(m, 0)));
}

// rho and qmt must hold the matrices of the previous step on entry, since the new ones are damped
// against them.
void updaterho_c2(const int32_t* nbas,   // in
                  const double* salc,    // in (n,n)
                  const double* S,       // in (n,n)
                  const double* T,       // in (n,n), eV
                  const double* Vne,     // in (n,n), eV
                  const double* gamma,   // in (n,n,2), eV
                  const int32_t* north,  // in, must be n
                  const double* X,       // in (n,north)
                  const double* ratio,   // in
                  double* rhoold,        // out (n,n,2)
                  double* rho,           // in/out (n,n,2)
                  double* qmt,           // in/out (n,n,2), eV
                  double* rmsd) {        // out
  update(SpinMode::restricted, nbas, salc, S, T, Vne, gamma, north, X, ratio, rhoold, rho, qmt, rmsd);
}

// Same arguments as updaterho_c2, but both spin slices of gamma matter here because each spin gets
// its own solution.
void updaterho_b2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne,
                  const double* gamma, const int32_t* north, const double* X, const double* ratio, double* rhoold,
                  double* rho, double* qmt, double* rmsd) {
  update(SpinMode::unrestricted, nbas, salc, S, T, Vne, gamma, north, X, ratio, rhoold, rho, qmt, rmsd);
}

// Restricted update without north and X in the argument list; update_ghqr fills their places.
void updaterho_ghqr_c2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne,
                       const double* gamma, const double* ratio, double* rhoold, double* rho, double* qmt,
                       double* rmsd) {
  update_ghqr(SpinMode::restricted, nbas, salc, S, T, Vne, gamma, ratio, rhoold, rho, qmt, rmsd);
}

// Unrestricted form of updaterho_ghqr_c2, with the same argument order.
void updaterho_ghqr_b2(const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne,
                       const double* gamma, const double* ratio, double* rhoold, double* rho, double* qmt,
                       double* rmsd) {
  update_ghqr(SpinMode::unrestricted, nbas, salc, S, T, Vne, gamma, ratio, rhoold, rho, qmt, rmsd);
}

}  // extern "C"
