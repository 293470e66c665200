#include "secondderiv/displaced_derivatives.hpp"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "foundation/memory.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "foundation/warning_lines.hpp"
#include "foundation/working_set.hpp"
#include "secondderiv/allocation_guard.hpp"

namespace secondderiv {

namespace {

// P, W and gamma of one displaced run, with its records and the
// exchange-correlation gradients (3,natom) of a Kohn-Sham run.
struct PointBuffers {
  std::vector<double> P, W, gamma, xcgrad;
  std::array<double, 3> etot{}, mu{}, eele{}, exc{};
  std::array<double, 9> polar{};
  PointBuffers(int64_t n, int64_t natom) : P(2 * n * n), W(2 * n * n), gamma(2 * n * n), xcgrad(3 * natom) {}
};

void zero(double* p, int64_t count) { std::fill_n(p, count, 0.0); }

void run_point(scf::Method method, IntegralMode mode, const char* name, const DisplacedSetup& setup, CMat xyz,
               int32_t iatom, int32_t k, char sign, PointBuffers& b) {
  const int64_t n = setup.nbas;
  const scf::ScfOutcome o = single_point(method, mode, name, setup, xyz,
                                         {Arr3(b.gamma.data(), n, n, 2), Arr3(b.P.data(), n, n, 2),
                                          Arr3(b.W.data(), n, n, 2), b.etot.data(), b.mu.data(),
                                          Mat(b.polar.data(), 3, 3), b.eele.data(), b.exc.data(),
                                          Mat(b.xcgrad.data(), 3, setup.natom)});
  if (o.converged) return;
  foundation::warning_line("Warning: %s: SCF of atom %d displaced along %c%c not converged in %d cycles; "
                           "last energy change %.6E eV",
                           name, iatom, sign, "xyz"[k - 1], o.cycles, o.energy_change);
}

// Reals a displaced run holds beside its integrals and its grid's basis
// values: the one-electron and density matrices of the run and of its SCF
// (per n^2), the grid's points, weights and densities (per point).
constexpr double kRunMatrices = 64.0, kRunGridReals = 12.0;

}  // namespace

std::vector<double> reference_field_shifts(IntegralMode mode, const DisplacedSetup& setup, CMat xyz) {
  const char* name = mode == IntegralMode::stored ? "graddmtr_ks" : "graddmtr_ks_direct";
  const int64_t n = setup.nbas;
  PointBuffers b = stop_on_allocation_failure(name, [&] { return PointBuffers(n, setup.natom); });
  std::vector<double> shifts = stop_on_allocation_failure(name, [&] { return std::vector<double>(12 * n * n); });
  single_point(scf::Method::ks, mode, name, setup, xyz,
               {Arr3(b.gamma.data(), n, n, 2), Arr3(b.P.data(), n, n, 2), Arr3(b.W.data(), n, n, 2), b.etot.data(),
                b.mu.data(), Mat(b.polar.data(), 3, 3), b.eele.data(), b.exc.data(),
                Mat(b.xcgrad.data(), 3, setup.natom), Arr4(shifts.data(), n, n, 2, 6)});
  return shifts;
}

int side_by_side_runs(IntegralMode mode, const DisplacedSetup& setup) {
  if (mode == IntegralMode::direct || setup.ramlimit <= 0.0 || omp_in_parallel()) return 1;
  const double n = setup.nbas, ngrid = static_cast<double>(setup.ks.ngrid);
  // The job holds the stored integrals and the grid's basis values of the
  // reference geometry; every run holds its own beside them.
  const double own = foundation::ramvint(setup.nbas * (int64_t{setup.nbas} + 1) / 2) +
                     foundation::ramkohnsham(setup.ks.ngrid, setup.nbas);
  const double run = own + 8.0e-9 * (kRunMatrices * n * n + kRunGridReals * ngrid);
  const double fit = std::floor((setup.ramlimit - own) / run);
  return static_cast<int>(std::clamp(std::min<double>(fit, omp_get_max_threads()), 1.0, 6.0));
}

void displaced_derivatives(scf::Method method, IntegralMode mode, const char* name, int32_t iatom,
                           const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out, int side_by_side) {
  if (iatom < 1 || iatom > setup.natom)
    foundation::stop_with(std::string("Invalid atom in ") + name + ". iatom, natom =", iatom, setup.natom);
  const int64_t n = setup.nbas, nn = n * n;
  zero(out.gdmtr.data(), out.gdmtr.size());
  zero(out.gwmtr.data(), out.gwmtr.size());
  zero(out.gmurow.data(), out.gmurow.size());
  zero(out.galrow.data(), out.galrow.size());
  const bool ks = method == scf::Method::ks;
  if (ks) zero(out.gxcrow.data(), out.gxcrow.size());
  const int32_t Z = setup.Zatom(iatom);
  if (Z == 0) return;
  if (side_by_side <= 0) side_by_side = side_by_side_runs(mode, setup);
  side_by_side = std::min(side_by_side, 6);

  // Run p (0..5) moves the atom along direction p/2 + 1, by plus for even p.
  const int64_t ncoord = 3 * int64_t{setup.natom};
  std::vector<double> positions(6 * ncoord);
  for (int32_t k = 1; k <= 3; ++k)
    foundation::posiplusmnus(k, iatom, kDisplacement, xyz, Mat(positions.data() + (2 * k - 2) * ncoord, 3, setup.natom),
                             Mat(positions.data() + (2 * k - 1) * ncoord, 3, setup.natom));
  const auto run = [&](int p, PointBuffers& b) {
    run_point(method, mode, name, setup, CMat(positions.data() + p * ncoord, 3, setup.natom), iatom, p / 2 + 1,
              p % 2 == 0 ? '+' : '-', b);
  };
  // One at a time, the runs of one direction share two buffers; side by
  // side every run has its own.
  const int batch = side_by_side > 1 ? 6 : 2;
  std::vector<PointBuffers> buffers;
  for (int p = 0; p < batch; ++p)
    buffers.push_back(stop_on_allocation_failure(name, [&] { return PointBuffers(n, setup.natom); }));
  for (int first = 0; first < 6; first += batch) {
    if (side_by_side == 1) {
      for (int p = first; p < first + batch; ++p) run(p, buffers[p - first]);
    } else {
      // Each run collects its warning lines and any failure; both come out
      // in run order afterwards.
      std::array<std::string, 6> lines;
      std::array<std::exception_ptr, 6> failures;
#pragma omp parallel for schedule(dynamic, 1) num_threads(side_by_side)
      for (int p = 0; p < 6; ++p) {
        const foundation::SerialPhase one_thread;
        const foundation::LineCollector collector;
        try {
          run(p, buffers[p]);
        } catch (...) {
          failures[p] = std::current_exception();
        }
        lines[p] = collector.lines();
      }
      for (int p = 0; p < 6; ++p) {
        foundation::print_lines(lines[p]);
        if (failures[p]) std::rethrow_exception(failures[p]);
      }
    }
    for (int p = first; p < first + batch; p += 2) {
      const int32_t k = p / 2 + 1;
      const PointBuffers &plus = buffers[p - first], &minus = buffers[p - first + 1];
      for (int32_t s = 1; s <= 2; ++s)
        for (int64_t nu = 1; nu <= n; ++nu)
          for (int64_t mu = 1; mu <= n; ++mu) {
            const int64_t i = (mu - 1) + n * (nu - 1) + nn * (s - 1);
            out.gdmtr(k, mu, nu, s) = (plus.P[i] - minus.P[i]) / kDivisor;
            out.gwmtr(k, mu, nu, s) = (plus.W[i] - minus.W[i]) / kDivisor;
          }
      for (int32_t c = 1; c <= 3; ++c) out.gmurow(k, c) = (plus.mu[c - 1] - minus.mu[c - 1]) / kDivisor;
      out.gmurow(k, k) += static_cast<double>(Z);
      if (raman_requested(setup.propmask))
        for (int32_t m = 1; m <= 9; ++m) out.galrow(k, m) = (plus.polar[m - 1] - minus.polar[m - 1]) / kDivisor;
      if (ks)
        for (int64_t c = 1; c <= ncoord; ++c) out.gxcrow(k, c) = (plus.xcgrad[c - 1] - minus.xcgrad[c - 1]) / kDivisor;
    }
  }
}

}  // namespace secondderiv
