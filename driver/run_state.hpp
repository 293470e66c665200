// Everything the command-line run owns: the settings, the atom, basis, grid
// and SCF arrays, the results of the analyses and the output file names.
// The run allocates each array once, passes it down by reference and frees
// it when it ends.  Shapes follow the column-major conventions of the
// computational subsystems (N = natom, n = nbas).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "basis/makebasis.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/input.hpp"
#include "foundation/units.hpp"
#include "grid/sphere_frame.hpp"

namespace driver {

inline constexpr int32_t kMaxAtom = 700;    // atom slots of the input reader
inline constexpr int32_t kMaxCube = 10;     // orbital cube files at most
inline constexpr int32_t kMaxBfAtom = 39;   // leading dimension of the free-atom blocks
inline constexpr int32_t kMaxPts = 50;      // trial points of one line search
inline constexpr int64_t kNameWidth = 120;  // file-name fields
inline constexpr int64_t kUvPoints = 1581;  // points of the UV-visible curve, 10 to 800 nm

// Output file names, each a 120-character field; the orbital, density and
// potential cube names are consecutive fields in one string.  `steps` is the
// optimisation step file of more than 20 atoms.
struct FileNames {
  foundation::Text<120> filebase, result, log, restart, steps, spectra, modes, excited;
  std::string orbitals, densities, potentials;
};

struct Run {
  // ---- settings (command line, defaults, input and parameter files) ----
  foundation::Text<120> input, param;
  foundation::KsParameters params;
  foundation::RunSettings run;
  int32_t natom = 0, nghost = 0;
  bool functional = false;  // theory names a functional: Kohn-Sham path
  bool mp2_as_energy = false;  // MP2 asked for a job that needs a gradient: runs as "energy"
  FileNames names;

  // ---- atoms (N) ----
  std::vector<int32_t> Zatom, Zbasis;
  std::vector<double> xyz;  // (3,N) recentred input geometry
  std::vector<char> smb;    // 2 characters per atom
  std::vector<int32_t> nshlatm, shloff, shltypatm /* (9,N) */, a2sh /* (2,N) */, kind, Zkind, nbfatm, bfoff;
  std::vector<double> zeta /* (7,N) */, eatom, xyzopt /* (3,N) */, grad /* (3,N) */;
  std::vector<double> qmulliken, qlowdin, spinnuc, matom;
  double mtotal = 0.0;
  int32_t nkind = 0;
  std::vector<double> rhoatom, qmtatom;  // (39,39,2,nkind)

  // ---- grid (functionals only) ----
  std::vector<int32_t> nsmplpt, naccmpt;
  std::vector<double> sxyzpt /* (3,npmax,nkind) */, wghtpt /* (npmax,nkind) */, sxyz, wght, srho;
  int32_t ngrid = 0;
  int32_t npmax = 0;  // leading dimension of sxyzpt, wghtpt: the most points of one atom
  // The frame of the input geometry: the grids' spheres are laid in it, and
  // a cut degenerate level takes its members in it (every method).
  grid::SphereFrame sphere_frame{};

  // ---- shells and basis functions ----
  int32_t nshell = 0, nshellpair = 0, nbas = 0, nbfpair = 0;
  basis::ShellArrays shells;
  std::vector<int32_t> sh2a, shpairlist, shpairmap, bapairlist, bapairmap, tu, tp2pp, pp2tp, pq2i, shpairflag;
  std::vector<double> S, X, T, Vne, dipint, gamma, rho, qmt, eorb, corb, qpli, vdx;

  // ---- job sequence ----
  int32_t startflag = 0, ngeom = 1;
  bool geometry_converged = true;  // the optimisation converged, or took no step
  double linestep = 0.0, convergence = 0.0;  // the chosen line-search step and threshold
  double eatoms = 0.0;
  int32_t north = 0, NofShPair = 0, NofPair = 0, incore = 0;
  double Enuc = 0.0;
  std::array<double, 3> edmnuc{}, edmele{}, eele{}, exc{}, etot{};

  // ---- analyses ----
  int32_t linear = 0, sigma = 1;
  std::array<double, 9> inertia{}, paxis{}, eqm{};
  std::array<double, 3> pmoment{}, nelgrid{};
  double s2 = 0.0, s2exact = 0.0;

  // ---- property runs ----
  double Emp2 = 0.0;                                // eV
  int32_t Ncore = 0, Nocc = 0, Nvir = 0, Ndim = 0;  // excitation window
  bool excite_due = false;  // the window fits the RAM limit: the excitations run after the result file
  std::array<double, 9> polar{};                    // (3,3) angstrom^3
  double eatoms_cp = 0.0;                           // eV, counterpoise sum
  // Warning lines of the free-atom and counterpoise SCFs that stopped at
  // their iteration limit.
  std::string atom_warnings, counterpoise_warnings;
  std::vector<double> extros1, extros3 /* (5,Ndim) */, uvvisi /* (3,1581) */;

  // ---- vibration run (natom > 1, job "vibration") ----
  bool vibrated = false;  // the vibrational analysis ran
  // Warning lines of the SCFs that stopped at their iteration limit in the
  // polarizability's field SCFs and in the Hessian's displaced and field SCFs.
  std::string polar_warnings, hessian_warnings;
  std::vector<double> hess /* (3N,3N) eV/A^2 */, dmu /* (3N,3) e */, dalpha /* (3N,9) A^2 */;
  std::vector<double> vibeig /* (3N) 1/A^2 */, vibvec /* (3N,3N) */, irint, rmact, depol /* (3N) */;
  std::vector<double> bands;  // (5,4501)
  double scalefac = 0.0;
  std::array<double, 4> etherm{}, ctherm{};  // eV, k
  std::array<double, 3> stherm{};            // eV/K

  bool is_job(std::string_view name) const { return run.job == name; }
  bool open_shell() const { return run.nalpha != run.nbeta; }
};

}  // namespace driver
