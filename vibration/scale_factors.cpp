// Harmonic-frequency scale factors: one table row per basis set, one column
// per method family.
#include "vibration/scale_factors.hpp"

#include <array>

#include "foundation/fixed_text.hpp"
#include "vibration/scale_factors.h"

namespace vibration {
namespace {

using foundation::padded_equal;

// A basis name, its "C" form (empty when it has none) and the factors of the
// methods "HF" (with "RPA", "TDA"), "SVWN3", "BLYP" and "B3LYP3".
struct ScaleRow {
  std::string_view basis, basis_c;
  std::array<double, 4> factor;
};

constexpr std::array<ScaleRow, 9> kScaleTable = {{
    {"cc-pVTZ", "", {0.9101, 0.9891, 0.997, 0.9666}},
    {"aug-cc-pVDZ", "", {0.9106, 0.9887, 0.9981, 0.9704}},
    {"cc-pVDZ", "", {0.908, 0.989, 1.0016, 0.97}},
    {"6-31+Gxx", "6-31+GxxC", {0.9042, 0.985, 0.9947, 0.9642}},
    {"6-31Gxx", "6-31GxxC", {0.9026, 0.9813, 0.9923, 0.9608}},
    {"6-31Gx", "6-31GxC", {0.8985, 0.9813, 0.9919, 0.9603}},
    {"6-31G", "6-31GC", {0.9029, 0.9797, 0.9924, 0.962}},
    {"3-21G", "3-21GC", {0.9056, 0.9836, 0.9945, 0.9649}},
    {"STO-3G", "", {0.8165, 0.8955, 0.9252, 0.8924}},
}};

// The method column of the table, -1 for a method without factors.
int method_column(std::string_view theory) {
  if (padded_equal(theory, "HF") || padded_equal(theory, "RPA") || padded_equal(theory, "TDA")) return 0;
  if (padded_equal(theory, "SVWN3")) return 1;
  if (padded_equal(theory, "BLYP")) return 2;
  if (padded_equal(theory, "B3LYP3")) return 3;
  return -1;
}

}  // namespace

double anharmonic(std::string_view theory, std::string_view BasName) {
  const int col = method_column(theory);
  if (col < 0) return 0.0;
  for (const ScaleRow& row : kScaleTable)
    if (padded_equal(BasName, row.basis) || (!row.basis_c.empty() && padded_equal(BasName, row.basis_c)))
      return row.factor[col];
  return 0.0;
}

}  // namespace vibration

void anharmonic(const char* theory,   // in (10 characters)
                const char* BasName,  // in (20 characters)
                double* scalefac) {   // out
  *scalefac = vibration::anharmonic(foundation::CField(theory, 10).view(), foundation::CField(BasName, 20).view());
}
