// The stored-integral build of a benchmark molecule: its kept pair lists as
// the engine sets them up, the time of calcvint into a Vint the benchmark
// has allocated and touched beforehand (so that only what calcvint itself
// does is timed), and, where libint2 is installed, libint2's time for the
// same unique shell quartets: every kept shell pair with every kept pair at
// or after it, sp shells as their s and p parts, centres in bohr, the same
// team and dynamic schedule over the pairs.
#pragma once

#include <omp.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/quartet_block.hpp"
#include "integrals/stored_integrals.hpp"
#include "tests/scf/molecule_harness.hpp"

#ifdef VOD_HAVE_LIBINT2
#include <libint2.hpp>
#endif

namespace bench_stored {

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The kept lists of a molecule after its one-electron matrices (which set
// the shell-pair flags); `kept` views the vectors of this object.
struct KeptLists {
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shlist, shmap, balist, bamap;
  integrals::KeptPairs kept;

  explicit KeptLists(scf_test::Molecule& m) {
    const int32_t n = m.nbas, nshell = m.nshell;
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2, nbfpair = int64_t{n} * (n + 1) / 2;
    const auto b = m.basis_view();
    const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
    integrals::calcmtrx(m.natom, foundation::CIVec(m.Z.data(), m.natom), xyz, n, b, 1.0e20,
                        foundation::IMat(m.shpairflag.data(), nshell, nshell), foundation::Mat(m.S.data(), n, n),
                        foundation::Mat(m.T.data(), n, n), foundation::Mat(m.Vne.data(), n, n),
                        foundation::Arr3(m.dipint.data(), n, n, 3));
    shlist.resize(nshpair);
    shmap.resize(nshpair);
    balist.resize(nbfpair);
    bamap.resize(nbfpair);
    const foundation::CIMat flags(m.shpairflag.data(), nshell, nshell);
    const foundation::CIMat tu(m.tu.data(), 2, nshpair), pq2i(m.pq2i.data(), n, n);
    integrals::remove_sh_pair(nshell, tu, flags, NofShPair, foundation::IVec(shlist.data(), nshpair),
                              foundation::IVec(shmap.data(), nshpair));
    integrals::remove_ba_pair(nshell, b.shltyp, flags, NofPair, foundation::IVec(balist.data(), nbfpair),
                              foundation::IVec(bamap.data(), nbfpair));
    kept = {NofShPair, foundation::CIVec(shlist.data(), nshpair), tu, NofPair,
            foundation::CIVec(bamap.data(), nbfpair), pq2i};
  }
  int64_t quartets() const { return int64_t{NofShPair} * (NofShPair + 1) / 2; }
  int64_t columns() const { return NofPair / 2 + 1; }
};

// Seconds of calcvint into `vint` (resized and touched before the clock starts).
inline double time_calcvint(const scf_test::Molecule& m, const KeptLists& l, std::vector<double>& vint) {
  vint.assign(int64_t{l.NofPair} * l.columns(), 0.0);
  const auto t0 = std::chrono::steady_clock::now();
  integrals::calcvint(foundation::CMat(m.xyz.data(), 3, m.natom), m.basis_view(), l.kept,
                      foundation::Mat(vint.data(), l.NofPair, l.columns()));
  return seconds_since(t0);
}

#ifdef VOD_HAVE_LIBINT2
// Seconds of libint2 over the same quartets on a team of `threads`.
inline double time_libint2(const scf_test::Molecule& m, const KeptLists& l, int threads) {
  libint2::initialize();
  const auto b = m.basis_view();
  const foundation::CMat xyz(m.xyz.data(), 3, m.natom);
  const auto prepared = integrals::prepare_shells(b);
  std::vector<std::vector<libint2::Shell>> parts(m.nshell);
  int lmax = 0;
  size_t nprim = 1;
  for (int32_t s = 0; s < m.nshell; ++s) {
    const auto& p = prepared[s];
    const std::array<double, 3> c{xyz(1, p.atom) / foundation::kBohr, xyz(2, p.atom) / foundation::kBohr,
                                  xyz(3, p.atom) / foundation::kBohr};
    for (int part = 0; part < 2; ++part) {
      if (p.split.counts[part] == 0) continue;
      const int lq = p.split.lmsh[part][0][0];
      libint2::svector<double> e(p.expnt, p.expnt + p.kcntr), k(p.coef[part], p.coef[part] + p.kcntr);
      parts[s].push_back(libint2::Shell{e, {{lq, lq >= 2 && p.transform != 0, k}}, c});
      lmax = std::max(lmax, lq);
      nprim = std::max(nprim, size_t(p.kcntr));
    }
  }
  const integrals::KeptPairs& kept = l.kept;
  const auto t0 = std::chrono::steady_clock::now();
  double sink = 0.0;
#pragma omp parallel num_threads(threads) reduction(+ : sink)
  {
    libint2::Engine engine(libint2::Operator::coulomb, nprim, lmax);
    const auto& buf = engine.results();
#pragma omp for schedule(dynamic, 1)
    for (int32_t k = 1; k <= kept.NofShPair; ++k) {
      const int32_t P = kept.tu(1, kept.shpairlist(k)) - 1, Q = kept.tu(2, kept.shpairlist(k)) - 1;
      for (int32_t q = k; q <= kept.NofShPair; ++q) {
        const int32_t R = kept.tu(1, kept.shpairlist(q)) - 1, S = kept.tu(2, kept.shpairlist(q)) - 1;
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
  const double t = seconds_since(t0);
  volatile double keep = sink;  // the results stay live
  (void)keep;
  libint2::finalize();
  return t;
}
#endif

}  // namespace bench_stored
