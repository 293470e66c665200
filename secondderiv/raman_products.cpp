/*
 * Forms the MO-basis products of field and nuclear amplitudes and carries them to the AO basis.
 * The make_ functions contract over occupied orbitals, with FieldFock or a local Z array holding a
 * half-contracted intermediate where a double sum would otherwise appear. The 2ao functions all go
 * through transform, differing only in whether the right index is occupied and whether the blocks
 * are field pairs. Pair arrays are computed for i <= j and mirrored. Indices start at 1 and the
 * first index runs fastest.
 */
#include "secondderiv/raman_products.hpp"

#include <algorithm>
#include <vector>

namespace secondderiv {
namespace {

// The symmetric field pairs (i <= j) and their storage block i + 3(j-1).
template <class F>
void each_pair(F&& f) {
  // Visits six of the nine combinations: (1,1), (1,2), (2,2), (1,3), (2,3), (3,3).
  for (int32_t j = 1; j <= 3; ++j)
    for (int32_t i = 1; i <= j; ++i) f(i, j);
}

// X_ij(a,q) = sum_p UF(a,p,i) E_j(p,q) and Y_ij(b,q) = sum_p E_j(q,p) UF(b,p,i),
// both (v,o,3,3), over the occupied block of E.
struct FieldFock {
  std::vector<double> x, y;
  int64_t v, o;
  // Widening nvir first keeps the size in 64 bits: 9 * 20000 * 15000 = 2.7e9 would overflow
  // int32_t. y(x) merely gives y the same zeroed size, which relies on x being declared first.
  FieldFock(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 E) : x(9 * int64_t{nvir} * nocc), y(x), v(nvir), o(nocc) {
    // All nine (i,j) are needed, not just i <= j, because the callers add X_ij and X_ji, which
    // differ.
    for (int32_t j = 1; j <= 3; ++j)
      for (int32_t i = 1; i <= 3; ++i)
        for (int64_t q = 1; q <= o; ++q)
          for (int64_t a = 1; a <= v; ++a) {
            // Y uses E with its indices swapped, so nothing here assumes that E is symmetric.
            double sx = 0.0, sy = 0.0;
            for (int64_t p = 1; p <= o; ++p) {
              sx += UF(a, p, i) * E(p, q, j);
              sy += E(q, p, j) * UF(a, p, i);
            }
            X()(a, q, i, j) = sx;
            Y()(a, q, i, j) = sy;
          }
  }
  // The views point into the vectors of this object and are valid only while it lives.
  Arr4 X() { return Arr4(x.data(), v, o, 3, 3); }
  Arr4 Y() { return Arr4(y.data(), v, o, 3, 3); }
};

// Every transform: C_L X C_R^T per block, blocks of 3 directions; `pairs`
// runs the symmetric field pairs (copying (i,j) to (j,i)), else the three
// field directions; `symmetrise` adds the transpose of each AO matrix.
void transform(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, bool occupied_right, bool pairs,
               const double* X, double* out) {
  const int64_t n = corb.extent(1), cols = occupied_right ? nocc : nvir, xblock = 3 * int64_t{nvir} * cols,
                oblock = 3 * n * n;
  auto one = [&](int64_t b) {
    const Arr3 o(out + oblock * b, 3, n, n);
    // Columns count from 1, so nocc + 1 is the first virtual; with nocc = 4 the left side starts
    // at column 5 and an occupied right side at column 1.
    orbital_sandwich(corb, s, nocc + 1, occupied_right ? 1 : nocc + 1, CArr3(X + xblock * b, 3, nvir, cols), o);
    // A virtual-occupied X stores just one of the two off-diagonal blocks; adding the transpose
    // supplies the other.
    if (occupied_right) symaddaouai(o);
  };
  if (!pairs) {
    for (int64_t c = 0; c < 3; ++c) one(c);
    return;
  }
  each_pair([&](int32_t i, int32_t j) {
    // For the pair (1,3), b = 0 + 3*2 = 6 and t = 2 + 0 = 2. On the diagonal both are equal, and
    // the copy is skipped because std::copy_n may not copy a range onto itself.
    const int64_t b = (i - 1) + 3 * (j - 1), t = (j - 1) + 3 * (i - 1);
    one(b);
    if (t != b) std::copy_n(out + oblock * b, oblock, out + oblock * t);
  });
}

}  // namespace

void make_mokpua(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 UR, Arr4 out) {
  for (int32_t c = 1; c <= 3; ++c)
    for (int64_t b = 1; b <= nvir; ++b)
      for (int64_t a = 1; a <= nvir; ++a)
        for (int32_t k = 1; k <= 3; ++k) {
          double sum = 0.0;
          // The second product is the first with a and b exchanged, which makes out symmetric in a
          // and b.
          for (int64_t p = 1; p <= nocc; ++p) sum += UF(a, p, c) * UR(k, b, p) + UF(b, p, c) * UR(k, a, p);
          out(k, a, b, c) = sum;
        }
}

void make_mokpgn(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 Soo, Arr4 out) {
  for (int32_t c = 1; c <= 3; ++c)
    for (int64_t m = 1; m <= nocc; ++m)
      for (int64_t a = 1; a <= nvir; ++a)
        for (int32_t k = 1; k <= 3; ++k) {
          double sum = 0.0;
          // The sum runs over the last index of Soo while m stays free. With one occupied orbital,
          // UF = 0.2 and Soo = 0.5 give -0.5 * 0.1 = -0.05.
          for (int64_t p = 1; p <= nocc; ++p) sum += UF(a, p, c) * Soo(k, m, p);
          out(k, a, m, c) = -0.5 * sum;
        }
}

void make_moejkpua(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 E, CArr3 UR, Arr5 out) {
  // Contracting E with UF beforehand leaves a single sum over q for each element instead of a
  // double sum over p and q.
  FieldFock f(nvir, nocc, UF, E);
  const Arr4 X = f.X(), Y = f.Y();
  each_pair([&](int32_t i, int32_t j) {
    for (int64_t b = 1; b <= nvir; ++b)
      for (int64_t a = 1; a <= nvir; ++a)
        for (int32_t k = 1; k <= 3; ++k) {
          double sum = 0.0;
          for (int64_t q = 1; q <= nocc; ++q)
            sum += (X(a, q, i, j) + X(a, q, j, i)) * UR(k, b, q) + UR(k, a, q) * (Y(b, q, i, j) + Y(b, q, j, i));
          // Exchanging i and j only reorders the addends, so one sum serves both places. For i = j
          // both stores hit the same element, and the sum already counts the product twice.
          out(k, a, b, i, j) = sum;
          out(k, a, b, j, i) = sum;
        }
  });
}

void make_moejkpgn(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 E, CArr3 Soo, Arr5 out) {
  FieldFock f(nvir, nocc, UF, E);
  const Arr4 X = f.X();
  each_pair([&](int32_t i, int32_t j) {
    for (int64_t m = 1; m <= nocc; ++m)
      for (int64_t a = 1; a <= nvir; ++a)
        for (int32_t k = 1; k <= 3; ++k) {
          double sum = 0.0;
          for (int64_t q = 1; q <= nocc; ++q) sum += (X(a, q, i, j) + X(a, q, j, i)) * Soo(k, m, q);
          out(k, a, m, i, j) = -0.5 * sum;
          out(k, a, m, j, i) = -0.5 * sum;
        }
  });
}

void make_moerkpkp(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 eqp, Arr5 out) {
  // Z(k,b,p,j) = sum_q eqp(k,p,q) UF(b,q,j)
  std::vector<double> z(9 * int64_t{nvir} * nocc);
  const Arr4 Z(z.data(), 3, nvir, nocc, 3);
  // Z must be complete for all three directions before the pair loop, which reads both Z_j and
  // Z_i. Only the occupied block of eqp enters.
  for (int32_t j = 1; j <= 3; ++j)
    for (int64_t p = 1; p <= nocc; ++p)
      for (int64_t b = 1; b <= nvir; ++b)
        for (int32_t k = 1; k <= 3; ++k) {
          double sum = 0.0;
          for (int64_t q = 1; q <= nocc; ++q) sum += eqp(k, p, q) * UF(b, q, j);
          Z(k, b, p, j) = sum;
        }
  each_pair([&](int32_t i, int32_t j) {
    for (int64_t b = 1; b <= nvir; ++b)
      for (int64_t a = 1; a <= nvir; ++a)
        for (int32_t k = 1; k <= 3; ++k) {
          double sum = 0.0;
          // The two products are the i and j exchange of each other, so (j,i) can again take the
          // same value.
          for (int64_t p = 1; p <= nocc; ++p) sum += UF(a, p, i) * Z(k, b, p, j) + UF(a, p, j) * Z(k, b, p, i);
          out(k, a, b, i, j) = sum;
          out(k, a, b, j, i) = sum;
        }
  });
}

// The flags are occupied_right and then pairs; here the three blocks are single field directions.
void mokpua2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 X, Arr4 out) {
  transform(corb, s, nvir, nocc, false, false, X.data(), out.data());
}

void mokpgn2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 X, Arr4 out) {
  transform(corb, s, nvir, nocc, true, false, X.data(), out.data());
}

void moejkpua2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr5 X, Arr5 out) {
  transform(corb, s, nvir, nocc, false, true, X.data(), out.data());
}

void moerkpkp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr5 X, Arr5 out) {
  transform(corb, s, nvir, nocc, false, true, X.data(), out.data());
}

// The one transform with both flags set: each pair image is symmetrised first and then copied, so
// (j,i) receives the finished matrix.
void moejkpgn2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr5 X, Arr5 out) {
  transform(corb, s, nvir, nocc, true, true, X.data(), out.data());
}

}  // namespace secondderiv
