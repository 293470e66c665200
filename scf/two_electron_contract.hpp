// The contraction kernel shared by the stored and the integral-direct
// Coulomb/exchange builds, the per-thread sums it writes, and the final
// assembly of the potential.
//
// Both builds hand over segments of integrals g[j] = (AB|C_j E), j < L, with
// the pair (A,B) and the function E fixed and C_j = c0 + j consecutive
// functions.  With half matrices H (Coulomb) and Y_s (exchange), so that
// J = 2 (H + H^T) and -K_s = Y_s + Y_s^T at the end, an integral of weight u
// (the integral times the weights that restore its orderings) adds
//   H(A,B) += u T(E,C),   H(C,E) += u T(A,B),
//   Y(C,A) -= u P(B,E),   Y(C,B) -= u P(A,E),
//   Y(E,A) -= u P(B,C),   Y(E,B) -= u P(A,C)
// (0-based, column-major, T the total and P the spin density).  Along a
// segment each line is one contiguous axpy (column E of H, columns A and B of
// Y) or one dot product kept in a register, and the pair (A,B) touches only
// columns A and B of Y and of P^T: no gathers, no scattered writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/teams.hpp"
#include "scf/two_electron.hpp"

namespace scf::detail {

// The densities one build contracts (n,n each, column-major).
struct ContractionInput {
  int64_t n;
  int nspin;                // spin densities contracted for exchange: 0, 1 (closed shell) or 2
  std::vector<double> t;    // total density T
  std::vector<double> tt;   // T^T
  std::vector<double> pt;   // P_s^T of each contracted spin, one after the other

  // From the spin densities d (n,n,2): T = d_a + d_b, and P_s^T for nspin spins.
  ContractionInput(int64_t n_, int nspin_, const double* d) : n(n_), nspin(nspin_), t(n_ * n_), tt(n_ * n_), pt(nspin_ * n_ * n_) {
    const int64_t nn = n * n;
    for (int64_t i = 0; i < nn; ++i) t[i] = d[i] + d[nn + i];
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        tt[j + i * n] = t[i + j * n];
        for (int s = 0; s < nspin; ++s) pt[s * nn + j + i * n] = d[s * nn + i + j * n];
      }
  }
  // Doubles of one thread's sums: H, then Y_s per contracted spin.
  int64_t sums_size() const { return (1 + nspin) * n * n; }
};

// Adds the segment g[j] = (AB|c0+j e), j < L, each with weight s, to the
// sums (layout of ContractionInput::sums_size); Coulomb and the exchange of
// every contracted spin in one pass over g.
void contract_segment(const ContractionInput& in, double* sums, int64_t A, int64_t B, int64_t c0, int64_t e,
                      int64_t L, double s, const double* g);

// Runs body(sums) on every thread of a team, each with its own zeroed
// `size` doubles (body shares out the work with orphaned omp for loops),
// then returns their total, added up by element ranges in parallel and in
// thread order, so that one team size always gives the same sums.
template <class Body>
std::vector<double> summed_over_team(int64_t size, Body body) {
  const int nteam = foundation::team(foundation::kTeam);
  std::vector<double> total(size, 0.0);
  std::vector<std::vector<double>> part(nteam);
#pragma omp parallel num_threads(nteam)
  {
    int me = 0, nt = 1;
#ifdef _OPENMP
    me = omp_get_thread_num();
    nt = omp_get_num_threads();
#endif
    part[me].assign(size, 0.0);
    body(part[me].data());
#pragma omp barrier
    const int64_t lo = size * me / nt, hi = size * (me + 1) / nt;
    double* __restrict out = total.data();
    for (int t = 0; t < nt; ++t) {
      const double* __restrict in = part[t].data();
#pragma omp simd
      for (int64_t i = lo; i < hi; ++i) out[i] += in[i];
    }
  }
  return total;
}

// V_s (n,n,2) = J + xfrac (Y_s + Y_s^T) from the summed H and Y_s (one Y for
// both spins when nspin is 1, none when 0); added to V when `add`.
inline void assemble_potential(int64_t n, int nspin, const std::vector<double>& sums, double xfrac, bool add,
                               double* V) {
  const int64_t nn = n * n;
  for (int s = 0; s < 2; ++s) {
    const double* y = sums.data() + (1 + std::min(s, nspin - 1)) * nn;
    double* v = V + s * nn;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        const int64_t x = i + j * n, xt = j + i * n;
        double value = 2.0 * (sums[x] + sums[xt]);
        if (nspin > 0) value += xfrac * (y[x] + y[xt]);
        v[x] = add ? v[x] + value : value;
      }
  }
}

}  // namespace scf::detail
