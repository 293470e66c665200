#include "tests/output/cube_fixture.hpp"

#include <cmath>

#include "basis/basis_dispatch.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/units.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"

namespace cube_fixture {

using foundation::Arr3;
using foundation::Mat;

integrals::BasisView System::view() const {
  return integrals::basis_view(nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(), shells.lmsh.data(),
                               shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(),
                               shells.cfcart.data(), shells.expnt.data(), shells.ccoef.data());
}

output::ShellPairs System::pairs() const {
  output::ShellPairs p;
  const int64_t np = int64_t{nshell} * (nshell + 1) / 2;
  p.NofShPair = NofShPair;
  p.shpairlist = foundation::CIVec(shpairlist.data(), np);
  p.tu = foundation::CIMat(tu.data(), 2, np);
  return p;
}

output::CubeMolecule System::molecule() const { return {charges(), coords(), nbas, view()}; }

System build(std::string_view basname, const std::vector<int32_t>& Z, const std::vector<double>& xyz, int nalpha,
             int nbeta) {
  System m;
  const foundation::Text<20> name(basname);
  m.natom = static_cast<int32_t>(Z.size());
  m.Z = Z;
  m.xyz = xyz;
  std::vector<int32_t> nshlatm(m.natom), shltypatm(9 * m.natom), shloff(m.natom);
  std::vector<double> zeta(7 * m.natom);
  for (int32_t i = 0; i < m.natom; ++i) {
    int32_t nbf = 0;
    basis::zatmnshl(name.field(), Z[i], nshlatm[i], foundation::IVec(&shltypatm[9 * i], 9), nbf);
    basis::zatmzeta(name.field(), Z[i], foundation::Vec(&zeta[7 * i], 7));
    for (int g = 0; g < 7; ++g) zeta[7 * i + g] /= foundation::kBohr;
    m.nbas += nbf;
  }
  m.nshell = foundation::count_offsets(m.natom, foundation::CIVec(nshlatm.data(), m.natom),
                                       foundation::IVec(shloff.data(), m.natom))
                 .total;
  m.shells.resize(m.nshell);
  basis::makebasis(name.field(), m.natom, foundation::CIVec(Z.data(), m.natom),
                   foundation::CMat(zeta.data(), 7, m.natom), foundation::CIVec(nshlatm.data(), m.natom),
                   foundation::CIMat(shltypatm.data(), 9, m.natom), m.shells.tables());
  const int64_t np = int64_t{m.nshell} * (m.nshell + 1) / 2;
  m.sh2a.resize(m.nshell);
  m.tp2pp.resize(7 * m.nshell);
  m.tu.resize(2 * np);
  foundation::listsh2a(m.natom, foundation::CIVec(shloff.data(), m.natom), m.nshell,
                       foundation::IVec(m.sh2a.data(), m.nshell));
  foundation::listtp2pp(m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                        foundation::IMat(m.tp2pp.data(), 7, m.nshell));
  foundation::listi2tu(m.nshell, foundation::IMat(m.tu.data(), 2, np));

  const int64_t n = m.nbas;
  m.S.assign(n * n, 0.0);
  std::vector<double> T(n * n), V(n * n), dip(3 * n * n);
  m.shpairflag.assign(int64_t{m.nshell} * m.nshell, 0);
  integrals::calcmtrx(m.natom, m.charges(), m.coords(), m.nbas, m.view(), 35.0,
                      foundation::IMat(m.shpairflag.data(), m.nshell, m.nshell), Mat(m.S.data(), n, n),
                      Mat(T.data(), n, n), Mat(V.data(), n, n), Arr3(dip.data(), n, n, 3));
  m.shpairlist.assign(np, 0);
  m.shpairmap.assign(np, 0);
  integrals::remove_sh_pair(m.nshell, foundation::CIMat(m.tu.data(), 2, np),
                            foundation::CIMat(m.shpairflag.data(), m.nshell, m.nshell), m.NofShPair,
                            foundation::IVec(m.shpairlist.data(), np), foundation::IVec(m.shpairmap.data(), np));

  // Gram-Schmidt of the unit vectors in the S metric; the same orbitals for
  // both spins.
  const foundation::CMat S(m.S.data(), n, n);
  m.corb.assign(2 * n * n, 0.0);
  const Arr3 c(m.corb.data(), n, n, 2);
  for (int64_t j = 1; j <= n; ++j) {
    std::vector<double> v(n, 0.0);
    v[j - 1] = 1.0;
    for (int64_t k = 1; k < j; ++k) {
      double ov = 0.0;
      for (int64_t p = 1; p <= n; ++p)
        for (int64_t q = 1; q <= n; ++q) ov += c(p, k, 1) * S(p, q) * v[q - 1];
      for (int64_t p = 1; p <= n; ++p) v[p - 1] -= ov * c(p, k, 1);
    }
    double norm = 0.0;
    for (int64_t p = 1; p <= n; ++p)
      for (int64_t q = 1; q <= n; ++q) norm += v[p - 1] * S(p, q) * v[q - 1];
    for (int64_t p = 1; p <= n; ++p) c(p, j, 1) = c(p, j, 2) = v[p - 1] / std::sqrt(norm);
  }
  m.rho.assign(2 * n * n, 0.0);
  const Arr3 P(m.rho.data(), n, n, 2);
  const int occ[2] = {nalpha, nbeta};
  for (int s = 1; s <= 2; ++s)
    for (int64_t k = 1; k <= occ[s - 1]; ++k)
      for (int64_t q = 1; q <= n; ++q)
        for (int64_t p = 1; p <= n; ++p) P(p, q, s) += c(p, k, s) * c(q, k, s);
  m.eorb.assign(2 * n, 0.0);
  for (int64_t j = 0; j < n; ++j) m.eorb[j] = m.eorb[n + j] = -20.0 + 3.0 * static_cast<double>(j);
  return m;
}

}  // namespace cube_fixture
