// Response steps on benzene (R(CC) 1.3915, R(CH) 1.0800 angstrom) in
// "6-31GxC": one general J/K build against one stored Coulomb/exchange build
// of the SCF engine, the MP2 energy with its time and peak memory against the
// 8 (2c^2 + n^2 c) bytes of the full transformation (c = n(n+1)/2), and each
// TDA/RPA solver against the time of the SCF that produced the orbitals;
// then the polarizability and counterpoise steps (response_field_bench.cpp).
//
//   bench_response
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/response_field_bench.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "response/excited_solvers.hpp"
#include "response/jk_build.hpp"
#include "response/mp2.hpp"
#include "scf/density_update.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The process's peak resident memory since the last reset, in bytes.
double peak_bytes() {
  // VmHWM is given in kB, so the number is multiplied by 1024 to get bytes; stod skips the blanks
  // after the colon and stops at the unit.
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
  // Without a readable status file or a VmHWM line the result is 0, which the caller prints like a
  // measured value.
  return 0.0;
}
// Writing 5 to clear_refs lowers the recorded peak to the present resident size. The temporary
// stream is flushed and closed at the end of the statement, so the reset has been written before
// the function returns.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// In a regular hexagon the ring radius equals the C-C length, so carbons sit at 1.3915 and
// hydrogens on the same rays at 1.3915 + 1.0800 = 2.4715. For k = 0 this gives C at (1.3915, 0, 0)
// and H at (2.4715, 0, 0).
scf_test::Molecule benzene() {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    z.insert(z.end(), {6, 1});
    r.insert(r.end(),
             {1.3915 * std::cos(a), 1.3915 * std::sin(a), 0.0, 2.4715 * std::cos(a), 2.4715 * std::sin(a), 0.0});
  }
  return scf_test::Molecule(z, r, "6-31GxC", "HF");
}

}  // namespace

int main() {
  scf_test::Molecule m = benzene();
  // np and nbp count unordered pairs including the diagonal: 3 shells give 3 * 4 / 2 = 6 pairs.
  // They are upper bounds for the kept lists sized below.
  const int64_t n = m.nbas, ns = m.nshell, np = ns * (ns + 1) / 2, nbp = n * (n + 1) / 2;
  auto t0 = Clock::now();
  const double e = m.run("bench_response.log", "bench_response.txt", 100.0);
  const double t_scf = seconds(t0, Clock::now());
  std::printf("benzene HF/6-31GxC: nbas %lld, E %.9f Eh, SCF %.2f s\n", static_cast<long long>(n), e, t_scf);

  // The stored integrals of the final geometry, every pair kept.
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shlist(np), shmap(np), balist(nbp), bamap(nbp);
  const CIMat flags(m.shpairflag.data(), ns, ns), tu(m.tu.data(), 2, np), pq2i(m.pq2i.data(), n, n);
  integrals::remove_sh_pair(m.nshell, tu, flags, NofShPair, foundation::IVec(shlist.data(), np),
                            foundation::IVec(shmap.data(), np));
  integrals::remove_ba_pair(m.nshell, CIVec(m.shells.shltyp.data(), ns), flags, NofPair,
                            foundation::IVec(balist.data(), nbp), foundation::IVec(bamap.data(), nbp));
  // A rectangle of NofPair rows and NofPair / 2 + 1 columns has room for each unordered pair of
  // pairs: 5 pairs need 15 values and get 5 * 3 = 15, 4 pairs need 10 and get 12.
  const int64_t cols = NofPair / 2 + 1;
  std::vector<double> vint(int64_t{NofPair} * cols);
  // The two remove calls must come first, because they set NofShPair and NofPair and fill the
  // lists handed over here.
  const integrals::KeptPairs kept{NofShPair, CIVec(shlist.data(), np), tu, NofPair, CIVec(bamap.data(), nbp), pq2i};
  integrals::calcvint(CMat(m.xyz.data(), 3, m.natom), m.basis_view(), kept,
                      foundation::Mat(vint.data(), NofPair, cols));
  const scf::StoredIntegrals stored{{static_cast<int32_t>(n), m.nshell, CIVec(m.shells.shltyp.data(), ns), NofShPair,
                                     CIVec(shlist.data(), np), tu, CIMat(m.tp2pp.data(), 7, ns), pq2i},
                                    NofPair,
                                    CIVec(bamap.data(), nbp),
                                    CMat(vint.data(), NofPair, cols)};

  std::vector<double> eorb(2 * n), corb(2 * n * n), V(2 * n * n), J(n * n), K(n * n);
  // Orbital energies and coefficients of both spins are computed from the gamma the run left
  // behind; the MP2 and excited-state calls below take them as input.
  scf::splevel({CMat(m.S.data(), n, n), CMat(m.T.data(), n, n), CMat(m.Vne.data(), n, n),
                CArr3(m.gamma.data(), n, n, 2), m.north, CMat(m.X.data(), n, n)},
               foundation::Mat(eorb.data(), n, 2), foundation::Arr3(corb.data(), n, n, 2));

  // Both builds use the same stored integrals and density, so the ratio compares the builds alone.
  // The SCF one is given both spins and fills a two-spin V; constructjk fills one n x n J and one
  // K.
  t0 = Clock::now();
  scf::calcvdrctxch(stored, CArr3(m.rho.data(), n, n, 2), 1.0, foundation::Arr3(V.data(), n, n, 2));
  const double t_scf_jk = seconds(t0, Clock::now());
  t0 = Clock::now();
  response::constructjk(stored, m.rho.data(), J.data(), K.data());
  const double t_jk = seconds(t0, Clock::now());
  std::printf("constructjk %.3f s, SCF Coulomb/exchange build %.3f s, ratio %.2f\n", t_jk, t_scf_jk, t_jk / t_scf_jk);

  const response::PackedIntegrals packed{n, NofPair, stored.bapairmap, pq2i, stored.Vint};
  // The reset must precede the first reading: the peak then starts at the memory already resident,
  // Vint included, and the difference after the call is what MP2 added.
  reset_peak();
  const double before = peak_bytes();
  t0 = Clock::now();
  const double emp2 =
      response::moller_plesset_2nd(m.nalpha, m.nbeta, packed, CMat(eorb.data(), n, 2), CArr3(corb.data(), n, n, 2));
  const double t_mp2 = seconds(t0, Clock::now());
  // The count is formed in double, since c squared grows as the fourth power of n. For n = 10, c =
  // 55 and the size is 8 * (6050 + 5500) = 92400 bytes.
  const double c = static_cast<double>(nbp), full = 8.0 * (2.0 * c * c + double(n) * n * c);
  std::printf(
      "moller_plesset_2nd %.2f s, Emp2 %.9f Eh, peak growth %.3f GB (process peak %.3f GB), full transform %.3f GB\n",
      t_mp2, emp2 / scf_test::kHartreeEv, (peak_bytes() - before) * 1e-9, peak_bytes() * 1e-9, full * 1e-9);

  int32_t ncore = response::count_ncore(n, CMat(eorb.data(), n, 2));
  // Virtual orbitals are counted from north, the number of independent orbitals, and capped at 30
  // to bound the problem size. With benzene's 21 occupied orbitals, north = 40 would give 19 and
  // north = 100 would give 30.
  const response::Window w{ncore, m.nalpha, std::min<int32_t>(m.north - m.nalpha, 30)};
  const int64_t d = w.ndim();
  std::vector<double> rec(5 * d);
  double total = 0.0;
  for (auto method : {response::Method::tda, response::Method::rpa})
    for (auto spin : {response::Spin::singlet, response::Spin::triplet}) {
      t0 = Clock::now();
      // Only the first spin block of corb is passed, which is enough for a closed shell. Each call
      // overwrites rec, so its lowest energy, rec[0], has to be printed before the next solver
      // runs.
      response::excite(method, spin, stored, CArr3(m.dipint.data(), n, n, 3), CMat(eorb.data(), n, 2),
                       CMat(corb.data(), n, n), w, foundation::Mat(rec.data(), 5, d));
      const double t = seconds(t0, Clock::now());
      total += t;
      std::printf(
          "%s %s (Ndim %lld): %.2f s = %.2f x SCF, lowest %.6f eV\n", method == response::Method::tda ? "TDA" : "RPA",
          spin == response::Spin::singlet ? "singlet" : "triplet", static_cast<long long>(d), t, t / t_scf, rec[0]);
    }
  std::printf("four solvers %.2f s = %.2f x SCF (goal <= 5)\n", total, total / t_scf);

  // This needs the density and potential left in m by the run above, whereas the dimer is passed
  // on without a run because its benchmark times that SCF itself.
  bench::polarizability_benchmark(m);
  scf_test::Molecule dimer({8, 1, 1, 8, 1, 1},
                           {-1.551007, -0.11452, 0.0, -1.934259, 0.762503, 0.0, -0.599677, 0.040712, 0.0, 1.350625,
                            0.111469, 0.0, 1.680398, -0.373741, -0.758561, 1.680398, -0.373741, 0.758561},
                           "6-31GxC", "HF");
  bench::counterpoise_benchmark(dimer);
  return 0;
}
