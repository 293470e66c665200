// Spin densities and their gradients at the points of one block, from the
// lower triangles of the density matrices:
//   rho_s = sum_ij P^s_ij phi_i phi_j,  grad rho_s = 2 sum_ij P^s_ij phi_j grad phi_i,
// with P^s_ij = rho(max(i,j), min(i,j), s).  Per block the product
// T = P phi is formed once per spin over the functions active there.  The
// density pass (list_density) and the Kohn-Sham cycle's pass that also
// builds the potential matrix share it, so both give the same bits.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "grid/point_blocks.hpp"

namespace grid::detail {

class BlockDensity {
 public:
  // Per-thread scratch of one block.
  struct Scratch {
    std::vector<double> pc, t, out;
    std::vector<int64_t> runs;
  };

  BlockDensity(int32_t nbas, foundation::CArr3 rho);

  // Spins whose matrices differ: 1 for a closed shell (equal triangles).
  int spins() const { return nspin_; }
  // Columns blk.first .. blk.last of srho(8, ngrid) from the block's
  // functions bf (bf.np == blk.size(); no functions: zeros).
  void operator()(const BlockFunctions& bf, const Block& blk, Scratch& w, foundation::Mat srho) const;

 private:
  int64_t n_;
  int nspin_;
  // Each spin's whole symmetric matrix, full(i,j) at (i-1)*n + j-1, so that
  // a block's rows are read without choosing the triangle.
  std::vector<double> full_;
};

}  // namespace grid::detail
