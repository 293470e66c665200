/*
 * Turns a basis name, nuclear charges and coordinates into filled shell tables and index maps. The
 * per-atom pass comes first, because its shell and function counts fix nshell and nbas, which size
 * every later array. The basis tables are filled next, and the slot map after them, since it reads
 * their shell types. The view hands out pointers into the molecule's own vectors, so the molecule
 * must outlive it and its vectors must not be resized meanwhile.
 */
#include "support/molecule_fixture.hpp"

#include "basis/basis_dispatch.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/units.hpp"

namespace fixture {

integrals::BasisView Molecule::view() const {
  return integrals::basis_view(nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(), shells.lmsh.data(),
                               shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(),
                               shells.cfcart.data(), shells.expnt.data(), shells.ccoef.data());
}

Molecule build(std::string_view basname, const std::vector<int32_t>& Z, const std::vector<double>& xyz) {
  Molecule m;
  const foundation::Text<20> name(basname);
  m.natom = static_cast<int32_t>(Z.size());
  m.Z = Z;
  m.xyz = xyz;
  // Flat per-atom tables: nine shell-type slots and seven scale factors each, so atom i = 1 starts
  // at shltypatm[9] and zeta[7].
  std::vector<int32_t> nshlatm(m.natom), shltypatm(9 * m.natom), shloff(m.natom);
  std::vector<double> zeta(7 * m.natom);
  for (int32_t i = 0; i < m.natom; ++i) {
    int32_t nbf = 0;
    basis::zatmnshl(name.field(), Z[i], nshlatm[i], foundation::IVec(&shltypatm[9 * i], 9), nbf);
    basis::zatmzeta(name.field(), Z[i], foundation::Vec(&zeta[7 * i], 7));
    // Converts inverse bohr to inverse angstrom, to match xyz.
    for (int g = 0; g < 7; ++g) zeta[7 * i + g] /= foundation::kBohr;
    m.nbas += nbf;
  }
  // Needs every atom's shell count; the offsets it writes to shloff feed listsh2a below.
  m.nshell = foundation::count_offsets(m.natom, foundation::CIVec(nshlatm.data(), m.natom),
                                       foundation::IVec(shloff.data(), m.natom))
                 .total;
  m.shells.resize(m.nshell);
  basis::makebasis(name.field(), m.natom, foundation::CIVec(Z.data(), m.natom),
                   foundation::CMat(zeta.data(), 7, m.natom), foundation::CIVec(nshlatm.data(), m.natom),
                   foundation::CIMat(shltypatm.data(), 9, m.natom), m.shells.tables());
  m.sh2a.resize(m.nshell);
  m.tp2pp.resize(7 * m.nshell);
  // Two indices for each of nshell(nshell+1)/2 pairs, so the halves cancel: 3 shells give 6 pairs
  // and 12 entries.
  m.tu.resize(m.nshell * (m.nshell + 1));
  m.pq2i.resize(m.nbas * m.nbas);
  foundation::listsh2a(m.natom, foundation::CIVec(shloff.data(), m.natom), m.nshell,
                       foundation::IVec(m.sh2a.data(), m.nshell));
  foundation::listtp2pp(m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                        foundation::IMat(m.tp2pp.data(), 7, m.nshell));
  foundation::listi2tu(m.nshell, foundation::IMat(m.tu.data(), 2, m.nshell * (m.nshell + 1) / 2));
  foundation::listpq2i(m.nbas, foundation::IMat(m.pq2i.data(), m.nbas, m.nbas));
  return m;
}

Molecule water(std::string_view basname) {
  // The atoms lie in the yz plane, mirrored in y; each O-H length is sqrt(0.7572^2 + 0.5865^2) =
  // 0.958.
  return build(basname, {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692});
}

}  // namespace fixture
