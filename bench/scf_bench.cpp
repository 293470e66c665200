// One Hartree-Fock SCF of benzene and of decane in "6-31Gx", with stored and
// with integral-direct two-electron integrals: the number of cycles and the
// time of a cycle split into its parts.  The cycle is the engine's own
// (updaterho, then the Coulomb and exchange build, then the energy), driven
// here with a timer around each step.  The stored runs also print the
// walk's rate over Vint against a streaming read of as much memory.
//
//   bench_scf [benzene|decane] [stored|direct]     (default: all four runs)
//   bench_scf build     the stored-integral build of decane against libint2
//                       (also after the four runs of the default)
//   bench_scf water <8|16|32|48> [stored|direct] [cycles]
//                       a water cluster, at most `cycles` cycles
// The direct runs also print the shell quartets computed per cycle.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/stored_build.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/teams.hpp"
#include "grid/xc_integration.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/density_update.hpp"
#include "scf/direct_potential.hpp"
#include "scf/start_potential.hpp"
#include "scf/views.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;
using scf_test::Molecule;

constexpr double kRatio = 0.3;  // damping that keeps the long chains from oscillating

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The machine's memory bandwidth as the walk's peer: an OpenMP sum over an
// array as large as Vint in a team of the walk's size, best of several, GB/s.
double streaming_read_gbs(const std::vector<double>& a) {
  double best = 0.0;
  volatile double sink = 0.0;
  for (int rep = 0; rep < 7; ++rep) {
    const auto t0 = Clock::now();
    double sum = 0.0;
    const int64_t size = static_cast<int64_t>(a.size());
#pragma omp parallel for num_threads(foundation::team(foundation::kTeam)) schedule(static) reduction(+ : sum)
    for (int64_t i = 0; i < size; ++i) sum += a[i];
    best = std::max(best, a.size() * sizeof(double) / seconds(t0, Clock::now()) * 1.0e-9);
    sink = sink + sum;
  }
  return best;
}

Molecule benzene() {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    z.insert(z.end(), {6, 1});
    r.insert(r.end(), {1.397 * std::cos(a), 1.397 * std::sin(a), 0.0, 2.481 * std::cos(a), 2.481 * std::sin(a), 0.0});
  }
  return Molecule(z, r, "6-31Gx", "HF");
}

// All-trans decane: carbons on a planar zigzag (C-C 1.53 A, tetrahedral
// angles), hydrogens 1.09 A away, above and below the plane and at the ends.
Molecule decane(int carbons = 10) {
  std::vector<int32_t> z;
  std::vector<double> r;
  const double dx = 1.2492, dy = 0.4416;
  for (int i = 0; i < carbons; ++i) {
    const double s = i % 2 == 0 ? 1.0 : -1.0, x = i * dx, y = s * dy;
    z.push_back(6);
    r.insert(r.end(), {x, y, 0.0});
    for (double h : {1.0, -1.0}) {
      z.push_back(1);
      r.insert(r.end(), {x, y + s * 0.629, h * 0.890});
    }
    if (i == 0 || i == carbons - 1) {
      z.push_back(1);
      r.insert(r.end(), {x + (i == 0 ? -0.890 : 0.890), y - s * 0.629, 0.0});
    }
  }
  return Molecule(z, r, "6-31Gx", "HF");
}

// Waters of water.xyz on a 3.0 A cubic grid of nx x ny x nz, in "6-31GxC"
// (the clusters of bench/vodivaze_runs.sh; 4 x 4 x 3 is the 48-water one).
Molecule water_cluster(int nx, int ny, int nz) {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nz; ++k) {
        const double x = 3.0 * i, y = 3.0 * j, h = 3.0 * k;
        z.insert(z.end(), {8, 1, 1});
        r.insert(r.end(), {x, y, h + 0.1173, x, y + 0.7572, h - 0.4692, x, y - 0.7572, h - 0.4692});
      }
  return Molecule(z, r, "6-31GxC", "HF");
}

// The energy (Eh) of a run; the direct run of a molecule is checked against
// the stored run before it in the same process.
// At most `maxiter` cycles: a run stopped before convergence says so.
double run(const char* name, Molecule m, bool direct, int32_t maxiter = 200) {
  const int32_t n = m.nbas, nshell = m.nshell;
  const auto b = m.basis_view();
  const CMat xyz(m.xyz.data(), 3, m.natom);
  const Mat S(m.S.data(), n, n), T(m.T.data(), n, n), Vne(m.Vne.data(), n, n), X(m.X.data(), n, n);
  const auto t0 = Clock::now();
  const bench_stored::KeptLists lists(m);
  int32_t north = 0;
  integrals::orthog_basis(n, scf::as_const(S), 1.0e-6, north, X);
  const auto t1 = Clock::now();
  const integrals::KeptPairs& kept = lists.kept;
  const int32_t NofPair = lists.NofPair;
  const scf::ShellPairs pairs{n, nshell, b.shltyp, kept.NofShPair, kept.shpairlist, kept.tu, b.tp2pp, kept.pq2i};
  const int64_t vcols = NofPair / 2 + 1;
  std::vector<double> store(direct ? int64_t{n} * n : int64_t{NofPair} * vcols);
  if (direct)
    integrals::calcvjdg(xyz, b, kept, Mat(store.data(), n, n));
  else
    integrals::calcvint(xyz, b, kept, Mat(store.data(), NofPair, vcols));
  const auto t2 = Clock::now();
  const scf::StoredIntegrals stored{pairs, NofPair, kept.bapairmap,
                                    CMat(store.data(), NofPair, vcols)};
  const scf::DirectIntegrals dint{pairs, b, xyz, 1.0e20, CMat(store.data(), n, n)};
  scf::TwoElectronSource src;
  if (direct)
    src.direct = &dint;
  else
    src.stored = &stored;
  src.drctcut = 1.0e-12;

  const Arr3 gamma(m.gamma.data(), n, n, 2), rho(m.rho.data(), n, n, 2), qmt(m.qmt.data(), n, n, 2);
  const scf::OneElectron one{scf::as_const(S), scf::as_const(T), scf::as_const(Vne), north, scf::as_const(X)};
  scf::hf_start({1, m.natom, foundation::CIVec(m.nbfatm.data(), m.natom), foundation::CIVec(m.Z.data(), m.natom),
                 foundation::CIVec(m.kind.data(), m.natom), foundation::CIVec(m.bfoff.data(), m.natom),
                 scf::CArr4(m.rhoatom.data(), 39, 39, 2, m.nkind), scf::CArr4(m.qmtatom.data(), 39, 39, 2, m.nkind),
                 m.nalpha, m.nbeta},
                one, src, true, gamma, rho, qmt);
  const auto t3 = Clock::now();

  std::vector<double> old(2 * int64_t{n} * n);
  const Arr3 rhoold(old.data(), n, n, 2);
  double t_diag = 0.0, t_fock = 0.0, etot[3], eprev = 0.0, rmsd = 0.0;
  std::vector<double> fock_times;
  int64_t quartets = 0;
  std::vector<int64_t> computed;  // shell quartets per direct cycle
  int32_t cycles = 0;
  bool converged = false;
  for (int32_t iscf = 1; iscf <= maxiter; ++iscf) {
    const auto a = Clock::now();
    scf::updaterho({one.S, one.T, one.Vne, scf::as_const(gamma), north, one.X},
                   {iscf == 1 ? 1.0 : kRatio, rhoold, rho, qmt, rmsd});
    if (direct) {
      const scf::DirectQuartets q = scf::direct_quartets(dint, src.drctcut, scf::as_const(rhoold), scf::as_const(rho));
      quartets = q.quartets;
      computed.push_back(q.computed);
    }
    const auto c = Clock::now();
    src.cycle(scf::as_const(rhoold), scf::as_const(rho), 1.0, gamma);
    const auto d = Clock::now();
    grid::energyedx(n, one.T, one.Vne, scf::as_const(gamma), scf::as_const(rho), etot);
    t_diag += seconds(a, c);
    t_fock += seconds(c, d);
    fock_times.push_back(seconds(c, d));
    cycles = iscf;
    converged = iscf > 1 && std::fabs(etot[0] - eprev) < 1.0e-8 && rmsd < 1.0e-8;
    if (converged) break;
    eprev = etot[0];
  }
  const double enuc = foundation::nuclearrep(foundation::CIVec(m.Z.data(), m.natom), xyz);
  std::printf("%-8s %-6s nbas %4d pairs %7d  E %.8f Eh  cycles %3d%s\n", name, direct ? "direct" : "stored", n, NofPair,
              (etot[0] + enuc) / scf_test::kHartreeEv, cycles, converged ? "" : " (stopped, not converged)");
  std::printf("   one-electron %.3f s, two-electron %s %.3f s, start %.3f s\n", seconds(t0, t1),
              direct ? "diagonal" : "storage", seconds(t1, t2), seconds(t2, t3));
  std::printf("   per cycle: density update (diagonalisation) %.4f s, Coulomb+exchange%s %.4f s\n", t_diag / cycles,
              direct ? " (with integrals)" : "", t_fock / cycles);
  if (direct) {
    int64_t sum = 0;
    for (int64_t c : computed) sum += c;
    std::printf("   shell quartets computed per cycle: mean %lld, first %lld, last %lld, of %lld\n",
                static_cast<long long>(sum / cycles), static_cast<long long>(computed.front()),
                static_cast<long long>(computed.back()), static_cast<long long>(quartets));
  } else {
    // The mean cycle and, like the peer's best of seven, the median and the
    // best cycle: on a loaded machine a late-woken thread stretches single cycles.
    const double bytes = store.size() * sizeof(double) * 1.0e-9, peer = streaming_read_gbs(store);
    std::sort(fock_times.begin(), fock_times.end());
    const double walk = bytes / (t_fock / cycles), median = bytes / fock_times[fock_times.size() / 2],
                 best = bytes / fock_times.front();
    std::printf("   stored walk %.1f GB/s over %.0f MB; streaming read of as much %.1f GB/s (%d threads); "
                "walk/read %.2f (aim >= 0.60)\n",
                walk, bytes * 1.0e3, peer, foundation::team(foundation::kTeam), walk / peer);
    std::printf("   median cycle %.4f s, %.1f GB/s, walk/read %.2f; best cycle %.4f s, %.1f GB/s, walk/read %.2f\n",
                fock_times[fock_times.size() / 2], median, median / peer, fock_times.front(), best, best / peer);
  }
  std::fflush(stdout);
  return (etot[0] + enuc) / scf_test::kHartreeEv;
}

}  // namespace

namespace {

// The stored-integral build alone on the program's team, against libint2 on
// the same quartets with as many threads, in the same run.
void vint_build_against_libint2(const char* name, Molecule m) {
  const bench_stored::KeptLists lists(m);
  std::vector<double> vint;
  const int threads = foundation::team(foundation::kTeam);
  const double t_vod = bench_stored::time_calcvint(m, lists, vint);
  std::printf("%-8s Vint build, %d threads, %lld unique quartets: calcvint %.3f s", name, threads,
              static_cast<long long>(lists.quartets()), t_vod);
#ifdef VOD_HAVE_LIBINT2
  const double t_li = bench_stored::time_libint2(m, lists, threads);
  std::printf(", libint2 same quartets %.3f s, ratio %.2f", t_li, t_vod / t_li);
#endif
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

// The stored run, the direct run or both ("" mode) of one molecule; with
// both, the direct energy is checked against the stored one.
template <class Make>
void stored_and_direct(const char* name, Make make, const std::string& mode, int32_t maxiter = 200) {
  double stored = 0.0;
  for (bool direct : {false, true}) {
    if (!mode.empty() && mode != (direct ? "direct" : "stored")) continue;
    const double e = run(name, make(), direct, maxiter);
    if (!direct) stored = e;
    if (direct && mode.empty())
      std::printf("   direct - stored energy %.1e Eh: %s\n", e - stored, std::fabs(e - stored) <= 1.0e-9 ? "ok" : "FAIL");
  }
}

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "", mode = argc > 2 ? argv[2] : "";
  if (which == "water") {
    // 8, 16, 32 or 48 waters.
    const int count = argc > 2 ? std::atoi(argv[2]) : 8;
    const int nx = count >= 16 ? 4 : 2, ny = count >= 32 ? 4 : 2, nz = count / (nx * ny);
    const std::string name = std::to_string(nx * ny * nz) + "-water";
    stored_and_direct(name.c_str(), [&] { return water_cluster(nx, ny, nz); }, argc > 3 ? argv[3] : "",
                      argc > 4 ? std::atoi(argv[4]) : 200);
    return 0;
  }
  if (which == "alkane") {
    run("alkane", decane(argc > 3 ? std::atoi(argv[3]) : 3), mode == "direct");
    return 0;
  }
  for (const char* name : {"benzene", "decane"})
    if (which.empty() || which == name)
      stored_and_direct(name, [&] { return std::string(name) == "benzene" ? benzene() : decane(); }, mode);
  if (which.empty() || which == "build") vint_build_against_libint2("decane", decane());
  return 0;
}
