/* Bond-geometry blocks of the named molecules: stage flag (0 input, 1 final),
   the lengths (Angstrom) and angles (degrees) of the molecule, the Bohr radius
   (Angstrom), and the file name (120 characters). */
#ifndef VOD_OUTPUT_BOND_BLOCKS_H
#define VOD_OUTPUT_BOND_BLOCKS_H

#include "foundation/export.h"

/* Declares the C entry points that write a molecule's bond geometry, one function per molecule and
   all with the same outline. The stage comes first, then the molecule's own values, then the Bohr
   radius and the file name. Each scalar arrives by pointer to const, so a caller passes addresses
   and its values stay unchanged. The name comes without a length, so its buffer has to supply the
   full fixed width. */
VOD_BEGIN_C
RUZEVOD_API void write_bond_typepf5(const int32_t* stage, const double* ax, const double* eq, const double* bohr,
                                    const char* file);
/* The dihedral follows the bond angle and precedes the Bohr radius; all of these are plain double
   pointers, so a swapped pair still compiles. */
RUZEVOD_API void write_bond_typec2h6(const int32_t* stage, const double* cc, const double* ch, const double* hch,
                                     const double* dihedral, const double* bohr, const char* file);
RUZEVOD_API void write_bond_typeh2o2(const int32_t* stage, const double* oo, const double* oh, const double* ooh,
                                     const double* dihedral, const double* bohr, const char* file);
/* Values alternate here, length, angle, length, angle, whereas the other molecules with angles
   list all their lengths first. */
RUZEVOD_API void write_bond_typeb2h6(const int32_t* stage, const double* bh1, const double* hbh1, const double* bh2,
                                     const double* hbh2, const double* bohr, const char* file);
RUZEVOD_API void write_bond_typecocl2(const int32_t* stage, const double* co, const double* ccl,
                                      const double* clccl, const double* bohr, const char* file);
RUZEVOD_API void write_bond_typecoh2(const int32_t* stage, const double* co, const double* ch, const double* hch,
                                     const double* bohr, const char* file);
RUZEVOD_API void write_bond_typechcl3(const int32_t* stage, const double* ch, const double* ccl,
                                      const double* clccl, const double* bohr, const char* file);
RUZEVOD_API void write_bond_typen2o(const int32_t* stage, const double* nn, const double* no, const double* nno,
                                    const double* bohr, const char* file);
RUZEVOD_API void write_bond_typec2h4(const int32_t* stage, const double* cc, const double* ch, const double* hch,
                                     const double* bohr, const char* file);
RUZEVOD_API void write_bond_typec2h2(const int32_t* stage, const double* cc, const double* ch, const double* bohr,
                                     const char* file);
RUZEVOD_API void write_bond_typeh2o(const int32_t* stage, const double* oh, const double* hoh, const double* bohr,
                                    const char* file);
/* A diatomic has one length and no angle, so this is the shortest argument list. */
RUZEVOD_API void write_bond_typeh2(const int32_t* stage, const double* hh, const double* bohr, const char* file);
VOD_END_C

#endif
