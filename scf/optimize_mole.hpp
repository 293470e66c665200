// The per-geometry job driver.  For the current geometry it builds the
// one-electron matrices, the orthogonaliser and the screened pair lists,
// chooses stored or integral-direct two-electron integrals from the RAM limit
// (stored when 4 NofPair^2 1e-9 GB <= ramlimit - Kohn-Sham grid size), builds
// the molecular grid for a functional, takes the start density from the
// restart file (first geometry, startflag 1) or the start routines, and runs
// the Hartree-Fock SCF and, for a functional, the Kohn-Sham SCF started from
// it; a functional's point first stops the run when a ghost atom has moved
// closer to an atom than its grid allows (ghost_spacing.hpp).  A restart
// density whose electron counts differ from the input's (a file of another
// charge or multiplicity) is no continuation: the point
// starts as without a file, with one line on standard output and in the
// result file; a density without electrons is refused.  The final SCF of a geometry that
// misses its convergence test beyond the printed digits ends the run, after
// writing `restartfile`.  For "gradient", "optimize" and "vibration" it adds
// the gradient of the accepted point (Hartree-Fock, or Kohn-Sham atom by atom
// for a functional), and over nopt > 1
// iterations it runs the conjugate-gradient search of geometry_search.hpp,
// writing one position, gradient and energy block per iteration to the
// result file (to the step file, the result name ending in "opt", for more
// than 20 atoms).  A job without a gradient evaluates the start geometry
// only, whatever nopt.  It returns how the search ended (SearchEnd of
// geometry_search.hpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "grid/sphere_frame.hpp"
#include "integrals/basis_view.hpp"
#include "scf/geometry_search.hpp"
#include "scf/start_potential.hpp"

namespace scf {

struct ScfSettings {
  int32_t maxiter;
  double ratio, thresh;
};

// Everything optimize_mole reads.  Shapes as the driver allocates them:
// nbfatm, Zatom, kind, bfoff (natom); a2sh (2,natom); tu (2,nshell(nshell+1)/2);
// pp2tp (2,nbas); pq2i (nbas,nbas); rhoatom, qmtatom (m,m,2,nkind);
// sxyzpt (3,npmax,nkind), wghtpt (npmax,nkind); nsmplpt, naccmpt (natom).
struct OptimizeSetup {
  CField theory;                 // 10 characters
  CField job;                    // 20 characters
  std::string_view resultfile, logfile, startfile;
  int32_t natom, nalpha, nbeta, startflag;
  foundation::CIVec nbfatm, Zatom;
  int32_t nkind;
  foundation::CIVec kind, bfoff;
  int32_t nbas;
  integrals::BasisView basis;    // shell tables with sh2a and tp2pp
  CIMat a2sh, tu, pp2tp, pq2i;
  int32_t nopt, maxpts;
  ScfSettings hf, ks;
  double ovlpcut, drctcut, dependcut, optstep, curvtol, ramlimit;
  CArr4 rhoatom, qmtatom;
  foundation::CArr3 sxyzpt;
  CMat wghtpt;
  foundation::CIVec nsmplpt, naccmpt;
  int64_t ngrid;
  // Where a failed SCF leaves its last state before the run stops, so that a
  // rerun can start from it; empty: nothing is written.
  std::string_view restartfile;
  // The density step of the SCF when the integrals are held in memory; null:
  // the general update.  Integral-direct points always use the general one.
  const DensityStep* incore_step = nullptr;
  // The program's own runs: where each geometry's sphere frame comes from
  // (grid/sphere_frame.hpp).  Every point of the search lays the atomic grids
  // in its own frame, so its energy is that of a single point at its
  // geometry however far the search has turned the molecule, and a
  // degenerate level that the occupation cuts takes its members among the
  // basis functions laid in that frame, so that they turn with the molecule.
  // Null (a host's set-up, whose grids are laid as the host gave them): the
  // grids as given and the basis functions as they are.
  const grid::FrameSource* frame_source = nullptr;
  // The program's own runs, which a host's set-up leaves off.  With
  // screened_start the integral-direct Hartree-Fock start screens its build
  // with drctcut as every later cycle does (a host's start computes every
  // quartet).  With atom_on_axes a one-atom Kohn-Sham molecule lays its
  // Hartree-Fock state on the axes of its p shape before its Kohn-Sham SCF
  // (lay_on_axes), as the program's free atoms do (AtomsInput::on_mirrors),
  // so that its energy is its free atom's.
  bool screened_start = false;
  bool atom_on_axes = false;
};

// Everything it writes (the state of the last geometry).
struct OptimizeState {
  Mat xyz;                        // (3,natom), angstrom, in/out
  Mat grad;                       // (3,natom), eV/angstrom
  int32_t& north;
  foundation::IMat shpairflag;    // (nshell,nshell)
  Mat S, X, T, Vne;               // (nbas,nbas)
  Arr3 dipint;                    // (nbas,nbas,3)
  Mat sxyz;                       // (3,ngrid)
  foundation::Vec wght;           // (ngrid)
  Mat srho;                       // (8,ngrid)
  Arr3 gamma, rho, qmt, vdx;      // (nbas,nbas,2)
  double& enuc;
  double* edmnuc;                 // (3)
  double *eele, *exc, *etot;      // (3) each
  double* edmele;                 // (3)
  // Optional, in/out: the start flag, set to 0 when the start file holds
  // other electron counts and the run starts without it; later geometries
  // and the caller read it.  Null: in.startflag alone.
  int32_t* startflag = nullptr;
};

// True for "HF", "MP2", "RPA" and "TDA": the methods without a functional.
bool hartree_fock_family(CField theory);

SearchEnd optimize_mole(const OptimizeSetup& in, const OptimizeState& out);

}  // namespace scf
