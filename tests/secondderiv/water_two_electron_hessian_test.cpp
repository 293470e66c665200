// The two-electron Hessian term of Hartree-Fock water at fixed density,
// 1/2 sum_s P_s G''_s with the full exchange, against psi4 1.3.2 (RHF/6-31G*,
// converged to 1e-11; ao_tei_deriv2 contracted with its density,
// hartree/bohr^2 times 97.17361999809833, confirmed by finite differences)
// for the atom pairs (O, H1) and (O, O), with six- and five-function d.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "secondderiv/second_derivative_coulomb_exchange.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

constexpr double kStoredRam = 10.0;  // GB: stored integrals
constexpr double kTolerance = 2e-3;  // eV/angstrom^2

struct Reference {
  const char* basis;
  int32_t I, J;
  std::vector<int> k;  // elements i + 3(j-1)
  std::vector<double> PG;
};

std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("scnd2e_" + tag);
  std::remove(name.c_str());
  return name;
}

}  // namespace

TEST(WaterHessianTerms, TwoElectronTermMatchesReference) {
  const Reference refs[] = {
      {"6-31GxC", 1, 2, {1, 5, 9, 6, 8}, {220.846766, 57.774561, 137.862951, 120.425571, 117.459834}},
      {"6-31GxC", 1, 1, {1, 5, 9}, {-441.693532, -115.549121, -275.725902}},
      {"6-31Gx", 1, 2, {1, 5, 9, 6, 8}, {219.009719, 57.150192, 136.030476, 119.450051, 117.083557}},
  };
  for (const char* basis : {"6-31GxC", "6-31Gx"}) {
    scf_test::Molecule m = scf_test::water(basis, "HF");
    m.run(temp_name("water.log"), temp_name("water.txt"), kStoredRam, {100, 0.7, 1.0e-9});
    const int64_t n = m.nbas;
    const int32_t npair = m.nshell * (m.nshell + 1) / 2;
    std::vector<int32_t> shpairlist(npair);
    for (int32_t k = 0; k < npair; ++k) shpairlist[k] = k + 1;
    const gradient::DirectBasis in{{m.nbas, m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell), npair,
                                    foundation::CIVec(shpairlist.data(), npair),
                                    foundation::CIMat(m.tu.data(), 2, npair),
                                    foundation::CIMat(m.tp2pp.data(), 7, m.nshell),
                                    foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)},
                                   m.basis_view(),
                                   foundation::CMat(m.xyz.data(), 3, m.natom)};
    for (const Reference& r : refs) {
      if (std::string(r.basis) != basis) continue;
      std::vector<double> G(9 * n * n * 2);
      secondderiv::scndvdrctxch(r.I, r.J, in, foundation::CArr3(m.rho.data(), n, n, 2), 1.0,
                                foundation::View<double, 4>(G.data(), 9, n, n, 2));
      for (size_t e = 0; e < r.k.size(); ++e) {
        const int k = r.k[e] - 1;
        double pg = 0.0;
        for (int64_t ps = 0; ps < 2 * n * n; ++ps) pg += 0.5 * m.rho[ps] * G[k + 9 * ps];
        EXPECT_NEAR(pg, r.PG[e], kTolerance) << basis << " 1/2 P.G'' (" << r.I << "," << r.J << ") k " << k + 1;
      }
    }
  }
}
