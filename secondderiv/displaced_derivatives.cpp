#include "secondderiv/displaced_derivatives.hpp"

#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "foundation/memory.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "foundation/warning_lines.hpp"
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
                           "last energy change %.6E eV, density change %.6E",
                           name, iatom, sign, "xyz"[k - 1], o.cycles, o.energy_change, o.density_change);
}

// Reals a displaced run holds beside its integrals (its grid's basis values
// are evaluated pass by pass): the one-electron and density matrices of the
// run and of its SCF, and the results of up to six runs that wait for their
// atom's (per n^2); the grid's points, weights and densities, and the
// exchange-correlation gradient's scratch (per point, and three more per
// atom).
constexpr double kRunMatrices = 100.0, kRunGridReals = 18.0;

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
  // reference geometry; every run holds integrals of its own beside them.
  const double integrals = foundation::ramvint(setup.nbas * (int64_t{setup.nbas} + 1) / 2);
  const double own = integrals + foundation::ramkohnsham(setup.ks.ngrid, setup.nbas);
  const double run = integrals + 8.0e-9 * (kRunMatrices * n * n + (kRunGridReals + 3.0 * setup.natom) * ngrid);
  const double fit = std::floor((setup.ramlimit - own) / run);
  return static_cast<int>(std::max(1.0, std::min<double>(fit, omp_get_max_threads())));
}

int atoms_side_by_side(int side_by_side) { return side_by_side / std::gcd(side_by_side, 6); }

void displaced_derivatives(scf::Method method, IntegralMode mode, const char* name, int32_t iatom,
                           const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out, int side_by_side) {
  displaced_derivatives(method, mode, name, std::span<const int32_t>(&iatom, 1), setup, xyz, {&out, 1}, side_by_side);
}

void displaced_derivatives(scf::Method method, IntegralMode mode, const char* name, std::span<const int32_t> atoms,
                           const DisplacedSetup& setup, CMat xyz, std::span<const DensityDerivatives> outs,
                           int side_by_side) {
  const bool ks = method == scf::Method::ks;
  // The atoms with a nucleus; the others get zero outputs without any SCF.
  std::vector<int32_t> moved;
  std::vector<const DensityDerivatives*> moved_out;
  for (size_t a = 0; a < atoms.size(); ++a) {
    const int32_t iatom = atoms[a];
    if (iatom < 1 || iatom > setup.natom)
      foundation::stop_with(std::string("Invalid atom in ") + name + ". iatom, natom =", iatom, setup.natom);
    const DensityDerivatives& out = outs[a];
    zero(out.gdmtr.data(), out.gdmtr.size());
    zero(out.gwmtr.data(), out.gwmtr.size());
    zero(out.gmurow.data(), out.gmurow.size());
    zero(out.galrow.data(), out.galrow.size());
    if (ks) zero(out.gxcrow.data(), out.gxcrow.size());
    if (setup.Zatom(iatom) == 0) continue;
    moved.push_back(iatom);
    moved_out.push_back(&out);
  }
  if (moved.empty()) return;
  if (side_by_side <= 0) side_by_side = side_by_side_runs(mode, setup);
  const int64_t n = setup.nbas, nn = n * n, runs = 6 * static_cast<int64_t>(moved.size());

  // Run r moves atom moved[r / 6] along axis (r % 6) / 2 of `axes`, by plus
  // for even r.  Along the axes of the grid's frame a displaced run keeps
  // what symmetry the molecule has on the grid: a Pi radical's hole, laid
  // along one of those axes, then lies in or across the plane of each bend,
  // where it stays, in every turn of the input.  Along axes at an angle to
  // the hole, its runs turned it by amounts that depended on where their SCF
  // stopped, and the bend came out over 1 cm^-1 apart between turns.
  const foundation::Frame& axes = setup.axes ? *setup.axes : foundation::kInputAxes;
  const int64_t ncoord = 3 * int64_t{setup.natom};
  std::vector<double> positions(runs * ncoord);
  for (int64_t r = 0; r < runs; ++r) {
    const Mat at(positions.data() + r * ncoord, 3, setup.natom);
    std::copy_n(xyz.data(), ncoord, at.data());
    const foundation::Vec3 axis = foundation::axis_of(axes, static_cast<int>(r % 6) / 2);
    const double step = r % 2 == 0 ? kDisplacement : -kDisplacement;
    for (int c = 0; c < 3; ++c) at(c + 1, moved[r / 6]) += step * axis[c];
  }
  // A run from the reference state at -h starts from 2 P(0) - P(+h), the
  // reference density carried on to second order in the step, and so needs
  // fewer cycles than from P(0).  It always waits for its +h run, so that its
  // start and result do not depend on how the runs are spread over threads.
  const bool from_reference = setup.reference.rho.data() != nullptr;
  const auto run = [&](int64_t r, PointBuffers& b, const PointBuffers& plus) {
    DisplacedSetup started = setup;
    std::vector<double> start;
    if (from_reference && r % 2 == 1) {
      start.resize(2 * nn);
      const double* p0 = setup.reference.rho.data();
      for (int64_t i = 0; i < 2 * nn; ++i) start[i] = 2.0 * p0[i] - plus.P[i];
      started.reference.rho = foundation::CArr3(start.data(), n, n, 2);
    }
    run_point(method, mode, name, started, CMat(positions.data() + r * ncoord, 3, setup.natom), moved[r / 6],
              static_cast<int32_t>(r % 6) / 2 + 1, r % 2 == 0 ? '+' : '-', b);
  };
  // One at a time, the runs of one direction share two buffers; side by
  // side every run has its own.
  const int64_t batch = side_by_side > 1 ? runs : 2;
  std::vector<PointBuffers> buffers;
  for (int64_t r = 0; r < batch; ++r)
    buffers.push_back(stop_on_allocation_failure(name, [&] { return PointBuffers(n, setup.natom); }));
  for (int64_t first = 0; first < runs; first += batch) {
    if (side_by_side == 1) {
      for (int64_t r = first; r < first + batch; ++r) run(r, buffers[r - first], buffers[(r - first) & ~int64_t{1}]);
    } else {
      // Each run collects its warning lines and any failure; both come out
      // in run order afterwards.  All +h runs are handed out before the -h
      // ones, so a -h run waits only for a run under way.
      std::vector<std::string> lines(runs);
      std::vector<std::exception_ptr> failures(runs);
      const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[runs]());
#pragma omp parallel for schedule(dynamic, 1) num_threads(side_by_side)
      for (int64_t i = 0; i < runs; ++i) {
        const int64_t r = i < runs / 2 ? 2 * i : 2 * (i - runs / 2) + 1;
        if (r % 2 == 1) done[r - 1].wait(false);
        const foundation::SerialPhase one_thread;
        const foundation::LineCollector collector;
        try {
          run(r, buffers[r], buffers[r & ~int64_t{1}]);
        } catch (...) {
          failures[r] = std::current_exception();
        }
        lines[r] = collector.lines();
        done[r] = true;
        done[r].notify_all();
      }
      for (int64_t r = 0; r < runs; ++r) {
        foundation::print_lines(lines[r]);
        if (failures[r]) std::rethrow_exception(failures[r]);
      }
    }
    // The difference along axis a adds its share a_k to the derivative
    // along each input axis k (along the input axes: to that axis alone).
    for (int64_t r = first; r < first + batch; r += 2) {
      const foundation::Vec3 axis = foundation::axis_of(axes, static_cast<int>(r % 6) / 2);
      const DensityDerivatives& out = *moved_out[r / 6];
      const PointBuffers &plus = buffers[r - first], &minus = buffers[r - first + 1];
      for (int32_t k = 1; k <= 3; ++k) {
        const double share = axis[k - 1];
        if (share == 0.0) continue;
        for (int32_t s = 1; s <= 2; ++s)
          for (int64_t nu = 1; nu <= n; ++nu)
            for (int64_t mu = 1; mu <= n; ++mu) {
              const int64_t i = (mu - 1) + n * (nu - 1) + nn * (s - 1);
              out.gdmtr(k, mu, nu, s) += share * ((plus.P[i] - minus.P[i]) / kDivisor);
              out.gwmtr(k, mu, nu, s) += share * ((plus.W[i] - minus.W[i]) / kDivisor);
            }
        for (int32_t c = 1; c <= 3; ++c) out.gmurow(k, c) += share * ((plus.mu[c - 1] - minus.mu[c - 1]) / kDivisor);
        if (raman_requested(setup.propmask))
          for (int32_t m = 1; m <= 9; ++m)
            out.galrow(k, m) += share * ((plus.polar[m - 1] - minus.polar[m - 1]) / kDivisor);
        if (ks)
          for (int64_t c = 1; c <= ncoord; ++c)
            out.gxcrow(k, c) += share * ((plus.xcgrad[c - 1] - minus.xcgrad[c - 1]) / kDivisor);
      }
    }
  }
  for (size_t a = 0; a < moved.size(); ++a)
    for (int32_t k = 1; k <= 3; ++k) moved_out[a]->gmurow(k, k) += static_cast<double>(setup.Zatom(moved[a]));
}

}  // namespace secondderiv
