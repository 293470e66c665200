/*
 * Builds everything an SCF on a single atom needs, once, in the constructor, and afterwards only
 * hands out views of it. The steps there depend on each other: shell and function counts size the
 * arrays, shell tables feed the index maps, the maps and pair lists feed the integrals, and the
 * overlap feeds the orthogonaliser. The accessors wrap the member vectors without copying, so what
 * they return is valid only while this object lives.
 */
#include "scf/atom_system.hpp"

#include "basis/basis_dispatch.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/working_set.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"

namespace scf {

namespace {

constexpr double kKeepEveryPair = 1.0e20;

}  // namespace

AtomSystem::AtomSystem(foundation::CField basname, int32_t z, double bohr, double dependcut) : z_(z) {
  std::vector<int32_t> shltypatm(9);
  std::vector<double> zeta(7);
  // Sets nshell_ and nb_, from which every later array size follows, so it has to run before any
  // resize.
  basis::zatmnshl(basname, z, nshell_, foundation::IVec(shltypatm.data(), 9), nb_);
  basis::zatmzeta(basname, z, foundation::Vec(zeta.data(), 7));
  foundation::convzeta(1.0 / bohr, foundation::Vec(zeta.data(), 7));
  shells_.resize(nshell_);
  basis::makebasis(basname, 1, foundation::CIVec(&z, 1), foundation::CMat(zeta.data(), 7, 1),
                   foundation::CIVec(&nshell_, 1), foundation::CIMat(shltypatm.data(), 9, 1), shells_.tables());

  // Index maps of one atom and pair lists keeping every pair.
  const int64_t n = nb_, nshpair = int64_t{nshell_} * (nshell_ + 1) / 2, nbfpair = n * (n + 1) / 2;
  sh2a_.resize(nshell_);
  tu_.resize(2 * nshpair);
  tp2pp_.resize(7 * nshell_);
  pq2i_.resize(n * n);
  pp2tp_.resize(2 * n);
  // With one atom, its shells start at offset 0 in the shell list.
  const int32_t shloff = 0;
  foundation::listsh2a(1, foundation::CIVec(&shloff, 1), nshell_, foundation::IVec(sh2a_.data(), nshell_));
  foundation::listi2tu(nshell_, foundation::IMat(tu_.data(), 2, nshpair));
  foundation::listtp2pp(nshell_, foundation::CIVec(shells_.shltyp.data(), nshell_),
                        foundation::IMat(tp2pp_.data(), 7, nshell_));
  foundation::listpq2i(nb_, foundation::IMat(pq2i_.data(), n, n));
  foundation::listpp2tp(nshell_, foundation::CIVec(shells_.shltyp.data(), nshell_), nb_,
                        foundation::IMat(pp2tp_.data(), 2, n));
  // Scratch halves of the two pair lists: of the shell pairs only the list is kept, of the
  // function pairs only the map.
  std::vector<int32_t> shmap(nshpair), balist(nbfpair);
  shlist_.resize(nshpair);
  bamap_.resize(nbfpair);
  // The two fullpair calls also supply NofShPair_ and NofPair_, which size and describe the stored
  // integrals below.
  integrals::fullpair(static_cast<int32_t>(nshpair), NofShPair_, foundation::IVec(shlist_.data(), nshpair),
                      foundation::IVec(shmap.data(), nshpair));
  integrals::fullpair(static_cast<int32_t>(nbfpair), NofPair_, foundation::IVec(balist.data(), nbfpair),
                      foundation::IVec(bamap_.data(), nbfpair));

  // One-electron set, stored integrals, orthogonaliser.
  const std::vector<double> origin(3, 0.0);
  const foundation::CMat xyz(origin.data(), 3, 1);
  flag_.resize(int64_t{nshell_} * nshell_);
  S_.resize(n * n);
  T_.resize(n * n);
  Vne_.resize(n * n);
  X_.resize(n * n);
  dip_.resize(3 * n * n);
  // Fills the overlap, kinetic, nuclear attraction and dipole matrices in one call, with the
  // nucleus at the origin.
  integrals::calcmtrx(1, foundation::CIVec(&z, 1), xyz, nb_, basis(), kKeepEveryPair,
                      foundation::IMat(flag_.data(), nshell_, nshell_), Mat(S_.data(), n, n), Mat(T_.data(), n, n),
                      Mat(Vne_.data(), n, n), Arr3(dip_.data(), n, n, 3));
  // Usable only from here on, since it wraps the maps and the shell pair list filled above.
  const ShellPairs p = pairs();
  // Room for one triangle of the pair-by-pair matrix, N(N+1)/2 values: N = 45 gives 45 * 23 =
  // 1035, an exact fit, and an even N = 10 gives 60 for 55. The 64-bit factor keeps the product
  // from overflowing.
  vint_.resize(int64_t{NofPair_} * (NofPair_ / 2 + 1));
  integrals::calcvint(xyz, basis(), {NofShPair_, p.shpairlist, p.tu, NofPair_, CIVec(bamap_.data(), nbfpair), p.pq2i},
                      Mat(vint_.data(), NofPair_, NofPair_ / 2 + 1));
  // Comes last because it reads S_. X_ is allocated at the full n by n, whatever north_ turns out
  // to be.
  integrals::orthog_basis(nb_, CMat(S_.data(), n, n), dependcut, north_, Mat(X_.data(), n, n));
}

// Assembled anew at each call from pointers into shells_ and the maps, which are not resized after
// construction.
integrals::BasisView AtomSystem::basis() const {
  return integrals::basis_view(nshell_, shells_.shltyp.data(), sh2a_.data(), tp2pp_.data(), shells_.lmsh.data(),
                               shells_.kcntr.data(), shells_.ncart.data(), shells_.lmncart.data(),
                               shells_.cfcart.data(), shells_.expnt.data(), shells_.ccoef.data());
}

foundation::CArr3 AtomSystem::dipoles() const { return foundation::CArr3(dip_.data(), nb_, nb_, 3); }

// north_ goes in by value and the matrices as views, so a copy of the result still refers to this
// atom's storage.
OneElectron AtomSystem::one() const {
  const int64_t n = nb_;
  return {CMat(S_.data(), n, n), CMat(T_.data(), n, n), CMat(Vne_.data(), n, n), north_, CMat(X_.data(), n, n)};
}

ShellPairs AtomSystem::pairs() const {
  const int64_t n = nb_, nshpair = int64_t{nshell_} * (nshell_ + 1) / 2;
  return {nb_, nshell_, basis().shltyp, NofShPair_, CIVec(shlist_.data(), nshpair), CIMat(tu_.data(), 2, nshpair),
          basis().tp2pp, CIMat(pq2i_.data(), n, n)};
}

// The map spans all n(n+1)/2 function pairs, whereas the integral matrix is dimensioned by the
// count of kept pairs, NofPair_.
StoredIntegrals AtomSystem::stored() const {
  const int64_t n = nb_;
  return {pairs(), NofPair_, CIVec(bamap_.data(), n * (n + 1) / 2), CMat(vint_.data(), NofPair_, NofPair_ / 2 + 1)};
}

}  // namespace scf
