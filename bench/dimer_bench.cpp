// The carbon and boron dimers in 6-31+GxC (n = 38): the Hartree-Fock SCF with
// the SALC update against the general one (cycles, time, energy), the time of
// one SALC and one general density update and their ratio, optimize_c2
// against optimize_steepest (time, SCF evaluations), and the peak RSS.
//
//   bench_dimer
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/library/dimer_system.hpp"
#include "tests/library/optimizer_call.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using library_test::DimerSystem;
using library_test::Update;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The name is blank-padded to a fixed width, so it must be trimmed before it can be opened. A file
// that cannot be opened gives 0, because the first getline already fails.
int64_t log_lines(const std::string& padded_name) {
  std::ifstream in{std::string(foundation::trim_right(padded_name))};
  int64_t lines = 0;
  for (std::string s; std::getline(in, s);) ++lines;
  return lines;
}

// z is the nuclear charge (6 for C, 5 for B), and salc names the symmetry-adapted update that is
// run against the general one.
struct Dimer {
  const char* name;
  int32_t z, mult;
  double bond;
  Update salc;
};

void scf_run(const Dimer& d, Update u) {
  DimerSystem sys(d.z, d.bond, "6-31+GxC", "HF", d.mult);
  // The log may already hold lines, so the cycle count is the growth of the file between this
  // point and the print, at one line per cycle.
  const int64_t before = log_lines(sys.logfile);
  const auto t0 = Clock::now();
  // The start is inside the timed span along with the cycles; building the DimerSystem is not.
  sys.hf_start(u);
  const double e = sys.hf_cycles(u);
  const auto t1 = Clock::now();
  std::printf("  %-8s %-7s cycles %4lld  time %8.3f s  E %.10f Eh\n", d.name,
              u == Update::general ? "general" : (u == Update::c2 ? "_c2" : "_b2"),
              static_cast<long long>(log_lines(sys.logfile) - before), seconds(t0, t1), e);
}

// Mean time of one update at the start density, microseconds.
double update_time(DimerSystem& sys, Update u, int repeats) {
  // Snapshots of the density and qmt that sys holds on entry. The update overwrites both, so every
  // repeat has to be put back to the same input or later repeats would time a different step.
  const std::vector<double> rho0 = sys.rho, qmt0 = sys.qmt;
  std::vector<double> rhoold(rho0.size());
  double rmsd = 0.0, ratio = 1.0;
  const auto t0 = Clock::now();
  for (int k = 0; k < repeats; ++k) {
    // These copies run inside the timed loop, equally for the general and the SALC update, so the
    // mean contains them.
    sys.rho = rho0;
    sys.qmt = qmt0;
    // The general routine takes no SALC argument; the other two share one signature, with sys.salc
    // after the dimension, so a conditional can pick the function.
    if (u == Update::general)
      updaterho(&sys.nbas, sys.S.data(), sys.T.data(), sys.Vne.data(), sys.gamma.data(), &sys.north, sys.X.data(),
                &ratio, rhoold.data(), sys.rho.data(), sys.qmt.data(), &rmsd);
    else
      (u == Update::c2 ? updaterho_c2 : updaterho_b2)(&sys.nbas, sys.salc.data(), sys.S.data(), sys.T.data(),
          sys.Vne.data(), sys.gamma.data(), &sys.north, sys.X.data(), &ratio, rhoold.data(), sys.rho.data(),
          sys.qmt.data(), &rmsd);
  }
  // Seconds for the whole loop become microseconds per update: 0.02 s over 200 repeats gives 100.
  return 1e6 * seconds(t0, Clock::now()) / repeats;
}

// One optimisation of C2, HF/6-31GxC from 1.30 angstrom: time, SCF
// evaluations (one blank log line per evaluated point) and the result.
struct OptResult {
  double seconds, bond, emol;
  int64_t points;
};

OptResult optimise(library_test::OptimizerEntry entry, const char* tag) {
  scf_test::Molecule m = library_test::dimer(6, 1.30, "6-31GxC", "HF", 1);
  // The tag keeps the files of the two optimisers apart. The log is removed first, so that blank
  // lines left by an earlier run cannot enter the count below.
  const std::string log = std::string("/tmp/vod_bench_dimer_") + tag + ".log", result = log + ".txt";
  std::remove(log.c_str());
  const auto t0 = Clock::now();
  library_test::call_optimizer(entry, m, "C2", {}, result, log);
  // The clock stops before the log is read, so the parsing is not part of the time.
  const double t = seconds(t0, Clock::now());
  std::ifstream in(log);
  int64_t points = 0;
  // Only a truly empty line adds 1; a line holding blanks does not count.
  for (std::string s; std::getline(in, s);) points += s.empty();
  std::remove(log.c_str());
  std::remove(result.c_str());
  // The optimiser works on m in place, so the bond length and the energies are read after the
  // call. The total is the electronic energy plus the nuclear repulsion.
  return {t, library_test::bond(m), m.etot[0] + m.enuc, points};
}

}  // namespace

int main() {
  // C2 is listed twice so that both SALC updates are timed on the same molecule; its general run
  // is repeated with each.
  const Dimer dimers[] = {{"C2", 6, 1, 1.2425, Update::c2}, {"C2", 6, 1, 1.2425, Update::b2},
                          {"B2", 5, 3, 1.59, Update::b2}};
  std::printf("Hartree-Fock SCF in 6-31+GxC (n = 38), thresh 1e-10 eV:\n");
  for (const Dimer& d : dimers) {
    scf_run(d, Update::general);
    scf_run(d, d.salc);
  }
  std::printf("One density update at the core-Hamiltonian start (mean of 200):\n");
  for (const Dimer& d : dimers) {
    DimerSystem sys(d.z, d.bond, "6-31+GxC", "HF", d.mult);
    sys.hf_start(Update::general);
    const double general = update_time(sys, Update::general, 200), salc = update_time(sys, d.salc, 200);
    std::printf("  %-4s %-3s SALC %9.1f us  general %9.1f us  ratio %.2f\n", d.name,
                d.salc == Update::c2 ? "_c2" : "_b2", salc, general, salc / general);
  }
  std::printf("C2 HF/6-31GxC optimisation from 1.30 A (optstep 1e-3, maxpts 8, nopt 15):\n");
  const OptResult c2 = optimise(optimize_c2, "c2"), steepest = optimise(optimize_steepest, "steepest");
  for (const auto& [name, r] : {std::pair{"optimize_c2", c2}, std::pair{"optimize_steepest", steepest}})
    std::printf("  %-17s %8.3f s  %3lld SCF evaluations  R %.6f A  Emol %.6f eV\n", name, r.seconds,
                static_cast<long long>(r.points), r.bond, r.emol);
  std::printf("  ratio (optimize_c2 / optimize_steepest): time %.2f  evaluations %.2f\n",
              c2.seconds / steepest.seconds, static_cast<double>(c2.points) / static_cast<double>(steepest.points));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes, hence the division by 1024. It is the high-water mark of
  // the whole process, so it covers all the stages above.
  std::printf("Peak RSS: %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
