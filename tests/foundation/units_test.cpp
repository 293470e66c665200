// The unit constants against the relations that tie them together and against
// published values, so that a mistyped digit in their one home shows.
#include "foundation/units.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace units_test {

using namespace foundation;

struct Relation {
  const char* name;
  double value;
  double expected;
  double rel_tol;
};

// CODATA 2010: N_A = 6.02214129e23 /mol, e = 1.602176565e-19 C,
// k_B = 8.6173324e-5 eV/K, m_u/m_e = 1822.888486.  The thermochemical calorie
// is 4.184 J and the debye 1e-21/c C m, both by definition.
const Relation kRelations[] = {
    {"bohr = hbar c / (alpha m_e c^2)", kBohr, kHbarC * kInvFineStructure / kElectronMass, 4e-16},
    {"hartree = alpha^2 m_e c^2", kHartree, kElectronMass / (kInvFineStructure * kInvFineStructure), 4e-16},
    {"e^2/(4 pi eps0) = alpha hbar c", kCoulomb, kHbarC / kInvFineStructure, 0.0},
    {"hbar^2/m_e = (hbar c)^2 / (m_e c^2)", kHbar2OverMe, kHbarC * kHbarC / kElectronMass, 2.5e-16},
    {"hc = 2 pi hbar c", kHc, 2 * std::numbers::pi * kHbarC, 0.0},
    {"kJ/mol per eV = N_A e / 1000", kKJPerMol, 6.02214129e23 * 1.602176565e-19 / 1000, 1e-11},
    {"kJ per kcal", kKJPerMol / kKcalPerMol, 4.184, 1e-9},
    {"k_B", kRoomKT / kRoomTemperature, 8.6173324e-5, 2e-7},
    {"debye per e bohr = e a0 c 1e21", kDebye, 1.602176565e-19 * kBohr * 1e-10 * kSpeedOfLight * 1e21, 1e-7},
    {"m_u / m_e", kAmuInElectronMasses, 1822.888486, 2e-8},
    {"functional bohr near the program's", kXcBohr, kBohr, 2e-9},
    {"functional hartree near the program's", kXcHartree, kHartree, 2e-9},
    {"functional rydberg = hartree / 2", kXcRydberg, kXcHartree / 2, 0.0},
    {"functional bohr^3", kXcBohr3, kXcBohr * kXcBohr * kXcBohr, 0.0},
    {"functional bohr^4", kXcBohr4, kXcBohr * kXcBohr * kXcBohr * kXcBohr, 0.0},
    {"functional bohr^5", kXcBohr5, kXcBohr4 * kXcBohr, 0.0},
    {"functional bohr^8", kXcBohr8, kXcBohr4 * kXcBohr4, 0.0},
};

TEST(Units, ConstantsAgreeWithTheirRelations) {
  for (const Relation& r : kRelations)
    EXPECT_LE(std::abs(r.value - r.expected), r.rel_tol * std::abs(r.expected)) << r.name;
}

}  // namespace units_test
