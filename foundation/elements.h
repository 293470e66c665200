/* Elements H to Xe: symbols, names, atomic weights, ground-state
   multiplicities, and the alpha/beta electron counts of a charge and a
   multiplicity.  Symbols are 2-character fields, names 20-character fields. */
#ifndef VOD_ELEMENTS_H
#define VOD_ELEMENTS_H

#include "foundation/export.h"

VOD_BEGIN_C

/* Atomic number of the symbol smb (2 characters, case-sensitive); stops for
   an unknown symbol. */
RUZEVOD_API int32_t smb2chg(const char* smb);
/* Symbol of Z = 1..54 into buf (2 characters, blank-padded). */
RUZEVOD_API void chg2smb(char* buf, const int32_t* z);
/* English name of the element smb into buf (20 characters, blank-padded). */
RUZEVOD_API void smb2name(char* buf, const char* smb);
/* Atomic weight in atomic mass units of Z = 0..54 (0.0 for Z = 0). */
RUZEVOD_API double atommass(const int32_t* z);
/* Ground-state spin multiplicity of the free atom Z = 1..54. */
RUZEVOD_API void hundsrule(const int32_t* z, int32_t* mult);
/* nalpha = (zsum - charge + mult - 1)/2, nbeta = (zsum - charge - mult + 1)/2;
   stops when a numerator is odd. */
RUZEVOD_API void nelectron(const int32_t* zsum, const int32_t* charge, const int32_t* mult, int32_t* nalpha, int32_t* nbeta);

VOD_END_C

#endif
