#include "vibration/raman_dgpe.hpp"

#include <algorithm>

#include "secondderiv/second_derivative_coulomb_exchange.hpp"

namespace vibration {

RamanFieldDerivatives raman_dgpe(int32_t iatom, const gradient::DirectBasis& basis, const double* pe,
                                 const double* pee) {
  const int64_t n = basis.pairs.nbas, nn = n * n, block = 3 * nn;
  RamanFieldDerivatives out{std::vector<double>(18 * nn), std::vector<double>(54 * nn)};
  // Per spin: the nine pee matrices (groups 1-3), then the three pe (group 4).
  std::vector<double> buffer(12 * nn), J(2 * 36 * nn), K(J.size());
  for (int32_t s = 0; s < 2; ++s) {
    for (int64_t m = 0; m < 9; ++m) std::copy_n(pee + nn * (s + 2 * m), nn, buffer.data() + nn * m);
    for (int64_t d = 0; d < 3; ++d) std::copy_n(pe + nn * (s + 2 * d), nn, buffer.data() + nn * (9 + d));
    secondderiv::constructjk_wgrd34(iatom, basis, buffer.data(), J.data() + 36 * nn * s, K.data() + 36 * nn * s);
  }
  // Input matrix m (block m of jmat, kmat (3,n,n,12)) -> spin s slot of the output.
  auto combine = [&](int64_t m, int32_t s, double* dst) {
    const double *ja = J.data() + block * m, *jb = ja + 36 * nn, *ks = K.data() + 36 * nn * s + block * m;
    for (int64_t e = 0; e < block; ++e) dst[e] = ja[e] + jb[e] - ks[e];
  };
  for (int32_t s = 0; s < 2; ++s) {
    for (int64_t m = 0; m < 9; ++m) combine(m, s, out.dgpee.data() + block * (s + 2 * m));
    for (int64_t d = 0; d < 3; ++d) combine(9 + d, s, out.dgpe.data() + block * (s + 2 * d));
  }
  return out;
}

}  // namespace vibration
