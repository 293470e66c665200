/*
 * Computes geometric and charge-weighted quantities of a set of atoms: repulsion energy, dipole,
 * centre of charge, distances, angles, a linearity test and the box for cube plots. The C++
 * functions work on 1-based views with one column of xyz per atom and take the atom count from the
 * view's extent. The C entry points at the end wrap the caller's arrays in such views without
 * copying coordinates, call the C++ function of the same name and store its result through the
 * output pointers.
 */
#include "foundation/molecular_quantities.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/molecular_quantities.h"
#include "foundation/stop.hpp"
#include "foundation/units.hpp"

namespace foundation {

double nuclearrep(CIVec Zatom, CMat xyz) {
  const int64_t natom = xyz.extent(2);
  if (natom < 2) return 0.0;
  double sum = 0.0;
  for (int64_t i = 2; i <= natom; ++i) {
    // Running j below i takes each pair once, so the sum needs no factor of one half.
    for (int64_t j = 1; j < i; ++j) {
      // Each column holds x, y and z side by side, which lets distanceab read an atom through a
      // plain pointer.
      sum += static_cast<double>(Zatom(i) * Zatom(j)) / distanceab(xyz.ptr(1, i), xyz.ptr(1, j));
    }
  }
  // To eV: times hbar*c, then over 1/alpha (not times kCoulomb, which rounds differently).
  return sum * kHbarC / kInvFineStructure;
}

// The sum is taken about the coordinate origin and stays in charge times the unit of xyz; shifting
// the molecule changes it by the total charge times the shift.
Point nuclearedm(CIVec Zatom, CMat xyz) {
  Point mu{0.0, 0.0, 0.0};
  for (int64_t i = 1; i <= xyz.extent(2); ++i) {
    for (int k = 1; k <= 3; ++k) mu[k - 1] += Zatom(i) * xyz(k, i);
  }
  return mu;
}

int32_t sumzatom(CIVec Zatom) {
  int32_t sum = 0;
  for (int64_t i = 1; i <= Zatom.extent(1); ++i) sum += Zatom(i);
  return sum;
}

// Adds the entries of e whose flag is nonzero; with no flag set the result is 0.
double sumeelept(CIVec flag, CVec e) {
  double s = 0.0;
  for (int64_t i = 1; i <= flag.extent(1); ++i) {
    if (flag(i) != 0) s += e(i);
  }
  return s;
}

// Ghosts carry charge 0 and so have no weight. The charges must not sum to zero, since that sum
// divides. Charges 1 and 3 at x = 0 and x = 4 give (0 + 12) / 4 = 3.
Point center_charge(CIVec Zatom, CMat xyz) {
  Point c{0.0, 0.0, 0.0};
  for (int64_t i = 1; i <= xyz.extent(2); ++i) {
    for (int k = 1; k <= 3; ++k) c[k - 1] += Zatom(i) * xyz(k, i);
  }
  const double zsum = sumzatom(Zatom);
  for (double& v : c) v /= zsum;
  return c;
}

double distanceab(const double* a, const double* b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The angle at b in degrees, by the law of cosines from the three side lengths. Sides p = 3, q =
// 4, r = 5 give (9 + 16 - 25) / 24 = 0, hence 90. Point b must differ from a and c, because p * q
// divides.
double angleabc(const double* a, const double* b, const double* c) {
  const double p = distanceab(a, b), q = distanceab(b, c), r = distanceab(c, a);
  const double cosine = (p * p + q * q - r * r) / (2.0 * p * q);
  // Rounding can push the cosine of collinear points just past 1 or -1, where acos would return
  // NaN.
  if (cosine >= 1.0) return 0.0;
  if (cosine <= -1.0) return 180.0;
  return std::acos(cosine) / std::numbers::pi * 180.0;
}

// Tests whether every further atom lies on the line through atoms 1 and 2. A single atom is not
// linear, while two atoms are by definition. Atoms 1 and 2 must not coincide, as they define the
// direction.
bool islinear(CMat xyz) {
  const int64_t natom = xyz.extent(2);
  if (natom == 1) return false;
  if (natom <= 2) return true;
  Point d;
  for (int k = 1; k <= 3; ++k) d[k - 1] = xyz(k, 2) - xyz(k, 1);
  // The parameter axis is the one along which atoms 1 and 2 differ most;
  // ties go to x, then y.
  int axis = 0;
  // Taking the largest component keeps the division by d[axis] below well conditioned, and nonzero
  // for distinct atoms.
  if (std::abs(d[2]) > std::abs(d[0]) && std::abs(d[2]) > std::abs(d[1])) {
    axis = 2;
  } else if (std::abs(d[1]) > std::abs(d[0])) {
    axis = 1;
  }
  for (int64_t i = 3; i <= natom; ++i) {
    // Here t places the point of the line that has the same coordinate as atom i along the chosen
    // axis; only the other two coordinates can then differ.
    const double t = (xyz(axis + 1, i) - xyz(axis + 1, 1)) / d[axis];
    double deviation = 0.0;
    for (int k = 0; k < 3; ++k) {
      if (k == axis) continue;
      const double off = xyz(k + 1, i) - (xyz(k + 1, 1) + t * d[k]);
      deviation += off * off;
    }
    // The deviation is a squared length, so the tolerance is 1e-4 in the unit of xyz. With atoms
    // at (0,0,0), (0,0,1) and (0,0.001,2), t is 2 and the deviation 1e-6, so the molecule is not
    // linear.
    if (deviation > 1.0e-8) return false;
  }
  return true;
}

std::array<CubeAxis, 3> plotrange(CIVec Zatom, CMat xyz, int32_t npcube) {
  // The spacing divides by npcube - 1, so one point per axis is not enough.
  if (npcube < 2) stop_with("npcube must be at least 2 in plotrange.", npcube);
  std::array<double, 3> lo{}, hi{};
  bool any = false;
  for (int64_t i = 1; i <= xyz.extent(2); ++i) {
    if (Zatom(i) == 0) continue;  // ghost atoms do not widen the box
    for (int k = 0; k < 3; ++k) {
      // The first charged atom sets both bounds; starting from the zeros in lo and hi would pull
      // the coordinate origin into the box.
      lo[k] = any ? std::min(lo[k], xyz(k + 1, i)) : xyz(k + 1, i);
      hi[k] = any ? std::max(hi[k], xyz(k + 1, i)) : xyz(k + 1, i);
    }
    any = true;
  }
  if (!any) stop("No atom with a nuclear charge in plotrange.");
  std::array<CubeAxis, 3> box{};
  std::array<double, 3> extent{};
  for (int k = 0; k < 3; ++k) {
    // Bounds are rounded outward to whole units and then widened by 2. Coordinates from -0.3 to
    // 1.2 give an origin of -3 and an extent of 4 - (-3) = 7. The extent is never below 4, which
    // keeps the spacing positive.
    box[k].origin = std::floor(lo[k]) - 2.0;
    extent[k] = std::ceil(hi[k]) + 2.0 - box[k].origin;
  }
  // One spacing serves all three axes, chosen so that the longest gets exactly npcube points.
  const double spacing = *std::max_element(extent.begin(), extent.end()) / (npcube - 1);
  for (int k = 0; k < 3; ++k) {
    box[k].spacing = spacing;
    // Intervals plus one gives points: extents 7, 5 and 4 with npcube = 71 have spacing 0.1 and
    // 71, 51 and 41 points. Rounding to nearest keeps a quotient such as 69.999 from losing a
    // point; on a shorter axis the last point may miss the extent by up to half a spacing.
    box[k].points = static_cast<int32_t>(std::lround(extent[k] / spacing)) + 1;
  }
  return box;
}

}  // namespace foundation

using namespace foundation;

void nuclearrep(const int32_t* natom_,  // in
                const int32_t* Zatom_,  // in (natom)
                const double* xyz_,     // in (3,natom)
                double* Enuc) {         // out
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const CMat xyz(xyz_, 3, natom);
  *Enuc = foundation::nuclearrep(Zatom, xyz);
}

void nuclearedm(const int32_t* natom_,  // in
                const int32_t* Zatom_,  // in (natom)
                const double* xyz_,     // in (3,natom)
                double* mu_) {          // out (3)
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const CMat xyz(xyz_, 3, natom);
  const Point mu = foundation::nuclearedm(Zatom, xyz);
  std::copy(mu.begin(), mu.end(), mu_);
}

void sumzatom(const int32_t* natom_,  // in
              const int32_t* Zatom_,  // in (natom)
              int32_t* Zsum) {        // out
  const CIVec Zatom(Zatom_, foundation::count_arg<"natom">(natom_));
  // Comes before the sum, with the limits of the int32_t in which sumzatom accumulates, as signed
  // overflow there would be undefined.
  foundation::entries_sum<"Zatom">(Zatom, INT32_MIN, INT32_MAX);
  *Zsum = foundation::sumzatom(Zatom);
}

void sumeelept(const int32_t* n_,     // in
               const int32_t* flag_,  // in (n)
               const double* e_,      // in (n)
               double* s) {           // out
  const int64_t n = foundation::count_arg<"n">(n_);
  const CIVec flag(flag_, n);
  const CVec e(e_, n);
  *s = foundation::sumeelept(flag, e);
}

void center_charge(const int32_t* natom_,  // in
                   const int32_t* Zatom_,  // in (natom)
                   const double* xyz_,     // in (3,natom)
                   double* c_) {           // out (3)
  const int64_t natom = foundation::count_arg<"natom", 1>(natom_);  // the centre of no charge is undefined
  const CIVec Zatom(Zatom_, natom);
  const CMat xyz(xyz_, 3, natom);
  const Point c = foundation::center_charge(Zatom, xyz);
  std::copy(c.begin(), c.end(), c_);
}

void distanceab(const double* a,  // in (3)
                const double* b,  // in (3)
                double* d) {      // out
  *d = foundation::distanceab(a, b);
}

void angleabc(const double* a,  // in (3)
              const double* b,  // in (3)
              const double* c,  // in (3)
              double* deg) {    // out
  *deg = foundation::angleabc(a, b, c);
}

void islinear(const int32_t* natom_,  // in
              const double* xyz_,     // in (3,natom)
              int32_t* flag) {        // out: 1 linear, 0 not
  const CMat xyz(xyz_, 3, foundation::count_arg<"natom">(natom_));
  *flag = foundation::islinear(xyz) ? 1 : 0;
}

void plotrange(const int32_t* natom_,   // in
               const int32_t* Zatom_,   // in (natom)
               const double* xyz_,      // in (3,natom)
               const int32_t* npcube_,  // in: points on the longest axis
               int32_t* nx, double* x0, double* dx,   // out: x points, origin, spacing
               int32_t* ny, double* y0, double* dy,   // out: y
               int32_t* nz, double* z0, double* dz) { // out: z
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const CMat xyz(xyz_, 3, natom);
  // The box comes back in the order x, y, z, with the same spacing in all three entries.
  const auto box = foundation::plotrange(Zatom, xyz, *npcube_);
  *nx = box[0].points, *x0 = box[0].origin, *dx = box[0].spacing;
  *ny = box[1].points, *y0 = box[1].origin, *dy = box[1].spacing;
  *nz = box[2].points, *z0 = box[2].origin, *dz = box[2].spacing;
}
