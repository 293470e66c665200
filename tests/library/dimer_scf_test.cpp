// The dimer SCF drivers against the general drivers and published energies:
// on a symmetric dimer the SALC update changes nothing but the path, so the
// converged energies agree; off the symmetric solution the restricted update
// stays above UHF and the unrestricted one keeps mirror-symmetric densities.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/dimer_system.hpp"

namespace {

using library_test::DimerSystem;
using library_test::Update;

struct ScfCase {
  int32_t z;
  double bond;  // angstrom
  int32_t mult;
  const char* basis;
  const char* method;
  Update update;
  double anchor;  // Eh, 0 when none
};

// Anchors: psi4 1.3.2, Cartesian d functions (this program's trailing "C").
// 6-31+GxC runs in the benchmark.
const ScfCase kCases[] = {
    {6, 1.2425, 1, "STO-3G", "HF", Update::c2, 0.0},
    {6, 1.2425, 1, "STO-3G", "HF", Update::b2, 0.0},
    {5, 1.59, 3, "STO-3G", "HF", Update::b2, 0.0},
    {6, 1.2425, 1, "6-31G", "HF", Update::c2, -75.348548176},
    {6, 1.2425, 1, "6-31G", "HF", Update::b2, -75.348548176},
    {5, 1.59, 3, "6-31G", "HF", Update::b2, -49.060443897},
    {6, 1.2425, 1, "6-31GxC", "HF", Update::c2, -75.379020363},
    {5, 1.59, 3, "6-31GxC", "HF", Update::b2, -49.074587555},
    {6, 1.2425, 1, "6-31G", "B3LYP", Update::c2, 0.0},
    {5, 1.59, 3, "6-31G", "BLYP", Update::b2, 0.0},
};

double converge(const ScfCase& c, Update u) {
  DimerSystem sys(c.z, c.bond, c.basis, c.method, c.mult);
  sys.hf_start(u);
  const double ehf = sys.hf_cycles(u);
  return std::string(c.method) == "HF" ? ehf : sys.ks_cycles(u);
}

class DimerScf : public ::testing::TestWithParam<ScfCase> {};

TEST_P(DimerScf, EqualsTheGeneralDrivers) {
  const ScfCase c = GetParam();
  const double salc = converge(c, c.update);
  EXPECT_NEAR(salc, converge(c, Update::general), 1.0e-8);
  if (c.anchor != 0.0) {
    EXPECT_NEAR(salc, c.anchor, 1.0e-7);
  }
}

// For example "C2_6_31GxC_HF_c2".
std::string case_name(const ::testing::TestParamInfo<ScfCase>& info) {
  const ScfCase& c = info.param;
  std::string name = std::string(c.z == 6 ? "C2_" : "B2_") + c.basis + "_" + c.method +
                     (c.update == Update::c2 ? "_c2" : "_b2");
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Dimers, DimerScf, ::testing::ValuesIn(kCases), case_name);

// C2 at 2.2 angstrom started with the alpha density weighted towards atom 1
// and the beta density towards atom 2: UHF breaks the mirror symmetry and
// goes lower; the restricted SALC SCF cannot, and the unrestricted one keeps
// every orbital even or odd, so its spin densities stay mirror-symmetric.
struct Stretched {
  DimerSystem sys{6, 2.2, "STO-3G", "HF", 1};

  double run(Update u) {
    sys.hf_start(Update::general);
    const int64_t n = sys.nbas, m = n / 2;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        const double w = (i < m ? 0.5 : -0.5) + (j < m ? 0.5 : -0.5);  // +1 on atom 1, -1 on atom 2
        sys.rho[j * n + i] *= 1.0 + 0.5 * w;
        sys.rho[n * n + j * n + i] *= 1.0 - 0.5 * w;
      }
    sys.hf_start(u, 2);  // rescales to the electron counts, rebuilds gamma
    return sys.hf_cycles(u);
  }
};

TEST(DimerScfSymmetry, StretchedDimerStaysSymmetric) {
  Stretched uhf, c2, b2;
  const double e_uhf = uhf.run(Update::general);
  EXPECT_GE(c2.run(Update::c2), e_uhf - 1.0e-8);
  b2.run(Update::b2);
  // Mirror image: function i of atom 1 <-> s_i times function i of atom 2.
  const int64_t n = b2.sys.nbas, m = n / 2;
  const foundation::CMat U(b2.sys.salc.data(), n, n);
  auto mirror = [&](int64_t i) { return i <= m ? i + m : i - m; };
  auto sign = [&](int64_t i) { return U(i <= m ? i : i - m, i <= m ? i + m : i) > 0.0 ? 1.0 : -1.0; };
  for (int s = 0; s < 2; ++s) {
    const foundation::CMat P(b2.sys.rho.data() + s * n * n, n, n);
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i)
        EXPECT_NEAR(P(i, j), sign(i) * sign(j) * P(mirror(i), mirror(j)), 1.0e-10) << s << ' ' << i << ' ' << j;
  }
}

}  // namespace
