// Derivative one-electron matrices of one atom, contracted from the primitive
// centre and nucleus derivatives.  A basis function is
//   phi_p = sum_k N(a_k, L) c_k sum_t cfcart_t g(a_k, lmn_t),
// N(a, L) = (2a/pi)^(3/4) (4a)^(L/2) (integrals::primitive_norm).
#include "gradient/one_electron_derivatives.hpp"

#include "foundation/teams.hpp"
#include "foundation/units.hpp"

namespace gradient {
namespace {

using foundation::CIVec;
using foundation::CMat;

constexpr double kHbar2OverMe = 7.619963894255438;  // eV angstrom^2, as in calcmtrx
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
  Triple S = kZero, T = kZero, V = kZero;
  Triple M[3] = {kZero, kZero, kZero};
};

PairDerivatives pair_derivatives(int32_t I, int32_t natom, CIVec Zatom, CMat xyz, const integrals::BasisView& b,
                                 int64_t i, int64_t j, int64_t k, int64_t m) {
  PairDerivatives s;
  const int32_t P = b.sh2a(i), Q = b.sh2a(k);
  const double* A = xyz.ptr(1, P);
  const double* B = xyz.ptr(1, Q);
  const int32_t Lp = b.lmsh(1, j, i), Lq = b.lmsh(1, m, k);
  for (int32_t pa = 1; pa <= b.kcntr(i); ++pa) {
    const double a = b.expnt(pa, i);
    const double na = b.ccoef(pa, j, i) * integrals::primitive_norm(a, Lp);
    for (int32_t pb = 1; pb <= b.kcntr(k); ++pb) {
      const double bb = b.expnt(pb, k);
      const double nb = b.ccoef(pb, m, k) * integrals::primitive_norm(bb, Lq);
      for (int32_t t = 1; t <= b.ncart(j, i); ++t) {
        const int32_t* la = b.lmncart.ptr(1, t, j, i);
        for (int32_t u = 1; u <= b.ncart(m, k); ++u) {
          const int32_t* lb = b.lmncart.ptr(1, u, m, k);
          const double w = nb * na * b.cfcart(u, m, k) * b.cfcart(t, j, i);
          const auto scaled = [w](Triple& sum, const Triple& d) {
            for (int c = 0; c < 3; ++c) sum[c] += w * d[c];
          };
          scaled(s.S, dxoverlapint(I, P, Q, A, a, la, B, bb, lb));
          scaled(s.T, dxkineeneint(I, P, Q, A, a, la, B, bb, lb));
          scaled(s.M[0], dx_xint(I, P, Q, A, a, la, B, bb, lb));
          scaled(s.M[1], dx_yint(I, P, Q, A, a, la, B, bb, lb));
          scaled(s.M[2], dx_zint(I, P, Q, A, a, la, B, bb, lb));
          for (int32_t K = 1; K <= natom; ++K) {
            // A nucleus off I moves nothing when neither centre is on I, and
            // a charge of 0 attracts nothing.
            if (Zatom(K) == 0 || (P != I && Q != I && K != I)) continue;
            const Triple d = dxnuclattint(I, P, Q, K, A, a, la, B, bb, lb, xyz.ptr(1, K));
            for (int c = 0; c < 3; ++c) s.V[c] += Zatom(K) * w * d[c];
          }
        }
      }
    }
  }
  return s;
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
  if (P == I && Q == I && K == I) return out;
  if (P == I) add(out, dxanuclattint(A, a, lmnA, B, b, lmnB, C));
  if (Q == I) add(out, dxbnuclattint(A, a, lmnA, B, b, lmnB, C));
  if (K == I) add(out, dxcnuclattint(A, a, lmnA, B, b, lmnB, C));
  return out;
}

void gradmtrx(int32_t iatom, int32_t natom, CIVec Zatom, CMat xyz, int32_t nbas, const integrals::BasisView& b,
              foundation::Arr3 dsmat, foundation::Arr3 dtmat, foundation::Arr3 dvmat, foundation::Arr4 dmmat) {
  (void)nbas;
  const int64_t nshell = b.nshell;
#pragma omp parallel for schedule(nonmonotonic : dynamic, 1) num_threads(foundation::team(foundation::kTeam))
  for (int64_t i = 1; i <= nshell; ++i)
    for (int64_t j = 1; j <= b.shltyp(i); ++j)
      for (int64_t k = i; k <= nshell; ++k)
        for (int64_t m = (k == i ? j : 1); m <= b.shltyp(k); ++m) {
          const PairDerivatives s = pair_derivatives(iatom, natom, Zatom, xyz, b, i, j, k, m);
          const int64_t p = b.tp2pp(j, i), q = b.tp2pp(m, k);
          for (int c = 1; c <= 3; ++c) {
            dsmat(c, p, q) = dsmat(c, q, p) = s.S[c - 1];
            dtmat(c, p, q) = dtmat(c, q, p) = kHbar2OverMe * s.T[c - 1];
            dvmat(c, p, q) = dvmat(c, q, p) = -foundation::kCoulomb * s.V[c - 1];
            for (int d = 1; d <= 3; ++d) dmmat(c, p, q, d) = dmmat(c, q, p, d) = s.M[d - 1][c - 1];
          }
        }
}

}  // namespace gradient
