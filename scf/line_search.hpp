// Arithmetic of the geometry searches: the step along a direction, the
// parabola fit that proposes the next step of a line search, and the search
// directions.  Vectors are (3,n), one column per atom; g is the energy
// gradient dE/dR [eV/angstrom], d a direction in the same unit, a step s
// [angstrom^2/eV] moves the geometry by s d.  Sums over a vector run atom by
// atom, x, y, z within an atom, from 0.0.  Stateless; with n <= 0 the vector
// routines touch nothing.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace scf {

// xsave = x, then x = x + s d.
void descent(int32_t n, foundation::CMat d, double s, foundation::Mat xsave, foundation::Mat x);

// d = -g; gold is not read.
void steepestdescent(int32_t n, foundation::CMat g, foundation::CMat gold, foundation::Mat d);

// Nonlinear conjugate-gradient updates d = -g + beta d, beta = N/D, and d = -g
// when D is exactly 0:
//   polakribiere         N = g.(g-gold)  D = gold.gold
//   polakribiere_wreset  as polakribiere with beta = max(N/D, 0) (NaN -> 0)
//   hestenesstiefel      N = g.(g-gold)  D = d.(g-gold)
//   daiyuan              N = g.g         D = d.(g-gold)
//   fletcherreeves       N = g.g         D = gold.gold
void polakribiere(int32_t n, foundation::CMat g, foundation::CMat gold, foundation::Mat d);
void polakribiere_wreset(int32_t n, foundation::CMat g, foundation::CMat gold, foundation::Mat d);
void hestenesstiefel(int32_t n, foundation::CMat g, foundation::CMat gold, foundation::Mat d);
void daiyuan(int32_t n, foundation::CMat g, foundation::CMat gold, foundation::Mat d);
void fletcherreeves(int32_t n, foundation::CMat g, foundation::CMat gold, foundation::Mat d);

struct QuadFit {
  double step;  // distance from the last point (2c) onwards, never negative
  int32_t ok;   // 1 when the parabola had curvature above tol
};

// Parabola through (0,E0), (c,E1), (2c,E2), the last being the current point.
// With curv = 2 E2 + 2 E0 - 4 E1 above tol: step = max(c (3 E0 + E2 - 4 E1)/curv
// - 2c, 0) (NaN -> 0), ok = 1.  Otherwise ok = 0 and step = c, c/2, c/4, c/8
// for the 3rd, 5th, 9th and 17th point (the line search calls them with c = h,
// 2h, 4h, 8h, so a failed fit always proposes one more base step h).
QuadFit findquadmin3rd(double tol, double c, double E0, double E1, double E2);
QuadFit findquadmin5th(double tol, double c, double E0, double E1, double E2);
QuadFit findquadmin9th(double tol, double c, double E0, double E1, double E2);
QuadFit findquadmin17th(double tol, double c, double E0, double E1, double E2);

}  // namespace scf
