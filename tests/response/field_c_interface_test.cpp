// The C shims of the field response against the typed procedures, and the
// counterpoise shims: stored and direct agree, _hehpl drops the second atom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "integrals/stored_integrals.hpp"
#include "response/field.h"
#include "response/polarizability.hpp"
#include "scf/job_drivers.h"
#include "support/expect_stop.h"
#include "support/scratch_path.hpp"
#include "tests/response/field_fixture.hpp"

namespace {

using response_test::ConvergedHf;

// The typed hf_polarize, its C shim and the polarize entry all start from the same converged
// water. The entry is called with MP2 as the theory, yet must return the same tensor as the two
// Hartree-Fock calls.
TEST(FieldCInterface, PolarizeShimsEqualTheTypedRoute) {
  const ConvergedHf& hf = response_test::water_631gs();
  const scf_test::Molecule& m = hf.mol;
  const response_test::IntegralSystem& s = hf.sys;
  const scf::StoredIntegrals in = s.stored();
  std::vector<double> typed(9), shim(9), entry(9);
  response::hf_polarize(hf.field_scf(in), m.nalpha, m.nbeta, in, hf.orbital_energies(), hf.orbitals(),
                        foundation::Mat(typed.data(), 3, 3));
  // ConvergedHf::field_scf puts the same three values into the typed route. They must stay equal,
  // or the routes may stop at different points and miss the 1e-10 bound.
  const int32_t maxiter = 200;
  const double ratio = 0.5, thresh = 1.0e-11;
  hf_polarize(&maxiter, &ratio, &thresh, &m.nalpha, &m.nbeta, &m.nbas, &m.north, &s.NofPair, s.bapairmap.data(),
              &m.nshell, m.shells.shltyp.data(), &s.NofShPair, s.shpairlist.data(), m.tu.data(), m.tp2pp.data(),
              m.pq2i.data(), m.X.data(), m.S.data(), m.T.data(), m.Vne.data(), m.dipint.data(), s.Vint.data(),
              m.gamma.data(), m.rho.data(), m.qmt.data(), hf.eorb.data(), hf.corb.data(), shim.data());
  const int32_t zero = 0;
  // The iteration limit, ratio and threshold go in twice because the entry takes two sets; with
  // equal sets the comparison does not depend on which one it uses.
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

// The closed-shell entry and the general entry on a closed shell are one
// solve: equal outputs (the general entry copies U into beta).
TEST(FieldCInterface, ClosedShellCphfEntriesAreOneSolve) {
  const ConvergedHf& hf = response_test::water_631gs();
  const scf_test::Molecule& m = hf.mol;
  const response_test::IntegralSystem& s = hf.sys;
  const int64_t n = m.nbas, nv = n - m.nalpha;
  // fail starts at -1 so that an entry which never writes it cannot pass the check for 0.
  struct Outputs {
    std::vector<double> Ua, Ub, dpdf, epq, ep;
    int32_t fail = -1;
  };
  // Amplitudes are virtual by occupied for three directions; the 6 in the other sizes is two spins
  // by three directions. Water with 5 occupied of 19 functions gives 3 * 14 * 5 = 210 amplitudes.
  // One nv serves both spins only because the shell is closed.
  const auto outputs = [&] {
    return Outputs{std::vector<double>(3 * nv * m.nalpha), std::vector<double>(3 * nv * m.nalpha),
                   std::vector<double>(6 * n * n), std::vector<double>(6 * n * n), std::vector<double>(6 * n)};
  };
  Outputs general = outputs(), closed = outputs();
  dervdmtr_hf_cphf(&m.nalpha, &m.nbeta, &m.nbas, &s.NofPair, s.bapairmap.data(), &m.nshell, m.shells.shltyp.data(),
                   &s.NofShPair, s.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.dipint.data(),
                   s.Vint.data(), hf.eorb.data(), hf.corb.data(), general.Ua.data(), general.Ub.data(),
                   general.dpdf.data(), general.epq.data(), general.ep.data(), &general.fail);
  // This entry takes neither nbeta nor a beta amplitude array, so closed.Ub keeps its zeros and is
  // left out of the comparisons below.
  dervdmtr_cphf_rhf(&m.nalpha, &m.nbas, &s.NofPair, s.bapairmap.data(), &m.nshell, m.shells.shltyp.data(),
                    &s.NofShPair, s.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.dipint.data(),
                    s.Vint.data(), hf.eorb.data(), hf.corb.data(), closed.Ua.data(), closed.dpdf.data(),
                    closed.epq.data(), closed.ep.data(), &closed.fail);
  EXPECT_EQ(general.fail, 0);
  EXPECT_EQ(closed.fail, 0);
  EXPECT_EQ(general.Ua, general.Ub);
  // Two runs of one solve differ only by the order of the threads' sums.
  for (const auto& [got, want] : {std::pair{&general.Ua, &closed.Ua}, std::pair{&general.dpdf, &closed.dpdf},
                                  std::pair{&general.epq, &closed.epq}, std::pair{&general.ep, &closed.ep}}) {
    // The bound is relative to the largest reference element: a largest value of 4 allows 4e-12.
    // An all-zero reference would demand exact equality.
    double scale = 0.0;
    for (double x : *want) scale = std::max(scale, std::fabs(x));
    for (size_t i = 0; i < want->size(); ++i) ASSERT_NEAR((*got)[i], (*want)[i], 1e-12 * scale) << i;
  }
}

// A converged molecule with every pair kept, and its counterpoise sum by the
// C shims (stored or direct, with or without the second atom).
struct CpSystem {
  scf_test::Molecule m;
  response_test::IntegralSystem s;
  // The edge of 39 must match m39 in eatoms_cp, which passes this one zeroed buffer for two
  // successive arguments.
  std::vector<double> vjdg, blocks = std::vector<double>(39 * 39 * 2, 0.0);
  CpSystem(std::vector<int32_t> z, std::vector<double> xyz, int32_t mult)
      : m(z, xyz, "6-31G", "HF", mult), s(fixture::build("6-31G", z, xyz), 1.0e20, false) {
    m.run(testing_support::scratch_path("cp.log"), testing_support::scratch_path("cp.txt"), 10.0);
    // np and nbp are the lengths of the full lists. H2 in 6-31G has n = 4, so nbp = 4 * 5 / 2 = 10
    // unordered function pairs. The numbers of pairs kept travel separately, in NofShPair and
    // NofPair.
    const int64_t n = m.nbas, np = s.shell_pairs(), nbp = n * (n + 1) / 2;
    vjdg.assign(n * n, 0.0);
    const integrals::KeptPairs kept{s.NofShPair, foundation::CIVec(s.shpairlist.data(), np),
                                    foundation::CIMat(m.tu.data(), 2, np), s.NofPair,
                                    foundation::CIVec(s.bapairmap.data(), nbp), foundation::CIMat(m.pq2i.data(), n, n)};
    // Only the direct shims take vjdg; the stored ones take s.Vint in its place.
    integrals::calcvjdg(s.m.coords(), s.m.view(), kept, foundation::Mat(vjdg.data(), n, n));
  }
  // The result is in eV, as the H2 test's comparison with hartree times 27.2114 shows. Callers pad
  // theory with blanks to ten characters.
  double eatoms_cp(const char* theory, bool direct, bool hehpl) {
    // A zero ngrid goes with the two null pointers that follow it in both calls. ovlpcut repeats
    // the 1.0e20 that s was built with, so the direct shims get the same cut as the pair lists.
    const int32_t mhf = 60, mks = 0, m39 = 39, nkind = m.nkind, unused = 0, ngrid = 0;
    const double r = 0.5, t = 1.0e-10, ovlpcut = 1.0e20, drctcut = 0.0;
    double e = 0.0;
    const auto& sh = m.shells;
    // Within a branch both shims share one argument list, so the conditional can pick the function
    // first. Between branches the lists differ: direct takes two cuts and vjdg, stored takes
    // NofPair, bapairmap and Vint.
    if (direct)
      (hehpl ? counterpoise_direct_hehpl : counterpoise_direct)(
          theory, &mhf, &r, &t, &mks, &r, &t, &ovlpcut, &drctcut, &m39, &m.natom, m.nbfatm.data(), m.Z.data(),
          m.xyz.data(), &nkind, m.kind.data(), m.bfoff.data(), &m.nshell, sh.lmsh.data(), sh.kcntr.data(),
          sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(), sh.ccoef.data(), &unused,
          &s.NofShPair, &m.nbas, &m.north, sh.shltyp.data(), m.sh2a.data(), s.shpairlist.data(), m.tu.data(),
          m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), s.flag.data(), &ngrid, nullptr, nullptr, blocks.data(),
          blocks.data(), m.S.data(), m.X.data(), m.T.data(), vjdg.data(), &e);
    else
      (hehpl ? counterpoise_hehpl : counterpoise)(
          theory, &mhf, &r, &t, &mks, &r, &t, &m39, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &nkind,
          m.kind.data(), m.bfoff.data(), &m.nshell, sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(),
          sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(), sh.ccoef.data(), &unused, &s.NofShPair, &unused,
          &s.NofPair, &m.nbas, &m.north, sh.shltyp.data(), m.sh2a.data(), s.shpairlist.data(), m.tu.data(),
          m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), s.bapairmap.data(), s.flag.data(), &ngrid, nullptr,
          nullptr, blocks.data(), blocks.data(), m.S.data(), m.X.data(), m.T.data(), s.Vint.data(), &e);
    return e;
  }
};

// H2 in 6-31G: each atom in the basis of both; the two atoms are equivalent.
TEST(FieldCInterface, CounterpoiseStoredDirectAndSecondAtomDropped) {
  CpSystem h2({1, 1}, {0.0, 0.0, 0.37, 0.0, 0.0, -0.37}, 1);
  // This sum over both atoms is the reference for the other three variants. Its half must lie
  // below -0.498232 * 27.2114 = -13.5576 eV, a bound 1e-6 hartree above the lone atom's energy,
  // which leaves room for rounding.
  const double stored = h2.eatoms_cp("HF        ", false, false);
  // A hydrogen atom in its own 6-31G basis is -0.498233 hartree; the partner's
  // functions can only lower it.
  EXPECT_LT(stored / 2.0, -0.498232 * 27.21138504118464);
  EXPECT_NEAR(h2.eatoms_cp("HF        ", false, true), stored / 2.0, 1e-9);
  EXPECT_NEAR(h2.eatoms_cp("HF        ", true, false), stored, 1e-8);
  EXPECT_NEAR(h2.eatoms_cp("HF        ", true, true), stored / 2.0, 1e-8);
}

// Integral-direct MP2 has no correlation energy for an atom beyond hydrogen:
// the run stops instead of summing an unset energy.
TEST(FieldCInterface, DirectCounterpoiseRefusesMp2BeyondHydrogen) {
  // Helium is the atom beyond hydrogen here. The Hartree-Fock run happens in the constructor,
  // outside EXPECT_STOPS, so a stop during setup cannot pass for the expected one.
  CpSystem heh({2, 1}, {0.0, 0.0, 0.75, 0.0, 0.0, -0.75}, 2);
  EXPECT_STOPS(heh.eatoms_cp("MP2       ", true, false), "Should not come here in counterpoise_Direct.");
}

}  // namespace
