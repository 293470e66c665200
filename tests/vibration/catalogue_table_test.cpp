// The catalogue's type table and Hessian row images without any SCF: the
// operations against the builder geometries, the order of the steps, the name
// lookup, the algebra of the row images and the guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "support/expect_stop.h"
#include "tests/vibration/catalogue_samples.hpp"
#include "vibration/catalogue_engine.hpp"
#include "vibration/vibration.h"

namespace {

using catalogue_test::type_samples;
using vibration::CatalogueType;

// The other table tests loop over type_samples(), where a type without a sample simply does not
// appear; this count keeps such a type from going untested unnoticed.
TEST(CatalogueTable, EveryTypeHasABuilderSample) { EXPECT_EQ(type_samples().size(), 15u); }

// R (x_k - c) = x_pi(k) - c for every operation of every type, c the centroid,
// with equal charges; and the frame guard accepts the geometry.
TEST(CatalogueTable, OperationsMapTheBuilderGeometriesOntoThemselves) {
  for (const auto& s : type_samples()) {
    const CatalogueType& t = *s.type;
    ASSERT_EQ(s.atoms.natom(), t.natom) << s.name;
    const foundation::CMat x = s.atoms.positions();
    double c[3] = {0, 0, 0};
    // The centroid weighs all atoms alike, so an operation that only permutes the atoms leaves it
    // in place, wherever the builder puts the molecule.
    for (int32_t k = 1; k <= t.natom; ++k)
      for (int i = 0; i < 3; ++i) c[i] += x(i + 1, k) / t.natom;
    for (const vibration::HrowStep& st : t.hrow) {
      const vibration::HrowOperation& op = *st.op;
      EXPECT_EQ(op.natom, t.natom) << op.name;
      // The row block of the target is made from that of the source, so the step's operation has
      // to carry exactly this source atom onto this target.
      EXPECT_EQ(vibration::hrow_image_atom(op, st.source), st.target) << op.name << " in " << s.name;
      for (int32_t k = 1; k <= t.natom; ++k) {
        // Atom numbers are 1-based as in the table, hence the -1 for the 0-based Z; CMat is
        // indexed from 1 as well.
        const int32_t p = vibration::hrow_image_atom(op, k);
        EXPECT_EQ(s.atoms.Z[p - 1], s.atoms.Z[k - 1]) << op.name << " atom " << k;
        for (int i = 0; i < 3; ++i) {
          double v = 0.0;
          for (int m = 0; m < 3; ++m) v += op.R[i][m] * (x(m + 1, k) - c[m]);
          EXPECT_NEAR(v, x(i + 1, p) - c[i], 1e-12) << op.name << " atom " << k << " in " << s.name;
        }
      }
    }
    // No assertion surrounds the call: a geometry that does not fit stops the program, so
    // returning at all is the pass.
    vibration::check_catalogue_molecule(t, s.name, t.natom, s.atoms.charges(), x);
  }
}

// Each atom is computed or imaged exactly once in each of the three lists,
// and no step reads a block before it is final.
void expect_complete(const CatalogueType& t, const std::vector<std::pair<int32_t, int32_t>>& steps,
                     const vibration::Symmetrisation* symm, const char* what) {
  // The set starts with the computed atoms and gains each target in step order. With unique atoms
  // 1 and 2 and one step from 2 to 3 it ends as {1, 2, 3}, complete for natom 3.
  std::set<int32_t> final(t.unique.begin(), t.unique.end());
  // This runs before any step is applied, while the set still holds only the unique atoms; a null
  // symm skips the loop.
  for (int32_t i = 0; symm && i < symm->count; ++i)
    EXPECT_TRUE(final.count(symm->atoms[i])) << t.key << " " << what << " symmetrises a non-unique atom";
  for (const auto& [target, source] : steps) {
    // A source may itself be the target of an earlier step, so images of images pass, but only in
    // the right order.
    EXPECT_TRUE(final.count(source)) << t.key << " " << what << " reads atom " << source << " before it is final";
    // insert reports false for an atom already in the set, which catches both a repeated target
    // and a step that overwrites a computed block.
    EXPECT_TRUE(final.insert(target).second) << t.key << " " << what << " writes atom " << target << " twice";
  }
  EXPECT_EQ(final.size(), static_cast<size_t>(t.natom)) << t.key << " " << what;
}

TEST(CatalogueTable, EveryBlockIsWrittenOnceAfterItsSource) {
  for (const auto& s : type_samples()) {
    const CatalogueType& t = *s.type;
    EXPECT_TRUE(std::is_sorted(t.unique.begin(), t.unique.end())) << t.key;
    std::vector<std::pair<int32_t, int32_t>> h, mu, al;
    for (const auto& st : t.hrow) h.push_back({st.target, st.source});
    for (const auto& st : t.mu) mu.push_back({st.target, st.source});
    for (const auto& st : t.al) al.push_back({st.target, st.source});
    expect_complete(t, h, nullptr, "hrow");
    expect_complete(t, al, &t.al_symm, "galrow");
    // A type whose dipole derivatives vanish has nothing to image, so its mu list must be empty
    // rather than complete. For the others the symmetrised atoms are checked only if mu_symm is
    // marked as applied.
    if (t.zero_dmu) {
      EXPECT_TRUE(mu.empty()) << t.key;
    } else {
      expect_complete(t, mu, t.mu_symm.apply ? &t.mu_symm : nullptr, "gmurow");
    }
  }
}

// Several names share one type (Ne2 with H2, O3 with H2O, BH3 with NH3), which is why there are
// more names, 31, than types, 15. A leading blank or another letter case is a different name.
TEST(CatalogueTable, NamesAreComparedExactlyWithTrailingBlanksAsPadding) {
  const struct {
    const char* name;
    const char* key;  // "" : not catalogued
  } cases[] = {{"H2", "h2"},         {"Ne2", "h2"},   {"H3+", "h3pl"}, {"O3", "h2o"},  {"CO2", "co2"},
               {"BH3", "nh3"},       {"COCl2", "coh2"}, {"H2O2", "h2o2"}, {"h2o", ""},    {" H2O", ""},
               {"C2H6", ""},         {"HF", ""},      {"Ar2", ""},     {"CO", ""},     {"", ""}};
  for (const auto& c : cases) {
    const std::string field = foundation::padded(c.name, 20);
    const CatalogueType* t = vibration::catalogue_lookup(field);
    // A null result becomes the empty string, so uncatalogued names compare equal to the "" in the
    // table of cases.
    EXPECT_EQ(t ? std::string(t->key) : std::string(), c.key) << '"' << c.name << '"';
  }
  EXPECT_EQ(vibration::catalogue_names().size(), 31u);
}

// A pseudo-random row block (3,3N).
std::vector<double> block(int32_t natom, int seed) {
  std::vector<double> b(9 * natom);
  // The values follow from index and seed alone, so failures repeat, and they have no symmetry
  // that could hide a swapped element or a lost sign.
  for (size_t i = 0; i < b.size(); ++i) b[i] = std::sin(0.37 * i + 1.3 * seed) + 0.1 * seed;
  return b;
}

TEST(CatalogueTable, RowImagesComposeAsTheirRotations) {
  // Three +120 degree images return the source; two +60 ones equal one +120.
  std::vector<double> a = block(4, 1), b(a.size()), c(a.size()), d(a.size());
  const int32_t n4 = 4, n12 = 12;
  // Each image permutes the atom blocks as well as rotating them, so coming back to the source
  // tests the permutation and the matrix together.
  hrow_nh3_2to3(&n4, a.data(), b.data());
  hrow_nh3_2to3(&n4, b.data(), c.data());
  hrow_nh3_2to3(&n4, c.data(), d.data());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(d[i], a[i], 1e-14);
  a = block(12, 2);
  // The images write through raw pointers, so b, c and d must grow from 36 to 108 elements before
  // the twelve-atom calls.
  b.assign(a.size(), 0.0);
  c = d = b;
  hrow_c6h6_1to2(&n12, a.data(), b.data());
  hrow_c6h6_1to2(&n12, b.data(), c.data());
  hrow_c6h6_1to3(&n12, a.data(), d.data());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(c[i], d[i], 1e-14);
}

TEST(CatalogueTable, TwofoldRowImagesAndReflectionsAreExactInvolutions) {
  int involutions = 0;
  for (int o = 0; o < vibration::kHrowOperationCount; ++o) {
    const vibration::HrowOperation& op = vibration::kHrowOperations[o];
    bool twofold = true;  // R R = 1
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0.0;
        for (int m = 0; m < 3; ++m) v += op.R[i][m] * op.R[m][j];
        // The comparison is exact on purpose: only matrices whose square comes out as 1 without
        // rounding are held to the bitwise test below.
        twofold = twofold && v == (i == j ? 1.0 : 0.0);
      }
    if (!twofold) continue;
    ++involutions;
    const std::vector<double> a = block(op.natom, o);
    std::vector<double> b(a.size()), c(a.size());
    vibration::hrow_image(op, foundation::CMat(a.data(), 3, 3 * op.natom), foundation::Mat(b.data(), 3, 3 * op.natom));
    vibration::hrow_image(op, foundation::CMat(b.data(), 3, 3 * op.natom), foundation::Mat(c.data(), 3, 3 * op.natom));
    EXPECT_EQ(c, a) << op.name;
  }
  // The fixed count makes an altered matrix fail here; otherwise it would drop out of the loop by
  // the continue above.
  EXPECT_EQ(involutions, 16);
}

TEST(CatalogueTable, TwofoldRotationAboutXFlipsTheMixedXElements) {
  // hrow_h2_1to2: dst block 1 = R (src block 2) R^T, R = diag(1,-1,-1).
  const std::vector<double> a = block(2, 3);
  std::vector<double> b(a.size());
  const int32_t n2 = 2;
  hrow_h2_1to2(&n2, a.data(), b.data());
  const foundation::CMat A(a.data(), 3, 6), B(b.data(), 3, 6);
  const double sign[3] = {1, -1, -1};
  // For j = 0, k = 1, l = 2 this reads B(1,2) = -A(1,5): the column comes from the other atom's
  // block and one sign flips. The yz elements keep their sign, as (-1)(-1) = 1.
  for (int j = 0; j < 2; ++j)
    for (int k = 1; k <= 3; ++k)
      for (int l = 1; l <= 3; ++l)
        EXPECT_EQ(B(k, 3 * j + l), sign[k - 1] * sign[l - 1] * A(k, 3 * (1 - j) + l));
}

TEST(CatalogueGuards, RowImageWithTheWrongAtomCountStops) {
  // The buffers have the size for 12 atoms, so the count passed in is the only thing wrong with
  // the call.
  std::vector<double> a(9 * 12, 0.0), b(a.size());
  const int32_t n11 = 11;
  EXPECT_STOPS(hrow_c6h6_1to2(&n11, a.data(), b.data()), "Wrong natom in hrow_c6h6_1to2. required, given: 12 11");
}

// The entries stop on a molecule that does not fit its type before they read
// anything but natom, Zatom and xyz: every other argument is null here.
void entry(const char* moltype, const test_molecules::AtomSet& m) {
  // The names go in as bare pointers without a length, so they must be padded to their full field
  // widths of 10 and 20.
  const std::string theory = foundation::padded("HF", 10), type = foundation::padded(moltype, 20);
  const int32_t natom = static_cast<int32_t>(m.natom()), zero = 0;
  // This is room for 9 N^2 Hessian, 9 N dipole and 27 N polarizability elements, 288 for N = 4.
  // The three outputs may share the start of the buffer because no result is read.
  std::vector<double> out(9 * natom * natom + 36 * natom);
  hessian(theory.data(), type.data(), &zero, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, &natom, nullptr, m.Z.data(), m.xyz.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, out.data(), out.data(), out.data());
}

TEST(CatalogueGuards, MoleculesThatDoNotFitTheirTypeStopBeforeAnyWork) {
  const auto samples = type_samples();
  // The lambda returns a copy, so each case can distort its molecule without touching the samples;
  // an unknown name gives an empty set.
  auto sample = [&](const char* name) {
    for (const auto& s : samples)
      if (std::string(s.name) == name) return s.atoms;
    return test_molecules::AtomSet{};
  };
  test_molecules::AtomSet methane = sample("CH4");
  // Charges and coordinates must shrink together: 4 atoms leave 12 coordinates.
  methane.Z.pop_back();
  methane.xyz.resize(12);
  EXPECT_STOPS(entry("CH4", methane), "Wrong natom for molecule type CH4. required, given: 5 4");

  test_molecules::AtomSet water = sample("H2O"), hoh = water;  // O, H, H -> H, O, H
  // Charge and position are swapped together, so this is the same molecule in another atom order.
  // It must still be refused, since the table addresses atoms by number.
  for (int i = 0; i < 3; ++i) std::swap(hoh.xyz[i], hoh.xyz[3 + i]);
  std::swap(hoh.Z[0], hoh.Z[1]);
  EXPECT_STOPS(entry("H2O", hoh), "Geometry does not fit molecule type H2O. first failing atom: 1");

  // A translated water fits; a bent-off hydrogen does not.
  for (int a = 0; a < 3; ++a) water.xyz[3 * a] += 0.7, water.xyz[3 * a + 2] -= 2.0;
  // A common shift leaves every position relative to the centroid unchanged, so this call has to
  // return.
  vibration::check_catalogue_molecule(*vibration::catalogue_lookup("H2O"), "H2O", 3, water.charges(),
                                      std::as_const(water).positions());
  // Element 8 is the z coordinate of atom 3. The expected message nevertheless names atom 2, so
  // the number reported is not necessarily that of the displaced atom.
  water.xyz[8] += 0.01;
  EXPECT_STOPS(vibration::check_catalogue_molecule(*vibration::catalogue_lookup("H2O"), "H2O", 3, water.charges(),
                                                   std::as_const(water).positions()),
               "first failing atom: 2");
}

}  // namespace
