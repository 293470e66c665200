// Basis functions and densities on the grid: quadrature of overlaps against
// the analytic overlap, gradients against differences, the edge cases of the
// primitive evaluation, and the density against the pair formula.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "basis_fixture.hpp"
#include "grid/xc_integration.h"
#include "grid/shell_values.hpp"
#include "grid/xc_integration.hpp"
#include "integrals/gaussians_at_points.hpp"
#include "support/expect_stop.h"

namespace {

using foundation::CMat;
using foundation::Mat;

struct OverlapCase {
  const char* basis;
  std::vector<int32_t> z;
  std::vector<double> xyz;
  const char* shells;  // what the case covers
  double tol;          // what the element's grid reaches
};

class GridOverlap : public ::testing::TestWithParam<OverlapCase> {};

// sum_g w phi_i phi_j equals the analytic overlap for every pair.  The pruned
// grids (about 3800 points per light atom, 6-point spheres near the nuclei)
// reach 3e-5 here: the worst cases are tight p, d and f functions, whose
// squares the inner low-degree spheres do not integrate exactly.  Titanium
// (26462 points) is held to 2e-4 for its 3d and 4f products.
TEST_P(GridOverlap, EqualsAnalyticOverlap) {
  const OverlapCase& c = GetParam();
  grid_test::BasisOnGrid b(c.basis, grid_test::MoleculeGrid(c.z, c.xyz));
  const int64_t ng = b.mol.ngrid;
  double worst = 0.0;
  for (int32_t i = 1; i <= b.nbas; ++i)
    for (int32_t j = i; j <= b.nbas; ++j) {
      double s = 0.0;
      for (int64_t g = 0; g < ng; ++g)
        s += b.mol.wght[g] * b.baslist[4 * (g + ng * (i - 1))] * b.baslist[4 * (g + ng * (j - 1))];
      const double exact = b.overlap(i, j);
      if (i == j) {
        EXPECT_NEAR(exact, 1.0, 1e-6) << "normalisation of " << i;
      }
      worst = std::max(worst, std::abs(s - exact));
      EXPECT_NEAR(s, exact, c.tol) << c.shells << ": " << i << "," << j;
    }
  RecordProperty("worst", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(
    Shells, GridOverlap,
    ::testing::Values(
        OverlapCase{"6-31Gxx", {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}, "s sp p d5", 4e-5},
        OverlapCase{"6-31GxxC", {8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}, "d6", 4e-5},
        OverlapCase{"6-31Gx", {22, 1}, {0.0, 0.0, 0.0, 0.3, -0.4, 1.6}, "f", 2e-4}));

// Value and gradient of every label against central differences and the
// edge cases at the centre and at the primitive cutoff.
TEST(BasisOnGrid, GradientsAndCentreValues) {
  const int labels[17][2] = {{0, 0},  {1, -1}, {1, 0}, {1, 1}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2},
                             {2, 10}, {3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1},  {3, 2},  {3, 3}};
  const double expnt[2] = {1.7, 0.35}, coef[2] = {0.6, 0.45}, centre[3] = {0.2, -0.1, 0.4};
  const double pts[9] = {0.5, 0.3, 0.1, -0.7, 0.2, 1.3, 0.2, -0.1, 0.4};  // the last is the centre
  for (const auto& lm : labels) {
    std::vector<double> out(12);
    grid::list_basefn(lm[0], lm[1], 2, expnt, coef, centre, 3, CMat(pts, 3, 3), Mat(out.data(), 4, 3));
    for (int p = 0; p < 2; ++p)
      for (int c = 0; c < 3; ++c) {
        const double h = 1e-5;
        double plus[3] = {pts[3 * p], pts[3 * p + 1], pts[3 * p + 2]}, minus[3] = {plus[0], plus[1], plus[2]};
        plus[c] += h;
        minus[c] -= h;
        double op[4], om[4];
        grid::list_basefn(lm[0], lm[1], 2, expnt, coef, centre, 1, CMat(plus, 3, 1), Mat(op, 4, 1));
        grid::list_basefn(lm[0], lm[1], 2, expnt, coef, centre, 1, CMat(minus, 3, 1), Mat(om, 4, 1));
        EXPECT_NEAR(out[4 * p + 1 + c], (op[0] - om[0]) / (2 * h), 1e-8) << lm[0] << "," << lm[1];
      }
    const double cn = coef[0] * integrals::pgf_normalisation(lm[0], lm[1], expnt[0]) +
                      coef[1] * integrals::pgf_normalisation(lm[0], lm[1], expnt[1]);
    const double* at = &out[8];
    if (lm[0] == 0) {
      EXPECT_EQ(at[0], cn);
      EXPECT_EQ(at[1] + at[2] + at[3], 0.0);
    } else if (lm[0] == 1) {
      const int axis = lm[1] == 1 ? 1 : lm[1] == -1 ? 2 : 3;
      EXPECT_EQ(at[0], 0.0);
      EXPECT_NEAR(at[axis], cn, 1e-14 * cn);
    } else {
      EXPECT_EQ(at[0], 0.0);
      EXPECT_EQ(std::abs(at[1]) + std::abs(at[2]) + std::abs(at[3]), 0.0);
    }
  }
}

// list_basis splits the grid into slabs of points per shell: every column
// equals its function evaluated alone over the whole grid, to the last bit,
// at any thread count.  Water's grid (23308 points) ends in a partial slab.
TEST(BasisOnGrid, ListBasisEqualsEachFunctionAlone) {
  const grid_test::BasisOnGrid f("6-31Gxx", grid_test::water());
  const grid::ShellsOnAtoms s = f.on_atoms();
  const int64_t ngrid = f.mol.ngrid;
  const CMat points(f.mol.sxyz.data(), 3, ngrid);
  std::vector<double> alone(f.baslist.size());
  for (int q = 1; q <= s.nshell; ++q)
    for (int j = 1; j <= s.shltyp(q); ++j) {
      const double centre[3] = {s.xyz(1, s.sh2a(q)), s.xyz(2, s.sh2a(q)), s.xyz(3, s.sh2a(q))};
      grid::list_basefn(s.lmsh(1, j, q), s.lmsh(2, j, q), s.kcntr(q), s.expnt.ptr(1, q), s.ccoef.ptr(1, j, q), centre,
                        ngrid, points, Mat(&alone[4 * ngrid * (s.tp2pp(j, q) - 1)], 4, ngrid));
    }
  const int saved = omp_get_max_threads();
  for (int threads : {1, 3, 8}) {
    omp_set_num_threads(threads);
    std::vector<double> values(f.baslist.size(), 7.0);
    grid::list_basis(s, ngrid, points, foundation::Arr3(values.data(), 4, ngrid, f.nbas));
    EXPECT_EQ(values, alone) << threads << " threads";
  }
  omp_set_num_threads(saved);
}

// The second derivatives of a shell's functions, all labels together as one
// shell shares its exponentials, against the per-primitive second derivatives
// and against central differences of the gradients.  The third point is the
// centre, the last lies beyond the cut of the tight primitive.
TEST(BasisOnGrid, ShellHessians) {
  const int labels[17][2] = {{0, 0},  {1, -1}, {1, 0}, {1, 1}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2},
                             {2, 10}, {3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1},  {3, 2},  {3, 3}};
  const double expnt[2] = {1.7, 0.35}, coef[2] = {0.6, 0.45}, centre[3] = {0.2, -0.1, 0.4};
  const double pts[12] = {0.5, 0.3, 0.1, -0.7, 0.2, 1.3, 0.2, -0.1, 0.4, 7.2, 2.0, -3.0};
  constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  const grid::detail::ShellTerms sh = grid::detail::shell_terms(centre, 2, expnt);
  for (int first = 0; first < 17; first += 7) {
    const int nf = std::min(7, 17 - first);
    grid::detail::FunctionTerms terms[7];
    const grid::detail::FunctionTerms* fns[7];
    std::vector<double> h(static_cast<size_t>(nf) * 6 * 4);
    double* rows[7];
    for (int f = 0; f < nf; ++f) {
      terms[f] = grid::detail::function_terms(labels[first + f][0], labels[first + f][1], 2, expnt, coef);
      fns[f] = &terms[f];
      rows[f] = &h[static_cast<size_t>(f) * 24];
    }
    grid::detail::shell_hessians(sh, fns, nf, pts, 4, rows, 4);
    for (int f = 0; f < nf; ++f) {
      const int l = labels[first + f][0], m = labels[first + f][1];
      for (int p = 0; p < 4; ++p) {
        double ref[9] = {};
        for (int k = 0; k < 2; ++k) {
          double d2[9];
          integrals::djdipgf(l, m, expnt[k], centre, &pts[3 * p], d2);
          for (int e = 0; e < 9; ++e) ref[e] += coef[k] * d2[e];
        }
        for (int e = 0; e < 6; ++e) {
          const int i = kPair[e][0], j = kPair[e][1];
          const double got = rows[f][e * 4 + p];
          EXPECT_NEAR(got, ref[i + 3 * j], 1e-13 * (1.0 + std::abs(ref[i + 3 * j]))) << l << "," << m << " point " << p;
          const double hstep = 1e-5;
          double plus[3] = {pts[3 * p], pts[3 * p + 1], pts[3 * p + 2]}, minus[3] = {plus[0], plus[1], plus[2]};
          plus[j] += hstep;
          minus[j] -= hstep;
          double op[4], om[4];
          grid::list_basefn(l, m, 2, expnt, coef, centre, 1, CMat(plus, 3, 1), Mat(op, 4, 1));
          grid::list_basefn(l, m, 2, expnt, coef, centre, 1, CMat(minus, 3, 1), Mat(om, 4, 1));
          EXPECT_NEAR(got, (op[1 + i] - om[1 + i]) / (2 * hstep), 1e-7 * (1.0 + std::abs(got))) << l << "," << m << " point " << p;
        }
      }
    }
  }
}

TEST(BasisOnGrid, CutoffAndBadLabels) {
  // a |r - A|^2 = 100 exactly still counts; just above it gives zeros.
  const double a = 4.0, c = 1.0, centre[3] = {0, 0, 0};
  const double pts[6] = {5.0, 0.0, 0.0, std::nextafter(5.0, 6.0), 0.0, 0.0};
  double out[8];
  grid::list_basefn(0, 0, 1, &a, &c, centre, 2, CMat(pts, 3, 2), Mat(out, 4, 2));
  EXPECT_GT(out[0], 0.0);
  EXPECT_NE(out[1], 0.0);
  for (int k = 4; k < 8; ++k) EXPECT_EQ(out[k], 0.0);
  // K = 0: a zero column.
  double z[4] = {1, 1, 1, 1};
  grid::list_basefn(1, 1, 0, &a, &c, centre, 1, CMat(pts, 3, 1), Mat(z, 4, 1));
  for (double v : z) EXPECT_EQ(v, 0.0);
  for (const auto& lm : {std::pair{0, 1}, std::pair{2, 3}, std::pair{4, 0}, std::pair{3, 10}})
    EXPECT_STOPS(grid::list_basefn(lm.first, lm.second, 0, &a, &c, centre, 0, CMat(pts, 3, 0), Mat(z, 4, 0)),
                 "Should not come here in list_basefn.");
}

// Direct evaluation of the pair formula at one point, lower triangle only.
void pair_formula(const grid_test::BasisOnGrid& b, const std::vector<double>& rho, int64_t g, double* rec) {
  const int64_t ng = b.mol.ngrid, n = b.nbas;
  auto phi = [&](int64_t i, int c) { return b.baslist[4 * (g + ng * (i - 1)) + c]; };
  for (int k = 0; k < 8; ++k) rec[k] = 0.0;
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 1; i <= n; ++i)
      for (int64_t j = i; j <= n; ++j) {
        const double pij = rho[(j - 1) + n * (i - 1) + n * n * s];
        const double f = i == j ? 1.0 : 2.0;
        rec[s] += f * pij * phi(i, 0) * phi(j, 0);
        for (int c = 1; c <= 3; ++c)
          rec[2 + 3 * s + c - 1] += f * pij * (i == j ? 2.0 * phi(i, 0) * phi(i, c) : phi(i, 0) * phi(j, c) + phi(j, 0) * phi(i, c));
      }
}

TEST(DensityOnGrid, PairFormulaLowerTriangleAndElectronCount) {
  grid_test::BasisOnGrid b("6-31Gx", grid_test::water());
  const int64_t n = b.nbas, ng = b.mol.ngrid;
  // Occupied orbitals orthonormal in the overlap metric (Gram-Schmidt of random
  // vectors): P = C C^T holds nalpha = 5, nbeta = 4 electrons.
  std::vector<double> s(n * n);
  for (int64_t i = 1; i <= n; ++i)
    for (int64_t j = 1; j <= n; ++j) s[(i - 1) + n * (j - 1)] = b.overlap(i, j);
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> rho(2 * n * n, 0.0);
  const int nocc[2] = {5, 4};
  for (int sp = 0; sp < 2; ++sp) {
    std::vector<std::vector<double>> orbs;
    for (int k = 0; k < nocc[sp]; ++k) {
      std::vector<double> v(n);
      for (double& x : v) x = u(gen);
      auto dot = [&](const std::vector<double>& x, const std::vector<double>& y) {
        double d = 0;
        for (int64_t i = 0; i < n; ++i)
          for (int64_t j = 0; j < n; ++j) d += x[i] * s[i + n * j] * y[j];
        return d;
      };
      for (const auto& o : orbs) {
        const double d = dot(o, v);
        for (int64_t i = 0; i < n; ++i) v[i] -= d * o[i];
      }
      const double norm = std::sqrt(dot(v, v));
      for (double& x : v) x /= norm;
      orbs.push_back(v);
    }
    for (const auto& o : orbs)
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j <= i; ++j) rho[i + n * j + n * n * sp] += o[i] * o[j];
    // The upper triangle is never read: fill it with garbage.
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = i + 1; j < n; ++j) rho[i + n * j + n * n * sp] = 1e3 * u(gen);
  }
  std::vector<double> srho(8 * ng);
  const int32_t nb = static_cast<int32_t>(n), ngi = static_cast<int32_t>(ng);
  list_density(&nb, rho.data(), &ngi, b.baslist.data(), srho.data());
  for (int64_t g = 0; g < ng; g += 97) {
    double rec[8];
    pair_formula(b, rho, g, rec);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(srho[8 * g + k], rec[k], 1e-12 * (1 + std::abs(rec[k]))) << g << " " << k;
  }
  double nel[3];
  intg_density(&ngi, b.mol.wght.data(), srho.data(), nel);
  // A closed shell (equal lower triangles) gives equal spin records.
  std::vector<double> closed = rho, srho_closed(8 * ng);
  for (int64_t k = 0; k < n * n; ++k) closed[n * n + k] = (k % n >= k / n) ? closed[k] : -3.0;
  list_density(&nb, closed.data(), &ngi, b.baslist.data(), srho_closed.data());
  for (int64_t g = 0; g < ng; g += 97) {
    double rec[8];
    pair_formula(b, closed, g, rec);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(srho_closed[8 * g + k], rec[k], 1e-12 * (1 + std::abs(rec[k])));
    EXPECT_EQ(srho_closed[8 * g], srho_closed[8 * g + 1]);
  }
  EXPECT_NEAR(nel[0], 5.0, 5e-5);
  EXPECT_NEAR(nel[1], 4.0, 5e-5);
  EXPECT_EQ(nel[2], nel[0] + nel[1]);
  // nbas = 0: zeros; ngrid = 0: nothing written and no electrons.
  const int32_t zero = 0, three = 3;
  std::vector<double> rec(8 * 3, 7.0);
  list_density(&zero, rho.data(), &three, b.baslist.data(), rec.data());
  for (double v : rec) EXPECT_EQ(v, 0.0);
  intg_density(&zero, b.mol.wght.data(), srho.data(), nel);
  EXPECT_EQ(nel[0] + nel[1] + nel[2], 0.0);
}

}  // namespace
