// The nuclear coupled-perturbed rows against central differences (0.001
// angstrom) of the SCF state at displaced geometries (graddmtr_hf_fint),
// atom by atom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "secondderiv/displaced_derivatives.hpp"
#include "tests/secondderiv/cphf_fixture.hpp"

namespace {

using cphf_test::ConvergedMolecule;
using cphf_test::Rows;
using secondderiv::CArr4;

// The SCF settings of the reference and of every displaced run, with a tight
// energy threshold [eV].  The differences are only as good as the displaced
// SCFs, which stop at an RMS density change of 1e-8: in 6-31G the planar
// doublet CH3 converges slowly enough that this alone moves gdmtr by 2-5e-5,
// so the open shell is checked in STO-3G, where the same noise still reaches
// 5e-5 on some team sizes (a missing or wrong term moves it by far more).
constexpr scf::ScfSettings kScf{200, 0.7, 1.0e-11};

// The rows of atom `atom` by differences of displaced SCF runs.
Rows displaced_rows(const scf_test::Molecule& m, int32_t atom) {
  const int64_t nshpair = int64_t{m.nshell} * (m.nshell + 1) / 2, b = scf_test::kMaxBfAtom;
  const secondderiv::DisplacedSetup setup{0, kScf.maxiter, kScf.ratio, kScf.thresh, 1.0e20, 1.0e-12, 1.0e-6,
                                          m.natom, foundation::CIVec(m.nbfatm.data(), m.natom),
                                          foundation::CIVec(m.Z.data(), m.natom),
                                          foundation::CIVec(m.kind.data(), m.natom),
                                          foundation::CIVec(m.bfoff.data(), m.natom),
                                          scf::CArr4(m.rhoatom.data(), b, b, 2, m.nkind),
                                          scf::CArr4(m.qmtatom.data(), b, b, 2, m.nkind), m.nalpha, m.nbeta, m.nbas,
                                          m.basis_view(), foundation::CIMat(m.tu.data(), 2, nshpair),
                                          foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)};
  const int64_t n = m.nbas;
  Rows r(n);
  secondderiv::graddmtr_hf_fint(atom, setup, foundation::CMat(m.xyz.data(), 3, m.natom),
                                {foundation::Arr4(r.gdmtr.data(), 3, n, n, 2),
                                 foundation::Arr4(r.gwmtr.data(), 3, n, n, 2), foundation::Mat(r.gmurow.data(), 3, 3),
                                 foundation::Mat(r.galrow.data(), 3, 9)});
  return r;
}

double max_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

void compare_every_atom(const scf_test::Molecule& mol, const std::string& tag) {
  const ConvergedMolecule c = cphf_test::converge(mol, tag, kScf);
  const int64_t n = c.n();
  for (int32_t atom = 1; atom <= c.mol.natom; ++atom) {
    const std::vector<double> dg = c.dgmat(atom);
    Rows analytic(n);
    analytic.fail = secondderiv::graddmtr_hf_cphf(atom, 0, c.system(), CArr4(dg.data(), 3, n, n, 2), {},
                                                  analytic.view(n));
    ASSERT_EQ(analytic.fail, 0) << "atom " << atom;
    const Rows fd = displaced_rows(mol, atom);
    EXPECT_LT(max_difference(analytic.gdmtr, fd.gdmtr), 1.0e-4) << tag << " atom " << atom;
    EXPECT_LT(max_difference(analytic.gwmtr, fd.gwmtr), 2.0e-3) << tag << " atom " << atom;
    EXPECT_LT(max_difference(analytic.gmurow, fd.gmurow), 1.0e-4) << tag << " atom " << atom;
  }
}

TEST(NuclearCphfFiniteDifferences, ClosedShellWater) { compare_every_atom(cphf_test::water("6-31G"), "cphf_fd_water"); }

TEST(NuclearCphfFiniteDifferences, DoubletMethyl) { compare_every_atom(cphf_test::methyl("STO-3G"), "cphf_fd_ch3"); }

}  // namespace
