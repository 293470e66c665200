// Lebedev-Laikov quadrature rules on the unit sphere: octahedrally invariant
// point sets that integrate every polynomial up to their degree exactly.  A
// rule of N points is four arrays x, y, z, w of N values; the weights sum to 1
// (not 4 pi).  The point order is the angular order of every radial shell of
// the atomic grids, so it is part of the grid layout.
#pragma once

#include <cstdint>

namespace grid {

// One orbit of the octahedral group with inversion: its type code (1..6), its
// parameters a and b (as the code reads them) and the weight v of each point.
struct LebedevOrbit {
  int code;
  double a, b, v;
};

// A built rule: point count, algebraic degree, first orbit and orbit count in
// the orbit table.
struct LebedevRule {
  int points, degree, first, count;
};

// Expands one orbit into x, y, z, w (elements 0..k-1) and returns k, its point
// count.  Codes 1-3 overwrite a, codes 4-5 overwrite b (the derived parameter).
// Stops on a code outside 1..6.
int gen_oh(int code, double& a, double& b, double v, double* x, double* y, double* z, double* w);

// Fills x, y, z, w (at least `order` elements each) with the rule of `order`
// points; stops when no rule has that many points.
void lebedev(int order, double* x, double* y, double* z, double* w);

// Slots 1..65 of the rule family: point count and degree 2*slot+1 of each, and
// whether it is built (1), not built (0) or outside 1..65 (-1).
int available_table(int rule);
int order_table(int rule);
int precision_table(int rule);

// Polar angle theta in [0,180] and azimuth phi in (-180,180], in degrees, of a
// unit vector; phi is 90 on the z axis.
void xyz_to_tp(double x, double y, double z, double& theta, double& phi);

}  // namespace grid
