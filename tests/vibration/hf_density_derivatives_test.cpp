// The integral-direct displaced-geometry routes against the stored ones, and
// their single points against the program's own molecule SCF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "secondderiv/secondderiv.h"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "vibration/vibration.h"

namespace {

// Feeds one water molecule to the Hartree-Fock displaced-geometry entry points twice, once with
// stored integrals and once with integral-direct ones, and compares the numbers. Two helpers turn
// the harness molecule into the long pointer lists; a flag picks the entry point and the filled
// buffers come back by value. Output buffers start from nonzero values where a zero result is
// expected, so a zero proves that it was written. The molecule's own SCF runs after the single
// points, and its energy, dipole and density then serve as the reference.
constexpr int32_t kMaxiter = 100, kPropmask = 0, kMaxBf = scf_test::kMaxBfAtom;
// The entry points take scalars by address, so these settings must be named objects; a literal in
// the call would not compile.
constexpr double kRatio = 0.7, kThresh = 1.0e-10;  // eV
// kDrctcut goes to the direct routines alone; the stored ones have the same argument order without
// it, so the two lists can't be swapped.
constexpr double kOvlpcut = 35.0, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;

struct Row {
  std::vector<double> gd, gw, mu, al;
  // gw copies gd, which works because gd is declared first. The size 6n² is three directions times
  // the 2n² of a density in Point: 13 basis functions give 1014 elements.
  explicit Row(int64_t n) : gd(6 * n * n, 7.0), gw(gd), mu(9, 7.0), al(27, 7.0) {}
};

// iatom counts from 1. The routines write straight through the vectors' pointers, so Row must have
// its full size before the call.
Row derivatives(const scf_test::Molecule& m, int32_t iatom, bool direct) {
  Row r(m.nbas);
  if (direct)
    graddmtr_hf_direct(&iatom, &kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBf,
                       &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                       m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                       m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                       m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                       m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), r.gd.data(),
                       r.gw.data(), r.mu.data(), r.al.data());
  else
    graddmtr_hf_fint(&iatom, &kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &kMaxBf, &m.natom,
                     m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                     m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                     m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                     m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                     m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), r.gd.data(), r.gw.data(),
                     r.mu.data(), r.al.data());
  return r;
}

struct Point {
  std::vector<double> gamma, rho, qmt;
  double etot[3], mu[3], polar[9];
  // rho and qmt copy gamma's zeros and so depend on gamma being declared before them.
  explicit Point(int64_t n) : gamma(2 * n * n), rho(gamma), qmt(gamma), etot{}, mu{} {
    std::fill_n(polar, 9, 1.0);  // the routines must zero it
  }
};

// Unlike derivatives(), this takes no atom: it is one SCF at the geometry held in m. With
// kPropmask 0 no polarizability is asked for.
Point single_point(const scf_test::Molecule& m, bool direct) {
  Point p(m.nbas);
  if (direct)
    hf_1point_direct(&kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBf, &m.natom,
                     m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                     m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                     m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                     m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                     m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), p.gamma.data(),
                     p.rho.data(), p.qmt.data(), p.etot, p.mu, p.polar);
  else
    hf_1point(&kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &kMaxBf, &m.natom, m.nbfatm.data(),
              m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(),
              &m.nalpha, &m.nbeta, &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tu.data(),
              m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
              m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
              p.gamma.data(), p.rho.data(), p.qmt.data(), p.etot, p.mu, p.polar);
  return p;
}

// b is indexed up to a's length, so it must be at least as long; two empty vectors give 0.
double max_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

// Deletes a file left by an earlier run; when there is none, std::remove fails and its result is
// ignored.
std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("hfdd_" + tag);
  std::remove(name.c_str());
  return name;
}

}  // namespace

TEST(HfDensityDerivatives, DirectRouteEqualsStoredRoute) {
  const scf_test::Molecule m = scf_test::water("6-31G", "HF");
  for (int32_t atom : {1, 2}) {
    const Row stored = derivatives(m, atom, false), direct = derivatives(m, atom, true);
    EXPECT_LT(max_difference(stored.gd, direct.gd), 1e-6) << "atom " << atom;   // 1/angstrom
    EXPECT_LT(max_difference(stored.gw, direct.gw), 1e-5) << "atom " << atom;   // eV/angstrom
    EXPECT_LT(max_difference(stored.mu, direct.mu), 1e-6) << "atom " << atom;   // e
    // Exact equality is right here: with kPropmask 0 the routine writes plain zeros over the 7.0
    // fill, with no rounding involved.
    EXPECT_EQ(direct.al, std::vector<double>(27, 0.0));
    // Without this, two routes that both returned zeros would pass the difference checks above.
    EXPECT_GT(*std::max_element(direct.gd.begin(), direct.gd.end()), 0.1);  // a real response
  }
}

TEST(HfDensityDerivatives, SinglePointsMatchTheMoleculeScf) {
  scf_test::Molecule m = scf_test::water("6-31G", "HF");
  const Point stored = single_point(m, false), direct = single_point(m, true);
  // Uses the cycle limit, ratio and threshold of the single points, so that both sides converge to
  // the same density.
  const double emol = m.run(temp_name("water.log"), temp_name("water.txt"), 10.0, {100, kRatio, kThresh});
  for (const Point* p : {&stored, &direct}) {
    // etot[0] is in eV and leaves out the nuclear repulsion, while emol is in hartree and includes
    // it; hence the subtraction and the division by kHartreeEv.
    EXPECT_NEAR(p->etot[0] / scf_test::kHartreeEv, emol - m.enuc / scf_test::kHartreeEv, 1e-9);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p->mu[c], m.edmele[c], 1e-7);
    EXPECT_LT(max_difference(p->rho, m.rho), 1e-7);
    for (double v : p->polar) EXPECT_EQ(v, 0.0);
  }
}
