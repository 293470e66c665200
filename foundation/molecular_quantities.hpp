// Small computations on the atom set shared by several drivers: nuclear
// repulsion and dipole, charge and mass sums, the centre of nuclear charge,
// distances and angles, the linearity test, the diagonal form of a one-atom
// tensor and the box of the cube files.
//
// Positions are xyz(3, natom) in angstrom, one column per atom; charges
// Zatom(natom) are integers, 0 for ghost atoms.  Energies in eV, dipoles in
// e*angstrom.  Every routine is reentrant.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace foundation {

using Point = std::array<double, 3>;

// Sum over pairs of Z_i Z_j / |r_i - r_j|, converted to eV with hbar*c and
// 1/alpha; 0 for fewer than two atoms.
double nuclearrep(CIVec Zatom, CMat xyz);

// mu(k) = sum_i Z_i xyz(k,i), about the coordinate origin.
Point nuclearedm(CIVec Zatom, CMat xyz);

int32_t sumzatom(CIVec Zatom);

// Sum of e(i) over the i with flag(i) != 0.
double sumeelept(CIVec flag, CVec e);

// mass(i) = (atommass(Z_i) * c1) * c2; returns the total.
double setmatom(CIVec Zatom, double c1, double c2, Vec mass);

// Centre of nuclear charge, sum Z_i r_i / sum Z_i (0/0 when no charge).
Point center_charge(CIVec Zatom, CMat xyz);

// a, b, c point at three reals each.
double distanceab(const double* a, const double* b);
// Angle a-b-c at b in degrees; exactly 0 or 180 where the cosine rounds
// beyond +-1.
double angleabc(const double* a, const double* b, const double* c);

// True when every atom lies within 1.0e-8 angstrom^2 of the line through
// atoms 1 and 2 (true for no atom and for two, false for one).
bool islinear(CMat xyz);

// Replaces the 3x3 tensor T by its diagonal form: the eigenvalues of its
// symmetric part go to the diagonal positions ranked like the original
// diagonal elements (the largest where the largest element was).
void atom_tensor(Mat T);

// One axis of the cube-file box.
struct CubeAxis {
  int32_t points;
  double origin;   // angstrom, a whole number
  double spacing;  // angstrom, the same on all three axes
};

// The cube box around the atoms with a nonzero charge, 2 angstrom of margin,
// npcube points on its longest axis.
std::array<CubeAxis, 3> plotrange(CIVec Zatom, CMat xyz, int32_t npcube);

}  // namespace foundation
