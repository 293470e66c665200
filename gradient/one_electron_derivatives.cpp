// Derivative one-electron matrices of one atom, contracted from the primitive
// centre and nucleus derivatives by the loop of function_pair_loop.hpp.
#include "gradient/one_electron_derivatives.hpp"

#include "foundation/units.hpp"
#include "gradient/function_pair_loop.hpp"

namespace gradient {
namespace {

using foundation::CIVec;
using foundation::CMat;

constexpr Triple kZero = {0.0, 0.0, 0.0};

void add(Triple& sum, const Triple& t) {
  for (int c = 0; c < 3; ++c) sum[c] += t[c];
}

// Overlap and kinetic energy: only a pair with exactly one centre on I moves.
template <class DA, class DB>
Triple invariant_pair(int32_t I, int32_t P, int32_t Q, const DA& da, const DB& db) {
  if ((P == I) == (Q == I)) return kZero;
  return P == I ? da() : db();
}

// Moments: the operator is fixed in space, so each centre on I counts.
template <class DA, class DB>
Triple moment_pair(int32_t I, int32_t P, int32_t Q, const DA& da, const DB& db) {
  Triple out = kZero;
  if (P == I) add(out, da());
  if (Q == I) add(out, db());
  return out;
}

// Accumulators of one function pair.
struct PairDerivatives {
  // The sums must start at zero because primitives are only added to them. They hold unconverted
  // values; gradmtrx applies the physical constants and the sign of the attraction when it stores
  // them.
  Triple S = kZero, T = kZero, V = kZero;
  // The first index is the moment component, the second the displacement direction.
  Triple M[3] = {kZero, kZero, kZero};
};

void add_primitive_derivatives(int32_t I, int32_t natom, CIVec Zatom, CMat xyz, const PrimitivePair& x,
                               PairDerivatives& s) {
  // The contraction weight enters here, once for each primitive term, so the dispatchers return
  // unweighted derivatives.
  const auto scaled = [w = x.w](Triple& sum, const Triple& d) {
    for (int c = 0; c < 3; ++c) sum[c] += w * d[c];
  };
  scaled(s.S, dxoverlapint(I, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  scaled(s.T, dxkineeneint(I, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  scaled(s.M[0], dx_xint(I, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  scaled(s.M[1], dx_yint(I, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  scaled(s.M[2], dx_zint(I, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  for (int32_t K = 1; K <= natom; ++K) {
    // A nucleus off I moves nothing when neither centre is on I, and a
    // charge of 0 attracts nothing.
    if (Zatom(K) == 0 || (x.P != I && x.Q != I && K != I)) continue;
    const Triple d = dxnuclattint(I, x.P, x.Q, K, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB, xyz.ptr(1, K));
    // The charge is counted as positive here; the minus sign of the attraction follows in
    // gradmtrx.
    for (int c = 0; c < 3; ++c) s.V[c] += Zatom(K) * x.w * d[c];
  }
}

}  // namespace

Triple dxoverlapint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
                    double b, const int32_t* lmnB) {
  return invariant_pair(
      I, P, Q, [&] { return dxaoverlapint(A, a, lmnA, B, b, lmnB); },
      [&] { return dxboverlapint(A, a, lmnA, B, b, lmnB); });
}

Triple dxkineeneint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
                    double b, const int32_t* lmnB) {
  return invariant_pair(
      I, P, Q, [&] { return dxakineeneint(A, a, lmnA, B, b, lmnB); },
      [&] { return dxbkineeneint(A, a, lmnA, B, b, lmnB); });
}

Triple dx_xint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
               double b, const int32_t* lmnB) {
  return moment_pair(
      I, P, Q, [&] { return dxa_xint(A, a, lmnA, B, b, lmnB); }, [&] { return dxb_xint(A, a, lmnA, B, b, lmnB); });
}

Triple dx_yint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
               double b, const int32_t* lmnB) {
  return moment_pair(
      I, P, Q, [&] { return dxa_yint(A, a, lmnA, B, b, lmnB); }, [&] { return dxb_yint(A, a, lmnA, B, b, lmnB); });
}

Triple dx_zint(int32_t I, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA, const double* B,
               double b, const int32_t* lmnB) {
  return moment_pair(
      I, P, Q, [&] { return dxa_zint(A, a, lmnA, B, b, lmnB); }, [&] { return dxb_zint(A, a, lmnA, B, b, lmnB); });
}

Triple dxnuclattint(int32_t I, int32_t P, int32_t Q, int32_t K, const double* A, double a, const int32_t* lmnA,
                    const double* B, double b, const int32_t* lmnB, const double* C) {
  Triple out = kZero;
  // Three centres moving together leave the integral unchanged. Returning early gives an exact
  // zero where summing three cancelling terms could leave rounding residue.
  if (P == I && Q == I && K == I) return out;
  if (P == I) add(out, dxanuclattint(A, a, lmnA, B, b, lmnB, C));
  if (Q == I) add(out, dxbnuclattint(A, a, lmnA, B, b, lmnB, C));
  if (K == I) add(out, dxcnuclattint(A, a, lmnA, B, b, lmnB, C));
  return out;
}

void gradmtrx(int32_t iatom, int32_t natom, CIVec Zatom, CMat xyz, int32_t nbas, const integrals::BasisView& b,
              foundation::Arr3 dsmat, foundation::Arr3 dtmat, foundation::Arr3 dvmat, foundation::Arr4 dmmat) {
  (void)nbas;
  // The first callback adds one primitive pair to the accumulator; the second converts the sums of
  // function pair (p,q) and stores them.
  contract_function_pairs<PairDerivatives>(
      xyz, b,
      [&](PairDerivatives& s, const PrimitivePair& x) { add_primitive_derivatives(iatom, natom, Zatom, xyz, x, s); },
      [&](int64_t p, int64_t q, const PairDerivatives& s) {
        for (int c = 1; c <= 3; ++c) {
          // Each value goes to (p,q) and its mirror (q,p), so the matrices come out symmetric
          // without a later pass; for p = q both targets are the same element.
          dsmat(c, p, q) = dsmat(c, q, p) = s.S[c - 1];
          dtmat(c, p, q) = dtmat(c, q, p) = foundation::kHbar2OverMe * s.T[c - 1];
          dvmat(c, p, q) = dvmat(c, q, p) = -foundation::kCoulomb * s.V[c - 1];
          // The index order turns round here: dmmat(1,p,q,3) takes s.M[2][0], the change of the z
          // moment under an x displacement.
          for (int d = 1; d <= 3; ++d) dmmat(c, p, q, d) = dmmat(c, q, p, d) = s.M[d - 1][c - 1];
        }
      });
}

}  // namespace gradient
