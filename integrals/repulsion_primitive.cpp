// One electron-repulsion integral over four unnormalised Cartesian Gaussian
// primitives by the Taketa-Huzinaga-O-ohata expansion:
//   (ab|cd) = 2 pi^2 / (p q) sqrt(pi/(p+q)) exp(-X)
//             sum_{i,j,k} Cx_i Cy_j Cz_k F_{i+j+k}(T),
// with one C table per direction built from the two pair tables H (bra, ket)
// and the centre difference PQ = Q - P.  Slow but simple: it serves the
// derivative routines and as an independent check of the quartet kernels.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "foundation/factorials.hpp"
#include "foundation/host_arguments.hpp"
#include "integrals/gaussian_product.hpp"
#include "integrals/integrals.h"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

constexpr int kPairTable = 8;        // H(0:7)
constexpr int kDirectionTable = 16;  // C(0:15), F(0:15)
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPiSquared = 2 * kPi * kPi;

double fact(int32_t n) { return foundation::factrial(n); }

}  // namespace

void makehltb(int32_t l1, int32_t l2, double PA, double PB, double p, double* H) {
  for (int v = 0; v < kPairTable; ++v) H[v] = 0.0;
  if (l1 < 0 || l2 < 0 || l1 > 4 || l2 > 4)
    std::fputs("Slow in makeHLTb. Please implement for l>=5.\n", stdout);
  const double eps = 0.25 / p;
  for (int32_t L = 0; L <= l1 + l2 && L < kPairTable; ++L) {
    double h = 0.0;
    for (int32_t r = 0; r <= (l1 + l2 - L) / 2; ++r)
      h += fj(L + 2 * r, l1, l2, PA, PB) * fact(L + 2 * r) / (fact(r) * fact(L)) * powerfunc(eps, L + r);
    H[L] = h;
  }
}

double ql(int32_t i1, int32_t i2, int32_t u, double delta, double PQ) {
  const int32_t N = i1 + i2;
  const double sign = (i2 + u) % 2 == 0 ? 1.0 : -1.0;
  return sign * fact(N) * powerfunc(PQ, N - 2 * u) /
         (fact(N - 2 * u) * fact(u) * powerfunc(delta, N - u));
}

void makecitb(int32_t l1, int32_t l2, double PA, double PB, double p, int32_t l3, int32_t l4,
              double QC, double QD, double q, double PQ, double* C) {
  double H1[kPairTable], H2[kPairTable];
  makehltb(l1, l2, PA, PB, p, H1);
  makehltb(l3, l4, QC, QD, q, H2);
  for (int v = 0; v < kDirectionTable; ++v) C[v] = 0.0;
  if (l1 + l2 < 0 || l3 + l4 < 0) return;
  const double delta = 0.25 / p + 0.25 / q;
  for (int32_t i1 = 0; i1 <= l1 + l2 && i1 < kPairTable; ++i1)
    for (int32_t i2 = 0; i2 <= l3 + l4 && i2 < kPairTable; ++i2)
      for (int32_t u = 0; u <= (i1 + i2) / 2; ++u)
        C[i1 + i2 - u] += H1[i1] * H2[i2] * ql(i1, i2, u, delta, PQ);
}

double elecrepint(const int32_t* lmnA, const int32_t* lmnB, const int32_t* lmnC, const int32_t* lmnD,
                  double p, double q, double X, const double* Cx, const double* Cy, const double* Cz,
                  const double* F) {
  int32_t L[3];
  for (int k = 0; k < 3; ++k) L[k] = lmnA[k] + lmnB[k] + lmnC[k] + lmnD[k];
  if (L[0] < 0 || L[1] < 0 || L[2] < 0) return 0.0;
  double s = 0.0;
  for (int32_t i = 0; i <= L[0] && i < kDirectionTable; ++i)
    for (int32_t j = 0; j <= L[1] && i + j < kDirectionTable; ++j)
      for (int32_t k = 0; k <= L[2] && i + j + k < kDirectionTable; ++k) s += Cx[i] * Cy[j] * Cz[k] * F[i + j + k];
  return kTwoPiSquared * s / (p * q) * std::sqrt(kPi / (p + q)) * std::exp(-X);
}

PairQuantities makepqnew(const double* A, double a, const double* B, double b, const double* C,
                         double c, const double* D, double d) {
  const GaussianProduct bra = gaussian_product(A, a, B, b);
  const GaussianProduct ket = gaussian_product(C, c, D, d);
  PairQuantities pq;
  pq.p = bra.p;
  pq.q = ket.p;
  for (int k = 0; k < 3; ++k) {
    pq.PA[k] = bra.PA[k];
    pq.PB[k] = bra.PB[k];
    pq.QC[k] = ket.PA[k];
    pq.QD[k] = ket.PB[k];
    pq.PQ[k] = ket.P[k] - bra.P[k];
  }
  return pq;
}

double calcargu(const double* A, double a, const double* B, double b, const double* C, double c,
                const double* D, double d) {
  const GaussianProduct bra = gaussian_product(A, a, B, b);
  const GaussianProduct ket = gaussian_product(C, c, D, d);
  return bra.p * ket.p / (bra.p + ket.p) * squared_distance(ket.P, bra.P);
}

}  // namespace integrals

extern "C" {

// H(0:7) holds a pair whose two powers sum to at most 7; a larger sum would
// only be cut off after a sum whose cost grows with the powers.  Negative
// powers stay allowed (their tables are zero).
void makehltb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p,
              double* H) {  // out (0:7)
  foundation::at_most<"l1 + l2">(int64_t{*l1} + *l2, integrals::kPairTable - 1);
  integrals::makehltb(*l1, *l2, *PA, *PB, *p, H);
}

void makecitb(const int32_t* l1, const int32_t* l2, const double* PA, const double* PB, const double* p,
              const int32_t* l3, const int32_t* l4, const double* QC, const double* QD, const double* q,
              const double* PQ,
              double* C) {  // out (0:15)
  foundation::at_most<"l1 + l2">(int64_t{*l1} + *l2, integrals::kPairTable - 1);
  foundation::at_most<"l3 + l4">(int64_t{*l3} + *l4, integrals::kPairTable - 1);
  integrals::makecitb(*l1, *l2, *PA, *PB, *p, *l3, *l4, *QC, *QD, *q, *PQ, C);
}

double ql(const int32_t* i1, const int32_t* i2, const int32_t* u, const double* delta, const double* PQ) {
  return integrals::ql(*i1, *i2, *u, *delta, *PQ);
}

void elecrepint(const int32_t* lmnA, const int32_t* lmnB, const int32_t* lmnC, const int32_t* lmnD,
                const double* p, const double* q, const double* X,
                const double* Cx,  // in (0:15)
                const double* Cy,  // in (0:15)
                const double* Cz,  // in (0:15)
                const double* F,   // in (0:15): Boys values at T
                double* out) {
  *out = integrals::elecrepint(lmnA, lmnB, lmnC, lmnD, *p, *q, *X, Cx, Cy, Cz, F);
}

void makepqnew(const double* A, const double* a, const double* B, const double* b, const double* C,
               const double* c, const double* D, const double* d,
               double* PA,  // out (3)
               double* PB,  // out (3)
               double* p,   // out
               double* QC,  // out (3)
               double* QD,  // out (3)
               double* q,   // out
               double* PQ) {  // out (3): Q - P
  const integrals::PairQuantities r = integrals::makepqnew(A, *a, B, *b, C, *c, D, *d);
  for (int k = 0; k < 3; ++k) {
    PA[k] = r.PA[k];
    PB[k] = r.PB[k];
    QC[k] = r.QC[k];
    QD[k] = r.QD[k];
    PQ[k] = r.PQ[k];
  }
  *p = r.p;
  *q = r.q;
}

void calcargu(const double* A, const double* a, const double* B, const double* b, const double* C,
              const double* c, const double* D, const double* d, double* T) {
  *T = integrals::calcargu(A, *a, B, *b, C, *c, D, *d);
}

void makeabcdsq(const double* A, const double* B, const double* C, const double* D, double* AB2,
                double* CD2) {
  *AB2 = integrals::squared_distance(A, B);
  *CD2 = integrals::squared_distance(C, D);
}

}  // extern "C"
