// Primitive Gaussians with real-solid-harmonic angular parts, N_lm(a) Y_lm(r-A)
// exp(-a |r-A|^2), and their derivatives with respect to the point r.  Beyond
// a |r-A|^2 > 100 every result is exactly zero (checked before anything else).
// Pure functions, safe from any thread; an unknown (l, m) stops the program.
#pragma once

#include <cstdint>

namespace integrals {

// Normalised value.
double pgf(int32_t l, int32_t m, double a, const double* A, const double* r);
// Normalised value and gradient grad[3].
void pgfgrad(int32_t l, int32_t m, double a, const double* A, const double* r, double& value, double* grad);
// Normalised gradient only.
void gradpgf(int32_t l, int32_t m, double a, const double* A, const double* r, double* grad);
// Normalised second derivatives d2(3,3), column-major, symmetric.
void djdipgf(int32_t l, int32_t m, double a, const double* A, const double* r, double* d2);

// Unnormalised value and gradient of one angular function: out = (f, df/dx,
// df/dy, df/dz) with f = Y exp(-a |r-A|^2).  The grid code multiplies by the
// normalisation and contraction factors itself.
using PgfgradFn = void (*)(double a, const double* A, const double* r, double* out);
void pgfgrad_00(double a, const double* A, const double* r, double* out);
void pgfgrad_1p1(double a, const double* A, const double* r, double* out);
void pgfgrad_1m1(double a, const double* A, const double* r, double* out);
void pgfgrad_1z0(double a, const double* A, const double* r, double* out);
void pgfgrad_2m2(double a, const double* A, const double* r, double* out);
void pgfgrad_2m1(double a, const double* A, const double* r, double* out);
void pgfgrad_2z0(double a, const double* A, const double* r, double* out);
void pgfgrad_2p1(double a, const double* A, const double* r, double* out);
void pgfgrad_2p2(double a, const double* A, const double* r, double* out);
void pgfgrad_2px(double a, const double* A, const double* r, double* out);
void pgfgrad_3m3(double a, const double* A, const double* r, double* out);
void pgfgrad_3m2(double a, const double* A, const double* r, double* out);
void pgfgrad_3m1(double a, const double* A, const double* r, double* out);
void pgfgrad_3z0(double a, const double* A, const double* r, double* out);
void pgfgrad_3p1(double a, const double* A, const double* r, double* out);
void pgfgrad_3p2(double a, const double* A, const double* r, double* out);
void pgfgrad_3p3(double a, const double* A, const double* r, double* out);

// The family member of a basis-function label (l, m), or nullptr for a label
// that has none (l > 3, or l = 3 with m = 10..12).
PgfgradFn pgfgrad_member(int32_t l, int32_t m);

// N_lm(a), the factor between the family's output and the normalised function.
double pgf_normalisation(int32_t l, int32_t m, double a);

}  // namespace integrals
