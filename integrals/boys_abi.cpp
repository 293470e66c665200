// C interface of the Boys function tables.
#include "integrals/boys.hpp"
#include "integrals/integrals.h"

extern "C" {

void makefnutb8(const double* T,  // in
                const int32_t* n,  // in: highest order, <= 7
                double* F) {       // out (0:7)
  integrals::makefnutb8(*T, *n, F);
}

void makefnutb(const double* T,  // in
               const int32_t* n,  // in: highest order, <= 15
               double* F) {       // out (0:15)
  integrals::makefnutb(*T, *n, F);
}

}  // extern "C"
