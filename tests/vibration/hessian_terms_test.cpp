// The two electronic terms of a Hessian row block and the row-block engine:
// E1 against central differences of the fixed-density gradient, E2 against
// the exact density-direction derivative of the gradient, half against full
// members, and the ghost-atom rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gradient/hf_gradient.hpp"
#include "tests/vibration/hessian_fixture.hpp"
#include "vibration/hessian_driver.hpp"

namespace {

using hessian_test::HessianState;
using hessian_test::Molecule;
using vibration::Columns;

Molecule distorted_water() {
  return Molecule({8, 1, 1}, {0.03, -0.02, 0.11, 0.05, 0.78, -0.44, -0.06, -0.73, -0.50}, "STO-3G", "HF");
}

const Molecule& converged_water() {
  static Molecule m = [] {
    Molecule w = distorted_water();
    hessian_test::converge(w);
    return w;
  }();
  return m;
}

std::vector<double> row_of(int32_t i, const vibration::HessianMolecule& in, Columns cols) {
  std::vector<double> hrow(9 * in.natom, -7.0);
  vibration::second_derivative_term(i, in, 1.0, cols, foundation::Mat(hrow.data(), 3, 3 * in.natom));
  return hrow;
}

// E1(k, jl) = d/dR(j,l) of the electronic gradient of atom i at fixed P, W.
TEST(HessianTerms, SecondDerivativeTermIsTheDerivativeOfTheFixedDensityGradient) {
  HessianState st(converged_water());
  const int32_t N = st.m.natom;
  constexpr double h = 1.0e-4;
  for (int32_t i = 1; i <= N; ++i) {
    const std::vector<double> e1 = row_of(i, st.view(), Columns::full);
    for (int32_t j = 1; j <= N; ++j)
      for (int l = 1; l <= 3; ++l) {
        double& r = st.xyz[3 * (j - 1) + l - 1];
        const double r0 = r;
        r = r0 + h;
        const gradient::Triple gp = gradient::gradeele_hf(i, st.view());
        r = r0 - h;
        const gradient::Triple gm = gradient::gradeele_hf(i, st.view());
        r = r0;
        for (int k = 1; k <= 3; ++k) {
          const double fd = (gp[k - 1] - gm[k - 1]) / (2 * h);
          EXPECT_NEAR(e1[(k - 1) + 3 * (3 * (j - 1) + l - 1)], fd, 2e-5 * (1.0 + std::fabs(fd)))
              << "i " << i << " k " << k << " j " << j << " l " << l;
        }
      }
  }
}

// dP, dW (3,n,n,2): direction k of the pattern seeds k and k + 3.
struct Derivatives {
  std::vector<double> dP, dW;
  explicit Derivatives(int32_t n, double scale = 1.0) : dP(6 * int64_t{n} * n), dW(dP.size()) {
    const int64_t n2 = int64_t{n} * n;
    for (int k = 0; k < 3; ++k) {
      const std::vector<double> p = hessian_test::symmetric_pattern(n, k), w = hessian_test::symmetric_pattern(n, k + 3);
      for (int64_t x = 0; x < 2 * n2; ++x) {
        dP[k + 3 * x] = scale * p[x];
        dW[k + 3 * x] = scale * 20.0 * w[x];
      }
    }
  }
};

std::vector<double> dgmat_store(const vibration::HessianMolecule& in) {
  const int64_t n = in.direct.pairs.nbas;
  std::vector<double> store(6 * n * n * in.natom);
  vibration::build_dgmat_store(in, 1.0, foundation::View<double, 5>(store.data(), 3, n, n, 2, in.natom));
  return store;
}

std::vector<double> e2_row(int32_t i, const vibration::HessianMolecule& in, const Derivatives& d,
                           const std::vector<double>& store, Columns cols) {
  const int64_t n = in.direct.pairs.nbas;
  std::vector<double> hrow(9 * in.natom, -7.0);
  vibration::density_response_term(i, in, vibration::CArr4(d.dP.data(), 3, n, n, 2),
                                   vibration::CArr4(d.dW.data(), 3, n, n, 2),
                                   vibration::DgmatStore(store.data(), 3, n, n, 2, in.natom), cols,
                                   foundation::Mat(hrow.data(), 3, 3 * in.natom));
  return hrow;
}

// The gradient of atom j is quadratic in P and linear in W, so its central
// difference along (dP(k), dW(k)) is exact: E2(k, jl) to rounding.
TEST(HessianTerms, DensityResponseTermIsTheDensityDirectionDerivativeOfTheGradient) {
  const HessianState st(converged_water());
  const int32_t N = st.m.natom, n = st.m.nbas;
  const int64_t n2 = int64_t{n} * n;
  const Derivatives d(n);
  const std::vector<double> store = dgmat_store(st.view());
  constexpr double eps = 1.0e-2;
  for (int32_t i = 1; i <= N; ++i) {
    const std::vector<double> e2 = e2_row(i, st.view(), d, store, Columns::full);
    for (int k = 1; k <= 3; ++k) {
      std::vector<double> Pp = st.m.rho, Pm = st.m.rho, Wp = st.m.qmt, Wm = st.m.qmt;
      for (int64_t x = 0; x < 2 * n2; ++x) {
        Pp[x] += eps * d.dP[k - 1 + 3 * x];
        Pm[x] -= eps * d.dP[k - 1 + 3 * x];
        Wp[x] += eps * d.dW[k - 1 + 3 * x];
        Wm[x] -= eps * d.dW[k - 1 + 3 * x];
      }
      for (int32_t j = 1; j <= N; ++j) {
        const gradient::Triple gp = gradient::gradeele_hf(j, st.view(Pp.data(), Wp.data()));
        const gradient::Triple gm = gradient::gradeele_hf(j, st.view(Pm.data(), Wm.data()));
        for (int l = 1; l <= 3; ++l) {
          const double want = (gp[l - 1] - gm[l - 1]) / (2 * eps);
          EXPECT_NEAR(e2[(k - 1) + 3 * (3 * (j - 1) + l - 1)], want, 1e-8 * (1.0 + std::fabs(want)))
              << "i " << i << " k " << k << " j " << j << " l " << l;
        }
      }
    }
  }
  // Zero density derivatives give zero whatever the store holds.
  const std::vector<double> zero = e2_row(2, st.view(), Derivatives(n, 0.0), store, Columns::full);
  for (double v : zero) EXPECT_EQ(v, 0.0);
}

// A fixed route: the patterns as density derivatives, gmurow(k,c) = 10k + c.
vibration::DensityRoute fixed_route(int32_t n, int* calls) {
  return [n, calls](int32_t, vibration::CArr4, const vibration::DensityDerivatives& out) {
    ++*calls;
    const Derivatives d(n);
    std::copy(d.dP.begin(), d.dP.end(), out.gdmtr.data());
    std::copy(d.dW.begin(), d.dW.end(), out.gwmtr.data());
    for (int c = 1; c <= 3; ++c)
      for (int k = 1; k <= 3; ++k) out.gmurow(k, c) = 10 * k + c;
  };
}

// Half and full row blocks agree on the columns j >= i (to the rounding of
// the threads' merge order); the half member leaves the others zero; gmurow comes from the route, galrow is zero.
TEST(HessianRowBlock, HalfAndFullAgreeOnTheUpperColumns) {
  const HessianState st(converged_water());
  const int32_t N = st.m.natom, n = st.m.nbas;
  const std::vector<double> store = dgmat_store(st.view());
  const vibration::DgmatStore dg(store.data(), 3, n, n, 2, N);
  int calls = 0;
  const vibration::DensityRoute route = fixed_route(n, &calls);
  for (int32_t i = 1; i <= N; ++i) {
    std::vector<double> half(9 * N, -1.0), full(9 * N, -1.0), mu(9, -1.0), al(27, -1.0);
    vibration::scndemol(i, st.view(), vibration::kHartreeFock, dg, route, Columns::half,
                        {foundation::Mat(half.data(), 3, 3 * N), foundation::Mat(mu.data(), 3, 3),
                         foundation::Mat(al.data(), 3, 9)});
    vibration::scndemol(i, st.view(), vibration::kHartreeFock, dg, route, Columns::full,
                        {foundation::Mat(full.data(), 3, 3 * N), foundation::Mat(mu.data(), 3, 3),
                         foundation::Mat(al.data(), 3, 9)});
    for (int64_t x = 0; x < 9 * N; ++x) {
      if (x >= 9 * (i - 1))
        EXPECT_NEAR(half[x], full[x], 1e-10 * (1.0 + std::fabs(full[x]))) << i << " " << x;
      else
        EXPECT_EQ(half[x], 0.0) << i << " " << x;
    }
    for (int c = 1; c <= 3; ++c)
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(mu[(k - 1) + 3 * (c - 1)], 10 * k + c);
    for (double v : al) EXPECT_EQ(v, 0.0);
  }
  EXPECT_EQ(calls, 2 * N);
}

// A ghost atom's row block, gmurow and galrow are zero and its route is not
// asked; its column in a real atom's row is still filled.
TEST(HessianRowBlock, GhostAtomGivesZeroBlocksWithoutRoute) {
  const HessianState st(converged_water());
  const int32_t N = st.m.natom, n = st.m.nbas;
  std::vector<int32_t> Z = st.m.Z;
  Z[2] = 0;
  vibration::HessianMolecule in = st.view();
  in.Zatom = foundation::CIVec(Z.data(), N);
  const std::vector<double> store = dgmat_store(in);
  const vibration::DgmatStore dg(store.data(), 3, n, n, 2, N);
  int calls = 0;
  const vibration::DensityRoute route = fixed_route(n, &calls);
  std::vector<double> hrow(9 * N, -1.0), mu(9, -1.0), al(27, -1.0);
  const vibration::RowBlock out{foundation::Mat(hrow.data(), 3, 3 * N), foundation::Mat(mu.data(), 3, 3),
                                foundation::Mat(al.data(), 3, 9)};
  vibration::scndemol(3, in, vibration::kHartreeFock, dg, route, Columns::full, out);
  EXPECT_EQ(calls, 0);
  for (double v : hrow) EXPECT_EQ(v, 0.0);
  for (double v : mu) EXPECT_EQ(v, 0.0);
  vibration::scndemol(1, in, vibration::kHartreeFock, dg, route, Columns::full, out);
  EXPECT_EQ(calls, 1);
  double ghost_column = 0.0;
  for (int k = 1; k <= 3; ++k)
    for (int l = 7; l <= 9; ++l) ghost_column += std::fabs(hrow[(k - 1) + 3 * (l - 1)]);
  EXPECT_GT(ghost_column, 1e-3);
}

}  // namespace
