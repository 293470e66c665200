// Exported entry points of the class kernels: each binds its arguments and
// runs the generic kernel of its class (axis_kernel.hpp).
#include "integrals/eri/class_kernels.h"

#include "integrals/eri/axis_classes.hpp"
#include "integrals/eri/axis_kernel.hpp"
#include "integrals/eri/components.hpp"

namespace integrals::eri::axis {

namespace {

constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr double kNoCd[2] = {0.0, 0.0};

// Classes 1-6: Cartesian counts, V by the permutation code.
void into_v(int code, double* v, const double* bra, const double* ket, const double* ketcen,
            const double* cdloc, const double* axmat, const int32_t* npair, int64_t maxdim, int perm) {
  int nc[4];
  for (int k = 0; k < 4; ++k) nc[k] = ncart(kClassL[code][k]);
  int64_t stride[4];
  caller_strides(perm, maxdim, stride);
  run_class(code, bra, ket, ketcen, npair[0], npair[1], cdloc, axmat, nc, v, stride);
}

// Classes 7-21: the class block W(6,6,6,6), canonical shell 4 fastest.
void into_w(int code, double* w, const double* bra, const double* ket, const double* ketcen,
            const double* cdloc, const double* axmat, const int32_t* npair, const int32_t* ncomp) {
  // A d shell gives 6 Cartesian components for a count of 6 and the 5 pure
  // ones for any other; s and p shells their 1 and 3.
  int nc[4];
  for (int k = 0; k < 4; ++k) {
    const int l = kClassL[code][k];
    nc[k] = l < 2 ? ncart(l) : (ncomp[k] == 6 ? 6 : 5);
  }
  const int64_t stride[4] = {216, 36, 6, 1};
  run_class(code, bra, ket, ketcen, npair[0], npair[1], cdloc, axmat, nc, w, stride);
}

}  // namespace

}  // namespace integrals::eri::axis

using integrals::eri::axis::into_v;
using integrals::eri::axis::into_w;

void int2ssss(double* V, const double* bra, const double* ket, const double* ketcen,
              double* /*deferred*/, const int32_t* npair) {
  into_v(1, V, bra, ket, ketcen, integrals::eri::axis::kNoCd, integrals::eri::axis::kIdentity,
         npair, 1, 1);
}

#define VOD_SMALL_CLASS(name, code)                                                                 \
  void name(double* V, const double* bra, const double* ket, const double* ketcen,                 \
            const double* cdloc, const double* axmat, double* /*deferred*/, const int32_t* npair,  \
            const int32_t* maxdim, const int32_t* perm) {                                          \
    into_v(code, V, bra, ket, ketcen, cdloc, axmat, npair, *maxdim, *perm);                        \
  }
VOD_SMALL_CLASS(int2psss, 2)
VOD_SMALL_CLASS(int2ppss, 3)
VOD_SMALL_CLASS(int2psps, 4)
#undef VOD_SMALL_CLASS

void int2ppps(double* V, const double* bra, const double* ket, const double* ketcen,
              const double* cdloc, const double* axmat, const int32_t* npair, const int32_t* maxdim,
              const int32_t* perm) {
  into_v(5, V, bra, ket, ketcen, cdloc, axmat, npair, *maxdim, *perm);
}

void int2pppp2(double* acc, const double* bra, const double* ket, const double* ketcen,
               const int32_t* npair) {
  integrals::eri::axis::accumulate<1, 1, 1, 1, true>(bra, ket, ketcen, npair[0], npair[1], nullptr, acc);
}

void int2pppp(double* V, const double* bra, const double* ket, const double* ketcen,
              const double* cdloc, const double* axmat, const int32_t* npair, const int32_t* maxdim,
              const int32_t* perm) {
  using integrals::eri::axis::AxisClass;
  double acc[AxisClass<1, 1, 1, 1>::NACC] = {};
  int2pppp2(acc, bra, ket, ketcen, npair);
  const int nc[4] = {3, 3, 3, 3};
  int64_t stride[4];
  integrals::eri::axis::caller_strides(*perm, *maxdim, stride);
  integrals::eri::axis::finish<1, 1, 1, 1>(acc, cdloc, axmat, nc, V, stride);
}

#define VOD_D_CLASS(name, code)                                                                    \
  void name(double* W, const double* bra, const double* ket, const double* ketcen,                \
            const double* cdloc, const double* axmat, const int32_t* npair, const int32_t* ncomp) { \
    into_w(code, W, bra, ket, ketcen, cdloc, axmat, npair, ncomp);                                 \
  }
VOD_D_CLASS(int2dsss, 7)
VOD_D_CLASS(int2dpss, 8)
VOD_D_CLASS(int2dsps, 9)
VOD_D_CLASS(int2ddss, 10)
VOD_D_CLASS(int2dpps, 11)
VOD_D_CLASS(int2dsds, 12)
VOD_D_CLASS(int2dspp, 13)
VOD_D_CLASS(int2ddps, 14)
VOD_D_CLASS(int2dpds, 15)
VOD_D_CLASS(int2dppp, 16)
VOD_D_CLASS(int2ddds, 17)
VOD_D_CLASS(int2ddpp, 18)
VOD_D_CLASS(int2dpdp, 19)
VOD_D_CLASS(int2dddp, 20)
VOD_D_CLASS(int2dddd, 21)
#undef VOD_D_CLASS
