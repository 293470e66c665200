/*
 * Evaluates contracted two-electron integrals by expanding each primitive pair in Hermite
 * Gaussians and contracting the two expansions with derivatives of the Coulomb kernel. For each
 * surviving primitive quartet, the Boys values seed a recursion for those derivatives, and the
 * result is added into one packed block. The component order set by cart_exponents fixes the
 * layout of that block, and callers must walk it in the same order. Component norms are left out
 * of the block and offered separately.
 */
#include "integrals/eri/reference_eri.hpp"

#include <cmath>

namespace eri_test {

using LD = long double;

std::vector<LD> boys_reference(int mmax, LD t) {
  std::vector<LD> f(mmax + 1);
  if (t < 35.0L) {
    // F_M(T) = exp(-T) sum_k (2T)^k / ((2M+1)(2M+3)...(2M+2k+1)), then the
    // downward recursion F_m = (2T F_(m+1) + exp(-T)) / (2m+1), stable.
    LD term = 1.0L / (2 * mmax + 1), sum = term;
    // Terms grow while 2T exceeds 2 mmax + 2k + 1, so near T = 35 with mmax = 0 they peak around k
    // = 35 and then fall fast; 400 is only a ceiling. All terms are positive, so the sum suffers
    // no cancellation.
    for (int k = 1; k < 400; ++k) {
      term *= 2.0L * t / (2 * mmax + 2 * k + 1);
      sum += term;
      if (term < sum * 1e-22L) break;
    }
    const LD e = std::exp(-t);
    f[mmax] = e * sum;
    for (int m = mmax - 1; m >= 0; --m) f[m] = (2.0L * t * f[m + 1] + e) / (2 * m + 1);
  } else {
    const LD pi = 3.141592653589793238462643383279502884L;
    f[0] = 0.5L * std::sqrt(pi / t) * std::erf(std::sqrt(t));
    const LD e = std::exp(-t);
    // Going up multiplies an error in F_m by (2m+1)/(2T), which stays below 1 while m < T - 1/2.
    // From T = 35 that covers m up to 34; at small T the same recursion would lose digits.
    for (int m = 0; m < mmax; ++m) f[m + 1] = ((2 * m + 1) * f[m] - e) / (2.0L * t);
  }
  return f;
}

int ncart(int l) { return (l + 1) * (l + 2) / 2; }

// Counts through the components until it reaches c. For l = 2 the order is xx, xy, xz, yy, yz, zz,
// so c = 3 gives {0, 2, 0}. An index outside the shell gives {-1, -1, -1}.
std::array<int, 3> cart_exponents(int l, int c) {
  int i = 0;
  for (int a = l; a >= 0; --a)
    for (int b = l - a; b >= 0; --b, ++i)
      if (i == c) return {a, b, l - a - b};
  return {-1, -1, -1};
}

// The double factorial of -1 comes out as 1, so exponents of zero need no special case. For l = 2,
// xx gives sqrt(3/3) = 1 and xy gives sqrt(3/1) = sqrt(3).
long double cart_norm(int l, int c) {
  auto df = [](int n) {
    LD f = 1.0L;
    for (int k = n; k > 1; k -= 2) f *= k;
    return f;
  };
  const auto e = cart_exponents(l, c);
  return std::sqrt(df(2 * l - 1) / (df(2 * e[0] - 1) * df(2 * e[1] - 1) * df(2 * e[2] - 1)));
}

namespace {

// Hermite expansion coefficients E[i][j][t] of one direction.
std::vector<LD> hermite_e(int la, int lb, LD pa, LD pb, LD p) {
  // t runs to la + lb at most, and every (i, j) gets the same stride, so entries with t > i + j
  // stay zero. The contraction in reference_block repeats this index formula and must change with
  // it.
  const int nt = la + lb + 1;
  std::vector<LD> e((la + 1) * (lb + 1) * nt, 0.0L);
  auto E = [&](int i, int j, int t) -> LD& { return e[(i * (lb + 1) + j) * nt + t]; };
  // Neighbours outside 0..i+j count as zero, which also keeps t - 1 and t + 1 from reading another
  // (i, j) row.
  auto get = [&](int i, int j, int t) -> LD { return (t < 0 || t > i + j) ? 0.0L : E(i, j, t); };
  // The Gaussian product factor exp(-ab|AB|^2/p) is not included here; the caller applies it once
  // per pair, not once per direction.
  E(0, 0, 0) = 1.0L;
  for (int i = 0; i <= la; ++i)
    for (int j = 0; j <= lb; ++j) {
      if (i == 0 && j == 0) continue;
      for (int t = 0; t <= i + j; ++t) {
        // Raises i when it can and j only from i = 0, so each entry needs just rows already
        // filled. From E(0,0,0) = 1 this gives E(1,0,0) = pa and E(1,0,1) = 1/(2p).
        if (i > 0)
          E(i, j, t) = get(i - 1, j, t - 1) / (2 * p) + pa * get(i - 1, j, t) + (t + 1) * get(i - 1, j, t + 1);
        else
          E(i, j, t) = get(i, j - 1, t - 1) / (2 * p) + pb * get(i, j - 1, t) + (t + 1) * get(i, j - 1, t + 1);
      }
    }
  return e;
}

}  // namespace

// Loops over primitive pairs of the bra, then of the ket, and adds each quartet into the block.
// The Hermite coefficients of the bra are computed once per bra pair and reused for all its ket
// pairs. If screening drops every pair, the block stays zero.
std::vector<LD> reference_block(const std::array<Shell, 4>& sh, double cut) {
  const LD pi = 3.141592653589793238462643383279502884L;
  int nc[4];
  for (int s = 0; s < 4; ++s) nc[s] = ncart(sh[s].l);
  std::vector<LD> out(nc[0] * nc[1] * nc[2] * nc[3], 0.0L);
  const int L = sh[0].l + sh[1].l + sh[2].l + sh[3].l;
  const int n1 = L + 1;
  auto dist2 = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
    LD s = 0;
    // Widening before the subtraction keeps the coordinate difference in long double.
    for (int x = 0; x < 3; ++x) s += (LD(a[x]) - b[x]) * (LD(a[x]) - b[x]);
    return s;
  };
  const LD ab2 = dist2(sh[0].centre, sh[1].centre), cd2 = dist2(sh[2].centre, sh[3].centre);
  for (size_t ia = 0; ia < sh[0].expnt.size(); ++ia)
    for (size_t ib = 0; ib < sh[1].expnt.size(); ++ib) {
      const LD a = sh[0].expnt[ia], b = sh[1].expnt[ib], p = a + b;
      // The tested value is the exponent of the factor in kab, so cut = 30 drops pairs scaled by
      // less than about 1e-13. The comparison is strict: with cut = 0 a pair on one centre still
      // passes.
      if (a * b * ab2 / p > cut) continue;
      LD P[3], PA[3], PB[3];
      for (int x = 0; x < 3; ++x) {
        P[x] = (a * sh[0].centre[x] + b * sh[1].centre[x]) / p;
        PA[x] = P[x] - sh[0].centre[x];
        PB[x] = P[x] - sh[1].centre[x];
      }
      std::vector<LD> eab[3];
      for (int x = 0; x < 3; ++x) eab[x] = hermite_e(sh[0].l, sh[1].l, PA[x], PB[x], p);
      const LD kab = LD(sh[0].coef[ia]) * sh[1].coef[ib] * std::exp(-a * b * ab2 / p);
      for (size_t ic = 0; ic < sh[2].expnt.size(); ++ic)
        for (size_t id = 0; id < sh[3].expnt.size(); ++id) {
          const LD c = sh[2].expnt[ic], d = sh[3].expnt[id], q = c + d;
          if (c * d * cd2 / q > cut) continue;
          LD Q[3], QC[3], QD[3], PQ[3];
          for (int x = 0; x < 3; ++x) {
            Q[x] = (c * sh[2].centre[x] + d * sh[3].centre[x]) / q;
            QC[x] = Q[x] - sh[2].centre[x];
            QD[x] = Q[x] - sh[3].centre[x];
            PQ[x] = P[x] - Q[x];
          }
          std::vector<LD> ecd[3];
          for (int x = 0; x < 3; ++x) ecd[x] = hermite_e(sh[2].l, sh[3].l, QC[x], QD[x], q);
          const LD alpha = p * q / (p + q);
          const LD T = alpha * (PQ[0] * PQ[0] + PQ[1] * PQ[1] + PQ[2] * PQ[2]);
          const auto F = boys_reference(L, T);
          // R[n][t][u][v] by the Hermite recursion from R^(n)_000 = (-2 alpha)^n F_n.
          std::vector<LD> R(n1 * n1 * n1 * n1, 0.0L);
          auto r = [&](int n, int t, int u, int v) -> LD& { return R[((n * n1 + t) * n1 + u) * n1 + v]; };
          // Order n reads only order n + 1, hence the descent from L. Each order needs t + u + v
          // up to L - n, and the contraction uses n = 0 alone.
          for (int n = L; n >= 0; --n) {
            r(n, 0, 0, 0) = std::pow(-2 * alpha, n) * F[n];
            for (int t = 0; t <= L - n; ++t)
              for (int u = 0; u <= L - n - t; ++u)
                for (int v = 0; v <= L - n - t - u; ++v) {
                  // The (0,0,0) entry was seeded above and has no lower index to recur from.
                  if (t + u + v == 0) continue;
                  LD val;
                  if (t > 0)
                    val = (t > 1 ? (t - 1) * r(n + 1, t - 2, u, v) : 0.0L) + PQ[0] * r(n + 1, t - 1, u, v);
                  else if (u > 0)
                    val = (u > 1 ? (u - 1) * r(n + 1, t, u - 2, v) : 0.0L) + PQ[1] * r(n + 1, t, u - 1, v);
                  else
                    val = (v > 1 ? (v - 1) * r(n + 1, t, u, v - 2) : 0.0L) + PQ[2] * r(n + 1, t, u, v - 1);
                  r(n, t, u, v) = val;
                }
          }
          // kab already holds the bra coefficients and exponential, so only the ket's are added
          // here.
          const LD pref = 2 * std::pow(pi, 2.5L) / (p * q * std::sqrt(p + q)) * kab *
                          LD(sh[2].coef[ic]) * sh[3].coef[id] * std::exp(-c * d * cd2 / q);
          int o = 0;
          for (int c1 = 0; c1 < nc[0]; ++c1)
            for (int c2 = 0; c2 < nc[1]; ++c2)
              for (int c3 = 0; c3 < nc[2]; ++c3)
                for (int c4 = 0; c4 < nc[3]; ++c4, ++o) {
                  const auto e1 = cart_exponents(sh[0].l, c1), e2 = cart_exponents(sh[1].l, c2);
                  const auto e3 = cart_exponents(sh[2].l, c3), e4 = cart_exponents(sh[3].l, c4);
                  auto E = [&](const std::vector<LD>& e, int lb, int ntot, int i, int j, int t) {
                    return e[(i * (lb + 1) + j) * (ntot + 1) + t];
                  };
                  const int lab = sh[0].l + sh[1].l, lcd = sh[2].l + sh[3].l;
                  LD sum = 0.0L;
                  for (int t = 0; t <= e1[0] + e2[0]; ++t)
                    for (int u = 0; u <= e1[1] + e2[1]; ++u)
                      for (int v = 0; v <= e1[2] + e2[2]; ++v) {
                        const LD ea = E(eab[0], sh[1].l, lab, e1[0], e2[0], t) *
                                      E(eab[1], sh[1].l, lab, e1[1], e2[1], u) *
                                      E(eab[2], sh[1].l, lab, e1[2], e2[2], v);
                        // Many products vanish, for example when the centres of a pair share a
                        // coordinate; skipping them saves the three inner loops.
                        if (ea == 0.0L) continue;
                        for (int tt = 0; tt <= e3[0] + e4[0]; ++tt)
                          for (int uu = 0; uu <= e3[1] + e4[1]; ++uu)
                            for (int vv = 0; vv <= e3[2] + e4[2]; ++vv) {
                              const LD ec = E(ecd[0], sh[3].l, lcd, e3[0], e4[0], tt) *
                                            E(ecd[1], sh[3].l, lcd, e3[1], e4[1], uu) *
                                            E(ecd[2], sh[3].l, lcd, e3[2], e4[2], vv);
                              // The kernel depends on P - Q, so each derivative with respect to Q
                              // is minus the one with respect to P. A ket order of tt + uu + vv =
                              // 3 therefore gives -1.
                              const LD sign = (tt + uu + vv) % 2 ? -1.0L : 1.0L;
                              sum += ea * ec * sign * r(0, t + tt, u + uu, v + vv);
                            }
                      }
                  // Adding, not assigning, is what sums the contraction over primitive quartets.
                  out[o] += pref * sum;
                }
        }
    }
  return out;
}

}  // namespace eri_test
