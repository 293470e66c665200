// Readers of the input file (method, basis, job, options, charge,
// multiplicity, atoms) and of the optional parameter file (numerical
// settings).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"

namespace foundation {

// Order of the four SCF settings.
enum ScfRun { kHfAtom = 0, kKsAtom = 1, kHfMole = 2, kKsMole = 3 };

// What the parameter file of setup_ks may override.
struct KsParameters {
  double ramlimit = 0.0;  // GB of 1e9 bytes
  int32_t npcube = 0;
  std::array<int32_t, 4> maxiter{};  // indexed by ScfRun
  std::array<double, 4> ratio{};
  std::array<double, 4> thresh{};    // eV
  double ovlpcut = 0.0;
  double drctcut = 0.0;
  double dependcut = 0.0;
  std::array<double, 2> optstep{};   // Hartree-Fock, Kohn-Sham
};

// What the parameter file of setup_hf may override: atom then molecule.
struct HfParameters {
  double ramlimit = 0.0;
  int32_t npcube = 0;
  std::array<int32_t, 2> maxiter{};
  std::array<double, 2> ratio{};
  std::array<double, 2> thresh{};
  double ovlpcut = 0.0;
  double drctcut = 0.0;
  double dependcut = 0.0;
  double optstep = 0.0;
};

// The run settings of the input file and the electron counts derived from it.
struct RunSettings {
  Text<10> theory;
  Text<20> BasName;
  Text<20> job;
  int32_t nopt = 0;
  int32_t propmask = 0;
  int32_t cubemask = 0;
  Text<120> startfile;
  // The start-file path as its line holds it where a "/" outside quotes cut
  // the name read ("runs/a.bin" or "'runs'/a.bin" read as "runs"), else empty.
  std::string startfile_as_written;
  Text<20> suffix;
  Text<20> molname;
  int32_t charge = 0;
  int32_t mult = 0;
  int32_t nalpha = 0;
  int32_t nbeta = 0;
  int32_t norbcube = 0;  // orbital cube files
  int32_t norbskip = 0;  // orbitals skipped before the first cube
};

// The atoms: the caller's arrays of maxatom slots.
struct AtomArrays {
  IVec Zatom;   // (maxatom) nuclear charges, 0 for ghosts
  IVec Zbasis;  // (maxatom) atomic numbers, ghosts included
  Mat xyz;      // (3,maxatom) angstrom
};

// Reads the input file and, when param_file is not blank, the parameter
// file, each once (a pipe reads as a file).  At most maxatom - 1 atoms are
// accepted.  Every failure stops, a text too long for its field and a
// file-name part unfit for a file name (input_names.hpp) included.
void setup_ks(int32_t maxatom, int32_t maxcube, std::string_view input_file, std::string_view param_file,
              KsParameters& params, RunSettings& run, int32_t& natom, int32_t& nghost, const AtomArrays& atoms);
void setup_hf(int32_t maxatom, int32_t maxcube, std::string_view input_file, std::string_view param_file,
              HfParameters& params, RunSettings& run, int32_t& natom, int32_t& nghost, const AtomArrays& atoms);

// Methods run on the Hartree-Fock reference only: no Kohn-Sham iterations.
bool is_hartree_fock_method(std::string_view theory);

}  // namespace foundation
