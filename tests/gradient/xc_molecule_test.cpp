// The exchange-correlation terms of every atom from one pass over the grid
// against the per-atom procedures on the same density: closed and open
// shell, local, gradient-corrected and hybrid functionals, and a sulfur
// molecule far from a water whose shell pairs are not all kept; and the
// screened cell partition against Becke's full weights and derivatives on a
// chain long enough for the screening to drop cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gradient/xc_molecule_gradient.hpp"
#include "grid/cell_partition.hpp"
#include "integrals/primitive_integrals.hpp"
#include "tests/gradient/xc_fixture.hpp"

namespace {

using namespace xc_test;

// H2S with a water 6 angstrom away, neither symmetric.
const XcSystem& sulfide_water() {
  static const XcSystem s(scf_test::Molecule(
      {16, 1, 1, 8, 1, 1},
      {0.02, -0.01, 0.03, 1.35, 0.04, -0.02, -0.06, 1.33, 0.05, 0.3, 0.2, 6.0, 0.35, 0.96, 6.55, 0.25, -0.71, 6.4},
      "6-31G", "HF"));
  return s;
}

const XcSystem& xc_system(std::string_view name) { return name == "sulfide_water" ? sulfide_water() : shared(name); }

// The shell pairs the program keeps with its default overlap cut (35): the
// flags of the most diffuse primitives, as the one-electron matrices set them.
std::vector<int32_t> default_pairs(const scf_test::Molecule& m) {
  std::vector<int32_t> flags(int64_t{m.nshell} * m.nshell);
  const auto expnt = [&](int32_t q) { return m.shells.expnt[6 * (q - 1) + m.shells.kcntr[q - 1] - 1]; };
  for (int32_t i = 1; i <= m.nshell; ++i)
    for (int32_t j = 1; j <= m.nshell; ++j)
      flags[(i - 1) + int64_t{m.nshell} * (j - 1)] =
          integrals::overlap01(35.0, &m.xyz[3 * (m.sh2a[i - 1] - 1)], expnt(i), &m.xyz[3 * (m.sh2a[j - 1] - 1)],
                               expnt(j));
  return flags;
}

class XcMolecule : public ::testing::TestWithParam<Case> {};

TEST_P(XcMolecule, TermsEqualAtomByAtom) {
  const XcSystem& s = xc_system(GetParam().molecule);
  const char* df = GetParam().functional;
  const auto& m = s.m;
  // The sulfide case drops the shell pairs of the default overlap cut.
  const bool own_pairs = std::string(GetParam().molecule) == "sulfide_water";
  const std::vector<int32_t> flags = own_pairs ? default_pairs(m) : s.flags;
  if (own_pairs) {
    ASSERT_NE(std::count(flags.begin(), flags.end(), 0), 0);
  }
  const foundation::CIMat a2sh(m.a2sh.data(), 2, m.natom), pairs(flags.data(), m.nshell, m.nshell);
  const std::string name = field(df);
  std::vector<double> terms(9 * m.natom, 7.0);  // overwritten, not added to
  const auto term = [&](int k) { return foundation::Mat(terms.data() + 3 * k * m.natom, 3, m.natom); };
  gradient::xc_molecule_terms(s.shells(m.xyz), pairs, s.grids(m.xyz), s.density(), grid::select_functional(name),
                              xfrac(df), term(0), term(1), term(2));
  for (int32_t A = 1; A <= m.natom; ++A) {
    const gradient::Triple pot = gradient::gradexchcorr(A, s.shells(m.xyz), a2sh, pairs, s.density(),
                                                        foundation::CField(name.data(), 10), xfrac(df));
    const gradient::Triple wgt = s.weight(A, df), grd = s.motion(A, df);
    for (int c = 0; c < 3; ++c) {
      const int64_t at = 3 * (A - 1) + c;
      EXPECT_NEAR(terms[at], pot[c], 1e-10) << "potential, atom " << A << " direction " << c + 1;
      EXPECT_NEAR(terms[3 * m.natom + at], wgt[c], 1e-10) << "weight, atom " << A << " direction " << c + 1;
      EXPECT_NEAR(terms[6 * m.natom + at], grd[c], kMotionRouteTolerance)
          << "grid motion, atom " << A << " direction " << c + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Functionals, XcMolecule,
                         ::testing::Values(Case{"water", "B3LYP"}, Case{"water", "SVWN"}, Case{"methyl", "BLYP"},
                                           Case{"methyl", "B3LYP"}, Case{"sulfide_water", "B3LYP"}),
                         case_name);

// The chunks of point blocks keep their own sums, added in chunk order: the
// terms are the same to the last bit whichever thread took which chunk.
TEST(XcMoleculeTerms, SameBitsAtEveryThreadCount) {
  const XcSystem& s = shared("methyl");
  const auto& m = s.m;
  const foundation::CIMat pairs(s.flags.data(), m.nshell, m.nshell);
  const auto terms = [&](int threads) {
    const ThreadCount team(threads);
    std::vector<double> t(9 * m.natom);
    const auto term = [&](int k) { return foundation::Mat(t.data() + 3 * k * m.natom, 3, m.natom); };
    gradient::xc_molecule_terms(s.shells(m.xyz), pairs, s.grids(m.xyz), s.density(),
                                grid::select_functional(field("B3LYP")), xfrac("B3LYP"), term(0), term(1), term(2));
    return t;
  };
  const std::vector<double> one = terms(1);
  for (int threads : {3, 8}) EXPECT_EQ(terms(threads), one) << threads << " threads";
}

// Twelve atoms on a zigzag 1.5 angstrom apart: at points near one end the
// cells of the far atoms fall below the screening threshold.
TEST(CellPartition, WeightsAndDerivativesEqualBeckesFullSums) {
  constexpr int n = 12;
  Coords xyz;
  for (int k = 0; k < n; ++k) xyz.insert(xyz.end(), {1.25 * k, 0.85 * (k % 2), 0.1 * std::sin(k)});
  const foundation::CMat at(xyz.data(), 3, n);
  const grid::CellGeometry geometry(at);
  grid::CellPartition cells(geometry);
  for (int owner : {1, 5, 12})
    for (const grid::Point& d : {grid::Point{0.05, -0.02, 0.01}, grid::Point{-0.4, 0.3, 0.2},
                                 grid::Point{1.1, -0.9, 0.7}, grid::Point{-2.5, 1.5, -3.0}}) {
      const grid::Point r = {xyz[3 * (owner - 1)] + d[0], xyz[3 * (owner - 1) + 1] + d[1],
                             xyz[3 * (owner - 1) + 2] + d[2]};
      cells.evaluate(owner, r.data());
      const double w = grid::fuzzy(n, at, owner, r);
      EXPECT_NEAR(cells.weight(), w, 1e-14 * std::max(w, 1e-3)) << "owner " << owner;
      std::vector<double> g(3 * n, 0.0);
      const grid::Point sum = cells.add_weight_gradient(2.0, g.data());
      grid::Point full_sum = {0.0, 0.0, 0.0};
      for (int a = 1; a <= n; ++a) {
        const grid::Point want = grid::gradfuzzy(a, n, at, owner, r);
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(g[3 * (a - 1) + c], 2.0 * want[c], 1e-12) << "owner " << owner << " atom " << a;
          full_sum[c] += 2.0 * want[c];
        }
      }
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(sum[c], full_sum[c], 1e-12) << "owner " << owner;
    }
}

}  // namespace
