/*
 * Builds contracted shells, packs four of them into the flat arrays int2elec takes, and measures
 * its block against the long-double reference. The deviation routine runs both sides on the same
 * shells and the same cut, so both apply the same screening threshold. The reference block is
 * unscaled, so it is multiplied by the component norms before the comparison.
 */
#include "integrals/eri/quartet_fixture.hpp"

#include <algorithm>
#include <cmath>

#include "integrals/eri/eri.h"

namespace eri_test {

double norm_xl(int l, double a) {
  double df = 1.0;
  // The product is (2l-1)!!: l = 3 gives 5 * 3 = 15, while l = 0 and l = 1 skip the loop and leave
  // 1.
  for (int k = 2 * l - 1; k > 1; k -= 2) df *= k;
  return std::pow(2.0 * a / M_PI, 0.75) * std::sqrt(std::pow(4.0 * a, l) / df);
}

Shell make_shell(int l, std::array<double, 3> centre, std::vector<double> expnt) {
  Shell s;
  s.l = l;
  s.centre = centre;
  s.expnt = expnt;
  // The weights before normalisation are 1.0, 0.65 and 0.533 for the first three primitives.
  for (size_t i = 0; i < expnt.size(); ++i)
    s.coef.push_back((0.3 + 0.7 / (1.0 + i)) * norm_xl(l, expnt[i]));
  return s;
}

Call call_int2elec(const std::array<Shell, 4>& sh, std::array<int, 4> ncomp, int maxdim,
                   double cut, int mxprsh) {
  Call c;
  int32_t nprim[4], l[4], nc[4];
  // Each shell owns a row of mxprsh entries, so no shell may have more primitives than mxprsh.
  std::vector<double> expnt(mxprsh * 4, 0.0), coef(mxprsh * 4, 0.0), xyz(12);
  int need = 1;
  for (int s = 0; s < 4; ++s) {
    nprim[s] = static_cast<int32_t>(sh[s].expnt.size());
    l[s] = sh[s].l;
    nc[s] = ncomp[s] ? ncomp[s] : ncart(sh[s].l);
    c.ncomp[s] = nc[s];
    need = std::max(need, nc[s]);
    for (int i = 0; i < nprim[s]; ++i) {
      expnt[s * mxprsh + i] = sh[s].expnt[i];
      coef[s * mxprsh + i] = sh[s].coef[i];
    }
    for (int x = 0; x < 3; ++x) xyz[3 * s + x] = sh[s].centre[x];
  }
  c.maxdim = maxdim ? maxdim : need;
  // The fill of -7 marks elements the call never wrote; written ones hold an integral or zero.
  c.v.assign(static_cast<size_t>(c.maxdim) * c.maxdim * c.maxdim * c.maxdim, -7.0);
  const int32_t md = c.maxdim, mx = mxprsh;
  int2elec(c.v.data(), expnt.data(), coef.data(), xyz.data(), nprim, l, nc, &md, &mx, &cut);
  return c;
}

double cartesian_deviation(const std::array<Shell, 4>& sh, double cut) {
  const Call c = call_int2elec(sh, {}, 0, cut);
  const auto ref = reference_block(sh, cut);
  int n[4];
  for (int s = 0; s < 4; ++s) n[s] = ncart(sh[s].l);
  long double big = 0.0L, dev = 0.0L;
  // o advances with the innermost loop, matching the packed order of the reference, while c.at
  // strides by maxdim.
  int o = 0;
  for (int c1 = 0; c1 < n[0]; ++c1)
    for (int c2 = 0; c2 < n[1]; ++c2)
      for (int c3 = 0; c3 < n[2]; ++c3)
        for (int c4 = 0; c4 < n[3]; ++c4, ++o) {
          const long double r = ref[o] * cart_norm(sh[0].l, c1) * cart_norm(sh[1].l, c2) *
                                cart_norm(sh[2].l, c3) * cart_norm(sh[3].l, c4);
          big = std::max(big, std::fabs(r));
          dev = std::max(dev, std::fabs(r - c.at(c1, c2, c3, c4)));
        }
  // Blocks that vanish by symmetry are measured against a typical size.
  return double(dev / std::max(big, 0.01L));
}

}  // namespace eri_test
