#include "response/excited_window.hpp"

#include <algorithm>

namespace response {

Window excitation_window(foundation::CVec levels, int32_t nocc, int32_t north) {
  const auto degenerate = [&levels](int32_t i) { return levels(i + 1) - levels(i) <= kDegenerateLevels; };
  int32_t ncore = count_ncore(levels.extent(1), foundation::CMat(levels.data(), levels.extent(1), 1));
  while (ncore >= 1 && ncore < nocc && degenerate(ncore)) ++ncore;
  int32_t nvir = std::min(north - nocc, kMaxVirtual);
  while (nvir >= 1 && nocc + nvir < north && degenerate(nocc + nvir)) --nvir;
  return {ncore, nocc, std::max(nvir, 0)};
}

}  // namespace response
