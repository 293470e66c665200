// All second derivatives of one shell quartet over four distinct centres:
// the ten blocks (A, B), A <= B, of second_derivative_block (scndvint_sub
// on shells prepared once, as the builds call it) per class and contraction
// depth, their cost in undifferentiated quartet blocks (calcvint_sub on
// prepared shells, quartet_block), and, where
// libint 1 is installed, the time of its build_deriv12_eri on the same
// quartets (sp shells as their s and p parts, d shells Cartesian; libint 1
// returns the derivatives of three centres, the fourth follows by
// translational invariance).  libint 1 is given its primitive data prepared
// beforehand, so its time is that of the recursion alone.  Before timing,
// both programs' (dp|dp) blocks are compared element by element, every
// centre pair, contraction 1 and 3 (limit 1e-10 relative to the largest
// element, exit status 1 beyond it).
//
//   bench_second_derivative_quartet
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "basis/shell_templates.hpp"
#include "foundation/index_maps.hpp"
#include "integrals/quartet_block.hpp"
#include "secondderiv/second_derivative_quartet.hpp"
#include "support/molecule_fixture.hpp"

#ifdef VOD_HAVE_LIBINT1
#include "second_derivative_libint1.hpp"
#endif

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr int64_t kBlock = 9 * 2401;
constexpr double kMinSeconds = 0.3;  // each timing repeats its work at least this long
constexpr double kSsGoal = 100.0;    // plain blocks for all second derivatives of (ss|ss), contraction 3

// One shell on each of four atoms; type = function count (1 s, 3 p, 4 sp,
// 5 d, 6 d with r^2).  Exponents (1/angstrom^2) and coefficients are made up.
fixture::Molecule quartet_molecule(const std::array<int32_t, 4>& types, int contraction) {
  const double exponents[3] = {6.2, 1.4, 0.38}, first[3] = {0.25, 0.55, 0.45}, rest[3] = {0.3, 0.6, 0.35};
  const double single[1] = {0.9};
  fixture::Molecule m;
  m.natom = 4;
  m.Z = {6, 7, 8, 1};
  m.xyz = {0.11, -0.23, 0.05, 1.35, 0.62, -0.41, -0.72, 0.98, 0.83, 0.30, -1.25, -0.70};
  m.nshell = 4;
  m.shells.resize(4);
  basis::ShellTables t = m.shells.tables();
  for (int32_t s = 1; s <= 4; ++s) {
    const int32_t type = types[s - 1];
    t.shltyp(s) = type;
    t.kcntr(s) = contraction;
    const basis::Template tmpl = type == 1   ? basis::Template::sonly
                                 : type == 3 ? basis::Template::ponly
                                 : type == 4 ? basis::Template::sandp
                                             : basis::Template::donly;
    basis::apply_template(tmpl, foundation::IMat(t.lmsh.ptr(1, 1, s), 2, 7), foundation::IVec(t.ncart.ptr(1, s), 7),
                          foundation::IArr3(t.lmncart.ptr(1, 1, 1, s), 3, 3, 7),
                          foundation::Mat(t.cfcart.ptr(1, 1, s), 3, 7));
    for (int32_t j = type + 1; j <= 7; ++j) {  // a five-function d drops the r^2 slot
      t.lmsh(1, j, s) = t.lmsh(2, j, s) = t.ncart(j, s) = 0;
      for (int i = 1; i <= 3; ++i) {
        t.cfcart(i, j, s) = 0.0;
        for (int x = 1; x <= 3; ++x) t.lmncart(x, i, j, s) = 0;
      }
    }
    for (int32_t k = 1; k <= contraction; ++k) {
      t.expnt(k, s) = contraction == 1 ? single[0] : exponents[k - 1];
      for (int32_t j = 1; j <= type; ++j)
        t.ccoef(k, j, s) = contraction == 1 ? 1.0 : j == 1 ? first[k - 1] : rest[k - 1];
    }
    m.sh2a.push_back(s);
    m.nbas += type;
  }
  m.tp2pp.resize(7 * m.nshell);
  foundation::listtp2pp(m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                        foundation::IMat(m.tp2pp.data(), 7, m.nshell));
  return m;
}

// Repeats `work` until kMinSeconds have passed; seconds per call.
template <class Work>
double time_per_call(const Work& work) {
  int64_t calls = 0;
  const auto t0 = Clock::now();
  double t = 0.0;
  do {
    work();
    ++calls;
    t = seconds(t0, Clock::now());
  } while (t < kMinSeconds);
  return t / calls;
}

struct Case {
  const char* name;
  std::array<int32_t, 4> types;
};

}  // namespace

int main() {
  const Case cases[] = {{"(ss|ss)", {1, 1, 1, 1}},         {"(pp|pp)", {3, 3, 3, 3}},
                        {"(sp sp|sp sp)", {4, 4, 4, 4}},   {"(ds|ds)", {6, 1, 6, 1}},
                        {"(dp|dp)", {6, 3, 6, 3}},         {"(dd|dd) d5", {5, 5, 5, 5}},
                        {"(dd|dd) d6", {6, 6, 6, 6}}};
  bool ok = true;
#ifdef VOD_HAVE_LIBINT1
  libint1::Engine engine;
  for (int contraction : {1, 3}) {
    const fixture::Molecule m = quartet_molecule({6, 3, 6, 3}, contraction);
    const double rel = libint1::largest_difference(engine, m);
    const bool agree = rel <= 1e-10;
    ok = ok && agree;
    std::printf("(dp|dp) contraction %d: largest difference to libint 1 %.2e of the largest element (limit 1e-10) %s\n",
                contraction, rel, agree ? "ok" : "FAILED");
  }
#else
  std::printf("libint 1 (libint-dev, libderiv/libderiv.h) not found: timing this program alone\n");
#endif
  std::printf("%-14s %5s %14s %14s %10s", "class", "K", "ten blocks [us]", "plain [us]", "in plain");
#ifdef VOD_HAVE_LIBINT1
  std::printf(" %14s %10s", "libint 1 [us]", "ours/libint");
#endif
  std::printf("\n");
  integrals::QuartetScratch plain_scratch;
  secondderiv::SecondDerivativeScratch scratch;
  std::vector<double> block(kBlock), plain(2401);
  double sink = 0.0, ss_cost = 0.0;
  for (const Case& c : cases)
    for (int contraction : {1, 3}) {
      const fixture::Molecule m = quartet_molecule(c.types, contraction);
      const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(m.view());
      const integrals::PreparedShell* const q[4] = {&shells[0], &shells[1], &shells[2], &shells[3]};
      const double ours = time_per_call([&] {
        for (int32_t A = 1; A <= 4; ++A)
          for (int32_t B = A; B <= 4; ++B) {
            secondderiv::second_derivative_block(A, B, m.coords(), q, block.data(), scratch);
            sink += block[0];
          }
      });
      const double one = time_per_call([&] {
        integrals::quartet_block(m.coords(), q, plain.data(), plain_scratch);
        sink += plain[0];
      });
      std::printf("%-14s %5d %14.2f %14.3f %10.1f", c.name, contraction, 1e6 * ours, 1e6 * one, ours / one);
      if (c.types == std::array<int32_t, 4>{1, 1, 1, 1} && contraction == 3) ss_cost = ours / one;
#ifdef VOD_HAVE_LIBINT1
      const std::vector<libint1::Combination> prepared = libint1::prepare(m);
      const double theirs = time_per_call([&] { sink += engine.run(prepared); });
      std::printf(" %14.2f %10.2f", 1e6 * theirs, ours / theirs);
#endif
      std::printf("\n");
      std::fflush(stdout);
    }
  std::printf("(ss|ss) contraction 3: %.1f plain blocks, goal under %.0f: %s\n", ss_cost, kSsGoal,
              ss_cost < kSsGoal ? "met" : "missed");
  if (sink == 1.2345) std::printf(" ");
  return ok ? 0 : 1;
}
