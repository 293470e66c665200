// The density step of an SCF cycle and the orbital levels.
//
// For each spin s the Fock matrix F = (T + Vne) + gamma(:,:,s) (lower
// triangles read) is diagonalised, either in the orthogonal basis as X^T F X
// (north < nbas) or as the generalised problem F c = e S c (north = nbas).
// The density update occupies the N_s lowest orbitals, N_s = nint(tr(rho_s S))
// read off the incoming density, and mixes:
//   rho_s <- (1 - ratio) rho_s + ratio sum_l c_l c_l^T
//   qmt_s <- (1 - ratio) qmt_s + ratio sum_l e_l c_l c_l^T
//   rmsd  = sqrt(sum_ij (dP_total(i,j))^2 / n^2)
// Shapes: S, T, Vne (n,n); gamma, rho, qmt, rhoold (n,n,2); X (n, >= north),
// leading dimension n; eorb (n,2), corb (n,n,2).  Energies in eV.
// Every routine stops the process on a non-finite Fock element, an eigensolver
// failure or a basis too small for the electrons.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "scf/cut_level.hpp"
#include "scf/fock_parts.hpp"

namespace scf {

// The mixed matrices of one density step.
struct DensityOut {
  double ratio;
  Arr3 rhoold, rho, qmt;
  double& rmsd;
  // Read, not written: a degenerate level that aufbau cuts gets a basis
  // fixed by its span (settle_cut_level) before the occupation, as
  // scf::settles_cut_level decides for the SCF that takes the step, built
  // from the functions laid in the molecule's frame where these are given.
  bool settle_cut_level = false;
  const FunctionsInFrame* functions_in_frame = nullptr;
};

void updaterho(const FockParts& f, const DensityOut& d);
// A density step as the SCF drivers and starts take it: `updaterho` unless a
// caller brings its own update of the same matrices.
using DensityStep = std::function<void(const FockParts&, const DensityOut&)>;
void updaterho_orth(const FockParts& f, const DensityOut& d);
void updaterho_ghqr(const FockParts& f, const DensityOut& d);  // X and north not read

// The free-atom step: as updaterho, and for the transition metals of the
// fourth and fifth periods the outer s orbital is kept among the occupied ones.
void updaterhoa(foundation::CField basname, int32_t z, const FockParts& f, const DensityOut& d);
void updaterhoa_orth(foundation::CField basname, int32_t z, const FockParts& f, const DensityOut& d);
void updaterhoa_ghqr(foundation::CField basname, int32_t z, const FockParts& f, const DensityOut& d);

// The step of one atom in its own basis with a configuration held: in each
// spin the 4s orbital (the fourth orbital, in energy order, whose weight on
// the s functions exceeds 1/2) occupied, empty or left to aufbau, and the d
// orbitals (d weight above 1/2) occupied only where their largest component
// is one of the allowed real d functions (bit m+2 of d_allowed); the other
// places by energy.  A spin keeps its electron count, and falls back to
// aufbau when the orbitals cannot hold it so.  An atom of the fourth period
// has several self-consistent 4s/3d configurations: this step leads an SCF
// into a chosen one.
enum class SOccupation { aufbau, occupied, empty };
struct HeldConfiguration {
  // Class of each function: m+2 (0..4) for a d component, 5 for an s
  // function (the r^2 function of a six-function d shell included), 6 else.
  const std::vector<int8_t>* classes;
  std::array<SOccupation, 2> s4;
  std::array<uint8_t, 2> d_allowed;
};
void update_held(const HeldConfiguration& held, const FockParts& f, const DensityOut& d);

// The step that keeps a configuration: each spin occupies the orbitals that
// overlap most with the occupied space of `kept` (largest c^T S kept_s S c),
// whatever their energies.  A free atom's Kohn-Sham SCF from its
// Hartree-Fock state stays so in that state's configuration, where aufbau
// would swap 3d, 4s and 4p electrons from cycle to cycle.
void update_keeping(CArr3 kept, const FockParts& f, const DensityOut& d);

// The s-orbital finders on C (n,n) with S (n,n): the first column i >= i0 whose
// population on the marker functions exceeds 0.5; i0 when none does.
int32_t find4s_sto3g(int64_t n, CMat C, CMat S);
int32_t find4s_631g(int64_t n, CMat C, CMat S);
int32_t find5s_sto3g(int64_t n, CMat C, CMat S);
int32_t find5s_321g(int64_t n, CMat C, CMat S);
int32_t find5s_321gc(int64_t n, CMat C, CMat S);

// Orbital energies eorb (n,2) and coefficients corb (n,n,2) in ascending
// order, each column's largest coefficient (the first among equals) positive;
// slots beyond north hold 1.0e20 and zero columns.
void splevel(const FockParts& f, Mat eorb, Arr3 corb);
void splevel_orth(const FockParts& f, Mat eorb, Arr3 corb);  // S not read
void splevel_ghqr(const FockParts& f, Mat eorb, Arr3 corb);  // X and north not read

}  // namespace scf
