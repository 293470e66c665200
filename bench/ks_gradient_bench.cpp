// The Kohn-Sham gradient of benzene, B3LYP/"6-31GxC" (the geometry of
// benzene.xyz), beside the SCF that precedes it: Kohn-Sham cycles, the time
// of the SCF and of one cycle, the whole-molecule gradient (atom by atom)
// split into its one-electron, two-electron, potential, weight and
// grid-motion terms, the ratios gradient/cycle and gradient/SCF and the peak
// memory; then, on the builder's geometry of "C6H6" (same bond lengths, C1 on
// +y), the symmetry-reduced gradient (2 unique atoms) against the general one
// on the same density: time ratio and largest difference.
//
//   bench_ks_gradient [threads ...]     (default: 1 8)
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
#include "integrals/pair_lists.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using scf_test::Molecule;

constexpr double kRCC = 1.3915, kRCH = 1.0800;  // benzene.xyz, angstrom

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double peak_gb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss * 1.0e3 / 1.0e9;  // ru_maxrss in kB
}

Molecule benzene_xyz() {  // C1 on +x, counter-clockwise, H outside
  std::vector<int32_t> z(6, 6);
  z.insert(z.end(), 6, 1);
  std::vector<double> r;
  for (double radius : {kRCC, kRCC + kRCH})
    for (int k = 0; k < 6; ++k)
      r.insert(r.end(), {radius * std::cos(k * M_PI / 3.0), radius * std::sin(k * M_PI / 3.0), 0.0});
  return Molecule(z, r, "6-31GxC", "B3LYP");
}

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
  int32_t kept = 0;
  std::vector<int32_t> shpairlist;
  std::vector<double> baslist;
  gradient::KsGradientInput in;

  explicit KsState(const Molecule& m) : shpairlist(kept_pairs(m, kept)), baslist(on_grid(m)), in(input(m)) {}
  KsState(const KsState&) = delete;  // `in` points into the vectors

  static std::vector<int32_t> kept_pairs(const Molecule& m, int32_t& kept) {
    const int32_t nshell = m.nshell;
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
    std::vector<int32_t> list(nshpair), map(nshpair);
    integrals::remove_sh_pair(nshell, foundation::CIMat(m.tu.data(), 2, nshpair),
                              foundation::CIMat(m.shpairflag.data(), nshell, nshell), kept,
                              foundation::IVec(list.data(), nshpair), foundation::IVec(map.data(), nshpair));
    return list;
  }

  static std::vector<double> on_grid(const Molecule& m) {
    std::vector<double> bas(4 * m.ngrid * m.nbas);
    grid::list_basis(shells(m), m.ngrid, foundation::CMat(m.sxyz.data(), 3, m.ngrid),
                     foundation::Arr3(bas.data(), 4, m.ngrid, m.nbas));
    return bas;
  }

  gradient::KsGradientInput input(const Molecule& m) const {
    const int32_t n = m.nbas, nshell = m.nshell;
    const int64_t nshpair = shpairlist.size(), npmax = grid::kMaxAtomicPoints;
    const integrals::BasisView b = m.basis_view();
    const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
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

struct ScfRun {
  double energy, seconds;
  int cycles;
};

ScfRun converge(Molecule& m, const std::string& tag) {
  const std::string log = "/tmp/bench_ks_gradient_" + tag + ".log", txt = "/tmp/bench_ks_gradient_" + tag + ".txt";
  std::remove(log.c_str());
  std::remove(txt.c_str());
  const auto t0 = Clock::now();
  const double e = m.run(log, txt, 100.0, {60, 0.7, 1.0e-6}, {200, 0.7, 1.0e-9});
  return {e, seconds(t0, Clock::now()), ks_cycles(log)};
}

std::vector<double> whole(const char* molname, const gradient::KsGradientInput& in, double& time) {
  std::vector<double> grad(3 * int64_t{in.hf.natom});
  const std::string name = foundation::padded(molname, 20);
  const auto t0 = Clock::now();
  gradient::grademol_ks(foundation::CField(name.data(), 20), in, foundation::Mat(grad.data(), 3, in.hf.natom));
  time = seconds(t0, Clock::now());
  return grad;
}

void general_gradient(int threads) {
  omp_set_num_threads(threads);
  Molecule m = benzene_xyz();
  const ScfRun scf = converge(m, "benzene");
  const KsState s(m);
  const gradient::KsGradientInput& in = s.in;
  const int32_t n = m.nbas;
  const double xfrac = 0.2;

  double total = 0.0;
  whole("benzene", in, total);

  // The terms of every atom, one after another.
  double t[5] = {};  // one-electron, two-electron, potential, weight, grid motion
  double sink = 0.0;
  std::vector<double> dg(6 * int64_t{n} * n), gx(m.ngrid), gy(m.ngrid), gz(m.ngrid);
  const grid::ShellsOnAtoms shells = KsState::shells(m);
  for (int32_t a = 1; a <= m.natom; ++a) {
    auto c0 = Clock::now();
    sink += gradient::one_electron_term(a, in.hf)[0];
    auto c1 = Clock::now();
    gradient::gradvdrctxch(a, in.hf.direct, in.hf.rho, xfrac, foundation::View<double, 4>(dg.data(), 3, n, n, 2));
    auto c2 = Clock::now();
    sink += gradient::gradexchcorr(a, shells, in.a2sh, in.shpairflag, in.density, in.dfname, xfrac)[0];
    auto c3 = Clock::now();
    grid::gradweight(a, in.grids, foundation::Vec(gx.data(), m.ngrid), foundation::Vec(gy.data(), m.ngrid),
                     foundation::Vec(gz.data(), m.ngrid));
    sink += gradient::gradweightexc(in.dfname, xfrac, m.ngrid, foundation::CVec(gx.data(), m.ngrid),
                                    foundation::CVec(gy.data(), m.ngrid), foundation::CVec(gz.data(), m.ngrid),
                                    in.density.srho)[0];
    auto c4 = Clock::now();
    sink += gradient::gradgridexc(a, shells, in.hf.rho, in.grids, in.dfname, xfrac)[0];
    auto c5 = Clock::now();
    t[0] += seconds(c0, c1);
    t[1] += seconds(c1, c2);
    t[2] += seconds(c2, c3);
    t[3] += seconds(c3, c4);
    t[4] += seconds(c4, c5);
  }
  const double cycle = scf.seconds / std::max(scf.cycles, 1);
  std::printf("benzene B3LYP/6-31GxC  threads %d  nbas %d  ngrid %lld  E %.8f Eh  Kohn-Sham cycles %d%s\n", threads,
              n, static_cast<long long>(m.ngrid), scf.energy, scf.cycles, sink == sink ? "" : " (NaN)");
  std::printf("   SCF %.3f s (with integrals and the Hartree-Fock start), per cycle (SCF / cycles) %.4f s\n",
              scf.seconds, cycle);
  std::printf("   gradient %.3f s: one-electron %.3f, two-electron %.3f, potential %.3f, weight %.3f, "
              "grid motion %.3f s\n",
              total, t[0], t[1], t[2], t[3], t[4]);
  std::printf("   gradient/cycle %.1f, gradient/SCF %.2f, peak memory %.3f GB\n", total / cycle, total / scf.seconds,
              peak_gb());
  std::fflush(stdout);
}

void named_gradient(int threads) {
  omp_set_num_threads(threads);
  Molecule m = benzene_builder();
  converge(m, "c6h6");
  const KsState s(m);
  double named_time = 0.0, general_time = 0.0;
  const std::vector<double> named = whole("C6H6", s.in, named_time);
  const std::vector<double> general = whole("benzene", s.in, general_time);
  double diff = 0.0;
  for (size_t i = 0; i < named.size(); ++i) diff = std::max(diff, std::abs(named[i] - general[i]));
  std::printf("C6H6 (builder geometry)  threads %d  named %.3f s, general %.3f s, general/named %.1f, "
              "largest difference %.2e eV/A\n",
              threads, named_time, general_time, general_time / named_time, diff);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> threads;
  for (int i = 1; i < argc; ++i) threads.push_back(std::atoi(argv[i]));
  if (threads.empty()) threads = {1, 8};
  for (int t : threads) {
    general_gradient(t);
    named_gradient(t);
  }
  return 0;
}
