// Times the three grid steps of a Kohn-Sham iteration in "6-31Gx": the basis
// functions on the grid (once per geometry), the spin densities and the
// exchange-correlation matrix (every iteration), for benzene and for
// tridecane (41 atoms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basis_fixture.hpp"
#include "grid/xc_integration.hpp"

namespace {

grid_test::MoleculeGrid benzene() {
  std::vector<int32_t> z;
  std::vector<double> xyz;
  for (int k = 0; k < 6; ++k) {
    const double t = k * 3.141592653589793 / 3.0;
    z.push_back(6);
    xyz.insert(xyz.end(), {1.397 * std::cos(t), 1.397 * std::sin(t), 0.0});
  }
  for (int k = 0; k < 6; ++k) {
    const double t = k * 3.141592653589793 / 3.0;
    z.push_back(1);
    xyz.insert(xyz.end(), {2.481 * std::cos(t), 2.481 * std::sin(t), 0.0});
  }
  return grid_test::MoleculeGrid(z, xyz);
}

// n-alkane C_n H_(2n+2): a planar zigzag carbon chain, two hydrogens per carbon
// above and below the plane, one more at each end.
grid_test::MoleculeGrid alkane(int n) {
  std::vector<int32_t> z;
  std::vector<double> xyz;
  for (int k = 0; k < n; ++k) {
    z.push_back(6);
    xyz.insert(xyz.end(), {1.27 * k, (k % 2) * 0.88, 0.0});
  }
  for (int k = 0; k < n; ++k) {
    const double y = (k % 2) ? 1.5 : -0.63;
    for (double s : {-1.0, 1.0}) {
      z.push_back(1);
      xyz.insert(xyz.end(), {1.27 * k, y, 0.89 * s});
    }
  }
  for (int end : {0, n - 1}) {
    z.push_back(1);
    xyz.insert(xyz.end(), {1.27 * end + (end == 0 ? -1.05 : 1.05), (end % 2) * 0.88 - 0.3, 0.0});
  }
  return grid_test::MoleculeGrid(z, xyz);
}

struct Case {
  std::unique_ptr<grid_test::BasisOnGrid> b;
  std::vector<double> rho, srho, vxc;
};

Case& molecule(int which) {
  static Case cases[2];  // built once per run of the benchmark program
  Case& c = cases[which];
  if (!c.b) {
    c.b = std::make_unique<grid_test::BasisOnGrid>("6-31Gx", which == 0 ? benzene() : alkane(13));
    const int64_t n = c.b->nbas;
    c.rho.assign(2 * n * n, 0.0);
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j <= i; ++j)
        for (int s = 0; s < 2; ++s) c.rho[i + n * j + n * n * s] = (i == j ? 0.4 : 0.02 / (1.0 + (i - j)));
    c.srho.assign(8 * c.b->mol.ngrid, 0.0);
    c.vxc.assign(2 * n * n, 0.0);
  }
  return c;
}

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

void BM_Calcvxchcorr(benchmark::State& state) {
  Case& c = molecule(static_cast<int>(state.range(0)));
  density(c);
  grid::XcMatrixInput in = c.b->xc_input();
  in.srho = foundation::CMat(c.srho.data(), 8, c.b->mol.ngrid);
  const foundation::Text<10> name("B3LYP");
  for (auto _ : state)
    grid::calcvxchcorr(in, name.field(), 0.2, foundation::Arr3(c.vxc.data(), c.b->nbas, c.b->nbas, 2));
}

// Argument 0: benzene; 1: tridecane.
BENCHMARK(BM_ListBasis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDensity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calcvxchcorr)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
