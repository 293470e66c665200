// Reference geometries of the named molecules: every builder places its
// bonds and angles as its parameters say (symmetry-equivalent ones included),
// recentres on the nuclear-charge centre, and honours its linear, planar and staggered cases.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "foundation/foundation.h"
#include "foundation/molecular_quantities.hpp"
#include "foundation/reference_geometries.hpp"
#include "named_molecules.hpp"
#include "support/expect_stop.h"

using namespace foundation;
using test_molecules::AtomSet;
using test_molecules::Sample;

namespace {

constexpr double kLengthTol = 1e-12;  // angstrom
constexpr double kAngleTol = 1e-9;    // degrees

// Calls the exported builder of molecule m with the parameters p.
void build_through_c(Molecule m, int32_t natom, const int32_t* Z, const std::vector<double>& p, double* xyz) {
  const double* q = p.data();
  switch (m) {
    case Molecule::xy: putxy(&natom, Z, q, xyz); break;
    case Molecule::h3plus: puth3plus(&natom, Z, q, xyz); break;
    case Molecule::h2o: puth2o(&natom, Z, q, q + 1, xyz); break;
    case Molecule::nh3: putnh3(&natom, Z, q, q + 1, xyz); break;
    case Molecule::ch4: putch4(&natom, Z, q, xyz); break;
    case Molecule::c2h2: putc2h2(&natom, Z, q, q + 1, xyz); break;
    case Molecule::c2h4: putc2h4(&natom, Z, q, q + 1, q + 2, xyz); break;
    case Molecule::c3h6: putc3h6(&natom, Z, q, q + 1, q + 2, xyz); break;
    case Molecule::c6h6: putc6h6(&natom, Z, q, q + 1, xyz); break;
    case Molecule::b2h6: putb2h6(&natom, Z, q, q + 1, q + 2, q + 3, xyz); break;
    case Molecule::coh2: putcoh2(&natom, Z, q, q + 1, q + 2, xyz); break;
    case Molecule::pf5: putpf5(&natom, Z, q, q + 1, xyz); break;
    case Molecule::sf6: putsf6(&natom, Z, q, xyz); break;
    case Molecule::n2o: putn2o(&natom, Z, q, q + 1, q + 2, xyz); break;
    case Molecule::h2o2: puth2o2(&natom, Z, q, q + 1, q + 2, q + 3, xyz); break;
    case Molecule::c2h6: putc2h6(&natom, Z, q, q + 1, q + 2, q + 3, xyz); break;
    case Molecule::chcl3: putchcl3(&natom, Z, q, q + 1, q + 2, xyz); break;
    case Molecule::propane:
      putpropane(&natom, Z, q, q + 1, q + 2, q + 3, q + 4, q + 5, q + 6, q + 7, q + 8, xyz);
      break;
    case Molecule::glycine:
      putglycine(&natom, Z, q, q + 1, q + 2, q + 3, q + 4, q + 5, q + 6, q + 7, q + 8, q + 9, q + 10, q + 11,
                 q + 12, q + 13, q + 14, xyz);
      break;
  }
}

Point sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// What a parameter means, checked on the built geometry.
enum class Kind { distance, angle, bisector, dihedral };
struct Check {
  Kind kind;
  int i, j, k, l;    // distance i-j; angle i-j-k; angle i-j-(midpoint of k,l); dihedral i-j-k-l
  int param;         // index of the parameter, or -1 for `value`
  double value = 0;
};

Check dist(int i, int j, int p) { return {Kind::distance, i, j, 0, 0, p}; }
Check ang(int i, int j, int k, int p) { return {Kind::angle, i, j, k, 0, p}; }
Check ang_value(int i, int j, int k, double v) { return {Kind::angle, i, j, k, 0, -1, v}; }
Check bis(int i, int j, int k, int l, int p) { return {Kind::bisector, i, j, k, l, p}; }
Check dih(int i, int j, int k, int l, int p) { return {Kind::dihedral, i, j, k, l, p}; }

// Every bond and angle a parameter stands for, equivalent ones included.
const std::map<Molecule, std::vector<Check>>& meanings() {
  static const std::map<Molecule, std::vector<Check>> table = {
      {Molecule::xy, {dist(1, 2, 0)}},
      {Molecule::h3plus, {dist(1, 2, 0), dist(1, 3, 0), dist(2, 3, 0)}},
      {Molecule::h2o, {dist(1, 2, 0), dist(1, 3, 0), ang(2, 1, 3, 1)}},
      {Molecule::nh3, {dist(1, 2, 0), dist(1, 3, 0), dist(1, 4, 0), ang(2, 1, 3, 1), ang(2, 1, 4, 1), ang(3, 1, 4, 1)}},
      {Molecule::ch4, {dist(1, 2, 0), dist(1, 3, 0), dist(1, 4, 0), dist(1, 5, 0), ang_value(2, 1, 3, 109.47122063449069)}},
      {Molecule::c2h2, {dist(1, 2, 0), dist(1, 3, 1), dist(2, 4, 1), ang_value(3, 1, 2, 180.0)}},
      {Molecule::c2h4, {dist(1, 2, 0), dist(1, 3, 1), dist(1, 4, 1), dist(2, 5, 1), dist(2, 6, 1), ang(3, 1, 4, 2),
                        ang(5, 2, 6, 2), dih(3, 1, 2, 6, -1)}},
      {Molecule::c3h6, {dist(1, 2, 0), dist(2, 3, 0), dist(1, 3, 0), dist(1, 4, 1), dist(1, 7, 1), dist(2, 5, 1),
                        dist(2, 8, 1), dist(3, 6, 1), dist(3, 9, 1), ang(4, 1, 7, 2), ang(5, 2, 8, 2), ang(6, 3, 9, 2)}},
      {Molecule::c6h6, {dist(1, 2, 0), dist(2, 3, 0), dist(3, 4, 0), dist(4, 5, 0), dist(5, 6, 0), dist(6, 1, 0),
                        dist(1, 7, 1), dist(2, 8, 1), dist(3, 9, 1), dist(4, 10, 1), dist(5, 11, 1), dist(6, 12, 1),
                        ang_value(1, 2, 3, 120.0), ang_value(7, 1, 2, 120.0)}},
      {Molecule::b2h6, {dist(1, 3, 0), dist(1, 4, 0), dist(2, 3, 0), dist(2, 4, 0), ang(3, 1, 4, 1), ang(3, 2, 4, 1),
                        dist(1, 5, 2), dist(1, 6, 2), dist(2, 7, 2), dist(2, 8, 2), ang(5, 1, 6, 3), ang(7, 2, 8, 3)}},
      {Molecule::coh2, {dist(2, 1, 0), dist(2, 3, 1), dist(2, 4, 1), ang(3, 2, 4, 2)}},
      {Molecule::pf5, {dist(1, 2, 0), dist(1, 3, 0), dist(1, 4, 1), dist(1, 5, 1), dist(1, 6, 1),
                       ang_value(2, 1, 3, 180.0), ang_value(4, 1, 5, 120.0), ang_value(2, 1, 4, 90.0)}},
      {Molecule::sf6, {dist(1, 2, 0), dist(1, 3, 0), dist(1, 4, 0), dist(1, 5, 0), dist(1, 6, 0), dist(1, 7, 0),
                       ang_value(4, 1, 5, 90.0), ang_value(4, 1, 6, 180.0)}},
      {Molecule::n2o, {dist(1, 2, 0), dist(2, 3, 1), ang(1, 2, 3, 2)}},
      {Molecule::h2o2, {dist(1, 2, 0), dist(1, 3, 1), dist(2, 4, 1), ang(2, 1, 3, 2), ang(1, 2, 4, 2), dih(3, 1, 2, 4, 3)}},
      {Molecule::c2h6, {dist(1, 2, 0), dist(1, 3, 1), dist(1, 4, 1), dist(1, 5, 1), dist(2, 6, 1), dist(2, 7, 1),
                        dist(2, 8, 1), ang(3, 1, 4, 2), ang(4, 1, 5, 2), ang(6, 2, 7, 2), ang(7, 2, 8, 2),
                        dih(3, 1, 2, 6, 3), dih(4, 1, 2, 7, 3)}},
      {Molecule::chcl3, {dist(1, 2, 0), dist(2, 3, 1), dist(2, 4, 1), dist(2, 5, 1), ang(3, 2, 4, 2), ang(4, 2, 5, 2),
                         ang(3, 2, 5, 2)}},
      {Molecule::propane, {dist(1, 2, 0), dist(1, 3, 0), dist(1, 4, 1), dist(1, 5, 1), dist(2, 6, 2), dist(3, 7, 2),
                           dist(2, 8, 3), dist(2, 9, 3), dist(3, 10, 3), dist(3, 11, 3), ang(2, 1, 3, 4),
                           ang(1, 2, 6, 5), ang(1, 3, 7, 5), ang(4, 1, 5, 6), bis(1, 2, 8, 9, 7),
                           bis(1, 3, 10, 11, 7), ang(8, 2, 9, 8), ang(10, 3, 11, 8)}},
      {Molecule::glycine, {dist(1, 4, 0), dist(1, 2, 1), dist(1, 3, 2), dist(4, 5, 3), dist(3, 6, 4), dist(4, 7, 5),
                           dist(4, 8, 5), dist(5, 9, 6), dist(5, 10, 6), ang(2, 1, 4, 7), ang(3, 1, 4, 8),
                           ang(5, 4, 1, 9), bis(1, 4, 7, 8, 10), ang(6, 3, 1, 11), bis(4, 5, 9, 10, 12),
                           ang(7, 4, 8, 13), ang(9, 5, 10, 14)}},
  };
  return table;
}

double measure(const AtomSet& a, const Check& c) {
  auto atom = [&](int i) { return Point{a.at(1, i), a.at(2, i), a.at(3, i)}; };
  switch (c.kind) {
    case Kind::distance: return distanceab(atom(c.i).data(), atom(c.j).data());
    case Kind::angle: return angleabc(atom(c.i).data(), atom(c.j).data(), atom(c.k).data());
    case Kind::bisector: {
      const Point k = atom(c.k), l = atom(c.l);
      const Point mid{(k[0] + l[0]) / 2, (k[1] + l[1]) / 2, (k[2] + l[2]) / 2};
      return angleabc(atom(c.i).data(), atom(c.j).data(), mid.data());
    }
    case Kind::dihedral: {
      const Point b1 = sub(atom(c.j), atom(c.i)), b2 = sub(atom(c.k), atom(c.j)), b3 = sub(atom(c.l), atom(c.k));
      const Point n1 = cross(b1, b2), n2 = cross(b2, b3);
      const double y = std::sqrt(dot(b2, b2)) * dot(b1, n2), x = dot(n1, n2);
      return std::abs(std::atan2(y, x)) * 180.0 / 3.141592653589793;
    }
  }
  return NAN;
}

}  // namespace

TEST(ReferenceGeometries, ParametersMeanWhatTheySay) {
  for (const Sample& s : test_molecules::samples()) {
    SCOPED_TRACE(molecule_frame(s.m).builder);
    const AtomSet a = test_molecules::build(s);
    for (const Check& c : meanings().at(s.m)) {
      const double expected = c.param < 0 ? c.value : s.params[static_cast<size_t>(c.param)];
      const double tol = c.kind == Kind::distance ? kLengthTol : kAngleTol;
      EXPECT_NEAR(measure(a, c), expected, tol) << "check " << c.i << "-" << c.j << "-" << c.k << "-" << c.l;
    }
  }
}

TEST(ReferenceGeometries, BentFramesAtOtherAngles) {
  // The sample table holds linear CO2 and N2O, planar CH3 and staggered
  // ethane; the general formulas are checked here.
  const std::vector<Sample> bent = {
      {"", Molecule::n2o, {1.13, 1.19, 150.0}, {"N", "N", "O"}, 1},
      {"", Molecule::c2h6, {1.53, 1.09, 108.0, 35.0}, test_molecules::repeat({"C", "C"}, "H", 6), 1},
      {"", Molecule::c2h6, {1.53, 1.09, 120.0, 0.0}, test_molecules::repeat({"C", "C"}, "H", 6), 1},
  };
  for (const Sample& s : bent) {
    const AtomSet a = test_molecules::build(s);
    for (const Check& c : meanings().at(s.m)) {
      const double expected = c.param < 0 ? c.value : s.params[static_cast<size_t>(c.param)];
      EXPECT_NEAR(measure(a, c), expected, c.kind == Kind::distance ? kLengthTol : kAngleTol);
    }
  }
}

TEST(ReferenceGeometries, ExportedBuildersMatchTheCxxBuilder) {
  for (const Sample& s : test_molecules::samples()) {
    SCOPED_TRACE(molecule_frame(s.m).builder);
    const AtomSet a = test_molecules::build(s);
    std::vector<double> xyz(a.xyz.size(), 0.0);
    build_through_c(s.m, static_cast<int32_t>(a.natom()), a.Z.data(), s.params, xyz.data());
    EXPECT_EQ(xyz, a.xyz);
  }
}

TEST(ReferenceGeometries, ChargeCentreAtOriginAndFrameOrientation) {
  for (const Sample& s : test_molecules::samples()) {
    SCOPED_TRACE(molecule_frame(s.m).builder);
    const AtomSet a = test_molecules::build(s);
    const Point c = center_charge(a.charges(), a.positions());
    for (double v : c) EXPECT_NEAR(v, 0.0, 1e-14);
  }
  // Orientation marks of a few frames (signs and axes are a contract).
  const auto& all = test_molecules::samples();
  const AtomSet h2o = test_molecules::build(all[3]);
  EXPECT_GT(h2o.at(2, 2), 0.0);                  // atom 2 on +y
  EXPECT_NEAR(h2o.at(1, 2), 0.0, 0.0);           // yz plane
  EXPECT_GT(h2o.at(3, 1), h2o.at(3, 2));         // O above the H atoms on z
  const AtomSet nh3 = test_molecules::build(all[5]);
  EXPECT_GT(nh3.at(3, 1), nh3.at(3, 2));         // apex on +z
  EXPECT_GT(nh3.at(2, 2), 0.0);                  // atom 2 on +y
  const AtomSet c2h4 = test_molecules::build(all[9]);
  EXPECT_LT(c2h4.at(2, 3), 0.0);                 // atoms 3 and 6 cis on -y
  EXPECT_LT(c2h4.at(2, 6), 0.0);
  const AtomSet glycine = test_molecules::build(all[21]);
  EXPECT_GT(glycine.at(2, 2), 0.0);              // O2 and N5 on +y, O3 on -y
  EXPECT_GT(glycine.at(2, 5), 0.0);
  EXPECT_LT(glycine.at(2, 3), 0.0);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(glycine.at(3, i), 0.0);
}

TEST(ReferenceGeometries, CentredFramesAreNotTranslated) {
  // CH4, PF5, SF6, C6H6 and a homonuclear diatomic are centred by symmetry:
  // the central atom stays exactly at the origin and the diatomic on +-d/2.
  const auto& all = test_molecules::samples();
  for (size_t idx : {7u, 14u, 15u}) {
    const AtomSet a = test_molecules::build(all[idx]);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(a.at(k, 1), 0.0, 1e-15);
  }
  const AtomSet n2 = test_molecules::build(all[0]);
  EXPECT_EQ(n2.at(3, 1), -0.55);
  EXPECT_EQ(n2.at(3, 2), 0.55);
  const AtomSet c6h6 = test_molecules::build(all[11]);
  EXPECT_NEAR(c6h6.at(2, 1), 1.39, 1e-15);
  EXPECT_NEAR(c6h6.at(2, 7), 2.48, 1e-15);
}

TEST(ReferenceGeometries, LinearPlanarAndStaggeredCases) {
  std::vector<int32_t> Z = {8, 1, 1};
  std::vector<double> xyz(9);
  // Within 1e-5 of 180 degrees the water frame is linear on z, atom 2 on +z.
  put_molecule(Molecule::h2o, CIVec(Z.data(), 3), std::vector<double>{1.0, 180.0 - 5e-6}, Mat(xyz.data(), 3, 3));
  EXPECT_EQ(xyz, (std::vector<double>{0, 0, 0, 0, 0, 1, 0, 0, -1}));
  Z = {7, 7, 8};
  put_molecule(Molecule::n2o, CIVec(Z.data(), 3), std::vector<double>{1.1, 1.2, 180.0 + 5e-6}, Mat(xyz.data(), 3, 3));
  EXPECT_EQ(xyz[6], 0.0);
  EXPECT_EQ(xyz[7], 0.0);
  EXPECT_NEAR(xyz[8] - xyz[5], -1.2, 1e-15);

  // Pyramid within 1e-5 of 120 degrees: exactly planar.
  Z = {6, 1, 1, 1};
  xyz.assign(12, 1.0);
  put_molecule(Molecule::nh3, CIVec(Z.data(), 4), std::vector<double>{1.08, 120.0 + 9e-6}, Mat(xyz.data(), 3, 4));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(xyz[static_cast<size_t>(3 * i + 2)], 0.0);

  // Staggered ethane uses exact coordinates; they agree with the general
  // formula just off 60 degrees.
  Z = {6, 6, 1, 1, 1, 1, 1, 1};
  std::vector<double> exact(24), near(24);
  put_molecule(Molecule::c2h6, CIVec(Z.data(), 8), std::vector<double>{1.53, 1.09, 108.0, 60.0}, Mat(exact.data(), 3, 8));
  put_molecule(Molecule::c2h6, CIVec(Z.data(), 8), std::vector<double>{1.53, 1.09, 108.0, 60.00002},
               Mat(near.data(), 3, 8));
  for (size_t i = 0; i < 24; ++i) EXPECT_NEAR(exact[i], near[i], 1e-6);
  EXPECT_EQ(exact[3 * 6 + 1], 0.0);  // atom 7 exactly on the xz plane
}

TEST(ReferenceGeometries, ExtraAtomsAndGhostsFollowTheChargeCentre) {
  // Water plus an extra atom: the extra atom takes part in the charge centre
  // and moves with the same translation.
  std::vector<int32_t> Z = {8, 1, 1, 2};
  std::vector<double> xyz(12, 0.0);
  xyz[9] = 3.0, xyz[10] = -1.0, xyz[11] = 2.0;
  put_molecule(Molecule::h2o, CIVec(Z.data(), 4), std::vector<double>{0.96, 104.5}, Mat(xyz.data(), 3, 4));
  const Point c = center_charge(CIVec(Z.data(), 4), CMat(xyz.data(), 3, 4));
  for (double v : c) EXPECT_NEAR(v, 0.0, 1e-14);
  // The O atom was built at the origin, so its position is minus the shift.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(xyz[static_cast<size_t>(9 + k)] - xyz[static_cast<size_t>(k)],
                                          (std::vector<double>{3.0, -1.0, 2.0})[static_cast<size_t>(k)], 1e-14);

  // A ghost among the built atoms is placed but does not pull the centre:
  // a ghost H in water leaves the O-H centre of the other two.
  Z = {8, 1, 0};
  xyz.assign(9, 0.0);
  put_molecule(Molecule::h2o, CIVec(Z.data(), 3), std::vector<double>{1.0, 90.0}, Mat(xyz.data(), 3, 3));
  const double s = std::sqrt(0.5);
  EXPECT_NEAR(8 * xyz[1] + xyz[4], 0.0, 1e-14);
  EXPECT_NEAR(xyz[7] - xyz[1], -s, 1e-14);  // the ghost sits at its place in the frame
}

TEST(ReferenceGeometries, RefusesTooFewAtomsAndImpossiblePyramids) {
  std::vector<int32_t> Z(12, 6);
  std::vector<double> xyz(36, 0.0);
  int32_t natom = 11;
  const double rcc = 1.39, rch = 1.09;
  EXPECT_STOPS(putc6h6(&natom, Z.data(), &rcc, &rch, xyz.data()), "Too few atoms for putc6h6.");
  natom = 4;
  const double r = 1.0, theta = 121.0;
  EXPECT_STOPS(putnh3(&natom, Z.data(), &r, &theta, xyz.data()), "Bond angle above 120 degrees in putnh3.");
}
