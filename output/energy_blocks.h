/* Energy and property blocks of the result file.  Energies in eV, lengths in
   Angstrom; the file name (120 characters, blank-padded) is the last argument.
   write_bsse overwrites its first argument with its second. */
#ifndef VOD_OUTPUT_ENERGY_BLOCKS_H
#define VOD_OUTPUT_ENERGY_BLOCKS_H

#include "foundation/export.h"

/* Scalars are passed by pointer as well, the convention of a Fortran caller. The signatures must
   match the definitions at the end of energy_blocks.cpp. */
VOD_BEGIN_C
RUZEVOD_API void write_energy_mp2(const double* emp2, const double* hartree, const char* file);
/* nelgrid holds three values: alpha, beta and total. */
RUZEVOD_API void write_numbers_ks(const int32_t* ngrid, const double* nelgrid, const char* file);
/* Reads eele[0], exc[1] and exc[2], so exc needs three entries even though the first is not
   printed. */
RUZEVOD_API void write_energy_ks(const double* eele, const double* exc, const double* hartree, const char* file);
/* etot holds total, kinetic and potential energy; the last two serve only the virial ratio. */
RUZEVOD_API void write_energy_mol(const double* etot, const double* enuc, const double* eatoms, const double* hartree,
                                  const char* file);
/* eatoms is both input and output, so it must point to writable storage. Call write_energy_mol
   first if it should see the uncorrected sum. */
RUZEVOD_API void write_bsse(double* eatoms, const double* eatoms_cp, const double* hartree, const char* file);
RUZEVOD_API void write_energy_dif(const double* etot, const double* enuc, const double* eatoms_cp,
                                  const double* hartree, const char* file);
RUZEVOD_API void write_energy_zpe(const double* etot, const double* enuc, const double* zpve, const double* eatoms,
                                  const double* hartree, const char* file);
RUZEVOD_API void write_edm(const double* edm1, const double* edm2, const double* bohr, const char* file);
RUZEVOD_API void write_eqm(const double* eqm, const double* bohr, const char* file);
/* Both charge arrays need natom entries, including centres with zatom = 0, which are not printed. */
RUZEVOD_API void write_population(const int32_t* natom, const int32_t* zatom, const double* qmulliken,
                                  const double* qlowdin, const char* file);
RUZEVOD_API void write_spincontami(const double* s2, const double* s2exact, const char* file);
RUZEVOD_API void write_spindensity(const int32_t* natom, const int32_t* zatom, const double* spinnuc,
                                   const double* bohr, const char* file);
RUZEVOD_API void write_atoms_heada(const char* file);
/* iatom is the number to print, counted from 1, and not an index into an array. */
RUZEVOD_API void write_eelept(const int32_t* iatom, const int32_t* z, const double* energy, const double* hartree,
                              const char* file);
RUZEVOD_API void write_energy_atom(const double* etot, const double* hartree, const char* file);
RUZEVOD_API void write_rad(const double* r, const double* bohr, const char* file);
/* occupancy holds four integers, a flag and a level for each spin; they are read only for z in 21
   to 29 or 39 to 47. */
RUZEVOD_API void write_occupy(const int32_t* z, const int32_t* occupancy, const char* file);
VOD_END_C

#endif
