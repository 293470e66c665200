// The exact model behind the catalogue tests: its gradient against
// differences of its energy, and the translational sum rules of its
// Hessian, dipole and polarizability derivatives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/foundation/named_molecules.hpp"
#include "tests/vibration/catalogue_model.hpp"

namespace {

catalogue_model::Atoms sample(const char* name) {
  const auto& all = test_molecules::samples();
  const auto s = std::find_if(all.begin(), all.end(), [&](const auto& x) { return std::string(name) == x.type_name; });
  const test_molecules::AtomSet set = test_molecules::build(*s);
  return {set.Z, set.xyz};
}

TEST(CatalogueModel, GradientMatchesEnergyDifferences) {
  const catalogue_model::Atoms m = sample("NH3");
  const std::vector<double> g = catalogue_model::gradient(m, m.xyz);
  const double h = 1e-4;
  for (size_t c = 0; c < g.size(); ++c) {
    std::vector<double> x = m.xyz;
    auto e = [&](double step) {
      x[c] = m.xyz[c] + step;
      return catalogue_model::energy(m.Z, x);
    };
    const double fd = (-e(2 * h) + 8 * e(h) - 8 * e(-h) + e(-2 * h)) / (12 * h);
    EXPECT_NEAR(g[c], fd, 1e-8) << "coordinate " << c;
  }
}

// A rigid translation changes neither the energy nor the polarizability,
// and moves the dipole by the total charge: summed over the atoms, the
// derivatives vanish (the dipole's is that charge times the unit matrix).
TEST(CatalogueModel, TranslationalSumRules) {
  const catalogue_model::Atoms m = sample("C2H4");
  const int n = m.natom(), n3 = 3 * n;
  const auto hess = catalogue_model::hessian(m), dmu = catalogue_model::dmu(m), dalpha = catalogue_model::dalpha(m);
  double charge = 0.0;
  const auto mu0 = catalogue_model::dipole(m.Z, m.xyz);
  std::vector<double> shifted = m.xyz;
  for (int a = 0; a < n; ++a) shifted[3 * a] += 1.0;
  charge = catalogue_model::dipole(m.Z, shifted)[0] - mu0[0];
  EXPECT_GT(charge, 10.0);
  for (int k = 0; k < 3; ++k) {
    for (int c = 0; c < n3; ++c) {
      double sum = 0.0;
      for (int a = 0; a < n; ++a) sum += hess[3 * a + k + static_cast<size_t>(n3) * c];
      EXPECT_NEAR(sum, 0.0, 1e-8) << "hess column " << c;
    }
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int a = 0; a < n; ++a) sum += dmu[3 * a + k + static_cast<size_t>(n3) * c];
      EXPECT_NEAR(sum, k == c ? charge : 0.0, 1e-8) << "dmu " << k << c;
    }
    for (int p = 0; p < 9; ++p) {
      double sum = 0.0;
      for (int a = 0; a < n; ++a) sum += dalpha[3 * a + k + static_cast<size_t>(n3) * p];
      EXPECT_NEAR(sum, 0.0, 1e-8) << "dalpha " << k << p;
    }
  }
}

}  // namespace
