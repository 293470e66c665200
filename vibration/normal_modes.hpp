// Harmonic normal modes of a Hessian.  Masses are rest energies in eV
// (matom(N), 0 for a ghost atom), the Hessian hess(3N,3N) in eV/Å², so the
// eigenvalues of the mass-weighted Hessian come out as (omega/c)^2 in 1/Å²:
// wave number in cm^-1 = sqrt(vibeig)/(2 pi) * 1e8, energy in eV =
// sqrt(vibeig) * 1973.269717.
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

}  // namespace vibration
