/*
 * Turns a finished Hartree-Fock run into the inputs of a nuclear-response calculation. converge
 * runs the SCF, then builds the pair lists, the integrals over the kept pairs and the orbitals,
 * each step using results of the one before. The member functions wrap these vectors as views
 * without copying them, so a ConvergedMolecule must outlive what stored() and system() return.
 * dgmat differs in that it returns a vector of its own.
 */
#include "tests/secondderiv/cphf_fixture.hpp"

#include <cmath>

#include "gradient/derivative_coulomb_exchange.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/density_update.hpp"
#include "support/scratch_path.hpp"

namespace cphf_test {

using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

ConvergedMolecule converge(scf_test::Molecule mol, const std::string& tag, scf::ScfSettings settings) {
  mol.run(testing_support::scratch_path(tag + ".log"), testing_support::scratch_path(tag + ".txt"), 10.0, settings);
  // mol is moved from here, so the rest of the function reads the molecule through m, which refers
  // to c.mol.
  ConvergedMolecule c{std::move(mol), 0, 0, {}, {}, {}, {}, {}, {}, {}};
  const scf_test::Molecule& m = c.mol;
  // Sizes of the lower triangles with diagonal: 3 shells give np = 6, 7 functions give nbp = 28.
  // The lists take this upper bound because the kept counts come only from the two calls below.
  const int64_t n = m.nbas, ns = m.nshell, np = ns * (ns + 1) / 2, nbp = n * (n + 1) / 2;
  c.shpairlist.assign(np, 0);
  c.shpairmap.assign(np, 0);
  c.bapairlist.assign(nbp, 0);
  c.bapairmap.assign(nbp, 0);
  const CIMat flag(m.shpairflag.data(), ns, ns);
  integrals::remove_sh_pair(m.nshell, CIMat(m.tu.data(), 2, np), flag, c.NofShPair,
                            foundation::IVec(c.shpairlist.data(), np), foundation::IVec(c.shpairmap.data(), np));
  integrals::remove_ba_pair(m.nshell, CIVec(m.shells.shltyp.data(), ns), flag, c.NofPair,
                            foundation::IVec(c.bapairlist.data(), nbp), foundation::IVec(c.bapairmap.data(), nbp));
  // N kept pairs have N(N+1)/2 distinct pair products, and N rows by N/2 + 1 columns hold them for
  // odd and even N: 5 pairs need 15 of 15 places, 4 need 10 of 12.
  const int64_t cols = c.NofPair / 2 + 1;
  c.Vint.assign(int64_t{c.NofPair} * cols, 0.0);
  const integrals::KeptPairs kept{c.NofShPair, CIVec(c.shpairlist.data(), np), CIMat(m.tu.data(), 2, np),
                                  c.NofPair,   CIVec(c.bapairmap.data(), nbp), CIMat(m.pq2i.data(), n, n)};
  integrals::calcvint(CMat(m.xyz.data(), 3, m.natom), m.basis_view(), kept,
                      foundation::Mat(c.Vint.data(), c.NofPair, cols));
  c.eorb.assign(2 * n, 0.0);
  c.corb.assign(2 * n * n, 0.0);
  // Uses gamma as the SCF run left it, so this must come after mol.run.
  scf::splevel({CMat(m.S.data(), n, n), CMat(m.T.data(), n, n), CMat(m.Vne.data(), n, n),
                CArr3(m.gamma.data(), n, n, 2), m.north, CMat(m.X.data(), n, n)},
               foundation::Mat(c.eorb.data(), n, 2), foundation::Arr3(c.corb.data(), n, n, 2));
  return c;
}

scf::StoredIntegrals ConvergedMolecule::stored() const {
  const int64_t nb = n(), ns = mol.nshell, np = ns * (ns + 1) / 2;
  const scf::ShellPairs pairs{mol.nbas,
                              mol.nshell,
                              CIVec(mol.shells.shltyp.data(), ns),
                              NofShPair,
                              CIVec(shpairlist.data(), np),
                              CIMat(mol.tu.data(), 2, np),
                              CIMat(mol.tp2pp.data(), 7, ns),
                              CIMat(mol.pq2i.data(), nb, nb)};
  // The column count must equal cols in converge, or the view would not match the shape Vint was
  // filled with.
  return {pairs, NofPair, CIVec(bapairmap.data(), nb * (nb + 1) / 2), CMat(Vint.data(), NofPair, NofPair / 2 + 1)};
}

secondderiv::CphfSystem ConvergedMolecule::system() const {
  const int64_t nb = n();
  return {mol.natom,
          CIVec(mol.Z.data(), mol.natom),
          CMat(mol.xyz.data(), 3, mol.natom),
          mol.basis_view(),
          stored(),
          mol.nalpha,
          mol.nbeta,
          CArr3(mol.dipint.data(), nb, nb, 3),
          CMat(mol.S.data(), nb, nb),
          CArr3(mol.rho.data(), nb, nb, 2),
          CMat(eorb.data(), nb, 2),
          CArr3(corb.data(), nb, nb, 2)};
}

// The 6 nb^2 values are 3 directions by nb by nb by 2 spins, direction running fastest; 7
// functions give 294. The factor 1.0 asks for full exchange, as in Hartree-Fock.
std::vector<double> ConvergedMolecule::dgmat(int32_t iatom) const {
  const int64_t nb = n();
  std::vector<double> g(6 * nb * nb, 0.0);
  const gradient::DirectBasis in{stored().pairs, mol.basis_view(), CMat(mol.xyz.data(), 3, mol.natom)};
  gradient::gradvdrctxch(iatom, in, CArr3(mol.rho.data(), nb, nb, 2), 1.0,
                         foundation::View<double, 4>(g.data(), 3, nb, nb, 2));
  return g;
}

scf_test::Molecule water(const std::string& bas) { return scf_test::water(bas, "HF"); }

// Carbon sits at the origin with the hydrogens 120 degrees apart in the plane z = 0: c = -0.5 and
// s = 0.866 put the last two at (-0.5395, +-0.9344, 0).
scf_test::Molecule methyl(const std::string& bas) {
  const double r = 1.079, c = std::cos(2.0 * M_PI / 3.0), s = std::sin(2.0 * M_PI / 3.0);
  return scf_test::Molecule({6, 1, 1, 1}, {0.0, 0.0, 0.0, r, 0.0, 0.0, r * c, r * s, 0.0, r * c, -r * s, 0.0}, bas,
                            "HF", 2);
}

}  // namespace cphf_test
