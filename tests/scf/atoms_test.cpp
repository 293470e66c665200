// Free-atom reference calculations.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"
#include "foundation/units.hpp"
#include "foundation/elements.hpp"
#include "scf/atom_system.hpp"
#include "scf/atoms.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using namespace scf_test;

struct AtomsRun {
  std::vector<int32_t> Z, kind;
  std::string theory, basname, result;
  int32_t nkind = 0;
  std::vector<double> rhoatom, qmtatom, eelept;
  double eatoms = 0.0;

  AtomsRun(std::vector<int32_t> z, const std::string& method, const std::string& bas, bool hehpl = false,
           scf::ScfSettings hf = {100, 0.5, 1.0e-9}, double ramlimit = 100.0,
           scf::ScfSettings ks = {100, 0.5, 1.0e-9}, bool on_mirrors = true)
      : Z(std::move(z)), theory(foundation::padded(method, 10)), basname(foundation::padded(bas, 20)) {
    result = testing_support::scratch_path("scf_atoms.txt");
    std::remove(result.c_str());
    std::vector<int32_t> seen;
    for (int32_t zi : Z) {
      int32_t k = 0;
      for (size_t j = 0; j < seen.size(); ++j)
        if (seen[j] == zi) k = static_cast<int32_t>(j) + 1;
      if (k == 0) {
        seen.push_back(zi);
        k = static_cast<int32_t>(seen.size());
      }
      kind.push_back(k);
    }
    nkind = static_cast<int32_t>(seen.size());
    const int32_t natom = static_cast<int32_t>(Z.size());
    rhoatom.assign(kMaxBfAtom * kMaxBfAtom * 2 * nkind, 1.0);
    qmtatom = rhoatom;
    eelept.assign(std::max(natom, 2), -1.0);
    const scf::AtomsInput in{foundation::CField(theory.data(), 10), foundation::CField(basname.data(), 20), result,
                             natom, foundation::CIVec(Z.data(), natom), foundation::CIVec(kind.data(), natom), hf,
                             ks, 1.0e-6, foundation::kBohr, kHartreeEv, ramlimit, on_mirrors};
    eatoms = scf::atoms(in, scf::Arr4(rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nkind),
                        scf::Arr4(qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nkind),
                        foundation::Vec(eelept.data(), natom), hehpl);
  }
  std::string text() const {
    std::ifstream f(result);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  double rho(int64_t i, int64_t j, int s, int k) const {
    return rhoatom[(i - 1) + kMaxBfAtom * ((j - 1) + kMaxBfAtom * ((s - 1) + 2 * (k - 1)))];
  }
};

// The UHF energy of the hydrogen atom in STO-3G is -0.466582 hartree (the
// 1s contraction's expectation value; e.g. Szabo and Ostlund, table 3.x).
TEST(Atoms, ElementsComputedOnceAndSummedOverRealAtoms) {
  const AtomsRun hho({1, 1, 8}, "HF", "STO-3G");
  EXPECT_NEAR(hho.eelept[0] / kHartreeEv, -0.466582, 1.0e-6);
  EXPECT_EQ(hho.eelept[1], hho.eelept[0]);
  EXPECT_NEAR(hho.eatoms, hho.eelept[2] + 2.0 * hho.eelept[0], 1.0e-9);
  // Lines numbered by each element's first atom: 1 (H) and 3 (O).
  const std::string t = hho.text();
  EXPECT_NE(t.find("#   1-th, H  :"), std::string::npos) << t;
  EXPECT_NE(t.find("#   3-th, O  :"), std::string::npos) << t;
  EXPECT_EQ(t.find("2-th"), std::string::npos) << t;
  // Blocks: the hydrogen density has its one alpha electron, no beta.
  EXPECT_NEAR(hho.rho(1, 1, 1, 1), 1.0, 1.0e-12);
  EXPECT_EQ(hho.rho(1, 1, 2, 1), 0.0);
  EXPECT_EQ(hho.rho(2, 2, 1, 1), 0.0);  // outside the one-function block

  // O, H, H gives the same energies in the other order; a ghost counts nothing.
  const AtomsRun ohh({8, 0, 1, 1}, "HF", "STO-3G");
  EXPECT_NEAR(ohh.eatoms, hho.eatoms, 1.0e-9);
  EXPECT_EQ(ohh.eelept[1], 0.0);

  // The host variant leaves the second atom out of the sum.
  const AtomsRun heh({2, 1}, "HF", "STO-3G", true);
  EXPECT_EQ(heh.eelept[1], 0.0);
  EXPECT_EQ(heh.eatoms, heh.eelept[0]);

  const AtomsRun none({}, "HF", "STO-3G");
  EXPECT_EQ(none.eatoms, 0.0);
}

// The Kohn-Sham atoms store their basis values on the grid only where they
// fit in the RAM limit beside the integrals, else evaluate them pass by pass:
// the same energies either way.
TEST(Atoms, KohnShamAtomsWithStoredOrEvaluatedBasisValues) {
  const AtomsRun stored({8, 1}, "B3LYP", "6-31G", false, {100, 0.5, 1.0e-9}, 100.0);
  const AtomsRun evaluated({8, 1}, "B3LYP", "6-31G", false, {100, 0.5, 1.0e-9}, 1.0e-9);
  for (int j = 0; j < 2; ++j) EXPECT_NEAR(evaluated.eelept[j], stored.eelept[j], 1.0e-9 * kHartreeEv) << j;
}

// The free atoms run side by side, each element's two Kohn-Sham runs too
// (aufbau, and the run that keeps the Hartree-Fock configuration, which Br,
// C and S need at a KS_Atom limit of 5 cycles while H converges by
// aufbau), and lanes left without work lend their threads to
// the grid loops of the runs still under way (nested, as the program
// allows two levels): at any thread count the energies and the blocks are
// those of one at a time, to the bit, and the energies those the program
// gave when it ran the atoms one after another (B3LYP/6-31G* with six d; C
// on the 75-shell first-row grid, its p pair's axis along z).
TEST(Atoms, SideBySideAtomsGiveTheEnergiesOfOneAtATime) {
  const std::vector<int32_t> z{35, 6, 1, 16, 1};
  const double hartree[] = {-2573.700292946, -37.824905603, -0.496862055, -398.041571938};
  const int threads = omp_get_max_threads(), levels = omp_get_max_active_levels();
  omp_set_num_threads(1);
  const AtomsRun one(z, "B3LYP", "6-31GxC", false, {32, 0.5, 1.0e-9}, 100.0, {5, 0.5, 1.0e-9});
  const std::string lines = one.text();
  for (int e = 0; e < 4; ++e) EXPECT_NEAR(one.eelept[e] / kHartreeEv, hartree[e], 1.0e-9) << z[e];
  omp_set_max_active_levels(2);
  for (const int t : {2, 3, 8}) {
    omp_set_num_threads(t);
    const AtomsRun side(z, "B3LYP", "6-31GxC", false, {32, 0.5, 1.0e-9}, 100.0, {5, 0.5, 1.0e-9});
    EXPECT_EQ(side.eelept, one.eelept) << t;
    EXPECT_EQ(side.rhoatom, one.rhoatom) << t;
    EXPECT_EQ(side.qmtatom, one.qmtatom) << t;
    EXPECT_EQ(side.text(), lines) << t;
  }
  omp_set_max_active_levels(levels);
  // Hartree-Fock atoms side by side, iron's state search among them.
  omp_set_num_threads(1);
  const AtomsRun hf_one({26, 8, 1}, "HF", "3-21G", false, {32, 0.5, 1.0e-9});
  omp_set_num_threads(3);
  const AtomsRun hf_side({26, 8, 1}, "HF", "3-21G", false, {32, 0.5, 1.0e-9});
  EXPECT_EQ(hf_side.eelept, hf_one.eelept);
  EXPECT_EQ(hf_side.rhoatom, hf_one.rhoatom);
  omp_set_num_threads(threads);
}

// An atom whose run on one octant of its grid loses the mirrors' symmetry
// (Ga and Ge in STO-3G: aufbau moves the p electrons off the axes) runs
// again on its whole grid from the same start: here the energies the whole
// grid gave before the octant was used, whose states lay on the axes already.
TEST(Atoms, AtomsThatLoseTheirMirrorsRunOnTheWholeGrid) {
  const AtomsRun run({31, 32}, "B3LYP", "STO-3G", false, {32, 0.5, 1.0e-9}, 100.0, {24, 0.5, 1.0e-9});
  EXPECT_NEAR(run.eelept[0] / kHartreeEv, -1901.778026971, 1.0e-9);
  EXPECT_NEAR(run.eelept[1] / kHartreeEv, -2052.707275358, 1.0e-9);
}

// Transition-metal atoms whose outer s orbital the first cycles keep
// occupied: both converge; in STO-3G chromium's alpha 4s function (10) holds
// its electron.
TEST(Atoms, TransitionMetalsWithTheOccupationRule) {
  const std::pair<int32_t, const char*> cases[] = {{24, "STO-3G"}, {26, "6-31G"}};
  for (auto [z, bas] : cases) {
    ::testing::internal::CaptureStdout();
    const AtomsRun m({z}, "HF", bas, false, {300, 0.3, 1.0e-8});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("not converged"), std::string::npos) << z << out;
    EXPECT_LT(m.eatoms / kHartreeEv, -1000.0) << z;
    if (z == 24) {
      EXPECT_GT(m.rho(10, 10, 1, 1), 0.5);
    }
  }
}

// Free atoms of K..Zn reach the lowest UHF state at their ground-state
// multiplicity, which the bare-nucleus start misses (Mn 6-31G stopped in
// 3d6 4s1, 0.18 hartree higher; Co and V in other d components); the atoms
// of the first rows keep theirs.  Reference: psi4 1.3.2 UHF, five d
// functions, guesses sad, gwh and core with stability following, the lowest
// kept (Co 6-31G: psi4 and NWChem; K: scf_type pk, the published 6-31G*,
// whose d shells stay empty as ours do).
TEST(Atoms, FreeAtomsReachTheLowestStateOfTheirMultiplicity) {
  const struct {
    int32_t z;
    const char* basis;
    double hartree;
  } cases[] = {{25, "6-31G", -1149.7195044042}, {27, "6-31G", -1381.1956852}, {26, "3-21G", -1256.2204734736},
               {21, "3-21G", -755.99100263},  // s and d mixed in one spin: only stability following finds it
               {26, "STO-3G", -1249.0414086},  // one configuration reaches it; the others a saddle point
               {24, "STO-3G", -1032.20982124},  // two saddle points on the way, hundreds of cycles each
               {19, "6-31Gx", -599.1190265958}, {8, "6-31G", -74.7803098903}, {17, "6-31G", -459.4429394162}};
  for (const auto& c : cases) {
    const AtomsRun atom({c.z}, "HF", c.basis, false, {32, 0.5, 1.0e-9});  // the built-in HF_Atom settings
    EXPECT_NEAR(atom.eatoms / kHartreeEv, c.hartree, 1.0e-6) << c.z << " " << c.basis;
  }
}

}  // namespace

namespace {

// The configuration search of a lone atom: the first SCF as the free atoms
// run it, then the search.
struct SearchedAtom {
  scf::AtomSystem sys;
  std::vector<double> gamma, rho, qmt, vdx;
  double etot[3]{};
  scf::AtomSearch search;

  SearchedAtom(int32_t z, int32_t mult, const std::string& bas)
      : sys(foundation::CField(foundation::padded(bas, 20).data(), 20), z, foundation::kBohr, 1.0e-6) {
    const int64_t n = sys.nbas();
    gamma.assign(2 * n * n, 0.0);
    rho = qmt = vdx = gamma;
    const scf::StoredIntegrals stored = sys.stored();
    scf::TwoElectronSource src;
    src.stored = &stored;
    const scf::OneElectron one = sys.one();
    const foundation::Arr3 g(gamma.data(), n, n, 2), r(rho.data(), n, n, 2), q(qmt.data(), n, n, 2);
    const std::string basname = foundation::padded(bas, 20);
    scf::hf_start_atom(basname.data(), z, mult, one, src, g, r, q);
    const scf::ScfArrays a{one.S, one.T, one.Vne, one.north, one.X, sys.dipoles(), g, r, q,
                           foundation::Arr3(vdx.data(), n, n, 2), nullptr, nullptr, etot, nullptr};
    const scf::ScfOutcome first =
        scf::run_scf(scf::Method::hf, {scf::Kind::part, "hf_scf_part", 48, 0.5, 1.0e-9}, src, nullptr, a);
    const foundation::ElectronCounts e = foundation::nelectron(z, 0, mult);
    search = scf::search_atom_configurations(sys.labels(e.nalpha, e.nbeta), 0.5, 1.0e-9, first.converged, src, a);
  }
};

// The search's SCFs have limits of their own: its cost has a bound whatever
// the run's limits (with the run's HF limit they took up to 5000 cycles each
// at a limit of 5000, and a limit of 2147483647 never ended).  The Cr singlet
// runs the most configurations of any atom: 400, two SCFs each.
TEST(AtomSearch, CostStaysWithinItsBound) {
  constexpr int64_t kMostCycles = 400 * 2 * scf::kSearchCycles + 6 * 3 * scf::kFollowCycles;
  const SearchedAtom cr(24, 1, "STO-3G");
  EXPECT_GE(cr.search.scfs, 800);
  EXPECT_LE(cr.search.scfs, 800 + 18);
  EXPECT_LE(cr.search.cycles, kMostCycles);
}

}  // namespace
