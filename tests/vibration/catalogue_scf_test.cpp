// The catalogue path against the generic Hessian on converged SCF states of
// the builder geometries, the fallbacks of names outside the catalogue, and
// the water frequencies of an independent program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gradient/gradient.h"
#include "support/expect_stop.h"
#include "tests/vibration/catalogue_fixture.hpp"
#include "tests/vibration/catalogue_samples.hpp"
#include "vibration/normal_modes.hpp"

namespace {

using catalogue_test::converged;
using catalogue_test::max_abs;
using catalogue_test::max_difference;
using catalogue_test::Result;
using hessian_test::HessianState;
using hessian_test::Molecule;
using hessian_test::StoredState;

struct Tolerance {
  double hess, dmu, dalpha;
};

void expect_close(const Result& cat, const Result& gen, Tolerance tol, const std::string& label) {
  EXPECT_LE(max_difference(cat.hess, gen.hess), tol.hess) << label;
  EXPECT_LE(max_difference(cat.dmu, gen.dmu), tol.dmu) << label;
  EXPECT_LE(max_difference(cat.dalpha, gen.dalpha), tol.dalpha) << label;
  EXPECT_GT(max_abs(gen.dalpha), 0.0) << label;
}

// Hartree-Fock with the integrals in core and the Raman bit: the unique
// atoms' rows and their images against every atom's rows.  Four types here
// (a homonuclear diatomic, threefold images of a cation, twofold images with
// symmetrised polarizability derivatives, images of images); bench_catalogue
// types runs all fifteen.
class CatalogueScfTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(CatalogueScfTypes, MatchesTheGenericHessian) {
  const std::string name = GetParam();
  for (const auto& s : catalogue_test::scf_type_samples()) {
    if (s.name != name) continue;
    const Molecule m = converged(s.atoms, "STO-3G", "HF", name == "H3+" ? 1 : 0);
    const HessianState st(m);
    const StoredState ints(st);
    const Result gen = catalogue_test::stored(st, ints, "HF", nullptr, 4);
    const Result cat = catalogue_test::stored(st, ints, "HF", s.name, 4);
    expect_close(cat, gen, {1e-4, 1e-5, 1e-4}, s.name);
    if (s.type->zero_dmu) {
      EXPECT_LE(max_abs(gen.dmu), 1e-5) << "generic dmu of " << s.name;
    }
    return;
  }
  FAIL() << "no sample " << name;
}

INSTANTIATE_TEST_SUITE_P(Types, CatalogueScfTypes, ::testing::Values("H2", "H3+", "H2O", "CH4"));

// Water in the three families with displaced single points (Raman bit
// set); the tolerances cover their finite-difference noise.
// bench_catalogue families adds methane.
class CatalogueScfFamilies : public ::testing::TestWithParam<const char*> {};

TEST_P(CatalogueScfFamilies, WaterMatchesTheGenericHessian) {
  const std::string family = GetParam(), method = family == "HF direct" ? "HF" : "SVWN";
  const Molecule m = converged(catalogue_test::type_samples()[2].atoms, "STO-3G", method);  // water
  const HessianState st(m);
  if (family == "SVWN stored") {
    const StoredState ints(st);
    expect_close(catalogue_test::stored(st, ints, method, "H2O", 4), catalogue_test::stored(st, ints, method, nullptr, 4),
                 {1e-3, 1e-4, 1e-3}, family);
  } else {
    expect_close(catalogue_test::direct(st, method, "H2O", 4), catalogue_test::direct(st, method, nullptr, 4),
                 {1e-3, 1e-4, 1e-3}, family);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, CatalogueScfFamilies, ::testing::Values("HF direct", "SVWN stored", "SVWN direct"));

double relative_difference(const std::vector<double>& a, const std::vector<double>& b) {
  return max_difference(a, b) / std::max(max_abs(b), 1e-300);
}

void expect_same(const Result& a, const Result& b, const std::string& label) {
  EXPECT_LE(relative_difference(a.hess, b.hess), 1e-10) << label;
  EXPECT_LE(relative_difference(a.dmu, b.dmu), 1e-10) << label;
}

// Names outside the catalogue take the generic path; the Hartree-Fock family
// names run the Hartree-Fock Hessian.
TEST(CatalogueScf, NamesOutsideTheCatalogueAndMethodNamesFallBack) {
  for (const auto& s : test_molecules::samples()) {
    const std::string name = s.type_name;
    if (name != "H2O" && name != "C2H6") continue;
    const Molecule m = converged(test_molecules::build(s), "STO-3G", "HF");
    const HessianState st(m);
    const StoredState ints(st);
    const Result gen = catalogue_test::stored(st, ints, "HF", nullptr, 0);
    if (name == "C2H6") {
      expect_same(catalogue_test::stored(st, ints, "HF", "C2H6", 0), gen, "C2H6");
      continue;
    }
    for (const char* other : {"h2o", " H2O"}) expect_same(catalogue_test::stored(st, ints, "HF", other, 0), gen, other);
    const Result hf = catalogue_test::stored(st, ints, "HF", "H2O", 0);
    for (const char* method : {"MP2", "TDA"})
      expect_same(catalogue_test::stored(st, ints, method, "H2O", 0), hf, method);
  }
}

// Water RHF/6-31G* (six d functions) at the geometry optimised by psi4 1.3.2
// (angstrom): its harmonic frequencies 1826.554, 4070.459, 4188.704 cm^-1
// (isotopic masses) from the catalogue Hessian.
TEST(CatalogueScf, WaterFrequenciesMatchAnIndependentProgram) {
  const std::vector<double> xyz = {0.0, 0.0, 0.108572170071, 0.0, 0.754066423314, -0.464836085035,
                                   0.0, -0.754066423314, -0.464836085035};
  Molecule m({8, 1, 1}, xyz, "6-31GxC", "HF");
  hessian_test::converge(m);
  const HessianState st(m);
  const StoredState ints(st);
  const Result r = catalogue_test::stored(st, ints, "HF", "H2O", 0);
  constexpr double kAmuEv = 931494102.42;  // CODATA 2018
  const double matom[3] = {15.99491461957 * kAmuEv, 1.00782503223 * kAmuEv, 1.00782503223 * kAmuEv};
  std::vector<double> eig(9), vec(81);
  vibration::vibration(foundation::CIVec(m.Z.data(), 3), foundation::CVec(matom, 3),
                       foundation::CMat(r.hess.data(), 9, 9), foundation::Vec(eig.data(), 9),
                       foundation::Mat(vec.data(), 9, 9));
  const double psi4[3] = {1826.554, 4070.459, 4188.704};
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(std::sqrt(eig[6 + k]) / (2.0 * M_PI) * 1.0e8, psi4[k], 0.1) << "mode " << k + 7;
}

}  // namespace

namespace {

// The dgmat store (3,n,n,2,N) of the reference density, exact exchange xfrac.
std::vector<double> dgmat_store(const HessianState& st, double xfrac) {
  const Molecule& m = st.m;
  std::vector<double> store(6 * int64_t{m.nbas} * m.nbas * m.natom);
  for (int32_t a = 1; a <= m.natom; ++a)
    gradvdrctxch(&a, &m.natom, m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                 &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                 m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                 m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &catalogue_test::kOvlpcut,
                 m.rho.data(), &xfrac, &store[6 * int64_t{m.nbas} * m.nbas * (a - 1)]);
  return store;
}

// The per-molecule drivers called by a host with its own dgmat store give
// what the dispatchers give.
TEST(CatalogueScf, PerMoleculeDriversMatchTheirDispatchers) {
  using namespace catalogue_test;
  Molecule m = converged(type_samples()[2].atoms, "STO-3G", "HF");  // water
  ASSERT_EQ(std::string(type_samples()[2].name), "H2O");
  const HessianState st(m);
  const StoredState ints(st);
  const std::vector<double> store = dgmat_store(st, 1.0);
  const int32_t propmask = 0;
  Result r(m.natom);
  hf_hessian_h2o(&propmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &kMaxBfAtom, &m.natom,
                 m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                 m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &ints.NofPair, &m.nshell,
                 m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(),
                 m.tp2pp.data(), m.pq2i.data(), ints.bapairmap.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                 m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(),
                 m.shells.ccoef.data(), ints.Vint.data(), m.dipint.data(), m.S.data(), m.rho.data(), m.qmt.data(),
                 ints.eorb.data(), ints.corb.data(), store.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr, r.hess.data(), r.dmu.data(), r.dalpha.data());
  const Result viaentry = stored(st, ints, "HF", "H2O", 0);
  EXPECT_LE(max_difference(r.hess, viaentry.hess), 1e-10);
  EXPECT_LE(max_difference(r.dmu, viaentry.dmu), 1e-10);

  // The integral-direct driver of H2 against its dispatcher.
  const auto h2samples = scf_type_samples();
  Molecule h2 = converged(h2samples[0].atoms, "STO-3G", "HF");
  const HessianState sth(h2);
  const std::vector<double> storeh = dgmat_store(sth, 1.0);
  Result d(h2.natom);
  hf_hessian_direct_h2(&propmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBfAtom,
                       &h2.natom, h2.nbfatm.data(), h2.Z.data(), h2.xyz.data(), &h2.nkind, h2.kind.data(),
                       h2.bfoff.data(), h2.rhoatom.data(), h2.qmtatom.data(), &h2.nalpha, &h2.nbeta, &h2.nbas,
                       &h2.nshell, h2.shells.shltyp.data(), h2.sh2a.data(), &sth.NofShPair, sth.shpairlist.data(),
                       h2.tu.data(), h2.tp2pp.data(), h2.pq2i.data(), h2.shells.lmsh.data(), h2.shells.kcntr.data(),
                       h2.shells.ncart.data(), h2.shells.lmncart.data(), h2.shells.cfcart.data(),
                       h2.shells.expnt.data(), h2.shells.ccoef.data(), h2.rho.data(), h2.qmt.data(), storeh.data(),
                       d.hess.data(), d.dmu.data(), d.dalpha.data());
  const Result direct_entry = direct(sth, "HF", "H2", 0);
  EXPECT_LE(max_difference(d.hess, direct_entry.hess), 1e-10);
  EXPECT_EQ(max_abs(d.dmu), 0.0);

  // A driver checks the atom count before it reads anything else.
  const int32_t two = 2;
  EXPECT_STOPS(hf_hessian_direct_h2o(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &two,
                                     nullptr, m.Z.data(), m.xyz.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, d.hess.data(), d.dmu.data(), d.dalpha.data()),
               "Wrong natom for molecule type h2o. required, given: 3 2");
}

}  // namespace
