// The real orbital Hessian of a converged unrestricted Hartree-Fock state and
// the rotation along its lowest eigenvector.
//
// For occupied-virtual rotations x_s(a,i) of each spin the Hessian acts as
//   (H x)_s(a,i) = (e_a - e_i) x_s(a,i) + (C_vir^T G_s C_occ)_s(a,i),
//   G_s = J[P_a] + J[P_b] - K[P_s],  P_s = C_vir x_s C_occ^T + transpose,
// half the energy's second derivative: E(t x) = E + t^2 x^T H x + ...  A
// negative eigenvalue means a lower state is reached by turning occupied
// orbitals into virtual ones along its eigenvector (a real UHF -> UHF
// instability).  Orbitals and energies as splevel gives them: canonical,
// ascending, corb (n,n,2) and eorb (n,2), the first `north` columns in use.
// Energies in eV.
#pragma once

#include <cstdint>
#include <vector>

#include "scf/scf_engine.hpp"

namespace scf {

// The lowest eigenvalue (eV) of the Hessian and its unit eigenvector, spin
// after spin, each spin's block (nvir_s, nocc_s) with the virtual index
// running fastest.
struct OrbitalRotation {
  double curvature;
  std::vector<double> x;
};

// The Hessian is built whole, one potential build per column: iterations
// for the lowest root from a few start vectors stay inside the symmetry
// block they start in, and the lowest eigenvector of a symmetric atom (the
// Cu+ singlet's, which turns its two d holes) can lie in another.  A failed
// eigensolver gives a NaN curvature.  Meant for atoms: the order is
// nocc * nvir of both spins.
OrbitalRotation lowest_orbital_rotation(int32_t north, const int32_t nocc[2], CMat eorb, CArr3 corb,
                                        const TwoElectronSource& src);

// rho (n,n,2) of the occupied orbitals turned by x scaled by `step`, each
// spin apart: the density of the space spanned by T = C_occ + C_vir step x,
// a rotation by atan(step sigma) for each singular value sigma of x.
void rotated_density(int32_t north, const int32_t nocc[2], CArr3 corb, const OrbitalRotation& r, double step,
                     Arr3 rho);

}  // namespace scf
