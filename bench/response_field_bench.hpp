// The field-response and counterpoise parts of bench_response.
#pragma once

#include "tests/scf/molecule_harness.hpp"

namespace bench {

// m: a converged Hartree-Fock molecule (closed shell).
void polarizability_benchmark(const scf_test::Molecule& m);
// m: set up, not yet run.
void counterpoise_benchmark(scf_test::Molecule& m);

}  // namespace bench
