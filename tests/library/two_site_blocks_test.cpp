// The result blocks of the two-site model against the gfortran golden text of
// tools/fortran_golden/golden_two_site.f90, written through the C interface.
#include <gtest/gtest.h>

#include <string>

#include "library/library.h"
#include "output/formatter.hpp"
#include "output/golden_support.hpp"

namespace {

using golden::kHartree;

TEST(TwoSiteBlocks, MatchGolden) {
  const std::string path = golden::scratch("two_site.txt");
  // Truncating first keeps text of an earlier run out of the comparison, since the whole file is
  // compared with the golden text at the end.
  output::TextFile(path, output::FileStart::truncate).put("# two-site blocks");
  const std::string f = golden::fixed(path, 120);
  const double W[2] = {-15.73345678, 18.234567891}, wide[2] = {-123456.7, 0.000004};
  write_lcaohf(W, f.data());
  write_lcaohf(wide, f.data());
  const double ecor = -0.5595123456;
  write_energy_ci(&ecor, &kHartree, f.data());
  const int32_t m = 3;
  // Two columns of length m = 3: the symmetric 2x2 matrix fills rows 1 and 2, and 99.0 fills row
  // 3. Stepping by 2 instead of m would take 99.0 as the start of column 2.
  const double ci[6] = {-31.25, -4.5, 99.0, -4.5, -2.125, 99.0};
  write_ci_matrix(&m, ci, &kHartree, f.data());
  // In pq2i, (1,1) is pair 1, (1,2) and (2,1) share pair 2, and (2,2) is pair 3.
  const int32_t n = 2, unused = -7, npair = 3, pq2i[4] = {1, 2, 2, 3}, bapairmap[3] = {1, 2, 3};
  const double N[4] = {1.0, 0.6593182, 0.6593182, 1.0}, T[4] = {20.68, 6.1, 6.1, 20.68},
               V[4] = {-50.0, -32.5, -32.5, -50.0}, Vint[6] = {21.078, 12.085, 15.501, 8.0826, 100.5, -7.25};
  write_h2_ci(&n, &unused, &npair, pq2i, bapairmap, N, T, V, Vint, &kHartree, f.data());
  const double c = 0.35, too_wide = 123.0;
  write_instability_ks(&c, f.data());
  write_instability_ks(&too_wide, f.data());
  write_instability_hf(f.data());
  golden::expect_same_text(golden::read_file(path), golden::golden("two_site.txt"));
}

// A basis pair dropped by the screening has no stored integral: its lines
// print 0, the others are unchanged.
TEST(TwoSiteBlocks, DroppedPairPrintsZero) {
  const std::string path = golden::scratch("dropped.txt");
  const std::string f = golden::fixed(path, 120);
  // The 0 drops pair 2, while npair stays 3 so that the places of the other integrals in Vint
  // don't move.
  const int32_t n = 2, unused = 0, npair = 3, pq2i[4] = {1, 2, 2, 3}, bapairmap[3] = {1, 0, 3};
  // No value in Vint is zero, so a printed 0 can only come from the map.
  const double N[4] = {}, T[4] = {}, V[4] = {}, Vint[6] = {21.078, 12.085, 15.501, 8.0826, 100.5, -7.25};
  write_h2_ci(&n, &unused, &npair, pq2i, bapairmap, N, T, V, Vint, &kHartree, f.data());
  const std::string text = golden::read_file(path);
  EXPECT_NE(text.find("#    2 1 1 1      0.0000000000\n"), std::string::npos) << text;
  // (11|11) is 21.078 / kHartree; (22|11) below is 15.501 / kHartree.
  EXPECT_NE(text.find("#    1 1 1 1      0.7746022471\n"), std::string::npos) << text;
  EXPECT_NE(text.find("#    2 2 1 1      0.5696512683\n"), std::string::npos) << text;
}

}  // namespace
