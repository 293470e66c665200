// The class kernels of the axis-frame driver in the local frame.
#include <array>
#include <utility>

#include "foundation/avx2_clones.hpp"
#include "integrals/eri/axis_runners.hpp"

namespace integrals::eri::axis {

namespace {

// One kernel per class with everything inlined, built for AVX2 as well as for
// the generic target (chosen once at load time): the Hermite sums and the
// index turns are vector loops that run twice as wide with AVX2.  No FMA: the
// results are the same on both.
template <int LA, int LB, int LC, int LD>
VOD_AVX2_CLONES __attribute__((flatten)) void run(const double* bra, const double* ket, const double* ketcen, int nbra, int nket,
         const double* cdloc, const double* axmat, const int ncomp[4], double* dst,
         const int64_t stride[4]) {
  double local[AxisClass<LA, LB, LC, LD>::NAB * AxisClass<LA, LB, LC, LD>::NCD] = {};
  accumulate<LA, LB, LC, LD, false>(bra, ket, ketcen, nbra, nket, cdloc, local);
  store<LA, LB, LC, LD>(local, axmat, ncomp, dst, stride);
}

template <size_t... C>
constexpr std::array<Runner, sizeof...(C)> make_runners(std::index_sequence<C...>) {
  return {&run<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}

constexpr double kS3 = 1.73205080756888;  // sqrt(3) as the d components use it

// Index pairs (i, j) of the d components xx, xy, xz, yy, yz, zz.
constexpr int kPair[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}};

}  // namespace

// Defined beside the kernels, which inline it.
bool index_map(int l, int ncomp, const double* axmat, double* map) {
  auto F = [&](int k, int i) { return axmat[k + 3 * i]; };
  if (l == 0) return false;
  if (l == 1) {
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) map[i * 3 + k] = F(k, i);
    return true;
  }
  // d: molecular monomial r_i r_j = sum_kl F(k,i) F(l,j) r'_k r'_l.
  double rot[6][6];
  for (int I = 0; I < 6; ++I)
    for (int J = 0; J < 6; ++J) {
      const int i = kPair[I][0], j = kPair[I][1], k = kPair[J][0], m = kPair[J][1];
      rot[I][J] = F(k, i) * F(m, j) + (k != m ? F(m, i) * F(k, j) : 0.0);
    }
  if (ncomp == 6) {
    constexpr double kScale[6] = {1.0, kS3, kS3, 1.0, kS3, 1.0};
    for (int I = 0; I < 6; ++I)
      for (int J = 0; J < 6; ++J) map[I * 6 + J] = kScale[I] * rot[I][J];
    return true;
  }
  for (int J = 0; J < 6; ++J) {
    map[0 * 6 + J] = kS3 * rot[1][J];
    map[1 * 6 + J] = kS3 * rot[4][J];
    map[2 * 6 + J] = rot[5][J] - 0.5 * (rot[0][J] + rot[3][J]);
    map[3 * 6 + J] = kS3 * rot[2][J];
    map[4 * 6 + J] = 0.8660254037844386 * (rot[0][J] - rot[3][J]);
    map[5 * 6 + J] = 0.0;  // no sixth pure component
  }
  return true;
}

std::array<Runner, 22> class_runners() { return make_runners(std::make_index_sequence<22>()); }

}  // namespace integrals::eri::axis
