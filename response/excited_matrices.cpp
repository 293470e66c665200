/*
 * Builds the closed-shell excitation matrices over occupied-virtual pairs and supplies the
 * transformations and the matrix product that go with them. Two transformed integral blocks are
 * combined with weights set by method and spin, and orbital energy differences are then added to
 * the diagonal. All window quantities share one compound index in which the virtual orbital runs
 * fastest. Indices count from 1 in the matrix views but from 0 in the raw work vectors, hence the
 * shifts by one.
 */
#include "response/excited_matrices.hpp"

#include <vector>

#include "foundation/teams.hpp"
#include "response/mo_transform.hpp"

namespace response {

using foundation::CMat;
using foundation::Mat;

// Counts alpha energies strictly below the limit. The window skips the first Ncore orbitals, so
// the count describes the core only if the energies are in ascending order.
int32_t count_ncore(int64_t n, CMat eorb) {
  int32_t count = 0;
  for (int64_t i = 1; i <= n; ++i)
    if (eorb(i, 1) < -140.0) ++count;
  return count;
}

namespace {

// Weights of the window integrals (ia|jb), (ij|ab), (ib|ja) in the first and
// the second matrix of a build.
struct Combination {
  double j, k, kt;
  double j2, k2, kt2;
};

// For RPA singlets the first matrix gets (0, -1, 1) and the second (4, -1, -1): 2J cancels in the
// difference and doubles in the sum. Triplets lose the 4 and keep the rest.
Combination combination(Method method, Spin spin) {
  const double coulomb = spin == Spin::singlet ? 2.0 : 0.0;  // 2J - K, or -K for triplets
  if (method == Method::tda) return {coulomb, -1.0, 0.0, 0.0, 0.0, 0.0};
  // A -/+ B = W1 -/+ W2 with W1 = 2J - K and W2 = 2J - K^T (triplets -K, -K^T).
  return {0.0, -1.0, 1.0, 2.0 * coulomb, -1.0, -1.0};
}

}  // namespace

// m1 receives A for TDA or A-B for RPA; m2 receives A+B and is left untouched for TDA.
void excitation_matrices(Method method, Spin spin, const StoredIntegrals& in, CMat eorb, CMat C, Window w, Mat m1,
                         Mat m2) {
  const int64_t n = in.pairs.nbas, nv = w.Nvir, no = w.nocc(), ndim = w.ndim();
  const bool rpa = method == Method::rpa;
  const Combination f = combination(method, spin);
  const OrbitalBlock vir{C, w.Nocc + 1, nv}, occ{C, w.Ncore + 1, no};
  // The transformation needs only basis-pair data, so the J/K set is narrowed to the packed set
  // over the same integrals.
  const PackedIntegrals v{n, in.NofPair, in.bapairmap, in.pairs.pq2i, in.Vint};
  // (ai|bj) at ovov(ia, jb) and (ab|ij) at vvoo(a + nv (b-1), i + no (j-1)).
  const std::vector<double> ovov = bra_transform_all(v, ket_transform(v, vir, occ), vir, occ);
  const std::vector<double> vvoo = bra_transform_all(v, ket_transform(v, occ, occ), vir, vir);
#pragma omp parallel for num_threads(foundation::team(foundation::kTeam)) schedule(static) collapse(2)
  for (int64_t j = 1; j <= no; ++j)
    for (int64_t b = 1; b <= nv; ++b) {
      // Each (j, b) owns one column, so the threads never write the same element.
      const int64_t col = (j - 1) * nv + b;
      for (int64_t i = 1; i <= no; ++i)
        for (int64_t a = 1; a <= nv; ++a) {
          const int64_t row = (i - 1) * nv + a;
          const double x = ovov[(row - 1) + ndim * (col - 1)];
          const double y = vvoo[(a - 1) + nv * (b - 1) + nv * nv * ((i - 1) + no * (j - 1))];
          // Exchanging a and b in the compound indices gives the third integral without another
          // transformation. With nv = 3, i = 1, a = 2, j = 2, b = 3, x is at (2, 6) and z at (3,
          // 5).
          const double z = ovov[((i - 1) * nv + b - 1) + ndim * ((j - 1) * nv + a - 1)];  // (ib|ja)
          m1(row, col) = f.j * x + f.k * y + f.kt * z;
          if (rpa) m2(row, col) = f.j2 * x + f.k2 * y + f.kt2 * z;
        }
    }
  // The energy difference belongs to A and not to B, so it enters A-B and A+B alike. It must
  // follow the fill above, which assigns and would erase it.
  for (int64_t i = 1; i <= no; ++i)
    for (int64_t a = 1; a <= nv; ++a) {
      const int64_t ia = (i - 1) * nv + a;
      const double de = eorb(w.Nocc + a, 1) - eorb(w.Ncore + i, 1);
      m1(ia, ia) += de;
      if (rpa) m2(ia, ia) += de;
    }
}

// Contracts over the occupied orbitals first and the virtual ones second; the intermediate T
// avoids a double sum over i and a for every pair of basis functions.
void mokpp2aokppab(CMat C, Window w, CMat X, Mat D) {
  const int64_t n = D.extent(1), nv = w.Nvir, no = w.nocc();
  std::vector<double> T(nv > 0 ? nv * n : 0, 0.0);  // T(a, mu) = sum_i X(a,i) C(mu, Ncore+i)
  for (int64_t mu = 1; mu <= n; ++mu)
    for (int64_t i = 1; i <= no; ++i)
      for (int64_t a = 1; a <= nv; ++a) T[(a - 1) + nv * (mu - 1)] += X(a, i) * C(mu, w.Ncore + i);
  for (int64_t mu = 1; mu <= n; ++mu)
    for (int64_t nu = 1; nu <= n; ++nu) {
      double s = 0.0;
      for (int64_t a = 1; a <= nv; ++a) s += C(nu, w.Nocc + a) * T[(a - 1) + nv * (mu - 1)];
      D(nu, mu) = s;
    }
}

void makemowmat(CMat C, CMat M, Mat Mmo) {
  const int64_t n = M.extent(1);
  std::vector<double> t(n * n);
  half_product(M.data(), n, {C, 1, n}, {C, 1, n}, Mmo.data(), t.data());
}

void makemodpli(CMat C, CMat M, Window w, Mat out) {
  const int64_t n = M.extent(1);
  // The scratch fits the larger of the two orbital blocks, and the extra element keeps it
  // non-empty even for empty blocks.
  std::vector<double> t(n * (w.Nvir > w.nocc() ? w.Nvir : w.nocc()) + 1);
  half_product(M.data(), n, {C, w.Nocc + 1, w.Nvir}, {C, w.Ncore + 1, w.nocc()}, out.data(), t.data());
}

// Builds each column of R as a sum of columns of P, reading memory in storage order. R must not
// overlap P or Q, because its columns are zeroed while both are still being read.
void makempmat(int64_t ndim, CMat P, CMat Q, Mat R) {
#pragma omp parallel for num_threads(foundation::team(foundation::kTeam)) schedule(static)
  for (int64_t col = 1; col <= ndim; ++col) {
    double* r = R.ptr(1, col);
    for (int64_t row = 0; row < ndim; ++row) r[row] = 0.0;
    for (int64_t l = 1; l <= ndim; ++l) {
      const double q = Q(l, col);
      const double* p = P.ptr(1, l);
#pragma omp simd
      for (int64_t row = 0; row < ndim; ++row) r[row] += p[row] * q;
    }
  }
}

}  // namespace response
