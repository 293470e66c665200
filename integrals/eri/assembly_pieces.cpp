// Last level of the Hermite expansion of the (dp|dp), (dd|dp) and (dd|dd)
// classes as stand-alone routines: the local-frame block from its contracted
// Hermite intermediates (ket sums) and the powers of the local CD vector.
//
// Every value is a fixed sum of integer weights times CD monomials times
// intermediates.  The weights come from the one-dimensional Hermite
// expansions of the bra and ket products, built here term by term from the
// recurrences, so the terms of a value are exactly those of its expansion.
#include "integrals/eri/class_kernels.h"

#include <array>

#include "integrals/eri/assembly_terms.hpp"

namespace integrals::eri::pieces {

namespace {

constexpr int kD[6][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
constexpr int kP[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Bra weights of the p-on-A, d-on-B pair, in storage order, as powers of
// (h, PB_z, PA_z).
constexpr int kOmega[9][3] = {{0, 2, 1}, {1, 1, 0}, {1, 0, 1}, {1, 2, 0}, {1, 1, 1},
                              {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {3, 0, 0}};

int omega_index(int nh, int npb, int npa) {
  for (int w = 0; w < 9; ++w)
    if (kOmega[w][0] == nh && kOmega[w][1] == npb && kOmega[w][2] == npa) return w;
  return -1;
}
int omega_order(int w) { return kOmega[w][1] + kOmega[w][2] + 2 * kOmega[w][0] - 3; }

// Ket weights gamma^i delta^j sigma^k of a ket pair with jmax on C and 2 on
// D, in storage order: by Hermite order, then sigma descending, then gamma
// descending.
struct KetWeights {
  int n = 0;
  int ltot = 0;
  std::array<std::array<int, 3>, 16> w{};  // (i gamma, j delta, k sigma)
  int order(int m) const { return w[m][0] + w[m][1] + 2 * w[m][2] - ltot; }
  int index(int i, int j, int k) const {
    for (int m = 0; m < n; ++m)
      if (w[m][0] == i && w[m][1] == j && w[m][2] == k) return m;
    return -1;
  }
};

KetWeights ket_weights(int jmax) {
  KetWeights kw;
  kw.ltot = 2 + jmax;
  for (int ord = 0; ord <= kw.ltot; ++ord)
    for (int k = kw.ltot; k >= 0; --k)
      for (int i = 2; i >= 0; --i)
        for (int j = jmax; j >= 0; --j)
          if (i + j + 2 * k - kw.ltot == ord && k >= ord) kw.w[kw.n++] = {i, j, k};
  return kw;
}

// Offsets of the (omega, mu) blocks in the ket-sum arrays Y_N.
struct KetSumLayout {
  std::array<std::array<int64_t, 16>, 9> start{};
  KetSumLayout(const KetWeights& kw) {
    std::array<int64_t, 8> used{};
    for (int w = 0; w < 9; ++w)
      for (int m = 0; m < kw.n; ++m) {
        const int nt = omega_order(w) + kw.order(m);
        start[w][m] = used[nt];
        used[nt] += ncomp_herm(nt);
      }
  }
};

// Fills L(k4, k3, k2, k1), p on A (k1), d on B (k2), shell 3 with jmax on C
// (p or d), d on D (k4).
void axis_piece(int jmax, double* L, const double* const* Y, double cdx, double cdz) {
  const KetWeights kw = ket_weights(jmax);
  const KetSumLayout lay(kw);
  const Powers cd(cdx, cdz);
  const int nc3 = jmax == 1 ? 3 : 6;
  const auto comp3 = [&](int k) { return jmax == 1 ? kP[k] : kD[k]; };
  // Copies: (y, xx) from (x, xy), (y, xy) from (x, yy), (y, xz) from (x, yz).
  constexpr int kCopy[3][2] = {{0, 3}, {3, 1}, {4, 5}};
  const int64_t nblock = 6 * nc3;
  for (int k1 = 0; k1 < 3; ++k1)
    for (int k2 = 0; k2 < 6; ++k2) {
      double* out = L + nblock * (k2 + 6 * k1);
      int from = -1;
      if (k1 == 1)
        for (const auto& c : kCopy)
          if (c[0] == k2) from = c[1];
      if (from >= 0) {
        const double* src = L + nblock * from;
        for (int64_t e = 0; e < nblock; ++e) out[e] = src[e];
        continue;
      }
      const TermList bra = product_terms(kP[k1], kD[k2], true);
      for (int k3 = 0; k3 < nc3; ++k3)
        for (int k4 = 0; k4 < 6; ++k4) {
          const TermList ket = product_terms(comp3(k3), kD[k4], false);
          double sum = 0.0;
          for (int b = 0; b < bra.n; ++b) {
            const Term& tb = bra.t[b];
            // Bra: s = h, X1 = PA_z, X2 = PB_z.
            const int w = omega_index(tb.ns, tb.nx2, tb.nx1);
            const int sign = (tb.h[0] + tb.h[1] + tb.h[2]) % 2 ? -1 : 1;
            for (int k = 0; k < ket.n; ++k) {
              const Term& tk = ket.t[k];
              // Ket: s = sigma, X1 = QC = delta CD', X2 = QD = gamma CD'.
              const int m = kw.index(tk.nx2, tk.nx1, tk.ns);
              const int h[3] = {tb.h[0] + tk.h[0], tb.h[1] + tk.h[1], tb.h[2] + tk.h[2]};
              const int nt = h[0] + h[1] + h[2];
              const double y = Y[nt][lay.start[w][m] + herm_position(h[0], h[1], h[2])];
              sum += sign * tb.coef * tk.coef * cd.at(tk.cdx, tk.cdz) * y;
            }
          }
          out[k4 + 6 * k3] = sum;
        }
    }
}

// (dd|dd): vloc(d, c, b, a) from the intermediates rsum0..rsum8.
struct RsumLayout {
  // Types of degree h: bra (i, j, K) by K ascending then i descending; ket
  // (I', J', K') by K' descending then I' descending.
  std::array<std::array<std::array<int, 3>, 5>, 5> bra{}, ket{};
  std::array<int, 5> nbra{}, nket{};
  RsumLayout() {
    for (int h = 0; h <= 4; ++h) {
      for (int K = 0; K <= 2; ++K)
        for (int i = 2; i >= 0; --i)
          for (int j = 2; j >= 0; --j)
            if (i + j + 2 * K == 4 - h) bra[h][nbra[h]++] = {i, j, K};
      for (int K = 2; K >= 0; --K)
        for (int i = 2; i >= 0; --i)
          for (int j = 2; j >= 0; --j)
            if (i + j + 2 * K == 4 - h) ket[h][nket[h]++] = {i, j, K};
    }
  }
  static int find(const std::array<std::array<int, 3>, 5>& list, int n, int i, int j, int K) {
    for (int m = 0; m < n; ++m)
      if (list[m][0] == i && list[m][1] == j && list[m][2] == K) return m;
    return -1;
  }
  int64_t offset(int hb, int hk, int bt, int kt, int pos) const {
    const int n = hb + hk;
    int64_t start = 0;
    for (int h = n > 4 ? n - 4 : 0; h < hb; ++h) start += int64_t{nbra[h]} * nket[n - h] * ncomp_herm(n);
    return start + pos + int64_t{ncomp_herm(n)} * (kt + int64_t{nket[hk]} * bt);
  }
};

void dddd_block(double* vloc, const double* const* rsum, const Powers& cd, const RsumLayout& lay,
                int a, int b) {
  // Bra: s stands for the Hermite reduction, X1 = offset to A (power j), X2
  // = offset to B (power i); sign (-1)^(i+j).
  const TermList bra = product_terms(kD[a], kD[b], true);
  for (int c = 0; c < 6; ++c)
    for (int d = 0; d < 6; ++d) {
      const TermList ket = product_terms(kD[c], kD[d], false);
      double sum = 0.0;
      for (int ib = 0; ib < bra.n; ++ib) {
        const Term& tb = bra.t[ib];
        const int hb = tb.h[0] + tb.h[1] + tb.h[2];
        const int bt = RsumLayout::find(lay.bra[hb], lay.nbra[hb], tb.nx2, tb.nx1, (4 - hb - tb.nx1 - tb.nx2) / 2);
        const int sign = (tb.nx1 + tb.nx2) % 2 ? -1 : 1;
        for (int ik = 0; ik < ket.n; ++ik) {
          const Term& tk = ket.t[ik];
          const int hk = tk.h[0] + tk.h[1] + tk.h[2];
          // Ket: I' is the power of -alpha_C/q (QD, X2), J' of alpha_D/q (QC, X1).
          const int kt = RsumLayout::find(lay.ket[hk], lay.nket[hk], tk.nx2, tk.nx1, (4 - hk - tk.nx1 - tk.nx2) / 2);
          const int h[3] = {tb.h[0] + tk.h[0], tb.h[1] + tk.h[1], tb.h[2] + tk.h[2]};
          const double r = rsum[hb + hk][lay.offset(hb, hk, bt, kt, herm_position(h[0], h[1], h[2]))];
          sum += sign * tb.coef * tk.coef * cd.at(tk.cdx, tk.cdz) * r;
        }
      }
      vloc[d + 6 * c + 36 * b + 216 * a] = sum;
    }
}

void copy_block(double* vloc, int b, int a, int fb, int fa) {
  for (int e = 0; e < 36; ++e) vloc[e + 36 * b + 216 * a] = vloc[e + 36 * fb + 216 * fa];
}

enum { xx, yy, zz, xy, xz, yz };

// The bra pairs (b, a) each piece computes, and the copies it makes: (b, a)
// from (fb, fa).
void dddd_piece(int piece, double* vloc, const double* const* rsum, double cdx, double cdz) {
  const Powers cd(cdx, cdz);
  const RsumLayout lay;
  const auto compute = [&](int b, int a) { dddd_block(vloc, rsum, cd, lay, a, b); };
  if (piece == 1) {
    for (int b = 0; b < 6; ++b) compute(b, xx);
    copy_block(vloc, xx, yy, yy, xx);
    for (int b = yy; b < 6; ++b) compute(b, yy);
  } else if (piece == 2) {
    for (int b = 0; b < 6; ++b) compute(b, zz);
  } else {
    copy_block(vloc, xx, xy, xy, xx);
    copy_block(vloc, yy, xy, xy, yy);
    compute(zz, xy);
    copy_block(vloc, xy, xy, yy, xx);
    copy_block(vloc, xz, xy, yz, xx);
    copy_block(vloc, yz, xy, xz, yy);
    for (int b = 0; b < 6; ++b) compute(b, xz);
    copy_block(vloc, xx, yz, xy, xz);
    compute(yy, yz);
    compute(zz, yz);
    copy_block(vloc, xy, yz, yy, xz);
    copy_block(vloc, xz, yz, yz, xz);
    compute(yz, yz);
  }
}

}  // namespace

}  // namespace integrals::eri::pieces

void int2dpdp1(double* L, const double* Y0, const double* Y1, const double* Y2, const double* Y3,
               const double* Y4, const double* Y5, const double* Y6, const double* cdx,
               const double* cdz) {
  const double* Y[7] = {Y0, Y1, Y2, Y3, Y4, Y5, Y6};
  integrals::eri::pieces::axis_piece(1, L, Y, *cdx, *cdz);
}

void int2dddp1(double* L, const double* Y0, const double* Y1, const double* Y2, const double* Y3,
               const double* Y4, const double* Y5, const double* Y6, const double* Y7,
               const double* cdx, const double* cdz) {
  const double* Y[8] = {Y0, Y1, Y2, Y3, Y4, Y5, Y6, Y7};
  integrals::eri::pieces::axis_piece(2, L, Y, *cdx, *cdz);
}

#define VOD_DDDD_PIECE(name, piece)                                                                    \
  void name(double* vloc, const double* r0, const double* r1, const double* r2, const double* r3,     \
            const double* r4, const double* r5, const double* r6, const double* r7, const double* r8, \
            const double* cdx, const double* cdz) {                                                   \
    const double* r[9] = {r0, r1, r2, r3, r4, r5, r6, r7, r8};                                        \
    integrals::eri::pieces::dddd_piece(piece, vloc, r, *cdx, *cdz);                                   \
  }
VOD_DDDD_PIECE(int2dddd1, 1)
VOD_DDDD_PIECE(int2dddd2, 2)
VOD_DDDD_PIECE(int2dddd3, 3)
#undef VOD_DDDD_PIECE
