// Second-derivative quartet blocks: the shared derivative block with nine
// components per element and the second-derivative kernels of every pair of
// positions on A and B.
#include "secondderiv/second_derivative_quartet.hpp"

namespace secondderiv {
namespace {

// An h shell has (5+1)(5+2)/2 = 21 Cartesian monomials, the extent needed when both
// differentiations fall on the same f position.
constexpr int64_t kRaisedTwice = 21;  // first-derivative block of X = Y: f raised to h

}  // namespace

void second_derivative_block(int32_t A, int32_t B, foundation::CMat xyz,
                             const integrals::PreparedShell* const shell[4], double* d2vint,
                             SecondDerivativeScratch& scratch, gradient::UnusedSlots unused) {
  bool on_a[4], on_b[4], any_a = false, any_b = false;
  for (int x = 0; x < 4; ++x) {
    any_a |= on_a[x] = shell[x]->atom == A;
    any_b |= on_b[x] = shell[x]->atom == B;
  }
  // Visits each pair of a position x on A and a position y on B and hands every kernel the same
  // buffer, where the contributions add up. With P and R on A and S on B the pairs are (0,3) and
  // (2,3), so kernel_table[3][0] and kernel_table[1][0] run. For A = B a mixed pair is visited in
  // both orders.
  const auto kernels = [&](const integrals::PartQuartet& q, double* dd2buf) {
    // Kernel shell 3 - x is quartet shell x (P, Q, R, S).
    for (int x = 0; x < 4; ++x) {
      if (!on_a[x]) continue;
      for (int y = 0; y < 4; ++y)
        if (on_b[y])
          kernel_table[3 - x][3 - y](dd2buf, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp,
                                     gradient::kPartExtent, gradient::kRaisedExtent,
                                     x == y ? kRaisedTwice : gradient::kRaisedExtent, gradient::kKernelPrimitives,
                                     gradient::kKernelPairCut, scratch.kernel);
    }
  };
  // Without a shell on A or on B the loops above find no pair, which the first argument reports to
  // the block.
  gradient::derivative_quartet_block<kSecondDerivatives>(any_a && any_b, foundation::kHartreePerBohrSquared, xyz,
                                                         shell, kernels, d2vint, scratch.block, unused);
}

void atom_pair_blocks(const int32_t* atom, int count, foundation::CMat xyz,
                      const integrals::PreparedShell* const shell[4], double* out, AtomPairScratch& scratch) {
  // Doubles per pair block in dd2buf; the pair index is the slowest, so block t starts at t *
  // kPairBlock.
  constexpr int64_t kPairBlock = kSecondDerivatives * gradient::kPartExtent * gradient::kPartExtent *
                                 gradient::kPartExtent * gradient::kPartExtent;
  const auto kernels = [&](const integrals::PartQuartet& q, double* dd2buf) {
    double* block = dd2buf;
    // The step to the next block belongs to the loop over b, so a pair without matching shells
    // still takes up its place. For count = 3 the blocks t = 0..5 are (0,0), (0,1), (0,2), (1,1),
    // (1,2), (2,2).
    for (int a = 0; a < count; ++a)
      for (int b = a; b < count; ++b, block += kPairBlock)
        for (int x = 0; x < 4; ++x) {  // kernel shell 3 - x is quartet shell x
          if (shell[x]->atom != atom[a]) continue;
          for (int y = 0; y < 4; ++y)
            if (shell[y]->atom == atom[b])
              kernel_table[3 - x][3 - y](block, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp,
                                         gradient::kPartExtent, gradient::kRaisedExtent,
                                         x == y ? kRaisedTwice : gradient::kRaisedExtent,
                                         gradient::kKernelPrimitives, gradient::kKernelPairCut, scratch.kernel);
        }
  };
  const auto blocks = [&]<int Components>() {
    gradient::derivative_quartet_block<Components>(true, foundation::kHartreePerBohrSquared, xyz, shell, kernels, out,
                                                   scratch.block, gradient::UnusedSlots::untouched);
  };
  // The component count is a template argument and must be a constant, hence one case per count: 9
  // * count(count+1)/2 gives 9, 27 and 54. The default case has room for six pairs, so count may
  // not exceed 3.
  switch (count) {
    case 1: blocks.template operator()<kSecondDerivatives>(); break;
    case 2: blocks.template operator()<3 * kSecondDerivatives>(); break;
    default: blocks.template operator()<kAtomPairComponents>(); break;
  }
}

void scndvint_sub(int32_t A, int32_t B, foundation::CMat xyz, const integrals::BasisView& b, int32_t P, int32_t Q,
                  int32_t R, int32_t S, double* d2vint, SecondDerivativeScratch& scratch) {
  // The temporary PreparedQuartet lives until the call returns, so the shell array taken from it
  // stays valid throughout.
  second_derivative_block(A, B, xyz, gradient::PreparedQuartet(b, P, Q, R, S).shell, d2vint, scratch);
}

void shiftdd2eri(int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* dd2buf) {
  gradient::shift_components(kSecondDerivatives, part_S, part_R, part_Q, part_P, dd2buf);
}

void reordertmpsvi(int32_t flag_S, int32_t flag_R, int32_t flag_Q, int32_t flag_P, double* tmpsvi) {
  integrals::reordervtemp(flag_S, flag_R, flag_Q, flag_P, tmpsvi, kSecondDerivatives);
}

void rottmpsvi(int index, integrals::SphericalTransform t, const int32_t* counts, double* tmpsvi) {
  integrals::rotvtemp(index, t, counts, tmpsvi, kSecondDerivatives);
}

}  // namespace secondderiv
