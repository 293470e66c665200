// Rys-quadrature path of the quartet integrals (typed C++ entry points).
#pragma once

#include <cstdint>

namespace integrals::eri {

inline constexpr int kMaxPrim = 30;  // primitives per shell the pair arrays are sized for

// Arguments as the exported int2rys; every l(s) in 0..6, V zero on entry.
void int2rys(double* v, const double* expnt, const double* coef, const double* xyz,
             const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
             int64_t mxprsh, double cut);

// The work routine with the caller's scratch (see eri.h).
void int2rys2(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut, double* cartblk, double* brapair, double* ketpair,
              double* bracen, double* ketcen, double* braoff, double* ketoff, const int32_t* nc);

// Converts the unscaled Cartesian block W(nc4, nc3, nc2, nc1) of shells with
// angular momenta l to the requested components and stores them into
// V(c4, c3, c2, c1) of extent maxdim.
void store_components(const double* cartblk, const int32_t* l, const int32_t* nc,
                      const int32_t* ncomp, double* v, int64_t maxdim);

}  // namespace integrals::eri
