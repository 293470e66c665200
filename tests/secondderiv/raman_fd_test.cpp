// The analytic polarizability derivative of the nuclear response against
// central differences (0.001 angstrom) of the coupled-perturbed
// polarizability of SCFs at displaced geometries, atom by atom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "response/polarizability.hpp"
#include "tests/secondderiv/cphf_fixture.hpp"
#include "vibration/raman_dgpe.hpp"
#include "vibration/raman_preparation.hpp"

namespace {

using cphf_test::ConvergedMolecule;
using cphf_test::Rows;
using foundation::CArr3;
using foundation::CMat;
using secondderiv::CArr4;

constexpr scf::ScfSettings kScf{200, 0.7, 1.0e-11};
constexpr double kStep = 0.001;  // angstrom

response::FieldScf field_scf(const ConvergedMolecule& c, const scf::StoredIntegrals& in) {
  const scf_test::Molecule& m = c.mol;
  const int64_t n = c.n();
  scf::TwoElectronSource src;
  src.stored = &in;
  return {"hf_weext",
          scf::Method::hf,
          kScf.maxiter,
          kScf.ratio,
          kScf.thresh,
          src,
          nullptr,
          CMat(m.S.data(), n, n),
          CMat(m.T.data(), n, n),
          CMat(m.Vne.data(), n, n),
          m.north,
          CMat(m.X.data(), n, n),
          CArr3(m.dipint.data(), n, n, 3),
          CArr3(m.gamma.data(), n, n, 2),
          CArr3(m.rho.data(), n, n, 2),
          CArr3(m.qmt.data(), n, n, 2),
          CArr3()};
}

// The coupled-perturbed polarizability (3,3) [angstrom^3] of a converged molecule.
std::vector<double> polarizability(const ConvergedMolecule& c) {
  const scf::StoredIntegrals in = c.stored();
  const int64_t n = c.n();
  std::vector<double> a(9);
  response::hf_polarize(field_scf(c, in), c.mol.nalpha, c.mol.nbeta, in, CMat(c.eorb.data(), n, 2),
                        CArr3(c.corb.data(), n, n, 2), foundation::Mat(a.data(), 3, 3));
  return a;
}

// galrow (3,3,3) of every atom by differences: d alpha(i,j) / d x(atom,k).
std::vector<double> displaced_galrow(const scf_test::Molecule& mol, int32_t atom, const std::string& tag) {
  std::vector<double> g(27);
  for (int32_t k = 1; k <= 3; ++k) {
    std::vector<double> a[2];
    for (int sign = 0; sign < 2; ++sign) {
      scf_test::Molecule m = mol;
      m.xyz[3 * (atom - 1) + k - 1] += sign == 0 ? kStep : -kStep;
      a[sign] = polarizability(cphf_test::converge(m, tag + "_d", kScf));
    }
    for (int m = 0; m < 9; ++m) g[(k - 1) + 3 * m] = (a[0][m] - a[1][m]) / (2.0 * kStep);
  }
  return g;
}

// The rows of one atom through the solver, with the Raman terms; `solver`
// picks the entry (the generic one or the two-spin iteration).
template <class Solver>
Rows analytic_rows(const ConvergedMolecule& c, const vibration::RamanField& field, int32_t atom, Solver solver) {
  const int64_t n = c.n();
  const scf::StoredIntegrals in = c.stored();
  const gradient::DirectBasis basis{in.pairs, c.mol.basis_view(), CMat(c.mol.xyz.data(), 3, c.mol.natom)};
  const vibration::RamanFieldDerivatives d = vibration::raman_dgpe(atom, basis, field.pe.data(), field.pee.data());
  secondderiv::RamanFieldInputs inputs = field.inputs();
  inputs.dgpe = d.dgpe.data();
  inputs.dgpee = d.dgpee.data();
  const std::vector<double> dg = c.dgmat(atom);
  Rows r(n);
  r.fail = solver(atom, 4, c.system(), CArr4(dg.data(), 3, n, n, 2), inputs, r.view(n));
  return r;
}

struct Fixture {
  ConvergedMolecule c;
  vibration::RamanField field;
};

Fixture prepare(const scf_test::Molecule& mol, const std::string& tag) {
  ConvergedMolecule c = cphf_test::converge(mol, tag, kScf);
  const scf::StoredIntegrals in = c.stored();
  const int64_t n = c.n();
  vibration::RamanField field = vibration::raman_preparation(field_scf(c, in), c.mol.nalpha, c.mol.nbeta, in,
                                                             CMat(c.eorb.data(), n, 2), CArr3(c.corb.data(), n, n, 2));
  return {std::move(c), std::move(field)};
}

int32_t generic(int32_t atom, int32_t propmask, const secondderiv::CphfSystem& sys, CArr4 dg,
                const secondderiv::RamanFieldInputs& in, const secondderiv::AtomResponse& out) {
  return secondderiv::graddmtr_hf_cphf(atom, propmask, sys, dg, in, out);
}

int32_t two_spin(int32_t atom, int32_t propmask, const secondderiv::CphfSystem& sys, CArr4 dg,
                 const secondderiv::RamanFieldInputs& in, const secondderiv::AtomResponse& out) {
  return secondderiv::graddmtr_hf_cphf_uhf(atom, propmask, sys, dg, in, out);
}

// The given atoms against differences within 2e-3 angstrom^2, galrow exactly
// symmetric in the field directions; with every atom listed also the
// translational sums near zero.
void compare_atoms(const scf_test::Molecule& mol, const std::string& tag, const std::vector<int32_t>& atoms) {
  const Fixture f = prepare(mol, tag);
  std::vector<double> sum(27, 0.0);
  for (int32_t atom : atoms) {
    const Rows r = analytic_rows(f.c, f.field, atom, generic);
    ASSERT_EQ(r.fail, 0) << tag << " atom " << atom;
    for (int32_t j = 1; j <= 3; ++j)
      for (int32_t i = 1; i <= 3; ++i)
        for (int32_t k = 1; k <= 3; ++k)
          EXPECT_EQ(r.galrow[(k - 1) + 3 * (i - 1) + 9 * (j - 1)], r.galrow[(k - 1) + 3 * (j - 1) + 9 * (i - 1)]);
    const std::vector<double> fd = displaced_galrow(mol, atom, tag);
    for (int e = 0; e < 27; ++e) {
      EXPECT_NEAR(r.galrow[e], fd[e], 2.0e-3) << tag << " atom " << atom << " element " << e;
      sum[e] += r.galrow[e];
    }
  }
  if (static_cast<int32_t>(atoms.size()) == mol.natom) {
    for (int e = 0; e < 27; ++e) EXPECT_NEAR(sum[e], 0.0, 1.0e-5) << tag << " translational sum " << e;
  }
}

// Every atom of closed-shell water (the one-spin path).
TEST(RamanFiniteDifferences, Water) { compare_atoms(cphf_test::water("6-31G"), "raman_water", {1, 2, 3}); }

// Every atom of the doublet CH3 (the two-spin path).
TEST(RamanFiniteDifferences, DoubletMethyl) {
  compare_atoms(cphf_test::methyl("STO-3G"), "raman_ch3", {1, 2, 3, 4});
}

// Water at the RHF/6-31G* minimum (Cartesian d) against psi4's polarizability
// derivatives [angstrom^2]: the O z row and the H1 y row.
TEST(RamanReference, WaterAtItsMinimum) {
  const scf_test::Molecule mol({8, 1, 1},
                               {0.0, 0.0, 0.108572170071, 0.0, 0.754066423314, -0.464836085035, 0.0,
                                -0.754066423314, -0.464836085035},
                               "6-31GxC", "HF");
  const Fixture f = prepare(mol, "raman_water_star");
  struct Expected {
    int32_t atom, k, i, j;
    double value;
  };
  const Expected expected[] = {{1, 3, 1, 1, -0.0844}, {1, 3, 2, 2, 1.5107}, {1, 3, 3, 3, 1.5191},
                               {2, 2, 2, 2, 1.3473},  {2, 2, 3, 3, 0.2800}, {2, 2, 2, 3, -0.6598}};
  const Rows rows[2] = {analytic_rows(f.c, f.field, 1, generic), analytic_rows(f.c, f.field, 2, generic)};
  for (const Expected& e : expected)
    EXPECT_NEAR(rows[e.atom - 1].galrow[(e.k - 1) + 3 * (e.i - 1) + 9 * (e.j - 1)], e.value, 2.0e-3)
        << "atom " << e.atom << " direction " << e.k << " alpha(" << e.i << "," << e.j << ")";
}

// The closed-shell path (one spin, counted twice) against the two-spin
// iteration on the same water.
TEST(RamanClosedShell, OneSpinEqualsTwoSpins) {
  const Fixture f = prepare(cphf_test::water("6-31G"), "raman_water_rhf");
  for (int32_t atom = 1; atom <= 2; ++atom) {
    const Rows one = analytic_rows(f.c, f.field, atom, generic), two = analytic_rows(f.c, f.field, atom, two_spin);
    for (int e = 0; e < 27; ++e) EXPECT_NEAR(one.galrow[e], two.galrow[e], 1.0e-6) << "atom " << atom << " " << e;
  }
}

// Without the Raman bit galrow stays exactly zero.
TEST(RamanClosedShell, NoRamanBitLeavesGalrowZero) {
  const ConvergedMolecule c = cphf_test::converge(cphf_test::water("STO-3G"), "raman_water_off", kScf);
  const int64_t n = c.n();
  const std::vector<double> dg = c.dgmat(1);
  for (int32_t mask : {0, 3, 8}) {
    Rows r(n);
    ASSERT_EQ(secondderiv::graddmtr_hf_cphf(1, mask, c.system(), CArr4(dg.data(), 3, n, n, 2), {}, r.view(n)), 0);
    for (double g : r.galrow) EXPECT_EQ(g, 0.0) << "propmask " << mask;
  }
}

}  // namespace
