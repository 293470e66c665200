// The 32 named rule procedures: each fills x, y, z, w with its rule.
#include "grid/lebedev.h"
#include "grid/lebedev.hpp"

extern "C" {

// Forwards a fixed point count to the shared table-driven builder, as does each routine below, so
// the points and their order are the same as from a direct call with that count. The caller
// provides four arrays of at least that many doubles. The literals drop the leading zeros of the
// names because C++ reads a leading zero as octal: 0014 would ask for 12 points.
void ld0006(double* x, double* y, double* z, double* w) { grid::lebedev(6, x, y, z, w); }
void ld0014(double* x, double* y, double* z, double* w) { grid::lebedev(14, x, y, z, w); }
void ld0026(double* x, double* y, double* z, double* w) { grid::lebedev(26, x, y, z, w); }
void ld0038(double* x, double* y, double* z, double* w) { grid::lebedev(38, x, y, z, w); }
void ld0050(double* x, double* y, double* z, double* w) { grid::lebedev(50, x, y, z, w); }
void ld0074(double* x, double* y, double* z, double* w) { grid::lebedev(74, x, y, z, w); }
void ld0086(double* x, double* y, double* z, double* w) { grid::lebedev(86, x, y, z, w); }
void ld0110(double* x, double* y, double* z, double* w) { grid::lebedev(110, x, y, z, w); }
void ld0146(double* x, double* y, double* z, double* w) { grid::lebedev(146, x, y, z, w); }
void ld0170(double* x, double* y, double* z, double* w) { grid::lebedev(170, x, y, z, w); }
void ld0194(double* x, double* y, double* z, double* w) { grid::lebedev(194, x, y, z, w); }
void ld0230(double* x, double* y, double* z, double* w) { grid::lebedev(230, x, y, z, w); }
void ld0266(double* x, double* y, double* z, double* w) { grid::lebedev(266, x, y, z, w); }
void ld0302(double* x, double* y, double* z, double* w) { grid::lebedev(302, x, y, z, w); }
// Up to here the counts follow the slots of the family without a gap: 350 points is slot 15, of
// degree 31.
void ld0350(double* x, double* y, double* z, double* w) { grid::lebedev(350, x, y, z, w); }
// Slot 16, with 386 points, is not built, so the list jumps to slot 17. From here on only every
// third slot has a routine: 434 is slot 17, 590 slot 20, 770 slot 23. A routine for a count in
// between would compile and then stop when called.
void ld0434(double* x, double* y, double* z, double* w) { grid::lebedev(434, x, y, z, w); }
void ld0590(double* x, double* y, double* z, double* w) { grid::lebedev(590, x, y, z, w); }
void ld0770(double* x, double* y, double* z, double* w) { grid::lebedev(770, x, y, z, w); }
void ld0974(double* x, double* y, double* z, double* w) { grid::lebedev(974, x, y, z, w); }
void ld1202(double* x, double* y, double* z, double* w) { grid::lebedev(1202, x, y, z, w); }
void ld1454(double* x, double* y, double* z, double* w) { grid::lebedev(1454, x, y, z, w); }
void ld1730(double* x, double* y, double* z, double* w) { grid::lebedev(1730, x, y, z, w); }
void ld2030(double* x, double* y, double* z, double* w) { grid::lebedev(2030, x, y, z, w); }
void ld2354(double* x, double* y, double* z, double* w) { grid::lebedev(2354, x, y, z, w); }
void ld2702(double* x, double* y, double* z, double* w) { grid::lebedev(2702, x, y, z, w); }
void ld3074(double* x, double* y, double* z, double* w) { grid::lebedev(3074, x, y, z, w); }
void ld3470(double* x, double* y, double* z, double* w) { grid::lebedev(3470, x, y, z, w); }
void ld3890(double* x, double* y, double* z, double* w) { grid::lebedev(3890, x, y, z, w); }
void ld4334(double* x, double* y, double* z, double* w) { grid::lebedev(4334, x, y, z, w); }
void ld4802(double* x, double* y, double* z, double* w) { grid::lebedev(4802, x, y, z, w); }
void ld5294(double* x, double* y, double* z, double* w) { grid::lebedev(5294, x, y, z, w); }
// The largest rule, slot 65 of degree 131. Each array takes 5810 doubles, or 46480 bytes with
// 8-byte doubles, which matters for callers that keep all four on the stack.
void ld5810(double* x, double* y, double* z, double* w) { grid::lebedev(5810, x, y, z, w); }

}  // extern "C"
