// First-derivative quartet blocks of s, sp and Cartesian d shells through the
// joint kernels: d/dX of a shell X of the quartet is one kernel call whose
// differentiated shell carries the three directions of every component, the
// raised (2 alpha) and lowered terms together, on one evaluation of the Boys
// values and Hermite integrals per primitive quartet.  The split-part route
// (atoms_derivative_block) takes up to 16 part combinations times a raised
// and a lowered call per differentiated shell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "gradient/derivative_quartet.hpp"
#include "integrals/quartet_block.hpp"

namespace gradient {

// The records of a shell pair (X, Y) of joint kinds: plain (the shell of the
// lower kind first, Y first when `swapped`), of (X' Y) and of (Y' X).  Null
// for a pair with a shell of another kind.
struct DerivativePair {
  const double* joint = nullptr;
  int32_t joint_n = 0;
  bool swapped = false;
  const double* derived[2] = {};
  int32_t derived_n[2] = {};
};
struct DerivativePairs {
  std::vector<DerivativePair> pairs;
  std::vector<double> pool;  // the records
};
// The records of shells (X, Y) = list[k] (shells from 1); bohr(3,natom) in bohr.
DerivativePairs prepare_derivative_pairs(const std::vector<integrals::PreparedShell>& shells, foundation::CMat bohr,
                                         const std::vector<std::array<int32_t, 2>>& list);

// The blocks of atoms_derivative_block (same layout, units and slots) of the
// quartet of `shell`, first and second the records of its pairs (0, 1) and
// (2, 3); false, and nothing written, when a pair has no records or all four
// shells are d (past the kernels' Boys table).
bool joint_derivative_block(const int32_t* atom, int count, const integrals::PreparedShell* const shell[4],
                            const DerivativePair& first, const DerivativePair& second, double* out,
                            AtomsDerivativeScratch& scratch);

}  // namespace gradient
