// Derivative quartet blocks: for benzene in "6-31GxC" (the geometry of the
// shared reference benzene.xyz), the time of the first-derivative blocks of
// every unique shell quartet that spans more than one atom, one block per
// atom of the quartet as the derivative Fock builds ask for them, against
// libint2's first-derivative engine on the same quartets (sp shells as their
// s and p parts, d shells Cartesian), and the largest difference of the
// values after turning libint2's centre derivatives into per-atom blocks in
// this program's slot order and units.
//
//   bench_derivative_quartet [threads]     (default 1)
#include <omp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/units.hpp"
#include "gradient/derivative_quartet.hpp"
#include "integrals/eri/components.hpp"
#include "support/molecule_fixture.hpp"

#ifdef VOD_HAVE_LIBINT2
#include <libint2.hpp>
#endif

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr int kBlock = 3 * 2401;

fixture::Molecule benzene() {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    z.insert(z.end(), {6, 1});
    r.insert(r.end(), {1.3915 * std::cos(a), 1.3915 * std::sin(a), 0.0, 2.4715 * std::cos(a), 2.4715 * std::sin(a), 0.0});
  }
  return fixture::build("6-31GxC", z, r);
}

struct Quartet {
  std::array<int32_t, 4> shell;
};

// Unique quartets (PQ|RS), pair PQ at or after RS, not all on one atom.
std::vector<Quartet> unique_quartets(const fixture::Molecule& m) {
  std::vector<std::array<int32_t, 2>> pairs;
  for (int32_t P = 1; P <= m.nshell; ++P)
    for (int32_t Q = 1; Q <= P; ++Q) pairs.push_back({P, Q});
  std::vector<Quartet> out;
  for (size_t i = 0; i < pairs.size(); ++i)
    for (size_t j = 0; j <= i; ++j) {
      const Quartet q{{pairs[i][0], pairs[i][1], pairs[j][0], pairs[j][1]}};
      const int32_t a = m.sh2a[q.shell[0] - 1];
      if (m.sh2a[q.shell[1] - 1] == a && m.sh2a[q.shell[2] - 1] == a && m.sh2a[q.shell[3] - 1] == a) continue;
      out.push_back(q);
    }
  return out;
}

// The distinct atoms of a quartet.
std::vector<int32_t> atoms_of(const fixture::Molecule& m, const Quartet& q) {
  std::vector<int32_t> a;
  for (int32_t s : q.shell)
    if (std::find(a.begin(), a.end(), m.sh2a[s - 1]) == a.end()) a.push_back(m.sh2a[s - 1]);
  return a;
}

#ifdef VOD_HAVE_LIBINT2
// How one libint2 part of a shell lands in this program's slots: slot r takes
// sum_k T[r][k] of the part's Cartesian components k (p as y, z, x, behind an
// sp shell's s; d and f through matd and matf over the normalised components).
struct SlotMap {
  int n = 0;  // Cartesian components of the part
  double T[7][10] = {};
};

SlotMap slot_map(const integrals::PreparedShell& p, int part) {
  SlotMap m;
  const int l = p.split.lmsh[part][0][0];
  m.n = integrals::eri::ncart(l);
  if (l == 0) m.T[0][0] = 1.0;
  if (l == 1) {
    const int first = p.split.flag ? 1 : 0;
    m.T[first][1] = m.T[first + 1][2] = m.T[first + 2][0] = 1.0;
  }
  if (l >= 2) {
    const int rows = p.transform == 5 ? 5 : p.transform == 6 ? 6 : 7;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < m.n; ++k)
        m.T[r][k] = (l == 2 ? ca2sp_matrix::d(r + 1, k + 1) : ca2sp_matrix::f(r + 1, k + 1)) *
                    integrals::eri::cart_scale(l, k);
  }
  return m;
}

// ref(c, a, b, k, d) += scale * sum T0(a,i) T1(b,j) T2(k,o) T3(d,q) v(i,j,o,q),
// v a libint2 block (first shell slowest), ref this program's (3,7,7,7,7).
void add_in_slots(const double* v, double scale, const SlotMap (&t)[4], int c, std::vector<double>& ref) {
  for (int i = 0; i < t[0].n; ++i)
    for (int j = 0; j < t[1].n; ++j)
      for (int o = 0; o < t[2].n; ++o)
        for (int q = 0; q < t[3].n; ++q) {
          const double g = scale * v[((i * t[1].n + j) * t[2].n + o) * t[3].n + q];
          if (g == 0.0) continue;
          // Most entries of T are zero: skip them index by index.
          for (int d = 0; d < 7; ++d) {
            if (t[3].T[d][q] == 0.0) continue;
            for (int k = 0; k < 7; ++k) {
              if (t[2].T[k][o] == 0.0) continue;
              for (int b = 0; b < 7; ++b) {
                if (t[1].T[b][j] == 0.0) continue;
                const double w = t[1].T[b][j] * t[2].T[k][o] * t[3].T[d][q] * g;
                for (int a = 0; a < 7; ++a) ref[c + 3 * (a + 7 * (b + 7 * (k + 7 * d)))] += t[0].T[a][i] * w;
              }
            }
          }
        }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 1;
  omp_set_num_threads(threads);
  const fixture::Molecule m = benzene();
  const auto b = m.view();
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(b);
  const std::vector<Quartet> quartets = unique_quartets(m);
  const int64_t nq = static_cast<int64_t>(quartets.size());
  std::printf("benzene 6-31GxC: nbas %d, shells %d, quartets over more than one atom %lld, threads %d\n", m.nbas,
              m.nshell, static_cast<long long>(nq), threads);

  double sink = 0.0;
  const auto t0 = Clock::now();
#pragma omp parallel num_threads(threads) reduction(+ : sink)
  {
    gradient::DerivativeScratch scratch;
    std::vector<double> dvint(kBlock);
#pragma omp for schedule(dynamic, 1)
    for (int64_t i = 0; i < nq; ++i) {
      const auto& s = quartets[i].shell;
      const integrals::PreparedShell* const q[4] = {&shells[s[0] - 1], &shells[s[1] - 1], &shells[s[2] - 1],
                                                    &shells[s[3] - 1]};
      for (int32_t atom : atoms_of(m, quartets[i])) {
        gradient::derivative_block(atom, m.coords(), q, dvint.data(), scratch);
        sink += dvint[0];
      }
    }
  }
  const double t_vod = seconds(t0, Clock::now());
  std::printf("derivative blocks (all atoms of each quartet) %8.3f s\n", t_vod);

#ifdef VOD_HAVE_LIBINT2
  libint2::initialize();
  // Raw contraction coefficients: libint2 adds the x^l normalisation of the
  // primitives itself, and leaves the contraction as it is.
  libint2::Shell::do_enforce_unit_normalization(false);
  std::vector<std::vector<libint2::Shell>> parts(m.nshell);
  int lmax = 0;
  size_t nprim = 1;
  for (int32_t s = 0; s < m.nshell; ++s) {
    const auto& p = shells[s];
    const std::array<double, 3> c{m.xyz[3 * (p.atom - 1)] / foundation::kBohr,
                                  m.xyz[3 * (p.atom - 1) + 1] / foundation::kBohr,
                                  m.xyz[3 * (p.atom - 1) + 2] / foundation::kBohr};
    for (int part = 0; part < 2; ++part) {
      if (p.split.counts[part] == 0) continue;
      const int l = p.split.lmsh[part][0][0];
      libint2::svector<double> e(p.expnt, p.expnt + p.kcntr), k(p.split.ccoef[part][0], p.split.ccoef[part][0] + p.kcntr);
      parts[s].push_back(libint2::Shell{e, {{l, false, k}}, c});
      lmax = std::max(lmax, l);
      nprim = std::max(nprim, size_t(p.kcntr));
    }
  }
  const auto t2 = Clock::now();
  double lsink = 0.0;
#pragma omp parallel num_threads(threads) reduction(+ : lsink)
  {
    libint2::Engine engine(libint2::Operator::coulomb, nprim, lmax, 1);
    const auto& buf = engine.results();
#pragma omp for schedule(dynamic, 1)
    for (int64_t i = 0; i < nq; ++i) {
      const auto& s = quartets[i].shell;
      for (const auto& a : parts[s[0] - 1])
        for (const auto& bb : parts[s[1] - 1])
          for (const auto& c : parts[s[2] - 1])
            for (const auto& d : parts[s[3] - 1]) {
              engine.compute(a, bb, c, d);
              if (buf[0]) lsink += buf[0][0];
            }
    }
  }
  const double t_li = seconds(t2, Clock::now());
  std::printf("libint2 first derivatives, same quartets  %8.3f s\nratio ours/libint2 %8.2f\n", t_li, t_vod / t_li);

  // Values: libint2's centre derivatives summed per atom, in this program's
  // slots and units, against the derivative blocks of a spread sample.
  libint2::Engine engine(libint2::Operator::coulomb, nprim, lmax, 1);
  const auto& buf = engine.results();
  gradient::DerivativeScratch scratch;
  std::vector<double> dvint(kBlock), ref(kBlock);
  double largest_diff = 0.0, largest_value = 0.0;
  const int64_t stride = std::max<int64_t>(1, nq / 20000);
  for (int64_t i = 0; i < nq; i += stride) {
    const auto& s = quartets[i].shell;
    for (int32_t atom : atoms_of(m, quartets[i])) {
      std::fill(ref.begin(), ref.end(), 0.0);
      int pt[4];
      for (pt[0] = 0; pt[0] < int(parts[s[0] - 1].size()); ++pt[0])
        for (pt[1] = 0; pt[1] < int(parts[s[1] - 1].size()); ++pt[1])
          for (pt[2] = 0; pt[2] < int(parts[s[2] - 1].size()); ++pt[2])
            for (pt[3] = 0; pt[3] < int(parts[s[3] - 1].size()); ++pt[3]) {
              engine.compute(parts[s[0] - 1][pt[0]], parts[s[1] - 1][pt[1]], parts[s[2] - 1][pt[2]],
                             parts[s[3] - 1][pt[3]]);
              if (buf[0] == nullptr) continue;  // screened out: the other targets are stale
              const SlotMap t[4] = {slot_map(shells[s[0] - 1], pt[0]), slot_map(shells[s[1] - 1], pt[1]),
                                    slot_map(shells[s[2] - 1], pt[2]), slot_map(shells[s[3] - 1], pt[3])};
              for (int centre = 0; centre < 4; ++centre)
                if (m.sh2a[s[centre] - 1] == atom)
                  for (int c = 0; c < 3; ++c) add_in_slots(buf[3 * centre + c], foundation::kHartreePerBohr, t, c, ref);
            }
      const integrals::PreparedShell* const q[4] = {&shells[s[0] - 1], &shells[s[1] - 1], &shells[s[2] - 1],
                                                    &shells[s[3] - 1]};
      gradient::derivative_block(atom, m.coords(), q, dvint.data(), scratch);
      for (int e = 0; e < kBlock; ++e) {
        largest_diff = std::max(largest_diff, std::fabs(dvint[e] - ref[e]));
        largest_value = std::max(largest_value, std::fabs(ref[e]));
      }
    }
  }
  std::printf("largest difference %.3e eV/angstrom (largest element %.3e) over %lld sampled quartets\n", largest_diff,
              largest_value, static_cast<long long>((nq + stride - 1) / stride));
  libint2::finalize();
  if (lsink == 1.2345) std::printf(" ");
#endif
  if (sink == 1.2345) std::printf(" ");
  return 0;
}
