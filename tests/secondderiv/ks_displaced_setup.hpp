// The setup and the output rows of Kohn-Sham displaced runs of a test molecule: its own grid
// (tests/vibration/coarse_grid.hpp makes it cheap), the Hartree-Fock start's
// settings, and the Raman bit when propmask asks for it.
#pragma once

#include <vector>

#include "grid/atomic_grid.hpp"
#include "secondderiv/displaced_derivatives.hpp"
#include "secondderiv/displaced_single_point.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace ks_displaced_test {

inline constexpr double kRatio = 0.7, kThresh = 1.0e-10;  // eV

inline secondderiv::DisplacedSetup ks_setup(const scf_test::Molecule& m, int32_t ks_maxiter, int32_t propmask = 4) {
  using foundation::CIMat;
  using foundation::CIVec;
  constexpr int64_t npmax = grid::kMaxAtomicPoints;
  const int64_t nshpair = int64_t{m.nshell} * (m.nshell + 1) / 2, b = scf_test::kMaxBfAtom;
  const secondderiv::KohnShamSetup ks{ks_maxiter,
                                      kRatio,
                                      kThresh,
                                      m.theory.data(),
                                      CIMat(m.a2sh.data(), 2, m.natom),
                                      CIMat(m.pp2tp.data(), 2, m.nbas),
                                      foundation::CArr3(m.sxyzpt.data(), 3, npmax, m.nkind),
                                      foundation::CMat(m.wghtpt.data(), npmax, m.nkind),
                                      CIVec(m.nsmplpt.data(), m.natom),
                                      CIVec(m.naccmpt.data(), m.natom),
                                      m.ngrid};
  return {propmask, 100, kRatio, kThresh, 35.0, 0.0, 1.0e-6, m.natom, CIVec(m.nbfatm.data(), m.natom),
          CIVec(m.Z.data(), m.natom), CIVec(m.kind.data(), m.natom), CIVec(m.bfoff.data(), m.natom),
          scf::CArr4(m.rhoatom.data(), b, b, 2, m.nkind), scf::CArr4(m.qmtatom.data(), b, b, 2, m.nkind), m.nalpha,
          m.nbeta, m.nbas, m.basis_view(), CIMat(m.tu.data(), 2, nshpair), CIMat(m.pq2i.data(), m.nbas, m.nbas), ks};
}

// gdmtr, gwmtr, gmurow, galrow and gxcrow of one atom, every element set to
// 7 until a route writes it.
struct Rows {
  std::vector<double> gd, gw, mu, al, gxc;
  Rows(int64_t n, int64_t natom) : gd(6 * n * n, 7.0), gw(gd), mu(9, 7.0), al(27, 7.0), gxc(9 * natom, 7.0) {}
  secondderiv::DensityDerivatives view(int64_t n, int64_t natom) {
    return {foundation::Arr4(gd.data(), 3, n, n, 2), foundation::Arr4(gw.data(), 3, n, n, 2),
            foundation::Mat(mu.data(), 3, 3), foundation::Mat(al.data(), 3, 9),
            foundation::Mat(gxc.data(), 3, 3 * natom)};
  }
};

}  // namespace ks_displaced_test
