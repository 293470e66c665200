// The segment kernel of the Coulomb/exchange builds (two_electron_contract.hpp):
// one fused loop per kind of segment, with the number of contracted spins and
// whether A = B fixed at compile time so that every column pointer is free of
// aliasing and every dot product stays in a register.
#include "scf/two_electron_contract.hpp"

namespace scf::detail {

namespace {

// Y column `to` is updated from P^T column `from` for (to, from) = (A, B)
// and (B, A); with A = B these are one update, counted twice.  Iterations
// touch element j of each column only, so the loop is a simd loop even where
// columns coincide.
template <int NS, bool Diag>
inline __attribute__((always_inline)) void fused(const ContractionInput& in, double* sums, int64_t A, int64_t B,
                                                 int64_t c0, int64_t e, int64_t L, double s, const double* g) {
  const int64_t n = in.n, nn = n * n;
  double* h = sums + c0 + e * n;
  const double* tce = in.tt.data() + c0 + e * n;
  const double tab = s * in.t[A + B * n];
  const double sx = Diag ? 2.0 * s : s;
  const double* pt0 = in.pt.data();
  const double* pt1 = in.pt.data() + nn;
  double* y0 = sums + nn + c0;
  double* y1 = sums + 2 * nn + c0;
  // Spin 0 (a) and 1 (b), columns A (a) and B (b).
  double *yaa = y0 + A * n, *yab = y0 + B * n, *yba = y1 + A * n, *ybb = y1 + B * n;
  const double *paa = pt0 + c0 + B * n, *pab = pt0 + c0 + A * n, *pba = pt1 + c0 + B * n, *pbb = pt1 + c0 + A * n;
  const double eaa = NS > 0 ? sx * pt0[e + B * n] : 0.0, eab = NS > 0 ? sx * pt0[e + A * n] : 0.0;
  const double eba = NS > 1 ? sx * pt1[e + B * n] : 0.0, ebb = NS > 1 ? sx * pt1[e + A * n] : 0.0;
  double dj = 0.0, daa = 0.0, dab = 0.0, dba = 0.0, dbb = 0.0;
#pragma omp simd reduction(+ : dj, daa, dab, dba, dbb)
  for (int64_t j = 0; j < L; ++j) {
    const double gj = g[j];
    h[j] += gj * tab;
    dj += gj * tce[j];
    if constexpr (NS > 0) {
      yaa[j] -= gj * eaa;
      daa += gj * paa[j];
      if constexpr (!Diag) {
        yab[j] -= gj * eab;
        dab += gj * pab[j];
      }
    }
    if constexpr (NS > 1) {
      yba[j] -= gj * eba;
      dba += gj * pba[j];
      if constexpr (!Diag) {
        ybb[j] -= gj * ebb;
        dbb += gj * pbb[j];
      }
    }
  }
  sums[A + B * n] += s * dj;
  if constexpr (NS > 0) {
    sums[nn + e + A * n] -= sx * daa;
    if constexpr (!Diag) sums[nn + e + B * n] -= sx * dab;
  }
  if constexpr (NS > 1) {
    sums[2 * nn + e + A * n] -= sx * dba;
    if constexpr (!Diag) sums[2 * nn + e + B * n] -= sx * dbb;
  }
}

}  // namespace

__attribute__((target_clones("avx2", "default"))) void contract_segment(const ContractionInput& in, double* sums,
                                                                        int64_t A, int64_t B, int64_t c0, int64_t e,
                                                                        int64_t L, double s, const double* g) {
  const bool diag = A == B;
  switch (in.nspin) {
    case 0: return fused<0, false>(in, sums, A, B, c0, e, L, s, g);
    case 1: return diag ? fused<1, true>(in, sums, A, B, c0, e, L, s, g) : fused<1, false>(in, sums, A, B, c0, e, L, s, g);
    default: return diag ? fused<2, true>(in, sums, A, B, c0, e, L, s, g) : fused<2, false>(in, sums, A, B, c0, e, L, s, g);
  }
}

}  // namespace scf::detail
