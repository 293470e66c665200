/*
 * Derives the reported properties from the final matrices and geometry in the run state and writes
 * the results back into it. The order matters because later steps read earlier results: the
 * principal moments decide linearity, the second-moment integrals feed the quadrupole, and the
 * orbitals feed the spin expectation value.
 */
#include "driver/analyses.hpp"

#include "driver/element_kinds.hpp"
#include "driver/integral_views.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/symmetry_number.hpp"
#include "foundation/timestamp.hpp"
#include "grid/xc_integration.hpp"
#include "output/cube_values.hpp"
#include "output/moments.hpp"
#include "output/populations.hpp"
#include "scf/density_update.hpp"
#include "vibration/mom_inertia.hpp"

namespace driver {

using foundation::CArr3;
using foundation::CMat;

void run_analyses(Run& r) {
  const int32_t N = r.natom;
  const int64_t n = r.nbas;
  const CMat xyz(r.xyzopt.data(), 3, N);
  // Ghost atoms have no mass and take no part in the symmetry; one real atom
  // beside them is an atom, without rotation.
  const RealAtoms real = real_atoms(r, r.xyzopt);
  // With fewer than two real atoms, sigma, the inertia data and `linear` keep the values they had
  // on entry.
  if (real.count > 1) {
    const CMat real_xyz(real.xyz.data(), 3, real.count);
    r.sigma = symmetry_number::calculate_sigma(real.smb.data(), real_xyz);
    vibration::mom_inertia(xyz, foundation::CVec(r.matom.data(), N), foundation::Mat(r.inertia.data(), 3, 3),
                           foundation::Vec(r.pmoment.data(), 3), foundation::Mat(r.paxis.data(), 3, 3));
    // Linear by the principal moments, with a tolerance that holds for the
    // optimiser's linear geometries (vibration/mom_inertia.hpp).
    r.linear = vibration::linear_moments(foundation::CVec(r.pmoment.data(), 3)) ? 1 : 0;
  }

  const scf::FockParts fock{CMat(r.S.data(), n, n), CMat(r.T.data(), n, n), CMat(r.Vne.data(), n, n),
                            CArr3(r.gamma.data(), n, n, 2), r.north, CMat(r.X.data(), n, n)};
  // Fills eorb and corb from the Fock parts; calcs2uhf below reads corb, so this must come first.
  scf::splevel(fock, foundation::Mat(r.eorb.data(), n, 2), foundation::Arr3(r.corb.data(), n, n, 2));
  foundation::timestamp("Obtain molecular orbitals ok.");

  const auto& sh = r.shells;
  // Fills qpli, which quadrapole contracts with the density next.
  output::calcqpli(r.xyzopt.data(), r.nbas, r.nshell, sh.shltyp.data(), r.sh2a.data(), r.tp2pp.data(),
                   sh.lmsh.data(), sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(),
                   sh.expnt.data(), sh.ccoef.data(), r.qpli.data());
  double traceless[9], principal[3];
  output::quadrapole(N, r.Zatom.data(), r.xyzopt.data(), r.nbas, r.qpli.data(), r.rho.data(), r.eqm.data(),
                     traceless, principal);
  // N counts ghosts too, so an atom with a ghost beside it does not take this branch, although
  // real.count is 1 there.
  if (N == 1) foundation::atom_tensor(foundation::Mat(r.eqm.data(), 3, 3));

  // Without a functional, or in a dryrun, nelgrid is left untouched.
  if (r.functional && !r.is_job("dryrun"))
    grid::intg_density(r.ngrid, foundation::CVec(r.wght.data(), r.ngrid), CMat(r.srho.data(), 8, r.ngrid),
                       r.nelgrid.data());

  output::mulliken(N, r.Zatom.data(), r.nbfatm.data(), r.nbas, r.bfoff.data(), r.S.data(), r.rho.data(),
                   r.qmulliken.data());
  output::lowdin(N, r.Zatom.data(), r.nbfatm.data(), r.nbas, r.bfoff.data(), r.S.data(), r.rho.data(),
                 r.qlowdin.data());
  foundation::timestamp("Population analysis ok.");

  // Closed-shell runs skip this block, so s2, s2exact and spinnuc are not set here for them.
  if (r.open_shell()) {
    output::calcs2uhf(r.run.nalpha, r.run.nbeta, r.nbas, r.S.data(), r.corb.data(), r.s2, r.s2exact);
    output::spin_density(xyz, n, basis_of(r), CArr3(r.rho.data(), n, n, 2), foundation::Vec(r.spinnuc.data(), N));
    foundation::timestamp("Spin analysis ok.");
  }
  // A single atom is its own free-atom reference: binding energy 0.
  if (N == 1) r.eatoms = r.etot[0];
}

}  // namespace driver
