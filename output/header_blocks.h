/* Result-file header blocks.  Text arguments are fixed-width and blank-padded:
   names (molname, atmname, basname) 20 characters, theory 10, startfile and
   the file name (always last) 120.  write_scf_ks takes arrays of four values
   (HF_Atom, KS_Atom, HF_Mole, KS_Mole); the other writers take scalars. */
#ifndef VOD_OUTPUT_HEADER_BLOCKS_H
#define VOD_OUTPUT_HEADER_BLOCKS_H

#include "foundation/export.h"

/* Declares the C entry points for writing the header blocks of a result file. Arguments are passed
   by address, scalars included, and nothing is returned. A file is normally built by one title
   call followed by the appending calls in the order the blocks should appear. */
VOD_BEGIN_C
RUZEVOD_API void write_molname_ks(const char* molname, const char* file);
/* Starts the file anew, like the other three title functions, so it belongs before the appending
   calls. */
RUZEVOD_API void write_molname(const char* molname, const char* file);
RUZEVOD_API void write_atmname(const char* atmname, const char* file);
RUZEVOD_API void write_atmname_ks(const char* atmname, const char* file);
RUZEVOD_API void write_theory(const char* theory, const char* file);
/* Stops when the number of basis pairs needs ten or more digits, that is from nbas = 44721
   upwards. */
RUZEVOD_API void write_basis(const char* basname, const int32_t* nshell, const int32_t* nbas, const char* file);
/* Adds its lines only when *loaded is 1. */
RUZEVOD_API void write_start(const int32_t* loaded, const char* startfile, const char* file);
RUZEVOD_API void write_scf_ks(const int32_t* maxiter, const double* ratio, const double* thresh, const char* file);
RUZEVOD_API void write_scf_atom(const int32_t* maxiter, const double* ratio, const double* thresh, const char* file);
RUZEVOD_API void write_scf(const int32_t* maxiter_atom, const int32_t* maxiter_mole, const double* ratio_atom,
                           const double* ratio_mole, const double* thresh_atom, const double* thresh_mole,
                           const char* file);
RUZEVOD_API void write_scf_atom_ks(const int32_t* maxiter_hf, const int32_t* maxiter_ks, const double* ratio_hf,
                                   const double* ratio_ks, const double* thresh_hf, const double* thresh_ks,
                                   const char* file);
/* natom counts ghost centres too; the printed number of atoms is natom - nghost. */
RUZEVOD_API void write_numbers(const int32_t* nalpha, const int32_t* nbeta, const int32_t* natom,
                               const int32_t* nghost, const char* file);
/* Reads 3 * natom coordinates and natom entries from both zatom and zbasis. */
RUZEVOD_API void write_geometry_ghst(const int32_t* natom, const double* xyz, const int32_t* zatom,
                                     const int32_t* zbasis, const char* file);
RUZEVOD_API void write_geometry(const int32_t* natom, const double* xyz, const int32_t* z, const char* file);
RUZEVOD_API void write_const(const double* bohr, const double* hartree, const char* file);
RUZEVOD_API void write_shebang(const char* file);
RUZEVOD_API void write_caution(const char* file);
VOD_END_C

#endif
