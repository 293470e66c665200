#include "scf/restart_density.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"
#include "scf/restart_file.hpp"

namespace scf {

RestartCounts restart_counts(foundation::CMat S, foundation::CArr3 rho) {
  const int64_t n = S.extent(1);
  RestartCounts c;
  for (int s = 1; s <= 2; ++s) {
    double t = 0.0;
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) t += rho(i, j, s) * S(j, i);
    c.trace[s - 1] = t;
  }
  c.fits = true;
  for (int s = 0; s < 2; ++s) {
    const double whole = std::nearbyint(c.trace[s]);
    c.fits = c.fits && std::fabs(c.trace[s] - whole) <= kOtherBasis;
    c.whole[s] = std::isfinite(whole) ? static_cast<int64_t>(whole) : 0;
  }
  return c;
}

RestartCounts check_restart_density(std::string_view file, foundation::CMat S, foundation::CArr3 rho,
                                    int32_t nalpha, int32_t nbeta) {
  const RestartCounts c = restart_counts(S, rho);
  // A density without electrons (or with non-finite counts) is no density.
  if (nalpha + nbeta > 0 && !(c.trace[0] + c.trace[1] > 0.5))
    foundation::stop_with("The restart file holds no electrons of spin " +
                              std::string(nalpha > 0 ? "alpha" : "beta") + ", which the input needs:",
                          nalpha > 0 ? nalpha : nbeta);
  if (!c.fits) {
    char counts[160];
    std::snprintf(counts, sizeof counts, "holds alpha %.6f, beta %.6f electrons in this basis at this geometry",
                  c.trace[0], c.trace[1]);
    foundation::stop("The start file does not match the basis set or the method: " +
                     std::string(foundation::trim_right(file)) + " " + counts +
                     ", not whole numbers (another basis, molecule or atom order).");
  }
  return c;
}

void check_start_file(std::string_view file, bool functional, foundation::CMat S, int32_t nalpha, int32_t nbeta) {
  const int64_t n = S.extent(1);
  std::vector<double> rho(2 * n * n), rest(2 * n * n);
  const foundation::Arr3 other(rest.data(), n, n, 2);
  read_restart(file, functional, foundation::Arr3(rho.data(), n, n, 2), other, other, other);
  check_restart_density(file, S, foundation::CArr3(rho.data(), n, n, 2), nalpha, nbeta);
}

}  // namespace scf
