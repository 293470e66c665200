#include "response/excited_window.hpp"

#include <algorithm>

namespace response {

Window excitation_window(foundation::CVec levels, int32_t nocc, int32_t north) {
  const auto degenerate = [&levels](int32_t i) { return levels(i + 1) - levels(i) <= kDegenerateLevels; };
  int32_t ncore = count_ncore(north, foundation::CMat(levels.data(), north, 1));
  while (ncore >= 1 && ncore < nocc && degenerate(ncore)) ++ncore;
  const int32_t cap = std::min(north - nocc, kMaxVirtual);
  int32_t nvir = cap;
  while (nvir >= 1 && nocc + nvir < north && degenerate(nocc + nvir)) --nvir;
  if (nvir == 0 && cap >= 1) {
    // The set starting at the LUMO reaches beyond the cap: all of it.
    nvir = 1;
    while (nocc + nvir < north && degenerate(nocc + nvir)) ++nvir;
  }
  return {ncore, nocc, std::max(nvir, 0)};
}

}  // namespace response
