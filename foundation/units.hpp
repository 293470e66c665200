// Unit constants.  The program works in angstrom and electronvolt; atomic units
// appear only inside the integral kernels and in printed companion columns.
// Every physical constant and unit conversion of the program has its one value
// here.  A derived value stays a literal where recomputing it from the others
// would change its last bit.
#pragma once

#include <numbers>

namespace foundation {

inline constexpr double kBohr = 0.5291772108805446;         // angstrom per bohr
inline constexpr double kHartree = 27.21138504118464;       // eV per hartree
inline constexpr double kHbarC = 1973.269717;               // eV * angstrom
inline constexpr double kInvFineStructure = 137.035999074;  // 1/alpha
inline constexpr double kCoulomb = 14.399644840290662;      // e^2/(4 pi eps0), eV * angstrom
inline constexpr double kHc = 2 * std::numbers::pi * kHbarC;  // eV * angstrom
inline constexpr double kElectronMass = 510998.9273;        // m_e c^2, eV
inline constexpr double kAmuInElectronMasses = 1822.8885;   // atomic mass unit / m_e
// hbar^2/m_e, eV * angstrom^2: one ulp below kHbarC * kHbarC / kElectronMass.
inline constexpr double kHbar2OverMe = 7.619963894255438;
inline constexpr double kSpeedOfLight = 299792458.0;        // m/s
inline constexpr double kDebye = 2.54174647;                // debye per e * bohr
inline constexpr double kKJPerMol = 96.48533646;            // kJ/mol per eV
inline constexpr double kKcalPerMol = 23.06054887;          // kcal/mol per eV
inline constexpr double kRoomTemperature = 298.15;          // K
inline constexpr double kRoomKT = 0.02569257912065;         // k_B * kRoomTemperature, eV

// The exchange-correlation functionals work with an older bohr and hartree;
// their energies depend on these exact values.
inline constexpr double kXcBohr = 0.5291772104;           // angstrom per bohr
inline constexpr double kXcHartree = 27.2113850785;       // eV per hartree
inline constexpr double kXcRydberg = 13.60569253925;      // eV per rydberg
inline constexpr double kXcBohr3 = 0.14818471104959977;   // kXcBohr^3: density to bohr^-3
inline constexpr double kXcBohr4 = 0.07841597201715726;   // kXcBohr^4
inline constexpr double kXcBohr5 = 0.04149594532284374;   // kXcBohr^5: d/dgamma to hartree bohr^5
inline constexpr double kXcBohr8 = 0.006149064667395591;  // kXcBohr^8: gamma to bohr^-8

// Derivative units: Eh/bohr in eV/angstrom, and Eh/bohr^2 in eV/angstrom^2
// (written out: kHartree/(kBohr*kBohr) rounds one ulp lower).
inline constexpr double kHartreePerBohr = kHartree / kBohr;
inline constexpr double kHartreePerBohrSquared = 97.17361999809833;

}  // namespace foundation
