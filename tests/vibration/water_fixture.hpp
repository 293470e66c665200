// Water at the RHF/6-31G* minimum of an independent program (psi4 1.3.2) and
// its Hessian there, rebuilt from five published elements.
#pragma once

#include <vector>

namespace vibration_test {

// O (0, 0, 0.108572170071), H (0, +-0.754066423314, -0.464836085035) Å.
std::vector<double> water_xyz();
std::vector<int> water_charges();
// Atomic weights (H 1.00794, O 15.9994) times the amu rest energy, eV.
std::vector<double> water_masses();
// hess (9,9) in eV/Å².
std::vector<double> water_hessian();

}  // namespace vibration_test
