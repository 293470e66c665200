// Closed-form integrals over single unnormalised Cartesian Gaussians
//   G(r) = (x-A_x)^l (y-A_y)^m (z-A_z)^n exp(-a |r-A|^2),
// passed as centre A[3], exponent a and powers lmn[3].  Callers apply
// contraction, normalisation and physical constants.  Negative powers give 0
// (derivative formulas lower a power below zero), and so does a Gaussian
// product whose exponent X = ab|A-B|^2/(a+b) exceeds 500.
//
// Nuclear attraction and repulsion follow the expansion of Taketa, Huzinaga and
// O-ohata, J. Phys. Soc. Jpn. 21, 2313 (1966).  All functions are pure and may
// run on any number of threads at once.
#pragma once

#include <cstdint>

#include "integrals/boys.hpp"

namespace integrals {

// x multiplied n times (1 when n <= 0).
inline double powerfunc(double x, int32_t n) {
  double r = 1.0;
  for (int32_t i = 0; i < n; ++i) r *= x;
  return r;
}

// ---- one-electron primitives (first primitive A,a,lmnA; second B,b,lmnB) ----
double overlapint(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                  const int32_t* lmnB);
// First primitive times -1/2 nabla^2 of the second.
double kineeneint(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                  const int32_t* lmnB);
// Product times 1/|r - C|; the six powers sum to at most 7.
double nuclattint(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                  const int32_t* lmnB, const double* C);
// As nuclattint, with F_0..F_7 at the T of makeargu supplied by the caller.
double nuclattint_fast(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                       const int32_t* lmnB, const double* C, const double* F);
// Boys argument (a+b)|P - C|^2.
double makeargu(const double* A, double a, const double* B, double b, const double* C);

// Moments about the coordinate origin: product times the coordinate(s).
enum class Moment { x, y, z, xx, yy, zz, xy, xz, yz, r2 };
double moment_integral(Moment op, const double* A, double a, const int32_t* lmnA, const double* B,
                       double b, const int32_t* lmnB);

// Overlap with the second primitive's powers raised by (dl, dm, dn).
double raised_overlap(const double* A, double a, const int32_t* lmnA, const double* B, double b,
                      const int32_t* lmnB, int dl, int dm, int dn);

// Shell-pair screening flag: 0 when ovlpcut < ab|A-B|^2/(a+b), else 1 (also
// when the comparison fails on a NaN).
int32_t overlap01(double ovlpcut, const double* A, double a, const double* B, double b);

// ---- coefficient tables of the attraction integral ----
// Coefficient of t^j in (t + PA)^l1 (t + PB)^l2.
double fj(int32_t j, int32_t l1, int32_t l2, double PA, double PB);
// One-direction table G[0..7]; l1 + l2 <= 7.
void makegitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* G);
// One term (l, r, i) of the makegitb sum.
double giru(int32_t l, int32_t r, int32_t i, int32_t l1, int32_t l2, double PA, double PB, double p,
            double PC);
// Three-direction table c[0..7]; the six powers sum to at most 7.
void makegggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB,
                 double p, const double* PC, double* c);

// ---- primitive four-centre repulsion integral ----
// Pair table H[0..7] of one direction.
void makehltb(int32_t l1, int32_t l2, double PA, double PB, double p, double* H);
// Direction table C[0..15] of bra powers l1, l2 and ket powers l3, l4.
void makecitb(int32_t l1, int32_t l2, double PA, double PB, double p, int32_t l3, int32_t l4,
              double QC, double QD, double q, double PQ, double* C);
// Factor of one makecitb term.
double ql(int32_t i1, int32_t i2, int32_t u, double delta, double PQ);
// (ab|cd) from the three direction tables and F_0..F_15 at T.
double elecrepint(const int32_t* lmnA, const int32_t* lmnB, const int32_t* lmnC, const int32_t* lmnD,
                  double p, double q, double X, const double* Cx, const double* Cy, const double* Cz,
                  const double* F);

struct PairQuantities {
  double PA[3], PB[3], p;
  double QC[3], QD[3], q;
  double PQ[3];  // Q - P
};
PairQuantities makepqnew(const double* A, double a, const double* B, double b, const double* C,
                         double c, const double* D, double d);
// Boys argument pq/(p+q) |Q - P|^2.
double calcargu(const double* A, double a, const double* B, double b, const double* C, double c,
                const double* D, double d);

}  // namespace integrals
