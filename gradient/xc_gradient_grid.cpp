// Grid-motion term of the exchange-correlation gradient: A's own points travel
// with A, through the density at the points and through A's cell weight.  By
// central differences, step 1e-5 angstrom: the points R_A + s_i of A's atomic
// grid are displaced by +-d along x, y and z (each displacement from the
// undisplaced points), their weights wghtpt_i fuzzy_A(r) and the density there
// recomputed with every nucleus and basis function unmoved, and
//   g_c = (E(+d_c) - E(-d_c)) / 2e-5,  E = sum_i w_i F(r_i).
#include <array>
#include <vector>

#include "foundation/teams.hpp"
#include "gradient/xc_gradient.hpp"

namespace gradient {

Triple gradgrexc_sub(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CArr3 rho,
                     const grid::AtomicGrids& grids, grid::ExcRoutine excfn, double xfrac) {
  constexpr double kStep = 1e-5, kDivisor = 2e-5;  // angstrom
  const int64_t m = grids.nsmplpt(iatom) > 0 ? grids.nsmplpt(iatom) : 0;
  const int64_t nbas = s.nbas > 0 ? s.nbas : 0;
  const int32_t k = grids.kind(iatom);
  std::vector<double> pts(3 * m), w(m), dens(8 * m), integ(m), bas(4 * m * nbas);
  const foundation::Mat points(pts.data(), 3, m);
  std::array<double, 6> energy{};  // +x, -x, +y, -y, +z, -z
  for (int dir = 0; dir < 6; ++dir) {
    const int axis = dir / 2 + 1;
    const double d = dir % 2 == 0 ? kStep : -kStep;
    for (int64_t i = 1; i <= m; ++i) {
      for (int b = 1; b <= 3; ++b) points(b, i) = grids.xyz(b, iatom) + grids.sxyzpt(b, i, k);
      points(axis, i) += d;
    }
    grid::list_basis(s, m, foundation::CMat(pts.data(), 3, m), foundation::Arr3(bas.data(), 4, m, nbas));
    grid::list_density(s.nbas, rho, m, foundation::CArr3(bas.data(), 4, m, nbas), foundation::Mat(dens.data(), 8, m));
    // The cell weights and the functional share one region.
#pragma omp parallel for schedule(static) num_threads(foundation::team(foundation::kTeam))
    for (int64_t i = 1; i <= m; ++i) {
      const grid::Point r = {points(1, i), points(2, i), points(3, i)};
      w[i - 1] = grids.wghtpt(i, k) * grid::fuzzy(grids.natom, grids.xyz, iatom, r);
      double e[3];
      excfn(&dens[8 * (i - 1)], &xfrac, e);
      integ[i - 1] = e[0];
    }
    energy[dir] = grid::integmain(m, integ.data(), w.data());
  }
  return {(energy[0] - energy[1]) / kDivisor, (energy[2] - energy[3]) / kDivisor,
          (energy[4] - energy[5]) / kDivisor};
}

Triple gradgridexc(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CArr3 rho,
                   const grid::AtomicGrids& grids, foundation::CField dfname, double xfrac) {
  const grid::XcRoutines r = xc_routines_or_stop(dfname, "gradGridExc");
  return gradgrexc_sub(iatom, s, rho, grids, r.e, xfrac);
}

}  // namespace gradient
