// Orbital energies and coefficients of both spins for a given potential,
// without touching any density.
#include <cmath>

#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "scf/density_update.hpp"
#include "scf/fock_solve.hpp"

namespace scf {

namespace {

constexpr double kEmptySlot = 1.0e20;

constexpr detail::FockMessages kOrth{"NaN is detected in splevel_Orth.", "ILL is not zero in splevel_Orth."};
constexpr detail::FockMessages kGhqr{"NaN is detected in splevel_GHQR.", "GHQRVD failed in splevel_GHQR."};

// +1 when the coefficient of largest magnitude (the first among equals) is
// not negative, else -1: makes the orbitals independent of the solver's sign.
double column_sign(const double* c, int64_t n) {
  int64_t best = 0;
  for (int64_t i = 1; i < n; ++i)
    if (std::fabs(c[i]) > std::fabs(c[best])) best = i;
  return c[best] < 0.0 ? -1.0 : 1.0;
}

void levels(const FockParts& f, bool orthogonal, const detail::FockMessages& msg, Mat eorb, Arr3 corb) {
  const int64_t n = f.S.extent(1);
  for (int s = 1; s <= 2; ++s) {
    detail::SpinOrbitals o;
    detail::solve_fock(f, orthogonal, s, msg, foundation::team(foundation::kTeam), o);
    for (int64_t j = 1; j <= o.m; ++j) {
      const double* c = o.vec.data() + (j - 1) * n;
      const double sign = column_sign(c, n);
      eorb(j, s) = o.eig[j - 1];
      for (int64_t i = 1; i <= n; ++i) corb(i, j, s) = sign * c[i - 1];
    }
    for (int64_t j = o.m + 1; j <= n; ++j) {
      eorb(j, s) = kEmptySlot;
      for (int64_t i = 1; i <= n; ++i) corb(i, j, s) = 0.0;
    }
  }
}

}  // namespace

void splevel_orth(const FockParts& f, Mat eorb, Arr3 corb) { levels(f, true, kOrth, eorb, corb); }
void splevel_ghqr(const FockParts& f, Mat eorb, Arr3 corb) { levels(f, false, kGhqr, eorb, corb); }

void splevel(const FockParts& f, Mat eorb, Arr3 corb) {
  const int64_t n = f.S.extent(1);
  if (f.north > n) foundation::stop_with("Invalid orthogonalization.", f.north);
  if (f.north < n)
    splevel_orth(f, eorb, corb);
  else
    splevel_ghqr(f, eorb, corb);
}

}  // namespace scf
