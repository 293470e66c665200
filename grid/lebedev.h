/* Lebedev-Laikov angular rules: the C interface.  A rule fills four arrays
   x, y, z, w of (at least) its point count; weights sum to 1. */
#ifndef VOD_GRID_LEBEDEV_H
#define VOD_GRID_LEBEDEV_H

#include "foundation/export.h"

/* Gives callers the angular rules at three levels: lebedev picks a rule by its point count at run
   time, the ld routines each fix one count, and gen_oh expands a single orbit for callers that
   assemble a rule themselves. The table functions work on slot numbers from 1 to 65 instead of
   point counts, so a slot goes through order_table before it reaches lebedev. */
VOD_BEGIN_C
RUZEVOD_API void lebedev(const int32_t* order, double* x, double* y, double* z, double* w);
/* Adds the orbit's point count to num, which the caller sets to 0 before the first orbit. Points
   are written from the start of the arrays passed, so the caller moves the four pointers on by num
   between orbits. a and b must be writable, because derived parameters are stored back. */
RUZEVOD_API void gen_oh(const int32_t* code, int32_t* num, double* a, double* b, const double* v,
                        double* x, double* y, double* z, double* w);
/* Ask this first: a slot can have an order and a degree and still have no rule. It is also the one
   table function that accepts a slot outside 1..65. */
RUZEVOD_API int32_t available_table(const int32_t* rule);
RUZEVOD_API int32_t order_table(const int32_t* rule);
RUZEVOD_API int32_t precision_table(const int32_t* rule);
RUZEVOD_API void xyz_to_tp(const double* x, const double* y, const double* z, double* theta, double* phi);
RUZEVOD_API void ld0006(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0014(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0026(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0038(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0050(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0074(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0086(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0110(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0146(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0170(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0194(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0230(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0266(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0302(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0350(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0434(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0590(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0770(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld0974(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld1202(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld1454(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld1730(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld2030(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld2354(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld2702(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld3074(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld3470(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld3890(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld4334(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld4802(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld5294(double* x, double* y, double* z, double* w);
RUZEVOD_API void ld5810(double* x, double* y, double* z, double* w);
VOD_END_C

#endif
