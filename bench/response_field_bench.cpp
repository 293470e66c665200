// Field response and counterpoise steps: benzene HF/6-31GxC polarizability by
// the coupled-perturbed iteration against the finite-field route (six field
// SCFs) in the same run, with times, iterations, their ratio (goal: CPHF at
// most 0.5 x finite field) and peak memory; and the water-dimer counterpoise
// correction, its time per atom against the molecule's SCF.
#include "bench/response_field_bench.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/working_set.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "response/polarizability.hpp"
#include "scf/counterpoise.hpp"
#include "scf/density_update.hpp"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

// The end time is taken inside the call, so it has to be called directly after the timed work,
// before any printing or memory reading.
double seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

// The kernel's kB figure is turned into decimal gigabytes: 1000000 kB become 1.024 GB. A missing
// entry yields 0.
double peak_gb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0 * 1e-9;
  return 0.0;
}
// Sets the peak back to the current resident size, so that each route's peak is not hidden by a
// higher one reached earlier.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The molecule's stored integrals with every pair kept, as its SCF ran them.
struct Stored {
  // The view is built from pointers into the vectors of this object and into the arrays of the
  // molecule. Both must stay alive and unresized while it is used, and a copied object would carry
  // a view that still points into the source object's vectors.
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shlist, shmap, balist, bamap;
  std::vector<double> vint;
  scf::StoredIntegrals view;
  explicit Stored(const scf_test::Molecule& m) {
    const int64_t n = m.nbas, ns = m.nshell, np = ns * (ns + 1) / 2, nbp = n * (n + 1) / 2;
    // The lists are sized for the case that no pair is dropped, because the kept counts are known
    // only after the remove calls.
    shlist.assign(np, 0);
    shmap = shlist;
    balist.assign(nbp, 0);
    bamap = balist;
    const CIMat flags(m.shpairflag.data(), ns, ns), tu(m.tu.data(), 2, np), pq2i(m.pq2i.data(), n, n);
    integrals::remove_sh_pair(m.nshell, tu, flags, NofShPair, foundation::IVec(shlist.data(), np),
                              foundation::IVec(shmap.data(), np));
    integrals::remove_ba_pair(m.nshell, CIVec(m.shells.shltyp.data(), ns), flags, NofPair,
                              foundation::IVec(balist.data(), nbp), foundation::IVec(bamap.data(), nbp));
    // The half-width rectangle holds each unordered pair of kept pairs: 6 pairs need 21 values and
    // get 6 * 4 = 24. The product is taken in 64 bits because it can exceed the 32-bit range of
    // NofPair.
    const int64_t cols = NofPair / 2 + 1;
    vint.assign(int64_t{NofPair} * cols, 0.0);
    const integrals::KeptPairs kept{NofShPair, CIVec(shlist.data(), np), tu, NofPair, CIVec(bamap.data(), nbp), pq2i};
    integrals::calcvint(CMat(m.xyz.data(), 3, m.natom), m.basis_view(), kept,
                        foundation::Mat(vint.data(), NofPair, cols));
    // The view is assigned last, when the counts are final and vint has its full size; an assign
    // after this could move the storage and leave the view dangling.
    view = {{static_cast<int32_t>(n), m.nshell, CIVec(m.shells.shltyp.data(), ns), NofShPair,
             CIVec(shlist.data(), np), tu, CIMat(m.tp2pp.data(), 7, ns), pq2i},
            NofPair,
            CIVec(bamap.data(), nbp),
            CMat(vint.data(), NofPair, cols)};
  }
};

// The result keeps the address of the integrals passed in, so they must outlive it. Only the
// stored pointer of the source is set, which makes the field SCFs use the same integrals as the
// coupled-perturbed route.
response::FieldScf field_setup(const scf_test::Molecule& m, const scf::StoredIntegrals& in) {
  const int64_t n = m.nbas;
  scf::TwoElectronSource src;
  src.stored = &in;
  return {"hf_weext", scf::Method::hf, 16, 0.5, 1.0e-9, src, nullptr, CMat(m.S.data(), n, n), CMat(m.T.data(), n, n),
          CMat(m.Vne.data(), n, n), m.north, CMat(m.X.data(), n, n), CArr3(m.dipint.data(), n, n, 3),
          CArr3(m.gamma.data(), n, n, 2), CArr3(m.rho.data(), n, n, 2), CArr3(m.qmt.data(), n, n, 2), CArr3()};
}

}  // namespace

void polarizability_benchmark(const scf_test::Molecule& m) {
  const int64_t n = m.nbas;
  // Built before either timer starts, so the integral build counts towards neither route and the
  // ratio compares only the iterations.
  const Stored s(m);
  std::vector<double> eorb(2 * n), corb(2 * n * n);
  scf::splevel({CMat(m.S.data(), n, n), CMat(m.T.data(), n, n), CMat(m.Vne.data(), n, n),
                CArr3(m.gamma.data(), n, n, 2), m.north, CMat(m.X.data(), n, n)},
               foundation::Mat(eorb.data(), n, 2), foundation::Arr3(corb.data(), n, n, 2));
  const response::FieldScf f = field_setup(m, s.view);

  // U has one nv x nalpha block for each of the three field directions. The factor 6 in the other
  // sizes is 2 spins times 3 directions.
  const int64_t nv = n - m.nalpha;
  std::vector<double> U(3 * nv * m.nalpha), dpdf(6 * n * n), epq(6 * n * n), ep(6 * n), polar(9);
  reset_peak();
  auto t0 = Clock::now();
  int32_t iterations = 0;
  Arr3 Uv(U.data(), nv, m.nalpha, 3);
  // For a closed shell one occupation number and one U array are enough, hence the count of 1 and
  // the plain addresses. The fail flag is only printed: the benchmark goes on with whatever the
  // iteration reached.
  const int32_t fail = response::field_cphf(1, &m.nalpha, s.view, f.dipint, CMat(eorb.data(), n, 2),
                                            CArr3(corb.data(), n, n, 2), &Uv, Arr4(dpdf.data(), n, n, 2, 3),
                                            Arr4(epq.data(), n, n, 2, 3), Arr3(ep.data(), n, 2, 3), &iterations);
  // The time is read before the peak, and both before the polarizability is formed, so the figures
  // cover the iteration alone.
  const double t_cphf = seconds(t0), peak_cphf = peak_gb();
  // The tensor is formed from the density response and then converted in place, so the order
  // matters. In the 3 x 3 array the diagonal elements are 0, 4 and 8.
  response::polarizability(f.dipint, response::CArr4(dpdf.data(), n, n, 2, 3), foundation::Mat(polar.data(), 3, 3));
  response::to_cubic_angstrom(foundation::Mat(polar.data(), 3, 3));
  std::printf("CPHF: %.2f s, %d iterations (fail %d), peak %.3f GB, alpha diag %.6f %.6f %.6f A^3\n", t_cphf,
              iterations, fail, peak_cphf, polar[0], polar[4], polar[8]);

  std::vector<double> fields(18), P(2 * n * n), Q(2 * n * n);
  foundation::eextplusmnus(response::kFieldStep, foundation::Mat(fields.data(), 3, 6));
  // The second reset separates the two peaks, though the arrays of the first route are still
  // allocated and count in the new starting level.
  reset_peak();
  t0 = Clock::now();
  int32_t cycles = 0;
  // Run k takes its three field components from position 3k, so k = 2 starts at element 6. P and Q
  // are overwritten each time: only the time and the cycle counts are wanted, and no finite-field
  // tensor is formed.
  for (int k = 0; k < 6; ++k)
    cycles += response::field_scf(f, fields.data() + 3 * k, "bench", Arr3(P.data(), n, n, 2), Arr3(Q.data(), n, n, 2))
                  .cycles;
  const double t_ff = seconds(t0);
  std::printf("finite field: %.2f s, %d SCF cycles in six SCFs, peak %.3f GB\n", t_ff, cycles, peak_gb());
  std::printf("CPHF / finite field = %.2f (goal <= 0.5)\n", t_cphf / t_ff);
}

void counterpoise_benchmark(scf_test::Molecule& m) {
  const int64_t n = m.nbas, N = m.natom;
  auto t0 = Clock::now();
  // The run gives the reference time and the state of m that the input below refers to, which is
  // why m is not const here. Building the stored integrals afterwards stays outside both timers.
  const double e = m.run("bench_counterpoise.log", "bench_counterpoise.txt", 100.0);
  const double t_scf = seconds(t0);
  const Stored s(m);
  scf::TwoElectronSource src;
  src.stored = &s.view;
  // The method label is passed with an explicit length of 10 and padded with blanks to fill it.
  // The source points to s.view, so s has to live until the counterpoise call returns.
  const scf::CounterpoiseInput in{foundation::CField("HF        ", 10),
                                  {32, 0.5, 1.0e-9},
                                  {24, 0.5, 1.0e-9},
                                  m.natom,
                                  CIVec(m.nbfatm.data(), N), CIVec(m.Z.data(), N), CIVec(m.kind.data(), N),
                                  CIVec(m.bfoff.data(), N),
                                  CMat(m.xyz.data(), 3, N),
                                  scf::CArr4(m.rhoatom.data(), 39, 39, 2, m.nkind),
                                  scf::CArr4(m.qmtatom.data(), 39, 39, 2, m.nkind),
                                  m.basis_view(), CIMat(m.pp2tp.data(), 2, n), src,
                                  CIMat(m.shpairflag.data(), m.nshell, m.nshell), 0, CMat(), foundation::CVec(),
                                  CMat(m.S.data(), n, n), CMat(m.T.data(), n, n), m.north, CMat(m.X.data(), n, n),
                                  100.0};
  t0 = Clock::now();
  const double ecp = scf::counterpoise(in);
  const double t_cp = seconds(t0);
  // Dividing by N and then by the SCF time gives the cost of one atom: 12 s for the six atoms
  // against a 4 s SCF would print 2 s and 0.50. The correction is converted to hartree here, while
  // e is printed as returned.
  std::printf("water dimer HF/6-31GxC: E %.9f Eh, SCF %.2f s; counterpoise %.2f s = %.2f s per atom = %.2f x SCF, "
              "Eatoms_cp %.7f Eh\n",
              e, t_scf, t_cp, t_cp / N, t_cp / N / t_scf, ecp / scf_test::kHartreeEv);
}

}  // namespace bench
