// The steps the first- and second-derivative quartet blocks share, over the
// number of components per element (3 directions, or 9 direction pairs):
// the zero block when no shell lies on the differentiated atoms, the centres
// in bohr, the clearing of each part combination's region before the kernels
// add to it, and the plain block's assembly (integrals/quartet_block.hpp).
// The callers supply which shells lie on the atoms, the kernels of one part
// combination and the unit of the result.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/units.hpp"
#include "integrals/basis_view.hpp"
#include "integrals/quartet_block.hpp"

namespace gradient {

// The derivative kernels' extents and cutoff.
inline constexpr int64_t kPartExtent = 10;    // part block per index: f shells
inline constexpr int64_t kRaisedExtent = 15;  // an f shell raised to g
inline constexpr int64_t kKernelPrimitives = 6;
inline constexpr double kKernelPairCut = 30.0;

// One thread's work space for derivative blocks of `Components` components,
// allocated once and reused: the Cartesian and part blocks (Components x 10^4
// each) and the kernels' scratch.
template <int Components, class KernelWork>
struct DerivativeBlockScratch {
  integrals::QuartetScratch block{Components};
  KernelWork kernel;
};

// Shells P, Q, R, S prepared for one block, in quartet order.
struct PreparedQuartet {
  PreparedQuartet(const integrals::BasisView& b, int32_t P, int32_t Q, int32_t R, int32_t S);
  PreparedQuartet(const PreparedQuartet&) = delete;  // `shell` points into this object
  integrals::PreparedShell shells[4];
  const integrals::PreparedShell* const shell[4] = {&shells[0], &shells[1], &shells[2], &shells[3]};
};

// What a block leaves in the slots beyond each shell's function count: zeros,
// or whatever they held (for callers that read the counted slots only, which
// spares clearing the whole block).
enum class UnusedSlots { zero, untouched };

// out(Components,7,7,7,7) = unit * the block whose part combinations
// `kernels(q, part)` add into the cleared part block (kPartExtent^4 per
// component), or zero when !any_on; xyz(3,natom) in angstrom.
template <int Components, class Kernels>
void derivative_quartet_block(bool any_on, double unit, foundation::CMat xyz,
                              const integrals::PreparedShell* const shell[4], const Kernels& kernels, double* out,
                              integrals::QuartetScratch& scratch, UnusedSlots unused = UnusedSlots::zero) {
  constexpr int64_t kSlotBlock = 2401;  // 7^4 function slots
  if (!any_on) {
    std::fill_n(out, Components * kSlotBlock, 0.0);
    return;
  }
  double centre[4][3];
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 3; ++c) centre[x][c] = xyz(c + 1, shell[x]->atom) / foundation::kBohr;
  const auto integrate = [&](const integrals::PartQuartet& q, double* part) {
    // The kernels add: clear the region of this part combination first.
    for (int c = 0; c < Components; ++c)
      for (int32_t i = 0; i < q.ncomp[0]; ++i)
        for (int32_t j = 0; j < q.ncomp[1]; ++j)
          for (int32_t k = 0; k < q.ncomp[2]; ++k)
            std::fill_n(part + kPartExtent * (k + kPartExtent * (j + kPartExtent * (i + kPartExtent * c))),
                        q.ncomp[3], 0.0);
    kernels(q, part);
  };
  integrals::assemble_gathered(shell, centre, Components, integrate, scratch);
  if (unused == UnusedSlots::zero) std::fill_n(out, Components * kSlotBlock, 0.0);
  integrals::copy_gathered(shell, Components, unit, scratch, out);
}

// block(10,10,10,10,components): along each index whose part is 2 (S slowest,
// P fastest), position 1 moves to position 4, in every component.
void shift_components(int components, int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* block);

}  // namespace gradient
