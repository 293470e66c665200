// The C shims of the field response against the typed procedures, and the
// counterpoise shims: stored and direct agree, _hehpl drops the second atom.
#include <gtest/gtest.h>

#include <vector>

#include "integrals/stored_integrals.hpp"
#include "response/field.h"
#include "response/polarizability.hpp"
#include "scf/job_drivers.h"
#include "support/scratch_path.hpp"
#include "tests/response/field_fixture.hpp"

namespace {

using response_test::ConvergedHf;

TEST(FieldCInterface, PolarizeShimsEqualTheTypedRoute) {
  const ConvergedHf& hf = response_test::water_631gs();
  const scf_test::Molecule& m = hf.mol;
  const response_test::IntegralSystem& s = hf.sys;
  const scf::StoredIntegrals in = s.stored();
  std::vector<double> typed(9), shim(9), entry(9);
  response::hf_polarize(hf.field_scf(in), m.nalpha, m.nbeta, in, hf.orbital_energies(), hf.orbitals(),
                        foundation::Mat(typed.data(), 3, 3));
  const int32_t maxiter = 200;
  const double ratio = 0.5, thresh = 1.0e-11;
  hf_polarize(&maxiter, &ratio, &thresh, &m.nalpha, &m.nbeta, &m.nbas, &m.north, &s.NofPair, s.bapairmap.data(),
              &m.nshell, m.shells.shltyp.data(), &s.NofShPair, s.shpairlist.data(), m.tu.data(), m.tp2pp.data(),
              m.pq2i.data(), m.X.data(), m.S.data(), m.T.data(), m.Vne.data(), m.dipint.data(), s.Vint.data(),
              m.gamma.data(), m.rho.data(), m.qmt.data(), hf.eorb.data(), hf.corb.data(), shim.data());
  const int32_t zero = 0;
  polarize("MP2       ", &maxiter, &ratio, &thresh, &maxiter, &ratio, &thresh, &m.natom, m.xyz.data(), &m.nalpha,
           &m.nbeta, &m.nbas, &m.north, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
           s.flag.data(), &s.NofShPair, s.shpairlist.data(), m.tu.data(), &s.NofPair, s.bapairmap.data(),
           m.pp2tp.data(), m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(),
           m.shells.ccoef.data(), &zero, nullptr, nullptr, m.X.data(), m.S.data(), m.T.data(), m.Vne.data(),
           m.dipint.data(), s.Vint.data(), m.gamma.data(), m.rho.data(), m.qmt.data(), hf.eorb.data(),
           hf.corb.data(), entry.data());
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(shim[k], typed[k], 1e-10) << k;
    EXPECT_NEAR(entry[k], typed[k], 1e-10) << k;
  }
}

// H2 in 6-31G: each atom in the basis of both; the two atoms are equivalent.
TEST(FieldCInterface, CounterpoiseStoredDirectAndSecondAtomDropped) {
  scf_test::Molecule m({1, 1}, {0.0, 0.0, 0.37, 0.0, 0.0, -0.37}, "6-31G", "HF");
  m.run(testing_support::scratch_path("cp_h2.log"), testing_support::scratch_path("cp_h2.txt"), 10.0);
  const response_test::IntegralSystem s(fixture::build("6-31G", m.Z, m.xyz), 1.0e20, false);
  const int64_t n = m.nbas;
  std::vector<double> vjdg(n * n);
  const int64_t np = s.shell_pairs(), nbp = n * (n + 1) / 2;
  const integrals::KeptPairs kept{s.NofShPair, foundation::CIVec(s.shpairlist.data(), np),
                                  foundation::CIMat(m.tu.data(), 2, np), s.NofPair,
                                  foundation::CIVec(s.bapairmap.data(), nbp), foundation::CIMat(m.pq2i.data(), n, n)};
  integrals::calcvjdg(s.m.coords(), s.m.view(), kept, foundation::Mat(vjdg.data(), n, n));
  const int32_t mhf = 60, mks = 0, m39 = 39, nkind = 1, unused = 0, ngrid = 0;
  const double rhf = 0.5, thf = 1.0e-10, ovlpcut = 1.0e20, drctcut = 0.0;
  std::vector<double> blocks(39 * 39 * 2, 0.0);
  double stored = 0.0, half = 0.0, direct = 0.0;
  counterpoise("HF        ", &mhf, &rhf, &thf, &mks, &rhf, &thf, &m39, &m.natom, m.nbfatm.data(), m.Z.data(),
               m.xyz.data(), &nkind, m.kind.data(), m.bfoff.data(), &m.nshell, m.shells.lmsh.data(),
               m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
               m.shells.expnt.data(), m.shells.ccoef.data(), &unused, &s.NofShPair, &unused, &s.NofPair, &m.nbas,
               &m.north, m.shells.shltyp.data(), m.sh2a.data(), s.shpairlist.data(), m.tu.data(), m.tp2pp.data(),
               m.pp2tp.data(), m.pq2i.data(), s.bapairmap.data(), s.flag.data(), &ngrid, nullptr, nullptr,
               blocks.data(), blocks.data(), m.S.data(), m.X.data(), m.T.data(), s.Vint.data(), &stored);
  counterpoise_hehpl("HF        ", &mhf, &rhf, &thf, &mks, &rhf, &thf, &m39, &m.natom, m.nbfatm.data(), m.Z.data(),
                     m.xyz.data(), &nkind, m.kind.data(), m.bfoff.data(), &m.nshell, m.shells.lmsh.data(),
                     m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                     m.shells.expnt.data(), m.shells.ccoef.data(), &unused, &s.NofShPair, &unused, &s.NofPair,
                     &m.nbas, &m.north, m.shells.shltyp.data(), m.sh2a.data(), s.shpairlist.data(), m.tu.data(),
                     m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), s.bapairmap.data(), s.flag.data(), &ngrid,
                     nullptr, nullptr, blocks.data(), blocks.data(), m.S.data(), m.X.data(), m.T.data(),
                     s.Vint.data(), &half);
  counterpoise_direct("HF        ", &mhf, &rhf, &thf, &mks, &rhf, &thf, &ovlpcut, &drctcut, &m39, &m.natom,
                      m.nbfatm.data(), m.Z.data(), m.xyz.data(), &nkind, m.kind.data(), m.bfoff.data(), &m.nshell,
                      m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                      m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &unused, &s.NofShPair,
                      &m.nbas, &m.north, m.shells.shltyp.data(), m.sh2a.data(), s.shpairlist.data(), m.tu.data(),
                      m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), s.flag.data(), &ngrid, nullptr, nullptr,
                      blocks.data(), blocks.data(), m.S.data(), m.X.data(), m.T.data(), vjdg.data(), &direct);
  // A hydrogen atom in its own 6-31G basis is -0.498233 hartree; the partner's
  // functions can only lower it.
  EXPECT_LT(stored / 2.0, -0.498232 * 27.21138504118464);
  EXPECT_NEAR(half, stored / 2.0, 1e-9);
  EXPECT_NEAR(direct, stored, 1e-8);
}

}  // namespace
