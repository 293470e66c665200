// The builder geometries of the catalogued molecule types: one sample of the
// foundation tests per type (the first sample whose name the catalogue knows).
#pragma once

#include <vector>

#include "tests/foundation/named_molecules.hpp"
#include "vibration/catalogue_types.hpp"

namespace catalogue_test {

struct TypeSample {
  const vibration::CatalogueType* type;
  const char* name;
  test_molecules::AtomSet atoms;
};

inline std::vector<TypeSample> type_samples() {
  std::vector<TypeSample> out;
  for (const test_molecules::Sample& s : test_molecules::samples()) {
    const vibration::CatalogueType* t = vibration::catalogue_lookup(s.type_name);
    bool seen = false;
    for (const TypeSample& o : out) seen = seen || o.type == t;
    if (t && !seen) out.push_back({t, s.type_name, test_molecules::build(s)});
  }
  return out;
}

// The same with the homonuclear diatomic type as H2 (0.74 angstrom), whose
// SCF is cheap and lands on the ground state from the core guess.
inline std::vector<TypeSample> scf_type_samples() {
  std::vector<TypeSample> out = type_samples();
  for (TypeSample& s : out)
    if (s.type->zero_dmu) s = {s.type, "H2", test_molecules::AtomSet{{1, 1}, {0.0, 0.0, -0.37, 0.0, 0.0, 0.37}, "H H "}};
  return out;
}

}  // namespace catalogue_test
