/*
 * Numbers the atoms' kinds in order of first appearance and extracts the charged atoms for work
 * that must exclude ghosts. Runs without ghosts go straight to listkind; otherwise each atom is
 * compared with those before it.
 */
#include "driver/element_kinds.hpp"

#include <algorithm>

#include "foundation/elements.hpp"
#include "foundation/index_maps.hpp"

namespace driver {

void list_element_kinds(Run& r) {
  const int32_t N = r.natom;
  if (r.nghost == 0) {
    foundation::listkind(N, foundation::CIVec(r.Zatom.data(), N), r.smb.data(), r.nkind,
                         foundation::IVec(r.kind.data(), N), foundation::IVec(r.Zkind.data(), N));
    return;
  }
  r.nkind = 0;
  std::fill(r.kind.begin(), r.kind.end(), 0);
  std::fill(r.Zkind.begin(), r.Zkind.end(), 0);
  for (int32_t i = 0; i < N; ++i) {
    const bool ghost = r.Zatom[i] == 0;
    const int32_t z = ghost ? r.Zbasis[i] : r.Zatom[i];
    foundation::Field(&r.smb[2 * static_cast<size_t>(i)], 2).assign(foundation::chg2smb(z));
    // Kind 0 means not yet assigned, hence the clearing above. Zatom {8, 1, 1, 0} with Zbasis 8 on
    // the last atom gives kinds {1, 2, 2, 3} and Zkind starting {8, 1, 8}.
    for (int32_t j = 0; j < i && r.kind[i] == 0; ++j)
      if ((r.Zatom[j] == 0) == ghost && (ghost ? r.Zbasis[j] : r.Zatom[j]) == z) r.kind[i] = r.kind[j];
    if (r.kind[i] == 0) {
      r.Zkind[r.nkind] = z;
      r.kind[i] = ++r.nkind;
    }
  }
}

RealAtoms real_atoms(const Run& r, const std::vector<double>& xyz) {
  RealAtoms a;
  for (int32_t i = 0; i < r.natom; ++i) {
    if (r.Zatom[i] == 0) continue;
    a.smb.insert(a.smb.end(), r.smb.begin() + 2 * i, r.smb.begin() + 2 * i + 2);
    a.xyz.insert(a.xyz.end(), xyz.begin() + 3 * i, xyz.begin() + 3 * i + 3);
    ++a.count;
  }
  return a;
}

}  // namespace driver
