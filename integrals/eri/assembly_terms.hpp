// Terms of the Hermite expansion of a product of two Cartesian Gaussian
// factors about their product centre, for the assembly routines: the
// one-dimensional coefficients from the recurrence
//   E^(i+1,j)_t = s E^(i,j)_(t-1) + X1 E^(i,j)_t + (t+1) E^(i,j)_(t+1)
// (and the same in j with X2), kept as integer multiples of monomials
// s^ns X1^n1 X2^n2, then multiplied over x, y and z.
#pragma once

#include <array>
#include <cstdint>

namespace integrals::eri::pieces {

// Position of the Hermite index (t, u, v) of degree n = t + u + v in its
// list: degree 2 in the d order xx, yy, zz, xy, xz, yz, every other degree
// by t descending, then u descending.
inline int herm_position(int t, int u, int v) {
  const int n = t + u + v;
  if (n == 2) {
    if (t == 2) return 0;
    if (u == 2) return 1;
    if (v == 2) return 2;
    if (t == 1 && u == 1) return 3;
    return t == 1 ? 4 : 5;
  }
  return (n - t) * (n - t + 1) / 2 + (n - t - u);
}
inline int ncomp_herm(int n) { return (n + 1) * (n + 2) / 2; }

// Powers cdx^p cdz^q, p, q <= 4.
struct Powers {
  double v[5][5];
  Powers(double cdx, double cdz) {
    double px = 1.0;
    for (int p = 0; p <= 4; ++p) {
      double pz = 1.0;
      for (int q = 0; q <= 4; ++q) {
        v[p][q] = px * pz;
        pz *= cdz;
      }
      px *= cdx;
    }
  }
  double at(int p, int q) const { return v[p][q]; }
};

// One-dimensional coefficients: c[t][ns][n1][n2] for exponents i, j <= 2.
struct Coef1d {
  int c[5][5][3][3] = {};
};

inline Coef1d coef1d(int i, int j, bool offsets) {
  Coef1d e;
  e.c[0][0][0][0] = 1;
  const auto raise = [offsets](const Coef1d& a, int which) {
    Coef1d b;
    for (int t = 0; t <= 4; ++t)
      for (int s = 0; s <= 4; ++s)
        for (int n1 = 0; n1 <= 2; ++n1)
          for (int n2 = 0; n2 <= 2; ++n2) {
            const int x = a.c[t][s][n1][n2];
            if (x == 0) continue;
            if (t < 4 && s < 4) b.c[t + 1][s + 1][n1][n2] += x;
            if (offsets) {
              if (which == 1) b.c[t][s][n1 + 1][n2] += x;
              else b.c[t][s][n1][n2 + 1] += x;
            }
            if (t > 0) b.c[t - 1][s][n1][n2] += t * x;
          }
    return b;
  };
  for (int k = 0; k < i; ++k) e = raise(e, 1);
  for (int k = 0; k < j; ++k) e = raise(e, 2);
  return e;
}

struct Term {
  int h[3];          // Hermite index
  int ns, nx1, nx2;  // powers of s and of the offsets to centres 1 and 2
  int cdx, cdz;      // powers of the centre distance components (ket)
  int coef;          // integer factor
};

struct TermList {
  int n = 0;
  std::array<Term, 512> t{};
};

// Terms of the product of the factor with exponents e1 on centre 1 and e2
// on centre 2.  Bra: centres on the z axis, offsets only in z.  Ket: the
// centre distance has no y component, offsets in x and z, each carrying one
// power of that component.
inline TermList product_terms(const int* e1, const int* e2, bool bra) {
  Coef1d d[3];
  for (int k = 0; k < 3; ++k) d[k] = coef1d(e1[k], e2[k], bra ? k == 2 : k != 1);
  TermList out;
  const auto visit = [&](int k, auto&& fn) {
    for (int t = 0; t <= 4; ++t)
      for (int s = 0; s <= 4; ++s)
        for (int n1 = 0; n1 <= 2; ++n1)
          for (int n2 = 0; n2 <= 2; ++n2)
            if (d[k].c[t][s][n1][n2] != 0) fn(t, s, n1, n2, d[k].c[t][s][n1][n2]);
  };
  visit(0, [&](int tx, int sx, int ax, int bx, int cx) {
    visit(1, [&](int ty, int sy, int ay, int by, int cy) {
      visit(2, [&](int tz, int sz, int az, int bz, int cz) {
        Term& r = out.t[out.n++];
        r.h[0] = tx;
        r.h[1] = ty;
        r.h[2] = tz;
        r.ns = sx + sy + sz;
        r.nx1 = ax + ay + az;
        r.nx2 = bx + by + bz;
        r.cdx = ax + bx;
        r.cdz = az + bz;
        r.coef = cx * cy * cz;
      });
    });
  });
  return out;
}

}  // namespace integrals::eri::pieces
