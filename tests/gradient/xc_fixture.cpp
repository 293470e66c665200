/*
 * Runs one SCF per test molecule and keeps its density matrix, grid, basis values and point
 * densities, from which the exchange-correlation energies and their gradient terms are evaluated.
 * The energy functions take displaced centres, points or nuclei as arguments while the density
 * matrix stays fixed, so a test can difference one dependence at a time. The gradient terms use
 * the reference geometry. Atoms and directions are numbered from 1 at these interfaces, and
 * functional names are passed on as 10-character fields.
 */
#include "tests/gradient/xc_fixture.hpp"

#include "foundation/fixed_text.hpp"

namespace xc_test {

using foundation::CArr3;
using foundation::CMat;

namespace {

constexpr double kStoredRam = 10.0;  // GB

}  // namespace

XcSystem::XcSystem(scf_test::Molecule mol) : m(std::move(mol)) {
  // The order matters: density_on_points needs the density matrix left by the SCF and the basis
  // values, and these in turn need the grid points.
  m.run(fresh_scratch("xcgrad_scf.log"), fresh_scratch("xcgrad_scf.txt"), kStoredRam, {200, 0.5, 1.0e-8});
  flags.assign(int64_t{m.nshell} * m.nshell, 1);
  molecular_grid(m.xyz, sxyz, wght);
  baslist = basis_on_points(m, m.xyz, sxyz);
  srho = density_on_points(m, m.rho, baslist);
}

grid::ShellsOnAtoms XcSystem::shells(const Coords& centres) const { return shells_on_atoms(m, centres); }

grid::AtomicGrids XcSystem::grids(const Coords& nuclei) const { return atomic_grids(m, nuclei); }

// The result is built from pointers into this object's vectors, so the XcSystem should outlive its
// use.
gradient::XcGridDensity XcSystem::density() const {
  const int64_t n = m.nbas, ng = m.ngrid;
  return {CArr3(m.rho.data(), n, n, 2), ng, CMat(sxyz.data(), 3, ng), foundation::CVec(wght.data(), ng),
          CArr3(baslist.data(), 4, ng, n), CMat(srho.data(), 8, ng)};
}

void XcSystem::molecular_grid(const Coords& nuclei, Coords& points, std::vector<double>& weights) const {
  // The qualifier is required: inside the class the plain name finds this member, not the free
  // function with the extra molecule argument.
  xc_test::molecular_grid(m, nuclei, points, weights);
}

double XcSystem::exc(std::string_view dfname, const Coords& centres, const Coords& points,
                     const std::vector<double>& weights) const {
  const int64_t ng = static_cast<int64_t>(weights.size());
  // The basis is evaluated anew at the given centres and points, but contracted with the unchanged
  // m.rho, so the orbital response does not enter the energy.
  const std::vector<double> dens = density_on_points(m, m.rho, basis_on_points(m, centres, points));
  const std::string name = field(dfname);
  double e[3];
  grid::energyexc(ng, foundation::CVec(weights.data(), ng), CMat(dens.data(), 8, ng),
                  foundation::CField(name.data(), 10), xfrac(dfname), e);
  return e[0];
}

double XcSystem::weighted_exc(std::string_view dfname, const Coords& nuclei) const {
  const grid::ExcRoutine f = grid::select_functional(field(dfname)).e;
  const double x = xfrac(dfname);
  const CMat at(nuclei.data(), 3, m.natom);
  double sum = 0.0;
  for (int32_t b = 1; b <= m.natom; ++b)
    for (int32_t i = 1; i <= m.nsmplpt[b - 1]; ++i) {
      // Points are numbered through the whole molecule from 1: if 100 points precede atom b, its
      // first is p = 101, with coordinates from sxyz[300] and densities from srho[800].
      const int64_t p = m.naccmpt[b - 1] + i;
      const double* r = &sxyz[3 * (p - 1)];
      double e[3];
      f(&srho[8 * (p - 1)], &x, e);
      // This weight belongs to the atomic grid and is shared by atoms of one kind. Only the fuzzy
      // factor depends on nuclei, since the point r stays at its reference position.
      const double w = m.wghtpt[grid::kMaxAtomicPoints * (m.kind[b - 1] - 1) + (i - 1)];
      sum += e[0] * w * grid::fuzzy(m.natom, at, b, {r[0], r[1], r[2]});
    }
  return sum;
}

gradient::Triple XcSystem::potential(int32_t A, std::string_view dfname) const {
  const std::string name = field(dfname);
  return gradient::gradexchcorr(A, shells(m.xyz), foundation::CIMat(m.a2sh.data(), 2, m.natom),
                                foundation::CIMat(flags.data(), m.nshell, m.nshell), density(),
                                foundation::CField(name.data(), 10), xfrac(dfname));
}

gradient::Triple XcSystem::weight(int32_t A, std::string_view dfname) const {
  const int64_t ng = m.ngrid;
  std::vector<double> gx(ng), gy(ng), gz(ng);
  // The weight derivatives of every point must be filled in before gradweightexc combines them
  // with the stored densities.
  grid::gradweight(A, grids(m.xyz), foundation::Vec(gx.data(), ng), foundation::Vec(gy.data(), ng),
                   foundation::Vec(gz.data(), ng));
  const std::string name = field(dfname);
  return gradient::gradweightexc(foundation::CField(name.data(), 10), xfrac(dfname), ng,
                                 foundation::CVec(gx.data(), ng), foundation::CVec(gy.data(), ng),
                                 foundation::CVec(gz.data(), ng), CMat(srho.data(), 8, ng));
}

gradient::Triple XcSystem::motion(int32_t A, std::string_view dfname) const {
  const std::string name = field(dfname);
  return gradient::gradgridexc(A, shells(m.xyz), CArr3(m.rho.data(), m.nbas, m.nbas, 2), grids(m.xyz),
                               foundation::CField(name.data(), 10), xfrac(dfname));
}

XcSystem water() {
  return XcSystem(scf_test::Molecule({8, 1, 1}, {0.02, -0.03, 0.11, 0.05, 0.79, -0.44, -0.07, -0.71, -0.50},
                                     "6-31G", "HF"));
}

XcSystem methyl() {
  return XcSystem(scf_test::Molecule(
      {6, 1, 1, 1}, {0.01, -0.02, 0.03, 1.10, 0.03, 0.05, -0.52, 0.95, -0.06, -0.56, -0.91, 0.09}, "6-31G", "HF", 2));
}

// Each system is built on its first request and lives until the program ends, so the SCF is not
// repeated and the reference stays valid. Any name other than "water" gives methyl.
const XcSystem& shared(std::string_view molecule) {
  if (molecule == "water") {
    static const XcSystem w = water();
    return w;
  }
  static const XcSystem c = methyl();
  return c;
}

// Names not listed here, pure functionals and misspellings alike, give 0.
double xfrac(std::string_view dfname) {
  if (dfname == "OP") return 1.0;
  if (dfname == "B3LYP" || dfname == "B3LYP3" || dfname == "B3LYP5" || dfname == "B1OP") return 0.2;
  return 0.0;
}

std::string field(std::string_view dfname) { return foundation::padded(dfname, 10); }

Coords moved(const Coords& xyz, int32_t A, int c, double d) {
  Coords r = xyz;
  // Both A and c count from 1: A = 2, c = 3 changes element 5.
  r[3 * (A - 1) + (c - 1)] += d;
  return r;
}

// GoogleTest accepts only letters, digits and underscores in these names, so molecule and
// functional names must keep to them, as in water_B3LYP.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.molecule) + "_" + info.param.functional;
}

}  // namespace xc_test
