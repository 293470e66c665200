// Becke fuzzy-cell weights at single points, and the C entries of the molecular grid.
//   mu_ij = (|r-R_i| - |r-R_j|)/R_ij,  p(mu) = (3-mu^2) mu/2,
//   s(mu) = (1 - p(p(p(mu))))/2,  P_i = prod_{j!=i} s(mu_ij),  w_i = P_i / sum_k P_k.
// A. D. Becke, J. Chem. Phys. 88, 2547 (1988).
#include "grid/molecular_grid.h"

#include <cmath>

#include "foundation/host_arguments.hpp"
#include "grid/molecular_grid.hpp"

namespace grid {

using foundation::CMat;

namespace {

// Atom numbers start at 1, as do the rows of xyz, while the components of r start at 0.
double distance(CMat xyz, int i, const Point& r) {
  const double dx = r[0] - xyz(1, i), dy = r[1] - xyz(2, i), dz = r[2] - xyz(3, i);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Runs from -1 at atom i over 0 on the midplane to +1 at atom j, and by the triangle inequality
// stays in that range. It divides by the distance between the atoms, so i and j must be different
// atoms at different positions.
double muab(CMat xyz, int i, int j, const Point& r) {
  const double dx = xyz(1, i) - xyz(1, j), dy = xyz(2, i) - xyz(2, j), dz = xyz(3, i) - xyz(3, j);
  return (distance(xyz, i, r) - distance(xyz, j, r)) / std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Keeps -1, 0 and 1 fixed and has zero slope at both ends, so each repetition steepens the middle
// and flattens the ends.
double pmu(double mu) { return (3.0 - mu * mu) * (mu / 2.0); }

// Applies pmu k times; k = 0 or less returns mu unchanged.
double fmu(int k, double mu) {
  for (int i = 0; i < k; ++i) mu = pmu(mu);
  return mu;
}

double smu(int k, double mu) { return (1.0 - fmu(k, mu)) / 2.0; }

// The same value as smu(3, mu) with the loop written out, for the innermost call of the cell
// products. For mu = 0.5, p1 = 0.6875, p2 = 0.8688 and the result is about 0.012, so a point three
// quarters of the way to atom j hardly counts for atom i.
double step3(double mu) {
  const double p1 = (3.0 - mu * mu) * (mu / 2.0);
  const double p2 = (3.0 - p1 * p1) * (p1 / 2.0);
  return (1.0 - (p2 / 2.0) * (3.0 - p2 * p2)) / 2.0;
}

// Atom i's cell value before normalisation. Skipping j == i avoids 0/0 in muab, and a lone atom
// keeps the empty product 1.
double funcp(int natom, CMat xyz, int i, const Point& r) {
  double p = 1.0;
  for (int j = 1; j <= natom; ++j)
    if (j != i) p *= step3(muab(xyz, i, j, r));
  return p;
}

// Evaluates a product over all other atoms for each atom, so the cost per point grows with the
// square of natom.
double funcz(int natom, CMat xyz, const Point& r) {
  double sum = 0.0;
  for (int k = 1; k <= natom; ++k) sum += funcp(natom, xyz, k, r);
  return sum;
}

// Dividing by the sum over all atoms makes the weights at a point add up to 1. Halfway between two
// atoms both products are 0.5, so each atom gets 0.5.
double fuzzy(int natom, CMat xyz, int i, const Point& r) {
  if (natom < 1) return HUGE_VAL;  // 1/0: callers always pass natom >= 1
  const double pi = funcp(natom, xyz, i, r);
  return pi / funcz(natom, xyz, r);
}

// The sharp-edged counterpart of fuzzy: 1 if no other atom is nearer, otherwise 0. The comparison
// is strict, so a point equally near to two closest atoms gets 1 for both, and these values need
// not add up to 1.
double voronoi(int natom, CMat xyz, int i, const Point& r) {
  const double di = distance(xyz, i, r);
  for (int j = 1; j <= natom; ++j)
    if (j != i && distance(xyz, j, r) < di) return 0.0;
  return 1.0;
}

}  // namespace grid

namespace {

grid::Point point(const double* r) { return {r[0], r[1], r[2]}; }

}  // namespace

extern "C" {

void grid_mole(const int32_t* natom_, const double* xyz_, const int32_t* nkind_, const int32_t* kind_,
               const int32_t* npmax_, const double* sxyzpt_, const double* wghtpt_, const int32_t* nsmplpt_,
               const int32_t* naccmpt_, const int32_t* ngrid_, double* sxyz_, double* wght_) {
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  // A negative natom becomes extent 0 for the views, while natom itself is passed on unchanged.
  const int64_t na = natom > 0 ? natom : 0;
  const int32_t nkind = foundation::count_arg<"nkind">(nkind_), npmax = foundation::count_arg<"npmax">(npmax_),
                ngrid = foundation::count_arg<"ngrid">(ngrid_);  // dimensions: every atom's points lie inside
  // These three calls come before the views are built and used: kind goes with nkind, nsmplpt with
  // npmax, and the blocks given by nsmplpt and naccmpt with ngrid, the dimensions they index into.
  foundation::index_entries<"kind">(foundation::CIVec(kind_, na), nkind);
  foundation::block_sizes<"nsmplpt">(foundation::CIVec(nsmplpt_, na), npmax);
  foundation::block_offsets<"naccmpt", "ngrid">(foundation::CIVec(nsmplpt_, na), foundation::CIVec(naccmpt_, na),
                                                ngrid);
  // The initialisers are positional, so their order has to follow the fields of AtomicGrids. The
  // views are made over the caller's arrays with the extents read above.
  const grid::AtomicGrids g{natom,
                            foundation::CMat(xyz_, 3, na),                 // in (3,natom)
                            foundation::CIVec(kind_, na),                  // in (natom)
                            foundation::CArr3(sxyzpt_, 3, npmax, nkind),   // in (3,npmax,nkind)
                            foundation::CMat(wghtpt_, npmax, nkind),       // in (npmax,nkind)
                            foundation::CIVec(nsmplpt_, na),               // in (natom)
                            foundation::CIVec(naccmpt_, na)};              // in (natom)
  const foundation::Mat sxyz(sxyz_, 3, ngrid);  // out (3,ngrid)
  const foundation::Vec wght(wght_, ngrid);     // out (ngrid)
  grid::grid_mole(g, sxyz, wght);
}

double fuzzy(const int32_t* natom, const double* xyz, const int32_t* i, const double* r) {
  const int32_t n = foundation::count_arg<"natom">(natom);
  return grid::fuzzy(n, foundation::CMat(xyz, 3, n), foundation::index_arg<"i">(i, n), point(r));
}

// natom is read only as the extent of xyz(3,natom) that binds i and j.
double muab(const int32_t* natom, const double* xyz, const int32_t* i, const int32_t* j, const double* r) {
  const int32_t n = foundation::given_count_arg<"natom">(natom);
  // Both indices are bound to n before muab uses them to address columns of xyz.
  const int32_t a = foundation::index_arg<"i">(i, n), b = foundation::index_arg<"j">(j, n);
  return grid::muab(foundation::CMat(xyz, 3, n), a, b, point(r));
}

double funcp(const int32_t* natom, const double* xyz, const int32_t* i, const double* r) {
  const int32_t n = foundation::count_arg<"natom">(natom);
  return grid::funcp(n, foundation::CMat(xyz, 3, n), foundation::index_arg<"i">(i, n), point(r));
}

double funcz(const int32_t* natom, const double* xyz, const double* r) {
  return grid::funcz(*natom, foundation::CMat(xyz, 3, foundation::count_arg<"natom">(natom)), point(r));
}

double pmu(const double* mu) { return grid::pmu(*mu); }
// k and mu go through without a range check; the usual domain of mu is -1 to 1.
double fmu(const int32_t* k, const double* mu) { return grid::fmu(*k, *mu); }
double smu(const int32_t* k, const double* mu) { return grid::smu(*k, *mu); }

double voronoi(const int32_t* natom, const double* xyz, const int32_t* i, const double* r) {
  const int32_t n = foundation::count_arg<"natom">(natom);
  return grid::voronoi(n, foundation::CMat(xyz, 3, n), foundation::index_arg<"i">(i, n), point(r));
}

}  // extern "C"
