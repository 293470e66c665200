// The catalogue engine against an exact model with the full point group of
// the builder geometries: the model's blocks of the symmetry-unique atoms,
// passed through the type's steps, must reproduce every block of the model's
// Hessian, dipole and polarizability derivatives; a sign flipped in a row
// image must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/vibration/catalogue_model.hpp"
#include "tests/vibration/catalogue_samples.hpp"
#include "vibration/catalogue_engine.hpp"

namespace {

struct ModelSet {
  int32_t natom;
  std::vector<double> hess, dmu, dalpha;
};

ModelSet model_of(const test_molecules::AtomSet& a) {
  const catalogue_model::Atoms m{a.Z, a.xyz};
  return {m.natom(), catalogue_model::hessian(m), catalogue_model::dmu(m), catalogue_model::dalpha(m)};
}

// hess, dmu, dalpha of the engine with the model's unique blocks.
ModelSet through_engine(const vibration::CatalogueType& t, const ModelSet& ref) {
  const int32_t N = ref.natom;
  ModelSet out{N, std::vector<double>(9 * N * N, -1.0), std::vector<double>(9 * N, -1.0),
               std::vector<double>(27 * N, -1.0)};
  vibration::catalogue_hessian(
      t,
      [&](int32_t u, const vibration::RowBlock& b) {
        const std::vector<double> h = catalogue_model::hrow_block(ref.hess, N, u);
        const auto g = catalogue_model::gmurow_block(ref.dmu, N, u);
        const auto p = catalogue_model::galrow_block(ref.dalpha, N, u);
        std::copy(h.begin(), h.end(), b.hrow.data());
        std::copy(g.begin(), g.end(), b.gmurow.data());
        std::copy(p.begin(), p.end(), b.galrow.data());
      },
      {foundation::Mat(out.hess.data(), 3 * N, 3 * N), foundation::Mat(out.dmu.data(), 3 * N, 3),
       foundation::Mat(out.dalpha.data(), 3 * N, 9)});
  return out;
}

// max |a - b| / max |b|.
double relative_error(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0, s = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    d = std::max(d, std::abs(a[i] - b[i]));
    s = std::max(s, std::abs(b[i]));
  }
  return d / s;
}

TEST(CatalogueModel, UniqueBlocksThroughTheStepsReproduceTheWholeMolecule) {
  for (const auto& s : catalogue_test::type_samples()) {
    const ModelSet ref = model_of(s.atoms);
    const ModelSet got = through_engine(*s.type, ref);
    EXPECT_LT(relative_error(got.hess, ref.hess), 1e-8) << s.name;
    EXPECT_LT(relative_error(got.dalpha, ref.dalpha), 1e-8) << s.name;
    if (s.type->zero_dmu)
      EXPECT_TRUE(std::all_of(got.dmu.begin(), got.dmu.end(), [](double v) { return v == 0.0; })) << s.name;
    else
      EXPECT_LT(relative_error(got.dmu, ref.dmu), 1e-8) << s.name;
  }
}

bool linear(const test_molecules::AtomSet& a) {
  for (int64_t i = 1; i <= a.natom(); ++i)
    if (a.at(1, i) != 0.0 || a.at(2, i) != 0.0) return false;
  return true;
}

// For every row image a type uses, flipping the sign of one entry of its R
// (one entry at a time) breaks the Hessian of some flip.  Not on the linear
// types: their blocks are invariant under every rotation about the axis, so
// all their diagonal R give one image (and no R sees a sign flip of all its
// entries, R B R^T being even in R).
TEST(CatalogueModel, AFlippedSignInARowImageIsCaught) {
  for (const auto& s : catalogue_test::type_samples()) {
    if (linear(s.atoms)) continue;
    const ModelSet ref = model_of(s.atoms);
    for (size_t i = 0; i < s.type->hrow.size(); ++i) {
      int caught = 0;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          if (s.type->hrow[i].op->R[r][c] == 0.0) continue;
          vibration::HrowOperation op = *s.type->hrow[i].op;
          op.R[r][c] = -op.R[r][c];
          std::vector<vibration::HrowStep> steps(s.type->hrow.begin(), s.type->hrow.end());
          steps[i].op = &op;
          vibration::CatalogueType t = *s.type;
          t.hrow = steps;
          if (relative_error(through_engine(t, ref).hess, ref.hess) > 1e-4) ++caught;
        }
      EXPECT_GT(caught, 0) << s.name << " step " << i << " (" << s.type->hrow[i].op->name << ")";
    }
  }
}

}  // namespace
