// The Kohn-Sham gradient, B3LYP/"6-31GxC", beside the SCF that precedes it:
// Kohn-Sham cycles, the time of the SCF and of one cycle, the whole-molecule
// gradient with its exchange-correlation pass (all atoms at once) and its
// one- and two-electron terms, the ratios gradient/cycle and gradient/SCF and
// the peak memory.  With --atom-by-atom also the exchange-correlation terms
// of the previous route, atom by atom (potential, weight, grid motion), and
// the largest difference of each term and of the whole gradient between the
// two routes (--atom-by-atom=N: atoms 1 to N only).  For benzene then, on the builder's
// geometry of "C6H6" (same bond lengths, C1 on +y), the symmetry-reduced
// gradient (2 unique atoms) against the general one on the same density:
// time ratio and largest difference.
//
//   bench_ks_gradient [--atom-by-atom[=N]] [benzene | alkane N | waters NX NY NZ] [threads ...]
//   (default: benzene, threads 1 8; alkane N is the all-trans CnH2n+2 of
//   bench/geometries.sh, waters the cubic water cluster of 3 angstrom spacing)
#include <omp.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/reference_geometries.h"
#include "gradient/ks_gradient.hpp"
#include "gradient/whole_molecule_gradient.hpp"
#include "gradient/xc_molecule_gradient.hpp"
#include "gradient/nuclear_gradient.hpp"
#include "scf/scf_engine.hpp"
#include "integrals/pair_lists.hpp"
#include "bench/bench_molecules.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using scf_test::Molecule;

constexpr double kRCC = 1.3915, kRCH = 1.0800;  // benzene.xyz, angstrom

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Charges go in as six carbons followed by six hydrogens; putc6h6 then fills the 36 coordinates (3
// for each of 12 atoms) from the two bond lengths. It takes its scalars by address, hence the
// local natom and the addresses of the constants.
Molecule benzene_builder() {
  std::vector<int32_t> z(6, 6);
  z.insert(z.end(), 6, 1);
  std::vector<double> r(36, 0.0);
  const int32_t natom = 12;
  putc6h6(&natom, z.data(), &kRCC, &kRCH, r.data());
  return Molecule(z, r, "6-31GxC", "B3LYP");
}

// The cycle number (third field) of the last cycle line of the log: the
// Kohn-Sham SCF, which follows its Hartree-Fock start, counts from 1.
int ks_cycles(const std::string& log) {
  // The log is scanned to its end and a later match overwrites an earlier one, so the last line
  // that starts with three integers decides. Text lines fail the sscanf count and are skipped. A
  // log that cannot be opened, or has no such line, gives 0, which general_gradient guards against
  // before dividing.
  std::ifstream in(log);
  std::string line;
  int last = 0;
  while (std::getline(in, line)) {
    int iopt = 0, isrc = 0, iscf = 0;
    if (std::sscanf(line.c_str(), "%d %d %d", &iopt, &isrc, &iscf) == 3) last = iscf;
  }
  return last;
}

// The converged Kohn-Sham state of m as the gradient reads it.
struct KsState {
  // Declaration order matters from here to `in`: members are initialised in this order, whatever
  // the constructor's list says. kept must be set to 0 before kept_pairs writes the count through
  // its reference, and `in` comes last because input() reads kept and points into both vectors.
  int32_t kept = 0;
  std::vector<int32_t> shpairlist;
  std::vector<double> baslist;
  gradient::KsGradientInput in;

  // m has to be converged beforehand and has to outlive this object: `in` takes pointers into m's
  // density, grid and basis arrays as well as into the two vectors here.
  explicit KsState(const Molecule& m) : shpairlist(kept_pairs(m, kept)), baslist(on_grid(m)), in(input(m)) {}
  KsState(const KsState&) = delete;  // `in` points into the vectors

  static std::vector<int32_t> kept_pairs(const Molecule& m, int32_t& kept) {
    const int32_t nshell = m.nshell;
    // Size of the full triangle of shell pairs, the upper bound on what can be kept: 4 shells give
    // 4 * 5 / 2 = 10. The list is returned at this full length, with the number of kept pairs
    // handed back separately through `kept`; the map is needed for the call and then dropped.
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
    std::vector<int32_t> list(nshpair), map(nshpair);
    integrals::remove_sh_pair(nshell, foundation::CIMat(m.tu.data(), 2, nshpair),
                              foundation::CIMat(m.shpairflag.data(), nshell, nshell), kept,
                              foundation::IVec(list.data(), nshpair), foundation::IVec(map.data(), nshpair));
    return list;
  }

  static std::vector<double> on_grid(const Molecule& m) {
    // Four values for each grid point and basis function, laid out as (4, ngrid, nbas), the shape
    // in which input() later views the same buffer.
    std::vector<double> bas(4 * m.ngrid * m.nbas);
    grid::list_basis(shells(m), m.ngrid, foundation::CMat(m.sxyz.data(), 3, m.ngrid),
                     foundation::Arr3(bas.data(), 4, m.ngrid, m.nbas));
    return bas;
  }

  gradient::KsGradientInput input(const Molecule& m) const {
    const int32_t n = m.nbas, nshell = m.nshell;
    // The list still has its full triangular length, so this also gives the column count of the
    // m.tu view; the number of kept pairs travels beside it as `kept`.
    const int64_t nshpair = shpairlist.size(), npmax = grid::kMaxAtomicPoints;
    const integrals::BasisView b = m.basis_view();
    const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
    // Positional initialisation: the nesting follows the member order of KsGradientInput, so a
    // change there has to be mirrored here. The density matrix m.rho is entered twice, once for
    // the one- and two-electron part and once for the exchange-correlation part, as two views of
    // the same data.
    return {{m.natom, foundation::CIVec(m.Z.data(), m.natom),
             {{n, nshell, b.shltyp, kept, foundation::CIVec(shpairlist.data(), nshpair),
               foundation::CIMat(m.tu.data(), 2, nshpair), b.tp2pp, foundation::CIMat(m.pq2i.data(), n, n)},
              b, xyz},
             foundation::CArr3(m.rho.data(), n, n, 2), foundation::CArr3(m.qmt.data(), n, n, 2)},
            foundation::CIMat(m.a2sh.data(), 2, m.natom),
            foundation::CIMat(m.shpairflag.data(), nshell, nshell),
            {m.natom, xyz, foundation::CIVec(m.kind.data(), m.natom),
             foundation::CArr3(m.sxyzpt.data(), 3, npmax, m.nkind), foundation::CMat(m.wghtpt.data(), npmax, m.nkind),
             foundation::CIVec(m.nsmplpt.data(), m.natom), foundation::CIVec(m.naccmpt.data(), m.natom)},
            {foundation::CArr3(m.rho.data(), n, n, 2), m.ngrid, foundation::CMat(m.sxyz.data(), 3, m.ngrid),
             foundation::CVec(m.wght.data(), m.ngrid), foundation::CArr3(baslist.data(), 4, m.ngrid, n),
             foundation::CMat(m.srho.data(), 8, m.ngrid)},
            foundation::CField(m.theory.data(), 10)};
  }

  // Static because on_grid needs it while the state is still under construction, and
  // general_gradient uses it again for the separate exchange-correlation calls.
  static grid::ShellsOnAtoms shells(const Molecule& m) {
    const int32_t nshell = m.nshell;
    return {foundation::CMat(m.xyz.data(), 3, m.natom),
            m.nbas,
            nshell,
            foundation::CIVec(m.shells.shltyp.data(), nshell),
            foundation::CIVec(m.sh2a.data(), nshell),
            foundation::CIMat(m.tp2pp.data(), 7, nshell),
            grid::CIArr3(m.shells.lmsh.data(), 2, 7, nshell),
            foundation::CIVec(m.shells.kcntr.data(), nshell),
            foundation::CMat(m.shells.expnt.data(), 6, nshell),
            foundation::CArr3(m.shells.ccoef.data(), 6, 7, nshell)};
  }
};

// seconds covers the entire m.run call, while cycles counts the Kohn-Sham cycles alone, so their
// quotient lies above the cost of a bare cycle.
struct ScfRun {
  double energy, seconds;
  int cycles;
};

// Runs the SCF in place, leaving the converged density in m, so it must precede the construction
// of a KsState. Old files of the same tag are removed first so that ks_cycles cannot pick up a
// count from an earlier run. The two settings allow 60 iterations at a threshold of 1e-6 for the
// start and 200 at 1e-9 for the final SCF.
ScfRun converge(Molecule& m, const std::string& tag) {
  const std::string log = "/tmp/bench_ks_gradient_" + tag + ".log", txt = "/tmp/bench_ks_gradient_" + tag + ".txt";
  std::remove(log.c_str());
  std::remove(txt.c_str());
  const auto t0 = Clock::now();
  const double e = m.run(log, txt, 100.0, {60, 0.7, 1.0e-6}, {200, 0.7, 1.0e-9});
  return {e, seconds(t0, Clock::now()), ks_cycles(log)};
}

// The name selects the route: "C6H6" takes the symmetry-reduced gradient, the other names used
// here the general one. It is padded to the 20 characters that the field view spans. Only the
// gradient call is timed, and the result is in eV/angstrom.
std::vector<double> whole(const char* molname, const gradient::KsGradientInput& in, double& time) {
  std::vector<double> grad(3 * int64_t{in.hf.natom});
  const std::string name = foundation::padded(molname, 20);
  const auto t0 = Clock::now();
  gradient::grademol_ks(foundation::CField(name.data(), 20), in, foundation::Mat(grad.data(), 3, in.hf.natom));
  time = seconds(t0, Clock::now());
  return grad;
}

// The bohr radius in angstrom over the hartree in eV: a gradient of 1 eV/angstrom becomes about
// 0.01945 Eh/bohr.
constexpr double kEvAngstromToHartreeBohr = 0.5291772108805446 / 27.21138504118464;

// Takes gradients in eV/angstrom and returns the largest absolute difference in Eh/bohr. b must be
// at least as long as a, whose length sets the loop; empty input gives 0.
double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d * kEvAngstromToHartreeBohr;
}

// The molecule comes by value because converge changes it. The thread count is set first, so the
// SCF and the gradient are timed under the same number of threads and their ratios are comparable.
void general_gradient(const std::string& label, Molecule m, int threads, int32_t atom_by_atom) {
  omp_set_num_threads(threads);
  const ScfRun scf = converge(m, "general");
  const KsState s(m);
  const gradient::KsGradientInput& in = s.in;
  const int32_t n = m.nbas, natom = m.natom;
  const double xfrac = scf::exchange_fraction(in.dfname);

  // The complete gradient is timed in one call; its parts are then computed again on their own
  // below, so the printed part times are separate measurements and need not add up to this total.
  double total = 0.0;
  const std::vector<double> whole_gradient = whole("molecule", in, total);

  // The exchange-correlation pass alone, and the one- and two-electron terms atom by atom.
  const grid::ShellsOnAtoms shells = KsState::shells(m);
  // terms holds three blocks of 3 x natom one after another: potential, weight, grid motion. For
  // 12 atoms, term(0), term(1) and term(2) start at 0, 36 and 72.
  std::vector<double> terms(9 * int64_t{natom}), ele(3 * int64_t{natom});
  const auto term = [&](int k) { return foundation::Mat(terms.data() + 3 * k * int64_t{natom}, 3, natom); };
  auto c0 = Clock::now();
  // The functional is named literally here, while xfrac comes from the molecule's own functional
  // name; the two must agree, so another functional has to be changed both here and where the
  // molecules are built.
  gradient::xc_molecule_terms(shells, in.shpairflag, in.grids, in.density, grid::select_functional("B3LYP"), xfrac,
                              term(0), term(1), term(2));
  const double xc_pass = seconds(c0, Clock::now());
  c0 = Clock::now();
  // Atoms count from 1 in the gradient routines, hence the a - 1 in the offset. The results are
  // kept because the atom-by-atom comparison below adds them to its own sum.
  for (int32_t a = 1; a <= natom; ++a) {
    const gradient::Triple e = gradient::density_derivative_term(a, in.hf, xfrac);
    std::copy(e.begin(), e.end(), &ele[3 * (a - 1)]);
  }
  const double electronic = seconds(c0, Clock::now());

  // The max keeps a log without cycle lines from causing a division by zero; the cycle time then
  // equals the SCF time.
  const double cycle = scf.seconds / std::max(scf.cycles, 1);
  std::printf("%s B3LYP/6-31GxC  threads %d  natom %d  nbas %d  ngrid %lld  E %.8f Eh  Kohn-Sham cycles %d\n",
              label.c_str(), threads, natom, n, static_cast<long long>(m.ngrid), scf.energy, scf.cycles);
  std::printf("   SCF %.3f s (with integrals and the Hartree-Fock start), per cycle (SCF / cycles) %.4f s\n",
              scf.seconds, cycle);
  std::printf("   gradient %.3f s: exchange-correlation pass %.3f s, one- and two-electron terms %.3f s\n", total,
              xc_pass, electronic);
  std::printf("   gradient/cycle %.1f, gradient/SCF %.2f, exchange-correlation pass/cycle %.1f, peak memory %.3f GB\n",
              total / cycle, total / scf.seconds, xc_pass / cycle, bench_molecules::peak_gb());
  std::fflush(stdout);
  if (atom_by_atom == 0) return;
  // The bare option arrives as 1 << 30 and is cut down to the atom count here.
  const int32_t compared = std::min(atom_by_atom, natom);

  // The previous route's exchange-correlation terms, term by term and atom by
  // atom, with the same one- and two-electron terms.
  double t[3] = {};  // potential, weight, grid motion
  // old is laid out differently from terms: nine consecutive values per atom, three for each term.
  // gx, gy and gz are scratch arrays over the grid, refilled for each atom.
  std::vector<double> old(9 * int64_t{natom}), gx(m.ngrid), gy(m.ngrid), gz(m.ngrid), whole_old(3 * int64_t{natom});
  for (int32_t a = 1; a <= compared; ++a) {
    double* o = &old[9 * (a - 1)];  // potential, weight, motion
    auto put = [&](int k, const gradient::Triple& v) { std::copy(v.begin(), v.end(), o + 3 * k); };
    auto c2 = Clock::now();
    put(0, gradient::gradexchcorr(a, shells, in.a2sh, in.shpairflag, in.density, in.dfname, xfrac));
    auto c3 = Clock::now();
    // Must run before gradweightexc, which reads the weight derivatives left in gx, gy and gz.
    // Both calls count towards the weight time.
    grid::gradweight(a, in.grids, foundation::Vec(gx.data(), m.ngrid), foundation::Vec(gy.data(), m.ngrid),
                     foundation::Vec(gz.data(), m.ngrid));
    put(1, gradient::gradweightexc(in.dfname, xfrac, m.ngrid, foundation::CVec(gx.data(), m.ngrid),
                                   foundation::CVec(gy.data(), m.ngrid), foundation::CVec(gz.data(), m.ngrid),
                                   in.density.srho));
    auto c4 = Clock::now();
    put(2, gradient::gradgridexc(a, shells, in.hf.rho, in.grids, in.dfname, xfrac));
    auto c5 = Clock::now();
    t[0] += seconds(c2, c3);
    t[1] += seconds(c3, c4);
    t[2] += seconds(c4, c5);
    // The nuclear part completes the sum, so that whole_old can be compared with the full
    // gradient; it is left out of the three timings.
    const gradient::Triple nuc = gradient::gradenuc(a, in.hf.Zatom, in.hf.direct.xyz);
    for (int c = 0; c < 3; ++c)
      whole_old[3 * (a - 1) + c] = (((o[c] + ele[3 * (a - 1) + c]) + o[3 + c]) + o[6 + c]) + nuc[c];
  }
  // The indices bridge the two layouts, with a counted from 0. For 12 atoms, the x component of
  // the grid motion (k = 2) of the second atom (a = 1) is old[9 + 6] = old[15] and terms[3 * (24 +
  // 1)] = terms[75].
  double diff[3] = {};
  for (int k = 0; k < 3; ++k)
    for (int32_t a = 0; a < compared; ++a)
      for (int c = 0; c < 3; ++c)
        diff[k] = std::max(diff[k], std::abs(old[9 * a + 3 * k + c] - terms[3 * (k * int64_t{natom} + a) + c]));
  std::printf("   exchange-correlation terms atom by atom (atoms 1 to %d) %.3f s: potential %.3f, weight %.3f, "
              "grid motion %.3f s\n",
              compared, t[0] + t[1] + t[2], t[0], t[1], t[2]);
  // The term differences are converted here, whereas largest_difference converts its own result.
  // Both gradients are cut to the first 3 * compared values because whole_old stays zero beyond
  // them.
  std::printf("   largest difference from atom by atom (Eh/bohr): potential %.2e, weight %.2e, grid motion %.2e, "
              "whole gradient %.2e\n",
              diff[0] * kEvAngstromToHartreeBohr, diff[1] * kEvAngstromToHartreeBohr,
              diff[2] * kEvAngstromToHartreeBohr, largest_difference(std::vector<double>(whole_gradient.begin(), whole_gradient.begin() + 3 * compared),
                                 std::vector<double>(whole_old.begin(), whole_old.begin() + 3 * compared)));
  std::fflush(stdout);
}

// One SCF serves both gradient calls, so the difference reflects the routes and not two separately
// converged densities. The builder's geometry is used since the reduced route goes with that
// orientation.
void named_gradient(int threads) {
  omp_set_num_threads(threads);
  Molecule m = benzene_builder();
  converge(m, "c6h6");
  const KsState s(m);
  double named_time = 0.0, general_time = 0.0;
  const std::vector<double> named = whole("C6H6", s.in, named_time);
  const std::vector<double> general = whole("benzene", s.in, general_time);
  double diff = 0.0;
  // Left in eV/angstrom to match the printed unit, which is why largest_difference is not used.
  for (size_t i = 0; i < named.size(); ++i) diff = std::max(diff, std::abs(named[i] - general[i]));
  std::printf("C6H6 (builder geometry)  threads %d  named %.3f s, general %.3f s, general/named %.1f, "
              "largest difference %.2e eV/A\n",
              threads, named_time, general_time, general_time / named_time, diff);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int32_t atom_by_atom = 0;  // atoms compared with the previous route
  // Recognised only as the first argument, and erased afterwards so that the molecule word becomes
  // args[0]. "--atom-by-atom=5" compares atoms 1 to 5, and "=0" leaves the comparison off.
  if (!args.empty() && args.front().rfind("--atom-by-atom", 0) == 0) {
    const size_t eq = args.front().find('=');
    atom_by_atom = eq == std::string::npos ? 1 << 30 : std::atoi(args.front().c_str() + eq + 1);
    args.erase(args.begin());
  }
  std::string label = "benzene";
  // Index of the first argument not yet consumed; after the molecule and its sizes it marks where
  // the thread counts begin, e.g. 4 after "waters 2 2 2".
  size_t next = 0;
  if (next < args.size() && args[next] == "alkane") {
    label = "alkane C" + args[next + 1];
    next += 2;
  } else if (next < args.size() && args[next] == "waters") {
    label = "waters " + args[next + 1] + "x" + args[next + 2] + "x" + args[next + 3];
    next += 4;
  } else if (next < args.size() && args[next] == "benzene") {
    next += 1;
  }
  // Chooses by the label set above and reads the sizes from args[1] onwards, which relies on the
  // option having been erased. Calling it anew gives each thread count an unconverged molecule, so
  // its SCF time is a full one.
  const auto molecule = [&]() {
    if (label.rfind("alkane", 0) == 0) return bench_molecules::alkane(std::atoi(args[1].c_str()), "6-31GxC", "B3LYP");
    if (label.rfind("waters", 0) == 0)
      return bench_molecules::waters(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), "6-31GxC",
                          "B3LYP");
    return bench_molecules::benzene("6-31GxC", "B3LYP");
  };
  std::vector<int> threads;
  for (size_t i = next; i < args.size(); ++i) threads.push_back(std::atoi(args[i].c_str()));
  if (threads.empty()) threads = {1, 8};
  for (int t : threads) {
    general_gradient(label, molecule(), t, atom_by_atom);
    if (label == "benzene") named_gradient(t);
  }
  // The differences are printed for the reader and do not affect the exit status.
  return 0;
}
