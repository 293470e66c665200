// The row contraction of the two-electron second derivatives (one quartet
// loop for every column atom) against the contraction of the pair matrices
// of scndvdrctxch, 1/2 sum_s P_s G''_s, for converged Hartree-Fock water:
// every row atom, the half and the full column range, and the exact-exchange
// fractions of Hartree-Fock, a hybrid and a pure functional.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "secondderiv/second_derivative_coulomb_exchange.hpp"
#include "secondderiv/second_derivative_energy.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

TEST(SecondDerivativeEnergy, RowEqualsThePairMatricesContracted) {
  scf_test::Molecule m = scf_test::water("6-31GxC", "HF");
  const std::string log = testing_support::scratch_path("scnd2e_row.log"),
                    txt = testing_support::scratch_path("scnd2e_row.txt");
  std::remove(log.c_str());
  std::remove(txt.c_str());
  m.run(log, txt, 10.0, {100, 0.7, 1.0e-9});
  const int64_t n = m.nbas;
  const int32_t N = m.natom, npair = m.nshell * (m.nshell + 1) / 2;
  std::vector<int32_t> shpairlist(npair);
  for (int32_t k = 0; k < npair; ++k) shpairlist[k] = k + 1;
  const gradient::DirectBasis in{{m.nbas, m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell), npair,
                                  foundation::CIVec(shpairlist.data(), npair), foundation::CIMat(m.tu.data(), 2, npair),
                                  foundation::CIMat(m.tp2pp.data(), 7, m.nshell),
                                  foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)},
                                 m.basis_view(),
                                 foundation::CMat(m.xyz.data(), 3, N)};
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
