// Second-derivative quartet blocks: the plain block's assembly with nine
// components per element and the second-derivative kernels as the part
// integrator.
#include "secondderiv/second_derivative_quartet.hpp"

#include <algorithm>

#include "foundation/units.hpp"

namespace secondderiv {
namespace {

constexpr double kHartreePerBohr2InEvPerAngstrom2 = 97.17361999809833;
constexpr int64_t kComp = 10;        // dd2buf extent: f shells
constexpr int64_t kRaised = 15;      // d1work extent: an f shell raised to g
constexpr int64_t kRaisedTwice = 21; // first-derivative block of X = Y: f raised to h
constexpr int64_t kMaxPrim = 6;
constexpr double kPairCut = 30.0;

}  // namespace

void second_derivative_block(int32_t A, int32_t B, foundation::CMat xyz,
                             const integrals::PreparedShell* const shell[4], double* d2vint,
                             SecondDerivativeScratch& scratch) {
  bool on_a[4], on_b[4], any_a = false, any_b = false;
  for (int x = 0; x < 4; ++x) {
    any_a |= on_a[x] = shell[x]->atom == A;
    any_b |= on_b[x] = shell[x]->atom == B;
  }
  if (!any_a || !any_b) {
    std::fill_n(d2vint, kSecondDerivatives * 2401, 0.0);
    return;
  }
  double centre[4][3];
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 3; ++c) centre[x][c] = xyz(c + 1, shell[x]->atom) / foundation::kBohr;
  const auto integrate = [&](const integrals::PartQuartet& q, double* dd2buf) {
    // The kernels add: clear the region of this part combination first.
    for (int d = 0; d < kSecondDerivatives; ++d)
      for (int32_t i = 0; i < q.ncomp[0]; ++i)
        for (int32_t j = 0; j < q.ncomp[1]; ++j)
          for (int32_t k = 0; k < q.ncomp[2]; ++k)
            std::fill_n(dd2buf + kComp * (k + kComp * (j + kComp * (i + kComp * d))), q.ncomp[3], 0.0);
    // Kernel shell 3 - x is quartet shell x (P, Q, R, S).
    for (int x = 0; x < 4; ++x) {
      if (!on_a[x]) continue;
      for (int y = 0; y < 4; ++y)
        if (on_b[y])
          kernel_table[3 - x][3 - y](dd2buf, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp,
                                     kComp, kRaised, x == y ? kRaisedTwice : kRaised, kMaxPrim, kPairCut,
                                     scratch.kernel);
    }
  };
  integrals::assemble_quartet(shell, centre, kSecondDerivatives, kHartreePerBohr2InEvPerAngstrom2, integrate, d2vint,
                              scratch.block);
}

void scndvint_sub(int32_t A, int32_t B, foundation::CMat xyz, const integrals::BasisView& b, int32_t P, int32_t Q,
                  int32_t R, int32_t S, double* d2vint, SecondDerivativeScratch& scratch) {
  const integrals::PreparedShell shells[4] = {integrals::prepare_shell(b, P), integrals::prepare_shell(b, Q),
                                              integrals::prepare_shell(b, R), integrals::prepare_shell(b, S)};
  const integrals::PreparedShell* const block[4] = {&shells[0], &shells[1], &shells[2], &shells[3]};
  second_derivative_block(A, B, xyz, block, d2vint, scratch);
}

void shiftdd2eri(int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* dd2buf) {
  for (int d = 0; d < kSecondDerivatives; ++d)
    integrals::shiftvpart(part_S, part_R, part_Q, part_P, dd2buf + d * integrals::kCartesianBlock);
}

void reordertmpsvi(int32_t flag_S, int32_t flag_R, int32_t flag_Q, int32_t flag_P, double* tmpsvi) {
  integrals::reordervtemp(flag_S, flag_R, flag_Q, flag_P, tmpsvi, kSecondDerivatives);
}

void rottmpsvi(int index, integrals::SphericalTransform t, const int32_t* counts, double* tmpsvi) {
  integrals::rotvtemp(index, t, counts, tmpsvi, kSecondDerivatives);
}

}  // namespace secondderiv
