// The Hartree-Fock start density: free-atom blocks for molecules, the
// core-Hamiltonian guess for one atom or without blocks, rescaling at later
// geometries.
#include <gtest/gtest.h>

#include <vector>

#include "scf/start_potential.hpp"
#include "tests/scf/pair_fixture.hpp"

namespace {

using namespace scf_test;

// natom one-function atoms with S = 1 and a diagonal core Hamiltonian whose
// levels rise with the function index; every atom of kind 1 with the block
// (alpha 0.8, beta 0.2).  maxiter 0: no potential is built.
struct ManyAtoms {
  int32_t natom;
  std::vector<int32_t> nbfatm, Z, kind, bfoff;
  std::vector<double> S, T, Vne, X, rhoatom, qmtatom, gamma, rho, qmt;
  explicit ManyAtoms(int32_t n)
      : natom(n), nbfatm(n, 1), Z(n, 1), kind(n, 1), bfoff(n), S(n * n, 0.0), T(S), Vne(S), X(S),
        rhoatom(2, 0.0), qmtatom(2, 0.0), gamma(2 * n * n, 7.0), rho(2 * n * n, 0.0), qmt(2 * n * n, 0.0) {
    for (int32_t i = 0; i < n; ++i) {
      bfoff[i] = i;
      S[i + n * i] = X[i + n * i] = 1.0;
      T[i + n * i] = -10.0 + i;
    }
    rhoatom = {0.8, 0.2};
    qmtatom = {-1.0, -2.0};
  }
  void start(int32_t iopt, int32_t nalpha, int32_t nbeta) {
    const int32_t n = natom;
    const scf::StartAtoms atoms{iopt,
                                natom,
                                foundation::CIVec(nbfatm.data(), n),
                                foundation::CIVec(Z.data(), n),
                                foundation::CIVec(kind.data(), n),
                                foundation::CIVec(bfoff.data(), n),
                                scf::CArr4(rhoatom.data(), 1, 1, 2, 1),
                                scf::CArr4(qmtatom.data(), 1, 1, 2, 1),
                                nalpha,
                                nbeta,
                                {},
                                {},
                                {},
                                {}};
    const scf::OneElectron one{CMat(S.data(), n, n), CMat(T.data(), n, n), CMat(Vne.data(), n, n), n,
                               CMat(X.data(), n, n)};
    scf::hf_start(atoms, one, scf::TwoElectronSource{}, false, Arr3(gamma.data(), n, n, 2),
                  Arr3(rho.data(), n, n, 2), Arr3(qmt.data(), n, n, 2));
  }
  double P(int32_t i, int s) const { return rho[(i - 1) + natom * (i - 1) + natom * natom * (s - 1)]; }
};

TEST(HfStart, FreeAtomBlocksForMoleculesCoreGuessOtherwise) {
  ManyAtoms blocks(3);
  blocks.start(1, 2, 1);
  // Spin-averaged blocks (0.5 each) scaled to the counts.
  EXPECT_NEAR(blocks.P(1, 1), 2.0 / 3.0, 1e-14);
  EXPECT_NEAR(blocks.P(3, 2), 1.0 / 3.0, 1e-14);

  // One atom, or blocks without electrons (a host that computed none): the
  // aufbau density of the core Hamiltonian, gamma zero without a build.
  for (int32_t natom : {1, 3}) {
    ManyAtoms core(natom);
    if (natom == 3) core.rhoatom = {0.0, 0.0};
    core.start(1, 1, 1);
    EXPECT_EQ(core.P(1, 1), 1.0);
    if (natom == 3) {
      EXPECT_EQ(core.P(2, 1), 0.0);
    }
    for (double g : core.gamma) EXPECT_EQ(g, 0.0);
  }

  // A later geometry rescales the density it is given.
  ManyAtoms later(3);
  later.rho[0] = later.rho[4] = 2.0;  // alpha trace 4
  later.start(2, 2, 0);
  EXPECT_NEAR(later.P(1, 1), 1.0, 1e-14);
  EXPECT_NEAR(later.P(2, 1), 1.0, 1e-14);
}

}  // namespace
