/* Builders of the reference geometries of named molecules.  Each places the
   first N atoms of xyz(3, natom) (angstrom) from bond lengths (angstrom) and
   angles (degrees) in a fixed atom order and orientation, then translates the
   whole atom set so that its centre of nuclear charge is the origin.  Atoms
   beyond N keep their positions apart from that translation. */
#ifndef VOD_REFERENCE_GEOMETRIES_H
#define VOD_REFERENCE_GEOMETRIES_H

#include "foundation/export.h"

/* Each length and angle is read through its pointer, so none may be null. Atom numbers below are
   columns of xyz, counted from 1. */
VOD_BEGIN_C
RUZEVOD_API void putxy(const int32_t* natom, const int32_t* Zatom, const double* d, double* xyz);
RUZEVOD_API void puth3plus(const int32_t* natom, const int32_t* Zatom, const double* d, double* xyz);
/* Within 1e-5 of theta = 180 the molecule lies along z; otherwise it opens towards -z in the yz
   plane. */
RUZEVOD_API void puth2o(const int32_t* natom, const int32_t* Zatom, const double* r, const double* theta, double* xyz);
/* A theta more than 1e-5 above 120 stops, since three equal bonds cannot open wider. */
RUZEVOD_API void putnh3(const int32_t* natom, const int32_t* Zatom, const double* r, const double* theta, double* xyz);
RUZEVOD_API void putch4(const int32_t* natom, const int32_t* Zatom, const double* r, double* xyz);
RUZEVOD_API void putc2h2(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, double* xyz);
RUZEVOD_API void putc2h4(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, const double* theta, double* xyz);
/* Atoms 4 to 6 lie above the ring plane and 7 to 9 below it, in the order of ring atoms 1 to 3. */
RUZEVOD_API void putc3h6(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, const double* theta, double* xyz);
RUZEVOD_API void putc6h6(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, double* xyz);
/* thetab is the angle 3-1-4 and thetat the angle 5-1-6. */
RUZEVOD_API void putb2h6(const int32_t* natom, const int32_t* Zatom, const double* rb, const double* thetab, const double* rt, const double* thetat, double* xyz);
/* Atom 2 is the central one here: r12 leads to atom 1, r2X to atoms 3 and 4. */
RUZEVOD_API void putcoh2(const int32_t* natom, const int32_t* Zatom, const double* r12, const double* r2X, const double* theta, double* xyz);
RUZEVOD_API void putpf5(const int32_t* natom, const int32_t* Zatom, const double* rax, const double* req, double* xyz);
RUZEVOD_API void putsf6(const int32_t* natom, const int32_t* Zatom, const double* r, double* xyz);
/* theta is the angle at atom 2; 180 gives a linear molecule along z. */
RUZEVOD_API void putn2o(const int32_t* natom, const int32_t* Zatom, const double* r12, const double* r23, const double* theta, double* xyz);
RUZEVOD_API void puth2o2(const int32_t* natom, const int32_t* Zatom, const double* rOO, const double* rOH, const double* theta, const double* tau, double* xyz);
/* tau is 0 for the eclipsed and 60 for the staggered form; theta, the angle 3-1-4, has the same
   limit of 120 as in putnh3. */
RUZEVOD_API void putc2h6(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, const double* theta, const double* tau, double* xyz);
RUZEVOD_API void putchcl3(const int32_t* natom, const int32_t* Zatom, const double* rCH, const double* rCCl, const double* theta, double* xyz);
/* TCCD and THCH2 describe the pairs 8, 9 and 10, 11: the direction of their bisector and their
   opening. */
RUZEVOD_API void putpropane(const int32_t* natom, const int32_t* Zatom, const double* LCC, const double* LCH1, const double* LCH2, const double* LCH3, const double* TCCC, const double* TCCH, const double* THCH1, const double* TCCD, const double* THCH2, double* xyz);
/* THHCC and THHNC are likewise angles to the bisector of a pair of atoms, not to one atom. */
RUZEVOD_API void putglycine(const int32_t* natom, const int32_t* Zatom, const double* LCC, const double* LCO2, const double* LCO3, const double* LCN, const double* LOH, const double* LCH, const double* LNH, const double* TOCC2, const double* TOCC3, const double* TNCC, const double* THHCC, const double* THOC, const double* THHNC, const double* THCH, const double* THNH, double* xyz);
VOD_END_C

#endif
