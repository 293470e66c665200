// Tables of orbital energies (levels) and orbital coefficients of both spins.
// The table size follows the number of occupied alpha orbitals (nhomo) so that
// the LUMO is always shown.  eorb (n,2) in eV, corb (n,n,2) with column j of
// spin s the coefficients of orbital j; the functions of atom A are
// bfoff(A)+1 ... bfoff(A)+nbfatm(A).  Each table is appended to `file`.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {

// Picks the level table of nhomo.
void write_levels(int32_t nhomo, int32_t n, const double* eorb, std::string_view file);
// A level table of `size` orbitals from orbital 1 (12, 24, ..., 96, 198, 288
// or 306).
void write_levels_sized(int32_t size, int32_t n, const double* eorb, std::string_view file);
// The 306 levels nlumo-304 ... nlumo+1.
void write_levelsmany(int32_t n, const double* eorb, int32_t nlumo, std::string_view file);

// Zeroes coefficients below 5.0e-7 and writes the 12- or 24-column table, or
// prints a progress line and writes nothing when nhomo >= 24.
void write_waves(int32_t nhomo, int32_t natom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
                 const double* corb, std::string_view file);
// A coefficient table of 12 or 24 orbital columns, values as given.
void write_waves_sized(int32_t size, int32_t natom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
                       const double* c, std::string_view file);

}  // namespace output
