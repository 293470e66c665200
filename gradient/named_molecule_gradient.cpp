/*
 * Computes full gradients for a type's unique atoms only and lets the symmetry table produce the
 * other atoms. The atom count is checked first, because choosing the branch may read atoms 1 to 3
 * and the fill writes to fixed atom numbers. The Hartree-Fock and Kohn-Sham entries differ in the
 * electronic callback and the routine name.
 */
#include "gradient/named_molecule_gradient.hpp"

#include <array>
#include <string>

#include "foundation/stop.hpp"
#include "gradient/nuclear_gradient.hpp"

namespace gradient {

void require_atom_count(NamedMolecule m, int64_t natom, std::string_view routine, std::string_view name) {
  const int32_t want = named_type(m).natom;
  if (natom != want)
    foundation::stop_with(" Wrong number of atoms in " + std::string(routine) + " (" + std::to_string(want) +
                              " for " + std::string(name) + "). natom=",
                          natom);
}

void named_molecule_gradient(NamedMolecule m, foundation::CIVec Zatom, foundation::CMat xyz,
                             const ElectronicGradient& electronic, foundation::Mat grad, std::string_view routine) {
  const NamedType& t = named_type(m);
  require_atom_count(m, xyz.extent(2), routine, t.member);
  const Branch& b = named_branch(t, xyz);
  // Slots follow the position in b.unique, not the atom number: for b2h6, with unique atoms 1, 3
  // and 5, g[1] belongs to atom 3. No table branch has more than three.
  std::array<Triple, 3> g{};
  for (size_t k = 0; k < b.unique.size(); ++k) {
    const Triple e = electronic(b.unique[k]);
    const Triple nuc = gradenuc(b.unique[k], Zatom, xyz);
    for (int c = 0; c < 3; ++c) g[k][c] = e[c] + nuc[c];
  }
  fill_named_gradient(b, std::span<const Triple>(g.data(), b.unique.size()), grad);
}

void grademol_hf_type(NamedMolecule m, const HfGradientInput& in, foundation::Mat grad) {
  named_molecule_gradient(
      m, in.Zatom, in.direct.xyz, [&in](int32_t a) { return gradeele_hf(a, in); }, grad,
      std::string("grademol_hf_type") + named_type(m).member);
}

void grademol_ks_type(NamedMolecule m, const KsGradientInput& in, foundation::Mat grad) {
  named_molecule_gradient(
      m, in.hf.Zatom, in.hf.direct.xyz, [&in](int32_t a) { return gradeele_ks(a, in); }, grad,
      std::string("grademol_ks_type") + named_type(m).member);
}

}  // namespace gradient
