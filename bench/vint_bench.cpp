// Whole-molecule two-electron integrals: the time of the stored-integral
// build Vint (calcvint) for benzene in "6-31Gx", on one thread, against
// libint2 computing the same unique shell quartets (every kept shell pair
// with every kept pair at or after it, sp shells as their s and p parts) in
// the same run.  calcvint's time includes the rotation to its slot order and
// the gather into Vint; libint2's only the integrals.
//
//   bench_vint [threads]     (default 1; calcvint also runs on that many)
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/units.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/quartet_block.hpp"
#include "integrals/stored_integrals.hpp"
#include "tests/scf/molecule_harness.hpp"

#ifdef VOD_HAVE_LIBINT2
#include <libint2.hpp>
#endif

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

scf_test::Molecule benzene() {
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    z.insert(z.end(), {6, 1});
    r.insert(r.end(), {1.397 * std::cos(a), 1.397 * std::sin(a), 0.0, 2.481 * std::cos(a), 2.481 * std::sin(a), 0.0});
  }
  return scf_test::Molecule(z, r, "6-31Gx", "HF");
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 1;
  omp_set_num_threads(threads);
  scf_test::Molecule m = benzene();
  const int32_t n = m.nbas, nshell = m.nshell;
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2, nbfpair = int64_t{n} * (n + 1) / 2;
  const auto b = m.basis_view();
  const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
  integrals::calcmtrx(m.natom, foundation::CIVec(m.Z.data(), m.natom), xyz, n, b, 1.0e20,
                      foundation::IMat(m.shpairflag.data(), nshell, nshell), foundation::Mat(m.S.data(), n, n),
                      foundation::Mat(m.T.data(), n, n), foundation::Mat(m.Vne.data(), n, n),
                      foundation::Arr3(m.dipint.data(), n, n, 3));
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shlist(nshpair), shmap(nshpair), balist(nbfpair), bamap(nbfpair);
  const foundation::CIMat flags(m.shpairflag.data(), nshell, nshell);
  const foundation::CIMat tu(m.tu.data(), 2, nshpair), pq2i(m.pq2i.data(), n, n);
  integrals::remove_sh_pair(nshell, tu, flags, NofShPair, foundation::IVec(shlist.data(), nshpair),
                            foundation::IVec(shmap.data(), nshpair));
  integrals::remove_ba_pair(nshell, b.shltyp, flags, NofPair, foundation::IVec(balist.data(), nbfpair),
                            foundation::IVec(bamap.data(), nbfpair));
  const integrals::KeptPairs kept{NofShPair, foundation::CIVec(shlist.data(), nshpair), tu, NofPair,
                                  foundation::CIVec(bamap.data(), nbfpair), pq2i};
  std::vector<double> vint(int64_t{NofPair} * (NofPair / 2 + 1));
  const auto t0 = Clock::now();
  integrals::calcvint(xyz, b, kept, foundation::Mat(vint.data(), NofPair, NofPair / 2 + 1));
  const auto t1 = Clock::now();
  const double t_vod = seconds(t0, t1);
  const int64_t nquartet = int64_t{NofShPair} * (NofShPair + 1) / 2;
  std::printf("benzene 6-31Gx: nbas %d, shells %d, kept shell pairs %d, unique quartets %lld, threads %d\n", n, nshell,
              NofShPair, static_cast<long long>(nquartet), threads);
  std::printf("calcvint (Vint)        %8.3f s\n", t_vod);
#ifdef VOD_HAVE_LIBINT2
  libint2::initialize();
  // Each shell as its libint2 parts, centres in bohr.
  const auto prepared = integrals::prepare_shells(b);
  std::vector<std::vector<libint2::Shell>> parts(nshell);
  int lmax = 0;
  size_t nprim = 1;
  for (int32_t s = 0; s < nshell; ++s) {
    const auto& p = prepared[s];
    const std::array<double, 3> c{xyz(1, p.atom) / foundation::kBohr, xyz(2, p.atom) / foundation::kBohr,
                                  xyz(3, p.atom) / foundation::kBohr};
    for (int part = 0; part < 2; ++part) {
      if (p.split.counts[part] == 0) continue;
      const int l = p.split.lmsh[part][0][0];
      libint2::svector<double> e(p.expnt, p.expnt + p.kcntr), k(p.coef[part], p.coef[part] + p.kcntr);
      parts[s].push_back(libint2::Shell{e, {{l, l >= 2 && p.transform != 0, k}}, c});
      lmax = std::max(lmax, l);
      nprim = std::max(nprim, size_t(p.kcntr));
    }
  }
  const auto t2 = Clock::now();
  double sink = 0.0;
#pragma omp parallel num_threads(threads) reduction(+ : sink)
  {
    libint2::Engine engine(libint2::Operator::coulomb, nprim, lmax);
    const auto& buf = engine.results();
#pragma omp for schedule(dynamic, 1)
    for (int32_t k = 1; k <= NofShPair; ++k) {
      const int32_t P = tu(1, kept.shpairlist(k)) - 1, Q = tu(2, kept.shpairlist(k)) - 1;
      for (int32_t l = k; l <= NofShPair; ++l) {
        const int32_t R = tu(1, kept.shpairlist(l)) - 1, S = tu(2, kept.shpairlist(l)) - 1;
        for (const auto& a : parts[R])
          for (const auto& bb : parts[S])
            for (const auto& c : parts[P])
              for (const auto& d : parts[Q]) {
                engine.compute(a, bb, c, d);
                if (buf[0]) sink += buf[0][0];
              }
      }
    }
  }
  const auto t3 = Clock::now();
  const double t_li = seconds(t2, t3);
  std::printf("libint2, same quartets %8.3f s\nratio calcvint/libint2 %8.2f\n", t_li, t_vod / t_li);
  if (sink == 1.2345) std::printf(" ");
  libint2::finalize();
#endif
  return 0;
}
