// The density update of the carbon and boron dimers in symmetry-adapted
// combinations (SALCs) of the two atoms' basis functions.
//
// Atom 1 carries functions 1..m, atom 2 the same functions m+1..n (m = n/2).
// Row k of U = salc holds SALC k: for i <= m
//   SALC i   = c (chi_i + s_i chi_{i+m}),   SALC i+m = c (chi_i - s_i chi_{i+m}),
// c = 0.7071067811865475, s_i = -1 for the functions odd under z -> -z (z of
// a p shell, yz and xz of a d shell), +1 otherwise.  With the nuclei on the z
// axis at mirror positions SALCs 1..m are even and m+1..n odd under the
// reflection through the bond's midplane, so F and S in the SALC basis
// (U F U^T, U S U^T) have no coupling between the blocks beyond rounding.
//
// One update per spin: F = (T + Vne) + gamma_s and S go to the SALC basis, the
// coupling between the blocks and the diagonal-block elements whose overlap is
// below 1e-15 are cut, F x = e S x is solved over the whole n x n pair, the
// orbitals go back (U^T x), the nocc_s lowest are occupied (nocc_s =
// nint(tr(rho_s S))) and rho_s, qmt_s are damped with ratio as in updaterho.
// Restricted: alpha only, then beta = alpha.  Unrestricted: each spin its own.
// rmsd = sqrt(sum (dP_total)^2 / n^2).
//
// Stops: north < n ("Invalid orthogonalization."), a non-finite F + S
// element, an eigensolver failure, nocc > n, and a cut coupling above 1e-6
// (the pair is not a symmetric dimer in the frame the SALCs assume).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "scf/density_update.hpp"

namespace library {

using foundation::CMat;
using foundation::Mat;

enum class SpinMode { restricted, unrestricted };

// The 1/sqrt(2) of the SALCs, as 1.0/sqrt(2.0) rounds in double precision.
inline constexpr double kSalcCoefficient = 0.7071067811865475;

// salc (n,n) for the supported n (10, 18, 26, 28, 30, 36, 38); for any other
// n it writes "Should not come here in makeSALC." and leaves salc zero (n >= 1)
// or untouched (n <= 0): the first update with it then stops.
void makesalc(int64_t n, Mat salc);

// The update above; north and X are read only to check north = n.
void updaterho_salc(SpinMode mode, CMat salc, const scf::FockParts& f, const scf::DensityOut& d);

// The same without the north check.
void updaterho_salc_ghqr(SpinMode mode, CMat salc, const scf::FockParts& f, const scf::DensityOut& d);

// The update bound to one salc and mode, as the SCF drivers take it.
scf::DensityStep salc_step(SpinMode mode, CMat salc);

}  // namespace library
