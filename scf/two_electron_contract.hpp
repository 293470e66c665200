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
#include <vector>

#include "foundation/teams.hpp"
#include "scf/two_electron.hpp"

namespace scf::detail {

// The densities one build contracts (n,n each, column-major).
struct ContractionInput {
  int64_t n;
  int nspin;               // spin densities contracted for exchange: 0, 1 (closed shell) or 2
  std::vector<double> t;   // total density T
  std::vector<double> tt;  // T^T
  std::vector<double> pt;  // P_s^T of each contracted spin, one after the other

  // From the spin densities d (n,n,2): T = d_a + d_b, and P_s^T for nspin spins.
  ContractionInput(int64_t n_, int nspin_, const double* d)
      : n(n_), nspin(nspin_), t(n_ * n_), tt(n_ * n_), pt(nspin_ * n_ * n_) {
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

// The columns one fixed pair (A,B) reads and writes: H with T^T, and per
// contracted spin Y column `to` with P^T column `from` for (to, from) =
// (A, B) and (B, A).  With A = B these two are one update, counted twice.
struct PairColumns {
  int64_t n;
  double* h;
  const double* tt;
  double* hab;  // H(A,B)
  double tab;   // T(A,B)
  double* y[2][2];
  const double* p[2][2];

  // Over the sums of one thread (layout of ContractionInput::sums_size).
  PairColumns(const ContractionInput& in, double* sums, int64_t A, int64_t B)
      : n(in.n), h(sums), tt(in.tt.data()), hab(sums + A + B * in.n), tab(in.t[A + B * in.n]), y{}, p{} {
    const int64_t nn = n * n, to[2] = {A, B}, from[2] = {B, A};
    for (int sp = 0; sp < in.nspin; ++sp)
      for (int k = 0; k < 2; ++k) {
        y[sp][k] = sums + (1 + sp) * nn + to[k] * n;
        p[sp][k] = in.pt.data() + sp * nn + from[k] * n;
      }
  }
};

// Adds the segment g[j] = (AB|c0+j e), j < L, each with weight s and the
// first one also with f0 (1, ½ or ¼: a power of two, so scaling g[0] by it
// is exact), for the pair of `c`: Coulomb and the exchange of NS spins in one
// pass over g, four integrals at a time with every dot product in registers.
// Iterations touch element j of each column only, so coinciding columns
// (A = B) stay correct.
template <int NS, bool Diag>
inline __attribute__((always_inline)) void contract_segment(const PairColumns& c, int64_t c0, int64_t e, int64_t L,
                                                            double s, double f0, const double* g) {
  typedef double V4 __attribute__((vector_size(32), aligned(8)));
  constexpr int NK = Diag ? 1 : 2;
  const auto at = [](const double* x) -> const V4& { return *reinterpret_cast<const V4*>(x); };
  double* h = c.h + c0 + e * c.n;
  const double* t = c.tt + c0 + e * c.n;
  const double tab = s * c.tab, sx = Diag ? 2.0 * s : s;
  double* y[2][2];
  const double* p[2][2];
  double pe[2][2] = {}, d[2][2] = {};
  V4 vd[2][2] = {}, vj = {};
  for (int sp = 0; sp < NS; ++sp)
    for (int k = 0; k < NK; ++k) {
      y[sp][k] = c.y[sp][k] + c0;
      p[sp][k] = c.p[sp][k] + c0;
      pe[sp][k] = sx * c.p[sp][k][e];
    }
  const auto step = [&](int64_t j, const V4 G) __attribute__((always_inline)) {
    *reinterpret_cast<V4*>(h + j) = at(h + j) + G * tab;
    vj += G * at(t + j);
    for (int sp = 0; sp < NS; ++sp)
      for (int k = 0; k < NK; ++k) {
        *reinterpret_cast<V4*>(y[sp][k] + j) = at(y[sp][k] + j) - G * pe[sp][k];
        vd[sp][k] += G * at(p[sp][k] + j);
      }
  };
  int64_t j = 0;
  if (L >= 4) {
    step(0, at(g) * V4{f0, 1.0, 1.0, 1.0});
    for (j = 4; j + 4 <= L; j += 4) {
      // Stored integrals stream from memory: request them 1.5 KB ahead.
      __builtin_prefetch(g + j + 192);
      step(j, at(g + j));
    }
  }
  double dj = (vj[0] + vj[1]) + (vj[2] + vj[3]);
  for (int sp = 0; sp < NS; ++sp)
    for (int k = 0; k < NK; ++k) d[sp][k] = (vd[sp][k][0] + vd[sp][k][1]) + (vd[sp][k][2] + vd[sp][k][3]);
  for (; j < L; ++j) {
    const double gj = j == 0 ? f0 * g[0] : g[j];
    h[j] += gj * tab;
    dj += gj * t[j];
#pragma GCC unroll 2
    for (int sp = 0; sp < NS; ++sp)
#pragma GCC unroll 2
      for (int k = 0; k < NK; ++k) {
        y[sp][k][j] -= gj * pe[sp][k];
        d[sp][k] += gj * p[sp][k][j];
      }
  }
  *c.hab += s * dj;
  for (int sp = 0; sp < NS; ++sp)
    for (int k = 0; k < NK; ++k) c.y[sp][k][e] -= sx * d[sp][k];
}

// The same for a segment whose spin count and A = B are known only at run
// time, with no extra weight on its first integral.
inline void contract_segment(int nspin, bool diag, const PairColumns& c, int64_t c0, int64_t e, int64_t L, double s,
                             const double* g) {
  switch (nspin) {
    case 0:
      return contract_segment<0, false>(c, c0, e, L, s, 1.0, g);
    case 1:
      return diag ? contract_segment<1, true>(c, c0, e, L, s, 1.0, g)
                  : contract_segment<1, false>(c, c0, e, L, s, 1.0, g);
    default:
      return diag ? contract_segment<2, true>(c, c0, e, L, s, 1.0, g)
                  : contract_segment<2, false>(c, c0, e, L, s, 1.0, g);
  }
}

// Runs body(share, sums) for shares 0 .. nshares-1 over a team, each share
// with its own zeroed `size` doubles, adds them up by element ranges in
// parallel and in share order, then calls finish(total) on the calling
// thread: the same bits whatever the team and however its threads took the
// shares.  The calling thread keeps the buffers from call to call.
template <class Body, class Finish>
void summed_over_shares(int64_t size, int nshares, Body body, Finish finish) {
  thread_local std::vector<double> buffer;
  if (static_cast<int64_t>(buffer.size()) < size * nshares) buffer.resize(size * nshares);
  double* const base = buffer.data();
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
#pragma omp for schedule(dynamic, 1)
    for (int s = 0; s < nshares; ++s) {
      std::fill_n(base + s * size, size, 0.0);
      body(s, base + s * size);
    }
    int me = 0, nt = 1;
#ifdef _OPENMP
    me = omp_get_thread_num();
    nt = omp_get_num_threads();
#endif
    const int64_t lo = size * me / nt, hi = size * (me + 1) / nt;
    for (int s = 1; s < nshares; ++s) {
      const double* __restrict in = base + s * size;
#pragma omp simd
      for (int64_t i = lo; i < hi; ++i) base[i] += in[i];
    }
  }
  finish(static_cast<const double*>(base));
}

// V_s (n,n,2) = J + xfrac (Y_s + Y_s^T) from the summed H and Y_s (one Y for
// both spins when nspin is 1, none when 0); added to V when `add`.  K_s,
// where given (and nspin > 0), gathers Y_s + Y_s^T unscaled.
inline void assemble_potential(int64_t n, int nspin, const double* sums, double xfrac, bool add, double* V,
                               double* K = nullptr) {
  const int64_t nn = n * n;
  for (int s = 0; s < 2; ++s) {
    const double* y = sums + (1 + std::min(s, nspin - 1)) * nn;
    double *v = V + s * nn, *k = K != nullptr && nspin > 0 ? K + s * nn : nullptr;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        const int64_t x = i + j * n, xt = j + i * n;
        double value = 2.0 * (sums[x] + sums[xt]);
        if (nspin > 0) {
          const double exchange = y[x] + y[xt];
          value += xfrac * exchange;
          if (k != nullptr) k[x] += exchange;
        }
        v[x] = add ? v[x] + value : value;
      }
  }
}

}  // namespace scf::detail
