#include "scf/optimize_point.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "foundation/large_buffer.hpp"
#include "foundation/memory.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/start_density.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "foundation/timestamp.hpp"
#include "grid/ghost_spacing.hpp"
#include "grid/molecular_grid.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "output/formatter.hpp"
#include "output/header_blocks.hpp"
#include "output/optimisation_blocks.hpp"
#include "output/scf_log.hpp"
#include "scf/atom_states.hpp"
#include "scf/lone_atom.hpp"
#include "scf/restart_density.hpp"
#include "scf/restart_file.hpp"
#include "scf/state_on_axes.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

// The line, on standard output and in the result file, of a start file that
// does not continue the run, which then starts as without it.
void say_fresh_start(const OptimizeSetup& in, const std::string& console, const std::string& result) {
  std::printf("%s\n", console.c_str());
  std::fflush(stdout);
  output::TextFile out(in.resultfile, output::FileStart::append);
  out.put("#");
  out.put("#  " + result);
}

// A restart density continues the run when it holds the input's electrons,
// at any geometry and in any basis of this size: what is measured is the
// count of its occupation numbers (its eigenvalues in this geometry's
// overlap) above one half, per spin.  One of another charge or multiplicity
// is no continuation: its SCF would lead to a state shaped for the other ion,
// often a higher solution.  Neither is one whose occupation numbers, rescaled
// to the input's electrons, are no density's; a density moved far or with
// its atoms in another order may fail either test.  Either way the run says
// what it measured and starts as without a file.
bool start_file_fits(const OptimizeSetup& in, const RestartCounts& c, const char* fresh_start) {
  const std::string file(in.startfile);
  char line[400];
  if (c.whole[0] != in.nalpha || c.whole[1] != in.nbeta) {
    std::snprintf(line, sizeof line,
                  "Start file %s does not fit the input's electrons: at this geometry its density has %lld alpha "
                  "and %lld beta occupation numbers above one half, the input %d and %d electrons",
                  file.c_str(), static_cast<long long>(c.whole[0]), static_cast<long long>(c.whole[1]), in.nalpha,
                  in.nbeta);
    say_fresh_start(in, std::string(line) + ": starting from " + fresh_start + ".",
                    "Start file [ " + file + " ] does not fit the input's electrons at this geometry: started from " +
                        fresh_start);
    return false;
  }
  if (!usable_start(c)) {
    const std::array<double, 2> r = rescaled_occupations(c);
    std::snprintf(line, sizeof line,
                  "Start file %s gives no start at this geometry: rescaled to the input's electrons, its density has "
                  "occupation numbers from %.4g to %.4g",
                  file.c_str(), r[0], r[1]);
    say_fresh_start(in, std::string(line) + ": starting from " + fresh_start + ".",
                    "Start file [ " + file + " ] gives no start at this geometry: started from " + fresh_start);
    return false;
  }
  return true;
}

// A fitting restart density is rescaled to the input's counts with this
// geometry's overlap, as a later geometry's start is; read at its own
// geometry, where its traces are whole to rounding, it stays as written, bit
// for bit.
void rescale_to_input(const OptimizeSetup& in, const OneElectron& one, const RestartCounts& c, Arr3 rho, Arr3 qmt) {
  constexpr double kRounding = 1.0e-10;
  if (std::fabs(c.trace[0] - in.nalpha) > kRounding || std::fabs(c.trace[1] - in.nbeta) > kRounding)
    foundation::normalizerho(in.nalpha, in.nbeta, one.S, rho, qmt);
}

// The final SCF of a geometry that missed its test beyond the printed digits:
// its energy is no result.  The state is saved for a rerun, then the run ends.
void refuse_failed_scf(const OptimizeSetup& in, const OptimizeState& out, bool functional, const char* name,
                       const ScfOutcome& o) {
  if (!o.failed()) return;
  if (!in.restartfile.empty())
    write_restart(in.restartfile, as_const(out.rho), as_const(out.qmt), as_const(out.gamma),
                  functional ? as_const(out.vdx) : foundation::CArr3());
  char line[400];
  std::snprintf(line, sizeof line,
                "SCF not converged: %s stopped after %d cycles with energy change %.3E eV and density change %.3E%s "
                "raise its limit %s.",
                name, o.cycles, o.energy_change, o.density_change,
                in.restartfile.empty() ? "; " : "; its last density is in the restart file: restart from it or",
                functional ? "KS_Mole" : "HF_Mole");
  foundation::stop(line);
}

// The name of the SCF driver a point runs, for its messages.
const char* scf_name(Method method, detail::PointDrivers drivers, bool incore) {
  static constexpr const char* kNames[2][2][2] = {
      {{"hf_scf_mole_direct", "hf_scf_mole"}, {"hf_scf_direct", "hf_scf"}},
      {{"ks_scf_mole_direct", "ks_scf_mole"}, {"ks_scf_direct", "ks_scf"}}};
  return kNames[method == Method::ks][drivers == detail::PointDrivers::plain][incore];
}

}  // namespace

namespace detail {

grid::ShellsOnAtoms shells_at(const OptimizeSetup& in, CMat xyz) {
  return {xyz, in.nbas, static_cast<int32_t>(in.basis.nshell), in.basis.shltyp, in.basis.sh2a, in.basis.tp2pp,
          in.basis.lmsh, in.basis.kcntr, in.basis.expnt, in.basis.ccoef};
}

namespace {

// The basis values on the grid are stored (stores_basis_values) only where
// the molecule visits several geometries, which reuse the store's pages: at
// one geometry the first touch of fresh memory costs more than evaluating
// the values in each cycle (benzene B3LYP/6-31G*, 280 MB of values: 0.35 s
// more in a fresh process on an eight-core virtual machine, against 0.08 s
// of evaluations).
bool several_geometries(const OptimizeSetup& in, PointDrivers drivers) {
  return drivers == PointDrivers::plain || ((in.job.equals("optimize") || in.job.equals("vibration")) && in.nopt >= 1);
}

}  // namespace

bool gradient_job(CField job) { return job.equals("gradient") || job.equals("optimize") || job.equals("vibration"); }

PairLists make_pair_lists(const OptimizeSetup& in, CIMat flags) {
  const int32_t n = in.nbas;
  const int32_t nshell = static_cast<int32_t>(in.basis.nshell);
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2, nbfpair = int64_t{n} * (n + 1) / 2;
  PairLists p;
  p.shpairlist.assign(nshpair, 0);
  p.shpairmap.assign(nshpair, 0);
  p.bapairlist.assign(nbfpair, 0);
  p.bapairmap.assign(nbfpair, 0);
  integrals::remove_sh_pair(nshell, in.tu, flags, p.NofShPair, foundation::IVec(p.shpairlist.data(), nshpair),
                            foundation::IVec(p.shpairmap.data(), nshpair));
  integrals::remove_ba_pair(nshell, in.basis.shltyp, flags, p.NofPair, foundation::IVec(p.bapairlist.data(), nbfpair),
                            foundation::IVec(p.bapairmap.data(), nbfpair));
  return p;
}

double evaluate_point(const OptimizeSetup& in, const OptimizeState& out, GridBasis& basis, int32_t iopt,
                      int32_t isrc, PointDrivers drivers, const FunctionsInFrame* in_frame) {
  const int32_t n = in.nbas;
  const int32_t nshell = static_cast<int32_t>(in.basis.nshell);
  const bool functional = !hartree_fock_family(in.theory);
  const bool plain = drivers == PointDrivers::plain;
  const bool dryrun = !plain && in.job.equals("dryrun");
  // The caller's flag, unless the first geometry found the start file of
  // other electron counts and started without it.
  int32_t startflag = plain ? 0 : out.startflag ? *out.startflag : in.startflag;
  // Optimisations move ghost atoms too; the grid of this geometry must still
  // be able to integrate the density around each of them.
  if (functional && !dryrun) grid::check_ghost_spacing(in.theory.trimmed(), in.Zatom, as_const(out.xyz), false);

  integrals::calcmtrx(in.natom, in.Zatom, as_const(out.xyz), n, in.basis, in.ovlpcut, out.shpairflag, out.S, out.T,
                      out.Vne, out.dipint);
  integrals::orthog_basis(n, as_const(out.S), in.dependcut, out.north, out.X);
  output::write_depend(n, out.north, in.resultfile);

  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2, nbfpair = int64_t{n} * (n + 1) / 2;
  const CIMat flags(out.shpairflag.data(), nshell, nshell);
  const PairLists p = make_pair_lists(in, flags);

  // The basis values on the grid are stored only beside stored integrals;
  // where both do not fit, the values are evaluated pass by pass and the
  // integrals get the whole RAM limit.  So the grid and its plan come first.
  // A dry run makes no grid and counts the whole array 32 ngrid nbas bytes.
  const grid::ShellsOnAtoms shells = shells_at(in, as_const(out.xyz));
  if (functional && !dryrun) {
    grid::grid_mole({in.natom, as_const(out.xyz), in.kind, in.sxyzpt, in.wghtpt, in.nsmplpt, in.naccmpt}, out.sxyz,
                    out.wght);
    basis.place(shells, as_const(out.sxyz), p.NofPair, in.ramlimit, several_geometries(in, drivers));
  }
  const double whole = functional ? foundation::ramkohnsham(in.ngrid, n) : 0.0;
  const double ks_size =
      !dryrun ? basis.packed_gb() : stores_basis_values(p.NofPair, whole, in.ramlimit) ? whole : 0.0;
  const bool incore = foundation::incore01(p.NofPair, in.ramlimit - ks_size);
  const bool mp2_fits = foundation::mp2ram01(n, in.ramlimit);
  if (iopt == 1) output::write_incore(p.NofPair, ks_size, in.ramlimit, in.resultfile);
  if (!mp2_fits && in.theory.equals("MP2")) {
    output::write_insuffcientram_mp2(n, in.resultfile);
    foundation::stop("Insufficient RAM size for the MP2 calculation in optimize_mole.");
  }

  const ShellPairs pairs{n, nshell, in.basis.shltyp, p.NofShPair, CIVec(p.shpairlist.data(), nshpair), in.tu,
                         in.basis.tp2pp, in.pq2i};
  const CIVec bapairmap(p.bapairmap.data(), nbfpair);
  const integrals::KeptPairs kept{p.NofShPair, pairs.shpairlist, in.tu, p.NofPair, bapairmap, in.pq2i};
  foundation::LargeVector store;
  const bool build = plain || in.hf.maxiter >= 1 || in.ks.maxiter >= 1;
  const int64_t vcols = p.NofPair / 2 + 1;
  if (build && incore) {
    foundation::assign_zeros(store, int64_t{p.NofPair} * vcols);
    integrals::calcvint(as_const(out.xyz), in.basis, kept, Mat(store.data(), p.NofPair, vcols));
  } else if (build) {
    foundation::assign_zeros(store, int64_t{n} * n);
    integrals::calcvjdg(as_const(out.xyz), in.basis, kept, Mat(store.data(), n, n));
  }
  const StoredIntegrals stored{pairs, p.NofPair, bapairmap, CMat(store.data(), p.NofPair, vcols)};
  // The direct builds keep what quartets the RAM limit leaves room for.
  QuartetCache cache(incore ? 0.0 : quartet_cache_bytes(in.ramlimit - ks_size, n), in.drctcut);
  const DirectIntegrals direct{pairs, in.basis, as_const(out.xyz), in.ovlpcut, CMat(store.data(), n, n), &cache};
  TwoElectronSource src;
  if (incore)
    src.stored = &stored;
  else
    src.direct = &direct;
  src.drctcut = in.drctcut;

  if (iopt == 1) foundation::timestamp("SCF iteration for the molecule start.");
  out.enuc = foundation::nuclearrep(in.Zatom, as_const(out.xyz));
  const foundation::Point nucdip = foundation::nuclearedm(in.Zatom, as_const(out.xyz));
  std::copy(nucdip.begin(), nucdip.end(), out.edmnuc);

  const DensityStep general = updaterho;
  const DensityStep& step = incore && in.incore_step ? *in.incore_step : general;
  const OneElectron one{as_const(out.S), as_const(out.T), as_const(out.Vne), out.north, as_const(out.X)};
  const StartAtoms atoms{iopt, in.natom, in.nbfatm, in.Zatom, in.kind, in.bfoff, in.rhoatom, in.qmtatom,
                         in.nalpha, in.nbeta, in.pp2tp, in.basis.lmsh, in.basis.sh2a, as_const(out.xyz)};
  if (iopt == 1 && startflag == 1) {
    read_restart(in.startfile, functional, out.rho, out.qmt, out.gamma, out.vdx);
    const RestartCounts counts = restart_counts(one.S, one.X, one.north, as_const(out.rho));
    if (start_file_fits(in, counts, start_name(starts_from_atoms(atoms)))) {
      rescale_to_input(in, one, counts, out.rho, out.qmt);
      output::write_start(1, in.startfile, in.resultfile);
    } else {
      startflag = 0;
      if (out.startflag) *out.startflag = 0;
    }
  }
  const bool restart = iopt == 1 && startflag == 1;
  // Integral-direct cycles only add increments to the potential, so the
  // loaded potential is kept only with stored integrals; otherwise it is
  // rebuilt from the density with this geometry's integrals.
  const bool keep_potentials = restart && incore;
  const bool skip_hf = (functional && startflag == 1) || (in.ks.maxiter >= 1 && iopt > 1);
  // A lone atom from its first start runs as a free atom does: a K..Zn atom
  // searches its configurations, and a Kohn-Sham atom whose aufbau misses
  // keeps its occupations (atom_ks_scf).
  const bool first_start = iopt == 1 && !restart && build;
  const bool lone_atom = first_start && in.natom == 1 && !skip_hf;
  // One atom among ghosts starts from its free state where it has a shape.
  const int32_t shaped =
      !skip_hf && first_start && starts_from_atoms(atoms) ? lone_atom_with_its_state(atoms, one.S) : 0;
  // A functional's integral-direct Hartree-Fock start and SCF keep the
  // exchange part of their potential beside it, from which the Kohn-Sham
  // start takes its own potential instead of building every quartet again.
  // Only the molecule's plain SCF, whose potential changes through its
  // builds alone.
  const bool hf_built = plain || in.hf.maxiter >= 1;
  std::vector<double> hf_exchange;
  TwoElectronSource hf_src = src;
  // The program's start screens its build as every later cycle does: the
  // quartets left out add less than drctcut each, as in any cycle, and the
  // build that passes the density test is made anew with the same screen.
  if (in.screened_start) hf_src.full_cut = src.drctcut;
  if (functional && !dryrun && src.direct && hf_built && !restart && !skip_hf && !lone_atom && shaped == 0) {
    hf_exchange.assign(2 * static_cast<size_t>(n) * n, 0.0);
    hf_src.exchange = Arr3(hf_exchange.data(), n, n, 2);
  }
  if (restart) {
    if (!keep_potentials && build && !functional) src.full(as_const(out.rho), 1.0, out.gamma);
  } else {
    hf_start(atoms, one, hf_src, hf_built, out.gamma, out.rho, out.qmt, step);
  }

  ScfArrays a{one.S, one.T, one.Vne, out.north, one.X, as_const(out.dipint), out.gamma, out.rho, out.qmt, out.vdx,
              out.eele, out.exc, out.etot, out.edmele};
  ScfControl c{plain ? Kind::plain : Kind::mole, scf_name(Method::hf, drivers, incore), in.hf.maxiter, in.hf.ratio,
               in.hf.thresh};
  c.iopt = iopt;
  c.isrc = isrc;
  c.startflag = startflag;
  c.logfile = in.logfile;
  c.enuc = out.enuc;
  std::copy(nucdip.begin(), nucdip.end(), c.edmnuc.begin());
  c.functions_in_frame = in_frame;
  if (in.theory.equals("TDA") || in.theory.equals("RPA")) c.orbital_gradient = kExcitedStateGradient;
  c.warn = !functional;  // the Hartree-Fock run of a functional is only its start
  c.reported = !functional;
  // A Kohn-Sham atom's aufbau and kept runs can wander at a steady energy
  // for hundreds of cycles, so whether one passes its test within its limit
  // turns on the last digits of each cycle, which the order of the threads'
  // sums moves.  Like the free atoms, its SCFs run on one thread but for the
  // grid loops, whose sums do not depend on the team, and their outcome is
  // the same at every thread count.
  std::optional<foundation::SerialSumsPhase> serial;
  if (lone_atom && functional) serial.emplace();
  if (!skip_hf) {
    const ScfOutcome hf =
        lone_atom ? atom_hf_scf({in.pp2tp, in.basis.lmsh, in.Zatom(1), in.nalpha, in.nbeta}, c, src, a, step)
        : shaped  ? lone_atom_hf_scf({shaped, as_const(out.xyz), in.pp2tp, in.basis.lmsh, in.basis.sh2a}, c, src, a, step)
                  : run_scf(Method::hf, c, hf_src, nullptr, a, step);
    if (c.reported) refuse_failed_scf(in, out, false, c.name, hf);
  }
  const CArr3 gathered = hf_exchange.empty() ? CArr3{} : CArr3(hf_exchange.data(), n, n, 2);

  if (functional && !dryrun) {
    if (lone_atom && in.atom_on_axes)
      lay_on_axes(in.Zatom(1), one.S, in.pp2tp, in.basis.lmsh, in.basis.sh2a, out.rho, out.qmt);
    KsGrid grid{nshell, flags, in.pp2tp, in.ngrid, as_const(out.wght), basis.source(), out.srho, in.theory};
    const grid::BlockPlan plan = ks_start(shells, as_const(out.sxyz), grid, {}, src, as_const(out.rho),
                                          restart && keep_potentials, build, out.vdx, out.gamma, gathered);
    grid.plan = &plan;
    const OneAtomMolecule molecule{in.pp2tp, in.basis.lmsh, in.basis.sh2a};
    c.name = scf_name(Method::ks, drivers, incore);
    c.maxiter = in.ks.maxiter;
    c.ratio = in.ks.ratio;
    c.thresh = in.ks.thresh;
    c.warn = true;
    c.reported = true;
    refuse_failed_scf(in, out, true, c.name,
                      lone_atom ? atom_ks_scf(c, src, grid, a, step, &molecule) : run_scf(Method::ks, c, src, &grid, a, step));
  }
  output::write_blankline(in.logfile);
  if (iopt == 1) foundation::timestamp("SCF iteration for the molecule ok.");
  return out.etot[0] + out.enuc;
}

}  // namespace detail

}  // namespace scf
