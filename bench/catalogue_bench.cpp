// The Hartree-Fock Hessian of benzene in 6-31G through the molecule-type
// catalogue ("C6H6": two unique atoms, ten images) against the generic
// Hessian (every atom), with the integrals stored and integral-direct: wall
// time, peak resident memory after each run, the time ratio and the largest
// difference of the two Hessians.  The geometry is the builder's (C-C 1.39,
// C-H 1.09 angstrom).  Expect a ratio near 12/2 less the shared dgmat pre-pass.
// "types" instead runs every molecule type of the catalogue on its builder
// geometry (H2 for the diatomics), HF/STO-3G, integrals stored, Raman bit:
// the largest differences of hess, dmu and dalpha against the generic path
// (expected within 1e-4 eV/angstrom^2, 1e-5 e, 1e-4 angstrom^2) and the times.
// "families" runs water and methane (STO-3G, Raman bit) through the families
// with displaced single points, HF integral-direct and SVWN stored and
// direct (expected within 1e-3 eV/angstrom^2, 1e-4 e, 1e-3 angstrom^2).
//
//   bench_catalogue [stored|direct|both|types|families]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/vibration/catalogue_fixture.hpp"
#include "tests/vibration/catalogue_samples.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using catalogue_test::Result;

double peak_gb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss * 1.0e3 / 1.0e9;  // ru_maxrss in kB
}

template <class Run>
Result timed(const char* label, const Run& run, double& seconds) {
  const auto t0 = Clock::now();
  Result r = run();
  seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("  %-28s %9.2f s   peak RSS %6.3f GB\n", label, seconds, peak_gb());
  std::fflush(stdout);
  return r;
}

}  // namespace

int all_types() {
  int bad = 0;
  for (const auto& s : catalogue_test::scf_type_samples()) {
    const hessian_test::Molecule m =
        catalogue_test::converged(s.atoms, "STO-3G", "HF", std::string(s.name) == "H3+" ? 1 : 0);
    const catalogue_test::HessianState st(m);
    const catalogue_test::StoredState ints(st);
    std::printf("%s (%d basis functions)\n", s.name, m.nbas);
    double tcat = 0.0, tgen = 0.0;
    const Result cat = timed("hessian", [&] { return catalogue_test::stored(st, ints, "HF", s.name, 4); }, tcat);
    const Result gen = timed("hessian_mole", [&] { return catalogue_test::stored(st, ints, "HF", nullptr, 4); }, tgen);
    const double dh = catalogue_test::max_difference(cat.hess, gen.hess),
                 dm = catalogue_test::max_difference(cat.dmu, gen.dmu),
                 da = catalogue_test::max_difference(cat.dalpha, gen.dalpha);
    const bool ok = dh <= 1e-4 && dm <= 1e-5 && da <= 1e-4;
    bad += !ok;
    std::printf("  max |dhess| %.2e  |ddmu| %.2e  |ddalpha| %.2e  ratio %.2f  %s\n", dh, dm, da, tgen / tcat,
                ok ? "ok" : "OUT OF TOLERANCE");
    std::fflush(stdout);
  }
  return bad;
}

int families() {
  int bad = 0;
  for (const auto& s : catalogue_test::type_samples()) {
    const std::string name = s.name;
    if (name != "H2O" && name != "CH4") continue;
    for (const std::string family : {"HF direct", "SVWN stored", "SVWN direct"}) {
      const std::string method = family == "HF direct" ? "HF" : "SVWN";
      const hessian_test::Molecule m = catalogue_test::converged(s.atoms, "STO-3G", method);
      const catalogue_test::HessianState st(m);
      std::printf("%s %s\n", s.name, family.c_str());
      double tcat = 0.0, tgen = 0.0;
      Result cat(0), gen(0);
      if (family == "SVWN stored") {
        const catalogue_test::StoredState ints(st);
        cat = timed("hessian", [&] { return catalogue_test::stored(st, ints, method, s.name, 4); }, tcat);
        gen = timed("hessian_mole", [&] { return catalogue_test::stored(st, ints, method, nullptr, 4); }, tgen);
      } else {
        cat = timed("hessian_direct", [&] { return catalogue_test::direct(st, method, s.name, 4); }, tcat);
        gen = timed("hessian_direct_mole", [&] { return catalogue_test::direct(st, method, nullptr, 4); }, tgen);
      }
      const double dh = catalogue_test::max_difference(cat.hess, gen.hess),
                   dm = catalogue_test::max_difference(cat.dmu, gen.dmu),
                   da = catalogue_test::max_difference(cat.dalpha, gen.dalpha);
      const bool ok = dh <= 1e-3 && dm <= 1e-4 && da <= 1e-3;
      bad += !ok;
      std::printf("  max |dhess| %.2e  |ddmu| %.2e  |ddalpha| %.2e  ratio %.2f  %s\n", dh, dm, da, tgen / tcat,
                  ok ? "ok" : "OUT OF TOLERANCE");
      std::fflush(stdout);
    }
  }
  return bad;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "both";
  if (mode == "types") return all_types() ? 1 : 0;
  if (mode == "families") return families() ? 1 : 0;
  test_molecules::AtomSet atoms;
  for (const auto& s : catalogue_test::type_samples())
    if (std::string(s.name) == "C6H6") atoms = s.atoms;
  hessian_test::Molecule m(atoms.Z, atoms.xyz, "6-31G", "HF");
  hessian_test::converge(m);
  const catalogue_test::HessianState st(m);
  std::printf("benzene HF/6-31G: %d basis functions\n", m.nbas);
  for (const std::string kind : {"stored", "direct"}) {
    if (mode != "both" && mode != kind) continue;
    std::printf("%s integrals\n", kind.c_str());
    double tcat = 0.0, tgen = 0.0;
    Result cat(0), gen(0);
    if (kind == "stored") {
      const catalogue_test::StoredState ints(st);
      cat = timed("hessian \"C6H6\"", [&] { return catalogue_test::stored(st, ints, "HF", "C6H6", 0); }, tcat);
      gen = timed("hessian_mole", [&] { return catalogue_test::stored(st, ints, "HF", nullptr, 0); }, tgen);
    } else {
      cat = timed("hessian_direct \"C6H6\"", [&] { return catalogue_test::direct(st, "HF", "C6H6", 0); }, tcat);
      gen = timed("hessian_direct_mole", [&] { return catalogue_test::direct(st, "HF", nullptr, 0); }, tgen);
    }
    std::printf("  time ratio generic/catalogue %.2f, max |dhess| %.3e eV/angstrom^2\n", tgen / tcat,
                catalogue_test::max_difference(cat.hess, gen.hess));
  }
  return 0;
}
