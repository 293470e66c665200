// The Hessian entries with a molecule-type name (hessian, hessian_direct) and
// the generic ones (moltype null) on a converged molecule, with the settings
// of the displaced single points used throughout the vibration tests.
#pragma once

#include <string>
#include <vector>

#include "grid/atomic_grid.hpp"
#include "foundation/elements.hpp"
#include "foundation/fixed_text.hpp"
#include "tests/foundation/named_molecules.hpp"
#include "tests/vibration/hessian_fixture.hpp"
#include "vibration/vibration.h"

namespace catalogue_test {

using hessian_test::HessianState;
using hessian_test::Molecule;
using hessian_test::StoredState;

// Output arrays of one Hessian call: 3N x 3N, 3N x 3 and 3N x 9 values, so 81, 27 and 81 for three
// atoms. They start at -1 rather than 0, so that an element the call leaves unwritten is not
// mistaken for a derivative that vanishes.
struct Result {
  std::vector<double> hess, dmu, dalpha;
  explicit Result(int32_t natom) : hess(9 * natom * natom, -1.0), dmu(9 * natom, -1.0), dalpha(27 * natom, -1.0) {}
};

// The entries take their arguments by address, so these settings are named objects rather than
// literals at the call.
inline constexpr int32_t kMaxBfAtom = 39, kNpMax = grid::kMaxAtomicPoints, kMaxiter = 200;
inline constexpr double kOvlpcut = 1.0e20, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;
inline constexpr double kRatio = 1.0, kThresh = 1.0e-11;

// hessian (moltype given) or hessian_mole (moltype null), integrals in core.
inline Result stored(const HessianState& st, const StoredState& ints, const std::string& method,
                     const char* moltype, int32_t propmask) {
  const Molecule& m = st.m;
  // Names are passed as blank-padded fields of fixed width, 10 for the method and 20 for the type.
  // With a null moltype the type field is blank and is not passed on.
  const std::string theory = foundation::padded(method, 10), type = foundation::padded(moltype ? moltype : "", 20);
  // A local copy in int32_t, since its address is passed and must point to an integer of that
  // width.
  const int32_t ngrid = static_cast<int32_t>(m.ngrid);
  Result r(m.natom);
  // The two entries differ only in their leading name arguments. These go in head, and the long
  // common list is written once; its order must match the entries' parameter lists exactly. The
  // iteration limit, ratio and threshold are passed twice in a row with the same values.
  auto call = [&](auto entry, auto... head) {
    entry(head..., &propmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut,
          &kMaxBfAtom, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
          m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.north, &ints.NofPair, m.a2sh.data(),
          &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(),
          m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), ints.bapairmap.data(), m.shells.lmsh.data(),
          m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
          m.shells.expnt.data(), m.shells.ccoef.data(), &kNpMax, m.sxyzpt.data(), m.wghtpt.data(),
          m.nsmplpt.data(), m.naccmpt.data(), &ngrid, m.X.data(), m.S.data(), m.T.data(), m.Vne.data(),
          m.dipint.data(), ints.Vint.data(), m.gamma.data(), m.rho.data(), m.qmt.data(), ints.eorb.data(),
          ints.corb.data(), r.hess.data(), r.dmu.data(), r.dalpha.data());
  };
  // A null moltype selects the generic entry, which takes the method name alone.
  if (moltype)
    call(hessian, theory.data(), type.data());
  else
    call(hessian_mole, theory.data());
  return r;
}

// hessian_direct or hessian_direct_mole.
inline Result direct(const HessianState& st, const std::string& method, const char* moltype, int32_t propmask) {
  const Molecule& m = st.m;
  const std::string theory = foundation::padded(method, 10), type = foundation::padded(moltype ? moltype : "", 20);
  const int32_t ngrid = static_cast<int32_t>(m.ngrid);
  Result r(m.natom);
  // Unlike the call in stored, this list has kDrctcut after kOvlpcut and carries no integral
  // arrays, orbitals or orbital energies: the converged state enters through the densities rho and
  // qmt.
  auto call = [&](auto entry, auto... head) {
    entry(head..., &propmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut,
          &kDependcut, &kMaxBfAtom, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(),
          m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, m.a2sh.data(),
          &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(),
          m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
          m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(),
          m.shells.ccoef.data(), &kNpMax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(),
          &ngrid, m.rho.data(), m.qmt.data(), r.hess.data(), r.dmu.data(), r.dalpha.data());
  };
  if (moltype)
    call(hessian_direct, theory.data(), type.data());
  else
    call(hessian_direct_mole, theory.data());
  return r;
}

// A converged molecule of a builder sample (H3+ with its charge).
inline Molecule converged(const test_molecules::AtomSet& a, const std::string& basis, const std::string& method,
                          int32_t charge = 0) {
  // The constructor counts the electrons of the neutral molecule: H3 as a
  // doublet, then the cation's counts.
  Molecule m(a.Z, a.xyz, basis, method, charge != 0 ? 2 : 1);
  // The counts must be replaced before the SCF below runs. For H3+, zsum = 3 with charge 1 leaves
  // two electrons, a singlet with one alpha and one beta. The doublet start suits a neutral
  // molecule with an odd electron count, whatever the nonzero charge.
  if (charge != 0) {
    int32_t zsum = 0;
    for (int32_t z : a.Z) zsum += z;
    const auto counts = foundation::nelectron(zsum, charge, 1);
    m.charge = charge;
    m.mult = 1;
    m.nalpha = counts.nalpha;
    m.nbeta = counts.nbeta;
  }
  if (method == "HF") {
    hessian_test::converge(m);
  } else {  // the Kohn-Sham SCF after the Hartree-Fock start, as tight
    // Both names are the same on every call within a process, so the files are removed after the
    // run and the next molecule does not meet them.
    const std::string log = testing_support::scratch_path("cat_log"), txt = testing_support::scratch_path("cat_txt");
    ::testing::internal::CaptureStdout();
    // The run's printout is captured and dropped to keep the test output readable. The two equal
    // settings make both SCF stages converge tightly.
    m.run(log, txt, 10.0, hessian_test::kTight, hessian_test::kTight);
    ::testing::internal::GetCapturedStdout();
    std::remove(log.c_str());
    std::remove(txt.c_str());
  }
  return m;
}

// Largest elementwise deviation, in the units of the arrays. The loop follows the length of a, so
// b must have at least as many elements; empty input gives 0.
inline double max_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

// Largest magnitude: {-3, 2} gives 3. Starting from 0 is enough because magnitudes are not
// negative, and it is also the result for an empty array.
inline double max_abs(const std::vector<double>& a) {
  double d = 0.0;
  for (double v : a) d = std::max(d, std::abs(v));
  return d;
}

}  // namespace catalogue_test
