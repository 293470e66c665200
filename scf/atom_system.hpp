// One atom at the origin in its own basis, as the free-atom reference
// calculations build it: shell tables and index maps of the element, every
// shell pair kept, the one-electron matrices, the orthogonaliser and the
// stored two-electron integrals (a free atom never goes integral-direct).
#pragma once

#include <cstdint>
#include <vector>

#include "basis/makebasis.hpp"
#include "foundation/fixed_text.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "scf/atom_states.hpp"
#include "scf/start_potential.hpp"
#include "scf/two_electron.hpp"

namespace scf {

class AtomSystem {
 public:
  // Stops with the basis tables' messages for an element the basis lacks.
  AtomSystem(foundation::CField basname, int32_t z, double bohr, double dependcut);
  AtomSystem(const AtomSystem&) = delete;
  AtomSystem& operator=(const AtomSystem&) = delete;

  int32_t z() const { return z_; }
  int32_t nbas() const { return nb_; }
  int32_t nshell() const { return nshell_; }
  integrals::BasisView basis() const;
  CIMat pp2tp() const { return CIMat(pp2tp_.data(), 2, nb_); }
  CIMat shpairflag() const { return CIMat(flag_.data(), nshell_, nshell_); }
  foundation::CArr3 dipoles() const;  // (n,n,3)
  OneElectron one() const;
  StoredIntegrals stored() const;
  AtomLabels labels(int32_t nalpha, int32_t nbeta) const { return {pp2tp(), basis().lmsh, z_, nalpha, nbeta}; }

 private:
  ShellPairs pairs() const;
  int32_t z_, nshell_ = 0, nb_ = 0, north_ = 0, NofShPair_ = 0, NofPair_ = 0;
  basis::ShellArrays shells_;
  std::vector<int32_t> sh2a_, tu_, tp2pp_, pq2i_, pp2tp_, bamap_, shlist_, flag_;
  std::vector<double> S_, T_, Vne_, X_, dip_, vint_;
};

}  // namespace scf
