// Rys-quadrature path of the quartet integrals, for any l <= 6 per shell.
//
// Per primitive quartet the Rys argument X = rho |PQ|^2 gives n = L/2 + 1
// nodes u_r and weights w_r (L the sum of the four l); per node the one-axis
// integrals follow from the two-index recurrences of Rys, Dupuis and King
// (J. Comput. Phys. 21, 144 (1976)) and the transfer relations to shells 1
// and 3; their products, summed over nodes and primitive quartets, give the
// contracted Cartesian block, which is finally converted to the requested
// components.
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/array_view.hpp"
#include "foundation/stop.hpp"
#include "integrals/eri/components.hpp"
#include "integrals/eri/eri.h"
#include "integrals/eri/rys.hpp"
#include "integrals/eri/rysquad.hpp"

namespace integrals::eri {

namespace {

constexpr double kTwoPi52 = 34.98683665524973;  // 2 pi^(5/2)

// Retained primitive pairs of two shells: data (x, 1/(2x), K), centre, offset
// from the second centre.  Returns the count.
int pair_list(const double* ea, const double* ca, int na, const double* eb, const double* cb,
              int nb, const double* a, const double* b, double cut, double scale, double* data,
              double* centre, double* offset) {
  const double ab2 = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]);
  int n = 0;
  for (int i = 0; i < na; ++i) {
    for (int j = 0; j < nb; ++j) {
      const double p = ea[i] + eb[j];
      const double t = ea[i] * eb[j] * (1.0 / p) * ab2;
      if (!(t < cut)) continue;
      data[3 * n] = p;
      data[3 * n + 1] = 0.5 / p;
      data[3 * n + 2] = ca[i] * scale * cb[j] * std::exp(-t) / p;
      for (int x = 0; x < 3; ++x) {
        centre[3 * n + x] = (ea[i] * a[x] + eb[j] * b[x]) / p;
        offset[3 * n + x] = centre[3 * n + x] - b[x];
      }
      ++n;
    }
  }
  return n;
}

// One-axis integrals of one node, I(e4, e3, e2, e1) with e1 slowest, for
// (x-A)^e1 (x-B)^e2 | (x-C)^e3 (x-D)^e4.
struct AxisShape {
  int l1, l2, l3, l4;
  int n12, n34;  // l1 + l2, l3 + l4
  int size() const { return (l1 + 1) * (l2 + 1) * (l3 + 1) * (l4 + 1); }
};

// g: scratch of (n12+1)(l3+1)(n34+1) + (n12+1)(l3+1)(l4+1)(l1+1) doubles.
void axis_integrals(const AxisShape& s, double g00, double b00, double b10, double b01,
                    double c00, double cp00, double ab, double cd, double* g, double* out) {
  const int nk = s.n34 + 1, n3 = s.l3 + 1, n2 = s.n12 + 1;
  // G(k, e3, n): power k on D, e3 on C, n on B; k fastest.
  auto G = [&](int n, int e3, int k) -> double& { return g[(n * n3 + e3) * nk + k]; };
  G(0, 0, 0) = g00;
  for (int k = 0; k < s.n34; ++k)
    G(0, 0, k + 1) = cp00 * G(0, 0, k) + (k ? k * b01 * G(0, 0, k - 1) : 0.0);
  for (int n = 0; n < s.n12; ++n)
    G(n + 1, 0, 0) = c00 * G(n, 0, 0) + (n ? n * b10 * G(n - 1, 0, 0) : 0.0);
  if (s.n34 >= 1)
    for (int n = 0; n < s.n12; ++n)
      G(n + 1, 0, 1) = c00 * G(n, 0, 1) + (n ? n * b10 * G(n - 1, 0, 1) : 0.0) + b00 * G(n, 0, 0);
  for (int n = 1; n <= s.n12; ++n)
    for (int k = 1; k < s.n34; ++k)
      G(n, 0, k + 1) = cp00 * G(n, 0, k) + k * b01 * G(n, 0, k - 1) + n * b00 * G(n - 1, 0, k);
  // Ket transfer: (x-C)^(e3+1) (x-D)^e4 = (x-C)^e3 (x-D)^(e4+1) - CD (x-C)^e3 (x-D)^e4.
  for (int n = 0; n <= s.n12; ++n)
    for (int e3 = 0; e3 < s.l3; ++e3)
      for (int e4 = 0; e4 + e3 < s.n34; ++e4)
        G(n, e3 + 1, e4) = G(n, e3, e4 + 1) - cd * G(n, e3, e4);
  // Bra transfer into H(e4, e3, e2, e1), e2 up to n12 - e1 while it runs.
  double* h = g + n2 * n3 * nk;
  const int h4 = s.l4 + 1, h3 = n3, h2 = n2;
  auto H = [&](int e1, int e2, int e3, int e4) -> double& {
    return h[((e1 * h2 + e2) * h3 + e3) * h4 + e4];
  };
  for (int e2 = 0; e2 <= s.n12; ++e2)
    for (int e3 = 0; e3 <= s.l3; ++e3)
      for (int e4 = 0; e4 <= s.l4; ++e4) H(0, e2, e3, e4) = G(e2, e3, e4);
  for (int e1 = 0; e1 < s.l1; ++e1)
    for (int e2 = 0; e2 + e1 < s.n12; ++e2)
      for (int e3 = 0; e3 <= s.l3; ++e3)
        for (int e4 = 0; e4 <= s.l4; ++e4)
          H(e1 + 1, e2, e3, e4) = H(e1, e2 + 1, e3, e4) - ab * H(e1, e2, e3, e4);
  int o = 0;
  for (int e1 = 0; e1 <= s.l1; ++e1)
    for (int e2 = 0; e2 <= s.l2; ++e2)
      for (int e3 = 0; e3 <= s.l3; ++e3)
        for (int e4 = 0; e4 <= s.l4; ++e4) out[o++] = H(e1, e2, e3, e4);
}

}  // namespace

void int2rys2(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut, double* cartblk, double* brapair, double* ketpair,
              double* bracen, double* ketcen, double* braoff, double* ketoff, const int32_t* nc) {
  const double* A = xyz;
  const double* B = xyz + 3;
  const double* C = xyz + 6;
  const double* D = xyz + 9;
  const AxisShape s{l[0], l[1], l[2], l[3], l[0] + l[1], l[2] + l[3]};
  const int nroots = (l[0] + l[1] + l[2] + l[3]) / 2 + 1;
  const int64_t nw = int64_t{nc[0]} * nc[1] * nc[2] * nc[3];
  std::fill(cartblk, cartblk + nw, 0.0);

  const int nket = pair_list(expnt + 2 * mxprsh, coef + 2 * mxprsh, nprim[2], expnt + 3 * mxprsh,
                             coef + 3 * mxprsh, nprim[3], C, D, cut, kTwoPi52, ketpair, ketcen,
                             ketoff);
  const int nbra = pair_list(expnt, coef, nprim[0], expnt + mxprsh, coef + mxprsh, nprim[1], A, B,
                             cut, 1.0, brapair, bracen, braoff);

  if (nbra > 0 && nket > 0) {
    const int na = s.size();
    const int gsize = (s.n12 + 1) * (s.l3 + 1) * (s.n34 + 1) + (s.n12 + 1) * (s.l3 + 1) *
                                                                   (s.l4 + 1) * (s.l1 + 1);
    // One-axis integrals of every node of the current quartet, (na, 3, nroots).
    // Written before it is read: no clearing.
    const std::unique_ptr<double[]> work(new double[static_cast<size_t>(gsize) + static_cast<size_t>(na) * 3 * nroots]);
    double* g = work.get();
    double* ax = g + gsize;
    double ab[3], cd[3];
    for (int x = 0; x < 3; ++x) {
      ab[x] = A[x] - B[x];
      cd[x] = C[x] - D[x];
    }
    // Component exponents as offsets into the one-axis tables.
    int off[4][kMaxCart][3];
    const int stride[4] = {(s.l2 + 1) * (s.l3 + 1) * (s.l4 + 1), (s.l3 + 1) * (s.l4 + 1),
                           s.l4 + 1, 1};
    for (int sh = 0; sh < 4; ++sh)
      for (int c = 0; c < nc[sh]; ++c) {
        const CartExp e = cart_exp(l[sh], c);
        off[sh][c][0] = e.x * stride[sh];
        off[sh][c][1] = e.y * stride[sh];
        off[sh][c][2] = e.z * stride[sh];
      }
    double u[kMaxRysNodes], w[kMaxRysNodes];
    for (int i = 0; i < nbra; ++i) {
      const double p = brapair[3 * i], oo2p = brapair[3 * i + 1], kab = brapair[3 * i + 2];
      for (int j = 0; j < nket; ++j) {
        const double q = ketpair[3 * j], oo2q = ketpair[3 * j + 1], kcd = ketpair[3 * j + 2];
        const double sinv = 1.0 / (p + q);
        double pq[3];
        for (int x = 0; x < 3; ++x) pq[x] = bracen[3 * i + x] - ketcen[3 * j + x];
        const double X = (pq[0] * pq[0] + pq[1] * pq[1] + pq[2] * pq[2]) * (p * q * sinv);
        rysquad(X, u, w, nroots);
        const double pref = kab * kcd * std::sqrt(sinv);
        for (int r = 0; r < nroots; ++r) {
          const double b00 = u[r] * sinv * 0.5;
          const double b10 = oo2p - u[r] * q * sinv * oo2p;
          const double b01 = oo2q - u[r] * p * sinv * oo2q;
          for (int x = 0; x < 3; ++x) {
            const double c00 = braoff[3 * i + x] - u[r] * q * sinv * pq[x];
            const double cp00 = ketoff[3 * j + x] + u[r] * p * sinv * pq[x];
            const double g00 = x == 0 ? pref : (x == 1 ? 1.0 : w[r]);
            axis_integrals(s, g00, b00, b10, b01, c00, cp00, ab[x], cd[x], g,
                           ax + (static_cast<int64_t>(r) * 3 + x) * na);
          }
        }
        // Sum over nodes of the products of the three axis factors.
        double* wp = cartblk;
        for (int c1 = 0; c1 < nc[0]; ++c1)
          for (int c2 = 0; c2 < nc[1]; ++c2)
            for (int c3 = 0; c3 < nc[2]; ++c3) {
              int o[3];
              for (int x = 0; x < 3; ++x) o[x] = off[0][c1][x] + off[1][c2][x] + off[2][c3][x];
              for (int c4 = 0; c4 < nc[3]; ++c4, ++wp) {
                double sum = 0.0;
                for (int r = 0; r < nroots; ++r) {
                  const double* a = ax + static_cast<int64_t>(r) * 3 * na;
                  sum += a[o[0] + off[3][c4][0]] * a[na + o[1] + off[3][c4][1]] *
                         a[2 * na + o[2] + off[3][c4][2]];
                }
                *wp += sum;
              }
            }
      }
    }
  }
  store_components(cartblk, l, nc, ncomp, v, maxdim);
}

void int2rys(double* v, const double* expnt, const double* coef, const double* xyz,
             const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
             int64_t mxprsh, double cut) {
  if (mxprsh > kMaxPrim) foundation::stop(" Error! Parameter mxprsh2 in int2rys is small!");
  if (maxdim > kMaxCart) foundation::stop(" Error! Parameter maxdim2 in int2rys is small!");
  int32_t nc[4];
  for (int s = 0; s < 4; ++s) nc[s] = ncart(l[s]);
  const int64_t nbra = int64_t{nprim[0]} * nprim[1];
  const int64_t nket = int64_t{nprim[2]} * nprim[3];
  // Scratch sized by the quartet at hand, one block per call.
  const std::unique_ptr<double[]> scratch(
      new double[static_cast<size_t>(int64_t{nc[0]} * nc[1] * nc[2] * nc[3] + 9 * nbra + 9 * nket)]);
  double* cart = scratch.get();
  double* bra = cart + int64_t{nc[0]} * nc[1] * nc[2] * nc[3];
  double* ket = bra + 3 * nbra;
  double* bracen = ket + 3 * nket;
  double* ketcen = bracen + 3 * nbra;
  double* braoff = ketcen + 3 * nket;
  double* ketoff = braoff + 3 * nbra;
  int2rys2(v, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut, cart, bra, ket, bracen,
           ketcen, braoff, ketoff, nc);
}

}  // namespace integrals::eri
