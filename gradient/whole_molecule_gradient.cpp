/*
 * Routes a whole-molecule gradient by molecule name. A name found in the table goes to the routine
 * of its type; any other name falls to a loop that calls the one-atom gradient for atoms 1 to
 * natom. Both entry points make the same lookup and, on a table hit, check the atom count before
 * any gradient work starts.
 */
#include "gradient/whole_molecule_gradient.hpp"

#include <string_view>

#include "gradient/named_molecule_gradient.hpp"

namespace gradient {
namespace {

struct NameOfType {
  std::string_view name;
  NamedMolecule type;
};

// First match wins.  The homonuclear diatomics take the h2 fill: atom 1
// computed, its z component copied with opposite sign to atom 2.
constexpr NameOfType kNames[] = {
    {"H2", NamedMolecule::h2},       {"He2", NamedMolecule::h2},     {"Li2", NamedMolecule::h2},
    {"Be2", NamedMolecule::h2},      {"B2", NamedMolecule::h2},      {"C2", NamedMolecule::h2},
    {"N2", NamedMolecule::h2},       {"O2", NamedMolecule::h2},      {"F2", NamedMolecule::h2},
    {"Ne2", NamedMolecule::h2},      {"H3+", NamedMolecule::h3pl},   {"H2O", NamedMolecule::h2o},
    {"CO2", NamedMolecule::h2o},     {"H2O+", NamedMolecule::h2o},   {"H2O-", NamedMolecule::h2o},
    {"NO2", NamedMolecule::h2o},     {"O3", NamedMolecule::h2o},     {"NH3", NamedMolecule::nh3},
    {"CH3", NamedMolecule::nh3},     {"BH3", NamedMolecule::nh3},    {"CH4", NamedMolecule::ch4},
    {"C2H2", NamedMolecule::c2h2},   {"C2H4", NamedMolecule::c2h4},  {"C3H6", NamedMolecule::c3h6},
    {"C6H6", NamedMolecule::c6h6},   {"B2H6", NamedMolecule::b2h6},  {"COH2", NamedMolecule::coh2},
    {"COCl2", NamedMolecule::coh2},  {"PF5", NamedMolecule::pf5},    {"SF6", NamedMolecule::sf6},
    {"H2O2", NamedMolecule::h2o2},
};

template <class AtomGradient>
void every_atom(int32_t natom, AtomGradient atom_gradient, foundation::Mat grad) {
  // Atoms and the indices of grad count from 1, the components of a Triple from 0: for atom 2,
  // g[2] lands in grad(3,2).
  for (int32_t a = 1; a <= natom; ++a) {
    const Triple g = atom_gradient(a);
    for (int c = 1; c <= 3; ++c) grad(c, a) = g[c - 1];
  }
}

}  // namespace

std::optional<NamedMolecule> named_molecule(foundation::CField molname) {
  for (const NameOfType& n : kNames)
    if (molname.equals(n.name)) return n.type;
  // An empty result is no error: it sends the callers to the atom-by-atom route.
  return std::nullopt;
}

void grademol_hf(foundation::CField molname, const HfGradientInput& in, foundation::Mat grad) {
  if (const auto m = named_molecule(molname)) {
    // Must come before the type's routine, which relies on the atoms of its type: "H2O" with natom
    // = 4 stops here, before grad is written.
    require_atom_count(*m, in.natom, "grademol_hf", molname.trimmed());
    grademol_hf_type(*m, in, grad);
  } else {
    // The lambda may hold `in` by reference because every_atom finishes with it before returning.
    every_atom(in.natom, [&in](int32_t a) { return grademol_hf_sub(a, in); }, grad);
  }
}

void grademol_ks(foundation::CField molname, const KsGradientInput& in, foundation::Mat grad) {
  if (const auto m = named_molecule(molname)) {
    // The atom count sits in the nested Hartree-Fock input, which the Kohn-Sham input carries as
    // `hf`.
    require_atom_count(*m, in.hf.natom, "grademol_ks", molname.trimmed());
    grademol_ks_type(*m, in, grad);
  } else {
    every_atom(in.hf.natom, [&in](int32_t a) { return grademol_ks_sub(a, in); }, grad);
  }
}

}  // namespace gradient
