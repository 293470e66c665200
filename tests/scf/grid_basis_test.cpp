// The basis values of a Kohn-Sham point: stored block by block only where
// asked for and where they fit beside the stored integrals, the same
// densities either way, and one store serving the points of a search one
// after another.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/memory.hpp"
#include "foundation/teams.hpp"
#include "grid/basis_fixture.hpp"
#include "scf/grid_basis.hpp"

namespace {

using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;

// Methyl chloride (angstrom), moved along x by dx.
grid_test::MoleculeGrid methyl_chloride(double dx) {
  std::vector<double> xyz{0.0, 0.0, 0.0, 0.0, 0.0, 1.78, 1.03367278, 0.0, -0.34586208, -0.51683639, 0.89518689,
                          -0.34586208, -0.51683639, -0.89518689, -0.34586208};
  for (size_t i = 0; i < xyz.size(); i += 3) xyz[i] += dx;
  return {{6, 17, 1, 1, 1}, std::move(xyz)};
}

std::vector<double> densities(const grid::BasisSource& source, int32_t n, int64_t ng) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  std::vector<double> rho(2 * static_cast<size_t>(n) * n), srho(8 * ng);
  for (double& x : rho) x = u(gen);
  grid::list_density(n, CArr3(rho.data(), n, n, 2), grid::plan_blocks(source), source, Mat(srho.data(), 8, ng));
  return srho;
}

TEST(GridBasis, StoresWhatFitsBesideTheIntegralsAndGivesTheArraysDensities) {
  const grid_test::BasisOnGrid b("6-31Gx", methyl_chloride(0.0));
  const int64_t ng = b.mol.ngrid;
  const CMat sxyz(b.mol.sxyz.data(), 3, ng);
  const std::vector<double> expected = densities(CArr3(b.baslist.data(), 4, ng, b.nbas), b.nbas, ng);

  // Room for everything: the values are stored, in no more than the whole
  // array.
  scf::GridBasis roomy;
  roomy.place(b.on_atoms(), sxyz, 0, 1.0e3);
  ASSERT_TRUE(roomy.packed());
  const double size = roomy.packed_gb(), whole = foundation::ramkohnsham(ng, b.nbas);
  EXPECT_GT(size, 0.0);
  EXPECT_LE(size, whole);
  EXPECT_EQ(densities(roomy.source(), b.nbas, ng), expected);

  // Integrals of NofPair pairs take all but half the store's size: the
  // values are evaluated; with their size to spare they are stored.
  const int32_t NofPair = 2000;
  const double integrals = foundation::ramvint(NofPair);
  // A caller that asks for no store (a molecule at one geometry) gets the
  // evaluated values, whatever room there is.
  struct Case {
    double spare;
    bool store, packed;
  };
  for (const Case c : {Case{0.5 * size, true, false}, Case{1.2 * size, true, true}, Case{1.2 * size, false, false}}) {
    scf::GridBasis basis;
    basis.place(b.on_atoms(), sxyz, NofPair, integrals + c.spare, c.store);
    EXPECT_EQ(basis.packed(), c.packed) << c.spare << (c.store ? "" : ", no store asked for");
    EXPECT_EQ(basis.packed_gb() > 0.0, c.packed);
    ASSERT_NE(basis.source().plan(), nullptr);
    EXPECT_EQ(densities(basis.source(), b.nbas, ng), expected) << c.spare;
  }
}

// A point a little away, as the next trial point of a search: its values go
// into the same store and are those of its own array.
TEST(GridBasis, TheNextPointReusesTheStore) {
  const grid_test::BasisOnGrid first("6-31Gx", methyl_chloride(0.0)), next("6-31Gx", methyl_chloride(0.002));
  ASSERT_EQ(first.mol.ngrid, next.mol.ngrid);
  const int64_t ng = first.mol.ngrid;
  scf::GridBasis basis;
  const auto block0 = [&] {
    grid::detail::BlockFunctions bf;
    basis.source().load_significant(bf, grid::detail::block(0, ng));
    return bf.rows;
  };
  basis.place(first.on_atoms(), CMat(first.mol.sxyz.data(), 3, ng), 0, 1.0e3);
  const double* rows = block0();
  basis.place(next.on_atoms(), CMat(next.mol.sxyz.data(), 3, ng), 0, 1.0e3);
  ASSERT_TRUE(basis.packed());
  EXPECT_EQ(block0(), rows);
  EXPECT_EQ(densities(basis.source(), next.nbas, ng), densities(CArr3(next.baslist.data(), 4, ng, next.nbas), next.nbas, ng));
}

// On one thread the store is planned and filled in one sweep, with the team
// in two passes: the same values and the same count of the store's size
// (which decides whether the integrals are stored), whichever came first.
TEST(GridBasis, OneThreadAndTheTeamAgree) {
  const grid_test::BasisOnGrid b("6-31Gx", methyl_chloride(0.0));
  const int64_t ng = b.mol.ngrid;
  const CMat sxyz(b.mol.sxyz.data(), 3, ng);
  scf::GridBasis team, alone;
  team.place(b.on_atoms(), sxyz, 0, 1.0e3);
  {
    const foundation::SerialPhase one_thread;
    alone.place(b.on_atoms(), sxyz, 0, 1.0e3);
  }
  ASSERT_TRUE(team.packed());
  ASSERT_TRUE(alone.packed());
  EXPECT_EQ(alone.packed_gb(), team.packed_gb());
  EXPECT_EQ(alone.source().plan()->fn, team.source().plan()->fn);
  EXPECT_EQ(densities(alone.source(), b.nbas, ng), densities(team.source(), b.nbas, ng));
}

}  // namespace
