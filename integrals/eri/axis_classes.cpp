#include "integrals/eri/axis_classes.hpp"

#include <array>
#include <utility>

#include "foundation/stop.hpp"
#include "integrals/eri/axis_kernel.hpp"
#include "integrals/eri/molecular_kernel.hpp"

namespace integrals::eri::axis {

namespace {

// One kernel per class with everything inlined, built for AVX2 as well as for
// the generic target (chosen once at load time): the Hermite sums and the
// index turns are vector loops that run twice as wide with AVX2.  No FMA: the
// results are the same on both.
template <int LA, int LB, int LC, int LD>
__attribute__((target_clones("avx2", "default"), flatten)) void run(const double* bra, const double* ket, const double* ketcen, int nbra, int nket,
         const double* cdloc, const double* axmat, const int ncomp[4], double* dst,
         const int64_t stride[4]) {
  double local[AxisClass<LA, LB, LC, LD>::NAB * AxisClass<LA, LB, LC, LD>::NCD] = {};
  accumulate<LA, LB, LC, LD, false>(bra, ket, ketcen, nbra, nket, cdloc, local);
  store<LA, LB, LC, LD>(local, axmat, ncomp, dst, stride);
}

// The molecular-axes kernels likewise, as two explicit versions: their sums
// hold rows in registers 4 doubles wide with AVX2 and 2 wide otherwise.
template <int LA, int LB, int LC, int LD>
__attribute__((target("avx2"), flatten)) void run_mol_avx2(const double* bra, const double* ket, int nbra,
                                                           int nket, double* dst, const int64_t stride[4]) {
  molecular_quartet<LA, LB, LC, LD, 4>(bra, ket, nbra, nket, dst, stride);
}
template <int LA, int LB, int LC, int LD>
__attribute__((flatten)) void run_mol(const double* bra, const double* ket, int nbra, int nket, double* dst,
                                      const int64_t stride[4]) {
  molecular_quartet<LA, LB, LC, LD, 2>(bra, ket, nbra, nket, dst, stride);
}

template <int LA, int LB, int LC, int LD>
bool mol_pays(int64_t n) {
  return MolClass<LA, LB, LC, LD>::pays(n);
}

constexpr double kS3 = 1.73205080756888;  // sqrt(3) as the d components use it

using Runner = void (*)(const double*, const double*, const double*, int, int, const double*,
                        const double*, const int*, double*, const int64_t*);

template <size_t... C>
constexpr std::array<Runner, sizeof...(C)> make_runners(std::index_sequence<C...>) {
  return {&run<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}

// Kernel per class code (entry 0 unused).
constexpr auto kRunners = make_runners(std::make_index_sequence<22>());

using MolRunner = void (*)(const double*, const double*, int, int, double*, const int64_t*);
using MolPays = bool (*)(int64_t);

template <size_t... C>
constexpr std::array<MolRunner, sizeof...(C)> make_mol_runners(std::index_sequence<C...>) {
  return {&run_mol<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}
template <size_t... C>
constexpr std::array<MolRunner, sizeof...(C)> make_mol_runners_avx2(std::index_sequence<C...>) {
  return {&run_mol_avx2<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}
template <size_t... C>
constexpr std::array<MolPays, sizeof...(C)> make_mol_pays(std::index_sequence<C...>) {
  return {&mol_pays<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}
// Chosen once at load time by the processor.
const auto kMolRunners = __builtin_cpu_supports("avx2") ? make_mol_runners_avx2(std::make_index_sequence<22>())
                                                        : make_mol_runners(std::make_index_sequence<22>());
constexpr auto kMolPays = make_mol_pays(std::make_index_sequence<22>());

// Index pairs (i, j) of the d components xx, xy, xz, yy, yz, zz.
constexpr int kPair[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}};

}  // namespace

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

void caller_strides(int perm, int64_t maxdim, int64_t stride[4]) {
  for (int k = 0; k < 4; ++k) {
    int64_t s = 1;
    for (int e = kIntijkl[perm][k]; e < 4; ++e) s *= maxdim;
    stride[k] = s;
  }
}

void run_class(int code, const double* bra, const double* ket, const double* ketcen, int nbra,
               int nket, const double* cdloc, const double* axmat, const int ncomp[4], double* dst,
               const int64_t stride[4]) {
  if (code < 1 || code > 21) foundation::stop("internal error in run_class");
  kRunners[code](bra, ket, ketcen, nbra, nket, cdloc, axmat, ncomp, dst, stride);
}

bool molecular_pays(int code, int64_t n) {
  if (code < 1 || code > 21) foundation::stop("internal error in molecular_pays");
  return kMolPays[code](n);
}

void run_molecular(int code, const double* bra, const double* ket, int nbra, int nket, double* dst,
                   const int64_t stride[4]) {
  if (code < 1 || code > 21) foundation::stop("internal error in run_molecular");
  kMolRunners[code](bra, ket, nbra, nket, dst, stride);
}

}  // namespace integrals::eri::axis
