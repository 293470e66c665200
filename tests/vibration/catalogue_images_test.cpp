// The catalogue's dipole- and polarizability-derivative images against an
// exact model with the full point group of each builder geometry: from the
// model blocks of the unique atoms, symmetrisation and the image steps of
// each type reproduce the model block of every atom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/foundation/named_molecules.hpp"
#include "tests/vibration/catalogue_model.hpp"
#include "vibration/catalogue_images.h"
#include "vibration/catalogue_images.hpp"

namespace {

using Image = void (*)(const double*, double*);

// Rebuilds the derivative blocks of whole molecules from those of their unique atoms and compares
// them with the model. A table gives each type its sample, unique atoms, symmetrisation calls and
// image steps; model_blocks supplies the reference arrays, and run_family applies the calls and
// steps to a copy that holds just the unique atoms. Atom numbers are 1-based throughout and become
// offsets of 9 or 27 values per atom. Further tests flip single signs in the image tables, to show
// that the comparison notices, and check the symmetrisation chosen by type name against the direct
// calls.
struct Step {
  Image image;
  int source, target;
};

// One molecule type: the sample that builds it, its unique atoms, the
// symmetrisation call on the whole (9,N) or (27,N) array (empty: none) and
// the image steps in calling order.
struct TypeCase {
  // Also the name handed to symmetrize_gmurow and symmetrize_galrow, so it must be spelled as they
  // expect.
  const char* type;
  // Looked up among the test samples by type_name; it need not resemble `type`, as "h2" is built
  // from "N2".
  const char* sample;
  // The atoms whose model blocks are given at the start; each other atom must be the target of
  // some step.
  std::vector<int> unique;
  std::function<void(double*)> mu_symm;
  // A step may read a block written by an earlier one. In c3h6, 4 to 7 has to come before 7 to 8
  // and 7 to 9, since atom 7 is not unique and has no block until then.
  std::vector<Step> mu_steps;
  std::function<void(double*)> al_symm;
  // Kept apart from mu_steps because the two families do not always share a pattern: in b2h6 atom
  // 7 comes from gmurow_b2h6_1to2 but from galrow_b2h6_5to7.
  std::vector<Step> al_steps;
};

// Start of the block of 1-based atom a: mu(g, 3) is g + 18, and al(g, 3) below is g + 54.
double* mu(double* g, int a) { return g + 9 * (a - 1); }
double* al(double* g, int a) { return g + 27 * (a - 1); }

const std::vector<TypeCase>& type_cases() {
  // Built once, on the first call. One image routine may serve several atom pairs, as
  // gmurow_c2h4_3to4 does for 3 to 4 and 3 to 6; the source and target numbers decide which blocks
  // are used, not the routine's name.
  static const std::vector<TypeCase> cases = {
      {"h2", "N2", {1}, {}, {}, [](double* g) { galrow_h2_symm(al(g, 1)); }, {{galrow_h2_1to2, 1, 2}}},
      {"h3pl", "H3+", {1},
       [](double* g) { gmurow_h3pl_symm(mu(g, 1)); }, {{gmurow_h3pl_1to2, 1, 2}, {gmurow_h3pl_1to3, 1, 3}},
       [](double* g) { galrow_h3pl_symm(al(g, 1)); }, {{galrow_h3pl_1to2, 1, 2}, {galrow_h3pl_1to3, 1, 3}}},
      {"h2o", "H2O", {1, 2}, {}, {{gmurow_h2o_2to3, 2, 3}},
       [](double* g) { galrow_h2o_symm(al(g, 1), al(g, 2)); }, {{galrow_h2o_2to3, 2, 3}}},
      {"co2", "CO2", {1, 2},
       [](double* g) { gmurow_co2_symm(mu(g, 1), mu(g, 2)); }, {{gmurow_co2_2to3, 2, 3}},
       [](double* g) { galrow_co2_symm(al(g, 1), al(g, 2)); }, {{galrow_co2_2to3, 2, 3}}},
      {"nh3", "NH3", {1, 2},
       [](double* g) { gmurow_nh3_symm(mu(g, 1), mu(g, 2)); }, {{gmurow_nh3_2to3, 2, 3}, {gmurow_nh3_2to4, 2, 4}},
       [](double* g) { galrow_nh3_symm(al(g, 1), al(g, 2)); }, {{galrow_nh3_2to3, 2, 3}, {galrow_nh3_2to4, 2, 4}}},
      {"ch4", "CH4", {1, 2},
       [](double* g) { gmurow_ch4_symm(mu(g, 1), mu(g, 2)); },
       {{gmurow_ch4_2to3, 2, 3}, {gmurow_ch4_2to4, 2, 4}, {gmurow_ch4_2to5, 2, 5}},
       [](double* g) { galrow_ch4_symm(al(g, 1), al(g, 2)); },
       {{galrow_ch4_2to3, 2, 3}, {galrow_ch4_2to4, 2, 4}, {galrow_ch4_2to5, 2, 5}}},
      {"c2h2", "C2H2", {1, 3},
       [](double* g) { gmurow_c2h2_symm(mu(g, 1), mu(g, 3)); }, {{gmurow_c2h2_1to2, 1, 2}, {gmurow_c2h2_1to2, 3, 4}},
       [](double* g) { galrow_c2h2_symm(al(g, 1), al(g, 3)); }, {{galrow_c2h2_1to2, 1, 2}, {galrow_c2h2_1to2, 3, 4}}},
      {"c2h4", "C2H4", {1, 3},
       [](double* g) { gmurow_c2h4_symm(mu(g, 1), mu(g, 3)); },
       {{gmurow_c2h4_1to2, 1, 2}, {gmurow_c2h4_3to4, 3, 4}, {gmurow_c2h4_3to5, 3, 5}, {gmurow_c2h4_3to4, 3, 6}},
       [](double* g) { galrow_c2h4_symm(al(g, 1), al(g, 3)); },
       {{galrow_c2h4_1to2, 1, 2}, {galrow_c2h4_3to4, 3, 4}, {galrow_c2h4_3to5, 3, 5}, {galrow_c2h4_3to6, 3, 6}}},
      {"c3h6", "C3H6", {1, 4},
       [](double* g) { gmurow_c3h6_symm(mu(g, 1), mu(g, 4)); },
       {{gmurow_c3h6_1to2, 1, 2}, {gmurow_c3h6_1to3, 1, 3}, {gmurow_c3h6_1to2, 4, 5}, {gmurow_c3h6_1to3, 4, 6},
        {gmurow_c3h6_4to7, 4, 7}, {gmurow_c3h6_1to2, 7, 8}, {gmurow_c3h6_1to3, 7, 9}},
       [](double* g) { galrow_c3h6_symm(al(g, 1), al(g, 4)); },
       {{galrow_c3h6_1to2, 1, 2}, {galrow_c3h6_1to3, 1, 3}, {galrow_c3h6_1to2, 4, 5}, {galrow_c3h6_1to3, 4, 6},
        {galrow_c3h6_4to7, 4, 7}, {galrow_c3h6_1to2, 7, 8}, {galrow_c3h6_1to3, 7, 9}}},
      {"c6h6", "C6H6", {1, 7},
       [](double* g) { gmurow_c6h6_symm(mu(g, 1), mu(g, 7)); },
       {{gmurow_c6h6_1to2, 1, 2}, {gmurow_c6h6_1to3, 1, 3}, {gmurow_c6h6_1to4, 1, 4}, {gmurow_c6h6_1to5, 1, 5},
        {gmurow_c6h6_1to6, 1, 6}, {gmurow_c6h6_1to2, 7, 8}, {gmurow_c6h6_1to3, 7, 9}, {gmurow_c6h6_1to4, 7, 10},
        {gmurow_c6h6_1to5, 7, 11}, {gmurow_c6h6_1to6, 7, 12}},
       [](double* g) { galrow_c6h6_symm(al(g, 1), al(g, 7)); },
       {{galrow_c6h6_1to2, 1, 2}, {galrow_c6h6_1to3, 1, 3}, {galrow_c6h6_1to4, 1, 4}, {galrow_c6h6_1to5, 1, 5},
        {galrow_c6h6_1to6, 1, 6}, {galrow_c6h6_1to2, 7, 8}, {galrow_c6h6_1to3, 7, 9}, {galrow_c6h6_1to4, 7, 10},
        {galrow_c6h6_1to5, 7, 11}, {galrow_c6h6_1to6, 7, 12}}},
      {"b2h6", "B2H6", {1, 3, 5},
       [](double* g) { gmurow_b2h6_symm(mu(g, 1), mu(g, 3), mu(g, 5)); },
       {{gmurow_b2h6_1to2, 1, 2}, {gmurow_b2h6_1to2, 3, 4}, {gmurow_b2h6_5to6, 5, 6}, {gmurow_b2h6_1to2, 5, 7},
        {gmurow_b2h6_5to6, 5, 8}},
       [](double* g) { galrow_b2h6_symm(al(g, 1), al(g, 3), al(g, 5)); },
       {{galrow_b2h6_1to2, 1, 2}, {galrow_b2h6_3to4, 3, 4}, {galrow_b2h6_5to6, 5, 6}, {galrow_b2h6_5to7, 5, 7},
        {galrow_b2h6_5to8, 5, 8}}},
      {"coh2", "COH2", {1, 2, 3},
       [](double* g) { gmurow_coh2_symm(mu(g, 1), mu(g, 2), mu(g, 3)); }, {{gmurow_coh2_3to4, 3, 4}},
       [](double* g) { galrow_coh2_symm(al(g, 1), al(g, 2), al(g, 3)); }, {{galrow_coh2_3to4, 3, 4}}},
      {"pf5", "PF5", {1, 2, 4},
       [](double* g) { gmurow_pf5_symm(mu(g, 1), mu(g, 2), mu(g, 4)); },
       {{gmurow_pf5_2to3, 2, 3}, {gmurow_pf5_4to5, 4, 5}, {gmurow_pf5_4to6, 4, 6}},
       [](double* g) { galrow_pf5_symm(al(g, 1), al(g, 2), al(g, 4)); },
       {{galrow_pf5_2to3, 2, 3}, {galrow_pf5_4to5, 4, 5}, {galrow_pf5_4to6, 4, 6}}},
      {"sf6", "SF6", {1, 2},
       [](double* g) { gmurow_sf6_symm(mu(g, 1), mu(g, 2)); },
       {{gmurow_sf6_2to3, 2, 3}, {gmurow_sf6_2to4, 2, 4}, {gmurow_sf6_2to5, 2, 5}, {gmurow_sf6_2to4, 2, 6},
        {gmurow_sf6_2to5, 2, 7}},
       [](double* g) { galrow_sf6_symm(al(g, 1), al(g, 2)); },
       {{galrow_sf6_2to3, 2, 3}, {galrow_sf6_2to4, 2, 4}, {galrow_sf6_2to5, 2, 5}, {galrow_sf6_2to6, 2, 6},
        {galrow_sf6_2to7, 2, 7}}},
      {"h2o2", "H2O2", {1, 3}, {}, {{gmurow_h2o2_1to2, 1, 2}, {gmurow_h2o2_1to2, 3, 4}},
       [](double* g) { galrow_h2o2_symm(al(g, 1), al(g, 3)); },
       {{galrow_h2o2_1to2, 1, 2}, {galrow_h2o2_1to2, 3, 4}}},
  };
  return cases;
}

// The model's gmurow (9,N) and galrow (27,N) arrays on a sample geometry.
struct ModelBlocks {
  int natom = 0;
  // Atom blocks stored one after another, 9 and 27 values each, in atom order.
  std::vector<double> gmurow, galrow;
};

const ModelBlocks& model_blocks(const std::string& sample) {
  // Several tests ask for the same samples, and the finite differences are evaluated anew for
  // every coordinate, so each sample is computed once. References handed out stay valid as the
  // cache grows, because inserting into a std::map does not move its elements.
  static std::map<std::string, ModelBlocks> cache;
  auto found = cache.find(sample);
  if (found != cache.end()) return found->second;
  const auto& all = test_molecules::samples();
  const auto s = std::find_if(all.begin(), all.end(), [&](const auto& x) { return sample == x.type_name; });
  const test_molecules::AtomSet set = test_molecules::build(*s);
  const catalogue_model::Atoms atoms{set.Z, set.xyz};
  ModelBlocks b;
  b.natom = atoms.natom();
  // Both tables cover the whole molecule; the loop below only cuts them into atom blocks.
  const auto dmu = catalogue_model::dmu(atoms), dalpha = catalogue_model::dalpha(atoms);
  // Appending in the order 1 to natom is what makes the offsets 9 * (a - 1) and 27 * (a - 1)
  // correct.
  for (int a = 1; a <= b.natom; ++a) {
    const auto m = catalogue_model::gmurow_block(dmu, b.natom, a);
    const auto p = catalogue_model::galrow_block(dalpha, b.natom, a);
    b.gmurow.insert(b.gmurow.end(), m.begin(), m.end());
    b.galrow.insert(b.galrow.end(), p.begin(), p.end());
  }
  return cache.emplace(sample, std::move(b)).first->second;
}

double max_abs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

// Largest deviation of atom blocks of size n from the reference, relative to
// the largest reference element; NaN (an unwritten block) counts as infinite.
double relative_deviation(const std::vector<double>& got, const std::vector<double>& want, int n, int atom) {
  double d = 0.0;
  for (int i = 0; i < n; ++i) {
    const double e = std::abs(got[n * (atom - 1) + i] - want[n * (atom - 1) + i]);
    // The explicit test is needed because std::max(d, NaN) returns d, which would hide an
    // unwritten block. Once infinite, d stays infinite.
    d = std::isnan(e) ? INFINITY : std::max(d, e);
  }
  // The scale is the largest element over all atoms, not just this one, so a block of small
  // elements is judged by the size of the whole array. The reference must have a nonzero element.
  return d / max_abs(want);
}

// Model blocks of the unique atoms, NaN elsewhere; symmetrised (checked
// unchanged to 1e-10), then imaged step by step; every atom's block is
// returned for comparison with the model.
std::vector<double> run_family(const std::vector<double>& model, int n, const std::vector<int>& unique,
                               const std::function<void(double*)>& symm, const std::vector<Step>& steps,
                               const std::string& what) {
  // An atom that no step reaches, or a step that reads a block not yet filled, leaves NaN in the
  // result and fails the comparison.
  std::vector<double> g(model.size(), std::numeric_limits<double>::quiet_NaN());
  // With n = 9 and u = 3 this copies elements 18 to 26.
  for (int u : unique) std::copy_n(model.begin() + n * (u - 1), n, g.begin() + n * (u - 1));
  // Calling an empty std::function would throw, so types without a symmetrisation skip it here.
  if (symm) {
    symm(g.data());
    // The model blocks already have the site symmetry up to the error of the differences, so a
    // correct averaging leaves them as they are, while averaging the wrong elements or zeroing one
    // that should survive moves them.
    for (int u : unique) EXPECT_LE(relative_deviation(g, model, n, u), 1e-10) << what << " symmetrisation, atom " << u;
  }
  // Source and target lie in the same array but are different atoms, so the two blocks do not
  // overlap.
  for (const Step& s : steps) s.image(g.data() + n * (s.source - 1), g.data() + n * (s.target - 1));
  return g;
}

TEST(CatalogueImages, EveryTypeRebuildsTheModelBlocksOfAllAtoms) {
  for (const TypeCase& c : type_cases()) {
    const ModelBlocks& m = model_blocks(c.sample);
    // Guards the relative measure: with a reference near zero the division would say nothing about
    // the images.
    ASSERT_GT(max_abs(m.galrow), 0.1) << c.type;
    const auto al = run_family(m.galrow, 27, c.unique, c.al_symm, c.al_steps, std::string("galrow ") + c.type);
    // Runs over the unique atoms too, so a step that overwrote one of them with a wrong block
    // would be caught.
    for (int a = 1; a <= m.natom; ++a)
      EXPECT_LE(relative_deviation(al, m.galrow, 27, a), 1e-8) << "galrow " << c.type << " atom " << a;
    // In the table only h2 has no gmurow steps; its galrow part has been checked by this point.
    if (c.mu_steps.empty()) continue;  // homonuclear diatomics: no dipole derivatives
    const auto mu = run_family(m.gmurow, 9, c.unique, c.mu_symm, c.mu_steps, std::string("gmurow ") + c.type);
    for (int a = 1; a <= m.natom; ++a)
      EXPECT_LE(relative_deviation(mu, m.gmurow, 9, a), 1e-8) << "gmurow " << c.type << " atom " << a;
  }
}

// The model is rich enough for the tables: one flipped sign in a table row,
// in a sign pattern or in a rotation, spoils the image of the model block.
TEST(CatalogueImages, OneFlippedSignInATableRowSpoilsTheImage) {
  using namespace vibration::catalogue;
  // Returns the row by value, so the sign flipped below changes a copy and the shared table stays
  // intact for other tests.
  auto row27 = [](std::string_view name) {
    for (const auto& r : galrow_images())
      if (r.name == name) return r.op;
    // A missing name is recorded as a failure without leaving the lambda, which then still has to
    // return an image of the same type.
    ADD_FAILURE() << name;
    return BlockImage<27>{};
  };
  auto row9 = [](std::string_view name) {
    for (const auto& r : gmurow_images())
      if (r.name == name) return r.op;
    ADD_FAILURE() << name;
    return BlockImage<9>{};
  };
  const ModelBlocks& ch4 = model_blocks("CH4");
  BlockImage<9> pattern = row9("ch4_2to3");
  // Index 1 is k + 3c with k = 1 and c = 0.
  pattern.sign[1] = -pattern.sign[1];  // (y,x)
  // Starts as a full copy of the model, so atom 3, the only block overwritten next, accounts for
  // the whole deviation.
  std::vector<double> mu(ch4.gmurow);
  // Offset 9 is atom 2 and offset 18 is atom 3, matching the 2to3 of the row.
  apply_image(pattern, ch4.gmurow.data() + 9, mu.data() + 18);
  // The bound lies five orders of magnitude above the 1e-8 allowed for correct images, so a wrong
  // sign cannot pass for numerical noise.
  EXPECT_GT(relative_deviation(mu, ch4.gmurow, 9, 3), 1e-3);

  const ModelBlocks& c6h6 = model_blocks("C6H6");
  BlockImage<27> rotation = row27("c6h6_1to2");
  // R is column-major, so index 3 is the first row of the second column.
  rotation.R[3] = -rotation.R[3];  // R(1,2)
  std::vector<double> al(c6h6.galrow);
  // From atom 1 at offset 0 to atom 2 at offset 27.
  apply_image(rotation, c6h6.galrow.data(), al.data() + 27);
  EXPECT_GT(relative_deviation(al, c6h6.galrow, 27, 2), 1e-3);
}

// The by-name symmetrisation equals the named routine of the type on its
// unique atoms and leaves the other atoms alone.
TEST(CatalogueImages, SymmetrisationByTypeNameMatchesTheNamedRoutine) {
  for (const TypeCase& c : type_cases()) {
    const int natom = model_blocks(c.sample).natom;
    for (int n : {9, 27}) {
      std::vector<double> named(n * natom);
      // Deliberately not model data: symmetrisation leaves model blocks unchanged, so a by-name
      // call that did nothing would pass on them. These values have no symmetry and are altered by
      // averaging.
      for (size_t i = 0; i < named.size(); ++i) named[i] = std::sin(1.0 + 0.37 * i);
      std::vector<double> by_type = named;
      const auto& symm = n == 9 ? c.mu_symm : c.al_symm;
      // For types with no routine in this family `named` stays as filled, so the by-name call has
      // to leave the array untouched as well.
      if (symm) symm(named.data());
      (n == 9 ? vibration::symmetrize_gmurow : vibration::symmetrize_galrow)(c.type, by_type.data());
      // Exact comparison of the whole array, which covers the atoms outside the unique set too.
      EXPECT_EQ(by_type, named) << c.type << " blocks of " << n;
    }
  }
  // Three atoms of 9 values each. For h2o the gmurow call must change nothing, and an element set
  // to zero would stand out against 1.5.
  std::vector<double> g(9 * 3, 1.5), kept = g;
  vibration::symmetrize_gmurow("h2o", g.data());
  EXPECT_EQ(g, kept);
}

}  // namespace
