#include "tests/response/field_fixture.hpp"

#include <string>

#include "foundation/fixed_text.hpp"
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
  IntegralSystem sys(fixture::build(foundation::trim_right(mol.basname), mol.Z, mol.xyz), 1.0e20, false);
  ConvergedHf hf{std::move(mol), std::move(sys), {}, {}};
  hf.eorb.assign(2 * n, 0.0);
  hf.corb.assign(2 * n * n, 0.0);
  const scf_test::Molecule& m = hf.mol;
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

}  // namespace response_test
