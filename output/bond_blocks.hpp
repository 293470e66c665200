// Internal-coordinate blocks of the named molecules (bond lengths, angles,
// dihedrals), for the input (stage 0) or the final (stage 1) geometry; any
// other stage writes only the separator line.  Lengths in Å, printed with
// their value in bohr; angles in degrees.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace output {

enum class BondMolecule { pf5, c2h6, h2o2, b2h6, cocl2, coh2, chcl3, n2o, c2h4, c2h2, h2o, h2 };

// values: the molecule's lengths and angles in the order of its block.
void write_bond_type(BondMolecule molecule, int32_t stage, std::span<const double> values, double bohr,
                     std::string_view file);

}  // namespace output
