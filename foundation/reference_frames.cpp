// The positions of every named molecule in its reference frame, before the
// charge-centre translation.  Angles arrive in degrees.
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "foundation/reference_geometries.hpp"
#include "foundation/stop.hpp"

namespace foundation {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kFourThirds = 1.3333333333333333;

// std::sin and std::cos take radians, so every angle parameter passes through here first.
double rad(double degrees) { return degrees * kPi / 180.0; }

// Writes consecutive atoms starting at `first`.
void set_atoms(Mat r, int first, std::initializer_list<std::array<double, 3>> points) {
  // Columns of r count from 1 while p counts from 0, hence p[k - 1]. Nothing here checks that r
  // has enough columns; put_molecule does that before it calls a frame.
  int i = first;
  for (const auto& p : points) {
    for (int k = 1; k <= 3; ++k) r(k, i) = p[k - 1];
    ++i;
  }
}

// Three equivalent bonds of length r about a threefold axis, theta the angle
// between two of them: h is the apex height above the ligand plane, c the
// ligand-ligand distance, rho the distance of a ligand from the axis.
struct Pyramid {
  // The fields are tied together: c = sqrt(3) * rho and r^2 = h^2 + rho^2.
  double h, c, rho;
};

Pyramid pyramid(double r, double theta, const char* builder) {
  Pyramid p{};
  // The planar case is split off because at 120 degrees the argument of the root for h is zero,
  // and rounding could turn it negative and h into NaN.
  if (std::abs(theta - 120.0) < 1e-5) {
    p.h = 0.0;
    p.c = r * kSqrt3;
  } else {
    // Beyond 120 degrees three such bonds cannot exist.
    if (theta > 120.0) stop_with(std::string("Bond angle above 120 degrees in ") + builder + ".", theta);
    const double s = std::sin(rad(theta / 2.0));
    // The argument falls from 1 at 0 degrees to 0 at 120. For r = 1 and theta = 90, s * s is 0.5,
    // so h is 0.577, c is 1.414 and rho is 0.816.
    p.h = r * std::sqrt(1.0 - kFourThirds * s * s);
    p.c = std::sqrt(3.0 * r * r - 3.0 * p.h * p.h);
  }
  p.rho = p.c / kSqrt3;
  return p;
}

void place_xy(const double* p, Mat r) {
  const double d = p[0];
  set_atoms(r, 1, {{0, 0, -d / 2}, {0, 0, d / 2}});
}

// Equilateral triangle of side d centred on the origin: atom 1 sits d / sqrt(3) up the y axis, the
// other two half that far below the x axis.
void place_h3plus(const double* p, Mat r) {
  const double d = p[0];
  set_atoms(r, 1, {{0, d / kSqrt3, 0}, {-d / 2, -d / (2 * kSqrt3), 0}, {d / 2, -d / (2 * kSqrt3), 0}});
}

void place_h2o(const double* p, Mat r) {
  const double b = p[0], theta = p[1];
  // A linear molecule goes along z, not along y where the general formula would put it, so the
  // orientation jumps at 180 degrees.
  if (std::abs(theta - 180.0) < 1e-5) {
    set_atoms(r, 1, {{0, 0, 0}, {0, 0, b}, {0, 0, -b}});
    return;
  }
  const double s = std::sin(rad(theta / 2)), c = std::cos(rad(theta / 2));
  set_atoms(r, 1, {{0, 0, 0}, {0, b * s, -b * c}, {0, -b * s, -b * c}});
}

// The ligands lie in the plane z = 0 with atom 1 at height h above them, so a planar molecule is
// simply h = 0.
void place_nh3(const double* p, Mat r) {
  const Pyramid y = pyramid(p[0], p[1], "putnh3");
  set_atoms(r, 1, {{0, 0, y.h}, {0, y.rho, 0}, {-y.c / 2, -y.rho / 2, 0}, {y.c / 2, -y.rho / 2, 0}});
}

// Alternate corners of a cube give the tetrahedral angles without an angle parameter; dividing by
// sqrt(3) puts the corner (a, a, a) one bond length away.
void place_ch4(const double* p, Mat r) {
  const double a = p[0] / kSqrt3;
  set_atoms(r, 1, {{0, 0, 0}, {a, a, a}, {a, -a, -a}, {-a, a, -a}, {-a, -a, a}});
}

void place_c2h2(const double* p, Mat r) {
  const double a = p[0] / 2, ch = p[1];
  set_atoms(r, 1, {{0, 0, -a}, {0, 0, a}, {0, 0, -a - ch}, {0, 0, a + ch}});
}

void place_c2h4(const double* p, Mat r) {
  // p[2] is the angle 3-1-4, and half of it splits a bond of length p[1] into s across the z axis
  // and k along it. Atoms 3 to 6 run round a rectangle, so atom 5 is on the same side as atom 4.
  const double a = p[0] / 2, s = p[1] * std::sin(rad(p[2] / 2)), k = p[1] * std::cos(rad(p[2] / 2));
  set_atoms(r, 1,
            {{0, 0, -a}, {0, 0, a}, {0, -s, -a - k}, {0, s, -a - k}, {0, s, a + k}, {0, -s, a + k}});
}

void place_c3h6(const double* p, Mat r) {
  const double R = p[0], k = p[1] * std::cos(rad(p[2] / 2)), s = p[1] * std::sin(rad(p[2] / 2));
  // y1 reaches from the ring centre to a corner and e to a side. At atoms 2 and 3 the outward
  // direction is 30 degrees below the x axis, hence k * sqrt(3) / 2 in u and k / 2 in v.
  const double e = R * kSqrt3 / 6, u = R / 2 + k * kSqrt3 / 2, v = e + k / 2, y1 = R / kSqrt3;
  set_atoms(r, 1,
            {{0, y1, 0}, {-R / 2, -e, 0}, {R / 2, -e, 0},
             {0, y1 + k, s}, {-u, -v, s}, {u, -v, s},
             {0, y1 + k, -s}, {-u, -v, -s}, {u, -v, -s}});
}

// Regular hexagon of radius a in the xy plane, counter-clockwise from +y.
void set_hexagon(Mat r, int first, double a) {
  const double x = a * kSqrt3 / 2;
  set_atoms(r, first, {{0, a, 0}, {-x, a / 2, 0}, {-x, -a / 2, 0}, {0, -a, 0}, {x, -a / 2, 0}, {x, a / 2, 0}});
}

void place_c6h6(const double* p, Mat r) {
  // The side of a regular hexagon equals its radius, so p[0] is also the ring bond length, and
  // atom i + 6 lies straight outward from atom i.
  set_hexagon(r, 1, p[0]);
  set_hexagon(r, 7, p[0] + p[1]);
}

void place_b2h6(const double* p, Mat r) {
  // Atoms 3 and 4 bridge atoms 1 and 2, whose distance is no parameter but follows as 2 * g: a
  // bridge bond of 1.3 with an angle of 90 gives about 1.84.
  const double g = p[0] * std::cos(rad(p[1] / 2)), q = p[0] * std::sin(rad(p[1] / 2));
  const double t = p[2] * std::sin(rad(p[3] / 2)), u = g + p[2] * std::cos(rad(p[3] / 2));
  set_atoms(r, 1,
            {{0, -g, 0}, {0, g, 0}, {0, 0, -q}, {0, 0, q},
             {-t, -u, 0}, {t, -u, 0}, {t, u, 0}, {-t, u, 0}});
}

void place_coh2(const double* p, Mat r) {
  const double s = p[1] * std::sin(rad(p[2] / 2)), c = p[1] * std::cos(rad(p[2] / 2));
  set_atoms(r, 1, {{0, 0, p[0]}, {0, 0, 0}, {0, s, -c}, {0, -s, -c}});
}

void place_pf5(const double* p, Mat r) {
  // Symmetry fixes the angles, so two lengths suffice: atoms 2 and 3 are axial, atoms 4 to 6 stand
  // 120 degrees apart in the xy plane.
  const double ax = p[0], eq = p[1];
  set_atoms(r, 1,
            {{0, 0, 0}, {0, 0, -ax}, {0, 0, ax},
             {0, eq, 0}, {-eq * kSqrt3 / 2, -eq / 2, 0}, {eq * kSqrt3 / 2, -eq / 2, 0}});
}

void place_sf6(const double* p, Mat r) {
  const double b = p[0];
  set_atoms(r, 1, {{0, 0, 0}, {0, 0, -b}, {0, 0, b}, {0, b, 0}, {-b, 0, 0}, {0, -b, 0}, {b, 0, 0}});
}

void place_n2o(const double* p, Mat r) {
  const double r12 = p[0], r23 = p[1], theta = p[2];
  set_atoms(r, 1, {{0, 0, r12}, {0, 0, 0}});
  // The sine of pi in double precision is about 1.2e-16, not 0, so the linear case is written out
  // to keep atom 3 exactly on the z axis.
  if (std::abs(theta - 180.0) < 1e-5) {
    set_atoms(r, 3, {{0, 0, -r23}});
  } else {
    set_atoms(r, 3, {{0, r23 * std::sin(rad(theta)), r23 * std::cos(rad(theta))}});
  }
}

void place_h2o2(const double* p, Mat r) {
  // p[2] is the angle 2-1-3. q is how far atoms 3 and 4 stand off the y axis and w their offset
  // along it, which exceeds h once the angle passes 90 degrees and the cosine turns negative.
  const double h = p[0] / 2, q = p[1] * std::sin(rad(p[2])), w = h - p[1] * std::cos(rad(p[2]));
  // Turning the two bonds by plus and minus half of p[3] from +z makes the dihedral p[3] and the z
  // axis the twofold axis.
  const double sx = std::sin(rad(p[3] / 2)), cx = std::cos(rad(p[3] / 2));
  set_atoms(r, 1, {{0, -h, 0}, {0, h, 0}, {q * sx, -w, q * cx}, {-q * sx, w, q * cx}});
}

void place_c2h6(const double* p, Mat r) {
  const Pyramid y = pyramid(p[1], p[2], "putc2h6");
  // Atoms 1 and 2 are each the apex of a pyramid, so their ligands lie y.h further out. Atom 3
  // points along +x and tau counts from there: 0 is eclipsed, 60 staggered.
  const double g = p[0] / 2, z = g + y.h, rho = y.rho, c = y.c, tau = p[3];
  set_atoms(r, 1, {{0, 0, -g}, {0, 0, g}, {rho, 0, -z}, {-rho / 2, c / 2, -z}, {-rho / 2, -c / 2, -z}});
  // Without sines and cosines the staggered positions come out exactly symmetric, for example
  // atoms 6 and 8 with opposite y.
  if (std::abs(tau - 60.0) < 1e-5) {
    set_atoms(r, 6, {{rho / 2, c / 2, z}, {-rho, 0, z}, {rho / 2, -c / 2, z}});
    return;
  }
  // Turns ligands at 0, 120 and 240 degrees by tau: tau = 20 puts atoms 6 to 8 at 20, 140 and 260.
  const double ct = std::cos(rad(tau)), st = std::sin(rad(tau));
  set_atoms(r, 6,
            {{rho * ct, rho * st, z},
             {-(rho / 2) * ct - (c / 2) * st, -(rho / 2) * st + (c / 2) * ct, z},
             {-(rho / 2) * ct + (c / 2) * st, -(rho / 2) * st - (c / 2) * ct, z}});
}

void place_chcl3(const double* p, Mat r) {
  // p[2] is the angle 3-2-4 between two of the three equal bonds; the angle to atom 1 follows from
  // it.
  const Pyramid y = pyramid(p[1], p[2], "putchcl3");
  set_atoms(r, 1,
            {{0, 0, p[0]}, {0, 0, 0}, {0, y.rho, -y.h}, {-y.c / 2, -y.rho / 2, -y.h}, {y.c / 2, -y.rho / 2, -y.h}});
}

// LCC, LCH1, LCH2, LCH3, TCCC, TCCH, THCH1, TCCD, THCH2
void place_propane(const double* p, Mat r) {
  const double lcc = p[0], lch1 = p[1], lch2 = p[2], lch3 = p[3];
  const double tccc = p[4], tcch = p[5], thch1 = p[6], tccd = p[7], thch2 = p[8];
  const double A = lcc * std::sin(rad(tccc / 2)), B = lcc * std::cos(rad(tccc / 2));
  // Directions in the yz plane seen from atom 2, where the bond to atom 1 points at tccc / 2 + 90.
  // TCCH turns back from it: 112 and 111 degrees give alpha = 56 + 90 - 111 = 35. TCCD turns the
  // other way, to the bisector of atoms 8 and 9; gamma counts downward, hence the minus sign in
  // z8.
  const double alpha = rad(tccc / 2 + 90 - tcch), gamma = rad(270 - tccd - tccc / 2);
  const double k = lch3 * std::cos(rad(thch2 / 2)), t = lch3 * std::sin(rad(thch2 / 2));
  const double hx = lch1 * std::sin(rad(thch1 / 2)), hz = lch1 * std::cos(rad(thch1 / 2));
  const double y6 = A + lch2 * std::cos(alpha), z6 = -B + lch2 * std::sin(alpha);
  const double y8 = A + k * std::cos(gamma), z8 = -B - k * std::sin(gamma);
  set_atoms(r, 1,
            {{0, 0, 0}, {0, A, -B}, {0, -A, -B},
             {hx, 0, hz}, {-hx, 0, hz},
             {0, y6, z6}, {0, -y6, z6},
             {t, y8, z8}, {-t, y8, z8}, {t, -y8, z8}, {-t, -y8, z8}});
}

// LCC, LCO2, LCO3, LCN, LOH, LCH, LNH, TOCC2, TOCC3, TNCC, THHCC, THOC, THHNC,
// THCH, THNH
void place_glycine(const double* p, Mat r) {
  const double lcc = p[0], lco2 = p[1], lco3 = p[2], lcn = p[3], loh = p[4], lch = p[5], lnh = p[6];
  const double tocc2 = rad(p[7]), tocc3 = rad(p[8]), tncc = rad(p[9]), thhcc = rad(p[10]);
  // thch and thnh are halved, unlike the other angles, because they split the pairs 7, 8 and 9, 10
  // evenly about the plane z = 0.
  const double thoc = rad(p[11]), thhnc = rad(p[12]), thch = rad(p[13] / 2), thnh = rad(p[14] / 2);
  const double w = lcc / 2;
  const std::array<double, 3> o3{-w + lco3 * std::cos(tocc3), -lco3 * std::sin(tocc3), 0};
  const std::array<double, 3> n5{w - lcn * std::cos(tncc), lcn * std::sin(tncc), 0};
  // thhcc runs from the bond 4-1 to the bisector of atoms 7 and 8, so cos(thch) leaves the part of
  // the bond that lies in the plane.
  const double h7x = w - lch * std::cos(thch) * std::cos(thhcc), h7y = -lch * std::cos(thch) * std::sin(thhcc);
  const double h7z = lch * std::sin(thch);
  // Seen from atom 5, the bond back to atom 4 points at -tncc; turning on by thhnc gives the
  // bisector of atoms 9 and 10.
  const double h9x = n5[0] + lnh * std::cos(thnh) * std::cos(tncc + thhnc);
  const double h9y = n5[1] - lnh * std::cos(thnh) * std::sin(tncc + thhnc);
  const double h9z = lnh * std::sin(thnh);
  set_atoms(r, 1,
            {{-w, 0, 0},
             {-w + lco2 * std::cos(tocc2), lco2 * std::sin(tocc2), 0},
             o3,
             {w, 0, 0},
             n5,
             {o3[0] - loh * std::cos(tocc3 - thoc), o3[1] + loh * std::sin(tocc3 - thoc), 0},
             {h7x, h7y, h7z}, {h7x, h7y, -h7z},
             {h9x, h9y, h9z}, {h9x, h9y, -h9z}});
}

// Indexed by Molecule.
constexpr MoleculeFrame kFrames[kMoleculeCount] = {
    {"putxy", 2, 1, place_xy},
    {"puth3plus", 3, 1, place_h3plus},
    {"puth2o", 3, 2, place_h2o},
    {"putnh3", 4, 2, place_nh3},
    {"putch4", 5, 1, place_ch4},
    {"putc2h2", 4, 2, place_c2h2},
    {"putc2h4", 6, 3, place_c2h4},
    {"putc3h6", 9, 3, place_c3h6},
    {"putc6h6", 12, 2, place_c6h6},
    {"putb2h6", 8, 4, place_b2h6},
    {"putcoh2", 4, 3, place_coh2},
    {"putpf5", 6, 2, place_pf5},
    {"putsf6", 7, 1, place_sf6},
    {"putn2o", 3, 3, place_n2o},
    {"puth2o2", 4, 4, place_h2o2},
    {"putc2h6", 8, 4, place_c2h6},
    {"putchcl3", 5, 3, place_chcl3},
    {"putpropane", 11, 9, place_propane},
    {"putglycine", 10, 15, place_glycine},
};

}  // namespace

// There is no range check, so m must be one of the enumerators, and kFrames must keep their order.
const MoleculeFrame& molecule_frame(Molecule m) { return kFrames[static_cast<int32_t>(m)]; }

}  // namespace foundation
