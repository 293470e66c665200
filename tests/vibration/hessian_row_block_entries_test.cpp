// The exported row blocks assembled by hand equal the Hessian entries: the
// argument lists of the stored and direct members, the half and full
// assemblies, and the split of a block into its terms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid/atomic_grid.hpp"
#include "tests/vibration/hessian_fixture.hpp"
#include "vibration/hessian_driver.hpp"
#include "vibration/vibration.h"

namespace {

using hessian_test::HessianState;
using hessian_test::Molecule;
using hessian_test::StoredState;

// The exported entries take scalars by address, so these need to be named objects and not
// literals. With kPropmask 0 no polarizability derivatives are asked for, which is why galrow and
// dalpha are passed on but not compared below.
constexpr int32_t kMaxBfAtom = 39, kNpMax = grid::kMaxAtomicPoints, kPropmask = 0, kNgrid = 0;
constexpr double kOvlpcut = 1.0e20, kDrctcut = 1.0e-12, kDependcut = 1.0e-6;
const int32_t kMaxiter = 200;
// The row members and the entries must run with the same settings. Otherwise the displaced SCFs of
// the direct route would differ by more than convergence noise, and its tolerances below would no
// longer hold.
const double kRatio = 1.0, kThresh = 1.0e-11;

struct Water {
  Molecule m = scf_test::water("STO-3G", "HF");
  // Converging here guarantees that the density, pair flags and one-electron integrals exist
  // before HessianState and StoredState read them.
  Water() { hessian_test::converge(m); }
};

// Rows of every atom (hrow (3,3N,N), gmurow (9,N), galrow (27,N)).
struct Rows {
  // The fill of -1.0 makes an element that a member fails to write show up as a mismatch instead
  // of passing as a zero.
  std::vector<double> hrow, gmurow, galrow;
  explicit Rows(int32_t N) : hrow(9 * N * N, -1.0), gmurow(9 * N, -1.0), galrow(27 * N, -1.0) {}
  // Atoms count from 1 and their blocks lie one after another, 9N values each. For water (N = 3),
  // atom 2 starts at offset 27 of the 81 in hrow, and its 3 x 9 block is stored column by column.
  double* h(int32_t i, int32_t N) { return &hrow[9 * N * (i - 1)]; }
  double* mu(int32_t i) { return &gmurow[9 * (i - 1)]; }
  double* al(int32_t i) { return &galrow[27 * (i - 1)]; }
};

TEST(HessianRowBlockEntries, AssembledRowsEqualTheEntries) {
  const Water w;
  const Molecule& m = w.m;
  const HessianState st(m);
  // Takes its kept shell pairs from st, so both must describe the same geometry and are passed
  // together to the stored members.
  const StoredState ints(st);
  const int32_t N = m.natom, n3 = 3 * N;
  const int64_t n = m.nbas;
  std::vector<double> store(6 * n * n * N);
  // Filled once before the loop, because the store covers all atoms and both the stored and the
  // direct members read it. The size 6 n n N is the product of the view's extents 3, n, n, 2 and
  // N.
  vibration::build_dgmat_store(st.view(), 1.0, foundation::View<double, 5>(store.data(), 3, n, n, 2, N));
  const std::string theory = foundation::padded("HF", 10);

  Rows stored(N), direct(N);
  for (int32_t i = 1; i <= N; ++i) {
    scndemol_hf(&i, &kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &kMaxBfAtom, &N,
                m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &ints.NofPair, &m.nshell,
                m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(),
                m.tp2pp.data(), m.pq2i.data(), ints.bapairmap.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(),
                m.shells.ccoef.data(), ints.Vint.data(), m.dipint.data(), m.S.data(), m.rho.data(), m.qmt.data(),
                ints.eorb.data(), ints.corb.data(), store.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, stored.h(i, N), stored.mu(i), stored.al(i));
    // The half member leaves the columns of atoms before i to the mirrored blocks, so these rows
    // can only be assembled by hrow2hess_half.
    scndemol_hf_direct_half(&i, &kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut, &kDependcut,
                            &kMaxBfAtom, &N, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(),
                            m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas,
                            &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(),
                            m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(),
                            m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
                            m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), m.rho.data(),
                            m.qmt.data(), store.data(), direct.h(i, N), direct.mu(i), direct.al(i));
  }

  // The stored full rows split into E1 + E2 + nuclear for atom 2.
  const int32_t two = 2;
  std::vector<double> e1(9 * N), e2(9 * N), mu(9), al(27);
  // E1 is taken at fixed density, so it needs rho and qmt but neither stored integrals nor
  // orbitals.
  scndeele1_hf(&two, &N, m.Z.data(), m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
               &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
               m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),
               m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &kOvlpcut, m.rho.data(),
               m.qmt.data(), e1.data());
  // E2 carries the response of the density, hence the stored integrals and orbitals in its
  // arguments. The same response yields the dipole row, which is why mu is an output here and not
  // of E1.
  scndeele2_hf(&two, &kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDependcut, &kMaxBfAtom, &N,
               m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(), m.rhoatom.data(),
               m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &ints.NofPair, &m.nshell, m.shells.shltyp.data(),
               m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
               ints.bapairmap.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
               m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
               ints.Vint.data(), m.dipint.data(), m.S.data(), m.rho.data(), ints.eorb.data(), ints.corb.data(),
               store.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, e2.data(),
               mu.data(), al.data());
  for (int32_t j = 1; j <= N; ++j) {
    double nuc[9];
    // Gives one 3 x 3 block per atom pair, including j = 2 itself, so the loop has to visit every
    // j to complete the row.
    scndenuc(&two, &j, &N, m.Z.data(), m.xyz.data(), nuc);
    for (int l = 1; l <= 3; ++l)
      for (int k = 1; k <= 3; ++k) {
        // Row k, column (j,l) of the 3 x 3N block. For k = 2, j = 2, l = 3 this is 1 + 3 * 5 = 16,
        // matched with element 1 + 3 * 2 = 7 of nuc.
        const int64_t x = (k - 1) + 3 * (3 * (j - 1) + l - 1);
        EXPECT_NEAR(stored.h(2, N)[x], (e2[x] + e1[x]) + nuc[(k - 1) + 3 * (l - 1)], 1e-8) << x;
      }
  }
  for (int x = 0; x < 9; ++x) EXPECT_NEAR(stored.mu(2)[x], mu[x], 1e-10);

  // Full rows through hrow2hess, half rows through hrow2hess_half, against
  // the entries.
  std::vector<double> hs(n3 * n3), hd(n3 * n3), dmu_s(3 * n3), dmu_d(3 * n3);
  hrow2hess(&N, stored.hrow.data(), hs.data());
  // The two assemblers are not interchangeable: averaging a half block with its transpose would
  // turn an off-diagonal 10 whose mirror element is 0 into 5.
  hrow2hess_half(&N, direct.hrow.data(), hd.data());
  // Reorders the per-atom 3 x 3 blocks into the (3N,3) layout of dmu. Atom 2, direction 1,
  // component 3 moves from offset 9 + 6 = 15 to 3 + 18 = 21.
  rowgradmu(&N, stored.gmurow.data(), dmu_s.data());
  rowgradmu(&N, direct.gmurow.data(), dmu_d.data());
  std::vector<double> hess(n3 * n3), dmu(3 * n3), dalpha(9 * n3), hess_d(n3 * n3), dmu_dd(3 * n3);
  hessian_mole(theory.data(), &kPropmask, &kMaxiter, &kRatio, &kThresh, &kMaxiter, &kRatio, &kThresh, &kOvlpcut,
               &kDependcut, &kMaxBfAtom, &N, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(),
               m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.north,
               &ints.NofPair, m.a2sh.data(), &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair,
               st.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pp2tp.data(), m.pq2i.data(),
               ints.bapairmap.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
               m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
               &kNpMax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(), m.naccmpt.data(), &kNgrid, m.X.data(),
               m.S.data(), m.T.data(), m.Vne.data(), m.dipint.data(), ints.Vint.data(), m.gamma.data(),
               m.rho.data(), m.qmt.data(), ints.eorb.data(), ints.corb.data(), hess.data(), dmu.data(),
               dalpha.data());
  hf_hessian_direct_mole(&kPropmask, &kMaxiter, &kRatio, &kThresh, &kOvlpcut, &kDrctcut, &kDependcut, &kMaxBfAtom,
                         &N, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
                         m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, &m.nshell,
                         m.shells.shltyp.data(), m.sh2a.data(), &st.NofShPair, st.shpairlist.data(), m.tu.data(),
                         m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(),
                         m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                         m.shells.expnt.data(), m.shells.ccoef.data(), m.rho.data(), m.qmt.data(), hess_d.data(),
                         dmu_dd.data(), dalpha.data());
  // Averaging and mirroring differ by half the asymmetry of B: 2.0001 above the diagonal and
  // 2.0000 below give 2.00005 against 2.0001, a gap that 1e-4 still allows.
  for (int64_t x = 0; x < n3 * n3; ++x) {
    EXPECT_NEAR(hs[x], hess[x], 1e-4) << x;  // (B + B^T)/2 against the mirrored upper triangle
    // Two sets of displaced SCFs: equal to the density criterion of the SCF.
    EXPECT_NEAR(hd[x], hess_d[x], 1e-3) << x;
  }
  for (int64_t x = 0; x < 3 * n3; ++x) {
    // Dipole rows are only reordered, not symmetrized, so the stored route must agree almost to
    // rounding.
    EXPECT_NEAR(dmu_s[x], dmu[x], 1e-10) << x;
    // Looser than the stored check, since the direct derivatives come from separately converged
    // displaced SCFs.
    EXPECT_NEAR(dmu_d[x], dmu_dd[x], 1e-5) << x;
  }
}

}  // namespace
