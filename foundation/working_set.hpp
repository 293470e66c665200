// Working-set copies for the geometry optimisers, displaced geometries and
// field vectors of the finite-difference derivatives, block embedding, the
// conversion of basis scale factors, spin-restriction tests, and two small
// host helpers.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"

namespace foundation {

// The Hartree-Fock working set of one geometry: shpairflag (nshell,nshell);
// S, X, T, Vne (n,n); dipint (n,n,3); gamma, rho, qmt (n,n,2).
template <class I, class D>
struct HfSetOf {
  I* shpairflag;
  D *S, *X, *T, *Vne, *dipint, *gamma, *rho, *qmt;
};
using HfSet = HfSetOf<int32_t, double>;
using ConstHfSet = HfSetOf<const int32_t, const double>;

// The Kohn-Sham additions: vdx (n,n,2), sxyz (3,ngrid), wght (ngrid),
// srho (8,ngrid), eele (3), exc (3).
template <class D>
struct KsSetOf {
  D *vdx, *sxyz, *wght, *srho, *eele, *exc;
};
using KsSet = KsSetOf<double>;
using ConstKsSet = KsSetOf<const double>;

void storehf(int64_t nshell, int64_t n, const ConstHfSet& from, const HfSet& to);
void storeks(int64_t n, int64_t ngrid, const ConstKsSet& from, const KsSet& to);

// xyzp, xyzm (3,natom): copies of xyz with coordinate k (1 x, 2 y, 3 z) of
// atom iatom increased and decreased by h.  Stops for k or iatom out of range.
void posiplusmnus(int32_t k, int32_t iatom, double h, CMat xyz, Mat xyzp, Mat xyzm);
// f (3,6): the columns (E,0,0), (-E,0,0), (0,E,0), (0,-E,0), (0,0,E), (0,0,-E).
void eextplusmnus(double E, Mat f);
// Copies A into the leading block of B; stops when B is smaller in any
// dimension; copies nothing when A is empty.
void embe3dim(CArr3 A, Arr3 B);
// zeta (7) *= c.
void convzeta(double c, Vec zeta);
// The two spins of P (n,n,2) agree: sum of squared differences < 1.0e-8.
bool isrestricted(CArr3 P);
// nalpha == nbeta and the occupied orbitals of C (n,n,2) give the same
// density to within a sum of squared differences < 1.0e-8.
bool isrestricted2(int32_t nalpha, int32_t nbeta, CArr3 C);
// "single" (0), "gradient" (1), "optimize" (2 or more), "vibration" (< 0).
std::string_view ngrad2job(int32_t ngrad);
// Ascending, in place.
void bubblesort(Vec a);

}  // namespace foundation
