// Calls a host optimiser (optimize_c2, optimize_b2, optimize_steepest: one
// argument list of 76) through the C interface on a scf_test::Molecule, with
// the settings of the dimer optimisation runs.
#pragma once

#include <cstdint>
#include <string>

#include "library/ruzevod.h"
#include "scf/molecule_harness.hpp"

namespace library_test {

using OptimizerEntry = decltype(&::optimize_c2);

// Run settings that call_optimizer hands over by address. Those it does not expose, such as the
// 200 SCF iterations and the mixing ratio of 0.7, are constants inside that function.
struct OptimizerSettings {
  int32_t nopt = 15, maxpts = 8, gradient = 1;
  double optstep = 1.0e-3;   // angstrom^2/eV
  // Passed in two argument positions, so changing it moves both limits together.
  double thresh = 1.0e-10;   // eV, SCF and curvature
  double ramlimit = 10.0;    // GB; tiny: integral-direct
  // Its maxiter, ratio and thresh go in as three arguments of their own, separate from the main
  // SCF settings.
  scf::ScfSettings ks{0, 0.5, 1.0e-10};
};

// Dimer of element z on the z axis at bond length d (angstrom), and its bond.
inline scf_test::Molecule dimer(int32_t z, double d, const std::string& bas, const std::string& method,
                                int32_t mult) {
  // Centred on the origin: d = 1.2 puts the atoms at z = -0.6 and 0.6.
  return scf_test::Molecule({z, z}, {0.0, 0.0, -0.5 * d, 0.0, 0.0, 0.5 * d}, bas, method, mult);
}
// Coordinates are stored x, y, z per atom, so these are the two z values. The result is signed and
// ignores any x or y displacement.
inline double bond(const scf_test::Molecule& m) { return m.xyz[5] - m.xyz[2]; }

inline void call_optimizer(OptimizerEntry entry, scf_test::Molecule& b, const std::string& molname,
                           const OptimizerSettings& s, const std::string& resultfile, const std::string& logfile) {
  // The entry takes character pointers without lengths, so each string is padded to its fixed
  // width. The named locals keep those buffers alive during the call.
  const std::string theory = foundation::padded(b.theory, 10), name = foundation::padded(molname, 20);
  const std::string result = foundation::padded(resultfile, 120), log = foundation::padded(logfile, 120);
  const int32_t m = scf_test::kMaxBfAtom, nshpair = b.nshell * (b.nshell + 1) / 2, nbfpair = b.nbas * (b.nbas + 1) / 2;
  const int32_t npmax = grid::kMaxAtomicPoints, ngrid = static_cast<int32_t>(b.ngrid), maxiter = 200;
  const double ratio = 0.7, ovlpcut = 1.0e20, drctcut = 1.0e-12, dependcut = 1.0e-6;
  // Arguments match by position alone, and many neighbours share a pointer type, so two swapped
  // ones would still compile. Geometry, gradient, densities and energies are passed as b's own
  // storage, so whatever the optimiser writes there stays in b for the caller.
  entry(theory.data(), name.data(), result.data(), log.data(), &m, &b.natom, &b.nalpha, &b.nbeta, b.nbfatm.data(),
        b.Z.data(), &b.nkind, b.kind.data(), b.bfoff.data(), &b.nshell, &nshpair, &b.nbas, &nbfpair,
        b.shells.lmsh.data(), b.shells.kcntr.data(), b.shells.ncart.data(), b.shells.lmncart.data(),
        b.shells.cfcart.data(), b.shells.expnt.data(), b.shells.ccoef.data(), &s.nopt, &s.maxpts, &s.gradient,
        &maxiter, &ratio, &s.thresh, &s.ks.maxiter, &s.ks.ratio, &s.ks.thresh, &ovlpcut, &drctcut, &dependcut,
        &s.optstep, &s.thresh, &s.ramlimit, b.shells.shltyp.data(), b.sh2a.data(), b.a2sh.data(), b.tu.data(),
        b.tp2pp.data(), b.pp2tp.data(), b.pq2i.data(), b.rhoatom.data(), b.qmtatom.data(), b.xyz.data(),
        b.grad.data(), &b.north, b.shpairflag.data(), b.S.data(), b.X.data(), b.T.data(), b.Vne.data(),
        b.dipint.data(), &npmax, b.sxyzpt.data(), b.wghtpt.data(), b.nsmplpt.data(), b.naccmpt.data(), &ngrid,
        b.sxyz.data(), b.wght.data(), b.srho.data(), b.gamma.data(), b.rho.data(), b.qmt.data(), b.vdx.data(),
        &b.enuc, b.edmnuc, b.eele, b.exc, b.etot, b.edmele);
}

}  // namespace library_test
