// Dense solution of a small linear system by Gaussian elimination with
// partial pivoting, for the bordered systems of the SCF's extrapolations.
#pragma once

#include <vector>

namespace foundation {

// Solves a x = r (a: d x d column by column, d = r.size()); false when a
// pivot falls below pivot_floor (or is not a number).
bool solve_small(std::vector<double> a, std::vector<double> r, double pivot_floor, std::vector<double>& x);

}  // namespace foundation
