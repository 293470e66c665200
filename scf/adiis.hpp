// Coefficients of the augmented Roothaan-Hall (ARH) energy model over a DIIS
// subspace, the ADIIS of X. Hu and W. Yang, J. Chem. Phys. 132, 054109 (2010).
//
// With densities P_i and Fock matrices F_i of the stored iterates (newest n),
// the model energy of the mixture P = sum_i c_i P_i, F = sum_i c_i F_i is, up
// to a constant,
//   f(c) = sum_i c_i <P_i - P_n | F_n> + 1/2 sum_ij c_i c_j <P_i - P_n | F_j - F_n>,
// summed over both spins, minimised over c_i >= 0, sum_i c_i = 1.  Far from
// the solution, where DIIS's linear model of the error does not hold, the
// minimiser keeps the iteration within the hull of its iterates and lowers
// the energy; DIIS then finishes it.
#pragma once

#include <vector>

namespace scf {

// Minimises c^T g + 1/2 c^T M c over the unit simplex (M, k x k, column by
// column; only its symmetric part counts).  Every face of the simplex is
// tried, so the minimum is global also where M is indefinite; k is small.
// Of equal minima the one found first is kept, the newest vertex (k - 1)
// alone being tried first.
std::vector<double> simplex_minimum(const std::vector<double>& g, const std::vector<double>& M);

}  // namespace scf
