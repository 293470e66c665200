// The restart file: unformatted sequential records, each one whole
// (nbas,nbas,2) array of doubles in column-major order: rho, qmt, gamma and,
// for a functional, vdx.  The layout is that of a gfortran unformatted
// sequential file: every record is framed by 4-byte little-endian length
// markers before and after it; a record longer than 2147483639 bytes is
// split into subrecords whose leading marker is negative when the record goes
// on, and whose trailing marker is negative when it continues an earlier one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "foundation/array_view.hpp"

namespace scf {

// vdx may be empty (a null view) for the Hartree-Fock family.
void write_restart(std::string_view file, foundation::CArr3 rho, foundation::CArr3 qmt, foundation::CArr3 gamma,
                   foundation::CArr3 vdx);

// Every value a run writes is finite and far smaller than this: densities of
// a few electrons, potentials and energy-weighted densities of a few 1e4 eV
// (Xe).  A value beyond it is no start, only a fault of the file.
inline constexpr double kLargestRestartValue = 1.0e10;

// Reads the records into rho, qmt, gamma (and vdx for a functional).  The
// run stops when the file cannot be read (it is no regular file, such as a
// folder, a device or a pipe, or no whole sequence of at most 4 framed
// records: empty, cut short, with bytes left over), when it does not
// hold exactly 3 (Hartree-Fock family) or 4 (functional) records of 16 nbas^2
// bytes (another basis or method), and when a value is not finite or beyond
// kLargestRestartValue.
void read_restart(std::string_view file, bool functional, foundation::Arr3 rho, foundation::Arr3 qmt,
                  foundation::Arr3 gamma, foundation::Arr3 vdx);

// The checks of read_restart for a run of nbas functions, reading the file
// into scratch: what the start file alone decides, before any file exists.
void check_restart(std::string_view file, bool functional, int64_t nbas);

namespace detail {
// Writes one record with subrecords of at most `limit` bytes (tests pass a
// small limit to exercise the splitting).
bool write_record(std::FILE* f, const double* data, int64_t count, int64_t limit);
}  // namespace detail

}  // namespace scf
