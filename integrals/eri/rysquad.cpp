#include "integrals/eri/rysquad.hpp"

#include <cmath>

#include "foundation/stop.hpp"
#include "integrals/eri/eri.h"

namespace integrals::eri {

namespace rysgrid {
#include "integrals/eri/rys_tables.inc"
}  // namespace rysgrid

namespace {

// How X maps to an interval of the fit tables.
enum class Scheme { centred3, width3, width5, three_widths };

struct RysShape {
  int ncoef;          // C: coefficients per polynomial
  int nint;           // K: intervals
  double bound;       // asymptotic form from here on
  int b1;             // start of the correction band (three_widths only)
  Scheme scheme;
  const double* t;    // (C, n, K) node fits
  const double* w;    // (C, n, K) weight fits
  const double* r;    // asymptotic node constants
  const double* big_w;  // asymptotic weight constants
};

using namespace rysgrid;
constexpr RysShape kShape[kMaxRysNodes] = {
    {15, 12, 34.5, 0, Scheme::centred3, t1, w1, r1, W1},
    {15, 14, 42, 0, Scheme::width3, t2, w2, r2, W2},
    {15, 16, 48, 0, Scheme::width3, t3, w3, r3, W3},
    {15, 18, 54, 0, Scheme::width3, t4, w4, r4, W4},
    {15, 19, 57, 0, Scheme::width3, t5, w5, r5, W5},
    {18, 13, 65, 0, Scheme::width5, t6, w6, r6, W6},
    {18, 14, 70, 0, Scheme::width5, t7, w7, r7, W7},
    {18, 12, 79, 40, Scheme::three_widths, t8, w8, r8, W8},
    {18, 12, 79, 40, Scheme::three_widths, t9, w9, r9, W9},
    {18, 13, 84, 45, Scheme::three_widths, t10, w10, r10, W10},
    {18, 14, 89, 50, Scheme::three_widths, t11, w11, r11, W11},
    {18, 15, 94, 55, Scheme::three_widths, t12, w12, r12, W12},
    {18, 16, 99, 60, Scheme::three_widths, t13, w13, r13, W13},
};

static_assert(sizeof(t13) / sizeof(double) == 18 * 13 * 16);

}  // namespace

void rysquad(double x, double* t, double* w, int n) {
  if (n < 1 || n > kMaxRysNodes) foundation::stop("Subroutine rysroot supports up to nroots=13");
  // A negative X would select an interval outside the tables.
  if (x < 0.0) foundation::stop_with("rysquad: negative argument X =", x);
  const RysShape& s = kShape[n - 1];
  // NaN fails this test too and takes the asymptotic form (NaN out, no table read).
  if (!(x < s.bound)) {
    const double a = 1.0 / std::sqrt(x);
    for (int i = 0; i < n; ++i) {
      t[i] = s.r[i] * a * a;
      w[i] = s.big_w[i] * a;
    }
    return;
  }
  int k = 0;
  double u = 0.0;
  bool band = false;
  switch (s.scheme) {
    case Scheme::centred3:
      k = static_cast<int>(std::lround(x * 0.3333333333333333));
      u = x - 3.0 * k;
      break;
    case Scheme::width3:
      k = static_cast<int>(x * 0.3333333333333333);
      u = x - 3.0 * k;
      break;
    case Scheme::width5:
      k = static_cast<int>(x * 0.2);
      u = x - 5.0 * k;
      break;
    case Scheme::three_widths: {
      const int k1 = s.b1 / 5;
      if (x < s.b1) {
        k = static_cast<int>(x * 0.2);
        u = x - 5.0 * k;
      } else if (x < s.b1 + 15) {
        const double y = x - s.b1;
        k = k1 + static_cast<int>(y * 0.1333333333333333);
        u = y - 7.5 * (k - k1);
        band = true;
      } else {
        const double y = x - (s.b1 + 15);
        k = k1 + 2 + static_cast<int>(y * 0.08333333333333333);
        u = y - 12.0 * (k - k1 - 2);
        band = true;
      }
      break;
    }
  }
  if (k >= s.nint) k = s.nint - 1;  // rounding at the bound stays inside the table
  const int c = s.ncoef;
  const double* tk = s.t + static_cast<int64_t>(k) * c * n;
  const double* wk = s.w + static_cast<int64_t>(k) * c * n;
  for (int i = 0; i < n; ++i) {
    double pt = tk[i * c];
    double pw = wk[i * c];
    for (int j = 1; j < c; ++j) {
      pt = pt * u + tk[i * c + j];
      pw = pw * u + wk[i * c + j];
    }
    t[i] = pt;
    w[i] = pw;
  }
  if (band) {
    const double a = 1.0 / std::sqrt(x);
    for (int i = 0; i < n; ++i) {
      t[i] = s.r[i] * a * a + t[i];
      w[i] = s.big_w[i] * a + w[i];
    }
  }
}

}  // namespace integrals::eri

void rysquad(const double* x_, double* t_, double* w_, const int32_t* n_) {
  const double x = *x_;  // in: Rys argument rho |PQ|^2 >= 0
  const int n = *n_;     // in: number of nodes, 1..13
  double* t = t_;        // out (n): nodes u_i, descending
  double* w = w_;        // out (n): weights
  integrals::eri::rysquad(x, t, w, n);
}
