/* Primitive Gaussians with real-solid-harmonic angular parts at points:
   values, gradients and second derivatives with respect to the point r(3).
   pgfgrad writes the value and grad (3), gradpgf grad (3), djdipgf the
   second derivatives d2 (3,3).  The pgfgrad_LM family returns out(4) = (f,
   df/dx, df/dy, df/dz) without normalisation. */
#ifndef VOD_INTEGRALS_GAUSSIANS_AT_POINTS_H
#define VOD_INTEGRALS_GAUSSIANS_AT_POINTS_H

#include "foundation/export.h"

/* Scalars are passed by pointer too and are read through on entry, so none of the arguments may be
   null. A and r are three doubles each and are only read. */
VOD_BEGIN_C

RUZEVOD_API double pgf(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r);
/* For a known label value and grad are written in full, with zeros beyond the cutoff. */
RUZEVOD_API void pgfgrad(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r, double* value, double* grad);
/* Does the whole work of pgfgrad and drops the value, so calling both for one point computes
   everything twice. */
RUZEVOD_API void gradpgf(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r, double* grad);
/* d2 needs room for 9 doubles; being symmetric, it reads the same in row-major order. */
RUZEVOD_API void djdipgf(const int32_t* l, const int32_t* m, const double* a, const double* A, const double* r, double* d2);
/* From here on the name fixes the label. One common factor N turns all four outputs into the
   normalised function and its gradient; this header has no entry that returns it. */
RUZEVOD_API void pgfgrad_00(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_1p1(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_1m1(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_1z0(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_2m2(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_2m1(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_2z0(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_2p1(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_2p2(const double* a, const double* A, const double* r, double* out);
/* The member for l = 2, m = 10. */
RUZEVOD_API void pgfgrad_2px(const double* a, const double* A, const double* r, double* out);
/* The f members cover m = -3..3; the labels m = 10..12 have none. */
RUZEVOD_API void pgfgrad_3m3(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_3m2(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_3m1(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_3z0(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_3p1(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_3p2(const double* a, const double* A, const double* r, double* out);
RUZEVOD_API void pgfgrad_3p3(const double* a, const double* A, const double* r, double* out);

VOD_END_C

#endif
