/*
 * Turns the command line into checked settings and an atom list held in the Run. Built-in defaults
 * go in first, then setup_ks gets them with the two file names and fills arrays sized for the
 * largest molecule. The checks follow in a fixed order: the method must be known before it is
 * classed as functional or Hartree-Fock, and the MP2 adjustments come after the general value
 * checks. At the end the atom arrays shrink to the atoms present.
 */
#include "driver/run_settings.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "driver/input_checks.hpp"
#include "foundation/stop.hpp"

namespace driver {
namespace {

using foundation::padded_equal;

// The refusal text in read_settings spells these names out again, so a new method goes in both
// places and raises the array size here.
constexpr std::array<std::string_view, 17> kMethods = {
    "HF",  "MP2",  "RPA",    "TDA",    "SVWN", "SVWN5", "SVWN3", "SPL", "SGL",
    "BLYP", "B3LYP", "B3LYP5", "B3LYP3", "BOP",  "B1OP",  "PFOP",  "OP"};

// Built-in defaults of the parameter set.
void set_defaults(foundation::KsParameters& p) {
  p.ramlimit = 5.0;
  p.npcube = 41;
  // The entries of maxiter, ratio and thresh are picked by kHfAtom, kKsAtom, kHfMole and kKsMole.
  p.maxiter = {32, 24, 16, 32};
  p.ratio = {0.5, 0.5, 0.5, 0.4};
  p.thresh = {1.0e-9, 1.0e-9, 1.0e-9, 1.0e-9};
  p.ovlpcut = 35.0;
  p.drctcut = 1.0e-12;
  p.dependcut = 1.0e-4;
  // Entry 0 is the line-search step of the Hartree-Fock family, entry 1 that of the functionals.
  p.optstep = {1.0e-3, 1.0e-3};
}

}  // namespace

bool is_known_method(std::string_view theory) {
  for (std::string_view m : kMethods)
    if (padded_equal(theory, m)) return true;
  return false;
}

void read_settings(int argc, char** argv, Run& r) {
  if (argc < 2 || argc > 3) foundation::stop("usage: Durorazo.vov  input_file  (param_file)");
  for (int i = 1; i < argc; ++i) {
    const std::string_view name(argv[i]);
    if (name.size() > static_cast<size_t>(kNameWidth))
      foundation::stop_with(" File name longer than 120 characters:", argv[i]);
    // A name travels in a blank-padded field, which drops trailing blanks:
    // "w.inp " would read w.inp.
    if (!name.empty() && name.back() == ' ')
      foundation::stop(" File name ends in a blank, which its blank-padded field drops: \"" + std::string(name) +
                       "\"");
  }
  r.input = foundation::Text<120>(argv[1]);
  r.param = foundation::Text<120>(argc == 3 ? argv[2] : "");
  set_defaults(r.params);

  // The atom count is known only once setup_ks returns, so it gets room for kMaxAtom atoms.
  r.Zatom.assign(kMaxAtom, 0);
  r.Zbasis.assign(kMaxAtom, 0);
  r.xyz.assign(3 * kMaxAtom, 0.0);
  const foundation::AtomArrays atoms{foundation::IVec(r.Zatom.data(), kMaxAtom),
                                     foundation::IVec(r.Zbasis.data(), kMaxAtom),
                                     foundation::Mat(r.xyz.data(), 3, kMaxAtom)};
  foundation::setup_ks(kMaxAtom, kMaxCube, r.input.view(), r.param.view(), r.params, r.run, r.natom, r.nghost, atoms);

  if (!is_known_method(r.run.theory.view()))
    foundation::stop(" Unknown method \"" + std::string(r.run.theory.trimmed()) +
                     "\": use HF, MP2, RPA, TDA, SVWN, SVWN5, SVWN3, SPL, SGL, BLYP, B3LYP, B3LYP5, B3LYP3, BOP, B1OP, "
                     "PFOP or OP.");
  r.functional = !foundation::is_hartree_fock_method(r.run.theory.view());

  // This test comes before the next one because all_of is true on an empty range and would report
  // ghost atoms instead.
  if (r.natom == 0) foundation::stop(" No atom is given in the input file.");
  // Without a charged atom the molecule has no centre of charge to recentre on.
  if (std::all_of(r.Zatom.begin(), r.Zatom.begin() + r.natom, [](int32_t z) { return z == 0; }))
    foundation::stop(" Invalid ghost atoms.");
  check_run_values(r);
  // Only the counterpoise part (2) of the property mask survives: 7 becomes 2 and 5 becomes 0,
  // while 0 and 2 stay as they are.
  if (r.run.theory == "MP2") {
    r.run.cubemask = 0;
    r.run.nopt = 0;
    int32_t& m = r.run.propmask;
    if (m == 1 || m == 4 || m == 5) m = 0;
    if (m == 3 || m == 6 || m == 7) m = 2;
    // MP2 has no gradient: the other jobs run as "energy", and the run says so.
    r.mp2_as_energy = !r.is_job("dryrun") && !r.is_job("energy");
    // Rewriting the job makes dispatch_job take its single-geometry branch, and the flag lets
    // set_up_molecule repeat the notice in the result file.
    if (r.mp2_as_energy) {
      r.run.job = foundation::Text<20>("energy");
      std::printf("%.*s\n", static_cast<int>(kMp2AsEnergy.size()), kMp2AsEnergy.data());
      std::fflush(stdout);
    }
  }
  if ((r.run.theory == "RPA" || r.run.theory == "TDA") && r.open_shell())
    foundation::stop(" RPA/TDA calculation is not available for this system");

  r.Zatom.resize(r.natom);
  r.Zbasis.resize(r.natom);
  r.xyz.resize(3 * static_cast<size_t>(r.natom));
}

}  // namespace driver
