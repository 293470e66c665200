// The Hartree-Fock gradient of benzene ("6-31GxC", benzene.xyz) and decane
// ("6-31Gx", damped SCF) beside the SCF that precedes it: SCF cycles, the time
// of the SCF and of one cycle, the whole-molecule gradient as the job
// computes it split into its one-electron, two-electron (one pass over the
// pairs) and nuclear terms, beside the two-electron term atom by atom
// (gradvdrctxch), the ratios gradient/cycle and gradient/SCF, and the peak
// memory, at 1 and 8 threads.
//
//   bench_gradient [benzene|decane]     (default: both)
#include <omp.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gradient/hf_gradient.hpp"
#include "gradient/nuclear_gradient.hpp"
#include "integrals/pair_lists.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using scf_test::Molecule;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double peak_gb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss * 1.0e3 / 1.0e9;  // ru_maxrss in kB
}

Molecule benzene() {  // benzene.xyz: D6h, R(CC) 1.3915, R(CH) 1.0800 angstrom
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    z.insert(z.end(), {6, 1});
    r.insert(r.end(), {1.3915 * std::cos(a), 1.3915 * std::sin(a), 0.0, 2.4715 * std::cos(a), 2.4715 * std::sin(a),
                       0.0});
  }
  return Molecule(z, r, "6-31GxC", "HF");
}

// All-trans decane, C-C 1.53 and C-H 1.09 angstrom, tetrahedral angles.
Molecule decane() {
  std::vector<int32_t> z;
  std::vector<double> r;
  const double dx = 1.2492, dy = 0.4416;
  for (int i = 0; i < 10; ++i) {
    const double s = i % 2 == 0 ? 1.0 : -1.0, x = i * dx, y = s * dy;
    z.push_back(6);
    r.insert(r.end(), {x, y, 0.0});
    for (double h : {1.0, -1.0}) {
      z.push_back(1);
      r.insert(r.end(), {x, y + s * 0.629, h * 0.890});
    }
    if (i == 0 || i == 9) {
      z.push_back(1);
      r.insert(r.end(), {x + (i == 0 ? -0.890 : 0.890), y - s * 0.629, 0.0});
    }
  }
  return Molecule(z, r, "6-31Gx", "HF");
}

int log_cycles(const std::string& log) {
  std::ifstream in(log);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    if (line.find_first_not_of(' ') != std::string::npos && std::isdigit(line[line.find_first_not_of(' ')])) ++n;
  return n;
}

void run(const char* name, Molecule m, double ratio, int threads) {
  omp_set_num_threads(threads);
  const std::string log = std::string("/tmp/bench_gradient_") + name + ".log";
  const std::string txt = std::string("/tmp/bench_gradient_") + name + ".txt";
  std::remove(log.c_str());
  std::remove(txt.c_str());
  const auto t0 = Clock::now();
  const double e = m.run(log, txt, 100.0, {200, ratio, 1.0e-9}, {0, 0.5, 1.0e-9});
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
  std::vector<double> grad(3 * int64_t{m.natom});
  const auto a0 = Clock::now();
  gradient::grademol_hf_all(in, foundation::Mat(grad.data(), 3, m.natom));
  const auto a1 = Clock::now();
  double sink = 0.0;
  for (int32_t i = 1; i <= m.natom; ++i) sink += gradient::one_electron_term(i, in)[2];
  const auto a2 = Clock::now();
  for (int32_t i = 1; i <= m.natom; ++i) sink += gradient::gradenuc(i, Z, xyz)[2];
  const auto a3 = Clock::now();
  // The per-atom route of the library entries: gradvdrctxch once per atom.
  std::vector<double> dg(6 * nn);
  for (int32_t i = 1; i <= m.natom; ++i)
    gradient::gradvdrctxch(i, in.direct, in.rho, 1.0, foundation::View<double, 4>(dg.data(), 3, n, n, 2));
  const auto a4 = Clock::now();

  const double scf = seconds(t0, t1), cycle = scf / (cycles > 0 ? cycles : 1), total = seconds(a0, a1);
  const double one = seconds(a1, a2), nuc = seconds(a2, a3);
  std::printf("%-8s threads %d  nbas %4d  E %.8f Eh  SCF cycles %3d%s\n", name, threads, n, e, cycles,
              sink == sink ? "" : " (NaN)");
  std::printf("   SCF %.3f s (with integrals and start), per cycle (SCF / cycles) %.4f s\n", scf, cycle);
  std::printf("   gradient %.3f s: one-electron %.3f s, two-electron %.3f s (one pass), nuclear %.6f s\n", total, one,
              total - one - nuc, nuc);
  std::printf("   two-electron atom by atom (gradvdrctxch) %.3f s\n", seconds(a3, a4));
  std::printf("   gradient/cycle %.1f, gradient/SCF %.2f, peak memory %.3f GB\n", total / cycle, total / scf, peak_gb());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "";
  for (int threads : {1, 8}) {
    if (which.empty() || which == "benzene") run("benzene", benzene(), 0.7, threads);
    if (which.empty() || which == "decane") run("decane", decane(), 0.3, threads);
  }
  return 0;
}
