// A free atom's mirror symmetry: a p-shell state turned by any rotation
// comes back onto the axes with no element between functions of different
// parities, and one octant of the atom's grid then gives the whole grid's
// exchange-correlation energy and potential.
#include "scf/atom_mirrors.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "foundation/elements.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/units.hpp"
#include "grid/atomic_grid.hpp"
#include "scf/atom_frame.hpp"
#include "scf/atom_states.hpp"
#include "scf/atom_system.hpp"
#include "scf/grid_basis.hpp"
#include "scf/start_potential.hpp"
#include "tests/scf/frame_rotation.hpp"

namespace {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::CVec;
using scf::Frame;

using scf_test::rotation;

// An element's free atom in B3LYP/6-31G* (six d): its Hartree-Fock state.
struct FreeAtomState {
  std::string basname = foundation::padded("6-31GxC", 20), theory = foundation::padded("B3LYP", 10);
  scf::AtomSystem sys;
  int64_t n;
  scf::StoredIntegrals stored;
  scf::TwoElectronSource src;
  std::vector<double> gamma, rho, qmt, vdx;
  double eele[3]{}, exc[3]{}, etot[3]{};

  explicit FreeAtomState(int32_t z)
      : sys(foundation::CField(basname.data(), 20), z, foundation::kBohr, 1.0e-6), n(sys.nbas()), stored(sys.stored()) {
    src.stored = &stored;
    gamma.assign(2 * n * n, 0.0);
    rho = qmt = vdx = gamma;
    const int32_t mult = foundation::hundsrule(z);
    const foundation::ElectronCounts e = foundation::nelectron(z, 0, mult);
    const scf::OneElectron one = sys.one();
    scf::hf_start_atom(basname.data(), z, mult, one, src, arr(gamma), arr(rho), arr(qmt));
    const scf::ScfControl c{scf::Kind::part, "hf_scf_part", 100, 0.5, 1.0e-9};
    scf::atom_hf_scf(sys.labels(e.nalpha, e.nbeta), c, src,
                     {one.S, one.T, one.Vne, one.north, one.X, sys.dipoles(), arr(gamma), arr(rho), arr(qmt),
                      arr(vdx), eele, exc, etot, nullptr});
  }
  Arr3 arr(std::vector<double>& v) const { return Arr3(v.data(), n, n, 2); }
  void turn(const Frame& R, std::vector<double>& P) const {
    scf::rotate_atom_block(R, sys.pp2tp(), sys.basis().lmsh, sys.basis().sh2a, 1, arr(P));
  }
  // The state's p shape turned onto the axes.
  void onto_axes(std::vector<double>& P) const {
    const Frame axes = scf::p_shape_axes(CArr3(P.data(), n, n, 2), sys.one().S, sys.pp2tp(), sys.basis().lmsh,
                                         sys.basis().sh2a, 1);
    turn(scf::onto_frame({1, 0, 0, 0, 1, 0, 0, 0, 1}, axes), P);
  }

  // The exchange-correlation potential (n,n,2) of the density P on the
  // element's grid, or on its octant with the functions' parities; its
  // energy in `energy`.
  std::vector<double> xc(const std::vector<double>& P, bool octant, double& energy) const {
    const int32_t z = sys.z();
    const int64_t whole = grid::nsmpl_atom(z, grid::Cores::first_row);
    std::vector<double> xyz(3 * whole), w(whole);
    grid::grid_atom(z, foundation::kBohr, xyz.data(), w.data(), grid::Cores::first_row);
    const scf::Parities parities = scf::function_parities(sys.pp2tp(), sys.basis().lmsh);
    if (octant) {
      scf::OctantGrid o = scf::octant_of(CMat(xyz.data(), 3, whole), CVec(w.data(), whole));
      EXPECT_FALSE(o.w.empty());
      xyz = std::move(o.xyz);
      w = std::move(o.w);
    }
    const int64_t ngrid = static_cast<int64_t>(w.size());
    const std::array<double, 3> origin{};
    const integrals::BasisView bv = sys.basis();
    const grid::ShellsOnAtoms on{CMat(origin.data(), 3, 1), sys.nbas(), sys.nshell(), bv.shltyp, bv.sh2a, bv.tp2pp,
                                 bv.lmsh, bv.kcntr, bv.expnt, bv.ccoef};
    scf::GridBasis values;
    values.place(on, CMat(xyz.data(), 3, ngrid), stored.NofPair, 100.0);
    std::vector<double> srho(8 * ngrid), none(2 * n * n, 0.0), out(2 * n * n);
    scf::KsGrid grid{sys.nshell(), sys.shpairflag(), sys.pp2tp(), ngrid, CVec(w.data(), ngrid), values.source(),
                     foundation::Mat(srho.data(), 8, ngrid), foundation::CField(theory.data(), 10)};
    if (octant) grid.parities = parities;
    std::vector<double> rho_in = P;
    const grid::BlockPlan plan = scf::ks_start(on, CMat(xyz.data(), 3, ngrid), grid, {}, src,
                                               CArr3(rho_in.data(), n, n, 2), true, false, arr(none), arr(out));
    double e[3]{};
    scf::xc_potential(grid, plan, 0.2, CArr3(none.data(), n, n, 2), arr(out), e);
    energy = e[0];
    return out;
  }
};

TEST(AtomMirrors, TurnedStateComesBackOntoTheAxes) {
  for (const int32_t z : {6, 8, 35}) {
    const FreeAtomState atom(z);
    const scf::Parities parities = scf::function_parities(atom.sys.pp2tp(), atom.sys.basis().lmsh);
    std::vector<double> P = atom.rho;
    atom.turn(rotation(0.83, {0.3, -1.0, 0.6}), P);
    EXPECT_GT(scf::mixed_parity_size(parities, CArr3(P.data(), atom.n, atom.n, 2)), 1.0e-2) << z;
    atom.onto_axes(P);
    EXPECT_LT(scf::mixed_parity_size(parities, CArr3(P.data(), atom.n, atom.n, 2)), 1.0e-8) << z;
  }
}

// C (a p pair), O and Br (p holes) with six d functions: the octant's
// energy and potential are the whole grid's; the potential's elements
// between different parities vanish on the whole grid as well.
TEST(AtomMirrors, OctantGivesTheWholeGridsEnergyAndPotential) {
  for (const int32_t z : {6, 8, 35}) {
    const FreeAtomState atom(z);
    std::vector<double> P = atom.rho;
    atom.turn(rotation(1.9, {1.0, 0.2, -0.4}), P);
    atom.onto_axes(P);
    const scf::Parities parities = scf::function_parities(atom.sys.pp2tp(), atom.sys.basis().lmsh);
    scf::drop_mixed_parity(parities, Arr3(P.data(), atom.n, atom.n, 2));
    double whole_energy = 0.0, octant_energy = 0.0;
    const std::vector<double> whole = atom.xc(P, false, whole_energy), octant = atom.xc(P, true, octant_energy);
    EXPECT_NEAR(octant_energy, whole_energy, 1.0e-10 * std::fabs(whole_energy)) << z;
    double largest = 0.0;
    for (size_t e = 0; e < whole.size(); ++e) {
      largest = std::max(largest, std::fabs(whole[e]));
      EXPECT_NEAR(octant[e], whole[e], 1.0e-10) << z << " element " << e;
    }
    EXPECT_GT(largest, 1.0) << z;
  }
}

// The octant of an element's grid weighs the whole grid; a grid turned off
// the axes, whose images are not its points, has none.
TEST(AtomMirrors, OctantOfTheGridAndOfATurnedOne) {
  for (const int32_t z : {1, 8, 35}) {
    const int64_t whole = grid::nsmpl_atom(z, grid::Cores::first_row);
    std::vector<double> xyz(3 * whole), w(whole);
    grid::grid_atom(z, foundation::kBohr, xyz.data(), w.data(), grid::Cores::first_row);
    const scf::OctantGrid o = scf::octant_of(CMat(xyz.data(), 3, whole), CVec(w.data(), whole));
    ASSERT_FALSE(o.w.empty()) << z;
    EXPECT_LT(static_cast<int64_t>(o.w.size()), whole / 5) << z;
    const double sum = std::accumulate(w.begin(), w.end(), 0.0), part = std::accumulate(o.w.begin(), o.w.end(), 0.0);
    EXPECT_NEAR(part, sum, 1.0e-12 * sum) << z;
    for (const double c : o.xyz) EXPECT_GE(c, 0.0);
    const Frame R = rotation(0.4, {1.0, 1.0, 0.3});
    for (int64_t p = 0; p < whole; ++p) {
      const double v[3] = {xyz[3 * p], xyz[3 * p + 1], xyz[3 * p + 2]};
      for (int k = 0; k < 3; ++k) xyz[3 * p + k] = R[k] * v[0] + R[k + 3] * v[1] + R[k + 6] * v[2];
    }
    EXPECT_TRUE(scf::octant_of(CMat(xyz.data(), 3, whole), CVec(w.data(), whole)).w.empty()) << z;
  }
}

}  // namespace
