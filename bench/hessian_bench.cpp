// The Hartree-Fock Hessian of water (the RHF/6-31G* minimum W* of psi4 1.3.2)
// and benzene (benzene.xyz), both in "6-31GxC", split into its steps:
//   dgmat pre-pass    derivative two-electron matrices of every atom;
//   E1                second-derivative integrals with the reference densities;
//   CPHF              nuclear coupled-perturbed density derivatives, all atoms
//                     in one joint solve;
//   E2                their contraction with the derivative matrices;
//   Raman bit         the field response (once per Hessian), the nuclear
//                     derivatives of its two-electron matrices per atom and
//                     the coupled-perturbed rows with the Raman terms;
//   displaced SCFs    the finite-difference fallback forced (graddmtr_hf_fint,
//                     six in-core single points per atom).
// The Hessian is assembled from the timed parts and checked: water against
// five elements of psi4's analytic Hessian (within 1e-3 eV/angstrom^2, for
// the coupled-perturbed and for the forced-fallback densities) and six of
// its polarizability derivatives (within 2e-3 angstrom^2), benzene by its
// symmetry and translational sums.  Benzene's fallback runs on a few atoms
// only (one C, one H by default) and is extrapolated to all twelve.
// The Kohn-Sham Hessian of water W_B3 (B3LYP) beside the displaced single
// points it runs, its wave numbers against psi4's.
//
//   bench_hessian [water|benzene|b3lyp] [fallback atoms of benzene, default 2]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/molecular_quantities.hpp"
#include "foundation/units.hpp"
#include "grid/atomic_grid.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/density_update.hpp"
#include "secondderiv/displaced_derivatives.hpp"
#include "secondderiv/second_derivative_energy.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "vibration/hessian_assembly.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/hf_density_routes.hpp"
#include "vibration/normal_modes.hpp"
#include "vibration/nuclear_hessian.hpp"
#include "vibration/raman_dgpe.hpp"
#include "vibration/raman_preparation.hpp"
#include "vibration/vibration.h"

namespace {

using Clock = std::chrono::steady_clock;
using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using foundation::CVec;
using scf_test::Molecule;
using vibration::CArr4;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double peak_gb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss * 1.0e3 / 1.0e9;  // ru_maxrss in kB
}

Molecule water() {  // W*: psi4 1.3.2's RHF/6-31G* minimum
  return Molecule({8, 1, 1}, {0.0, 0.0, 0.108572170071, 0.0, 0.754066423314, -0.464836085035, 0.0, -0.754066423314,
                              -0.464836085035},
                  "6-31GxC", "HF");
}

Molecule benzene() {  // benzene.xyz: carbons 1..6, hydrogens 7..12
  std::vector<int32_t> z;
  std::vector<double> r;
  for (int32_t zk : {6, 1})
    for (int k = 0; k < 6; ++k) {
      const double a = k * M_PI / 3.0, d = zk == 6 ? 1.3915 : 2.4715;
      z.push_back(zk);
      r.insert(r.end(), {d * std::cos(a), d * std::sin(a), 0.0});
    }
  return Molecule(z, r, "6-31GxC", "HF");
}

// SCF settings of the reference state and of the displaced single points.
const scf::ScfSettings kScf{200, 0.7, 1.0e-11};
constexpr double kOvlpcut = 1.0e20, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;

// A converged molecule with every view the Hessian steps read.
struct State {
  Molecule m;
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shpairlist, shpairmap, bapairlist, bapairmap;
  std::vector<double> Vint, eorb, corb;
  double energy = 0.0, scf_seconds = 0.0;

  explicit State(Molecule mol) : m(std::move(mol)) {
    const std::string tag = "/tmp/bench_hessian_" + std::to_string(m.natom);
    const auto t0 = Clock::now();
    energy = m.run(tag + ".log", tag + ".txt", 100.0, kScf, kScf);
    scf_seconds = seconds(t0, Clock::now());
    std::remove((tag + ".log").c_str());
    std::remove((tag + ".txt").c_str());
    const int64_t n = m.nbas, ns = m.nshell, np = ns * (ns + 1) / 2, nbp = n * (n + 1) / 2;
    shpairlist.assign(np, 0);
    shpairmap.assign(np, 0);
    bapairlist.assign(nbp, 0);
    bapairmap.assign(nbp, 0);
    const CIMat flag(m.shpairflag.data(), ns, ns);
    integrals::remove_sh_pair(m.nshell, CIMat(m.tu.data(), 2, np), flag, NofShPair,
                              foundation::IVec(shpairlist.data(), np), foundation::IVec(shpairmap.data(), np));
    integrals::remove_ba_pair(m.nshell, CIVec(m.shells.shltyp.data(), ns), flag, NofPair,
                              foundation::IVec(bapairlist.data(), nbp), foundation::IVec(bapairmap.data(), nbp));
    Vint.assign(int64_t{NofPair} * (NofPair / 2 + 1), 0.0);
    integrals::calcvint(CMat(m.xyz.data(), 3, m.natom), m.basis_view(), kept(),
                        foundation::Mat(Vint.data(), NofPair, NofPair / 2 + 1));
    eorb.assign(2 * n, 0.0);
    corb.assign(2 * n * n, 0.0);
    scf::splevel({CMat(m.S.data(), n, n), CMat(m.T.data(), n, n), CMat(m.Vne.data(), n, n),
                  CArr3(m.gamma.data(), n, n, 2), m.north, CMat(m.X.data(), n, n)},
                 foundation::Mat(eorb.data(), n, 2), foundation::Arr3(corb.data(), n, n, 2));
  }

  int64_t n() const { return m.nbas; }
  int64_t nshpair() const { return int64_t{m.nshell} * (m.nshell + 1) / 2; }

  integrals::KeptPairs kept() const {
    const int64_t nb = n(), nbp = nb * (nb + 1) / 2;
    return {NofShPair, CIVec(shpairlist.data(), nshpair()), CIMat(m.tu.data(), 2, nshpair()),
            NofPair,   CIVec(bapairmap.data(), nbp),        CIMat(m.pq2i.data(), nb, nb)};
  }

  scf::ShellPairs pairs() const {
    const int64_t nb = n(), ns = m.nshell;
    return {m.nbas,
            m.nshell,
            CIVec(m.shells.shltyp.data(), ns),
            NofShPair,
            CIVec(shpairlist.data(), nshpair()),
            CIMat(m.tu.data(), 2, nshpair()),
            CIMat(m.tp2pp.data(), 7, ns),
            CIMat(m.pq2i.data(), nb, nb)};
  }

  vibration::HessianMolecule hessian_view() const {
    const int64_t nb = n();
    return {m.natom, CIVec(m.Z.data(), m.natom), {pairs(), m.basis_view(), CMat(m.xyz.data(), 3, m.natom)},
            CArr3(m.rho.data(), nb, nb, 2), CArr3(m.qmt.data(), nb, nb, 2)};
  }

  secondderiv::CphfSystem system() const {
    const int64_t nb = n();
    const scf::StoredIntegrals ints{pairs(), NofPair, CIVec(bapairmap.data(), nb * (nb + 1) / 2),
                                    CMat(Vint.data(), NofPair, NofPair / 2 + 1)};
    return {m.natom,
            CIVec(m.Z.data(), m.natom),
            CMat(m.xyz.data(), 3, m.natom),
            m.basis_view(),
            ints,
            m.nalpha,
            m.nbeta,
            CArr3(m.dipint.data(), nb, nb, 3),
            CMat(m.S.data(), nb, nb),
            CArr3(m.rho.data(), nb, nb, 2),
            CMat(eorb.data(), nb, 2),
            CArr3(corb.data(), nb, nb, 2)};
  }

  // The molecule as the finite-field fallback of the field response sees it.
  response::FieldScf field(const scf::StoredIntegrals& ints) const {
    const int64_t nb = n();
    scf::TwoElectronSource src;
    src.stored = &ints;
    return {"hf_weext", scf::Method::hf, kScf.maxiter, kScf.ratio, kScf.thresh, src, nullptr,
            CMat(m.S.data(), nb, nb), CMat(m.T.data(), nb, nb), CMat(m.Vne.data(), nb, nb), m.north,
            CMat(m.X.data(), nb, nb), CArr3(m.dipint.data(), nb, nb, 3), CArr3(m.gamma.data(), nb, nb, 2),
            CArr3(m.rho.data(), nb, nb, 2), CArr3(m.qmt.data(), nb, nb, 2), CArr3()};
  }

  secondderiv::DisplacedSetup displaced() const {
    const int64_t b = scf_test::kMaxBfAtom;
    return {0, kScf.maxiter, kScf.ratio, kScf.thresh, kOvlpcut, kDrctcut, kDependcut, m.natom,
            CIVec(m.nbfatm.data(), m.natom), CIVec(m.Z.data(), m.natom), CIVec(m.kind.data(), m.natom),
            CIVec(m.bfoff.data(), m.natom), scf::CArr4(m.rhoatom.data(), b, b, 2, m.nkind),
            scf::CArr4(m.qmtatom.data(), b, b, 2, m.nkind), m.nalpha, m.nbeta, m.nbas, m.basis_view(),
            CIMat(m.tu.data(), 2, nshpair()), CIMat(m.pq2i.data(), m.nbas, m.nbas)};
  }
};

// The density derivatives of one atom, owned.
struct Derivatives {
  std::vector<double> gd, gw, mu, al;
  explicit Derivatives(int64_t n) : gd(6 * n * n), gw(6 * n * n), mu(9), al(27) {}
  secondderiv::DensityDerivatives view(int64_t n) {
    return {foundation::Arr4(gd.data(), 3, n, n, 2), foundation::Arr4(gw.data(), 3, n, n, 2),
            foundation::Mat(mu.data(), 3, 3), foundation::Mat(al.data(), 3, 9)};
  }
};

// The half row blocks E1 + nuclear of every atom, kept to add E2 of either
// density route; hess (3N,3N) from them.
struct Rows {
  int64_t N;
  std::vector<double> base, hrow, gmurow, galrow, hess, dmu, dalpha;
  explicit Rows(int64_t natom)
      : N(natom), base(9 * N * N), hrow(9 * N * N), gmurow(9 * N), galrow(27 * N), hess(9 * N * N), dmu(9 * N),
        dalpha(27 * N) {}
  foundation::Mat block(std::vector<double>& v, int32_t i) {
    return foundation::Mat(v.data() + 9 * N * (i - 1), 3, 3 * N);
  }
  void assemble() {
    vibration::assemble_half(CArr3(hrow.data(), 3, 3 * N, N), CMat(gmurow.data(), 9, N), CMat(galrow.data(), 27, N),
                             {foundation::Mat(hess.data(), 3 * N, 3 * N), foundation::Mat(dmu.data(), 3 * N, 3),
                              foundation::Mat(dalpha.data(), 3 * N, 9)});
  }
  double h(int64_t r, int64_t c) const { return hess[(r - 1) + 3 * N * (c - 1)]; }
};

// E2 of atom i from its density derivatives into hrow = base + E2; gmurow.
void add_response(const State& s, const vibration::HessianMolecule& hm, vibration::DgmatStore store, int32_t i,
                  Derivatives& d, Rows& rows, double& e2_seconds) {
  const int64_t n = s.n(), N = s.m.natom;
  std::vector<double> e2(9 * N);
  const auto t0 = Clock::now();
  vibration::density_response_term(i, hm, CArr4(d.gd.data(), 3, n, n, 2), CArr4(d.gw.data(), 3, n, n, 2), store,
                                   vibration::Columns::half, foundation::Mat(e2.data(), 3, 3 * N));
  e2_seconds += seconds(t0, Clock::now());
  const foundation::Mat base = rows.block(rows.base, i), out = rows.block(rows.hrow, i);
  for (int64_t c = 1; c <= 3 * N; ++c)
    for (int k = 1; k <= 3; ++k) out(k, c) = e2[(k - 1) + 3 * (c - 1)] + base(k, c);
  std::copy(d.mu.begin(), d.mu.end(), rows.gmurow.begin() + 9 * (i - 1));
}

// Largest |row sum over atoms| per direction and largest asymmetry.
void sum_rules(const Rows& r, double& worst_sum, double& worst_asym) {
  const int64_t n3 = 3 * r.N;
  worst_sum = worst_asym = 0.0;
  for (int64_t row = 1; row <= n3; ++row)
    for (int l = 1; l <= 3; ++l) {
      double sum = 0.0;
      for (int64_t b = 1; b <= r.N; ++b) sum += r.h(row, 3 * (b - 1) + l);
      worst_sum = std::max(worst_sum, std::fabs(sum));
    }
  for (int64_t c = 1; c <= n3; ++c)
    for (int64_t row = 1; row <= n3; ++row) worst_asym = std::max(worst_asym, std::fabs(r.h(row, c) - r.h(c, row)));
}

// Water against psi4 1.3.2's analytic Hessian (eV/angstrom^2).
bool check_water(const Rows& r, const char* label) {
  struct Element {
    const char* name;
    int row, col;
    double ref;
  };
  const Element refs[] = {{"O yy", 2, 2, 76.30953},
                          {"O zz", 3, 3, 51.91279},
                          {"H1 yy", 5, 5, 41.34920},
                          {"H1 yz", 5, 6, -25.48282},
                          {"H1 zz", 6, 6, 24.00952}};
  bool ok = true;
  std::printf("   %s hess against psi4 (eV/A^2, within 1e-3):", label);
  for (const Element& e : refs) {
    const double d = r.h(e.row, e.col) - e.ref;
    ok = ok && std::fabs(d) <= 1.0e-3;
    std::printf(" %s %.5f (%+.1e)", e.name, r.h(e.row, e.col), d);
  }
  std::printf("\n   %s: %s\n", label, ok ? "PASS" : "FAIL");
  return ok;
}

// psi4 1.3.2's polarizability derivatives of W* (angstrom^2): the O z row
// and the H1 y row, galrow(k, i, j) of the atom.
bool check_water_raman(const std::vector<double>& galrows) {
  struct Element {
    const char* name;
    int atom, k, i, j;
    double ref;
  };
  const Element refs[] = {{"O z xx", 1, 3, 1, 1, -0.0844}, {"O z yy", 1, 3, 2, 2, 1.5107}, {"O z zz", 1, 3, 3, 3, 1.5191},
                          {"H1 y yy", 2, 2, 2, 2, 1.3473}, {"H1 y zz", 2, 2, 3, 3, 0.2800}, {"H1 y yz", 2, 2, 2, 3, -0.6598}};
  bool ok = true;
  std::printf("   dalpha against psi4 (A^2, within 2e-3):");
  for (const Element& e : refs) {
    const double v = galrows[27 * (e.atom - 1) + (e.k - 1) + 3 * (e.i - 1) + 9 * (e.j - 1)], d = v - e.ref;
    ok = ok && std::fabs(d) <= 2.0e-3;
    std::printf(" %s %.4f (%+.1e)", e.name, v, d);
  }
  std::printf("\n   dalpha: %s\n", ok ? "PASS" : "FAIL");
  return ok;
}

// The Raman bit on the stored route: the field response prepared once per
// Hessian, the nuclear derivatives of its two-electron matrices (dgpe,
// dgpee) per atom, and the coupled-perturbed rows again with the Raman
// terms; checked by the translational sums of galrow (and psi4 for water).
bool raman_split(const State& s, const secondderiv::CphfSystem& sys, const vibration::DgmatStore& store,
                 double t_cphf) {
  const int64_t n = s.n(), N = s.m.natom;
  auto t0 = Clock::now();
  const vibration::RamanField field =
      vibration::raman_preparation(s.field(sys.ints), sys.nalpha, sys.nbeta, sys.ints, sys.eorb, sys.corb);
  const double t_field = seconds(t0, Clock::now());
  const gradient::DirectBasis basis{sys.ints.pairs, sys.basis, sys.xyz};
  std::vector<double> galrows(27 * N), gd(6 * n * n), gw(6 * n * n), mu(9);
  double t_dgpe = 0.0, t_rows = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    t0 = Clock::now();
    const vibration::RamanFieldDerivatives d = vibration::raman_dgpe(i, basis, field.pe.data(), field.pee.data());
    t_dgpe += seconds(t0, Clock::now());
    secondderiv::RamanFieldInputs inputs = field.inputs();
    inputs.dgpe = d.dgpe.data();
    inputs.dgpee = d.dgpee.data();
    t0 = Clock::now();
    secondderiv::graddmtr_hf_cphf(i, 4, sys, CArr4(store.ptr(1, 1, 1, 1, i), 3, n, n, 2), inputs,
                                  {foundation::Arr4(gd.data(), 3, n, n, 2), foundation::Arr4(gw.data(), 3, n, n, 2),
                                   foundation::Mat(mu.data(), 3, 3),
                                   foundation::Arr3(galrows.data() + 27 * (i - 1), 3, 3, 3)});
    t_rows += seconds(t0, Clock::now());
  }
  double worst_sum = 0.0;
  for (int e = 0; e < 27; ++e) {
    double sum = 0.0;
    for (int64_t i = 0; i < N; ++i) sum += galrows[27 * i + e];
    worst_sum = std::max(worst_sum, std::fabs(sum));
  }
  const double extra = t_field + t_dgpe + t_rows - t_cphf;
  std::printf("   Raman bit +%.2f s: field response %.2f s, dgpe/dgpee %.2f s, CPHF with Raman terms %.2f s "
              "(%.2f s without); largest translational sum of dalpha %.1e A^2 (%s), peak memory %.3f GB\n",
              extra, t_field, t_dgpe, t_rows, t_cphf, worst_sum, worst_sum <= 1.0e-5 ? "ok" : "FAIL", peak_gb());
  std::fflush(stdout);
  return worst_sum <= 1.0e-5 && (N != 3 || check_water_raman(galrows));
}

bool run(const char* name, Molecule mol, int fallback_atoms) {
  State s(std::move(mol));
  const int64_t n = s.n(), N = s.m.natom;
  const vibration::HessianMolecule hm = s.hessian_view();
  const secondderiv::CphfSystem sys = s.system();
  const secondderiv::DisplacedSetup setup = s.displaced();
  std::printf("%-8s natom %lld  nbas %lld  E %.9f Eh  SCF %.2f s\n", name, static_cast<long long>(N),
              static_cast<long long>(n), s.energy, s.scf_seconds);
  std::fflush(stdout);

  // dgmat pre-pass.
  std::vector<double> store_data(6 * n * n * N);
  auto t0 = Clock::now();
  vibration::build_dgmat_store(hm, vibration::kHartreeFockXfrac,
                               foundation::View<double, 5>(store_data.data(), 3, n, n, 2, N));
  const double t_dgmat = seconds(t0, Clock::now());
  const vibration::DgmatStore store(store_data.data(), 3, n, n, 2, N);

  // E1 and the nuclear blocks of every atom.
  Rows rows(N);
  std::vector<double> g2(9 * N * N);
  std::vector<int32_t> all_rows(N);
  for (int32_t i = 1; i <= N; ++i) all_rows[i - 1] = i;
  t0 = Clock::now();
  secondderiv::second_derivative_energy(all_rows, hm.direct, hm.rho, vibration::kHartreeFockXfrac,
                                        foundation::Arr3(g2.data(), 9, N, N));
  double t_e1 = seconds(t0, Clock::now());
  for (int32_t i = 1; i <= N; ++i) {
    const foundation::Mat base = rows.block(rows.base, i);
    t0 = Clock::now();
    vibration::second_derivative_term(i, hm, vibration::kHartreeFockXfrac, vibration::Columns::half, base,
                                      {foundation::View<const double, 3>(g2.data(), 9, N, N), {}});
    t_e1 += seconds(t0, Clock::now());
    for (int32_t j = i; j <= N; ++j) {
      const vibration::Block3 b = vibration::scndenuc(i, j, sys.Zatom, sys.xyz);
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) base(k, 3 * (j - 1) + l) += b[k - 1][l - 1];
    }
  }

  // Coupled-perturbed density derivatives of all atoms in one joint solve
  // (the stored route: the finite-difference fallback only where it fails),
  // then E2 atom by atom.
  double t_cphf = 0.0, t_e2 = 0.0;
  int failed = 0;
  std::vector<Derivatives> d(N, Derivatives(n));
  std::vector<secondderiv::AtomRequest> requests;
  for (int32_t i = 1; i <= N; ++i) {
    Derivatives& di = d[i - 1];
    requests.push_back({i, CArr4(store.ptr(1, 1, 1, 1, i), 3, n, n, 2), {},
                        {foundation::Arr4(di.gd.data(), 3, n, n, 2), foundation::Arr4(di.gw.data(), 3, n, n, 2),
                         foundation::Mat(di.mu.data(), 3, 3), foundation::Arr3(di.al.data(), 3, 3, 3)}});
  }
  std::vector<int32_t> fails(N, 1);
  t0 = Clock::now();
  secondderiv::graddmtr_hf_cphf_atoms(0, sys, requests, fails.data());
  for (int32_t i = 1; i <= N; ++i)
    if (fails[i - 1] == 1) {
      ++failed;
      secondderiv::graddmtr_hf_fint(i, setup, sys.xyz, d[i - 1].view(n));
    }
  t_cphf += seconds(t0, Clock::now());
  for (int32_t i = 1; i <= N; ++i) add_response(s, hm, store, i, d[i - 1], rows, t_e2);
  rows.assemble();
  double worst_sum = 0.0, worst_asym = 0.0;
  sum_rules(rows, worst_sum, worst_asym);
  const double total = t_dgmat + t_e1 + t_cphf + t_e2;
  std::printf("   Hessian (CPHF) %.2f s: dgmat %.2f s, E1 %.2f s, CPHF %.2f s (%d atoms fell back), E2 %.2f s\n", total,
              t_dgmat, t_e1, t_cphf, failed, t_e2);
  std::printf("   shares: dgmat %.0f%%, E1 %.0f%%, CPHF %.0f%%, E2 %.0f%%; Hessian/SCF %.1f\n", 100 * t_dgmat / total,
              100 * t_e1 / total, 100 * t_cphf / total, 100 * t_e2 / total, total / s.scf_seconds);
  std::printf("   largest row sum %.1e eV/A^2, largest asymmetry %.1e eV/A^2, peak memory %.3f GB\n", worst_sum,
              worst_asym, peak_gb());
  std::fflush(stdout);
  bool ok = N != 3 || check_water(rows, "CPHF");
  ok = raman_split(s, sys, store, t_cphf) && ok;

  // The forced fallback: displaced in-core single points per atom.
  // Water: every atom; benzene: C1, H7, C2, H8, ... (fallback_atoms of them).
  std::vector<int32_t> chosen;
  if (N == 3)
    chosen = {1, 2, 3};
  else
    for (int32_t k = 0; k < std::min<int32_t>(fallback_atoms, N); ++k)
      chosen.push_back(k % 2 == 0 ? 1 + k / 2 : 7 + k / 2);
  double t_fd = 0.0, t_e2_fd = 0.0;
  std::vector<double> fd_times;
  for (int32_t i : chosen) {
    t0 = Clock::now();
    secondderiv::graddmtr_hf_fint(i, setup, sys.xyz, d[i - 1].view(n));
    const double t = seconds(t0, Clock::now());
    t_fd += t;
    fd_times.push_back(t);
    std::printf("   displaced SCFs of atom %d (Z %d): %.2f s\n", i, sys.Zatom(i), t);
    std::fflush(stdout);
    add_response(s, hm, store, i, d[i - 1], rows, t_e2_fd);
  }
  if (N == 3) {
    rows.assemble();
    std::printf("   Hessian (fallback forced) %.2f s: displaced SCFs %.2f s = %.1f x CPHF, peak memory %.3f GB\n",
                t_dgmat + t_e1 + t_fd + t_e2_fd, t_fd, t_fd / t_cphf, peak_gb());
    ok = check_water(rows, "fallback") && ok;
  } else {
    // Extrapolation per element: the mean time of the chosen atoms of each
    // element times its count in the molecule.
    double extrapolated = 0.0;
    for (int32_t z : {6, 1}) {
      double t = 0.0;
      int ran = 0, all = 0;
      for (size_t k = 0; k < chosen.size(); ++k)
        if (sys.Zatom(chosen[k]) == z) t += fd_times[k], ++ran;
      for (int32_t i = 1; i <= N; ++i) all += sys.Zatom(i) == z;
      if (ran > 0) extrapolated += t / ran * all;
    }
    std::printf("   displaced SCFs (fallback forced) on %zu of %lld atoms: %.2f s; extrapolated to all atoms\n"
                "   %.1f s = %.1f x CPHF (not run whole), peak memory %.3f GB\n",
                chosen.size(), static_cast<long long>(N), t_fd, extrapolated, extrapolated / t_cphf, peak_gb());
  }
  std::fflush(stdout);
  return ok;
}

// W_B3: psi4 1.3.2's b3lyp5/6-31G* minimum of water.
Molecule water_b3lyp() {
  return Molecule({8, 1, 1}, {0.0, 0.0, 0.125623885, 0.0, 0.761687288, -0.473361943, 0.0, -0.761687288, -0.473361943},
                  "6-31GxC", "B3LYP");
}

// The Kohn-Sham Hessian of W_B3 through the stored-integral entry, beside
// the displaced single points that it runs (six per atom), timed on their
// own through graddmtr_ks: the rest of the entry is second-derivative
// integrals and contractions.  The wave numbers (this program's masses,
// nothing projected) against psi4's differences of analytic gradients
// within 3 cm^-1 (the grids differ).
bool run_ks() {
  const State s(water_b3lyp());
  const Molecule& m = s.m;
  const auto& b = m.shells;
  const int64_t n = s.n(), N = m.natom, n3 = 3 * N;
  const scf::ScfSettings start{60, 0.7, 1.0e-6};
  const int32_t propmask = 0, npmax = grid::kMaxAtomicPoints, maxbf = scf_test::kMaxBfAtom, nopair = 0,
                ngrid = static_cast<int32_t>(m.ngrid);
  std::printf("W_B3 B3LYP natom %lld  nbas %lld  ngrid %d  E %.8f Eh  SCF %.2f s\n", static_cast<long long>(N),
              static_cast<long long>(n), ngrid, s.energy, s.scf_seconds);
  std::fflush(stdout);
  std::vector<double> gd(6 * n * n), gw(6 * n * n), mu(9), al(27), gxc(9 * N);
  auto t0 = Clock::now();
  for (int32_t i = 1; i <= N; ++i)
    graddmtr_ks(&i, &propmask, &start.maxiter, &start.ratio, &start.thresh, &kScf.maxiter, &kScf.ratio, &kScf.thresh,
                &kOvlpcut, &kDependcut, &maxbf, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind,
                m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas,
                m.a2sh.data(), &m.nshell, b.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(),
                m.pp2tp.data(), m.pq2i.data(), b.lmsh.data(), b.kcntr.data(), b.ncart.data(), b.lmncart.data(),
                b.cfcart.data(), b.expnt.data(), b.ccoef.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(),
                m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.theory.data(), gd.data(), gw.data(), mu.data(),
                al.data(), gxc.data());
  const double t_points = seconds(t0, Clock::now());
  std::vector<double> hess(n3 * n3), dmu(3 * n3), dalpha(9 * n3);
  t0 = Clock::now();
  hessian_mole(m.theory.data(), &propmask, &start.maxiter, &start.ratio, &start.thresh, &kScf.maxiter, &kScf.ratio,
               &kScf.thresh, &kOvlpcut, &kDependcut, &maxbf, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(),
               &m.nkind, m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta,
               &m.nbas, &m.north, &nopair, m.a2sh.data(), &m.nshell, b.shltyp.data(), m.sh2a.data(), &s.NofShPair,
               s.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), nullptr,
               b.lmsh.data(), b.kcntr.data(), b.ncart.data(), b.lmncart.data(), b.cfcart.data(), b.expnt.data(),
               b.ccoef.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &ngrid,
               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, m.rho.data(), m.qmt.data(), nullptr,
               nullptr, hess.data(), dmu.data(), dalpha.data());
  const double total = seconds(t0, Clock::now());
  std::printf("   Hessian (entry) %.2f s: displaced single points %.2f s (%.0f%%, %lld of them), second-derivative "
              "integrals and contractions %.2f s; Hessian/SCF %.1f, peak memory %.3f GB\n",
              total, t_points, 100 * t_points / total, static_cast<long long>(6 * N), total - t_points,
              total / s.scf_seconds, peak_gb());
  std::vector<double> matom(N), vibeig(n3), vibvec(n3 * n3);
  foundation::setmatom(CIVec(m.Z.data(), N), foundation::kAmuInElectronMasses, foundation::kElectronMass,
                       foundation::Vec(matom.data(), N));
  vibration::vibration(CIVec(m.Z.data(), N), CVec(matom.data(), N), CMat(hess.data(), n3, n3),
                       foundation::Vec(vibeig.data(), n3), foundation::Mat(vibvec.data(), n3, n3));
  const double refs[] = {1712.43, 3723.90, 3845.80};
  bool ok = true;
  std::printf("   wave numbers against psi4 (cm^-1, within 3):");
  for (int k = 0; k < 3; ++k) {
    const double nu = std::sqrt(vibeig[n3 - 3 + k]) / (2.0 * M_PI) * 1.0e8, d = nu - refs[k];
    ok = ok && std::fabs(d) <= 3.0;
    std::printf(" %.2f (%+.2f)", nu, d);
  }
  std::printf("\n   B3LYP: %s\n", ok ? "PASS" : "FAIL");
  std::fflush(stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "";
  const int fallback_atoms = argc > 2 ? std::atoi(argv[2]) : 2;
  bool ok = true;
  if (which.empty() || which == "water") ok = run("water", water(), 0) && ok;
  if (which.empty() || which == "benzene") ok = run("benzene", benzene(), fallback_atoms) && ok;
  if (which.empty() || which == "b3lyp") ok = run_ks() && ok;
  return ok ? 0 : 1;
}
