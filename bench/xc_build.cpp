// Times the three grid steps of a Kohn-Sham iteration in "6-31Gx": the basis
// functions on the grid (once per geometry), the spin densities and the
// exchange-correlation matrix (every iteration), for benzene and for
// tridecane (41 atoms).  Before the benchmarks it prints, for benzene with one
// thread and with the default threads, the time of one XC matrix build against
// one Coulomb/exchange build from stored integrals (xfrac 0.2).
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "basis_fixture.hpp"
#include "grid/xc_integration.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/two_electron.hpp"
#include "stored_build.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

// Places the six carbons before the six hydrogens, the atom order StoredJK also uses, so both
// benzene set-ups describe one molecule. For k = 1 the angle is 60 degrees and the carbon lies at
// (0.6985, 1.2098, 0).
grid_test::MoleculeGrid benzene() {
  std::vector<int32_t> z;
  std::vector<double> xyz;
  for (int k = 0; k < 6; ++k) {
    const double t = k * std::numbers::pi / 3.0;
    z.push_back(6);
    xyz.insert(xyz.end(), {1.397 * std::cos(t), 1.397 * std::sin(t), 0.0});
  }
  for (int k = 0; k < 6; ++k) {
    const double t = k * std::numbers::pi / 3.0;
    z.push_back(1);
    xyz.insert(xyz.end(), {2.481 * std::cos(t), 2.481 * std::sin(t), 0.0});
  }
  return grid_test::MoleculeGrid(z, xyz);
}

// n-alkane C_n H_(2n+2): a planar zigzag carbon chain, two hydrogens per carbon
// above and below the plane, one more at each end.
grid_test::MoleculeGrid alkane(int n) {
  // n must be at least 2: with n = 1 both chain ends would be atom 0 and the two end hydrogens
  // would coincide.
  std::vector<int32_t> z;
  std::vector<double> xyz;
  for (int k = 0; k < n; ++k) {
    z.push_back(6);
    xyz.insert(xyz.end(), {1.27 * k, (k % 2) * 0.88, 0.0});
  }
  for (int k = 0; k < n; ++k) {
    // Hydrogens point away from the chain: odd carbons sit at y = 0.88 with hydrogens at 1.5, even
    // ones at 0 with hydrogens at -0.63. Each lies about 1.09 from its carbon.
    const double y = (k % 2) ? 1.5 : -0.63;
    for (double s : {-1.0, 1.0}) {
      z.push_back(1);
      xyz.insert(xyz.end(), {1.27 * k, y, 0.89 * s});
    }
  }
  // For n = 13 both ends are even, so the caps lie at y = -0.3 with x = -1.05 and 16.29, which
  // brings the count to 13 + 26 + 2 = 41 atoms.
  for (int end : {0, n - 1}) {
    z.push_back(1);
    xyz.insert(xyz.end(), {1.27 * end + (end == 0 ? -1.05 : 1.05), (end % 2) * 0.88 - 0.3, 0.0});
  }
  return grid_test::MoleculeGrid(z, xyz);
}

// Basis, grid and work arrays of one molecule. The arrays are column-major: rho and vxc are (nbas,
// nbas, 2) with spin last, srho is (8, ngrid).
struct Case {
  std::unique_ptr<grid_test::BasisOnGrid> b;
  std::vector<double> rho, srho, vxc;
};

// Returns a reference to shared state, so what one benchmark writes into the arrays is what the
// next one finds. An empty `b` marks a case that has not been built.
Case& molecule(int which) {
  static Case cases[2];  // built once per run of the benchmark program
  Case& c = cases[which];
  if (!c.b) {
    c.b = std::make_unique<grid_test::BasisOnGrid>("6-31Gx", which == 0 ? benzene() : alkane(13));
    const int64_t n = c.b->nbas;
    // A synthetic density, not an SCF result: both spins are equal and only the triangle i >= j is
    // filled, the rest staying zero. The diagonal is 0.4 and elements decay with distance, so i =
    // 3, j = 1 gives 0.02 / 3 = 0.0067.
    c.rho.assign(2 * n * n, 0.0);
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j <= i; ++j)
        for (int s = 0; s < 2; ++s) c.rho[i + n * j + n * n * s] = (i == j ? 0.4 : 0.02 / (1.0 + (i - j)));
    c.srho.assign(8 * c.b->mol.ngrid, 0.0);
    c.vxc.assign(2 * n * n, 0.0);
  }
  return c;
}

// Refills c.srho from c.rho and the tabulated basis functions. It has to run before calcvxchcorr,
// whose input views c.srho.
void density(Case& c) {
  grid::list_density(c.b->nbas, foundation::CArr3(c.rho.data(), c.b->nbas, c.b->nbas, 2), c.b->mol.ngrid,
                     foundation::CArr3(c.b->baslist.data(), 4, c.b->mol.ngrid, c.b->nbas),
                     foundation::Mat(c.srho.data(), 8, c.b->mol.ngrid));
}

void BM_ListBasis(benchmark::State& state) {
  Case& c = molecule(static_cast<int>(state.range(0)));
  for (auto _ : state)
    grid::list_basis(c.b->on_atoms(), c.b->mol.ngrid, foundation::CMat(c.b->mol.sxyz.data(), 3, c.b->mol.ngrid),
                     foundation::Arr3(c.b->baslist.data(), 4, c.b->mol.ngrid, c.b->nbas));
  state.counters["nbas"] = c.b->nbas;
  state.counters["ngrid"] = static_cast<double>(c.b->mol.ngrid);
}

void BM_ListDensity(benchmark::State& state) {
  Case& c = molecule(static_cast<int>(state.range(0)));
  for (auto _ : state) density(c);
}

// The density is computed once outside the timed loop, so the loop measures the matrix build
// alone.
void BM_Calcvxchcorr(benchmark::State& state) {
  Case& c = molecule(static_cast<int>(state.range(0)));
  density(c);
  grid::XcMatrixInput in = c.b->xc_input();
  in.srho = foundation::CMat(c.srho.data(), 8, c.b->mol.ngrid);
  const foundation::Text<10> name("B3LYP");
  for (auto _ : state)
    grid::calcvxchcorr(in, name.field(), 0.2, foundation::Arr3(c.vxc.data(), c.b->nbas, c.b->nbas, 2));
}

// Stored integrals of benzene and a density matrix with the same pattern as
// the XC case; calcvdrctxch rebuilds the Coulomb/exchange matrix from them.
struct StoredJK {
  // Declaration order matters: the constructor of `lists` reads the basis of `m` and writes its
  // matrices and pair flags, so `m` must be built first. `lists.kept` also views arrays inside
  // both members, so a copied StoredJK would still point at the original.
  scf_test::Molecule m;
  bench_stored::KeptLists lists;
  std::vector<double> store, rho, V;

  StoredJK() : m(benzene_atoms(), benzene_xyz(), "6-31Gx", "B3LYP"), lists(m) {
    const int32_t n = m.nbas;
    // Called for its side effect: it sizes and fills `store`; the returned time is dropped.
    bench_stored::time_calcvint(m, lists, store);
    rho.assign(2 * int64_t{n} * n, 0.0);
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j <= i; ++j)
        for (int s = 0; s < 2; ++s) rho[i + n * j + n * n * s] = (i == j ? 0.4 : 0.02 / (1.0 + (i - j)));
    V.assign(rho.size(), 0.0);
  }

  static std::vector<int32_t> benzene_atoms() { return {6, 6, 6, 6, 6, 6, 1, 1, 1, 1, 1, 1}; }
  static std::vector<double> benzene_xyz() {
    std::vector<double> r;
    // Radius is the outer loop so that all carbons precede the hydrogens, matching
    // benzene_atoms().
    for (double radius : {1.397, 2.481})
      for (int k = 0; k < 6; ++k) {
        const double t = k * std::numbers::pi / 3.0;
        r.insert(r.end(), {radius * std::cos(t), radius * std::sin(t), 0.0});
      }
    return r;
  }

  scf::ShellPairs pairs() const {
    return {m.nbas, m.nshell, m.basis_view().shltyp, lists.NofShPair, lists.kept.shpairlist, lists.kept.tu,
            m.basis_view().tp2pp, lists.kept.pq2i};
  }

  // The view of `store` must have the shape time_calcvint wrote, NofPair rows by NofPair / 2 + 1
  // columns (10 pairs give 6 columns), or integrals would be read from the wrong slots.
  void build() {
    const scf::StoredIntegrals in{pairs(), lists.NofPair, lists.kept.bapairmap,
                                  foundation::CMat(store.data(), lists.NofPair, lists.columns())};
    scf::calcvdrctxch(in, foundation::CArr3(rho.data(), m.nbas, m.nbas, 2), 0.2,
                      foundation::Arr3(V.data(), m.nbas, m.nbas, 2));
  }
};

// Keeps the minimum over the repetitions, since interference from other work only lengthens a run.
// With reps = 0 it returns 1e300.
template <class F>
double best_seconds(F&& f, int reps) {
  double best = 1e300;
  for (int r = 0; r < reps; ++r) {
    const auto a = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
  }
  return best;
}

void print_xc_over_jk() {
  Case& c = molecule(0);
  StoredJK jk;
  density(c);
  grid::XcMatrixInput in = c.b->xc_input();
  in.srho = foundation::CMat(c.srho.data(), 8, c.b->mol.ngrid);
  const foundation::Text<10> name("B3LYP");
  // Read before the loop, because omp_set_num_threads changes what omp_get_max_threads reports.
  const int all = omp_get_max_threads();
  for (int threads : {1, all}) {
    omp_set_num_threads(threads);
    const double xc = best_seconds(
        [&] {
          grid::calcvxchcorr(in, name.field(), 0.2, foundation::Arr3(c.vxc.data(), c.b->nbas, c.b->nbas, 2));
        },
        5);
    const double rho = best_seconds([&] { density(c); }, 5);
    const double j = best_seconds([&] { jk.build(); }, 5);
    // The ratio sets the matrix build alone against J/K, leaving list_density out: 12 ms against
    // 40 ms prints 0.300.
    std::printf("benzene 6-31Gx, %d thread(s): calcvxchcorr %.2f ms, list_density %.2f ms, stored J/K %.2f ms, "
                "XC/JK %.3f\n",
                threads, 1e3 * xc, 1e3 * rho, 1e3 * j, xc / j);
  }
  // Restores the default team, so the registered benchmarks do not inherit a changed thread count.
  omp_set_num_threads(all);
  std::fflush(stdout);
}

// Argument 0: benzene; 1: tridecane.
BENCHMARK(BM_ListBasis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDensity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calcvxchcorr)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The comparison runs before the arguments are parsed, so it is printed whatever benchmark filter
// is given. Initialize removes the flags it knows, and anything left over ends the program with
// status 1.
int main(int argc, char** argv) {
  print_xc_over_jk();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
