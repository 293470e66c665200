#include "secondderiv/displaced_derivatives.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/stop.hpp"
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
  std::printf("Warning: %s: SCF of atom %d displaced along %c%c not converged in %d cycles; "
              "last energy change %.6E eV\n",
              name, iatom, sign, "xyz"[k - 1], o.cycles, o.energy_change);
  std::fflush(stdout);
}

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

void displaced_derivatives(scf::Method method, IntegralMode mode, const char* name, int32_t iatom,
                           const DisplacedSetup& setup, CMat xyz, const DensityDerivatives& out) {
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

  std::vector<double> plus_xyz(3 * int64_t{setup.natom}), minus_xyz(plus_xyz.size());
  const Mat xp(plus_xyz.data(), 3, setup.natom), xm(minus_xyz.data(), 3, setup.natom);
  PointBuffers plus = stop_on_allocation_failure(name, [&] { return PointBuffers(n, setup.natom); });
  PointBuffers minus = stop_on_allocation_failure(name, [&] { return PointBuffers(n, setup.natom); });
  for (int32_t k = 1; k <= 3; ++k) {
    foundation::posiplusmnus(k, iatom, kDisplacement, xyz, xp, xm);
    run_point(method, mode, name, setup, CMat(xp.data(), 3, setup.natom), iatom, k, '+', plus);
    run_point(method, mode, name, setup, CMat(xm.data(), 3, setup.natom), iatom, k, '-', minus);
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
      for (int64_t c = 1; c <= 3 * int64_t{setup.natom}; ++c)
        out.gxcrow(k, c) = (plus.xcgrad[c - 1] - minus.xcgrad[c - 1]) / kDivisor;
  }
}

}  // namespace secondderiv
