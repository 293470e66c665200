// Harmonic normal modes of a Hessian.  Masses are rest energies in eV
// (matom(N), 0 for a ghost atom), the Hessian hess(3N,3N) in eV/Å², so the
// eigenvalues of the mass-weighted Hessian come out as (omega/c)^2 in 1/Å²:
// wave number in cm^-1 = sqrt(vibeig)/(2 pi) * 1e8, energy in eV =
// sqrt(vibeig) * kHbarC (hbar c in eV*angstrom).
#pragma once

#include "foundation/array_view.hpp"

namespace vibration {

// Mass-weights hess over the coordinates of the atoms with Zatom != 0 (n =
// 3 Nact of them, in atom order, x y z consecutive), diagonalises it and
// writes vibeig(1..n) ascending with their unit eigenvectors in
// vibvec(1..n, 1..n); the rest of vibeig and vibvec is 0.  Rows of vibvec
// are packed over the real atoms: a ghost atom has no rows.  Each column is
// signed so that its element of largest magnitude (the first of equal ones)
// is not negative.  Nothing is projected out: the translations and rotations
// stay among the lowest modes.  A NaN in the weighted matrix stops the run.
void vibration(foundation::CIVec Zatom, foundation::CVec matom, foundation::CMat hess, foundation::Vec vibeig,
               foundation::Mat vibvec);

// The same analysis with the translations and rotations of the real atoms at
// xyz(3,N) (Å; about their centre of mass, 2 rotations when linear = 1, none
// for one real atom) projected out of the weighted matrix.  vibvec and
// vibeig are packed and signed as above, the k external modes first (k = 3
// for one real atom, 5 when linear = 1, else 6): the eigenpairs of the
// unprojected matrix within the external space, ascending, so their
// eigenvalues show how far the Hessian is from invariance.  Then the n - k
// internal modes, ascending, imaginary ones (negative vibeig) first.
// linear = 1 is required when the real atoms are collinear.  Returns the
// linear flag the modes were separated by: linear, or 1 when the rotation
// about the axis of a nearly linear molecule has a bend's curvature (see
// normal_modes.cpp), so the molecule is analysed as linear with that
// direction kept as a mode.
int32_t normal_modes(foundation::CIVec Zatom, foundation::CVec matom, foundation::CMat xyz, int32_t linear,
                  foundation::CMat hess, foundation::Vec vibeig, foundation::Mat vibvec);

}  // namespace vibration
