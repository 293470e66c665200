// Working-set copies, displacements, embedding and small checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/working_set.h"
#include "foundation/working_set.hpp"
#include "support/expect_stop.h"

using namespace foundation;

namespace {

// Neighbouring elements differ by one, so a shifted or transposed copy does not compare equal.
std::vector<double> ramp(size_t n, double start) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = start + static_cast<double>(i);
  return v;
}

}  // namespace

TEST(WorkingSet, CopiesEveryArrayWhole) {
  const int64_t nshell = 3, n = 4, ngrid = 5;
  const std::vector<int32_t> flag{1, 0, 1, 1, 1, 0, 0, 1, 1};
  std::vector<std::vector<double>> src, dst;
  // With n = 4 and nshell = 3 these are n*n = 16, n*n*nshell = 48 and n*n*2 = 32. The ramps start
  // 100 apart and are at most 48 long, so no two arrays share a value and a swapped pair shows.
  const size_t sizes[] = {16, 16, 16, 16, 48, 32, 32, 32};
  for (size_t i = 0; i < 8; ++i) {
    src.push_back(ramp(sizes[i], 100.0 * i));
    // No source value is negative, so an element that was not copied keeps its -1 and fails the
    // comparison.
    dst.emplace_back(sizes[i], -1.0);
  }
  std::vector<int32_t> flag2(9, -1);
  storehf(nshell, n, ConstHfSet{flag.data(), src[0].data(), src[1].data(), src[2].data(), src[3].data(),
                                src[4].data(), src[5].data(), src[6].data(), src[7].data()},
          HfSet{flag2.data(), dst[0].data(), dst[1].data(), dst[2].data(), dst[3].data(), dst[4].data(),
                dst[5].data(), dst[6].data(), dst[7].data()});
  EXPECT_EQ(flag2, flag);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(dst[i], src[i]) << i;

  // The arrays of equal length, the last two, start at 40 and 50, so exchanging them is caught as
  // well.
  const size_t ks_sizes[] = {32, 15, 5, 40, 3, 3};
  std::vector<std::vector<double>> ks, ks2;
  for (size_t i = 0; i < 6; ++i) {
    ks.push_back(ramp(ks_sizes[i], 10.0 * i));
    ks2.emplace_back(ks_sizes[i], -1.0);
  }
  storeks(n, ngrid, ConstKsSet{ks[0].data(), ks[1].data(), ks[2].data(), ks[3].data(), ks[4].data(), ks[5].data()},
          KsSet{ks2[0].data(), ks2[1].data(), ks2[2].data(), ks2[3].data(), ks2[4].data(), ks2[5].data()});
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ks2[i], ks[i]) << i;
}

TEST(WorkingSet, DisplacedGeometriesAndFields) {
  const std::vector<double> xyz = ramp(9, 1.0);
  std::vector<double> p(9), m(9);
  posiplusmnus(3, 2, 0.001, CMat(xyz.data(), 3, 3), Mat(p.data(), 3, 3), Mat(m.data(), 3, 3));
  for (size_t i = 0; i < 9; ++i) {
    // Coordinate 3 of atom 2 is element 3 * (2 - 1) + (3 - 1) = 5 in column order. The expected
    // values use the same single addition or subtraction, so exact comparison holds.
    const double shift = i == 5 ? 0.001 : 0.0;  // z of atom 2
    EXPECT_EQ(p[i], xyz[i] + shift) << i;
    EXPECT_EQ(m[i], xyz[i] - shift) << i;
  }
  EXPECT_EQ(xyz, ramp(9, 1.0));
  // The coordinate comes first and the atom second: 4 is past the three directions here, and past
  // the three atoms in the next call.
  EXPECT_STOPS(posiplusmnus(4, 1, 0.001, CMat(xyz.data(), 3, 3), Mat(p.data(), 3, 3), Mat(m.data(), 3, 3)),
               "Invalid coordinate or atom in posiplusmnus.");
  EXPECT_STOPS(posiplusmnus(1, 4, 0.001, CMat(xyz.data(), 3, 3), Mat(p.data(), 3, 3), Mat(m.data(), 3, 3)),
               "Invalid coordinate or atom in posiplusmnus.");

  // The fill of 9 makes sure that the zeros are written too. The six columns are the field along
  // +x, -x, +y, -y, +z and -z.
  std::vector<double> f(18, 9.0);
  eextplusmnus(0.5, Mat(f.data(), 3, 6));
  EXPECT_EQ(f, (std::vector<double>{0.5, 0, 0, -0.5, 0, 0, 0, 0.5, 0, 0, -0.5, 0, 0, 0, 0.5, 0, 0, -0.5}));
}

TEST(WorkingSet, EmbedsABlock) {
  const std::vector<double> A = ramp(8, 1.0);
  // A holds 1 to 8, so -1 marks every element of B outside the embedded block.
  std::vector<double> B(39 * 39 * 2, -1.0);
  const int32_t two = 2, n39 = 39, one = 1;
  ::embe3dim(&two, &two, &two, A.data(), &n39, &n39, &two, B.data());
  const Arr3 b(B.data(), 39, 39, 2);
  const CArr3 a(A.data(), 2, 2, 2);
  // Counting gives one check for the 2 * (39 * 39 - 4) = 3034 elements outside the block.
  int64_t changed = 0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 39; ++j)
      for (int i = 1; i <= 39; ++i) {
        if (i <= 2 && j <= 2) {
          EXPECT_EQ(b(i, j, k), a(i, j, k));
        } else {
          changed += b(i, j, k) != -1.0;
        }
      }
  EXPECT_EQ(changed, 0);
  EXPECT_STOPS(::embe3dim(&two, &two, &two, A.data(), &n39, &n39, &one, B.data()),
               "Dimension A must be smaller than or equal to B.");
  // An extent of zero is accepted without a stop, and the corner still holds the 1.0 from the
  // first call.
  const int32_t zero = 0;
  ::embe3dim(&zero, &two, &two, A.data(), &n39, &n39, &two, B.data());
  EXPECT_EQ(b(1, 1, 1), 1.0);
}

TEST(WorkingSet, ScaleFactorsAndSmallHelpers) {
  std::vector<double> zeta{1.0, 2.0, 0.0, 4.0, 5.0, 6.0, 7.0};
  const double c = 1.0 / 0.5291772108805446;
  ::convzeta(&c, zeta.data());
  EXPECT_DOUBLE_EQ(zeta[1], 2.0 / 0.5291772108805446);
  EXPECT_EQ(zeta[2], 0.0);

  struct JobCase {
    int32_t ngrad;
    const char* job;
  };
  for (const auto& jc : {JobCase{0, "single"}, JobCase{1, "gradient"}, JobCase{2, "optimize"},
                         JobCase{5, "optimize"}, JobCase{-1, "vibration"}}) {
    // The buffer starts uninitialised and is read as exactly 20 characters with no terminator, so
    // the call has to fill the padding as well as the word.
    char job[20];
    ::ngrad2job(&jc.ngrad, job);
    EXPECT_EQ(std::string(job, 20), padded(jc.job, 20));
  }

  // A negative value and a repeated 2.0 are included, and the single element below covers the
  // shortest array tried.
  std::vector<double> a{3.0, 1.0, 2.0, -5.0, 2.0};
  bubblesort(Vec(a.data(), 5));
  EXPECT_EQ(a, (std::vector<double>{-5.0, 1.0, 2.0, 2.0, 3.0}));
  std::vector<double> single{4.0};
  bubblesort(Vec(single.data(), 1));
  EXPECT_EQ(single[0], 4.0);
}

TEST(WorkingSet, SpinRestrictionTests) {
  const int64_t n = 3;
  std::vector<double> P(n * n * 2);
  for (int64_t i = 0; i < n * n; ++i) P[i] = P[i + n * n] = 0.1 * i;
  EXPECT_TRUE(isrestricted(CArr3(P.data(), n, n, 2)));
  P[n * n] += 1e-3;  // squared difference 1e-6 >= 1e-8
  EXPECT_FALSE(isrestricted(CArr3(P.data(), n, n, 2)));
  // This takes back all but 5e-5 of the shift, which brings the squared difference under the
  // threshold again.
  P[n * n] -= 1e-3 - 5e-5;  // 2.5e-9 < 1e-8
  EXPECT_TRUE(isrestricted(CArr3(P.data(), n, n, 2)));

  // Orbitals that differ in sign give the same density; a rotation inside
  // the occupied space does too; a different occupied orbital does not.
  std::vector<double> C = {1, 0, 0, 0, 0.6, 0.8, 0, 0.8, -0.6,  // alpha
                           -1, 0, 0, 0, -0.6, -0.8, 0, 0.8, -0.6};
  EXPECT_TRUE(isrestricted2(2, 2, CArr3(C.data(), n, n, 2)));
  EXPECT_FALSE(isrestricted2(2, 1, CArr3(C.data(), n, n, 2)));
  const double s = std::sqrt(0.5);
  std::vector<double> R = C;
  for (int p = 0; p < 3; ++p) {  // beta orbitals 1, 2 rotated by 45 degrees
    // Beta starts at element n * n = 9, so 9 + p and 12 + p are its first two orbitals.
    R[9 + p] = s * (C[p] + C[3 + p]);
    R[12 + p] = s * (C[p] - C[3 + p]);
  }
  EXPECT_TRUE(isrestricted2(2, 2, CArr3(R.data(), n, n, 2)));
  // With one occupied orbital the rotation no longer stays inside the occupied space: alpha has
  // (1, 0, 0), beta has s * (1, 0.6, 0.8).
  EXPECT_FALSE(isrestricted2(1, 1, CArr3(R.data(), n, n, 2)));
  // Starting from -1 shows that the 0 was written by the call.
  int32_t flag = -1;
  const int32_t five = 5, four = 4, three = 3;
  ::isrestricted2(&five, &four, &three, C.data(), &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_STOPS(isrestricted2(4, 4, CArr3(C.data(), n, n, 2)), "More occupied orbitals than orbitals");
}
