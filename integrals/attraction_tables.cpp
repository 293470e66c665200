// The attraction coefficient tables of attraction_tables.hpp: the term-by-term
// path, the named one-direction and product tables of each derivative order,
// and the C entries of the underived tables.
#include "integrals/attraction_tables.hpp"

#include <cstdio>

#include "foundation/factorials.hpp"
#include "foundation/host_arguments.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

// Per derivative order: the highest power of the tabulated path and the line
// announcing the term-by-term path.
struct SlowPath {
  // The limit applies to l1 and l2 separately, not to their sum: with D = 0 a pair (4, 4) still
  // takes the tabulated path although its terms reach order 8.
  int32_t fast_power;
  const char* notice;
};
// Indexed by derivative order D, so the rows must stay in the order 0, 1, 2. The strings go to
// stdout unchanged, and each carries its own newline because fputs adds none.
constexpr SlowPath kSlowPaths[kMaxTableDerivative + 1] = {
    {4, "Slow in makeGiTb. Please implement for l>=5.\n"},
    {3, " Slow in makeddcGiTb. Please implement for l>=4.\n"},
    {3, " Slow in makedddcdcGiTb. Please implement for l>=4.\n"},
};

// One term of the sum, with f_i already formed:
//   (-1)^(i+u+D) f_i i! M (M-1)...(M-D+1) PC^(M-D) eps^(r+u) / (r! u! M!).
template <int D>
double term(int32_t i, int32_t r, int32_t u, double fi, double eps, double PC) {
  const int32_t M = i - 2 * r - 2 * u;
  // Differentiating PC^M more than M times gives zero; returning here also keeps the exponent M -
  // D from going negative. For D = 0 the caller's bound u <= (i - 2r) / 2 is what keeps M >= 0.
  if (D > 0 && M < D) return 0.0;
  double x = ((i + u + D) % 2 == 0 ? 1.0 : -1.0) * fi * foundation::factrial(i);
  // Builds the falling factorial that turns 1/M! into 1/(M-D)!. For D = 2 and M = 3 it multiplies
  // by 3 * 2 = 6, which cancels the 3! in the divisor and leaves 1/1!.
  for (int k = 0; k < D; ++k) x *= M - k;
  return x * powerfunc(PC, M - D) * powerfunc(eps, r + u) /
         (foundation::factrial(r) * foundation::factrial(u) * foundation::factrial(M));
}

// Entries per element of the product table with D directions differentiated.
constexpr int kProductWidth[kMaxTableDerivative + 1] = {1, 3, 9};

}  // namespace

double fj(int32_t j, int32_t l1, int32_t l2, double PA, double PB) {
  double f = 0.0;
  // The bounds keep i within 0..l1 and j - i within 0..l2, so both binomials and both powers stay
  // in range. For l1 = 2, l2 = 1, j = 2, i runs from 1 to 2 and gives 2 PA + PB. When j is
  // negative or above l1 + l2 the range is empty and the coefficient is 0.
  const int32_t lo = j - l2 > 0 ? j - l2 : 0;
  const int32_t hi = j < l1 ? j : l1;
  for (int32_t i = lo; i <= hi; ++i)
    f += foundation::combini(l1, i) * foundation::combini(l2, j - i) * powerfunc(PA, l1 - i) *
         powerfunc(PB, l2 - j + i);
  return f;
}

template <int D>
double direction_term(int32_t i, int32_t r, int32_t u, int32_t l1, int32_t l2, double PA, double PB, double p,
                      double PC) {
  // f_i is formed anew on each call, whereas direction_table forms it once per i and reuses it for
  // all r and u.
  return term<D>(i, r, u, fj(i, l1, l2, PA, PB), 0.25 / p, PC);
}

template <int D>
void direction_table(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* out) {
  // Both paths below only add to out, so it must start from zero; orders that no term reaches stay
  // 0.
  for (int v = 0; v < kTableOrders; ++v) out[v] = 0.0;
  const double eps = 0.25 / p;
  const SlowPath& slow = kSlowPaths[D];
  // Negative powers are kept off the tabulated path, where l1 and l2 index arrays. In the
  // term-by-term path fj finds an empty range for them, so the table stays zero.
  if (l1 >= 0 && l2 >= 0 && l1 <= slow.fast_power && l2 <= slow.fast_power) {
    // First and Last are equal, so a single table is filled and the address of the local pointer
    // out serves as the one-entry list of tables.
    add_direction_tables<D, D>(l1, l2, PA, PB, eps, PC, kTableOrders, &out);
    return;
  }
  std::fputs(slow.notice, stdout);
  for (int32_t i = 0; i <= l1 + l2; ++i) {
    const double fi = fj(i, l1, l2, PA, PB);
    for (int32_t r = 0; r <= i / 2; ++r)
      for (int32_t u = 0; u <= (i - 2 * r) / 2; ++u) {
        const int32_t nu = i - 2 * r - u;
        // The term sum can pass the end of the table: for l1 = l2 = 5 the term i = 10, r = u = 0
        // has order 10 and is dropped, while i = 10, r = 0, u = 3 has order 7 and is kept.
        if (nu < kTableOrders) out[nu] += term<D>(i, r, u, fi, eps, PC);
      }
  }
}

template <int D>
void add_product_table(const DirectionTableSet& t, const int32_t* L, int orders, double* out) {
  const double* const* G = t.G;
  const double* const* dG = t.dG;
  const double* const* d2G = t.d2G;
  // Each index stays below orders as well as within L, so a one-direction table needs only
  // min(L[c] + 1, orders) entries. Nothing is cleared here, which lets a caller accumulate several
  // primitive pairs into one out.
  for (int32_t i = 0; i <= L[0] && i < orders; ++i)
    for (int32_t j = 0; j <= L[1] && i + j < orders; ++j)
      for (int32_t k = 0; k <= L[2] && i + j + k < orders; ++k) {
        // All D-components of one order lie together, so an order advances the pointer by 1, 3 or
        // 9 entries.
        double* o = out + kProductWidth[D] * (i + j + k);
        // The branch is chosen at compile time, so dG and d2G are not read for D = 0, nor d2G for
        // D = 1; those pointers may then be null or point to unset tables.
        if constexpr (D == 0) {
          o[0] += G[0][i] * G[1][j] * G[2][k];
        } else if constexpr (D == 1) {
          o[0] += dG[0][i] * G[1][j] * G[2][k];
          o[1] += G[0][i] * dG[1][j] * G[2][k];
          o[2] += G[0][i] * G[1][j] * dG[2][k];
        } else {
          // A mixed derivative takes one first derivative from each of two directions. It is
          // computed once and added at both mirrored places below, for example xy at 1 + 3*0 = 1
          // and 0 + 3*1 = 3, so the 3 by 3 block is exactly symmetric if it was so before.
          const double xy = dG[0][i] * dG[1][j] * G[2][k];
          const double xz = dG[0][i] * G[1][j] * dG[2][k];
          const double yz = G[0][i] * dG[1][j] * dG[2][k];
          o[0] += d2G[0][i] * G[1][j] * G[2][k];
          o[4] += G[0][i] * d2G[1][j] * G[2][k];
          o[8] += G[0][i] * G[1][j] * d2G[2][k];
          o[1] += xy;
          o[3] += xy;
          o[2] += xz;
          o[6] += xz;
          o[5] += yz;
          o[7] += yz;
        }
      }
}

template <int D>
void product_table(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                   const double* PC, double* out) {
  // Only the derivative orders 0..D are filled. The rest stay uninitialised; t below still points
  // at them, but add_product_table<D> does not read them.
  double tables[kMaxTableDerivative + 1][3][kTableOrders];
  int32_t L[3];
  for (int c = 0; c < 3; ++c) {
    // Each derivative order picks its own path: a power of 4 is tabulated for the underived table
    // but goes term by term, with a notice, for the first and second derivatives.
    direction_table<0>(lmnA[c], lmnB[c], PA[c], PB[c], p, PC[c], tables[0][c]);
    if constexpr (D >= 1) direction_table<1>(lmnA[c], lmnB[c], PA[c], PB[c], p, PC[c], tables[1][c]);
    if constexpr (D >= 2) direction_table<2>(lmnA[c], lmnB[c], PA[c], PB[c], p, PC[c], tables[2][c]);
    L[c] = lmnA[c] + lmnB[c];
  }
  // add_product_table accumulates, so the whole output is cleared first, including orders above
  // the sum of the powers.
  for (int v = 0; v < kProductWidth[D] * kTableOrders; ++v) out[v] = 0.0;
  const DirectionTableSet t = {{tables[0][0], tables[0][1], tables[0][2]},
                               {tables[1][0], tables[1][1], tables[1][2]},
                               {tables[2][0], tables[2][1], tables[2][2]}};
  add_product_table<D>(t, L, kTableOrders, out);
}

// The template bodies are visible only in this source, so a further D needs its own instantiations
// here, besides new entries in kSlowPaths and kProductWidth.
template double direction_term<0>(int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double, double);
template double direction_term<1>(int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double, double);
template double direction_term<2>(int32_t, int32_t, int32_t, int32_t, int32_t, double, double, double, double);
template void direction_table<0>(int32_t, int32_t, double, double, double, double, double*);
template void direction_table<1>(int32_t, int32_t, double, double, double, double, double*);
template void direction_table<2>(int32_t, int32_t, double, double, double, double, double*);
template void add_product_table<0>(const DirectionTableSet&, const int32_t*, int, double*);
template void add_product_table<1>(const DirectionTableSet&, const int32_t*, int, double*);
template void add_product_table<2>(const DirectionTableSet&, const int32_t*, int, double*);
template void product_table<0>(const int32_t*, const int32_t*, const double*, const double*, double, const double*,
                               double*);
template void product_table<1>(const int32_t*, const int32_t*, const double*, const double*, double, const double*,
                               double*);
template void product_table<2>(const int32_t*, const int32_t*, const double*, const double*, double, const double*,
                               double*);

// The arguments l, r, i take the places of i, r, u in direction_term: here l is the power of t and
// i the third summation index.
double giru(int32_t l, int32_t r, int32_t i, int32_t l1, int32_t l2, double PA, double PB, double p, double PC) {
  return direction_term<0>(l, r, i, l1, l2, PA, PB, p, PC);
}

void makegitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* G) {
  direction_table<0>(l1, l2, PA, PB, p, PC, G);
}

void makegggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                 const double* PC, double* c) {
  product_table<0>(lmnA, lmnB, PA, PB, p, PC, c);
}

}  // namespace integrals

extern "C" {

double fj(const int32_t* j, const int32_t* l1, const int32_t* l2, const double* PA, const double* PB) {
  return integrals::fj(*j, *l1, *l2, *PA, *PB);
}

void makegitb(const int32_t* l1,  // in: power of the first primitive
              const int32_t* l2,  // in: power of the second primitive
              const double* PA,   // in
              const double* PB,   // in
              const double* p,    // in: exponent sum
              const double* PC,   // in
              double* G) {        // out (0:7)
  // G(0:7) holds a pair whose powers sum to at most 7 (see makehltb).
  foundation::at_most<"l1 + l2">(int64_t{*l1} + *l2, integrals::kTableOrders - 1);
  // The sum above is formed in 64 bits, so two large 32-bit powers cannot wrap around and slip
  // under the limit.
  integrals::makegitb(*l1, *l2, *PA, *PB, *p, *PC, G);
}

double giru(const int32_t* l, const int32_t* r, const int32_t* i, const int32_t* l1, const int32_t* l2,
            const double* PA, const double* PB, const double* p, const double* PC) {
  return integrals::giru(*l, *r, *i, *l1, *l2, *PA, *PB, *p, *PC);
}

void makegggnutb(const int32_t* lmnA,  // in (3)
                 const int32_t* lmnB,  // in (3)
                 const double* PA,     // in (3)
                 const double* PB,     // in (3)
                 const double* p,      // in
                 const double* PC,     // in (3)
                 double* c) {          // out (0:7)
  // c(0:7) holds six powers that sum to at most 7, and no direction's pair
  // beyond that either (a negative power elsewhere must not let one through).
  constexpr std::string_view kDirections[3] = {"lmnA(1) + lmnB(1)", "lmnA(2) + lmnB(2)", "lmnA(3) + lmnB(3)"};
  int64_t total = 0;
  for (int k = 0; k < 3; ++k) {
    const int64_t pair = int64_t{lmnA[k]} + lmnB[k];
    // Checking each pair as well as the total matters when signs differ: pairs of 9, -2 and 0 sum
    // to 7, but the first one alone exceeds the limit.
    foundation::checked_most(pair, kDirections[k], integrals::kTableOrders - 1, std::source_location::current());
    total += pair;
  }
  // Three pairs of 7 each satisfy the check per direction but sum to 21, so the total needs its
  // own limit.
  foundation::at_most<"lmnA + lmnB">(total, integrals::kTableOrders - 1);
  integrals::makegggnutb(lmnA, lmnB, PA, PB, *p, PC, c);
}

}  // extern "C"
