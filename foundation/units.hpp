// Unit constants.  The program works in angstrom and electronvolt; atomic units
// appear only inside the integral kernels and in printed companion columns.
#pragma once

namespace foundation {

inline constexpr double kBohr = 0.5291772108805446;          // angstrom per bohr
inline constexpr double kHartree = 27.21138504118464;        // eV per hartree
inline constexpr double kHbarC = 1973.269717;                // eV * angstrom
inline constexpr double kInvFineStructure = 137.035999074;   // 1/alpha
inline constexpr double kCoulomb = 14.399644840290662;       // e^2/(4 pi eps0), eV * angstrom

// Derivative units: Eh/bohr in eV/angstrom, and Eh/bohr^2 in eV/angstrom^2
// (written out: kHartree/(kBohr*kBohr) rounds one ulp lower).
inline constexpr double kHartreePerBohr = kHartree / kBohr;
inline constexpr double kHartreePerBohrSquared = 97.17361999809833;

}  // namespace foundation
