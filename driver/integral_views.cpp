/*
 * Wraps the arrays held by the run in the typed views that the integral, SCF and response code
 * takes, without doing any computation. The stored set is the shell-pair view plus the packed
 * integrals, while IntegralViews combines the pair and basis views with either the stored or the
 * direct set. The views are built on raw data pointers, so the run's arrays and the integral
 * buffer must stay alive and unresized while they are in use.
 */
#include "driver/integral_views.hpp"

namespace driver {

using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

integrals::BasisView basis_of(const Run& r) {
  const auto& sh = r.shells;
  return integrals::basis_view(r.nshell, sh.shltyp.data(), r.sh2a.data(), r.tp2pp.data(), sh.lmsh.data(),
                               sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(),
                               sh.ccoef.data());
}

scf::ShellPairs shell_pairs_of(const Run& r) {
  const int64_t n = r.nbas, np = r.nshellpair;
  return {r.nbas,
          r.nshell,
          CIVec(r.shells.shltyp.data(), r.nshell),
          r.NofShPair,
          CIVec(r.shpairlist.data(), np),
          CIMat(r.tu.data(), 2, np),
          CIMat(r.tp2pp.data(), 7, r.nshell),
          CIMat(r.pq2i.data(), n, n)};
}

// The shape must match the allocation in rebuild_integrals. NofPair = 5 gives 5 x 3 = 15 numbers,
// NofPair = 4 gives 4 x 3 = 12.
scf::StoredIntegrals stored_set(const Run& r, const foundation::LargeVector& vint) {
  return {shell_pairs_of(r), r.NofPair, CIVec(r.bapairmap.data(), r.nbfpair),
          CMat(vint.data(), r.NofPair, r.NofPair / 2 + 1)};
}

IntegralViews::IntegralViews(const Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg)
    : pairs(shell_pairs_of(r)), basis(basis_of(r)) {
  // Exactly one of the two optionals is filled, and only the buffer belonging to it is used; the
  // other may be empty.
  if (r.incore == 1)
    stored = stored_set(r, vint);
  else
    direct = scf::DirectIntegrals{pairs, basis, CMat(r.xyzopt.data(), 3, r.natom), r.params.ovlpcut,
                                  CMat(vjdg.data(), r.nbas, r.nbas)};
}

// The result points into this object's optionals, so the IntegralViews must outlive it and stay
// where it is.
scf::TwoElectronSource IntegralViews::source(const Run& r) const {
  scf::TwoElectronSource src;
  if (stored) src.stored = &*stored;
  if (direct) src.direct = &*direct;
  src.drctcut = r.params.drctcut;
  return src;
}

}  // namespace driver
