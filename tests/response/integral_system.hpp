// A molecule with screened pair lists and its stored integrals, built as the
// program builds them, plus the full (pq|rs) tensor assembled quartet by
// quartet from calcvint_sub (zero for dropped shell pairs): the oracle of the
// J/K build and of the four-index transformation.
#pragma once

#include <cstdint>
#include <vector>

#include "response/jk_build.hpp"
#include "response/mo_transform.hpp"
#include "support/molecule_fixture.hpp"

namespace response_test {

struct IntegralSystem {
  fixture::Molecule m;
  int32_t n = 0, NofShPair = 0, NofPair = 0;
  std::vector<int32_t> flag, shpairlist, shpairmap, bapairlist, bapairmap;
  std::vector<double> S, T, Vne, dipint, Vint;
  std::vector<double> full;  // (n,n,n,n), filled on request

  IntegralSystem(fixture::Molecule mol, double ovlpcut, bool with_tensor);
  int64_t shell_pairs() const { return int64_t{m.nshell} * (m.nshell + 1) / 2; }
  double g(int64_t p, int64_t q, int64_t r, int64_t s) const {
    return full[(p - 1) + n * ((q - 1) + n * ((r - 1) + int64_t{n} * (s - 1)))];
  }
  scf::StoredIntegrals stored() const;
  response::PackedIntegrals packed() const;
};

// Water at O (0, 0, 0.1173), H (0, +-0.7572, -0.4692) angstrom.
IntegralSystem water(const char* basname, double ovlpcut = 35.0, bool with_tensor = true);

// Converged closed-shell Hartree-Fock water in 6-31G* with six d functions,
// every pair kept: orbitals and energies of both spins.
struct HartreeFock {
  IntegralSystem sys;
  std::vector<double> eorb, corb;  // (n,2), (n,n,2)
};
const HartreeFock& water_hf();
// Closed-shell references that are unstable toward a triplet (the
// unrestricted solution lies lower): H2 stretched to 4.0 angstrom in 6-31G
// (one such direction) and the Be atom in 6-31G* (a threefold one).
const HartreeFock& stretched_h2_hf();
const HartreeFock& beryllium_hf();

}  // namespace response_test
