// C interface of the Gaussians at points.  Centres A(3) and points r(3) in
// angstrom, exponents in 1/angstrom^2.
#include "integrals/gaussians_at_points.hpp"
#include "integrals/integrals.h"

extern "C" {

// The C symbols share their names with the C++ functions, so the integrals:: qualifier is what
// selects the implementation. An unknown (l, m) within the cutoff ends the program; no error code
// comes back. The square of the function integrates to 1 over space, so the value is in
// angstrom^(-3/2).
double pgf(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r) {
  return integrals::pgf(*l, *m, *a, A, r);
}

// value is bound to a C++ reference, so it must point to a double even when only the gradient is
// wanted; gradpgf serves that case. grad is in angstrom^(-5/2), one power of length below the
// value.
void pgfgrad(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r,
             double* value,  // out
             double* grad) {  // out (3)
  integrals::pgfgrad(*l, *m, *a, A, r, *value, grad);
}

// The value is computed into a local of the C++ function, so nothing but grad is written.
void gradpgf(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r,
             double* grad) {  // out (3)
  integrals::gradpgf(*l, *m, *a, A, r, grad);
}

// Second derivatives in angstrom^(-7/2), with d2/dx_i dx_j at d2[i + 3 j] counted from 0: the xz
// element is at 6 and again at 2.
void djdipgf(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r,
             double* d2) {  // out (3,3)
  integrals::djdipgf(*l, *m, *a, A, r, d2);
}

// out(4) = (f, df/dx, df/dy, df/dz), unnormalised.
void pgfgrad_00(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_00(*a, A, r, out); }
// Like the rest of the family it takes no label, so it has no unknown-label stop; beyond the
// cutoff all four outputs are zero.
void pgfgrad_1p1(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_1p1(*a, A, r, out); }
void pgfgrad_1m1(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_1m1(*a, A, r, out); }
void pgfgrad_1z0(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_1z0(*a, A, r, out); }
void pgfgrad_2m2(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_2m2(*a, A, r, out); }
void pgfgrad_2m1(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_2m1(*a, A, r, out); }
void pgfgrad_2z0(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_2z0(*a, A, r, out); }
void pgfgrad_2p1(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_2p1(*a, A, r, out); }
void pgfgrad_2p2(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_2p2(*a, A, r, out); }
// Reached from C by name only: pgfgrad_member, which maps (2, 10) to the C++ counterpart, has no
// wrapper here.
void pgfgrad_2px(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_2px(*a, A, r, out); }
void pgfgrad_3m3(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3m3(*a, A, r, out); }
void pgfgrad_3m2(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3m2(*a, A, r, out); }
void pgfgrad_3m1(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3m1(*a, A, r, out); }
void pgfgrad_3z0(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3z0(*a, A, r, out); }
void pgfgrad_3p1(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3p1(*a, A, r, out); }
void pgfgrad_3p2(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3p2(*a, A, r, out); }
// A new member needs its definition here, its declarations in both headers and a row in kMembers.
void pgfgrad_3p3(const double* a, const double* A, const double* r, double* out) { integrals::pgfgrad_3p3(*a, A, r, out); }

}  // extern "C"
