// Rys-quadrature path of the quartet integrals (typed C++ entry points).
#pragma once

#include <cstdint>
#include <memory>

namespace integrals::eri {

inline constexpr int kMaxPrim = 30;  // primitives per shell the pair arrays are sized for

// Arguments as the exported int2rys; every l(s) in 0..6, V zero on entry.
void int2rys(double* v, const double* expnt, const double* coef, const double* xyz,
             const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
             int64_t mxprsh, double cut);

// The work routine with the caller's scratch (see eri.h).  The block cartblk
// is left in the order in which the quartet was evaluated, which may differ
// from the caller's order of shells (cartesian_block_in_caller_order turns it).
void int2rys2(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut, double* cartblk, double* brapair, double* ketpair,
              double* bracen, double* ketcen, double* braoff, double* ketoff, const int32_t* nc);

// Reorders the Cartesian block int2rys2 left for shells with angular momenta
// l and Cartesian counts nc into the caller's layout W(c4, c3, c2, c1).
void cartesian_block_in_caller_order(const int32_t* l, const int32_t* nc, double* cartblk);

// Converts the unscaled Cartesian block W(c1, c2, c3, c4) (c4 fastest) of
// shells with angular momenta l to the requested components and stores them
// at v[sum_s c_s * stride[s]].
void store_components(const double* cartblk, const int32_t* l, const int32_t* nc,
                      const int32_t* ncomp, double* v, const int64_t stride[4]);

// Scale factors cart_scale(l, c) of the Cartesian components of degree
// l <= 6, made once.
const double* cart_scales(int l);

// n doubles of scratch: inside the object up to N, on the heap beyond.
template <int N>
class Scratch {
 public:
  explicit Scratch(int64_t n) : p_(n <= N ? local_ : (heap_.reset(new double[n]), heap_.get())) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  double* get() { return p_; }

 private:
  double local_[N];
  std::unique_ptr<double[]> heap_;
  double* p_;
};

}  // namespace integrals::eri
