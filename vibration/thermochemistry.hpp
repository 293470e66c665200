// Ideal-gas, rigid-rotor, harmonic-oscillator thermochemistry at 298.15 K
// and 101.325 kPa, and the centre of mass.  Masses are rest energies in eV,
// moments of inertia in eV·Å², vibeig (3N) in 1/Å² as vibration() leaves it.
// The vibrational sums run over the modes 7..3N (6..3N when linear = 1)
// whose vibeig is positive; each mode's energy is sqrt(vibeig) * kHbarC
// eV times scalefac (1 when scalefac = 0).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace vibration {

// com(3) = sum_a m_a xyz(:,a) / sum_a m_a, in Å.
void center_mass(foundation::CVec matom, foundation::CMat xyz, foundation::Vec com);

// etherm(4) in eV: translation 1.5 kT, rotation kT (linear) or 1.5 kT,
// vibration sum e/(exp(e/kT) - 1) without the zero-point energy, and kT;
// ctherm(4) in k: 1.5, 1 or 1.5, sum x^2 e^x/(e^x - 1)^2, and 1.
void thermalenergy(int32_t linear, foundation::CVec vibeig, double scalefac, foundation::Vec etherm,
                   foundation::Vec ctherm);

// stherm(3) in eV/K: translational (total mass mtotal), rotational (principal
// moments pmoment(3), largest first, symmetry number sigma) and vibrational
// entropy.
void entropy(int32_t linear, int32_t sigma, double mtotal, foundation::CVec pmoment, foundation::CVec vibeig,
             double scalefac, foundation::Vec stherm);

}  // namespace vibration
