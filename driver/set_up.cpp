/*
 * Prepares the Run in stages, each resting on counts that the one before it left. The molecule
 * stage recentres the atoms, counts shells and basis functions, lays the grids, makes the last
 * checks and starts the output files. The job stage then fixes how many geometries are computed,
 * and the basis stage sizes and fills the shell tables, index maps and matrices from those counts.
 * The pair lists come last, after the molecular SCF, because they read the shell-pair flags that
 * it fills.
 */
#include "driver/set_up.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "basis/basis_dispatch.hpp"
#include "driver/element_kinds.hpp"
#include "driver/file_names.hpp"
#include "driver/input_checks.hpp"
#include "driver/run_settings.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/memory.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/reference_geometries.hpp"
#include "foundation/stop.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/working_set.hpp"
#include "grid/atomic_grid.hpp"
#include "grid/sphere_frame.hpp"
#include "integrals/pair_lists.hpp"
#include "output/formatter.hpp"
#include "output/header_blocks.hpp"
#include "output/scf_log.hpp"
#include "scf/atom_states.hpp"
#include "scf/start_potential.hpp"

namespace driver {
namespace {

using foundation::CIMat;
using foundation::CIVec;
using foundation::IMat;
using foundation::IVec;

// Per-atom blocks lie one after another: atom 2 has its type codes at elements 18 to 26 of
// shltypatm and its zeta values at 14 to 20.
constexpr int kShellSlots = 9;  // shell type codes per atom
constexpr int kZetas = 7;

// The per-atom arrays of the run.
void allocate_atom_arrays(Run& r) {
  // The lengths here follow from the atom count alone; arrays sized by kinds, shells or functions
  // wait until those are counted.
  const int32_t N = r.natom;
  r.nshlatm.assign(N, 0);
  r.shloff.assign(N, 0);
  r.shltypatm.assign(kShellSlots * static_cast<size_t>(N), 0);
  r.a2sh.assign(2 * static_cast<size_t>(N), 0);
  r.kind.assign(N, 0);
  r.Zkind.assign(N, 0);
  r.nbfatm.assign(N, 0);
  r.bfoff.assign(N, 0);
  r.zeta.assign(kZetas * static_cast<size_t>(N), 0.0);
  r.eatom.assign(N, 0.0);
  r.xyzopt.assign(3 * static_cast<size_t>(N), 0.0);
  r.grad.assign(3 * static_cast<size_t>(N), 0.0);
  r.qmulliken.assign(N, 0.0);
  r.qlowdin.assign(N, 0.0);
  r.spinnuc.assign(N, 0.0);
  r.matom.assign(N, 0.0);
}

// What KS_Atom limits, beside the limits in the result file's header: an
// atom whose aufbau run misses is rerun on a limit of its own.
void write_atom_limit_rule(std::string_view result) {
  const std::string cycles = std::to_string(scf::kFollowCycles);
  output::TextFile out(result, output::FileStart::append);
  out.put("#   (KS_Atom limits the first Kohn-Sham run of each free or counterpoise atom, to at most " + cycles +
          " cycles;");
  out.put("#    an atom that misses it is rerun keeping its Hartree-Fock configuration for " + cycles +
          " cycles, whatever the limit.)");
}

}  // namespace

// The order of steps matters. Coordinates are recentred before the sphere frame is taken from
// them, counts are made before the arrays they size, and the tests on settings and names come
// before the first block of the result file.
void set_up_molecule(Run& r) {
  const int32_t N = r.natom;
  r.smb.assign(2 * static_cast<size_t>(N), ' ');
  foundation::reputmol(CIVec(r.Zatom.data(), N), foundation::Mat(r.xyz.data(), 3, N));
  allocate_atom_arrays(r);
  r.names = build_file_names(r.run);
  // An output name equal to an input name would overwrite the user's file, so the names are
  // compared before anything is written.
  check_not_written(r.names, "input file", r.input.trimmed());
  if (!r.param.trimmed().empty()) check_not_written(r.names, "parameter file", r.param.trimmed());
  r.mtotal = foundation::setmatom(CIVec(r.Zatom.data(), N), foundation::kAmuInElectronMasses, foundation::kElectronMass,
                                  foundation::Vec(r.matom.data(), N));
  const foundation::CField basname(r.run.BasName.c, 20);
  // Shells and zeta values are looked up by Zbasis, not Zatom, so a ghost atom, whose Zatom is 0,
  // still brings its basis functions.
  for (int32_t i = 0; i < N; ++i) {
    basis::zatmnshl(basname, r.Zbasis[i], r.nshlatm[i], IVec(&r.shltypatm[kShellSlots * i], kShellSlots),
                    r.nbfatm[i]);
    const foundation::Vec zeta(&r.zeta[kZetas * i], kZetas);
    basis::zatmzeta(basname, r.Zbasis[i], zeta);
    foundation::convzeta(1.0 / foundation::kBohr, zeta);
  }
  // The block size below uses nkind, which is still 0 before this call and would give empty
  // arrays.
  list_element_kinds(r);
  const size_t block = static_cast<size_t>(kMaxBfAtom) * kMaxBfAtom * 2 * r.nkind;
  r.rhoatom.assign(block, 0.0);
  r.qmtatom.assign(block, 0.0);
  // One call yields the offsets, the total and the number of pairs; it runs once on shells and
  // once on functions. Atoms with 3, 1 and 1 shells give nshell = 5.
  const auto shells = foundation::count_offsets(N, CIVec(r.nshlatm.data(), N), IVec(r.shloff.data(), N));
  r.nshell = shells.total;
  r.nshellpair = shells.npair;
  const auto functions = foundation::count_offsets(N, CIVec(r.nbfatm.data(), N), IVec(r.bfoff.data(), N));
  r.nbas = functions.total;
  r.nbfpair = functions.npair;

  const auto& p = r.params;
  r.sphere_frame = grid::sphere_frame(N, foundation::CMat(r.xyz.data(), 3, N), CIVec(r.Zatom.data(), N),
                                      CIVec(r.Zbasis.data(), N));
  if (r.functional) {
    r.nsmplpt.assign(N, 0);
    r.naccmpt.assign(N, 0);
    // Ghost atoms carry the grid of their basis element; an atom beyond neon
    // anywhere gives every atom the grid that resolves its neighbours' cores.
    const CIVec zbasis(r.Zbasis.data(), N);
    const grid::Cores cores = grid::cores_present(N, zbasis);
    grid::nsmpl_mole(N, zbasis, IVec(r.nsmplpt.data(), N), IVec(r.naccmpt.data(), N), r.ngrid, cores);
    r.npmax = 0;
    // The largest kind sets the common column count, so that every kind's block starts at a
    // multiple of it. With kinds of 800 and 1000 points npmax is 1000, and kind 1 starts at
    // element 3000 of sxyzpt and 1000 of wghtpt.
    for (int32_t k = 0; k < r.nkind; ++k) r.npmax = std::max(r.npmax, grid::nsmpl_atom(r.Zkind[k], cores));
    const size_t np = static_cast<size_t>(r.npmax);
    r.sxyzpt.assign(3 * np * r.nkind, 0.0);
    r.wghtpt.assign(np * r.nkind, 0.0);
    // These three cover the grid of the whole molecule, ngrid points over all atoms, while the two
    // above hold one template per element kind.
    r.sxyz.assign(3 * static_cast<size_t>(r.ngrid), 0.0);
    r.wght.assign(r.ngrid, 0.0);
    r.srho.assign(8 * static_cast<size_t>(r.ngrid), 0.0);
    // Every geometry of the run keeps the spheres laid in the input's own
    // frame.  A molecule's grids go in compact cells (a lone atom's functions
    // all sit at its nucleus: its grid keeps the free atom's order).
    for (int32_t k = 0; k < r.nkind; ++k) {
      grid::grid_part(r.Zkind[k], foundation::kBohr, r.npmax, &r.sxyzpt[3 * np * k], &r.wghtpt[np * k], cores);
      // The sort gets the kind's own point count instead of npmax, so the unused columns at the
      // end of a smaller kind's block stay out of it.
      if (N > 1)
        grid::order_in_cells(grid::nsmpl_atom(r.Zkind[k], cores), &r.sxyzpt[3 * np * k], &r.wghtpt[np * k]);
      grid::lay_in_frame(r.sphere_frame, foundation::Mat(&r.sxyzpt[3 * np * k], 3, r.npmax));
    }
    r.linestep = p.optstep[1];
    r.convergence = p.thresh[foundation::kKsMole];
  } else {
    r.linestep = p.optstep[0];
    r.convergence = p.thresh[foundation::kHfMole];
  }
  // With an error code exists() does not throw: a path that cannot be examined counts as not
  // found.
  std::error_code ec;
  const std::string start(r.run.startfile.trimmed());
  // A start-file name cut at a slash is not the file the input means (a
  // path outside quotes): no start file is used, and the run says what it read.
  const std::string& written = r.run.startfile_as_written;
  const bool cut = !written.empty();
  const std::string cut_note = "Start file " + written + " read as \"" + start +
                               "\" (a / outside quotes ends the values of an input line: write the whole path in "
                               "quotes): no start file is used; starting from " + scf::start_name(N > 1) + ".";
  // A name that is cut, empty or missing on disk gives 0; only a file that is there gives 1, and
  // it is then checked against the output names like the input file.
  r.startflag = !cut && !start.empty() && std::filesystem::exists(start, ec) ? 1 : 0;
  if (r.startflag == 1) check_not_written(r.names, kStartFile, start);
  // The cut case is tested first, so that a shortened name is not also reported as not found. An
  // empty name and "none" pass without a notice.
  if (cut) {
    std::printf("%s\n", cut_note.c_str());
    std::fflush(stdout);
  } else if (r.startflag == 0 && !start.empty() && start != "none") {  // "none" names no file
    std::printf("Start file %s not found: starting from %s.\n", start.c_str(), scf::start_name(N > 1));
    std::fflush(stdout);
  }

  // Everything the input, the parameter file and the restart file decide is
  // checked before the first file exists; from here on a failure leaves its
  // message as the last line of the result file.
  check_before_files(r);
  const std::string_view result = r.names.result.trimmed();
  hold_file_names(result);
  output::write_molname_ks(r.run.molname.trimmed(), result);
  // Placed after the title block, so that a stop message is added to a result file this run has
  // already begun.
  foundation::mark_stops_in(result);
  output::write_theory(r.run.theory.trimmed(), result);
  if (r.mp2_as_energy) output::TextFile(result, output::FileStart::append).put("#  " + std::string(kMp2AsEnergy));
  output::write_basis(r.run.BasName.trimmed(), r.nshell, r.nbas, result);
  if (cut) {
    output::TextFile out(result, output::FileStart::append);
    out.put("#");
    out.put("#  " + cut_note);
  }
  // The limits appear as they were read: dispatch_job sets the molecular ones of a dry run to 0
  // only later.
  output::write_scf_ks(p.maxiter.data(), p.ratio.data(), p.thresh.data(), result);
  // Free-atom runs happen only with more than one atom, so a lone atom needs no such note.
  if (r.functional && N > 1) write_atom_limit_rule(result);
  output::write_numbers(r.run.nalpha, r.run.nbeta, N, r.nghost, result);
  output::write_geometry_ghst(N, r.xyz.data(), r.Zatom.data(), r.Zbasis.data(), result);
  output::write_const(foundation::kBohr, foundation::kHartree, result);
  output::write_log_heada(r.names.log.trimmed());
}

// Translates the job name into ngeom, the number of geometries run_optimize_mole may visit. nopt
// counts steps, so 20 steps give 21 geometries, and 0 or a negative value gives 1. The sum is
// formed in 64 bits because the largest int32_t plus one would overflow.
void dispatch_job(Run& r) {
  foundation::timestamp("Calculation of matrix elements start.");
  // A dry run still passes through the basis set-up and the optimize_mole call, with a limit of 0
  // cycles. The free-atom limits are left alone, as those runs are already over.
  if (r.is_job("dryrun")) {
    r.run.propmask = 0;
    r.run.cubemask = 0;
    r.ngeom = 1;
    r.params.maxiter[foundation::kHfMole] = 0;
    r.params.maxiter[foundation::kKsMole] = 0;
  } else if (r.is_job("energy") || r.is_job("gradient")) {
    r.ngeom = 1;
  } else if (r.is_job("optimize") || r.is_job("vibration")) {
    // The start geometry and nopt steps, held within int32_t: the largest
    // count is no limit in practice.
    r.ngeom = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.run.nopt} + 1, 1, INT32_MAX));
    output::write_shebang(r.names.result.trimmed());
  } else {
    foundation::stop(" Wrong Job type. " + std::string(r.run.job.view()));
  }
}

// Allocates everything sized by shells and functions, then fills the tables. The matrices stay
// zero until the SCF call writes them.
void set_up_basis(Run& r) {
  // The counts are widened to 64 bits before they are multiplied: n = 50000 gives n * n = 2.5e9,
  // beyond int32_t.
  const int64_t ns = r.nshell, np = r.nshellpair, n = r.nbas, nbp = r.nbfpair;
  r.shells.resize(ns);
  r.sh2a.assign(ns, 0);
  r.shpairlist.assign(np, 0);
  r.shpairmap.assign(np, 0);
  r.bapairlist.assign(nbp, 0);
  r.bapairmap.assign(nbp, 0);
  r.tu.assign(2 * np, 0);
  r.tp2pp.assign(7 * ns, 0);
  r.pp2tp.assign(2 * n, 0);
  r.pq2i.assign(n * n, 0);
  r.shpairflag.assign(ns * ns, 0);
  for (auto* m : {&r.S, &r.X, &r.T, &r.Vne}) m->assign(n * n, 0.0);
  r.dipint.assign(3 * n * n, 0.0);
  // Each holds two n by n matrices back to back, the second starting at element n * n: 100 for n =
  // 10.
  for (auto* m : {&r.gamma, &r.rho, &r.qmt, &r.corb}) m->assign(2 * n * n, 0.0);
  r.eorb.assign(2 * n, 0.0);
  r.qpli.assign(9 * n * n, 0.0);
  if (r.functional) r.vdx.assign(2 * n * n, 0.0);
  r.nelgrid = {0.0, 0.0, 0.0};

  const int32_t N = r.natom;
  // makebasis goes first because listtp2pp and listpp2tp below read the shell types it stores
  // through tables().
  basis::makebasis(foundation::CField(r.run.BasName.c, 20), N, CIVec(r.Zbasis.data(), N), foundation::CMat(r.zeta.data(), kZetas, N),
                   CIVec(r.nshlatm.data(), N), CIMat(r.shltypatm.data(), kShellSlots, N), r.shells.tables());
  foundation::lista2sh(N, CIVec(r.shloff.data(), N), CIVec(r.nshlatm.data(), N), IMat(r.a2sh.data(), 2, N));
  foundation::listsh2a(N, CIVec(r.shloff.data(), N), r.nshell, IVec(r.sh2a.data(), ns));
  foundation::listi2tu(r.nshell, IMat(r.tu.data(), 2, np));
  foundation::listtp2pp(r.nshell, CIVec(r.shells.shltyp.data(), ns), IMat(r.tp2pp.data(), 7, ns));
  foundation::listpq2i(r.nbas, IMat(r.pq2i.data(), n, n));
  foundation::listpp2tp(r.nshell, CIVec(r.shells.shltyp.data(), ns), r.nbas, IMat(r.pp2tp.data(), 2, n));
  // The search moves xyzopt, while xyz keeps the recentred input geometry.
  r.xyzopt = r.xyz;
}

// Needs shpairflag as run_optimize_mole leaves it for the final geometry. The lists have room for
// every pair, and NofShPair and NofPair tell how many entries are in use.
void build_pair_lists(Run& r) {
  const int64_t ns = r.nshell, np = r.nshellpair, nbp = r.nbfpair;
  integrals::remove_sh_pair(r.nshell, CIMat(r.tu.data(), 2, np), CIMat(r.shpairflag.data(), ns, ns), r.NofShPair,
                            IVec(r.shpairlist.data(), np), IVec(r.shpairmap.data(), np));
  integrals::remove_ba_pair(r.nshell, CIVec(r.shells.shltyp.data(), ns), CIMat(r.shpairflag.data(), ns, ns),
                            r.NofPair, IVec(r.bapairlist.data(), nbp), IVec(r.bapairmap.data(), nbp));
  // The memory test takes the number of pairs kept, so it must follow remove_ba_pair. A 1 selects
  // stored integrals and a 0 the direct path.
  r.incore = foundation::incore01(r.NofPair, r.params.ramlimit) ? 1 : 0;
}

}  // namespace driver
