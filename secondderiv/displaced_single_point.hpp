// One complete single point at given positions, for the finite-difference
// density derivatives of the Hessian: one-electron matrices, canonical
// orthogonaliser, shell-pair screening, two-electron integrals (the stored
// array Vint, or the (pq|pq) diagonal Vjdg for integral-direct builds), a
// fresh start as at a first geometry, and the SCF without a log.  Nothing of
// any earlier state is read but the reference state below; every array the
// run needs is scratch of the call.
//
// The method and the integral mode are parameters: a Kohn-Sham single point
// adds the grid and the Kohn-Sham start and SCF after the Hartree-Fock one;
// with the Raman bit of propmask the point also yields its polarizability.
// Given the converged state of the reference geometry, a point instead
// starts from it (rescaled to the electron counts with the displaced
// overlap) and converges as a close start; a Kohn-Sham point runs no
// Hartree-Fock SCF.  The displaced state lies close to the reference one,
// and so the run stays on the reference's solution where a fresh start may
// find another of the same energy (the hole of an open-shell degenerate
// level in either orbital).
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/frame.hpp"
#include "integrals/basis_view.hpp"
#include "scf/scf_engine.hpp"
#include "scf/start_potential.hpp"

namespace secondderiv {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using foundation::Mat;

enum class IntegralMode { stored, direct };

// What a Kohn-Sham run adds to the setup (not read by Hartree-Fock runs).
struct KohnShamSetup {
  int32_t maxiter = 0;  // Kohn-Sham SCF settings
  double ratio = 0.0, thresh = 0.0;
  const char* dfname = nullptr;  // functional, 10 characters
  CIMat a2sh;                    // (2,natom) first and last shell of each atom
  CIMat pp2tp;                   // (2,nbas)
  foundation::CArr3 sxyzpt;      // (3,npmax,nkind) atomic grid points, angstrom
  CMat wghtpt;                   // (npmax,nkind) atomic grid weights, angstrom^3
  CIVec nsmplpt, naccmpt;        // (natom) points and first-point offset per atom
  int64_t ngrid = 0;             // points of the molecular grid
};

// The converged state of the reference geometry: rho and qmt (n,n,2); with
// the Raman bit also the converged potential shifts of its six field SCFs
// (n,n,2,6; see response::FieldScf), the start of the displaced ones, or empty.
struct ReferenceState {
  foundation::CArr3 rho, qmt;
  scf::CArr4 field_shift{};
};

// The molecule and the settings every displaced run of one Hessian shares.
struct DisplacedSetup {
  int32_t propmask;
  int32_t maxiter;  // Hartree-Fock SCF settings
  double ratio, thresh;
  double ovlpcut, drctcut, dependcut;  // drctcut: integral-direct only
  int32_t natom;
  CIVec nbfatm, Zatom, kind, bfoff;  // (natom)
  scf::CArr4 rhoatom, qmtatom;       // (39,39,2,nkind) free-atom start blocks; may be empty
  int32_t nalpha, nbeta;
  int32_t nbas;
  integrals::BasisView basis;  // shell tables with sh2a and tp2pp
  CIMat tu, pq2i;              // (2,nshell(nshell+1)/2), (nbas,nbas)
  KohnShamSetup ks{};
  ReferenceState reference{};  // the start of every run when given
  // The axes (columns, in the input's coordinates) along which the atoms
  // are displaced: the frame of the grid's spheres, where the run has one;
  // null: the input axes.  The derivatives are returned along the input axes.
  const foundation::Frame* axes = nullptr;
  // The RAM limit (GB) of the job, which bounds how many displaced runs may
  // hold their arrays side by side beside the job's own; 0: one run at a
  // time.
  double ramlimit = 0.0;
};

// The state of one run: gamma, rho, qmt (n,n,2), etot (3) in eV, the
// electronic dipole (3) in e*angstrom, the polarizability (3,3) in
// angstrom^3 (zero unless the Raman bit is set); Kohn-Sham runs also write
// eele, exc (3) in eV and the exchange-correlation gradient xcgrad (3,natom)
// in eV/angstrom (zero columns for ghost atoms).  etot and the dipole then
// hold the Kohn-Sham values.
struct SinglePointState {
  Arr3 gamma, rho, qmt;
  double* etot;
  double* edmele;
  Mat polar;
  double* eele = nullptr;
  double* exc = nullptr;
  Mat xcgrad{};
  Arr4 field_shift{};  // Kohn-Sham with the Raman bit: the field SCFs' potential shifts (n,n,2,6), or empty
};

// True for propmask 4, 5, 6 and 7: the polarizability derivatives.
inline bool raman_requested(int32_t propmask) { return propmask >= 4 && propmask <= 7; }

// The SCF at positions xyz (3,natom) in angstrom; `name` names the calling
// procedure in allocation failures.  Returns how the last SCF ended (the
// Kohn-Sham one of a Kohn-Sham run; an SCF that stops at its iteration limit
// leaves its last state, without a message).
scf::ScfOutcome single_point(scf::Method method, IntegralMode mode, const char* name, const DisplacedSetup& setup,
                             CMat xyz, const SinglePointState& out);

}  // namespace secondderiv
