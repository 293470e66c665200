/*
 * Turns molecules into converged Hartree-Fock states and writes the field equations of such a
 * state as a dense linear system. Each molecule's accessor converges it on the first call and
 * keeps it in a function-local static, so later calls share one constant object and a test that
 * alters orbitals must work on a copy. The field SCF settings are views into that object plus a
 * pointer to the caller's integrals, so both must outlive them.
 */
#include "tests/response/field_fixture.hpp"

#include <algorithm>
#include <string>

#include "foundation/fixed_text.hpp"
#include "response/field_cphf.hpp"
#include "scf/density_update.hpp"
#include "support/scratch_path.hpp"

namespace response_test {
namespace {

using foundation::CArr3;
using foundation::CMat;

ConvergedHf converge(scf_test::Molecule mol, const std::string& tag) {
  mol.run(testing_support::scratch_path(tag + ".log"), testing_support::scratch_path(tag + ".txt"), 10.0,
          {200, 0.5, 1.0e-11});
  const int64_t n = mol.nbas;
  // This reads the basis name, elements and geometry of mol, so it must come before mol is moved
  // into hf.
  IntegralSystem sys(fixture::build(foundation::trim_right(mol.basname), mol.Z, mol.xyz), 1.0e20, false);
  ConvergedHf hf{std::move(mol), std::move(sys), {}, {}};
  hf.eorb.assign(2 * n, 0.0);
  hf.corb.assign(2 * n * n, 0.0);
  const scf_test::Molecule& m = hf.mol;
  // Energies and orbitals are computed from the matrices the run left in hf.mol. Alpha fills the
  // first n * n elements of corb and beta the next n * n.
  scf::splevel({CMat(m.S.data(), n, n), CMat(m.T.data(), n, n), CMat(m.Vne.data(), n, n),
                CArr3(m.gamma.data(), n, n, 2), m.north, CMat(m.X.data(), n, n)},
               foundation::Mat(hf.eorb.data(), n, 2), foundation::Arr3(hf.corb.data(), n, n, 2));
  return hf;
}

}  // namespace

response::FieldScf ConvergedHf::field_scf(const scf::StoredIntegrals& in) const {
  const int64_t nb = n();
  scf::TwoElectronSource src;
  src.stored = &in;
  return {"hf_weext",
          scf::Method::hf,
          200,
          0.5,
          1.0e-11,
          src,
          nullptr,
          CMat(mol.S.data(), nb, nb),
          CMat(mol.T.data(), nb, nb),
          CMat(mol.Vne.data(), nb, nb),
          mol.north,
          CMat(mol.X.data(), nb, nb),
          dipint(),
          CArr3(mol.gamma.data(), nb, nb, 2),
          CArr3(mol.rho.data(), nb, nb, 2),
          CArr3(mol.qmt.data(), nb, nb, 2),
          CArr3()};
}

const ConvergedHf& water_631gs() {
  static const ConvergedHf hf = converge(scf_test::water("6-31GxC", "HF"), "field_water");
  return hf;
}

const ConvergedHf& o2_triplet() {
  static const ConvergedHf hf = converge(
      scf_test::Molecule({8, 8}, {0.0, 0.0, 0.6037, 0.0, 0.0, -0.6037}, "6-31GxC", "HF", 3), "field_o2");
  return hf;
}

// Two STO-3G functions hold three electrons: alpha occupies both, beta one. Alpha thus has 2 - 2 =
// 0 virtuals and its amplitude array is empty.
const ConvergedHf& heh_doublet() {
  static const ConvergedHf hf =
      converge(scf_test::Molecule({2, 1}, {0.0, 0.0, 0.75, 0.0, 0.0, -0.75}, "STO-3G", "HF", 2), "field_heh");
  return hf;
}

const ConvergedHf& no2_distorted() {
  static const ConvergedHf hf = converge(scf_test::Molecule({7, 8, 8},
                                                            {0.0, 0.0, 0.3029880786, 0.0, 1.1299458795, -0.1325572844,
                                                             0.0, -1.0799458795, -0.1325572844},
                                                            "6-31GxC", "HF", 2),
                                         "field_no2");
  return hf;
}

const ConvergedHf& ch_doublet() {
  static const ConvergedHf hf =
      converge(scf_test::Molecule({6, 1}, {0.0, 0.0, -0.159827, 0.0, 0.0, 0.958963}, "3-21G", "HF", 2), "field_ch");
  return hf;
}

DenseSystem dense_system(const ConvergedHf& hf) {
  const int64_t n = hf.n(), nn = n * n, block = 3 * nn;
  const int64_t nocc[2] = {hf.mol.nalpha, hf.mol.nbeta};
  const CArr3 C = hf.orbitals();
  const CMat e = hf.orbital_energies();
  DenseSystem sys;
  // Rows keep 1-based orbital numbers, alpha rows before beta. CH in 3-21G has 11 functions, 4
  // alpha and 3 beta electrons, so N = 4 * 7 + 3 * 8 = 52.
  for (int64_t s = 1; s <= 2; ++s)
    for (int64_t i = 1; i <= nocc[s - 1]; ++i)
      for (int64_t a = nocc[s - 1] + 1; a <= n; ++a) sys.rows.push_back({s, a, i});
  const int64_t N = static_cast<int64_t>(sys.rows.size());
  const auto mo = [&](int64_t s, const double* W, int64_t p, int64_t q) {  // C_p^T W C_q of spin s
    double x = 0.0;
    for (int64_t m = 1; m <= n; ++m)
      for (int64_t v = 1; v <= n; ++v) x += C(m, p, s) * W[(m - 1) + (v - 1) * n] * C(v, q, s);
    return x;
  };
  sys.b.resize(3 * N);
  for (int64_t r = 0; r < N; ++r)
    for (int d = 0; d < 3; ++d)
      sys.b[r + N * d] = -mo(sys.rows[r][0], hf.mol.dipint.data() + d * nn, sys.rows[r][1], sys.rows[r][2]);
  const scf::StoredIntegrals in = hf.sys.stored();
  const response::ResponseFock fock = response::stored_response_fock(in);
  sys.A.resize(N * N);
  std::vector<double> P(2 * block), G(2 * block);
  // Column c is the response to a unit amplitude of one pair: its symmetric density goes through
  // the Fock build, and projection on every pair (t, b, j) gives the matrix elements. Only the
  // first of the three directions is filled and read.
  for (int64_t c = 0; c < N; ++c) {
    const auto [s, a, i] = sys.rows[c];
    // Without clearing, the last alpha density would remain in its block once the columns turn to
    // beta.
    std::fill(P.begin(), P.end(), 0.0);
    for (int64_t m = 1; m <= n; ++m)
      for (int64_t v = 1; v <= n; ++v)
        P[(s - 1) * block + (m - 1) + (v - 1) * n] = C(m, a, s) * C(v, i, s) + C(v, a, s) * C(m, i, s);
    fock(2, P.data(), G.data());
    for (int64_t r = 0; r < N; ++r) {
      const auto [t, b, j] = sys.rows[r];
      // The orbital gap enters on the diagonal only. Rows of the other spin get just the
      // two-electron coupling.
      sys.A[r + N * c] = (r == c ? e(a, s) - e(i, s) : 0.0) + mo(t, G.data() + (t - 1) * block, b, j);
    }
  }
  return sys;
}

}  // namespace response_test
