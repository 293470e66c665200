// First-derivative quartet blocks of s, sp and Cartesian d shells through the
// joint kernels: d/dX of a shell X of the quartet is one kernel call whose
// differentiated shell carries the three directions of every component, the
// raised (2 alpha) and lowered terms together, on one evaluation of the Boys
// values and Hermite integrals per primitive quartet.  The split-part route
// (atoms_derivative_block) takes up to 16 part combinations times a raised
// and a lowered call per differentiated shell.  The gradient contracts the
// kernels' output with the densities over the components directly, so no
// block is turned to functions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "gradient/derivative_quartet.hpp"
#include "integrals/quartet_block.hpp"
#include "scf/two_electron.hpp"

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

// The densities over the joint kernels' components: P_c(k,l) = sum_pq M(p,k)
// P(p,q) M(q,l), M(p,k) the weight of component k of p's shell in function p
// as the block's turn from components to functions gives it (sp: s, then x,
// y, z; d: six Cartesian functions).  A gradient term contracted with these
// over a quartet's components equals the one contracted with P over its
// functions.
struct ComponentDensities {
  int64_t n = 0;                 // components of the shells of a joint kind
  std::vector<int64_t> first;    // per shell (from 0), its first component; -1 for other shells
  std::vector<int32_t> count;    // per shell, its components
  // By blocks of shells: the block (X, Y) of shells from 0 at n first[Y] +
  // first[X] count[Y], element (i, k) at k count[X] + i.
  std::vector<double> total, spin[2];
  bool equal_spins = false;
  const double* block(const std::vector<double>& p, int32_t X, int32_t Y) const {
    return p.data() + n * first[Y] + first[X] * count[Y];
  }
};
// total(n,n) and spin[s](n,n) over the functions of `pairs`' shells.
ComponentDensities component_densities(const std::vector<integrals::PreparedShell>& shells, const scf::ShellPairs& pairs,
                                       const double* total, const double* const spin[2]);

// Adds to g (3 per atom, atoms from 1, eV/angstrom) the two-electron gradient
// terms of the quartet `shell` (shell numbers `number`, pairs (0, 1) and
// (2, 3) with the records first and second): each shell on atom[0..count)
// differentiated by one kernel call, its derivative integrals contracted with
//   weight [2 P_tot(0,1) P_tot(2,3) - xfrac sum_s (P_s(0,2) P_s(1,3) + P_s(0,3) P_s(1,2))]
// over all components and sent to its atom, and with the opposite sign to
// atom[count] (translational invariance).  False, and nothing added, when a
// pair has no records or all four shells are d (past the kernels' Boys table).
bool joint_derivative_contract(const int32_t* atom, int count, const integrals::PreparedShell* const shell[4],
                               const int32_t (&number)[4], const DerivativePair& first, const DerivativePair& second,
                               const ComponentDensities& density, double xfrac, double weight, double* g,
                               AtomsDerivativeScratch& scratch);

}  // namespace gradient
