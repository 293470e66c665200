// Shared test fixture: a molecule (water by default) with its atomic and
// molecular grids as the driver builds them.
#pragma once

#include <vector>

#include "grid/atomic_grid.hpp"
#include "grid/molecular_grid.hpp"

namespace grid_test {

// The stride between kinds in sxyzpt and wghtpt, however many points an atom really uses: the
// weight of point p of kind k (from 0) is wghtpt[kNp * k + p].
inline constexpr int kNp = grid::kMaxAtomicPoints;

struct MoleculeGrid {
  int natom = 0, nkind = 0;
  std::vector<double> xyz;        // (3,natom), angstrom
  std::vector<int32_t> z, kind, zkind, nsmplpt, naccmpt;
  std::vector<double> sxyzpt, wghtpt;  // per kind, npmax = kNp
  int32_t ngrid = 0;
  std::vector<double> sxyz, wght;

  // The members are initialised in the order they are declared, so natom is read from zatom before
  // z takes its contents, and the vectors sized by natom come after both.
  MoleculeGrid(std::vector<int32_t> zatom, std::vector<double> coords) : natom(static_cast<int>(zatom.size())),
      xyz(std::move(coords)), z(std::move(zatom)), kind(natom), nsmplpt(natom), naccmpt(natom) {
    // Kinds are numbered from 1 in order of first appearance: water's {8, 1, 1} gives zkind {8, 1}
    // and kind {1, 2, 2}.
    for (int i = 0; i < natom; ++i) {
      int k = 0;
      while (k < nkind && zkind[k] != z[i]) ++k;
      if (k == nkind) zkind.push_back(z[i]), ++nkind;
      kind[i] = k + 1;
    }
    const grid::Cores heavy = grid::cores_present(natom, foundation::CIVec(z.data(), natom));
    // This has to come before the arrays below are sized, since it sets ngrid.
    grid::nsmpl_mole(natom, foundation::CIVec(z.data(), natom), foundation::IVec(nsmplpt.data(), natom),
                     foundation::IVec(naccmpt.data(), natom), ngrid, heavy);
    sxyzpt.assign(3 * kNp * nkind, 0.0);
    wghtpt.assign(kNp * nkind, 0.0);
    for (int k = 0; k < nkind; ++k)
      grid::grid_part(zkind[k], 0.5291772108805446, kNp, &sxyzpt[3 * kNp * k], &wghtpt[kNp * k], heavy);
    sxyz.assign(3 * static_cast<size_t>(ngrid), 0.0);
    wght.assign(ngrid, 0.0);
    build();
  }

  grid::AtomicGrids atomic() const {
    return {natom,
            foundation::CMat(xyz.data(), 3, natom),
            foundation::CIVec(kind.data(), natom),
            foundation::CArr3(sxyzpt.data(), 3, kNp, nkind),
            foundation::CMat(wghtpt.data(), kNp, nkind),
            foundation::CIVec(nsmplpt.data(), natom),
            foundation::CIVec(naccmpt.data(), natom)};
  }

  // Can be called again after sxyzpt or the thread count changes; it refills sxyz and wght from
  // the per-kind grids.
  void build() {
    grid::grid_mole(atomic(), foundation::Mat(sxyz.data(), 3, ngrid), foundation::Vec(wght.data(), ngrid));
  }
};

// Water in angstrom: O, H, H.
inline MoleculeGrid water() {
  return MoleculeGrid({8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692});
}

}  // namespace grid_test
