// Time per contracted shell quartet of int2elec, per class and contraction
// depth, and of libint2 on the same quartets (when built with it).  Two
// entries are timed: the exported int2elec, which clears all maxdim^4
// elements of V, and the typed one as the integral engine calls it (only the
// quartet's elements written).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "integrals/eri/eri.h"
#include "integrals/eri/int2elec.hpp"

#ifdef VOD_HAVE_LIBINT2
#include <libint2.hpp>
#endif

namespace {

struct Quartet {
  std::array<int32_t, 4> l{};
  std::array<std::array<double, 3>, 4> centre{};
  std::array<std::vector<double>, 4> expnt, coef;
};

// k is the number of primitives, the same for all four shells.
struct Case {
  const char* name;
  std::array<int32_t, 4> l;
  int k;
};

// Normalisation of a primitive Gaussian with the angular part x^l. df is the double factorial
// (2l-1)!!: 1 for s and p, where the loop does not run, 3 for d and 15 for f.
double norm_xl(int l, double a) {
  double df = 1.0;
  for (int k = 2 * l - 1; k > 1; k -= 2) df *= k;
  return std::pow(2.0 * a / M_PI, 0.75) * std::sqrt(std::pow(4.0 * a, l) / df);
}

std::vector<Quartet> make_quartets(const Case& c, int n) {
  // The generator is seeded anew in each call, so every case gets the same centres.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> pos(-2.0, 2.0);
  std::vector<Quartet> qs(n);
  for (auto& q : qs) {
    q.l = c.l;
    for (int s = 0; s < 4; ++s) {
      q.centre[s] = {pos(gen), pos(gen), pos(gen)};
      for (int i = 0; i < c.k; ++i) {
        // Exponents rise by a factor of 4 per primitive: 0.15, 0.6, 2.4 for the first shell. The
        // factor in s shifts the other shells, up to 1.3 times for the last, so that no two share
        // exponents.
        const double a = 0.15 * std::pow(4.0, i) * (1.0 + 0.1 * s);
        q.expnt[s].push_back(a);
        q.coef[s].push_back(0.5 * norm_xl(c.l[s], a));
      }
    }
  }
  return qs;
}

// Best of several rounds: on a shared machine the minimum is the steadiest
// estimate of the undisturbed time.
template <class F>
double seconds_per_call(int n, int repeat, F&& f) {
  double best = 1e300;
  for (int round = 0; round < 7; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < repeat; ++r)
      for (int i = 0; i < n; ++i) f(i);
    const auto t1 = std::chrono::steady_clock::now();
    // One round makes n * repeat calls, so 200 quartets repeated 14 times divide the elapsed time
    // by 2800.
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count() / (double(n) * repeat));
  }
  return best;
}

}  // namespace

int main() {
  const Case cases[] = {
      {"(ss|ss)", {0, 0, 0, 0}, 1}, {"(ss|ss)", {0, 0, 0, 0}, 3}, {"(ss|ss)", {0, 0, 0, 0}, 6},
      {"(sp|sp)", {0, 1, 0, 1}, 3}, {"(pp|ss)", {1, 1, 0, 0}, 3}, {"(pp|pp)", {1, 1, 1, 1}, 1},
      {"(pp|pp)", {1, 1, 1, 1}, 3}, {"(dd|pp)", {2, 2, 1, 1}, 1}, {"(dp|dp)", {2, 1, 2, 1}, 1},
      {"(dd|dd)", {2, 2, 2, 2}, 1}, {"(ff|ss)", {3, 3, 0, 0}, 1},
  };
#ifdef VOD_HAVE_LIBINT2
  libint2::initialize();
  std::printf("%-9s %2s %12s %10s %11s %7s %7s\n", "class", "K", "int2elec ns", "typed ns", "libint2 ns",
              "ratio", "typed");
#else
  std::printf("%-9s %2s %12s %10s   (libint2 not found)\n", "class", "K", "int2elec ns", "typed ns");
#endif
  for (const Case& c : cases) {
    const int n = 200;
    const auto qs = make_quartets(c, n);
    // Stride between shells in ex and co, whose 24 slots are 4 shells of 6. It is also the largest
    // k in the table; a deeper case would run into the next shell's slots, so mx and both array
    // sizes must grow together.
    const int32_t mx = 6;
    int32_t maxdim = 1;
    std::array<int32_t, 4> nc{};
    for (int s = 0; s < 4; ++s) {
      // Number of Cartesian components: 1, 3, 6 and 10 for s, p, d and f.
      nc[s] = (c.l[s] + 1) * (c.l[s] + 2) / 2;
      maxdim = std::max(maxdim, nc[s]);
    }
    // V is sized by the largest shell in all four directions, so (ff|ss) needs 10^4 elements
    // although the quartet has only 100. The size_t comes first so that the whole product is
    // formed in that type.
    std::vector<double> v(size_t(maxdim) * maxdim * maxdim * maxdim);
    std::vector<std::array<double, 24>> ex(n), co(n);
    std::vector<std::array<double, 12>> xyz(n);
    for (int i = 0; i < n; ++i)
      for (int s = 0; s < 4; ++s) {
        for (int p = 0; p < c.k; ++p) {
          // Primitive p of shell s goes to s * 6 + p, so the second primitive of the third shell
          // is at 13. Slots beyond c.k stay zero.
          ex[i][s * mx + p] = qs[i].expnt[s][p];
          co[i][s * mx + p] = qs[i].coef[s][p];
        }
        for (int x = 0; x < 3; ++x) xyz[i][3 * s + x] = qs[i].centre[s][x];
      }
    const int32_t np[4] = {c.k, c.k, c.k, c.k};
    const double cut = 30.0;
    // A rough cost, (total l + 1) * k^4, that evens out the run times: (pp|pp) at k = 3 gives 5 *
    // 81 = 405 and so 14 repeats, (ss|ss) at k = 1 gives 6000. The max guards against zero
    // repeats.
    const int work = (c.l[0] + c.l[1] + c.l[2] + c.l[3] + 1) * int(std::pow(c.k, 4));
    const int repeat = std::max(1, 6000 / work);
    // Gathers one element from each call so that the results count as used and the calls cannot be
    // optimised away.
    double sink = 0.0;
    const double t_vod = seconds_per_call(n, repeat, [&](int i) {
      int2elec(v.data(), ex[i].data(), co[i].data(), xyz[i].data(), np, c.l.data(), nc.data(), &maxdim,
               &mx, &cut);
      sink += v[0];
    });
    const double t_typed = seconds_per_call(n, repeat, [&](int i) {
      integrals::eri::int2elec(v.data(), ex[i].data(), co[i].data(), xyz[i].data(), np, c.l.data(), nc.data(),
                               maxdim, mx, cut, false);
      sink += v[0];
    });
#ifdef VOD_HAVE_LIBINT2
    const int lmax = std::max(std::max(c.l[0], c.l[1]), std::max(c.l[2], c.l[3]));
    libint2::Engine engine(libint2::Operator::coulomb, c.k, lmax);
    std::vector<std::array<libint2::Shell, 4>> shells(n);
    for (int i = 0; i < n; ++i)
      for (int s = 0; s < 4; ++s) {
        libint2::svector<double> e(qs[i].expnt[s].begin(), qs[i].expnt[s].end());
        // The bare 0.5 goes in here because libint2::Shell applies the primitive normalisation
        // itself, whereas coef already contains norm_xl.
        libint2::svector<double> k(c.k, 0.5);
        // The false asks for Cartesian rather than pure functions, matching the component counts
        // in nc.
        shells[i][s] = libint2::Shell{e, {{c.l[s], false, k}}, qs[i].centre[s]};
      }
    const auto& buf = engine.results();
    const double t_li = seconds_per_call(n, repeat, [&](int i) {
      engine.compute(shells[i][0], shells[i][1], shells[i][2], shells[i][3]);
      // libint2 leaves a null pointer here when it screens out the whole quartet, so it is tested
      // before the read.
      if (buf[0]) sink += buf[0][0];
    });
    std::printf("%-9s %2d %12.0f %10.0f %11.0f %7.2f %7.2f\n", c.name, c.k, t_vod * 1e9, t_typed * 1e9,
                t_li * 1e9, t_vod / t_li, t_typed / t_li);
#else
    std::printf("%-9s %2d %12.0f %10.0f\n", c.name, c.k, t_vod * 1e9, t_typed * 1e9);
#endif
    // This comparison is what makes sink observable; it has no other purpose.
    if (sink == 1.2345) std::printf(" ");
  }
#ifdef VOD_HAVE_LIBINT2
  // Each engine lives inside the loop body, so all of them are gone before the library is shut
  // down.
  libint2::finalize();
#endif
  return 0;
}
