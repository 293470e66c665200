// Derivative quartet blocks: the plain block's assembly with three components
// per element and the derivative kernels as the part integrator.
#include "gradient/derivative_quartet.hpp"

#include <algorithm>

#include "foundation/units.hpp"

namespace gradient {
namespace {

constexpr double kHartreePerBohrInEvPerAngstrom = 51.42206520175958;
constexpr int64_t kComp = 10;                                 // mxcomp of the kernel block
constexpr int64_t kRaisedDim = 15;                            // maxdim: an f shell raised to g
constexpr int64_t kMaxPrim = 6;
constexpr double kPairCut = 30.0;

}  // namespace

void derivative_block(int32_t iatom, foundation::CMat xyz, const integrals::PreparedShell* const shell[4],
                      double* dvint, DerivativeScratch& scratch) {
  bool on_atom[4], any = false;
  for (int x = 0; x < 4; ++x) any |= on_atom[x] = shell[x]->atom == iatom;
  if (!any) {
    std::fill_n(dvint, kFirstDerivatives * 2401, 0.0);
    return;
  }
  double centre[4][3];
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 3; ++c) centre[x][c] = xyz(c + 1, shell[x]->atom) / foundation::kBohr;
  const auto integrate = [&](const integrals::PartQuartet& q, double* dr2eri) {
    // The kernels add: clear the region of this part combination first.
    for (int c = 0; c < 3; ++c)
      for (int32_t i = 0; i < q.ncomp[0]; ++i)
        for (int32_t j = 0; j < q.ncomp[1]; ++j)
          for (int32_t k = 0; k < q.ncomp[2]; ++k)
            std::fill_n(dr2eri + kComp * (k + kComp * (j + kComp * (i + kComp * c))), q.ncomp[3], 0.0);
    // Kernel shell 3 - x is quartet shell x (P, Q, R, S).
    for (int x = 0; x < 4; ++x)
      if (on_atom[x])
        d2eri(3 - x, dr2eri, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp, kComp, kRaisedDim,
              kMaxPrim, kPairCut, scratch.kernel);
  };
  integrals::assemble_quartet(shell, centre, kFirstDerivatives, kHartreePerBohrInEvPerAngstrom, integrate, dvint,
                              scratch.block);
}

void gradvint_sub(int32_t iatom, foundation::CMat xyz, const integrals::BasisView& b, int32_t P, int32_t Q, int32_t R,
                  int32_t S, double* dvint, DerivativeScratch& scratch) {
  const integrals::PreparedShell shells[4] = {integrals::prepare_shell(b, P), integrals::prepare_shell(b, Q),
                                              integrals::prepare_shell(b, R), integrals::prepare_shell(b, S)};
  const integrals::PreparedShell* const block[4] = {&shells[0], &shells[1], &shells[2], &shells[3]};
  derivative_block(iatom, xyz, block, dvint, scratch);
}

void shiftdr2eri(int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* dr2eri) {
  for (int c = 0; c < 3; ++c)
    integrals::shiftvpart(part_S, part_R, part_Q, part_P, dr2eri + c * integrals::kCartesianBlock);
}

void reordertmpgvi(int32_t flag_S, int32_t flag_R, int32_t flag_Q, int32_t flag_P, double* tmpgvi) {
  integrals::reordervtemp(flag_S, flag_R, flag_Q, flag_P, tmpgvi, kFirstDerivatives);
}

void rottmpgvi(int index, integrals::SphericalTransform t, const int32_t* counts, double* tmpgvi) {
  integrals::rotvtemp(index, t, counts, tmpgvi, kFirstDerivatives);
}

}  // namespace gradient
