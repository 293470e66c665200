// How the displaced SCFs of a Hessian end, from the free atoms' start
// blocks, on a coarse grid.  A radical whose level at the Fermi level has
// no partner (NO2) has nothing that could turn: each of its runs ends on the
// close-start density test, not on a small orbital gradient.  A Pi
// radical's hole can turn within its level, in Kohn-Sham and in
// Hartree-Fock alike; its runs, the molecule on the body diagonal (where no
// integral vanishes by symmetry), end within their limit (NCO's
// Hartree-Fock runs, held to the density test, turned their holes for
// longer than 48 cycles).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "secondderiv/displaced_derivatives.hpp"
#include "secondderiv/displaced_single_point.hpp"
#include "scf/atoms.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "tests/secondderiv/ks_displaced_setup.hpp"
#include "tests/vibration/coarse_grid.hpp"

namespace {

namespace sd = secondderiv;

constexpr int32_t kLimit = 48;

// The arrays of one single point.
struct State {
  std::vector<double> gamma, rho, qmt, xcgrad;
  double etot[3]{}, mu[3]{}, eele[3]{}, exc[3]{}, polar[9]{};
  State(int64_t n, int64_t natom) : gamma(2 * n * n), rho(gamma), qmt(gamma), xcgrad(3 * natom) {}
  sd::SinglePointState view(int64_t n, int64_t natom) {
    return {foundation::Arr3(gamma.data(), n, n, 2), foundation::Arr3(rho.data(), n, n, 2),
            foundation::Arr3(qmt.data(), n, n, 2),   etot,
            mu,                                      foundation::Mat(polar, 3, 3),
            eele,                                    exc,
            foundation::Mat(xcgrad.data(), 3, natom)};
  }
};

// The outcome of every run of a finite difference (each atom along +-x, y,
// z) started from the converged state at the molecule's own positions.
std::vector<scf::ScfOutcome> displaced_runs(scf::Method method, sd::IntegralMode mode, const scf_test::Molecule& m) {
  const int64_t n = m.nbas;
  sd::DisplacedSetup setup = ks_displaced_test::ks_setup(m, kLimit, 0);
  setup.maxiter = kLimit;
  setup.drctcut = 1.0e-12;
  const char* name = "displaced_scf_endings";
  State reference(n, m.natom);
  const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
  const scf::ScfOutcome own = sd::single_point(method, mode, name, setup, xyz, reference.view(n, m.natom));
  EXPECT_TRUE(own.converged);
  setup.reference = {foundation::CArr3(reference.rho.data(), n, n, 2), foundation::CArr3(reference.qmt.data(), n, n, 2)};
  std::vector<scf::ScfOutcome> outcomes;
  std::vector<double> plus(m.xyz.size()), minus(m.xyz.size());
  for (int32_t atom = 1; atom <= m.natom; ++atom)
    for (int32_t k = 1; k <= 3; ++k) {
      foundation::posiplusmnus(k, atom, sd::kDisplacement, xyz, foundation::Mat(plus.data(), 3, m.natom),
                               foundation::Mat(minus.data(), 3, m.natom));
      for (const std::vector<double>* at : {&plus, &minus}) {
        State s(n, m.natom);
        outcomes.push_back(sd::single_point(method, mode, name, setup, foundation::CMat(at->data(), 3, m.natom),
                                            s.view(n, m.natom)));
      }
    }
  return outcomes;
}

// The molecule on the coarse grid, with the free atoms' start blocks.
scf_test::Molecule prepared(scf_test::Molecule m) {
  ks_test::use_coarse_grid(m);
  const std::string result = testing_support::scratch_path("displaced_scf_endings_atoms.txt");
  std::vector<double> eelept(m.natom);
  const scf::AtomsInput in{foundation::CField(m.theory.data(), 10), foundation::CField(m.basname.data(), 20), result,
                           m.natom, foundation::CIVec(m.Z.data(), m.natom), foundation::CIVec(m.kind.data(), m.natom),
                           {100, 0.5, 1.0e-9}, {100, 0.5, 1.0e-9}, 1.0e-6, foundation::kBohr, scf_test::kHartreeEv,
                           100.0};
  constexpr int64_t b = scf_test::kMaxBfAtom;
  scf::atoms(in, scf::Arr4(m.rhoatom.data(), b, b, 2, m.nkind), scf::Arr4(m.qmtatom.data(), b, b, 2, m.nkind),
             foundation::Vec(eelept.data(), m.natom));
  std::remove(result.c_str());
  return m;
}

// r along the body diagonal (1,1,1)/sqrt(3), angstrom, for atoms at signed
// distances `along` from the origin.
std::vector<double> on_diagonal(const std::vector<double>& along) {
  std::vector<double> xyz;
  for (double r : along)
    for (int c = 0; c < 3; ++c) xyz.push_back(r / std::sqrt(3.0));
  return xyz;
}

}  // namespace

TEST(DisplacedScfEndings, RadicalWithoutDegenerateLevelPassesItsDensityTest) {
  const scf_test::Molecule m =
      prepared(scf_test::Molecule({7, 8, 8}, {0.0, 0.0, 0.0, 0.0, 1.10, 0.47, 0.0, -1.10, 0.47}, "6-31G", "B3LYP", 2));
  const std::vector<scf::ScfOutcome> runs = displaced_runs(scf::Method::ks, sd::IntegralMode::stored, m);
  ASSERT_EQ(runs.size(), 18u);
  for (size_t r = 0; r < runs.size(); ++r) {
    EXPECT_TRUE(runs[r].converged) << "run " << r;
    EXPECT_LT(runs[r].density_change, scf::kCloseStartTolerance) << "run " << r << " ended at cycle " << runs[r].cycles;
  }
}

TEST(DisplacedScfEndings, PiRadicalOnTheDiagonalConvergesWhileItsHoleTurns) {
  struct Case {
    const char* label;
    std::vector<int32_t> Z;
    std::vector<double> along;  // signed distances from the origin on the diagonal, angstrom
    const char* method;
    sd::IntegralMode mode;
  };
  const std::vector<double> oh{0.0, 0.97}, nco{-1.2644586215, -0.0634901673, 1.1540189195};
  for (const Case& c : {Case{"OH Kohn-Sham", {8, 1}, oh, "B3LYP", sd::IntegralMode::stored},
                        Case{"NCO Hartree-Fock, stored", {7, 6, 8}, nco, "HF", sd::IntegralMode::stored},
                        Case{"NCO Hartree-Fock, direct", {7, 6, 8}, nco, "HF", sd::IntegralMode::direct}}) {
    const std::string method(c.method);
    const scf_test::Molecule m = prepared(scf_test::Molecule(c.Z, on_diagonal(c.along), "6-31G", method, 2));
    const std::vector<scf::ScfOutcome> runs =
        displaced_runs(method == "HF" ? scf::Method::hf : scf::Method::ks, c.mode, m);
    for (size_t r = 0; r < runs.size(); ++r)
      EXPECT_TRUE(runs[r].converged) << c.label << ", run " << r << ": cycles " << runs[r].cycles << ", energy change "
                                     << runs[r].energy_change << ", density change " << runs[r].density_change;
  }
}
