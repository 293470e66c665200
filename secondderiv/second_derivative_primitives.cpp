// Second-derivative primitive blocks: one raise/lower rule over the inner
// first-derivative routine, the C-C block from the expansion, and transposes.
#include "secondderiv/second_derivative_primitives.hpp"

#include <string>

#include "foundation/stop.hpp"
#include "gradient/derivative_primitives.hpp"
#include "gradient/raise_lower.hpp"

namespace secondderiv {
namespace {

using gradient::Centre;
using gradient::raise_lower;

// Rows i of the outer derivative into out(i,j).
Block block(const std::array<Triple, 3>& rows) {
  // rows[i] holds the inner derivatives for outer direction i, so the row index becomes the
  // fastest index of the block. For example, rows[1][2] lands in out[1 + 3*2] = out[7].
  Block out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) out[i + 3 * j] = rows[i][j];
  return out;
}

// Outer centre X over the inner first-derivative routine `inner` of the
// gradient subsystem (overlap and kinetic energy, whose primitives hold any
// power).
using InnerDerivative = gradient::Triple (*)(const double*, double, const int32_t*, const double*, double,
                                             const int32_t*);

// Gets the second derivative by calling the first-derivative routine with shifted powers of centre
// X. For a p primitive with powers (1,0,0) and direction x, the row is 2 xi D(2,0,0) - 1 D(0,0,0);
// for directions y and z the power is 0 and only the raised term remains.
template <Centre X>
Block over_inner(InnerDerivative inner, const double* A, double a, const int32_t* lmnA, const double* B, double b,
                 const int32_t* lmnB) {
  // The exponent must belong to the centre whose powers are shifted, because the factor 2 xi comes
  // from differentiating that centre's Gaussian. The lambda keeps centres and exponents fixed and
  // varies the powers only.
  return block(raise_lower<X>(X == Centre::a ? a : b, lmnA, lmnB, [&](const int32_t* la, const int32_t* lb) {
    return inner(A, a, la, B, b, lb);
  }));
}

int32_t power_sum(const int32_t* lmn) { return lmn[0] + lmn[1] + lmn[2]; }

Block nuclear(const char* routine, AttractionBlock which, const double* A, double a, const int32_t* lmnA,
              const double* B, double b, const int32_t* lmnB, const double* C) {
  // The powers must be checked before the pair is built, since they set its order. With sums of
  // 0..3 the order below lies between 2 and 8.
  check_attraction_powers(routine, lmnA, lmnB);
  // The extra 2 covers the two differentiations, each of which raises the total order by at most
  // one. A p and a d primitive give 1 + 2 + 2 = 5.
  const AttractionPair x = attraction_pair(A, a, B, b, C, power_sum(lmnA) + power_sum(lmnB) + 2);
  return attraction_block(which, x, a, lmnA, b, lmnB);
}

}  // namespace

Block dxadxaoverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return over_inner<Centre::a>(gradient::dxaoverlapint, A, a, lmnA, B, b, lmnB);
}
// The inner routine differentiates with respect to B while the outer step shifts only A's powers,
// so each centre is differentiated once.
Block dxadxboverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return over_inner<Centre::a>(gradient::dxboverlapint, A, a, lmnA, B, b, lmnB);
}
Block dxbdxboverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return over_inner<Centre::b>(gradient::dxboverlapint, A, a, lmnA, B, b, lmnB);
}
// Uses the equality of mixed derivatives: d2/dB_i dA_j is element (j,i) of the A-B block. A change
// to that block therefore carries over here.
Block dxbdxaoverlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return transpose(dxadxboverlapint(A, a, lmnA, B, b, lmnB));
}
// The overlap rule also holds for the kinetic energy, because its operator does not depend on the
// nuclear positions and the derivative acts on the Gaussians alone.
Block dxadxakineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return over_inner<Centre::a>(gradient::dxakineeneint, A, a, lmnA, B, b, lmnB);
}
Block dxadxbkineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return over_inner<Centre::a>(gradient::dxbkineeneint, A, a, lmnA, B, b, lmnB);
}
Block dxbdxbkineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return over_inner<Centre::b>(gradient::dxbkineeneint, A, a, lmnA, B, b, lmnB);
}
Block dxbdxakineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB) {
  return transpose(dxadxbkineeneint(A, a, lmnA, B, b, lmnB));
}

// Negative powers are tested first because they could hide in the sum: (4,-1,0) adds up to 3 and
// would pass the second test.
void check_attraction_powers(const char* routine, const int32_t* lmnA, const int32_t* lmnB) {
  for (int k = 0; k < 3; ++k)
    if (lmnA[k] < 0 || lmnB[k] < 0) foundation::stop(std::string(" Negative power in ") + routine + ".");
  // The limit applies to each primitive separately, so two f primitives pass although their total
  // is 6, while (2,2,0) stops the run even beside an s primitive.
  if (power_sum(lmnA) > kMaxPrimitivePower || power_sum(lmnB) > kMaxPrimitivePower)
    foundation::stop_with(std::string(" Too high angular momentum in ") + routine + ". L=", power_sum(lmnA),
                          power_sum(lmnB));
}

// The inner first derivatives of the attraction with respect to A, B (raised
// and lowered over the integral itself) and C.
Block attraction_block(AttractionBlock which, const AttractionPair& x, double a, const int32_t* lmnA, double b,
                       const int32_t* lmnB) {
  // Must come before any evaluation of the pair. Block{} is zero in every element, so the caller
  // can add it without a special case.
  if (x.vanishes) return Block{};
  // Every evaluation with shifted powers reuses the same x, which depends on the centres,
  // exponents and maximum order but not on the individual powers.
  const auto value = [&](const int32_t* la, const int32_t* lb) { return attraction(x, la, lb); };
  // Nesting this inside another raise_lower gives the second derivative. For two s primitives the
  // diagonal A-A element becomes 2a (2a I(2) - 1 I(0)) = 4a^2 I(2) - 2a I(0), with I(n) the
  // integral at power n of A in that direction.
  const auto inner_a = [&](const int32_t* la, const int32_t* lb) { return raise_lower<Centre::a>(a, la, lb, value); };
  const auto inner_b = [&](const int32_t* la, const int32_t* lb) { return raise_lower<Centre::b>(b, la, lb, value); };
  // The nucleus carries no Gaussian power to raise or lower, so its derivative comes from the
  // expansion. For the same reason A or B is the outer centre in the mixed blocks.
  const auto inner_c = [&](const int32_t* la, const int32_t* lb) { return attraction_dc(x, la, lb); };
  switch (which) {
    case AttractionBlock::aa: return block(raise_lower<Centre::a>(a, lmnA, lmnB, inner_a));
    case AttractionBlock::ab: return block(raise_lower<Centre::a>(a, lmnA, lmnB, inner_b));
    case AttractionBlock::bb: return block(raise_lower<Centre::b>(b, lmnA, lmnB, inner_b));
    case AttractionBlock::ac: return block(raise_lower<Centre::a>(a, lmnA, lmnB, inner_c));
    case AttractionBlock::bc: return block(raise_lower<Centre::b>(b, lmnA, lmnB, inner_c));
    case AttractionBlock::cc: return attraction_dcdc(x, lmnA, lmnB);
    // The three transposed cases call back into this function with a block that is computed
    // directly, so the recursion is one level deep and shares x.
    case AttractionBlock::ba: return transpose(attraction_block(AttractionBlock::ab, x, a, lmnA, b, lmnB));
    case AttractionBlock::ca: return transpose(attraction_block(AttractionBlock::ac, x, a, lmnA, b, lmnB));
    case AttractionBlock::cb: return transpose(attraction_block(AttractionBlock::bc, x, a, lmnA, b, lmnB));
  }
  // Reached only when which holds none of the enumerators handled above, since each case returns.
  foundation::stop("internal error in attraction_block");
}

// The wrappers differ only in the block they select and the name used in stop messages; keep the
// two in step when adding or copying one.
Block dxadxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXAdXANuclAttInt", AttractionBlock::aa, A, a, lmnA, B, b, lmnB, C);
}
Block dxadxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXAdXBNuclAttInt", AttractionBlock::ab, A, a, lmnA, B, b, lmnB, C);
}
Block dxbdxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXBdXBNuclAttInt", AttractionBlock::bb, A, a, lmnA, B, b, lmnB, C);
}
Block dxadxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXAdXCNuclAttInt", AttractionBlock::ac, A, a, lmnA, B, b, lmnB, C);
}
Block dxbdxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXBdXCNuclAttInt", AttractionBlock::bc, A, a, lmnA, B, b, lmnB, C);
}
Block dxcdxcnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXCdXCNuclAttInt", AttractionBlock::cc, A, a, lmnA, B, b, lmnB, C);
}
Block dxbdxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXBdXANuclAttInt", AttractionBlock::ba, A, a, lmnA, B, b, lmnB, C);
}
Block dxcdxanuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXCdXANuclAttInt", AttractionBlock::ca, A, a, lmnA, B, b, lmnB, C);
}
Block dxcdxbnuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b, const int32_t* lmnB,
                       const double* C) {
  return nuclear("dXCdXBNuclAttInt", AttractionBlock::cb, A, a, lmnA, B, b, lmnB, C);
}

}  // namespace secondderiv
