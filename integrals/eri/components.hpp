// Cartesian and pure components of a shell, shared by both integral paths.
//
// Cartesian components of degree l are x^a y^b z^c, a + b + c = l, ordered by
// decreasing a and, for equal a, decreasing b (x, y, z; xx, xy, xz, yy, yz, zz;
// ...).  A shell returns either these components, each normalised like x^l
// (factor sqrt((2l-1)!!/((2a-1)!!(2b-1)!!(2c-1)!!))), or the 2l+1 real solid
// harmonics S(l, m), m = -l..l, normalised likewise.
#pragma once

#include <array>
#include <cstdint>

namespace integrals::eri {

inline constexpr int kMaxL = 6;          // highest angular momentum of a shell
inline constexpr int kMaxCart = 28;      // Cartesian components of an l = 6 shell

constexpr int ncart(int l) { return (l + 1) * (l + 2) / 2; }

struct CartExp {
  int x, y, z;
};

// Exponents of Cartesian component c (0-based) of degree l.
constexpr CartExp cart_exp(int l, int c) {
  int a = l;
  while (c > l - a) {
    c -= l - a + 1;
    --a;
  }
  return {a, l - a - c, c};
}

// Position (0-based) of x^a y^b z^c among the components of degree a + b + c.
constexpr int cart_index(int a, int b, int c) {
  const int l = a + b + c;
  return (l - a) * (l - a + 1) / 2 + c;
}

// Scale of Cartesian component c of degree l relative to x^l:
// sqrt((2l-1)!!/((2a-1)!!(2b-1)!!(2c-1)!!)), 1 for l <= 1.
double cart_scale(int l, int c);

// Linear map from the unscaled Cartesian values of a shell to the components
// it returns: out(o) = sum_c map[o * ncart(l) + c] * cart(c), o < ncomp.
// ncomp 1 or 3 (s, p) is the identity, ncart(l) the normalised Cartesian set,
// 2l+1 the pure set.  Returns false for any other count.
bool component_map(int l, int ncomp, double* map);

}  // namespace integrals::eri

namespace integrals::eri {

// Applies one linear map per index to a block src(i4, i3, i2, i1) (i4
// fastest, extents n[3], n[2], n[1], n[0]) and stores the result at
// dst[sum_s o_s * dstride[s]].  map[s] is m[s] x n[s] row-major, or null for
// the identity (then m[s] <= n[s] and the first m[s] values are taken).
// scratch: 2 * prod_s max(n[s], m[s]) doubles.
void transform_store(const double* src, const int n[4], const double* const map[4], const int m[4],
                     double* dst, const int64_t dstride[4], double* scratch);

}  // namespace integrals::eri
