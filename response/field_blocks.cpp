/*
 * Builds the matrix blocks of a response to a field along three directions, one spin at a time. A
 * perturbation in the basis functions is projected onto virtual-occupied pairs, divided by orbital
 * energy differences to give the coefficients U, and carried back to the basis, where it can feed
 * the next J and K; the squared change of U measures progress. The second half forms products of
 * two field directions from the converged U and transforms them back the same way. No state is
 * kept between calls: results pass through the caller's arrays.
 */
#include "response/field_blocks.hpp"

#include <algorithm>
#include <vector>

#include "foundation/dense_products.hpp"

namespace response {
namespace {

using foundation::Strided;

// out(rows,cols), column-major, = L(rows,k1) M(k1,k2) R(k2,cols).
void two_product(Strided L, Strided M, Strided R, int64_t rows, int64_t k1, int64_t k2, int64_t cols, double* out) {
  foundation::triple_product(L, M, R, rows, k1, k2, cols, {out, 1, rows});
}

// Columns first.. of spin s of corb, as an operand (transposed or not).
Strided orbitals(CArr3 corb, int32_t s, int64_t first, bool trans) {
  // Skips whole spin blocks, then columns: n = 10, s = 2, first = 6 starts at 100 + 50 = 150.
  const int64_t n = corb.extent(1);
  const Strided c{corb.data() + n * n * (s - 1) + n * (first - 1), 1, n};
  return trans ? c.t() : c;
}

Strided plain(const double* p, int64_t ld) { return {p, 1, ld}; }

// Every (d,e) block of A from its d <= e blocks, which `block` computes.
template <class Block>
void symmetric_pairs(Arr4 A, Block block) {
  // Six of the nine blocks are computed and three copied, which holds only for an M unchanged by
  // swapping d and e, as pair_product leaves it.
  const int64_t rows = A.extent(1), cols = A.extent(2);
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t e = d; e <= 3; ++e) {
      block(d, e, A.ptr(1, 1, d, e));
      if (e != d) std::copy_n(A.ptr(1, 1, d, e), rows * cols, A.ptr(1, 1, e, d));
    }
}

// Sum over the occupied index of both products U(a,i,d)V(i,b,e) + U(a,i,e)V(i,b,d)
// with weights w(i): the field-pair products of the Raman terms.
template <class Right>
void pair_product(int32_t nvir, int32_t nocc, CArr3 U, int64_t ncol, Right V, const double* w, Arr4 M) {
  // Both orders of the field pair are summed, so a diagonal block is twice the single product. For
  // one occupied orbital with U = 2, 3 and V = 5, 7 along x, y, xy gives 2*7 + 3*5 = 29 and xx
  // gives 2*5 + 2*5 = 20. A null w means unit weights; nocc = 0 leaves M zero.
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t e = d; e <= 3; ++e)
      for (int64_t b = 1; b <= ncol; ++b)
        for (int64_t a = 1; a <= nvir; ++a) {
          double sum = 0.0;
          for (int64_t i = 1; i <= nocc; ++i)
            sum += (w ? w[i - 1] : 1.0) * (U(a, i, d) * V(i, b, e) + U(a, i, e) * V(i, b, d));
          M(a, b, d, e) = sum;
          M(a, b, e, d) = sum;
        }
}

}  // namespace

// Coulomb terms of both spins act on each spin, exchange only within its own. The flat loop needs
// all arrays to share the size and layout of dipint.
void makeaowmat(CArr3 dipint, CArr3 Ja, CArr3 Ka, CArr3 Jb, CArr3 Kb, Arr3 Wa, Arr3 Wb) {
  const int64_t len = dipint.size();
  for (int64_t i = 0; i < len; ++i) {
    const double common = dipint.data()[i] + Ja.data()[i] + Jb.data()[i];
    Wa.data()[i] = common - Ka.data()[i];
    Wb.data()[i] = common - Kb.data()[i];
  }
}

// Closed-shell case of makeaowmat: J of one spin counts twice, K once.
void makeaowmat_rhf(CArr3 dipint, CArr3 J, CArr3 K, Arr3 W) {
  const int64_t len = dipint.size();
  for (int64_t i = 0; i < len; ++i) W.data()[i] = dipint.data()[i] + 2.0 * J.data()[i] - K.data()[i];
}

// R = C_vir^T W C_occ for each direction. With no virtual or no occupied orbitals R has no
// elements, so nothing is written.
void aowmat2mo(CArr3 corb, int32_t s, CArr3 W, int32_t nvir, int32_t nocc, Arr3 R) {
  const int64_t n = corb.extent(1);
  if (nvir < 1 || nocc < 1) return;
  for (int32_t d = 1; d <= 3; ++d)
    two_product(orbitals(corb, s, nocc + 1, true), plain(W.ptr(1, 1, d), n), orbitals(corb, s, 1, false), nvir, n, n,
                nocc, R.ptr(1, 1, d));
}

// X = C_vir U C_occ^T, one half of the density change; symaddaokpp adds the other. X is n by n
// even for an empty window, so it must be zeroed there.
void mokpp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr3 U, Arr3 X) {
  const int64_t n = corb.extent(1);
  if (nvir < 1 || nocc < 1) {
    std::fill_n(X.data(), X.size(), 0.0);
    return;
  }
  for (int32_t d = 1; d <= 3; ++d)
    two_product(orbitals(corb, s, nocc + 1, false), plain(U.ptr(1, 1, d), nvir), orbitals(corb, s, 1, true), n, nvir,
                nocc, n, X.ptr(1, 1, d));
}

// Works in place, so it must run once per mokpp2ao: a second pass would double X.
void symaddaokpp(Arr3 X) {
  const int64_t n = X.extent(1);
  for (int32_t d = 1; d <= 3; ++d) foundation::add_transpose({X.data() + n * n * (d - 1), 1, n}, n);
}

// Damped update with the denominator e_i - e_a, negative when the virtual lies higher; equal
// energies would divide by zero. With mix = 0.5, R = 0.6, e_i = -10, e_a = 2 and Uold = -0.03, the
// new value is 0.5*(-0.05) + 0.5*(-0.03) = -0.04.
void umokpp(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 R, CArr3 Uold, double mix, Arr3 Unew) {
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t i = 1; i <= nocc; ++i)
      for (int32_t a = 1; a <= nvir; ++a)
        Unew(a, i, d) = mix * R(a, i, d) / (eorb(i, s) - eorb(nocc + a, s)) + (1.0 - mix) * Uold(a, i, d);
}

// The undamped form of umokpp, needing no earlier U.
void makemokpp(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 R, Arr3 U) {
  for (int32_t d = 1; d <= 3; ++d)
    for (int32_t i = 1; i <= nocc; ++i)
      for (int32_t a = 1; a <= nvir; ++a) U(a, i, d) = R(a, i, d) / (eorb(i, s) - eorb(nocc + a, s));
}

double sqdf_rhf(CArr3 Uold, CArr3 Unew) { return foundation::squared_distance(Unew.data(), Uold.data(), Unew.size()); }

// The spins are added, not averaged, so the value grows with the number of elements.
double sqdf(CArr3 Uold_a, CArr3 Uold_b, CArr3 Unew_a, CArr3 Unew_b) {
  return sqdf_rhf(Uold_a, Unew_a) + sqdf_rhf(Uold_b, Unew_b);
}

// Transforms over all n orbitals, not just the virtual-occupied block, so occupied-occupied
// elements and the diagonal for pick_epp are present.
void make_wpq(CArr3 corb, int32_t s, CArr3 W, Arr3 E) {
  const int64_t n = corb.extent(1);
  for (int32_t d = 1; d <= 3; ++d)
    two_product(orbitals(corb, s, 1, true), plain(W.ptr(1, 1, d), n), orbitals(corb, s, 1, false), n, n, n, n,
                E.ptr(1, 1, d));
}

void pick_epp(CArr3 A, Mat e) {
  for (int32_t d = 1; d <= 3; ++d)
    for (int64_t i = 1; i <= A.extent(1); ++i) e(i, d) = A(i, i, d);
}

// The lambda presents U transposed, putting the summed occupied index first as pair_product
// expects. The result is also symmetric in its two virtual indices.
void make_mokpkp(int32_t nvir, int32_t nocc, CArr3 U, Arr4 Mkk) {
  if (nvir < 1) return;
  const auto Ut = [&](int64_t i, int64_t b, int32_t e) { return U(b, i, e); };
  pair_product(nvir, nocc, U, nvir, Ut, nullptr, Mkk);
}

// As make_mokpkp, with each occupied term weighted by its orbital energy.
void make_moekpkp(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 U, Arr4 Mekk) {
  if (nvir < 1) return;
  const auto Ut = [&](int64_t i, int64_t b, int32_t e) { return U(b, i, e); };
  std::vector<double> w(std::max(nocc, 0));
  for (int32_t i = 1; i <= nocc; ++i) w[i - 1] = eorb(i, s);
  pair_product(nvir, nocc, U, nvir, Ut, w.data(), Mekk);
}

// The right factor is E itself, read only in its first nocc rows and columns, so M is virtual by
// occupied.
void make_moejkp(int32_t nvir, int32_t nocc, CArr3 U, CArr3 E, Arr4 Mejk) {
  if (nvir < 1 || nocc < 1) return;
  pair_product(nvir, nocc, U, nocc, E, nullptr, Mejk);
}

// Takes the virtual-virtual M of make_mokpkp or make_moekpkp. Without virtuals those return
// without writing M, so the output is zeroed here.
void mokpkp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 M, Arr4 A) {
  const int64_t n = corb.extent(1);
  symmetric_pairs(A, [&](int32_t d, int32_t e, double* out) {
    if (nvir < 1) {
      std::fill_n(out, n * n, 0.0);
      return;
    }
    two_product(orbitals(corb, s, nocc + 1, false), plain(M.ptr(1, 1, d, e), nvir), orbitals(corb, s, nocc + 1, true),
                n, nvir, nvir, n, out);
  });
}

void moejkp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 M, Arr4 A) {
  const int64_t n = corb.extent(1);
  std::vector<double> Y(n * n);
  symmetric_pairs(A, [&](int32_t d, int32_t e, double* out) {
    if (nvir < 1 || nocc < 1) {
      std::fill_n(out, n * n, 0.0);
      return;
    }
    two_product(orbitals(corb, s, nocc + 1, false), plain(M.ptr(1, 1, d, e), nvir), orbitals(corb, s, 1, true), n,
                nvir, nocc, n, Y.data());
    // Adding the transpose supplies the occupied-virtual half. It needs the separate Y, because
    // element (i,j) also reads (j,i), which an in-place sum would already have changed.
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) out[i + n * j] = Y[i + n * j] + Y[j + n * i];
  });
}

}  // namespace response
