/*
 * Contracts the stored AO integrals with chosen orbital blocks, one index pair at a time.
 * ket_transform unfolds the row of each AO pair into a full matrix and passes it to half_product;
 * the resulting H is the input of bra_transform, which unfolds one column of H and contracts the
 * remaining pair. bra_transform_all repeats that for the columns of H. Both halves need the same
 * PackedIntegrals, because its pair numbering fixes the row order of H.
 */
#include "response/mo_transform.hpp"

#include "foundation/index_maps.hpp"
#include "foundation/teams.hpp"

namespace response {

namespace {

// G(m,l) = (P|ml) for all m, l: one row of the unfolded integral table.
void integral_row(const PackedIntegrals& v, int64_t P, double* G) {
  const int64_t n = v.nbas;
  // Pair number 0 marks a dropped pair; when P itself is dropped, b stays 0 below and the whole
  // row becomes zero without touching Vint.
  const int32_t a = v.bapairmap(P);
  for (int64_t l = 1; l <= n; ++l)
    for (int64_t m = l; m <= n; ++m) {
      const int32_t b = a == 0 ? 0 : v.bapairmap(v.pq2i(m, l));
      double g = 0.0;
      if (b != 0) {
        const foundation::Fold f = foundation::ij2mn(v.NofPair, a, b);
        g = v.Vint(f.m, f.k);
      }
      G[(m - 1) + n * (l - 1)] = g;
      G[(l - 1) + n * (m - 1)] = g;
    }
}

// x . y in four partial sums, added up in one order: the same bits at every
// vector width (a simd reduction sums in as many lanes as the width has).
double dot_in_lanes(const double* x, const double* y, int64_t n) {
  double lane[4] = {0.0, 0.0, 0.0, 0.0};
  int64_t m = 0;
  // For n = 10 the lanes take m = 0..7 and the tail loop adds m = 8 and 9 one by one.
  for (; m + 3 < n; m += 4)
    for (int j = 0; j < 4; ++j) lane[j] += x[m + j] * y[m + j];
  double s = (lane[0] + lane[1]) + (lane[2] + lane[3]);
  for (; m < n; ++m) s += x[m] * y[m];
  return s;
}

}  // namespace

void half_product(const double* M, int64_t n, OrbitalBlock Cc, OrbitalBlock Cd, double* out, double* t) {
  // t = M Cd column by column, then out = Cc^T t by dot products.
  for (int64_t d = 1; d <= Cd.count; ++d) {
    double* td = t + n * (d - 1);
    for (int64_t m = 0; m < n; ++m) td[m] = 0.0;
    for (int64_t l = 1; l <= n; ++l) {
      const double x = Cd(l, d);
      if (x == 0.0) continue;
      const double* Ml = M + n * (l - 1);
#pragma omp simd
      for (int64_t m = 0; m < n; ++m) td[m] += x * Ml[m];
    }
  }
  for (int64_t d = 1; d <= Cd.count; ++d) {
    const double* td = t + n * (d - 1);
    for (int64_t c = 1; c <= Cc.count; ++c) {
      const double* cc = Cc.c.ptr(1, Cc.first + c - 1);
      out[(c - 1) + Cc.count * (d - 1)] = dot_in_lanes(cc, td, n);
    }
  }
}

std::vector<double> ket_transform(const PackedIntegrals& v, OrbitalBlock Ca, OrbitalBlock Cb) {
  const int64_t n = v.nbas, npair = n * (n + 1) / 2, ncol = Ca.count * Cb.count;
  std::vector<double> H(npair * ncol);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    std::vector<double> G(n * n), t(n * Cb.count), row(ncol);
#pragma omp for schedule(static)
    for (int64_t P = 1; P <= npair; ++P) {
      integral_row(v, P, G.data());
      half_product(G.data(), n, Ca, Cb, row.data(), t.data());
      // Each P owns one row of H, so the threads write disjoint elements.
      for (int64_t c = 0; c < ncol; ++c) H[(P - 1) + npair * c] = row[c];
    }
  }
  return H;
}

void bra_transform(const PackedIntegrals& v, const std::vector<double>& H, int64_t col, OrbitalBlock Cc,
                   OrbitalBlock Cd, double* out, double* scratch) {
  const int64_t n = v.nbas, npair = n * (n + 1) / 2;
  double* M = scratch;
  const double* h = H.data() + npair * (col - 1);
  // Both orders of m and l are looked up here, while integral_row reads only m >= l, so pq2i must
  // be filled in both triangles.
  for (int64_t l = 1; l <= n; ++l)
    for (int64_t m = 1; m <= n; ++m) M[(m - 1) + n * (l - 1)] = h[v.pq2i(m, l) - 1];
  // The first n*n reals of scratch hold M; the half product's n*nd work array follows them.
  half_product(M, n, Cc, Cd, out, scratch + n * n);
}

std::vector<double> bra_transform_all(const PackedIntegrals& v, const std::vector<double>& H, OrbitalBlock Cc,
                                      OrbitalBlock Cd) {
  const int64_t n = v.nbas, npair = n * (n + 1) / 2, rows = Cc.count * Cd.count;
  // The column count comes from the size of H, and the test avoids a division by zero for an empty
  // basis.
  const int64_t cols = npair > 0 ? static_cast<int64_t>(H.size()) / npair : 0;
  std::vector<double> R(rows * cols);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    std::vector<double> scratch(bra_scratch(n, Cd.count));
#pragma omp for schedule(static)
    for (int64_t c = 1; c <= cols; ++c) bra_transform(v, H, c, Cc, Cd, R.data() + rows * (c - 1), scratch.data());
  }
  return R;
}

}  // namespace response
