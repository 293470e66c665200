// The C entry points bind their arguments to the same computations as the C++
// interface: each is called once on a small case and compared with it.
#include <gtest/gtest.h>

#include <vector>

#include "basis_fixture.hpp"
#include "grid/atomic_grid.hpp"
#include "grid/grid.h"
#include "grid/lebedev.hpp"
#include "grid/molecular_grid.hpp"

namespace {

using foundation::CMat;

// nsmpl_mole counts the grid the program uses for the atoms it is given: with
// an atom beyond neon every atom gets the grid that resolves its neighbours'
// cores, as the driver decides from the atoms.  The entries that take one
// element give its grid in a molecule of H..Ne, the free atom's grid.
TEST(CInterface, AtomicGridsOfTheMolecule) {
  struct Case {
    const char* name;
    std::vector<int32_t> z;
  };
  // Hydrogen or lithium beside a heavy atom, and a molecule without one: cores_present has to
  // choose for the whole molecule, not atom by atom.
  for (const Case& c : {Case{"HCl", {1, 17}}, Case{"water", {8, 1, 1}}, Case{"LiBr", {3, 35}}}) {
    const int32_t natom = static_cast<int32_t>(c.z.size());
    const foundation::CIVec zatom(c.z.data(), natom);
    std::vector<int32_t> counts(natom), offsets(natom), program_counts(natom), program_offsets(natom);
    // The two totals start unequal, so a call that leaves its total unwritten cannot pass the
    // comparison below.
    int32_t ngrid = -1, program_ngrid = -2;
    nsmpl_mole(&natom, c.z.data(), counts.data(), offsets.data(), &ngrid);
    grid::nsmpl_mole(natom, zatom, foundation::IVec(program_counts.data(), natom),
                     foundation::IVec(program_offsets.data(), natom), program_ngrid, grid::cores_present(natom, zatom));
    EXPECT_EQ(counts, program_counts) << c.name;
    EXPECT_EQ(offsets, program_offsets) << c.name;
    EXPECT_EQ(ngrid, program_ngrid) << c.name;
  }
  const int32_t hcl[] = {1, 17};
  int32_t counts[2], offsets[2], ngrid = 0, light_ngrid = 0;
  const int32_t two = 2;
  nsmpl_mole(&two, hcl, counts, offsets, &ngrid);
  // Repeats HCl with the light-atom choice forced. It overwrites counts and offsets, so just the
  // two totals are compared afterwards.
  grid::nsmpl_mole(2, foundation::CIVec(hcl, 2), foundation::IVec(counts, 2), foundation::IVec(offsets, 2),
                   light_ngrid, grid::Cores::first_row);
  EXPECT_GT(ngrid, light_ngrid) << "HCl: the C entry must not count the grid of a molecule of H..Ne";

  const double scale = 0.5291772108805446;
  for (const int32_t z : {1, 8, 17, 35}) {
    int32_t npt = 0;
    nsmpl_atom(&z, &npt);
    // Asserted, not expected: npt sizes the buffers that both interfaces fill below, and a
    // differing count could make the C++ call write past their end.
    ASSERT_EQ(npt, grid::nsmpl_atom(z, grid::Cores::first_row)) << "Z " << z;
    std::vector<double> xyz(3 * npt), w(npt), xyz2(3 * npt), w2(npt);
    grid_atom(&z, &npt, &scale, xyz.data(), w.data());
    grid::grid_atom(z, scale, xyz2.data(), w2.data(), grid::Cores::first_row);
    EXPECT_EQ(xyz, xyz2) << "Z " << z;
    EXPECT_EQ(w, w2) << "Z " << z;
  }
  // The count nsmpl_mole gave for hydrogen in HCl and in HBr builds that
  // grid, as the program's own run of the molecule has it.
  const int32_t hydrogen = 1, hbr[] = {1, 35};
  // The first pair fixes the element type, with the array decayed to a pointer, so the second can
  // be plain braces. Both molecules have two atoms and list hydrogen first, which is why &two and
  // counts[0] serve for each.
  for (const auto& [molecule, cores] : {std::pair{hcl, grid::Cores::beyond_neon}, {hbr, grid::Cores::beyond_argon}}) {
    nsmpl_mole(&two, molecule, counts, offsets, &ngrid);
    ASSERT_EQ(counts[0], grid::nsmpl_atom(1, cores));
    std::vector<double> xyz(3 * counts[0]), w(counts[0]), xyz2(3 * counts[0]), w2(counts[0]);
    // The C entry has no argument for the cores. Between HCl and HBr its inputs differ in the
    // count alone, so that count must select the grid.
    grid_atom(&hydrogen, &counts[0], &scale, xyz.data(), w.data());
    grid::grid_atom(1, scale, xyz2.data(), w2.data(), cores);
    EXPECT_EQ(xyz, xyz2);
    EXPECT_EQ(w, w2);
  }
}

// Runs from the building blocks of a grid to the cell functions and their gradients. Values are
// compared exactly, without a tolerance, because both interfaces should run the same arithmetic on
// the same input.
TEST(CInterface, GridsAndCellFunctions) {
  std::vector<double> x(86), y(86), z(86), w(86), x2(86), y2(86), z2(86), w2(86);
  const int32_t order = 86;
  lebedev(&order, x.data(), y.data(), z.data(), w.data());
  grid::lebedev(86, x2.data(), y2.data(), z2.data(), w2.data());
  EXPECT_EQ(x, x2);
  EXPECT_EQ(w, w2);

  const int32_t zc = 8, npmax = 9700, n50 = 50;
  const double scale = 0.5291772108805446;
  // The C buffers start at 1 and the C++ ones at 0. The comparison covers all 9700 entries, so an
  // entry that neither call writes would show up as 1 against 0.
  std::vector<double> xyz(3 * 9700, 1.0), wt(9700, 1.0), xyz2(3 * 9700), wt2(9700);
  grid_part(&zc, &scale, &npmax, xyz.data(), wt.data());
  grid::grid_part(8, scale, 9700, xyz2.data(), wt2.data(), grid::Cores::first_row);
  EXPECT_EQ(xyz, xyz2);
  EXPECT_EQ(wt, wt2);
  double r[50], dr[50], r2[50], dr2[50];
  eulermaclaurin(&n50, &scale, r, dr);
  grid::eulermaclaurin(50, scale, r2, dr2);
  // Wrapped in vectors because == on plain arrays would compare their addresses.
  EXPECT_EQ(std::vector<double>(r, r + 50), std::vector<double>(r2, r2 + 50));

  auto m = grid_test::water();
  std::vector<double> sxyz(3 * m.ngrid), wght(m.ngrid);
  // npmax_mole is the fixture's own constant, passed along with the fixture's point tables; it is
  // separate from the 9700 used for grid_part above.
  const int32_t natom = 3, nkind = m.nkind, npmax_mole = grid_test::kNp;
  grid_mole(&natom, m.xyz.data(), &nkind, m.kind.data(), &npmax_mole, m.sxyzpt.data(), m.wghtpt.data(),
            m.nsmplpt.data(), m.naccmpt.data(), &m.ngrid, sxyz.data(), wght.data());
  EXPECT_EQ(sxyz, m.sxyz);
  EXPECT_EQ(wght, m.wght);

  const CMat v(m.xyz.data(), 3, 3);
  const double pt[3] = {0.3, -0.2, 0.4};
  const grid::Point p = {0.3, -0.2, 0.4};
  // Atoms are numbered from one, so 3 is the last atom of water. In fmu and smu the same constants
  // are plain integer arguments, not atoms.
  const int32_t one = 1, two = 2, three = 3;
  EXPECT_EQ(fuzzy(&natom, m.xyz.data(), &two, pt), grid::fuzzy(3, v, 2, p));
  // The C++ muab and gradmu take no atom count, so the argument lists of the two interfaces do not
  // line up one to one here.
  EXPECT_EQ(muab(&natom, m.xyz.data(), &one, &three, pt), grid::muab(v, 1, 3, p));
  EXPECT_EQ(funcp(&natom, m.xyz.data(), &two, pt), grid::funcp(3, v, 2, p));
  EXPECT_EQ(funcz(&natom, m.xyz.data(), pt), grid::funcz(3, v, p));
  EXPECT_EQ(voronoi(&natom, m.xyz.data(), &one, pt), grid::voronoi(3, v, 1, p));
  const double mu = 0.3;
  EXPECT_EQ(pmu(&mu), grid::pmu(mu));
  EXPECT_EQ(fmu(&three, &mu), grid::fmu(3, mu));
  EXPECT_EQ(smu(&two, &mu), grid::smu(2, mu));
  EXPECT_EQ(tmu(&mu), grid::tmu(mu));
  // One buffer serves all four gradients. Each check reads a single component straight after its
  // call, before the next call overwrites it.
  double g[3];
  gradfuzzy(&one, &natom, m.xyz.data(), &two, pt, g);
  EXPECT_EQ(g[1], grid::gradfuzzy(1, 3, v, 2, p)[1]);
  gradapa(&two, &natom, m.xyz.data(), pt, g);
  EXPECT_EQ(g[2], grid::gradapa(2, 3, v, p)[2]);
  gradbpa(&two, &natom, m.xyz.data(), &three, pt, g);
  EXPECT_EQ(g[0], grid::gradbpa(2, 3, v, 3, p)[0]);
  gradmu(&three, &natom, m.xyz.data(), &one, pt, g);
  EXPECT_EQ(g[2], grid::gradmu(v, 3, 1, p)[2]);
}

// Follows one calculation through the C entries: basis values, density, exchange-correlation
// matrix, energy. Each step feeds the next, so a failure early on can also upset the later
// comparisons.
TEST(CInterface, BasisDensityMatrixEnergy) {
  grid_test::BasisOnGrid b("6-31G", grid_test::water());
  const int32_t natom = 3, nbas = b.nbas, nshell = b.nshell, ngrid = b.mol.ngrid;
  std::vector<double> bl(b.baslist.size(), 5.0);
  list_basis(&natom, b.mol.xyz.data(), &nbas, &nshell, b.shells.shltyp.data(), b.sh2a.data(), b.tp2pp.data(),
             b.shells.lmsh.data(), b.shells.kcntr.data(), b.shells.expnt.data(), b.shells.ccoef.data(), &ngrid,
             b.mol.sxyz.data(), bl.data());
  EXPECT_EQ(bl, b.baslist);
  const int32_t l = 1, m = -1, k = 3;
  std::vector<double> col(4 * ngrid);
  // Exponents lie 6 to a shell, coefficients 6 to a function and 7 functions to a shell. Offset 6
  // is therefore the second shell, and 6 * 7 + 6 * 1 = 48 the second function in it. The centre is
  // the first atom.
  list_basefn(&l, &m, &k, &b.shells.expnt[6], &b.shells.ccoef[6 * 7 + 6 * 1], b.mol.xyz.data(), &ngrid,
              b.mol.sxyz.data(), col.data());
  // A function takes 4 * ngrid reals, so this range is the third basis function.
  EXPECT_EQ(col, std::vector<double>(b.baslist.begin() + 4 * ngrid * 2, b.baslist.begin() + 4 * ngrid * 3));

  std::vector<double> rho(2 * nbas * nbas);
  // An arbitrary pattern from 0 to 0.16, not a physical density. With 13 functions the second spin
  // starts at i = 169, and 169 % 17 = 16 gives 0.16 where the first spin starts with 0, so swapped
  // spins would not go unnoticed.
  for (size_t i = 0; i < rho.size(); ++i) rho[i] = 0.01 * static_cast<double>(i % 17);
  std::vector<double> srho(8 * ngrid);
  list_density(&nbas, rho.data(), &ngrid, bl.data(), srho.data());
  std::vector<double> v1(2 * nbas * nbas), v2(v1.size()), v3(v1.size());
  const double xfrac = 0.0;
  // The functional is chosen by name, blank-padded to ten characters, as no length is passed.
  calcvxchcorr(&nbas, &nshell, b.shpairflag.data(), b.pp2tp.data(), &ngrid, b.mol.wght.data(), bl.data(),
               srho.data(), "BLYP      ", &xfrac, v1.data());
  // Same inputs, but the functional is handed over as a function.
  calcvxchcorr_sub(&nbas, &nshell, b.shpairflag.data(), b.pp2tp.data(), &ngrid, b.mol.wght.data(), bl.data(),
                   srho.data(), v_xc_blyp, &xfrac, v2.data());
  grid::XcMatrixInput in = b.xc_input();
  // The density computed through the C entry replaces the fixture's, so all three matrices start
  // from identical records.
  in.srho = CMat(srho.data(), 8, ngrid);
  grid::calcvxchcorr_sub(in, grid::v_xc_blyp, 0.0, foundation::Arr3(v3.data(), nbas, nbas, 2));
  EXPECT_EQ(v1, v3);
  EXPECT_EQ(v2, v3);
  double e1[3], e2[3];
  // Here the two C entries are checked against each other: functional as a function, then by name.
  energyexc_sub(&ngrid, b.mol.wght.data(), srho.data(), e_xc_blyp, &xfrac, e1);
  energyexc(&ngrid, b.mol.wght.data(), srho.data(), "BLYP      ", &xfrac, e2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e1[i], e2[i]);
}

}  // namespace
