#include "integrals/eri/int2phmd.hpp"

#include "foundation/stop.hpp"
#include "integrals/eri/eri.h"
#include "integrals/eri/rys.hpp"

namespace integrals::eri {

void int2phmd(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut) {
  if (mxprsh > kMaxPrim) foundation::stop(" Error! Parameter mxprsh2 in int2phmd is small!");
  int2rys(v, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
}

}  // namespace integrals::eri

void int2phmd(double* V, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* maxdim_,
              const int32_t* mxprsh_, const double* cut_) {
  const int64_t maxdim = *maxdim_;  // extent of each index of V (maxdim^4, out)
  const int64_t mxprsh = *mxprsh_;  // leading dimension of expnt, coef (mxprsh, 4)
  const double cut = *cut_;         // primitive-pair screening limit
  integrals::eri::int2phmd(V, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
}
