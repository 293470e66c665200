// The free-atom density profile of krypton in 6-31G on 10^6 points along the
// x axis, with one thread and with the team of eight: time per run and the
// speed-up.
//
//   bench_plot_atom [points]     (default 1000000)
#include <omp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "library/free_atom.hpp"
#include "support/molecule_fixture.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double run(const fixture::Molecule& m, const std::vector<double>& P, const std::vector<double>& x,
           std::vector<double>& out, int threads) {
  omp_set_num_threads(threads);
  const int64_t n = m.nbas, npts = static_cast<int64_t>(x.size());
  const auto t0 = Clock::now();
  library::plot_atom(m.coords(), m.view(), foundation::CArr3(P.data(), n, n, 2), foundation::CVec(x.data(), npts),
                     foundation::Mat(out.data(), npts, 3));
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t npts = argc > 1 ? std::atol(argv[1]) : 1000000;
  const auto m = fixture::build("6-31G", {36}, {0.0, 0.0, 0.0});
  const int64_t n = m.nbas;
  // A symmetric density with every element set: the work does not depend on the values.
  std::vector<double> P(2 * n * n);
  for (int s = 0; s < 2; ++s)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) P[s * n * n + j * n + i] = 1.0 / (1.0 + i + j + s);
  std::vector<double> x(npts), out(3 * npts);
  for (int64_t i = 0; i < npts; ++i) x[i] = -4.0 + 8.0 * static_cast<double>(i) / static_cast<double>(npts);
  std::printf("plot_atom, Kr/6-31G (%lld functions), %lld points\n", static_cast<long long>(n),
              static_cast<long long>(npts));
  const double t1 = run(m, P, x, out, 1);
  const double t8 = run(m, P, x, out, 8);
  std::printf("  1 thread : %8.3f s\n", t1);
  std::printf("  8 threads: %8.3f s   speed-up %.2f\n", t8, t1 / t8);
  return 0;
}
