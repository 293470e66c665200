// A converged SCF state of a small molecule with the views that the Hessian
// code reads (kept shell pairs of its geometry, rho, qmt), and helpers for
// moving one atom.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/density_update.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"
#include "vibration/hessian_terms.hpp"

namespace hessian_test {

using scf_test::Molecule;

inline const scf::ScfSettings kTight{200, 0.7, 1.0e-11};

// Runs the SCF of m (stored integrals unless ram is tiny); stdout captured.
inline void converge(Molecule& m, double ram = 10.0) {
  const std::string log = testing_support::scratch_path("hess_log"), txt = testing_support::scratch_path("hess_txt");
  ::testing::internal::CaptureStdout();
  m.run(log, txt, ram, kTight, {0, 0.5, 1.0e-9});
  ::testing::internal::GetCapturedStdout();
  std::remove(log.c_str());
  std::remove(txt.c_str());
}

// The Hessian view of a converged molecule; `xyz` is a copy that tests may
// move (the pair lists stay those of the SCF geometry).
struct HessianState {
  const Molecule& m;
  std::vector<int32_t> shpairlist, shpairmap;
  std::vector<double> xyz;
  int32_t NofShPair = 0;

  explicit HessianState(const Molecule& mol)
      : m(mol), shpairlist(int64_t{mol.nshell} * (mol.nshell + 1) / 2), shpairmap(shpairlist.size()), xyz(mol.xyz) {
    const int64_t np = shpairlist.size();
    integrals::remove_sh_pair(m.nshell, foundation::CIMat(m.tu.data(), 2, np),
                              foundation::CIMat(m.shpairflag.data(), m.nshell, m.nshell), NofShPair,
                              foundation::IVec(shpairlist.data(), np), foundation::IVec(shpairmap.data(), np));
  }

  // With rho and qmt replaced by P, W (n,n,2) when given.
  vibration::HessianMolecule view(const double* P = nullptr, const double* W = nullptr) const {
    const int32_t n = m.nbas;
    const int64_t np = shpairlist.size();
    const integrals::BasisView b = m.basis_view();
    return {m.natom, foundation::CIVec(m.Z.data(), m.natom),
            {{n, m.nshell, b.shltyp, NofShPair, foundation::CIVec(shpairlist.data(), np),
              foundation::CIMat(m.tu.data(), 2, np), b.tp2pp, foundation::CIMat(m.pq2i.data(), n, n)},
             b, foundation::CMat(xyz.data(), 3, m.natom)},
            foundation::CArr3(P ? P : m.rho.data(), n, n, 2), foundation::CArr3(W ? W : m.qmt.data(), n, n, 2)};
  }
};

// What the in-core Hessian reads beyond HessianState: the kept basis pairs,
// the stored integrals and the orbitals of the converged state.
struct StoredState {
  int32_t NofPair = 0;
  std::vector<int32_t> bapairlist, bapairmap;
  std::vector<double> Vint, eorb, corb;

  explicit StoredState(const HessianState& st) {
    const Molecule& m = st.m;
    const int64_t n = m.nbas, ns = m.nshell, np = ns * (ns + 1) / 2, nbp = n * (n + 1) / 2;
    bapairlist.assign(nbp, 0);
    bapairmap.assign(nbp, 0);
    integrals::remove_ba_pair(m.nshell, foundation::CIVec(m.shells.shltyp.data(), ns),
                              foundation::CIMat(m.shpairflag.data(), ns, ns), NofPair,
                              foundation::IVec(bapairlist.data(), nbp), foundation::IVec(bapairmap.data(), nbp));
    const int64_t cols = NofPair / 2 + 1;
    Vint.assign(int64_t{NofPair} * cols, 0.0);
    const integrals::KeptPairs kept{st.NofShPair, foundation::CIVec(st.shpairlist.data(), np),
                                    foundation::CIMat(m.tu.data(), 2, np), NofPair,
                                    foundation::CIVec(bapairmap.data(), nbp), foundation::CIMat(m.pq2i.data(), n, n)};
    integrals::calcvint(foundation::CMat(m.xyz.data(), 3, m.natom), m.basis_view(), kept,
                        foundation::Mat(Vint.data(), NofPair, cols));
    eorb.assign(2 * n, 0.0);
    corb.assign(2 * n * n, 0.0);
    scf::splevel({foundation::CMat(m.S.data(), n, n), foundation::CMat(m.T.data(), n, n),
                  foundation::CMat(m.Vne.data(), n, n), foundation::CArr3(m.gamma.data(), n, n, 2), m.north,
                  foundation::CMat(m.X.data(), n, n)},
                 foundation::Mat(eorb.data(), n, 2), foundation::Arr3(corb.data(), n, n, 2));
  }
};

// Symmetric (n,n,2) blocks of a smooth pseudo-random pattern; `seed` varies it.
inline std::vector<double> symmetric_pattern(int32_t n, int seed) {
  std::vector<double> a(2 * int64_t{n} * n);
  for (int s = 0; s < 2; ++s)
    for (int32_t q = 0; q < n; ++q)
      for (int32_t p = 0; p <= q; ++p) {
        const double v = 0.05 * std::sin(1.3 * p + 0.7 * q + 2.1 * s + 0.9 * seed) + 0.01 * seed;
        a[p + n * q + int64_t{n} * n * s] = a[q + n * p + int64_t{n} * n * s] = v;
      }
  return a;
}

}  // namespace hessian_test
