// The nuclear coupled-perturbed solver: the one-spin form against the
// two-spin iteration, a sum rule, the responses that cannot be formed, the
// Raman refusal, the C entry point, the joint solve of several atoms and
// the symmetric J/K build it iterates with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "gradient/one_electron_derivatives.hpp"
#include "secondderiv/nuclear_cphf_blocks.hpp"
#include "secondderiv/secondderiv.h"
#include "tests/secondderiv/cphf_fixture.hpp"

namespace {

using cphf_test::ConvergedMolecule;
using cphf_test::Rows;
using secondderiv::CArr4;

// The SCF runs once, at the first call, and the tests share its result. The reference is const, so
// a test that needs other orbital energies copies them and points its own CphfSystem at the copy.
const ConvergedMolecule& water() {
  static const ConvergedMolecule c = cphf_test::converge(cphf_test::water("6-31G"), "cphf_water");
  return c;
}

// The largest absolute deviation of any element, 0 for empty input. The loop follows the length of
// a, so b must be at least as long.
double max_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

// The comparison is exact, with no tolerance: a failed solve must hand back true zeros in all four
// arrays, and a NaN counts as nonzero.
bool all_zero(const Rows& r) {
  for (const auto* v : {&r.gdmtr, &r.gwmtr, &r.gmurow, &r.galrow})
    if (std::any_of(v->begin(), v->end(), [](double x) { return x != 0.0; })) return false;
  return true;
}

// The system is passed apart from the molecule so that a test can change the orbital energies
// while the derivative integrals still come from the converged molecule. Atom numbers start at 1,
// and the property mask is 0.
Rows solve(const ConvergedMolecule& c, int32_t atom, const secondderiv::CphfSystem& sys) {
  const int64_t n = c.n();
  const std::vector<double> dg = c.dgmat(atom);
  Rows r(n);
  r.fail = secondderiv::graddmtr_hf_cphf(atom, 0, sys, CArr4(dg.data(), 3, n, n, 2), {}, r.view(n));
  return r;
}

// Each atom is solved twice on the same input: through the general entry, which may choose the
// one-spin form, and through the two-spin iteration called directly, which also reports its
// iteration count.
TEST(NuclearCphf, ClosedShellTakesTheOneSpinFormAndMatchesTheTwoSpinIteration) {
  const ConvergedMolecule& c = water();
  // The length of one spin's part and so the offset of spin 2: water in 6-31G has 13 basis
  // functions, which gives 3 * 13 * 13 = 507.
  const int64_t n = c.n(), block = 3 * n * n;
  for (int32_t atom = 1; atom <= c.mol.natom; ++atom) {
    const std::vector<double> dg = c.dgmat(atom);
    const Rows restricted = solve(c, atom, c.system());
    Rows forced(n);
    int32_t iterations = 0;
    forced.fail = secondderiv::graddmtr_hf_cphf_uhf(atom, 0, c.system(), CArr4(dg.data(), 3, n, n, 2), {},
                                                    forced.view(n), &iterations);
    ASSERT_EQ(restricted.fail, 0);
    ASSERT_EQ(forced.fail, 0);
    EXPECT_GT(iterations, 5);  // a real iteration, not the start amplitudes
    // The one-spin form copies spin 1 into spin 2.
    EXPECT_TRUE(std::equal(restricted.gdmtr.begin(), restricted.gdmtr.begin() + block,
                           restricted.gdmtr.begin() + block));
    EXPECT_TRUE(std::equal(restricted.gwmtr.begin(), restricted.gwmtr.begin() + block,
                           restricted.gwmtr.begin() + block));
    // The two forms are separate iterations, so they agree to about their convergence and not to
    // rounding, unlike the copied spins above.
    EXPECT_LT(max_difference(restricted.gdmtr, forced.gdmtr), 1.0e-6) << "atom " << atom;
    // W is P weighted by orbital energies, so its tolerance carries the
    // largest of them (the oxygen core, near -560 eV) in eV.
    EXPECT_LT(max_difference(restricted.gwmtr, forced.gwmtr), 1.0e-6 * std::abs(c.eorb[0])) << "atom " << atom;
    EXPECT_LT(max_difference(restricted.gmurow, forced.gmurow), 1.0e-6) << "atom " << atom;
    // No Raman row is asked for with mask 0, so galrow must be exactly zero.
    EXPECT_TRUE(std::all_of(restricted.galrow.begin(), restricted.galrow.end(), [](double x) { return x == 0.0; }));
  }
}

TEST(NuclearCphf, DensityDerivativeKeepsTheElectronCount) {
  // N_s = tr(P_s S) is fixed: tr(dP_s S) + tr(P_s dS) = 0 per spin and
  // direction, to the SCF's convergence of rho.  Hydrogen 1 moves in the
  // molecular plane (y, z), where the terms do not vanish one by one.
  const ConvergedMolecule& c = water();
  const int64_t n = c.n();
  const secondderiv::CphfSystem sys = c.system();
  // The atom number here and in the gradmtrx call below must be the same, since the sum rule joins
  // the density response and the overlap derivative of one displacement.
  const Rows r = solve(c, 2, sys);
  ASSERT_EQ(r.fail, 0);
  std::vector<double> ds(3 * n * n), dt(ds), dv(ds), dm(9 * n * n);
  // Only the overlap derivative ds is read afterwards. The call takes the other three arrays as
  // outputs as well, so they need their full sizes.
  gradient::gradmtrx(2, sys.natom, sys.Zatom, sys.xyz, static_cast<int32_t>(n), sys.basis,
                     foundation::Arr3(ds.data(), 3, n, n), foundation::Arr3(dt.data(), 3, n, n),
                     foundation::Arr3(dv.data(), 3, n, n), foundation::Arr4(dm.data(), 3, n, n, 3));
  const foundation::CArr3 dS(ds.data(), 3, n, n);
  const CArr4 dP(r.gdmtr.data(), 3, n, n, 2);
  for (int32_t s = 1; s <= 2; ++s)
    for (int32_t k = 2; k <= 3; ++k) {
      // The sum alone would also vanish if both terms were zero. The scale adds up the absolute
      // parts of the first term, so its lower bound shows that two real contributions cancel.
      double sum = 0.0, scale = 0.0;
      for (int64_t q = 1; q <= n; ++q)
        for (int64_t p = 1; p <= n; ++p) {
          sum += dP(k, p, q, s) * sys.S(q, p) + sys.rho(p, q, s) * dS(k, q, p);
          scale += std::abs(dP(k, p, q, s) * sys.S(q, p));
        }
      EXPECT_GT(scale, 1.0e-3);
      EXPECT_NEAR(sum, 0.0, 1.0e-7) << "spin " << s << " direction " << k;
    }
}

// Three ways to have no response, one found from the orbital count, one from the energies and one
// only during the iteration. Each must end with fail = 1 and rows of zeros, so that a caller gets
// no partial result.
TEST(NuclearCphf, NoResponseWithoutVirtualOrbitalsWithADegenerateGapOrOnDivergence) {
  // Triplet H2 in STO-3G: both alpha orbitals occupied, no alpha virtual.
  const ConvergedMolecule h2 = cphf_test::converge(
      scf_test::Molecule({1, 1}, {0.0, 0.0, 0.37, 0.0, 0.0, -0.37}, "STO-3G", "HF", 3), "cphf_h2");
  // STO-3G gives H2 two orbitals, so two alpha electrons leave 2 - 2 = 0 virtual ones. Without
  // this the case would not test what it is meant to.
  ASSERT_EQ(h2.mol.nalpha, 2);
  const Rows none = solve(h2, 1, h2.system());
  EXPECT_EQ(none.fail, 1);
  EXPECT_TRUE(all_zero(none));

  // Water with its lowest virtual level moved onto the highest occupied one.
  const ConvergedMolecule& c = water();
  std::vector<double> eorb = c.eorb;
  const int64_t n = c.n();
  // With zero-based indices the lowest virtual level of a spin is at nalpha and the highest
  // occupied one at nalpha - 1: for water's five electron pairs, 5 and 4. The gap becomes 0.5e-8
  // eV. Both spins change alike to keep the shell closed, and nalpha serves both.
  for (int32_t s = 0; s < 2; ++s) eorb[s * n + c.mol.nalpha] = eorb[s * n + c.mol.nalpha - 1] + 0.5e-8;
  secondderiv::CphfSystem sys = c.system();
  // This is a view of the local vector, not of water's energies, so eorb must stay alive and keep
  // its buffer until the solve is done.
  sys.eorb = foundation::CMat(eorb.data(), n, 2);
  const Rows degenerate = solve(c, 1, sys);
  EXPECT_EQ(degenerate.fail, 1);
  EXPECT_TRUE(all_zero(degenerate));

  // Every virtual level 0.01 eV above the highest occupied one: the response
  // overwhelms the gaps and the iteration runs away.
  eorb = c.eorb;
  // All virtual levels collapse onto one value, not just the lowest as before. The gap of 0.01 eV
  // is two million times the degenerate one above.
  for (int32_t s = 0; s < 2; ++s)
    for (int64_t a = c.mol.nalpha; a < n; ++a) eorb[s * n + a] = eorb[s * n + c.mol.nalpha - 1] + 0.01;
  sys.eorb = foundation::CMat(eorb.data(), n, 2);
  const Rows diverged = solve(c, 1, sys);
  EXPECT_EQ(diverged.fail, 1);
  EXPECT_TRUE(all_zero(diverged));
}

TEST(NuclearCphf, CEntryPointsAgreeWithTheTypedSolver) {
  const ConvergedMolecule& c = water();
  const scf_test::Molecule& m = c.mol;
  const int64_t n = c.n();
  // These are named constants because the C interface takes every scalar by address. The mask
  // differs from the 0 used by the typed solve, yet the rows compared below must agree.
  const int32_t atom = 3, propmask = 1;
  const std::vector<double> dg = c.dgmat(atom);
  const Rows typed = solve(c, atom, c.system());
  Rows full(n), twin(n);
  graddmtr_hf_cphf(&atom, &propmask, &m.natom, m.Z.data(), m.xyz.data(), &m.nalpha, &m.nbeta, &m.nbas, &c.NofPair,
                   &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &c.NofShPair, c.shpairlist.data(), m.tu.data(),
                   m.tp2pp.data(), m.pq2i.data(), c.bapairmap.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                   m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(),
                   m.shells.ccoef.data(), c.Vint.data(), m.dipint.data(), m.S.data(), m.rho.data(), c.eorb.data(),
                   c.corb.data(), dg.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, full.gdmtr.data(), full.gwmtr.data(), full.gmurow.data(), full.galrow.data(),
                   &full.fail);
  // The one-spin entry takes no beta electron count and one null argument fewer, nine against ten.
  // The other arguments keep the order of the call above.
  graddmtr_hf_cphf_rhf(&atom, &propmask, &m.natom, m.Z.data(), m.xyz.data(), &m.nalpha, &m.nbas, &c.NofPair,
                       &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &c.NofShPair, c.shpairlist.data(),
                       m.tu.data(), m.tp2pp.data(), m.pq2i.data(), c.bapairmap.data(), m.shells.lmsh.data(),
                       m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                       m.shells.expnt.data(), m.shells.ccoef.data(), c.Vint.data(), m.dipint.data(), m.S.data(),
                       m.rho.data(), c.eorb.data(), c.corb.data(), dg.data(), nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, twin.gdmtr.data(), twin.gwmtr.data(),
                       twin.gmurow.data(), twin.galrow.data(), &twin.fail);
  for (const Rows* r : {&full, &twin}) {
    EXPECT_EQ(r->fail, 0);
    // Equal to rounding: the threads of the J/K build merge in any order.
    EXPECT_LT(max_difference(r->gdmtr, typed.gdmtr), 1.0e-10);
    // W holds orbital energies in eV as factors, so its rounding errors are larger than those of P
    // and it gets a wider tolerance.
    EXPECT_LT(max_difference(r->gwmtr, typed.gwmtr), 1.0e-8);
    EXPECT_LT(max_difference(r->gmurow, typed.gmurow), 1.0e-10);
    EXPECT_TRUE(std::all_of(r->galrow.begin(), r->galrow.end(), [](double x) { return x == 0.0; }));
  }
}

TEST(NuclearCphf, JointSolveOfEveryAtomEqualsTheSolvesOneByOne) {
  // Closed-shell water (one-spin form) and the doublet methyl (two spins);
  // then water with a degenerate gap, where every atom of the group fails.
  const ConvergedMolecule ch3 = cphf_test::converge(cphf_test::methyl("6-31G"), "cphf_methyl");
  // The same degenerate gap as in the failure test, made on a copy. The view set below points into
  // this vector, which therefore has to outlive the loop over the cases.
  std::vector<double> degenerate = water().eorb;
  const int64_t nw = water().n();
  for (int32_t s = 0; s < 2; ++s)
    degenerate[s * nw + water().mol.nalpha] = degenerate[s * nw + water().mol.nalpha - 1] + 0.5e-8;
  secondderiv::CphfSystem gapless = water().system();
  gapless.eorb = foundation::CMat(degenerate.data(), nw, 2);
  // Each case names the molecule, the system to solve and the fail value expected of every atom.
  // The molecule gives sizes and derivative integrals, the system the energies, so the third case
  // can pair plain water with the altered levels.
  const struct {
    const ConvergedMolecule* c;
    secondderiv::CphfSystem sys;
    int32_t fail;
  } cases[] = {{&water(), water().system(), 0}, {&ch3, ch3.system(), 0}, {&water(), gapless, 1}};
  for (const auto& k : cases) {
    const ConvergedMolecule& c = *k.c;
    const int64_t n = c.n();
    std::vector<std::vector<double>> dg;
    std::vector<Rows> joint;
    std::vector<secondderiv::AtomRequest> requests;
    std::vector<int32_t> atoms;
    // Counting down gives 3, 2, 1 for water, so entry a of the results belongs to atoms[a] and not
    // to atom a + 1. A solver that filed its results by atom number would fail.
    for (int32_t atom = c.mol.natom; atom >= 1; --atom) atoms.push_back(atom);  // any order
    for (int32_t atom : atoms) {
      dg.push_back(c.dgmat(atom));
      joint.emplace_back(n);
    }
    // The requests hold views into dg and joint, so they are built only after both vectors have
    // reached their final length. Growing a vector can relocate its elements and leave earlier
    // views pointing at old storage.
    for (size_t a = 0; a < atoms.size(); ++a)
      requests.push_back({atoms[a], CArr4(dg[a].data(), 3, n, n, 2), {}, joint[a].view(n)});
    // The start value -1 is neither success nor failure, so an atom whose flag is never written
    // fails the check below.
    std::vector<int32_t> fails(atoms.size(), -1);
    secondderiv::graddmtr_hf_cphf_atoms(0, k.sys, requests, fails.data());
    for (size_t a = 0; a < atoms.size(); ++a) {
      const Rows alone = solve(c, atoms[a], k.sys);
      EXPECT_EQ(fails[a], k.fail) << "atom " << atoms[a];
      EXPECT_EQ(alone.fail, k.fail) << "atom " << atoms[a];
      // In the degenerate case the joint rows are checked for zeros and the comparison is skipped,
      // since there is no response to compare.
      if (k.fail) {
        EXPECT_TRUE(all_zero(joint[a]));
        continue;
      }
      EXPECT_LT(max_difference(joint[a].gdmtr, alone.gdmtr), 1.0e-10) << "atom " << atoms[a];
      EXPECT_LT(max_difference(joint[a].gwmtr, alone.gwmtr), 1.0e-8) << "atom " << atoms[a];
      EXPECT_LT(max_difference(joint[a].gmurow, alone.gmurow), 1.0e-10) << "atom " << atoms[a];
    }
  }
}

// The symmetric build may rely on D(k,p,q) = D(k,q,p), so the random slices are made to obey it
// exactly. The general build then serves as the reference on the same input.
TEST(NuclearCphf, SymmetricJkEqualsTheGeneralBuildOnSymmetricSlices) {
  const ConvergedMolecule& c = water();
  const int64_t n = c.n(), block = 3 * n * n;
  const scf::StoredIntegrals ints = c.stored();
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> d(2 * block), jg(d.size()), kg(d.size()), js(d.size()), ks(d.size());
  for (int32_t c2 = 0; c2 < 2; ++c2)
    for (int64_t q = 1; q <= n; ++q)
      for (int64_t p = 1; p <= q; ++p)
        for (int32_t k = 1; k <= 3; ++k) {
          const double x = u(gen);
          // Each draw goes to (p,q) and its mirror, and on the diagonal both writes hit the same
          // element. With 13 basis functions, k = 1, p = 1, q = 2 of the first slice goes to
          // offsets 39 and 3. Every direction and slice draws its own values.
          d[c2 * block + (k - 1) + 3 * ((p - 1) + n * (q - 1))] = x;
          d[c2 * block + (k - 1) + 3 * ((q - 1) + n * (p - 1))] = x;
        }
  // Splits one vector into two views of block elements each without copying, so the builds write
  // straight into jg, kg, js and ks.
  const auto slices = [&](std::vector<double>& v) {
    return std::vector<foundation::Arr3>{foundation::Arr3(v.data(), 3, n, n), foundation::Arr3(v.data() + block, 3, n, n)};
  };
  const std::vector<foundation::CArr3> D{foundation::CArr3(d.data(), 3, n, n),
                                         foundation::CArr3(d.data() + block, 3, n, n)};
  const auto JG = slices(jg), KG = slices(kg), JS = slices(js), KS = slices(ks);
  secondderiv::constructjk_slices(ints, 2, D.data(), JG.data(), KG.data());
  secondderiv::constructjk_symmetric_slices(ints, 2, D.data(), JS.data(), KS.data());
  // The comparison by absolute value finds the element of largest size, whatever its sign. It is
  // taken from J and sets the tolerance for K too.
  const double scale = std::abs(*std::max_element(jg.begin(), jg.end(), [](double a, double b) {
    return std::abs(a) < std::abs(b);
  }));
  // A bound above 1 shows that the general build gave real numbers; two empty results would agree
  // trivially.
  EXPECT_GT(scale, 1.0);
  // The tolerance is relative because both builds add many products in different orders, and the
  // rounding grows with the size of the sums.
  EXPECT_LT(max_difference(js, jg), 1.0e-12 * scale);
  EXPECT_LT(max_difference(ks, kg), 1.0e-12 * scale);
}

}  // namespace
