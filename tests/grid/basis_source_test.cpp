// Basis values evaluated block by block against the caller's array: the same
// plan, the same values and the same densities to the bit, so that whether a
// run stores its basis values (a RAM question) never changes a result.  And
// the shell-at-once evaluation against the primitives summed one at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "basis_fixture.hpp"
#include "grid/basis_source.hpp"
#include "grid/point_blocks.hpp"
#include "grid/xc_integration.hpp"
#include "integrals/gaussians_at_points.hpp"

namespace {

using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;

// Every label, three primitives, at points near the centre, at it, and where
// the tight primitives are already cut and only the diffuse one remains.
TEST(ShellValues, EqualThePrimitivesSummedOneByOne) {
  const int labels[17][2] = {{0, 0},  {1, -1}, {1, 0}, {1, 1}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2},
                             {2, 10}, {3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1},  {3, 2},  {3, 3}};
  const double expnt[3] = {40.0, 1.7, 0.12}, coef[3] = {0.2, 0.6, -0.45}, centre[3] = {0.2, -0.1, 0.4};
  const double pts[5][3] = {{0.5, 0.3, 0.1}, {0.2, -0.1, 0.4}, {-0.7, 0.2, 1.3}, {3.0, -2.0, 4.5}, {30.0, 0.0, 0.0}};
  for (const auto& lm : labels) {
    double out[4 * 5];
    grid::list_basefn(lm[0], lm[1], 3, expnt, coef, centre, 5, CMat(&pts[0][0], 3, 5), Mat(out, 4, 5));
    const integrals::PgfgradFn primitive = integrals::pgfgrad_member(lm[0], lm[1]);
    for (int p = 0; p < 5; ++p) {
      double sum[4] = {};
      for (int i = 0; i < 3; ++i) {
        double g[4];
        primitive(expnt[i], centre, pts[p], g);
        const double cn = coef[i] * integrals::pgf_normalisation(lm[0], lm[1], expnt[i]);
        for (int c = 0; c < 4; ++c) sum[c] += cn * g[c];
      }
      for (int c = 0; c < 4; ++c) EXPECT_EQ(out[4 * p + c], sum[c]) << lm[0] << "," << lm[1] << " point " << p;
    }
  }
}

struct SourceCase {
  const char* name;
  const char* basis;
  grid_test::MoleculeGrid (*molecule)();
};

grid_test::MoleculeGrid water() { return grid_test::water(); }
grid_test::MoleculeGrid titanium_hydride() { return {{22, 1}, {0.0, 0.0, 0.0, 0.3, -0.4, 1.6}}; }
grid_test::MoleculeGrid methyl_chloride() {
  return {{6, 17, 1, 1, 1},
          {0.0, 0.0, 0.0, 0.0, 0.0, 1.78, 1.03367278, 0.0, -0.34586208, -0.51683639, 0.89518689, -0.34586208,
           -0.51683639, -0.89518689, -0.34586208}};
}

class BasisSourceEquality : public ::testing::TestWithParam<SourceCase> {};

TEST_P(BasisSourceEquality, EvaluatedEqualsStored) {
  const grid_test::BasisOnGrid b(GetParam().basis, GetParam().molecule());
  const int64_t ng = b.mol.ngrid;
  const int32_t n = b.nbas;
  const grid::BasisSource from_array(CArr3(b.baslist.data(), 4, ng, n));
  const grid::BasisSource evaluated(b.on_atoms(), CMat(b.mol.sxyz.data(), 3, ng));
  ASSERT_FALSE(evaluated.caller_array());

  const grid::BlockPlan plan = grid::plan_blocks(from_array), again = grid::plan_blocks(evaluated);
  ASSERT_EQ(plan.start, again.start);
  ASSERT_EQ(plan.fn, again.fn);

  grid::detail::BlockFunctions s, e;
  int64_t dropped = 0;
  for (int64_t k = 0; k < plan.blocks(); ++k) {
    const grid::detail::Block blk = grid::detail::block(k, ng);
    from_array.load(s, plan.functions(k), blk);
    evaluated.load(e, plan.functions(k), blk);
    const size_t used = 4 * s.active.size() * blk.size();
    ASSERT_TRUE(std::equal(s.rows, s.rows + used, e.rows)) << "block " << k;
    from_array.load_significant(s, blk);
    evaluated.load_significant(e, blk);
    ASSERT_EQ(s.active, e.active) << "block " << k;
    ASSERT_TRUE(std::equal(s.rows, s.rows + 4 * s.active.size() * blk.size(), e.rows));
    dropped += n - static_cast<int64_t>(s.active.size());
  }
  EXPECT_GT(dropped, 0) << "the cut-offs must be exercised";

  // Densities of a random open-shell density matrix through both sources.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  std::vector<double> rho(2 * static_cast<size_t>(n) * n);
  for (double& x : rho) x = u(gen);
  std::vector<double> a(8 * ng), c(8 * ng);
  grid::list_density(n, CArr3(rho.data(), n, n, 2), plan, from_array, Mat(a.data(), 8, ng));
  grid::list_density(n, CArr3(rho.data(), n, n, 2), plan, evaluated, Mat(c.data(), 8, ng));
  EXPECT_EQ(a, c);
}

// Values stored block by block against the caller's array and the shells:
// every block's rows to the bit, whether handed out in place (the plan's own
// functions), copied (some of them) or evaluated (every function, the block's
// insignificant ones too, and points that are no block of the plan).
class PackedSourceEquality : public ::testing::TestWithParam<SourceCase> {};

TEST_P(PackedSourceEquality, RowsEqualTheArrayAndTheShells) {
  const grid_test::BasisOnGrid b(GetParam().basis, GetParam().molecule());
  const int64_t ng = b.mol.ngrid;
  const int32_t n = b.nbas;
  const grid::BasisSource from_array(CArr3(b.baslist.data(), 4, ng, n));
  const grid::BasisSource evaluated(b.on_atoms(), CMat(b.mol.sxyz.data(), 3, ng));
  const auto plan = std::make_shared<const grid::BlockPlan>(grid::plan_blocks(evaluated));
  std::vector<double> store(static_cast<size_t>(plan->packed_reals()));
  const grid::BasisSource packed(evaluated, plan, store.data());
  packed.pack_values(store.data());
  ASSERT_TRUE(packed.packed());
  EXPECT_LT(store.size(), b.baslist.size()) << "only each block's significant functions are stored";

  std::vector<int32_t> every(static_cast<size_t>(n));
  for (int32_t j = 1; j <= n; ++j) every[j - 1] = j;
  const auto in_store = [&](const double* p) { return p >= store.data() && p < store.data() + store.size(); };
  // Rows handed out in place exactly when the list is the plan's own.
  const auto same_rows = [&](std::span<const int32_t> list, const grid::detail::Block& blk, bool own) {
    grid::detail::BlockFunctions p, s, e;
    packed.load(p, list, blk);
    from_array.load(s, list, blk);
    evaluated.load(e, list, blk);
    const size_t used = 4 * list.size() * static_cast<size_t>(blk.size());
    if (!list.empty()) {
      EXPECT_EQ(in_store(p.rows), own);
    }
    return std::equal(p.rows, p.rows + used, s.rows) && std::equal(e.rows, e.rows + used, s.rows);
  };
  int64_t copied = 0, evaluated_too = 0;
  for (int64_t k = 0; k < plan->blocks(); ++k) {
    const grid::detail::Block blk = grid::detail::block(k, ng);
    const std::span<const int32_t> own = plan->functions(k);
    std::vector<int32_t> some;
    for (size_t a = 0; a < own.size(); a += 2) some.push_back(own[a]);
    ASSERT_TRUE(same_rows(own, blk, true)) << "block " << k << ": the plan's functions";
    ASSERT_TRUE(same_rows(some, blk, some.size() == own.size())) << "block " << k << ": every other of them";
    ASSERT_TRUE(same_rows(every, blk, every.size() == own.size())) << "block " << k << ": every function";
    copied += some.size() < own.size() ? 1 : 0;
    evaluated_too += every.size() > own.size() ? 1 : 0;

    grid::detail::BlockFunctions p, s;
    packed.load_significant(p, blk);
    from_array.load_significant(s, blk);
    ASSERT_EQ(p.active, s.active) << "block " << k;
    ASSERT_TRUE(std::equal(p.rows, p.rows + 4 * p.active.size() * blk.size(), s.rows)) << "block " << k;
  }
  EXPECT_GT(copied, 0);
  EXPECT_GT(evaluated_too, 0) << "some block must leave functions out";

  // Points across two blocks of the plan.
  const grid::detail::Block across{grid::detail::kBlockPoints - 9, grid::detail::kBlockPoints + 20};
  ASSERT_LE(across.last, ng);
  EXPECT_TRUE(same_rows(every, across, false));
  grid::detail::BlockFunctions p, s;
  packed.load_significant(p, across);
  from_array.load_significant(s, across);
  ASSERT_EQ(p.active, s.active);
  EXPECT_TRUE(std::equal(p.rows, p.rows + 4 * p.active.size() * across.size(), s.rows));

  // Densities of a random open-shell density matrix through the store and
  // through the array, each with its own plan.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  std::vector<double> rho(2 * static_cast<size_t>(n) * n);
  for (double& x : rho) x = u(gen);
  std::vector<double> a(8 * ng), c(8 * ng);
  grid::list_density(n, CArr3(rho.data(), n, n, 2), grid::plan_blocks(from_array), from_array, Mat(a.data(), 8, ng));
  grid::list_density(n, CArr3(rho.data(), n, n, 2), grid::plan_blocks(packed), packed, Mat(c.data(), 8, ng));
  EXPECT_EQ(a, c);
}

// Planning and storing in one sweep gives the plan and the values of the two
// passes to the bit, and gives up, leaving no plan, when the block it is
// given is one real short.
TEST_P(PackedSourceEquality, OneSweepEqualsPlanThenPack) {
  const grid_test::BasisOnGrid b(GetParam().basis, GetParam().molecule());
  const int64_t ng = b.mol.ngrid;
  const grid::BasisSource evaluated(b.on_atoms(), CMat(b.mol.sxyz.data(), 3, ng));
  const grid::BlockPlan plan = grid::plan_blocks(evaluated);
  std::vector<double> two_pass(static_cast<size_t>(plan.packed_reals()));
  grid::BasisSource(evaluated, std::make_shared<const grid::BlockPlan>(plan), two_pass.data())
      .pack_values(two_pass.data());

  std::vector<double> one_sweep(two_pass.size() + 5, -1.0);
  const std::optional<grid::BlockPlan> swept =
      evaluated.plan_and_pack(one_sweep.data(), static_cast<int64_t>(one_sweep.size()));
  ASSERT_TRUE(swept.has_value());
  EXPECT_EQ(swept->start, plan.start);
  EXPECT_EQ(swept->fn, plan.fn);
  EXPECT_TRUE(std::equal(two_pass.begin(), two_pass.end(), one_sweep.begin()));
  EXPECT_EQ(one_sweep.back(), -1.0) << "nothing written beyond the values";

  EXPECT_FALSE(evaluated.plan_and_pack(one_sweep.data(), plan.packed_reals() - 1).has_value());
}

INSTANTIATE_TEST_SUITE_P(Molecules, PackedSourceEquality,
                         ::testing::Values(SourceCase{"methyl_chloride", "6-31Gx", methyl_chloride},
                                           SourceCase{"titanium_hydride", "6-31Gx", titanium_hydride}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Molecules, BasisSourceEquality,
                         ::testing::Values(SourceCase{"water", "6-31Gxx", water},
                                           SourceCase{"titanium_hydride", "6-31Gx", titanium_hydride}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
