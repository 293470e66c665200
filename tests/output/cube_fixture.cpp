/*
 * Builds a small molecule with all that the cube routines take as input, without running an SCF.
 * The shell tables come first, then the integrals, which give the overlap and the shell-pair
 * flags; the flags give the pair list, the overlap gives the orbitals, and the orbitals give the
 * density, so the steps can't be reordered. pairs() and molecule() hand out views of the vectors
 * of the System, which must outlive them.
 */
#include "tests/output/cube_fixture.hpp"

#include <cmath>

#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"

namespace cube_fixture {

using foundation::Arr3;
using foundation::Mat;

output::ShellPairs System::pairs() const {
  output::ShellPairs p;
  // One entry per pair of shells i >= j: 3 shells have 6. The product is formed in 64 bits.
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
  // Assigns the base part alone; the members added by System are filled below.
  static_cast<fixture::Molecule&>(m) = fixture::build(basname, Z, xyz);
  const int64_t np = int64_t{m.nshell} * (m.nshell + 1) / 2;

  const int64_t n = m.nbas;
  m.S.assign(n * n, 0.0);
  // calcmtrx also delivers these matrices, but only the overlap and the flags are kept.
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
    // Removes the parts along the earlier orbitals. For two normalised functions with overlap s,
    // the second becomes (e2 - s e1) / sqrt(1 - s^2), so the functions must be linearly
    // independent.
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
  // Each count must not exceed n; a count of 0 leaves that spin's density zero.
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
