// Empirical scale factors of harmonic wave numbers per method and basis set.
#pragma once

#include <string_view>

namespace vibration {

// The factor tabulated for the method `theory` and the basis set `BasName`
// (fixed-width names: trailing blanks ignored, case-sensitive); a name and
// its "C" form share a factor.  0 when the pair is not tabulated.
double anharmonic(std::string_view theory, std::string_view BasName);

}  // namespace vibration
