// The contraction of the two-electron second derivatives (one quartet loop
// for every atom pair, one atom of each quartet by translational invariance)
// against the contraction of the pair matrices of scndvdrctxch,
// 1/2 sum_s P_s G''_s, built from the kernels of every pair of positions,
// for Hartree-Fock water: every row atom alone with the half and the full
// column range at the converged density, several rows at once at an
// open-shell density; the exact-exchange fractions of Hartree-Fock, a hybrid
// and a pure functional.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "secondderiv/second_derivative_coulomb_exchange.hpp"
#include "secondderiv/second_derivative_energy.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

// Converged Hartree-Fock water with every shell pair kept.
struct ConvergedWater {
  scf_test::Molecule m = scf_test::water("6-31GxC", "HF");
  std::vector<int32_t> shpairlist;
  ConvergedWater() {
    const std::string log = testing_support::scratch_path("scnd2e_row.log"),
                      txt = testing_support::scratch_path("scnd2e_row.txt");
    std::remove(log.c_str());
    std::remove(txt.c_str());
    m.run(log, txt, 10.0, {100, 0.7, 1.0e-9});
    shpairlist.resize(m.nshell * (m.nshell + 1) / 2);
    for (size_t k = 0; k < shpairlist.size(); ++k) shpairlist[k] = static_cast<int32_t>(k + 1);
  }
  gradient::DirectBasis direct() const {
    const int32_t npair = static_cast<int32_t>(shpairlist.size());
    return {{m.nbas, m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell), npair,
             foundation::CIVec(shpairlist.data(), npair), foundation::CIMat(m.tu.data(), 2, npair),
             foundation::CIMat(m.tp2pp.data(), 7, m.nshell), foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)},
            m.basis_view(),
            foundation::CMat(m.xyz.data(), 3, m.natom)};
  }
};

// 1/2 sum_s P_s G''_s(k) of atoms I and J from scndvdrctxch, k = 0..8.
std::vector<double> pair_matrices_contracted(int32_t I, int32_t J, const gradient::DirectBasis& in,
                                             const std::vector<double>& rho, double xfrac) {
  const int64_t n = in.pairs.nbas;
  std::vector<double> G(18 * n * n), pg(9, 0.0);
  secondderiv::scndvdrctxch(I, J, in, foundation::CArr3(rho.data(), n, n, 2), xfrac,
                            foundation::View<double, 4>(G.data(), 9, n, n, 2));
  for (int k = 0; k < 9; ++k)
    for (int64_t ps = 0; ps < 2 * n * n; ++ps) pg[k] += 0.5 * rho[ps] * G[k + 9 * ps];
  return pg;
}

}  // namespace

TEST(SecondDerivativeEnergy, RowEqualsThePairMatricesContracted) {
  const ConvergedWater w;
  const scf_test::Molecule& m = w.m;
  const gradient::DirectBasis in = w.direct();
  const int64_t n = m.nbas;
  const int32_t N = m.natom;
  const foundation::CArr3 rho(m.rho.data(), n, n, 2);
  std::vector<double> G(18 * n * n), row(9 * N);
  for (double xfrac : {1.0, 0.2, 0.0})
    for (int32_t I = 1; I <= N; ++I)
      for (int32_t first : {1, I}) {
        secondderiv::second_derivative_energy_row(I, first, in, rho, xfrac, foundation::Mat(row.data(), 9, N));
        for (int32_t J = 1; J <= N; ++J) {
          if (J >= first)
            secondderiv::scndvdrctxch(I, J, in, rho, xfrac, foundation::View<double, 4>(G.data(), 9, n, n, 2));
          for (int k = 0; k < 9; ++k) {
            double pg = 0.0;
            if (J >= first)
              for (int64_t ps = 0; ps < 2 * n * n; ++ps) pg += 0.5 * m.rho[ps] * G[k + 9 * ps];
            EXPECT_NEAR(row[k + 9 * (J - 1)], pg, 1.0e-9 * (1.0 + std::abs(pg)))
                << "xfrac " << xfrac << " row " << I << " column " << J << " first " << first << " k " << k + 1;
          }
        }
      }
}

// Rows 1 and 3 in one pass, row 2 not asked for (zero): the quartets shared by
// both rows serve both; alpha and beta densities differ and break the
// molecule's symmetry.
TEST(SecondDerivativeEnergy, SeveralRowsAtAnOpenShellDensity) {
  const ConvergedWater w;
  const gradient::DirectBasis in = w.direct();
  const int64_t n = w.m.nbas;
  const int32_t N = w.m.natom;
  std::vector<double> rho = w.m.rho;
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) {
      rho[i + n * j] *= 1.2 + 0.01 * (i + j);
      rho[n * n + i + n * j] *= 0.7;
    }
  const int32_t rows[] = {1, 3};
  std::vector<double> e2(9 * N * N);
  for (double xfrac : {1.0, 0.2, 0.0}) {
    secondderiv::second_derivative_energy(rows, in, foundation::CArr3(rho.data(), n, n, 2), xfrac,
                                          foundation::Arr3(e2.data(), 9, N, N));
    for (int32_t I = 1; I <= N; ++I)
      for (int32_t J = 1; J <= N; ++J) {
        std::vector<double> pg(9, 0.0);
        if (I != 2) pg = pair_matrices_contracted(I, J, in, rho, xfrac);
        for (int k = 0; k < 9; ++k)
          EXPECT_NEAR(e2[k + 9 * ((J - 1) + N * (I - 1))], pg[k], 1.0e-9 * (1.0 + std::abs(pg[k])))
              << "xfrac " << xfrac << " row " << I << " column " << J << " k " << k + 1;
      }
  }
}
