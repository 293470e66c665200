/* Re-symmetrisation of named molecules: each routine measures the bond
   lengths and angles of its molecule from xyz(3, natom) (angstrom, atoms in
   the order of the molecule's builder) and rebuilds the exact symmetric
   geometry in the reference frame, recentred on the centre of nuclear charge.
   reput selects the routine by the 20-character molecule-type name molname;
   reputmol only recentres. */
#ifndef VOD_RESYMMETRIZE_H
#define VOD_RESYMMETRIZE_H

#include "foundation/export.h"

VOD_BEGIN_C
RUZEVOD_API void reput(const char* molname, const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputmol(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputxy(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputh3plus(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputh2o(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputnh3(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputch4(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputc2h2(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputc2h4(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputc3h6(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputc6h6(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputb2h6(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputcoh2(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputpf5(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputsf6(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputn2o(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputh2o2(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputc2h6(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputchcl3(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputpropane(const int32_t* natom, const int32_t* Zatom, double* xyz);
RUZEVOD_API void reputglycine(const int32_t* natom, const int32_t* Zatom, double* xyz);
VOD_END_C

#endif
