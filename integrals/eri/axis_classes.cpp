/*
 * Turns a run-time class code into a call of code compiled for that class's four angular momenta.
 * Each entry point checks the code, then indexes a table of function pointers: one for the
 * axis-frame runners, one for the molecular-axes runners, one for the cost test between them. The
 * tables are const and filled at start-up or compile time, so calls share no changing state.
 */
#include "integrals/eri/axis_classes.hpp"

#include <array>
#include <utility>

#include "foundation/stop.hpp"
#include "integrals/eri/axis_runners.hpp"

namespace integrals::eri::axis {

namespace {

template <int LA, int LB, int LC, int LD>
bool mol_pays(int64_t n) {
  return MolClass<LA, LB, LC, LD>::pays(n);
}

using MolPays = bool (*)(int64_t);

template <size_t... C>
constexpr std::array<MolPays, sizeof...(C)> make_mol_pays(std::index_sequence<C...>) {
  return {&mol_pays<kClassL[C][0], kClassL[C][1], kClassL[C][2], kClassL[C][3]>...};
}
// 22 entries let codes 1 to 21 index directly; entry 0 is instantiated too, but the range check
// keeps it from being called.
constexpr auto kMolPays = make_mol_pays(std::make_index_sequence<22>());

const auto kRunners = class_runners();
// Chosen once at load time by the processor.
const auto kMolRunners = __builtin_cpu_supports("avx2") ? molecular_runners<true>() : molecular_runners<false>();

}  // namespace

void caller_strides(int perm, int64_t maxdim, int64_t stride[4]) {
  for (int k = 0; k < 4; ++k) {
    int64_t s = 1;
    // Position 4 runs no factor and gives stride 1, the fastest index; position 1 gives maxdim^3,
    // so with maxdim 6 the stride is 216.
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
