// The Hartree-Fock gradient that optimize_mole computes for a "gradient" job:
// water against an independent program, central differences of the SCF
// energy (closed and open shell, five- and six-function d), the translational
// and rotational sum rules, stored against integral-direct SCF, one density
// at 1 and 8 threads, the screened one-pass two-electron term against the
// per-atom derivative Fock matrices and against the unscreened pass, and the
// screen's bound against every derivative integral.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gradient/hf_gradient.hpp"
#include "gradient/derivative_quartet.hpp"
#include "gradient/two_electron_gradient.hpp"
#include "scf/two_electron_accumulate.hpp"
#include "tests/gradient/xc_fixture.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using scf_test::Molecule;

constexpr double kStoredRam = 10.0;
constexpr double kDirectRam = 1.0e-9;
const scf::ScfSettings kTight{200, 0.7, 1.0e-11};  // eV: noise far below the difference step

// Emol [eV] of a single point; the gradient job also fills m.grad.
double emol(Molecule& m, const std::string& job = "energy", double ram = kStoredRam) {
  const double e = xc_test::quiet_scf([&] {
    return m.run(xc_test::fresh_scratch("hfgrad_log"), xc_test::fresh_scratch("hfgrad_txt"), ram, kTight,
                 {0, 0.5, 1.0e-9}, job);
  });
  return e * scf_test::kHartreeEv;
}

// The gradient job of `base` against central differences of Emol for the
// listed components.
void expect_finite_differences(const Molecule& base, const xc_test::Components& components, double tolerance,
                               const char* label) {
  Molecule m = base;
  emol(m, "gradient");
  xc_test::expect_emol_differences(base, m.grad, components, tolerance, label,
                                   [](Molecule& d) { return emol(d); });
}

// Sum over atoms of g, and of R x g (the torque of the gradient).
void expect_sum_rules(const Molecule& m, const char* label) {
  double force[3]{}, torque[3]{};
  for (int a = 0; a < m.natom; ++a) {
    const double* r = &m.xyz[3 * a];
    const double* g = &m.grad[3 * a];
    for (int c = 0; c < 3; ++c) force[c] += g[c];
    torque[0] += r[1] * g[2] - r[2] * g[1];
    torque[1] += r[2] * g[0] - r[0] * g[2];
    torque[2] += r[0] * g[1] - r[1] * g[0];
  }
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(force[c], 0.0, 1.0e-7) << label;
    EXPECT_NEAR(torque[c], 0.0, 1.0e-5) << label;
  }
}

Molecule distorted_water(const std::string& basis) { return xc_test::distorted_water(basis, "HF"); }

Molecule methyl() { return xc_test::distorted_methyl("6-31Gx", "HF"); }  // doublet, pyramidalised and unequal

// Water RHF with six-function d at the geometry of the reference, against
// psi4 1.3.2 (pk integrals, converged to 1e-10; hartree/bohr converted with
// 27.21138504118464/0.529177210903).
TEST(HartreeFockGradient, WaterMatchesReferenceProgram) {
  Molecule m = scf_test::water("6-31GxC", "HF");
  emol(m, "gradient");
  const double want[9] = {0.0, 0.0, 0.79936124, 0.0, 0.40918676, -0.39968062, 0.0, -0.40918676, -0.39968062};
  for (int i = 0; i < 9; ++i) {
    if (i % 3 == 0)
      EXPECT_LT(std::fabs(m.grad[i]), 1.0e-8) << i;
    else
      EXPECT_NEAR(m.grad[i], want[i], 1.0e-5) << i;
  }
}

TEST(HartreeFockGradient, ClosedShellAgainstFiniteDifferences) {
  for (const char* basis : {"6-31GxC", "6-31Gx"}) {
    const Molecule w = distorted_water(basis);
    expect_finite_differences(w, xc_test::all_components(3), 1.0e-5, basis);
  }
}

TEST(HartreeFockGradient, OpenShellAgainstFiniteDifferences) {
  expect_finite_differences(methyl(), xc_test::all_components(4), 1.0e-5, "CH3");
  const Molecule o2({8, 8}, {0.0, 0.0, 0.6037, 0.0, 0.0, -0.6037}, "6-31GxC", "HF", 3);
  expect_finite_differences(o2, {{3, 1}}, 1.0e-5, "O2");
}

TEST(HartreeFockGradient, SumRulesClosedAndOpenShell) {
  Molecule w = distorted_water("6-31Gx"), ch3 = methyl();
  emol(w, "gradient");
  emol(ch3, "gradient");
  expect_sum_rules(w, "water");
  expect_sum_rules(ch3, "CH3");
}

TEST(HartreeFockGradient, StoredAndDirectScfGiveOneGradient) {
  Molecule stored = methyl(), direct = methyl();
  emol(stored, "gradient", kStoredRam);
  emol(direct, "gradient", kDirectRam);
  for (size_t i = 0; i < stored.grad.size(); ++i) EXPECT_NEAR(stored.grad[i], direct.grad[i], 1.0e-6) << i;
}

// The per-atom entry on the converged density of m (the pair lists of its
// geometry rebuilt here).
struct AtomGradients {
  xc_test::KeptShellPairs pairs;
  gradient::HfGradientInput in;

  explicit AtomGradients(const Molecule& m) : pairs(m) {
    const int32_t nshell = m.nshell, n = m.nbas;
    const int64_t nshpair = pairs.shpairlist.size();
    const integrals::BasisView b = m.basis_view();
    in = {m.natom, foundation::CIVec(m.Z.data(), m.natom),
          {{n, nshell, b.shltyp, pairs.kept, foundation::CIVec(pairs.shpairlist.data(), nshpair),
            foundation::CIMat(m.tu.data(), 2, nshpair), b.tp2pp, foundation::CIMat(m.pq2i.data(), n, n)},
           b, foundation::CMat(m.xyz.data(), 3, m.natom)},
          foundation::CArr3(m.rho.data(), n, n, 2), foundation::CArr3(m.qmt.data(), n, n, 2)};
  }
};

// One converged density, the gradient of every atom with 1 and with 8
// threads, through the per-atom entry and through the one-pass molecule
// route that the job uses.
TEST(HartreeFockGradient, ThreadCountAndRouteDoNotChangeTheResult) {
  Molecule w = distorted_water("6-31GxC"), ch3 = methyl();
  for (Molecule* m : {&w, &ch3}) {
    emol(*m, "gradient");
    const AtomGradients atoms(*m);
    std::vector<double> all(3 * m->natom);
    gradient::grademol_hf_all(atoms.in, foundation::Mat(all.data(), 3, m->natom));
    for (int32_t a = 1; a <= m->natom; ++a) {
      const auto on = [&](int threads) {
        const xc_test::ThreadCount team(threads);
        return gradient::grademol_hf_sub(a, atoms.in);
      };
      const gradient::Triple one = on(1), eight = on(8);
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(one[c], eight[c], 1.0e-10) << a;
        EXPECT_NEAR(one[c], all[3 * (a - 1) + c], 1.0e-10) << a;
        EXPECT_NEAR(one[c], m->grad[3 * (a - 1) + c], 1.0e-10) << a;
      }
    }
  }
}

// The screened pass of every atom against half the contraction of the
// per-atom derivative Fock matrix (gradvdrctxch, no screen), for Hartree-Fock,
// hybrid and pure-functional exchange fractions, on molecules where the
// screen drops quartets: two waters 7 angstrom apart (six-function d), the
// CH3 doublet beside a far water (open shell, five-function d) and a water
// whose hydrogens carry pure p shells (quartets with them take the split-part
// route, the rest the joint kernels).
TEST(HartreeFockGradient, ScreenedPassMatchesPerAtomDerivativeFock) {
  constexpr double kEvPerAngstromInAu = 51.42206520175958;
  const std::vector<double> w = {0.03, -0.02, 0.11, 0.05, 0.78, -0.44, -0.06, -0.73, -0.50};
  std::vector<double> dimer = w, beside = {0.01, 0.02, 0.05, 1.07, 0.03, -0.12, -0.55, 0.95, -0.08, -0.50, -0.92, -0.15};
  for (int k = 0; k < 9; ++k) dimer.push_back(w[k] + (k % 3 == 0 ? 7.0 : 0.0));
  for (int k = 0; k < 9; ++k) beside.push_back(w[k] + (k % 3 == 2 ? 6.5 : 0.0));
  Molecule cases[] = {Molecule({8, 1, 1, 8, 1, 1}, dimer, "6-31GxC", "HF"),
                      Molecule({6, 1, 1, 1, 8, 1, 1}, beside, "6-31Gx", "HF", 2),
                      Molecule({8, 1, 1}, w, "6-31GxxC", "HF")};
  for (Molecule& m : cases) {
    emol(m);
    const AtomGradients atoms(m);
    const int64_t n = m.nbas;
    std::vector<double> dg(6 * n * n), pass(3 * m.natom);
    for (double xfrac : {1.0, 0.2, 0.0}) {
      const gradient::QuartetCount count =
          gradient::two_electron_gradient(atoms.in.direct, atoms.in.rho, xfrac, foundation::Mat(pass.data(), 3, m.natom));
      EXPECT_LT(count.computed, count.pairs_of_pairs) << "the screen drops quartets";
      for (int32_t a = 1; a <= m.natom; ++a) {
        const foundation::View<double, 4> dgmat(dg.data(), 3, n, n, 2);
        gradient::gradvdrctxch(a, atoms.in.direct, atoms.in.rho, xfrac, dgmat);
        for (int c = 1; c <= 3; ++c) {
          double want = 0.0;
          for (int64_t q = 1; q <= n; ++q)
            for (int64_t p = 1; p <= n; ++p)
              want += 0.5 * (atoms.in.rho(p, q, 1) * dgmat(c, p, q, 1) + atoms.in.rho(p, q, 2) * dgmat(c, p, q, 2));
          EXPECT_NEAR(pass[3 * (a - 1) + c - 1], want, 1.0e-9 * kEvPerAngstromInAu)
              << m.natom << " atoms, xfrac " << xfrac << ", atom " << a << ", direction " << c;
        }
      }
    }
  }
}

// The screen against the unscreened pass (cut 0) for Hartree-Fock and hybrid
// exchange fractions, on molecules where derivative integrals outgrow their
// integrals: HBr (tight core exponents, 3-21G) beside a water, a propane in
// STO-3G, the CH3 doublet beside a water (open shell, five-function d) and
// two waters 4 angstrom apart (six-function d).
TEST(HartreeFockGradient, ScreenKeepsForcesOfTheUnscreenedPass) {
  constexpr double kEvPerAngstromInAu = 51.42206520175958;
  const std::vector<double> w = {0.03, -0.02, 0.11, 0.05, 0.78, -0.44, -0.06, -0.73, -0.50};
  const auto shifted = [&](std::vector<double> r, int axis, double by) {
    for (int k = 0; k < 9; ++k) r.push_back(w[k] + (k % 3 == axis ? by : 0.0));
    return r;
  };
  Molecule cases[] = {
      Molecule({35, 1, 8, 1, 1}, shifted({0.0, 0.0, 0.0, 0.02, 0.03, 1.42}, 2, 3.6), "3-21G", "HF"),
      Molecule({6, 6, 6, 1, 1, 1, 1, 1, 1, 1, 1},
               {0.0, 0.59, 0.0, 1.27, -0.26, 0.0, -1.27, -0.26, 0.01, 0.0, 1.24, 0.88, 0.0, 1.25, -0.88,
                1.29, -0.91, 0.89, 1.29, -0.91, -0.89, 2.18, 0.36, 0.0, -1.29, -0.91, 0.89, -1.29, -0.91, -0.89,
                -2.17, 0.36, 0.02},
               "STO-3G", "HF"),
      Molecule({6, 1, 1, 1, 8, 1, 1},
               shifted({0.01, 0.02, 0.05, 1.07, 0.03, -0.12, -0.55, 0.95, -0.08, -0.50, -0.92, -0.15}, 2, 4.5),
               "6-31Gx", "HF", 2),
      Molecule({8, 1, 1, 8, 1, 1}, shifted(w, 0, 4.0), "6-31GxC", "HF")};
  for (Molecule& m : cases) {
    emol(m);
    const AtomGradients atoms(m);
    std::vector<double> pass(3 * m.natom), every(3 * m.natom);
    for (double xfrac : {1.0, 0.2}) {
      const gradient::QuartetCount count =
          gradient::two_electron_gradient(atoms.in.direct, atoms.in.rho, xfrac, foundation::Mat(pass.data(), 3, m.natom));
      gradient::two_electron_gradient(atoms.in.direct, atoms.in.rho, xfrac, foundation::Mat(every.data(), 3, m.natom),
                                      0.0);
      EXPECT_LT(count.computed, count.pairs_of_pairs) << "the screen drops quartets";
      for (size_t k = 0; k < pass.size(); ++k)
        EXPECT_NEAR(pass[k], every[k], 1.0e-8 * kEvPerAngstromInAu) << m.natom << " atoms, xfrac " << xfrac << ", " << k;
    }
  }
}

// Every derivative integral of every quartet of kept pairs, for every atom,
// against the screen's bound from the pair factors: HBr (tight core
// exponents, 3-21G) and the CH3 doublet (five-function d).  The derivative
// integrals reach 17 (HBr) and 9 (CH3) per angstrom times the plain Schwarz
// product, which therefore bounds neither.
TEST(HartreeFockGradient, PairFactorsBoundEveryDerivativeIntegral) {
  Molecule cases[] = {
      Molecule({35, 1}, {0.0, 0.0, 0.0, 0.02, 0.03, 1.42}, "3-21G", "HF"), methyl()};
  for (Molecule& m : cases) {
    emol(m);
    const AtomGradients atoms(m);
    const gradient::DirectBasis& in = atoms.in.direct;
    const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
    const std::vector<gradient::PairFactors> f = gradient::pair_factors(in, shells);
    gradient::DerivativeScratch scratch;
    std::vector<double> dvint(3 * 7 * 7 * 7 * 7);
    for (int64_t x = 1; x <= in.pairs.NofShPair; ++x)
      for (int64_t y = x; y <= in.pairs.NofShPair; ++y) {
        const auto [P, Q] = scf::detail::kept_pair(in.pairs, x);
        const auto [R, S] = scf::detail::kept_pair(in.pairs, y);
        const integrals::PreparedShell* const q[4] = {&shells[P - 1], &shells[Q - 1], &shells[R - 1], &shells[S - 1]};
        const int32_t atom[4] = {q[0]->atom, q[1]->atom, q[2]->atom, q[3]->atom};
        const gradient::PairFactors &a = f[x - 1], &b = f[y - 1];
        const double centre[4] = {a.centre[0] * b.schwarz, a.centre[1] * b.schwarz, a.schwarz * b.centre[0],
                                  a.schwarz * b.centre[1]};
        const double bound = gradient::atom_bound(atom, centre);
        for (int32_t A : atom) {
          gradient::derivative_block(A, in.xyz, q, dvint.data(), scratch);
          double most = 0.0;
          for (double v : dvint) most = std::max(most, std::fabs(v));
          // The factors' central differences are good to 1e-5; a quartet on
          // one atom has derivative zero by cancellation, up to rounding.
          EXPECT_LE(most, bound * (1.0 + 1.0e-5) + 1.0e-12 * (centre[0] + centre[1] + centre[2] + centre[3]))
              << "quartet " << P << " " << Q << " " << R << " " << S << ", atom " << A;
        }
      }
  }
}

}  // namespace
