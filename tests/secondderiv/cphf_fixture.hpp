// Converged Hartree-Fock molecules with their stored integrals (every pair
// kept, as the SCF ran them), orbitals and the derivative two-electron
// matrices of one atom: the ground of the nuclear-response tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "secondderiv/nuclear_cphf.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace cphf_test {

struct ConvergedMolecule {
  scf_test::Molecule mol;
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shpairlist, shpairmap, bapairlist, bapairmap;
  std::vector<double> Vint, eorb, corb;  // eorb (n,2), corb (n,n,2)

  int64_t n() const { return mol.nbas; }
  scf::StoredIntegrals stored() const;
  secondderiv::CphfSystem system() const;
  // dgmat (3,n,n,2) of atom iatom: Coulomb minus full exchange of rho.
  std::vector<double> dgmat(int32_t iatom) const;
};

// Converges mol with the given (default: tight) settings and builds the rest.
ConvergedMolecule converge(scf_test::Molecule mol, const std::string& tag,
                           scf::ScfSettings settings = {200, 0.5, 1.0e-11});

// The rows of one atom, owned.
struct Rows {
  std::vector<double> gdmtr, gwmtr, gmurow, galrow;
  int32_t fail = -1;
  explicit Rows(int64_t n) : gdmtr(6 * n * n, 7.0), gwmtr(gdmtr), gmurow(9, 7.0), galrow(27, 7.0) {}
  secondderiv::AtomResponse view(int64_t n) {
    return {foundation::Arr4(gdmtr.data(), 3, n, n, 2), foundation::Arr4(gwmtr.data(), 3, n, n, 2),
            foundation::Mat(gmurow.data(), 3, 3), foundation::Arr3(galrow.data(), 3, 3, 3)};
  }
};

// Water at O (0, 0, 0.1173), H (0, +-0.7572, -0.4692) angstrom, and the
// planar doublet CH3 (C-H 1.079 angstrom), in the named basis.
scf_test::Molecule water(const std::string& bas);
scf_test::Molecule methyl(const std::string& bas);

}  // namespace cphf_test
