// Pulay's DIIS on the two-electron potential: the commutator error, the
// extrapolation that cancels opposite errors, and the reset of an
// ill-conditioned subspace.
#include <gtest/gtest.h>

#include <vector>

#include "scf/diis.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;

// Two functions, S = X = 1, T + Vne = 0, so F = gamma; P = diag(1, 0) in both
// spins.  gamma = diag(d) + off-diagonal a gives the error [F, P] with
// off-diagonal elements -a, a.
struct TwoLevel {
  std::vector<double> S{1, 0, 0, 1}, zero{0, 0, 0, 0}, rho{1, 0, 0, 0, 1, 0, 0, 0};
  std::vector<double> gamma(double d0, double d1, double a) const { return {d0, a, a, d1, d0, a, a, d1}; }
  void push(scf::Diis& diis, const std::vector<double>& g) const {
    diis.push(CMat(S.data(), 2, 2), CMat(zero.data(), 2, 2), CMat(zero.data(), 2, 2), CMat(S.data(), 2, 2),
              CArr3(g.data(), 2, 2, 2), CArr3(rho.data(), 2, 2, 2));
  }
};

TEST(Diis, OppositeErrorsAverageAndDependentIteratesReset) {
  const TwoLevel t;
  scf::Diis diis(2, 2);
  t.push(diis, t.gamma(1.0, 3.0, 0.25));
  EXPECT_DOUBLE_EQ(diis.error(), 0.25);
  t.push(diis, t.gamma(2.0, 5.0, -0.25));
  std::vector<double> out(8);
  diis.extrapolate(Arr3(out.data(), 2, 2, 2));
  const std::vector<double> mean{1.5, 0.0, 0.0, 4.0, 1.5, 0.0, 0.0, 4.0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], mean[i], 1e-14) << i;

  // A commuting potential has no error; two equal iterates make B singular:
  // the subspace restarts from the newest iterate.
  scf::Diis same(2, 2);
  const std::vector<double> g = t.gamma(1.0, 2.0, 0.0);
  t.push(same, g);
  EXPECT_EQ(same.error(), 0.0);
  t.push(same, g);
  same.extrapolate(Arr3(out.data(), 2, 2, 2));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], g[i]) << i;
}

}  // namespace
