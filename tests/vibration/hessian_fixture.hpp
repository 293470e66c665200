// A converged SCF state of a small molecule with the views that the Hessian
// code reads (kept shell pairs of its geometry, rho, qmt), and helpers for
// moving one atom.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "integrals/pair_lists.hpp"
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
