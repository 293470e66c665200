// Contracted basis functions and their gradients at points, one shell at a
// time: phi(r) = sum_i cn_i Y(r-A) exp(-a_i |r-A|^2), cn_i the contraction
// coefficient times the primitive's normalisation, each primitive exactly
// zero where a_i |r-A|^2 > 100.  The functions of a shell share the
// exponentials, so a shell is evaluated at a point in one go; every path that
// puts basis values on a grid goes through here and gets the same bits.
#pragma once

#include <cstdint>

#include "integrals/solid_harmonics.hpp"

namespace grid::detail {

struct ShellTerms {
  double centre[3];
  int k;             // primitives, at most 6
  double expnt[6];
  double reach2;     // squared distance beyond which every primitive is zero
};

struct FunctionTerms {
  int harmonic;  // the function's row of integrals::harmonics::kTable
  double cn[6];
};

ShellTerms shell_terms(const double* centre, int k, const double* expnt);
// The function (l, m) with the contraction coefficients ccoef(k) of
// normalised primitives; stops on a label without a harmonic.
FunctionTerms function_terms(int l, int m, int k, const double* expnt, const double* ccoef);

// Value, d/dx, d/dy, d/dz of the nf (at most 7) functions fns of shell `sh`
// at the np points xyz[3p..3p+2]: component c of function a at point p goes
// to out[a][p*pstride + c*cstride].
void shell_values(const ShellTerms& sh, const FunctionTerms* const* fns, int nf, const double* xyz, int64_t np,
                  double* const* out, int64_t pstride, int64_t cstride);

// The second derivatives xx, yy, zz, xy, xz, yz of the same functions at the
// same points: component e of function a at point p goes to out[a][e*estride + p].
void shell_hessians(const ShellTerms& sh, const FunctionTerms* const* fns, int nf, const double* xyz, int64_t np,
                    double* const* out, int64_t estride);

}  // namespace grid::detail
