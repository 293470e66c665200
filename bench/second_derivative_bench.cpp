// Second-derivative matrices of Hartree-Fock water and benzene in "6-31Gx"
// (benzene at the geometry of the shared reference benzene.xyz) at their SCF
// densities: the one-electron matrices (scndmtrx) and the fixed-density
// two-electron Fock part (scndvdrctxch, full exchange) of every atom pair
// I <= J, at 1 and 8 threads, beside one integral-direct Fock build of the
// same density (updatedrctxch from a zero density, screened at 1e-12 as the
// SCF does): seconds, seconds per pair, the ratio to the Fock build and the
// peak resident memory of the step.
//
// Every value printed is checked, each line ending in "ok" or "FAILED" (exit
// status 1 if any fails):
//   - the Fock build against the potential the SCF built from its stored
//     integrals for the same density;
//   - sum over J of the (I,J) blocks of S'', T'', V'', G'' is zero for every
//     I, every element (translational invariance; (J,I) taken as (I,J) with
//     the directions swapped);
//   - 1 and 8 threads agree on the Fock build and on every pair's
//     contractions P.S'', P.T'', P.V'', 1/2 P.G'';
//   - water (O, H1): 1/2 sum_s P_s.G''_s against psi4 1.3.2 (RHF/6-31G*).
//
//   bench_second_derivatives [water|benzene]     (default: both)
#include <omp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/direct_potential.hpp"
#include "secondderiv/second_derivative_coulomb_exchange.hpp"
#include "secondderiv/second_derivative_matrices.hpp"
#include "bench/bench_molecules.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using scf_test::Molecule;

constexpr double kFockCut = 1.0e-12;      // the SCF's direct screening threshold
constexpr double kSumLimit = 1.0e-10;     // sum over J, relative to the largest element
constexpr double kThreadLimit = 1.0e-12;  // 1 against 8 threads, relative
constexpr double kStoredLimit = 1.0e-10;  // direct against stored potential, relative
constexpr double kReferenceLimit = 2.0e-3;  // eV/angstrom^2 against psi4

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Peak resident memory since the last reset_peak(), in MB (VmHWM, which
// writing 5 to clear_refs resets to the current size).
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peak_mb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  double kb = 0.0;
  while (in >> key) {
    if (key == "VmHWM:") {
      in >> kb;
      break;
    }
    in.ignore(1 << 20, '\n');
  }
  return kb / 1024.0;
}

bool all_ok = true;
void check(const char* what, double value, double limit) {
  const bool ok = value <= limit;
  all_ok = all_ok && ok;
  std::printf("   check %-58s %.2e (limit %.0e) %s\n", what, value, limit, ok ? "ok" : "FAILED");
}

double largest_abs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}
double largest_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double m = 0.0;
  for (size_t i = 0; i < a.size(); ++i) m = std::max(m, std::fabs(a[i] - b[i]));
  return m;
}

// The kept pair lists and the diagonal integrals of a converged molecule.
struct Builds {
  std::vector<int32_t> shlist, shmap, balist, bamap;
  std::vector<double> vjdg;
  gradient::DirectBasis second;
  scf::DirectIntegrals fock;

  Builds(const Builds&) = delete;  // the views point into the lists
  explicit Builds(const Molecule& m)
      : shlist(npairs(m.nshell)), shmap(npairs(m.nshell)), balist(npairs(m.nbas)), bamap(npairs(m.nbas)),
        vjdg(int64_t{m.nbas} * m.nbas),
        second{pairs(m, kept_shell_pairs(m)), m.basis_view(), foundation::CMat(m.xyz.data(), 3, m.natom)},
        fock{second.pairs, second.basis, second.xyz, 1.0e20, foundation::CMat(vjdg.data(), m.nbas, m.nbas)} {
    int32_t kept_ba = 0;
    integrals::remove_ba_pair(m.nshell, second.basis.shltyp, flags(m), kept_ba,
                              foundation::IVec(balist.data(), npairs(m.nbas)),
                              foundation::IVec(bamap.data(), npairs(m.nbas)));
    const integrals::KeptPairs kept{second.pairs.NofShPair, second.pairs.shpairlist, second.pairs.tu, kept_ba,
                                    foundation::CIVec(bamap.data(), npairs(m.nbas)), second.pairs.pq2i};
    integrals::calcvjdg(second.xyz, second.basis, kept, foundation::Mat(vjdg.data(), m.nbas, m.nbas));
  }

 private:
  static int64_t npairs(int64_t n) { return n * (n + 1) / 2; }
  static foundation::CIMat flags(const Molecule& m) {
    return foundation::CIMat(m.shpairflag.data(), m.nshell, m.nshell);
  }
  int32_t kept_shell_pairs(const Molecule& m) {
    int32_t kept = 0;
    integrals::remove_sh_pair(m.nshell, foundation::CIMat(m.tu.data(), 2, npairs(m.nshell)), flags(m), kept,
                              foundation::IVec(shlist.data(), npairs(m.nshell)),
                              foundation::IVec(shmap.data(), npairs(m.nshell)));
    return kept;
  }
  scf::ShellPairs pairs(const Molecule& m, int32_t kept) const {
    return {m.nbas,
            m.nshell,
            foundation::CIVec(m.shells.shltyp.data(), m.nshell),
            kept,
            foundation::CIVec(shlist.data(), npairs(m.nshell)),
            foundation::CIMat(m.tu.data(), 2, npairs(m.nshell)),
            foundation::CIMat(m.tp2pp.data(), 7, m.nshell),
            foundation::CIMat(m.pq2i.data(), m.nbas, m.nbas)};
  }
};

// Sums over J of the blocks X(k,e) of the pairs (I,J), k = i + 3j (0-based),
// for every I: pair (I,J) adds X to I's sum and, for J != I, X with i and j
// swapped to J's.
struct SumOverJ {
  int64_t inner;
  std::vector<double> sum;
  double largest = 0.0;
  SumOverJ(int32_t natom, int64_t inner_) : inner(inner_), sum(9 * inner_ * natom, 0.0) {}

  void add(int32_t I, int32_t J, const std::vector<double>& x) {
    double* si = &sum[9 * inner * (I - 1)];
    double* sj = &sum[9 * inner * (J - 1)];
    for (int64_t e = 0; e < inner; ++e)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          const double v = x[i + 3 * j + 9 * e];
          largest = std::max(largest, std::fabs(v));
          si[i + 3 * j + 9 * e] += v;
          if (J != I) sj[j + 3 * i + 9 * e] += v;
        }
  }
  double relative() const { return largest_abs(sum) / largest; }
};

// sum_e w(e) X(k,e) for the nine k.
std::array<double, 9> contract(const std::vector<double>& w, const std::vector<double>& x, double scale) {
  std::array<double, 9> c{};
  for (size_t e = 0; e < w.size(); ++e)
    for (int k = 0; k < 9; ++k) c[k] += scale * w[e] * x[k + 9 * e];
  return c;
}

struct Run {
  std::vector<double> fock;          // (n,n,2)
  std::vector<double> contractions;  // per pair: P.S'', P.T'', P.V'', 1/2 P.G'', 9 each
};

Run run(const char* name, const Molecule& m, const Builds& builds, int threads) {
  omp_set_num_threads(threads);
  const int32_t n = m.nbas, natom = m.natom;
  const int64_t nn = int64_t{n} * n;
  std::vector<double> ptot(nn);
  for (int64_t e = 0; e < nn; ++e) ptot[e] = m.rho[e] + m.rho[nn + e];
  Run out{std::vector<double>(2 * nn, 0.0), {}};

  reset_peak();
  const std::vector<double> zero(2 * nn, 0.0);
  const auto f0 = Clock::now();
  scf::updatedrctxch(builds.fock, kFockCut, foundation::CArr3(zero.data(), n, n, 2),
                     foundation::CArr3(m.rho.data(), n, n, 2), 1.0, foundation::Arr3(out.fock.data(), n, n, 2));
  const double t_fock = seconds(f0, Clock::now());
  const double fock_peak = peak_mb();

  reset_peak();
  std::vector<double> S2(9 * nn), T2(9 * nn), V2(9 * nn), G2(18 * nn);
  SumOverJ sS(natom, nn), sT(natom, nn), sV(natom, nn), sG(natom, 2 * nn);
  double t_one = 0.0, t_two = 0.0;
  int npair = 0;
  for (int32_t I = 1; I <= natom; ++I)
    for (int32_t J = I; J <= natom; ++J) {
      const auto a = Clock::now();
      secondderiv::scndmtrx(I, J, natom, foundation::CIVec(m.Z.data(), natom),
                            foundation::CMat(m.xyz.data(), 3, natom), n, builds.second.basis,
                            foundation::Arr3(S2.data(), 9, n, n), foundation::Arr3(T2.data(), 9, n, n),
                            foundation::Arr3(V2.data(), 9, n, n));
      const auto b = Clock::now();
      secondderiv::scndvdrctxch(I, J, builds.second, foundation::CArr3(m.rho.data(), n, n, 2), 1.0,
                                foundation::View<double, 4>(G2.data(), 9, n, n, 2));
      t_one += seconds(a, b);
      t_two += seconds(b, Clock::now());
      ++npair;
      sS.add(I, J, S2);
      sT.add(I, J, T2);
      sV.add(I, J, V2);
      sG.add(I, J, G2);
      for (const auto& c : {contract(ptot, S2, 1.0), contract(ptot, T2, 1.0), contract(ptot, V2, 1.0),
                            contract(m.rho, G2, 0.5)})
        out.contractions.insert(out.contractions.end(), c.begin(), c.end());
    }
  const double pairs_peak = peak_mb(), t_all = t_one + t_two;

  std::printf("%-8s threads %d  nbas %4d  atoms %2d  pairs I<=J %3d  kept shell pairs %d\n", name, threads, n, natom,
              npair, builds.second.pairs.NofShPair);
  std::printf("   Fock build (updatedrctxch, cut %.0e)   %9.3f s                     peak %8.1f MB\n", kFockCut,
              t_fock, fock_peak);
  std::printf("   scndmtrx, all pairs                     %9.3f s  per pair %8.4f s  ratio to Fock %8.2f\n", t_one,
              t_one / npair, t_one / t_fock);
  std::printf("   scndvdrctxch, all pairs                 %9.3f s  per pair %8.4f s  ratio to Fock %8.2f\n", t_two,
              t_two / npair, t_two / t_fock);
  std::printf("   both                                    %9.3f s  per pair %8.4f s  ratio to Fock %8.2f  peak %8.1f MB\n",
              t_all, t_all / npair, t_all / t_fock, pairs_peak);

  double diff = 0.0;
  for (int64_t e = 0; e < 2 * nn; ++e) diff = std::max(diff, std::fabs(out.fock[e] - m.gamma[e]));
  check("Fock build against the SCF's stored-integral potential", diff / largest_abs(m.gamma), kStoredLimit);
  check("sum over J of S'' (relative to largest element)", sS.relative(), kSumLimit);
  check("sum over J of T''", sT.relative(), kSumLimit);
  check("sum over J of V''", sV.relative(), kSumLimit);
  check("sum over J of G''", sG.relative(), kSumLimit);
  std::fflush(stdout);
  return out;
}

// The contractions of 1 and 8 threads, per quantity relative to its largest.
void compare_threads(const Run& a, const Run& b) {
  check("1 and 8 threads: Fock build", largest_diff(a.fock, b.fock) / largest_abs(a.fock), kThreadLimit);
  const char* what[4] = {"1 and 8 threads: P.S'' of every pair", "1 and 8 threads: P.T'' of every pair",
                         "1 and 8 threads: P.V'' of every pair", "1 and 8 threads: 1/2 P.G'' of every pair"};
  for (int q = 0; q < 4; ++q) {
    double diff = 0.0, big = 0.0;
    for (size_t p = 0; p < a.contractions.size(); p += 36)
      for (int k = 0; k < 9; ++k) {
        diff = std::max(diff, std::fabs(a.contractions[p + 9 * q + k] - b.contractions[p + 9 * q + k]));
        big = std::max(big, std::fabs(a.contractions[p + 9 * q + k]));
      }
    check(what[q], diff / big, kThreadLimit);
  }
}

// psi4 1.3.2, RHF/6-31G* at this water geometry: 1/2 P.G'' of (O, H1),
// elements k = i + 3(j-1) = 1, 5, 9, 6, 8, in eV/angstrom^2.
void compare_water_reference(const Run& r) {
  const int k[5] = {1, 5, 9, 6, 8};
  const double ref[5] = {219.009719, 57.150192, 136.030476, 119.450051, 117.083557};
  const size_t pair_OH1 = 1;  // pairs in the order (1,1), (1,2), ...
  double diff = 0.0;
  std::printf("   water (O,H1) 1/2 P.G'' k=1,5,9,6,8:");
  for (int e = 0; e < 5; ++e) {
    const double v = r.contractions[36 * pair_OH1 + 27 + k[e] - 1];
    std::printf(" %.6f", v);
    diff = std::max(diff, std::fabs(v - ref[e]));
  }
  std::printf("\n");
  check("water (O,H1) 1/2 P.G'' against psi4 (eV/angstrom^2)", diff, kReferenceLimit);
}

void bench(const char* name, Molecule m) {
  omp_set_num_threads(8);
  const std::string log = std::string("/tmp/bench_second_derivatives_") + name + ".log";
  const std::string txt = std::string("/tmp/bench_second_derivatives_") + name + ".txt";
  std::remove(log.c_str());
  std::remove(txt.c_str());
  m.run(log, txt, 100.0, {200, 0.7, 1.0e-9});
  const Builds builds(m);
  const Run one = run(name, m, builds, 1);
  const Run eight = run(name, m, builds, 8);
  compare_threads(one, eight);
  if (std::string(name) == "water") compare_water_reference(one);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "";
  if (which.empty() || which == "water") bench("water", scf_test::water("6-31Gx", "HF"));
  if (which.empty() || which == "benzene") bench("benzene", bench_molecules::benzene("6-31Gx", "HF"));
  std::printf(all_ok ? "all checks ok\n" : "some checks FAILED\n");
  return all_ok ? 0 : 1;
}
