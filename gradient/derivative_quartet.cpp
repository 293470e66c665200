// Derivative quartet blocks: the shared derivative block with three
// components per element and the derivative kernels of the shells on the atom.
#include "gradient/derivative_quartet.hpp"

namespace gradient {

// A shell set with no member on iatom gives a zero block without running a kernel. Otherwise each
// matching position adds its derivative into the same cleared part block, which sums them.
void derivative_block(int32_t iatom, foundation::CMat xyz, const integrals::PreparedShell* const shell[4],
                      double* dvint, DerivativeScratch& scratch) {
  bool on_atom[4], any = false;
  // The assignment happens before the |=, which does not short-circuit, so all four flags are set
  // even after a match.
  for (int x = 0; x < 4; ++x) any |= on_atom[x] = shell[x]->atom == iatom;
  const auto kernels = [&](const integrals::PartQuartet& q, double* dr2eri) {
    // Kernel shell 3 - x is quartet shell x (P, Q, R, S).
    for (int x = 0; x < 4; ++x)
      if (on_atom[x])
        d2eri(3 - x, dr2eri, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp, kPartExtent,
              kRaisedExtent, kKernelPrimitives, kKernelPairCut, scratch.kernel);
  };
  derivative_quartet_block<kFirstDerivatives>(any, foundation::kHartreePerBohr, xyz, shell, kernels, dvint,
                                              scratch.block);
}

void atoms_derivative_block(const int32_t* atom, int count, foundation::CMat xyz,
                            const integrals::PreparedShell* const shell[4], double* out,
                            AtomsDerivativeScratch& scratch) {
  // Doubles in one atom's part block: 3 * 10^4 = 30000. Atom a starts at a * 30000, which makes
  // its components 3a to 3a + 2.
  constexpr int64_t kAtomBlock = kFirstDerivatives * kPartExtent * kPartExtent * kPartExtent * kPartExtent;
  const auto kernels = [&](const integrals::PartQuartet& q, double* dr2eri) {
    for (int a = 0; a < count; ++a)
      for (int x = 0; x < 4; ++x)  // kernel shell 3 - x is quartet shell x
        if (shell[x]->atom == atom[a])
          d2eri(3 - x, dr2eri + a * kAtomBlock, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp,
                kPartExtent, kRaisedExtent, kKernelPrimitives, kKernelPairCut, scratch.kernel);
  };
  // The component count must be a compile-time constant, hence the template lambda. Passing true
  // skips the zero shortcut; an atom without shells here gets zeros in the counted slots because
  // its cleared region receives nothing.
  const auto blocks = [&]<int Components>() {
    derivative_quartet_block<Components>(true, foundation::kHartreePerBohr, xyz, shell, kernels, out, scratch.block,
                                         UnusedSlots::untouched);
  };
  // Turns the runtime count into the template argument; count must be 1 to 3, and default serves
  // three.
  switch (count) {
    case 1: blocks.template operator()<kFirstDerivatives>(); break;
    case 2: blocks.template operator()<2 * kFirstDerivatives>(); break;
    default: blocks.template operator()<kMaxBlockAtoms * kFirstDerivatives>(); break;
  }
}

void gradvint_sub(int32_t iatom, foundation::CMat xyz, const integrals::BasisView& b, int32_t P, int32_t Q, int32_t R,
                  int32_t S, double* dvint, DerivativeScratch& scratch) {
  // The temporary PreparedQuartet lives until the end of this statement, so its shell pointers
  // stay valid throughout the call.
  derivative_block(iatom, xyz, PreparedQuartet(b, P, Q, R, S).shell, dvint, scratch);
}

// Components are the slowest index here, but the fastest in the two routines below.
void shiftdr2eri(int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* dr2eri) {
  shift_components(kFirstDerivatives, part_S, part_R, part_Q, part_P, dr2eri);
}

void reordertmpgvi(int32_t flag_S, int32_t flag_R, int32_t flag_Q, int32_t flag_P, double* tmpgvi) {
  integrals::reordervtemp(flag_S, flag_R, flag_Q, flag_P, tmpgvi, kFirstDerivatives);
}

void rottmpgvi(int index, integrals::SphericalTransform t, const int32_t* counts, double* tmpgvi) {
  integrals::rotvtemp(index, t, counts, tmpgvi, kFirstDerivatives);
}

}  // namespace gradient
