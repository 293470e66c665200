// The Hartree-Fock gradient beside the SCF that precedes it, on one converged
// density: the SCF (cycles, time), the whole-molecule gradient as the job
// computes it split into its one-electron, two-electron and nuclear terms, the
// one-electron terms atom by atom and their largest difference,
// the two-electron term's pair factors (the screen's bounds) alone,
// the two-electron term with every quartet computed (no density screening)
// and its largest difference from the job's, the ratios gradient/cycle and
// gradient/SCF, and the peak memory, at the thread count of OMP_NUM_THREADS.
// With --per-atom also the two-electron term atom by atom (gradvdrctxch, the
// library's per-atom route) and its largest difference.
//
//   bench_gradient [--per-atom] [--ram GB] [--cut eV/angstrom[,...]] [molecule...]
//     molecules: benzene (6-31GxC), decane, c20 (C20H42), w24, w48 (24 and
//     48 waters), c70 (C70H142 in STO-3G); default benzene decane.
//     --ram sets the SCF's RAM limit (default 5: the job's default; 1e-9
//     makes every SCF build integral-direct); --cut the screen of the
//     two-electron pass in eV/angstrom (default kGradientScreen), or a
//     comma-separated list of screens: the first as above, each further one
//     a line of its own.
#include <omp.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gradient/hf_gradient.hpp"
#include "gradient/nuclear_gradient.hpp"
#include "gradient/two_electron_gradient.hpp"
#include "integrals/pair_lists.hpp"
#include "bench/bench_molecules.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using scf_test::Molecule;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// CPU seconds of the process (user and system): less sensitive than the wall
// time to other processes on the machine.
double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1.0e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

int log_cycles(const std::string& log) {
  std::ifstream in(log);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    if (line.find_first_not_of(' ') != std::string::npos && std::isdigit(line[line.find_first_not_of(' ')])) ++n;
  return n;
}

double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

constexpr double kEvPerAngstromInAu = 51.42206520175958;  // eV/angstrom per hartree/bohr

void run(const std::string& name, Molecule m, double ramlimit, bool per_atom, const std::vector<double>& cuts) {
  const int threads = omp_get_max_threads();
  const std::string log = "/tmp/bench_gradient_" + name + ".log";
  const std::string txt = "/tmp/bench_gradient_" + name + ".txt";
  std::remove(log.c_str());
  std::remove(txt.c_str());
  const auto t0 = Clock::now();
  const double e = m.run(log, txt, ramlimit, {200, 0.3, 1.0e-9}, {0, 0.5, 1.0e-9});
  const auto t1 = Clock::now();
  const int cycles = log_cycles(log);

  const int32_t n = m.nbas, nshell = m.nshell;
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2, nn = int64_t{n} * n;
  std::vector<int32_t> shpairlist(nshpair), shpairmap(nshpair);
  int32_t kept = 0;
  integrals::remove_sh_pair(nshell, foundation::CIMat(m.tu.data(), 2, nshpair),
                            foundation::CIMat(m.shpairflag.data(), nshell, nshell), kept,
                            foundation::IVec(shpairlist.data(), nshpair), foundation::IVec(shpairmap.data(), nshpair));
  const integrals::BasisView b = m.basis_view();
  const foundation::CIVec Z(m.Z.data(), m.natom);
  const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
  const gradient::HfGradientInput in{
      m.natom, Z,
      {{n, nshell, b.shltyp, kept, foundation::CIVec(shpairlist.data(), nshpair),
        foundation::CIMat(m.tu.data(), 2, nshpair), b.tp2pp, foundation::CIMat(m.pq2i.data(), n, n)},
       b, xyz},
      foundation::CArr3(m.rho.data(), n, n, 2), foundation::CArr3(m.qmt.data(), n, n, 2)};

  // The whole-molecule gradient as the job computes it, and its parts.
  const int64_t m3 = 3 * int64_t{m.natom};
  std::vector<double> grad(m3), two(m3, 0.0), every(m3, 0.0);
  const auto a0 = Clock::now();
  gradient::grademol_hf_all(in, foundation::Mat(grad.data(), 3, m.natom));
  const auto a1 = Clock::now();
  std::vector<double> one_pass(m3, 0.0), one_atoms(m3);
  gradient::one_electron_gradient(in, foundation::Mat(one_pass.data(), 3, m.natom));
  const auto a2 = Clock::now();
  double sink = 0.0;
  for (int32_t i = 1; i <= m.natom; ++i) sink += gradient::gradenuc(i, Z, xyz)[2];
  const auto f0 = Clock::now();
  const double f1 = cpu_seconds();
  gradient::pair_factors(in.direct, integrals::prepare_shells(in.direct.basis));
  const double factors = seconds(f0, Clock::now()), factors_cpu = cpu_seconds() - f1;
  const auto a3 = Clock::now();
  const double c3 = cpu_seconds();
  const gradient::QuartetCount kept_count =
      gradient::two_electron_gradient(in.direct, in.rho, 1.0, foundation::Mat(two.data(), 3, m.natom), cuts[0]);
  const auto a4 = Clock::now();
  const double c4 = cpu_seconds();
  const gradient::QuartetCount all_count = gradient::two_electron_gradient(
      in.direct, in.rho, 1.0, foundation::Mat(every.data(), 3, m.natom), 0.0);
  const auto a5 = Clock::now();
  const double c5 = cpu_seconds();
  const double cut = cuts[0];

  const double scf = seconds(t0, t1), cycle = scf / (cycles > 0 ? cycles : 1), total = seconds(a0, a1);
  const double one = seconds(a1, a2), nuc = seconds(a2, a3);
  const auto o0 = Clock::now();
  for (int32_t i = 1; i <= m.natom; ++i) {
    const gradient::Triple t = gradient::one_electron_term(i, in);
    std::copy(t.begin(), t.end(), &one_atoms[3 * (i - 1)]);
  }
  const double one_by_atom = seconds(o0, Clock::now());
  std::printf("%-8s threads %d  atoms %d  nbas %4d  E %.8f Eh  SCF cycles %3d%s\n", name.c_str(), threads, m.natom,
              n, e, cycles, sink == sink ? "" : " (NaN)");
  std::printf("   SCF %.3f s (with integrals and start), per cycle (SCF / cycles) %.4f s\n", scf, cycle);
  std::printf("   gradient %.3f s: one-electron %.3f s, two-electron %.3f s, nuclear %.6f s\n", total, one,
              total - one - nuc, nuc);
  std::printf("   one-electron atom by atom (one_electron_term) %.3f s; largest difference %.2e hartree/bohr\n",
              one_by_atom, largest_difference(one_pass, one_atoms) / kEvPerAngstromInAu);
  std::printf("   two-electron alone (screen %.0e eV/angstrom) %.3f s (CPU %.2f s), %lld quartets computed of %lld pairs of kept pairs\n", cut, seconds(a3, a4), c4 - c3,
              static_cast<long long>(kept_count.computed), static_cast<long long>(kept_count.pairs_of_pairs));
  std::printf("     of which the pair factors %.3f s (CPU %.2f s)\n", factors, factors_cpu);
  std::printf("   two-electron unscreened %.3f s (CPU %.2f s), %lld quartets; largest difference %.2e hartree/bohr\n",
              seconds(a4, a5), c5 - c4, static_cast<long long>(all_count.computed),
              largest_difference(two, every) / kEvPerAngstromInAu);
  for (size_t k = 1; k < cuts.size(); ++k) {
    std::vector<double> other(m3, 0.0);
    const auto s0 = Clock::now();
    const double s1 = cpu_seconds();
    const gradient::QuartetCount c =
        gradient::two_electron_gradient(in.direct, in.rho, 1.0, foundation::Mat(other.data(), 3, m.natom), cuts[k]);
    std::printf("   two-electron at screen %.0e eV/angstrom %.3f s (CPU %.2f s), %lld quartets;"
                " largest difference %.2e hartree/bohr\n",
                cuts[k], seconds(s0, Clock::now()), cpu_seconds() - s1, static_cast<long long>(c.computed),
                largest_difference(other, every) / kEvPerAngstromInAu);
  }
  if (per_atom) {
    // The per-atom route of the library entries: gradvdrctxch once per atom,
    // half its contraction with the density.
    std::vector<double> dg(6 * nn), atoms(m3);
    const auto p0 = Clock::now();
    for (int32_t i = 1; i <= m.natom; ++i) {
      const foundation::View<double, 4> dgmat(dg.data(), 3, n, n, 2);
      gradient::gradvdrctxch(i, in.direct, in.rho, 1.0, dgmat);
      for (int c = 1; c <= 3; ++c) {
        double s = 0.0;
        for (int32_t q = 1; q <= n; ++q)
          for (int32_t p = 1; p <= n; ++p)
            s += 0.5 * (in.rho(p, q, 1) * dgmat(c, p, q, 1) + in.rho(p, q, 2) * dgmat(c, p, q, 2));
        atoms[3 * (i - 1) + c - 1] = s;
      }
    }
    std::printf("   two-electron atom by atom (gradvdrctxch) %.3f s; largest difference %.2e hartree/bohr\n",
                seconds(p0, Clock::now()), largest_difference(two, atoms) / kEvPerAngstromInAu);
  }
  std::printf("   gradient/cycle %.1f, gradient/SCF %.2f, peak memory %.3f GB\n", total / cycle, total / scf, bench_molecules::peak_gb());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool per_atom = false;
  double ram = 5.0;
  std::vector<double> cut = {gradient::kGradientScreen};
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--per-atom") == 0)
      per_atom = true;
    else if (std::strcmp(argv[i], "--cut") == 0 && i + 1 < argc) {
      cut.clear();
      for (const char* c = argv[++i]; *c != '\0'; c += std::strcspn(c, ",") + (c[std::strcspn(c, ",")] == ',')) cut.push_back(std::atof(c));
    }
    else if (std::strcmp(argv[i], "--ram") == 0 && i + 1 < argc)
      ram = std::atof(argv[++i]);
    else
      names.emplace_back(argv[i]);
  }
  if (names.empty()) names = {"benzene", "decane"};
  for (const std::string& name : names) {
    if (name == "benzene")
      run(name, bench_molecules::benzene("6-31GxC", "HF"), ram, per_atom, cut);
    else if (name == "decane")
      run(name, bench_molecules::alkane(10, "6-31GxC", "HF"), ram, per_atom, cut);
    else if (name == "c20")
      run(name, bench_molecules::alkane(20, "6-31GxC", "HF"), ram, per_atom, cut);
    else if (name == "c70")
      run(name, bench_molecules::alkane(70, "STO-3G", "HF"), ram, per_atom, cut);
    else if (name == "w24")
      run(name, bench_molecules::waters(4, 3, 2, "6-31GxC", "HF"), ram, per_atom, cut);
    else if (name == "w48")
      run(name, bench_molecules::waters(4, 4, 3, "6-31GxC", "HF"), ram, per_atom, cut);
    else
      std::printf("unknown molecule %s\n", name.c_str());
  }
  return 0;
}
