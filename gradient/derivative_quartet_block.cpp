/*
 * Prepares a quartet's four shells in P, Q, R, S order and applies the plain part shift to each
 * derivative component.
 */
#include "gradient/derivative_quartet_block.hpp"

namespace gradient {

PreparedQuartet::PreparedQuartet(const integrals::BasisView& b, int32_t P, int32_t Q, int32_t R, int32_t S)
    : shells{integrals::prepare_shell(b, P), integrals::prepare_shell(b, Q), integrals::prepare_shell(b, R),
             integrals::prepare_shell(b, S)} {}

void shift_components(int components, int32_t part_S, int32_t part_R, int32_t part_Q, int32_t part_P, double* block) {
  // Components are slowest, so each one is a contiguous plain block.
  for (int c = 0; c < components; ++c)
    integrals::shiftvpart(part_S, part_R, part_Q, part_P, block + c * integrals::kCartesianBlock);
}

}  // namespace gradient
