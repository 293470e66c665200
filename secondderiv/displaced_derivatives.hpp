// Derivatives of the SCF state with respect to the three coordinates of one
// atom A by central differences of displaced single points: along each axis
// of setup.axes (the input's x, y, z when null) atom A moves by +0.001 and
// -0.001 angstrom, a complete single point runs at each position from a
// fresh start (from the reference state when the setup holds it), and the
// differences, turned back to the input axes k, give
//   gdmtr(k,:,:,s) = (P+_s - P-_s)/0.002,  gwmtr(k,:,:,s) = (W+_s - W-_s)/0.002,
//   gmurow(k,c)    = (mu+_c - mu-_c)/0.002, then gmurow(k,k) += Zatom(A),
// the nuclear part of the dipole derivative.  A ghost atom (Zatom 0) gives
// zero outputs without any SCF.  The caller's positions are not changed and
// its SCF state is never read.  A displaced SCF that ends at its iteration
// limit is used all the same, after one warning line naming the procedure,
// the atom, the direction, the sign and the last energy change.
// With the Raman bit (propmask 4..7) every single point adds its
// polarizability and galrow(k,m) = (alpha+_m - alpha-_m)/0.002, m the
// column-major element of the 3x3 tensor.  Kohn-Sham runs also give the
// exchange-correlation response row
//   gxcrow(k, 3(j-1)+l) = (gxc+(l,j) - gxc-(l,j))/0.002
// from the exchange-correlation gradients of every atom j; their final
// Kohn-Sham SCF is the one the warning watches.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "secondderiv/displaced_single_point.hpp"

namespace secondderiv {

inline constexpr double kDisplacement = 0.001;  // angstrom
inline constexpr double kDivisor = 0.002;       // 2 x kDisplacement

// The outputs of one atom, overwritten completely: gdmtr, gwmtr
// (3,nbas,nbas,2) in 1/angstrom and eV/angstrom, direction fastest, spin
// last; gmurow (3,3) in e, element (k,c) = d mu_c / d x(A,k); galrow (3,9)
// in angstrom^2, element (k,m) = d alpha_m / d x(A,k) (zero unless the
// Raman bit is set); gxcrow (3,3*natom) in eV/angstrom^2, Kohn-Sham only.
struct DensityDerivatives {
  Arr4 gdmtr, gwmtr;
  Mat gmurow, galrow;
  Mat gxcrow{};
};

// The central-difference driver behind the named routines below; `name`
// labels the warning lines and allocation failures.  Up to `side_by_side`
// of the six runs go at once, each on one thread (0: side_by_side_runs);
// the results (to rounding) and the warning lines, in run order, do not
// depend on it.
void displaced_derivatives(scf::Method method, IntegralMode mode, const char* name, int32_t iatom,
                           const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out,
                           int side_by_side = 0);
// The same for several atoms: outs[a] of atoms[a], all their runs side by
// side (their lines in the order of the atoms).
void displaced_derivatives(scf::Method method, IntegralMode mode, const char* name, std::span<const int32_t> atoms,
                           const DisplacedSetup& setup, CMat xyz, std::span<const DensityDerivatives> outs,
                           int side_by_side = 0);

// How many displaced runs go at once, each on one thread: one per thread,
// as many as fit in setup.ramlimit beside the job's own integrals and grid;
// one (with the whole team) for integral-direct builds, whose set-up cache
// holds one geometry, when no limit is given and when called inside a
// parallel region.
int side_by_side_runs(IntegralMode mode, const DisplacedSetup& setup);

// The atoms whose runs (six each) fill whole rounds of `side_by_side` runs.
int atoms_side_by_side(int side_by_side);

// The potential shifts (n,n,2,6) of the six field SCFs at the reference
// positions xyz, from a Kohn-Sham single point started at setup.reference:
// the start of the displaced field SCFs (ReferenceState::field_shift).
std::vector<double> reference_field_shifts(IntegralMode mode, const DisplacedSetup& setup, CMat xyz);

// Hartree-Fock with stored integrals: the fallback of the coupled-perturbed
// route.
inline void graddmtr_hf_fint(int32_t iatom, const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out) {
  displaced_derivatives(scf::Method::hf, IntegralMode::stored, "graddmtr_hf_fint", iatom, setup, xyz, out);
}

// Hartree-Fock with integral-direct builds (setup.drctcut screens them).
inline void graddmtr_hf_direct(int32_t iatom, const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out) {
  displaced_derivatives(scf::Method::hf, IntegralMode::direct, "graddmtr_hf_direct", iatom, setup, xyz, out);
}

// Kohn-Sham with stored integrals (setup.ks set, out.gxcrow given).
inline void graddmtr_ks(int32_t iatom, const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out) {
  displaced_derivatives(scf::Method::ks, IntegralMode::stored, "graddmtr_ks", iatom, setup, xyz, out);
}

// Kohn-Sham with integral-direct builds.
inline void graddmtr_ks_direct(int32_t iatom, const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out) {
  displaced_derivatives(scf::Method::ks, IntegralMode::direct, "graddmtr_ks_direct", iatom, setup, xyz, out);
}

}  // namespace secondderiv
