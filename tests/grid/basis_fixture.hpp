// Test fixture: a molecule's basis (built by makebasis) evaluated on its
// molecular grid, with the index maps and the analytic overlap matrix.
#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "basis/basis_dispatch.hpp"
#include "basis/makebasis.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/units.hpp"
#include "grid/xc_integration.hpp"
#include "grid_fixture.hpp"
#include "integrals/primitive_integrals.hpp"

namespace grid_test {

// Builds a basis for a given molecule and keeps the tables, index maps and grid values together,
// so that grid integrals can be checked against analytic ones. The constructor counts shells and
// functions first, because those totals size the later arrays, then fills the tables, derives the
// maps and finally evaluates the functions at the grid points. The accessors return views into the
// vectors held here, so the object must outlive them and its vectors must not be resized
// meanwhile.
struct BasisOnGrid {
  MoleculeGrid mol;
  basis::ShellArrays shells;
  int32_t nshell = 0, nbas = 0;
  std::vector<int32_t> sh2a, tp2pp, pp2tp, shpairflag;
  std::vector<double> baslist;  // (4,ngrid,nbas)

  // The argument m is moved from, so the body reads mol only.
  BasisOnGrid(std::string_view basname, MoleculeGrid m) : mol(std::move(m)) {
    const foundation::Text<20> name(basname);
    const int natom = mol.natom;
    std::vector<int32_t> nshlatm(natom), shltypatm(9 * natom), shloff(natom);
    std::vector<double> zeta(7 * natom);
    for (int i = 0; i < natom; ++i) {
      int32_t nbf = 0;
      basis::zatmnshl(name.field(), mol.z[i], nshlatm[i], foundation::IVec(&shltypatm[9 * i], 9), nbf);
      basis::zatmzeta(name.field(), mol.z[i], foundation::Vec(&zeta[7 * i], 7));
      // Converts the scale factors from per bohr to per angstrom, the unit of the coordinates: 1.0
      // becomes about 1.89.
      for (int g = 0; g < 7; ++g) zeta[7 * i + g] /= foundation::kBohr;
      // The offset is stored before nshell grows, so it counts the shells of earlier atoms: shell
      // counts 2, 5, 2 give offsets 0, 2, 7 and a total of 9.
      shloff[i] = nshell;
      nshell += nshlatm[i];
      nbas += nbf;
    }
    // The tables must have their final size before tables() binds them for makebasis to fill.
    shells.resize(nshell);
    basis::makebasis(name.field(), natom, foundation::CIVec(mol.z.data(), natom), foundation::CMat(zeta.data(), 7, natom),
                     foundation::CIVec(nshlatm.data(), natom), foundation::CIMat(shltypatm.data(), 9, natom),
                     shells.tables());
    sh2a.resize(nshell);
    tp2pp.resize(7 * nshell);
    pp2tp.resize(2 * nbas);
    foundation::listsh2a(natom, foundation::CIVec(shloff.data(), natom), nshell, foundation::IVec(sh2a.data(), nshell));
    foundation::listtp2pp(nshell, foundation::CIVec(shells.shltyp.data(), nshell),
                          foundation::IMat(tp2pp.data(), 7, nshell));
    foundation::listpp2tp(nshell, foundation::CIVec(shells.shltyp.data(), nshell), nbas,
                          foundation::IMat(pp2tp.data(), 2, nbas));
    // A flag of 1 for each pair keeps them all, so no screening enters. The cast makes the product
    // 64 bits wide on 64-bit platforms.
    shpairflag.assign(static_cast<size_t>(nshell) * nshell, 1);
    baslist.assign(4 * static_cast<size_t>(mol.ngrid) * nbas, 0.0);
    // on_atoms() binds the maps and tables filled above, so this call has to come last.
    grid::list_basis(on_atoms(), mol.ngrid, foundation::CMat(mol.sxyz.data(), 3, mol.ngrid),
                     foundation::Arr3(baslist.data(), 4, mol.ngrid, nbas));
  }

  grid::ShellsOnAtoms on_atoms() const {
    // The values are matched by position; nbas and nshell have the same type, so swapping them
    // would still compile.
    return {foundation::CMat(mol.xyz.data(), 3, mol.natom),
            nbas,
            nshell,
            foundation::CIVec(shells.shltyp.data(), nshell),
            foundation::CIVec(sh2a.data(), nshell),
            foundation::CIMat(tp2pp.data(), 7, nshell),
            grid::CIArr3(shells.lmsh.data(), 2, 7, nshell),
            foundation::CIVec(shells.kcntr.data(), nshell),
            foundation::CMat(shells.expnt.data(), 6, nshell),
            foundation::CArr3(shells.ccoef.data(), 6, 7, nshell)};
  }

  grid::XcMatrixInput xc_input() const {
    return {nbas,
            nshell,
            foundation::CIMat(shpairflag.data(), nshell, nshell),
            foundation::CIMat(pp2tp.data(), 2, nbas),
            mol.ngrid,
            foundation::CVec(mol.wght.data(), mol.ngrid),
            foundation::CArr3(baslist.data(), 4, mol.ngrid, nbas),
            foundation::CMat(nullptr, 8, mol.ngrid)};
  }

  // Analytic overlap of two basis functions from the Cartesian expansions of
  // their slots (an algorithm independent of the grid).
  double overlap(int32_t p, int32_t q) {
    const auto t = shells.tables();
    // Functions count from 1 and each owns two entries, shell then slot: p = 3 reads elements 4
    // and 5.
    const int s1 = pp2tp[2 * (p - 1)], j1 = pp2tp[2 * (p - 1) + 1];
    const int s2 = pp2tp[2 * (q - 1)], j2 = pp2tp[2 * (q - 1) + 1];
    const double* A = &mol.xyz[3 * (sh2a[s1 - 1] - 1)];
    const double* B = &mol.xyz[3 * (sh2a[s2 - 1] - 1)];
    double sum = 0.0;
    for (int k1 = 1; k1 <= t.kcntr(s1); ++k1)
      for (int k2 = 1; k2 <= t.kcntr(s2); ++k2) {
        const double a = t.expnt(k1, s1), b = t.expnt(k2, s2);
        double ang = 0.0;
        for (int m = 1; m <= t.ncart(j1, s1); ++m)
          for (int n = 1; n <= t.ncart(j2, s2); ++n) {
            const int32_t la[3] = {t.lmncart(1, m, j1, s1), t.lmncart(2, m, j1, s1), t.lmncart(3, m, j1, s1)};
            const int32_t lb[3] = {t.lmncart(1, n, j2, s2), t.lmncart(2, n, j2, s2), t.lmncart(3, n, j2, s2)};
            // Sums over pairs of Cartesian monomials for one pair of primitives, each weighted by
            // its expansion coefficients.
            ang += t.cfcart(m, j1, s1) * t.cfcart(n, j2, s2) * integrals::overlapint(A, a, la, B, b, lb);
          }
        const int l1 = t.lmsh(1, j1, s1), l2 = t.lmsh(1, j2, s2);
        // The norms depend on the primitive exponents, so they belong inside the contraction
        // loops, but not on the monomial, so they stay outside ang.
        sum += t.ccoef(k1, j1, s1) * t.ccoef(k2, j2, s2) * cart_norm(l1, a) * cart_norm(l2, b) * ang;
      }
    return sum;
  }

  // Normalisation of a primitive whose Cartesian expansion is cfcart.
  static double cart_norm(int l, double a) {
    // For l = 0 the second factor is 1, and the square of the first cancels the self-overlap
    // (pi/2a)^(3/2); for l = 1 it is 2 sqrt(a).
    return std::pow(2.0 * a / 3.141592653589793, 0.75) * std::pow(4.0 * a, 0.5 * l);
  }
};

}  // namespace grid_test
