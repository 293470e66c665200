// Polarizability derivatives of displaced Hartree-Fock single points (the
// Raman bit of propmask).  Oracles: the tensor is symmetric, so the
// (k,xy)/(k,yx) pairs of galrow agree exactly; a rigid translation leaves the
// polarizability unchanged, so galrow summed over the atoms vanishes; the
// coupled-perturbed tensor of the stored route against the field SCFs of the
// integral-direct one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "secondderiv/secondderiv.h"
#include "tests/scf/molecule_harness.hpp"
#include "vibration/vibration.h"

namespace {

constexpr int32_t kMaxiter = 100, kMaxBf = scf_test::kMaxBfAtom;
constexpr double kRatio = 0.7, kThresh = 1.0e-10;  // eV
constexpr double kOvlpcut = 35.0, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;

// galrow (3,9) of one atom, with the other outputs as scratch.
std::vector<double> galrow(const scf_test::Molecule& m, int32_t iatom, int32_t propmask, bool direct) {
  const int64_t n = m.nbas;
  std::vector<double> gd(6 * n * n), gw(gd), mu(9), al(27, 7.0);
  if (direct)
    graddmtr_hf_direct(&iatom, &propmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBf,
                       &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                       m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                       m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                       m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                       m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), gd.data(), gw.data(),
                       mu.data(), al.data());
  else
    graddmtr_hf_fint(&iatom, &propmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &kMaxBf, &m.natom,
                     m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                     m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                     m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                     m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                     m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), gd.data(), gw.data(),
                     mu.data(), al.data());
  return al;
}

const scf_test::Molecule& water() {
  static const scf_test::Molecule m = scf_test::water("STO-3G", "HF");
  return m;
}

// The stored route's rows of every atom of STO-3G water.
const std::vector<std::vector<double>>& water_rows() {
  static const std::vector<std::vector<double>> rows = [] {
    std::vector<std::vector<double>> r;
    for (int32_t a = 1; a <= water().natom; ++a) r.push_back(galrow(water(), a, 4, false));
    return r;
  }();
  return rows;
}

}  // namespace

TEST(DisplacedRaman, PolarizabilityDerivativesAreSymmetricAndTranslationInvariant) {
  const auto& rows = water_rows();
  // m = 1..9 column-major: (yx, xy) = (2, 4), (zx, xz) = (3, 7), (zy, yz) = (6, 8).
  for (const auto& r : rows)
    for (int k = 0; k < 3; ++k)
      for (auto [a, b] : {std::pair{2, 4}, {3, 7}, {6, 8}}) EXPECT_EQ(r[k + 3 * (a - 1)], r[k + 3 * (b - 1)]);
  double largest = 0.0;
  for (int e = 0; e < 27; ++e) {
    double sum = 0.0;
    for (const auto& r : rows) sum += r[e];
    EXPECT_NEAR(sum, 0.0, 1e-5) << "element " << e;  // angstrom^2
    largest = std::max(largest, std::fabs(rows[0][e]));
  }
  EXPECT_GT(largest, 0.1);  // the oxygen row is a real response
  // Water in the yz plane: an x move of an in-plane atom changes only the
  // xy and xz elements to first order.
  for (int m : {1, 5, 6, 9}) EXPECT_NEAR(rows[1][0 + 3 * (m - 1)], 0.0, 1e-6) << "m " << m;
}

TEST(DisplacedRaman, DirectRouteAgreesWithTheStoredRoute) {
  const std::vector<double> stored = water_rows()[1], direct = galrow(water(), 2, 7, true);
  for (int e = 0; e < 27; ++e) EXPECT_NEAR(direct[e], stored[e], 2e-3) << "element " << e;  // angstrom^2
}

TEST(DisplacedRaman, PropmaskAboveSevenGivesZeroRows) {
  const std::vector<double> al = galrow(water(), 1, 8, false);
  EXPECT_TRUE(std::all_of(al.begin(), al.end(), [](double v) { return v == 0.0; }));
}
