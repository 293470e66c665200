// Test helpers of the basis tests: one-atom shell tables built the way the
// driver builds them, the closed-form self-overlap of a contracted function,
// and comparison with a printed value to the digits it gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basis/makebasis.hpp"

namespace basis_test {

struct Molecule {
  std::vector<int32_t> zbasis, nshlatm, nbfatm, shltypatm;  // shltypatm (9,natom)
  std::vector<double> zeta;                                 // (7,natom), dimensionless
  int64_t nshell = 0, nbf = 0;
  basis::ShellArrays shells;
};

// Per atom zatmnshl and zatmzeta, the conversion of the factors to
// 1/angstrom, then makebasis for the whole molecule.
Molecule build_molecule(std::string_view basname, const std::vector<int32_t>& zbasis);
inline Molecule build_atom(std::string_view basname, int32_t z) { return build_molecule(basname, {z}); }

// Self-overlap of function slot j of shell s, every monomial taken with the
// norm of the Cartesian Gaussian of powers 0/1 and angular momentum L (the
// primitive normalisation that the readers of the tables apply).  Closed form:
// int x^n exp(-p x^2) dx = (n-1)!! / (2p)^(n/2) * sqrt(pi/p) for even n.
double slot_self_overlap(basis::ShellArrays& t, int64_t s, int j);

// True when `value` equals the decimal `printed` to the digits printed (within
// half a unit of its last place).
bool agrees_to_digits(double value, std::string_view printed);

}  // namespace basis_test
