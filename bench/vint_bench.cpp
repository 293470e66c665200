// Whole-molecule two-electron integrals: the time of the stored-integral
// build Vint (calcvint) for benzene in "6-31Gx", on one thread, against
// libint2 computing the same unique shell quartets (every kept shell pair
// with every kept pair at or after it, sp shells as their s and p parts) in
// the same run.  calcvint's time includes the rotation to its slot order and
// the gather into Vint; libint2's only the integrals.  The Vint array is
// allocated and touched before the clock starts.
//
//   bench_vint [threads]     (default 1; calcvint also runs on that many)
#include <omp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/stored_build.hpp"

namespace {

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
  const bench_stored::KeptLists lists(m);
  std::vector<double> vint;
  const double t_vod = bench_stored::time_calcvint(m, lists, vint);
  std::printf("benzene 6-31Gx: nbas %d, shells %d, kept shell pairs %d, unique quartets %lld, threads %d\n", m.nbas,
              m.nshell, lists.NofShPair, static_cast<long long>(lists.quartets()), threads);
  std::printf("calcvint (Vint)        %8.3f s\n", t_vod);
#ifdef VOD_HAVE_LIBINT2
  const double t_li = bench_stored::time_libint2(m, lists, threads);
  std::printf("libint2, same quartets %8.3f s\nratio calcvint/libint2 %8.2f\n", t_li, t_vod / t_li);
#endif
  return 0;
}
