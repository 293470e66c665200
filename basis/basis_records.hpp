// Record types of the built-in basis-set tables (basis/data/*.inc, generated
// by tools/make_basis_tables.py).  A shell record holds one contracted shell of
// one element as the published set gives it, with its exponents for a unit
// scale factor in bohr^-2; the program multiplies them by the square of the
// element's factor of the shell's zeta group.
#pragma once

#include <cstdint>

namespace basis {

enum class Ang : int8_t { s, p, sp, d, f };

struct ShellRecord {
  Ang ang;
  int8_t k;       // primitives, 1 to 6
  int8_t group;   // zeta group: index 1..7 of the factor that scales the exponents
  double a[6];    // exponents
  double c[6];    // coefficients of normalised primitives (s, p, d or f; of sp the s part)
  double cp[6];   // p coefficients of an sp shell
};

struct ElementRecord {
  int16_t first;   // index of the element's first shell record
  int8_t nfill;    // records that the coefficient routine fills
  int8_t nshl;     // shells of the element's shell list
  double zeta[7];  // tabulated scale factors (0 where unused)
};

}  // namespace basis
