// Worked cases of the catalogue's block routines: rotations, involutions,
// repeated threefold images, and symmetrisation rules on hand-made blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vibration/catalogue_images.h"
#include "vibration/catalogue_images.hpp"

namespace {

using Block = std::vector<double>;

// Feeds small hand-made blocks, 9 values for a gmurow block and 27 for a galrow block, through the
// rotation, image and symmetrisation routines and compares each result with a block worked out
// beforehand. Text labels are turned into column-major indices, so input and expected blocks list
// just their nonzero elements. Thin wrappers adapt the pointer-based routines to vectors taken and
// returned by value, which lets each case be one expression in a table. One loop then runs the
// table, and a second test sends zero blocks through the rows of both image tables.
int axis(char c) { return c - 'x'; }
// "kc" -> k + 3c; "k;pq" -> k + 3p + 9q.
int mu_index(const std::string& e) { return axis(e[0]) + 3 * axis(e[1]); }
// Skips e[1], the semicolon. "x;zy" gives 0 + 3*2 + 9*1 = 15.
int al_index(const std::string& e) { return axis(e[0]) + 3 * axis(e[2]) + 9 * axis(e[3]); }

Block mu_block(std::vector<std::pair<std::string, double>> values) {
  Block b(9, 0.0);
  // Assigns rather than adds, so a label given twice keeps its last value; labels not given stay
  // 0.
  for (const auto& [e, v] : values) b[mu_index(e)] = v;
  return b;
}
Block al_block(std::vector<std::pair<std::string, double>> values) {
  Block b(27, 0.0);
  for (const auto& [e, v] : values) b[al_index(e)] = v;
  return b;
}
Block join(Block a, const Block& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Block diag(double x, double y, double z) { return mu_block({{"xx", x}, {"yy", y}, {"zz", z}}); }
Block counting(int n) {
  Block b(n);
  // The values follow no symmetry of the block, so a swapped pair of elements or a lost sign
  // changes the result.
  for (int i = 0; i < n; ++i) b[i] = std::sin(0.7 * i + 0.3);
  return b;
}

using Image = void (*)(const double*, double*);
// Applies f repeatedly, feeding each result back as the next source. Source and destination are
// separate buffers, so f never reads what it has just written.
Block image(Image f, const Block& src, int times = 1) {
  Block a = src, b(src.size());
  for (int i = 0; i < times; ++i) {
    f(a.data(), b.data());
    a = b;
  }
  return a;
}
// The symmetrisation of one, two or three consecutive blocks of size n.
template <typename F>
Block symm(F f, Block blocks, int n) {
  double* b = blocks.data();
  // The number of blocks follows from the signature of f. This must be `if constexpr`: a call with
  // the wrong number of pointers would not compile, and the branches not taken are discarded.
  if constexpr (std::is_invocable_v<F, double*>) f(b);
  else if constexpr (std::is_invocable_v<F, double*, double*>) f(b, b + n);
  else f(b, b + n, b + 2 * n);
  return blocks;
}

// sqrt(3)/2, the sine of 120 degrees.
const double s = 0.8660254037844386;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double kInversion[9] = {-1, 0, 0, 0, -1, 0, 0, 0, -1};
// The second column is (0, 0, 1), so y is carried to z.
const double kPlus90x[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};    // column-major
const double kMinus90x[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};   // column-major
// Column-major as well: the first column (-0.5, s, 0) is where the x axis goes. The rounded s is
// why the cases that use it need a tolerance above zero.
const double kPlus120z[9] = {-0.5, s, 0, -s, -0.5, 0, 0, 0, 1};

Block rotated_mu(const double* R, const Block& src, int times = 1) {
  Block a = src, b(9);
  for (int i = 0; i < times; ++i) {
    rotatemu(R, a.data(), b.data());
    a = b;
  }
  return a;
}
Block rotated_al(const double* R, const Block& src) {
  Block b(27);
  rotateal(R, src.data(), b.data());
  return b;
}
Block negated(Block b) {
  for (double& x : b) x = -x;
  return b;
}

// `run` is called only in the checking loop, while `want` is already evaluated when the table is
// built.
struct Example {
  const char* what;
  std::function<Block()> run;
  Block want;
  // Zero asks for equal values; it is used where the arithmetic is exact, as in sign changes,
  // permutations and means of small integers. EXPECT_NEAR still accepts -0.0 for 0.0.
  double tol;  // absolute; the blocks are of order 1
};

TEST(CatalogueImageExamples, WorkedCases) {
  const Block m9 = counting(9), a27 = counting(27);
  // Element i holds i + 1, so a result shows which entries were averaged: 3 is (1 + 5) / 2, the
  // mean of (x,x) and (y,y).
  const Block ordered = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The lambdas hold references to the blocks above, which outlive the table. Expected values can
  // be checked by hand: for ch4 the single 6 outside the centre spreads over six off-diagonal
  // elements as 1 each, and for sf6 diag(1,3,5) becomes diag(2,2,5), since only x and y are
  // averaged.
  const std::vector<Example> examples = {
      {"rotatemu, identity", [&] { return rotated_mu(kIdentity, m9); }, m9, 0},
      {"rotateal, identity", [&] { return rotated_al(kIdentity, a27); }, a27, 0},
      {"rotatemu, +120 deg about z three times", [&] { return rotated_mu(kPlus120z, m9, 3); }, m9, 1e-14},
      {"gmurow_nh3_2to3 three times", [&] { return image(gmurow_nh3_2to3, m9, 3); }, m9, 1e-14},
      {"galrow_nh3_2to3 three times", [&] { return image(galrow_nh3_2to3, a27, 3); }, a27, 1e-14},
      {"galrow_c6h6_1to2 six times", [&] { return image(galrow_c6h6_1to2, a27, 6); }, a27, 1e-14},
      {"galrow_c6h6_1to2 twice is 1to3", [&] { return image(galrow_c6h6_1to2, a27, 2); },
       image(galrow_c6h6_1to3, a27), 1e-14},
      {"gmurow_h2o_2to3 twice", [&] { return image(gmurow_h2o_2to3, m9, 2); }, m9, 0},
      {"gmurow_sf6_2to4 twice", [&] { return image(gmurow_sf6_2to4, m9, 2); }, m9, 0},
      {"galrow_c2h4_3to4 twice", [&] { return image(galrow_c2h4_3to4, a27, 2); }, a27, 0},
      {"galrow_c6h6_1to4 twice", [&] { return image(galrow_c6h6_1to4, a27, 2); }, a27, 0},
      {"galrow_sf6_2to4 four times", [&] { return image(galrow_sf6_2to4, a27, 4); }, a27, 0},
      {"gmurow_ch4_symm averages pairs at the centre, all off-diagonals outside",
       [&] { return symm(gmurow_ch4_symm, join(mu_block({{"xy", 1}}), mu_block({{"xy", 6}})), 9); },
       join(mu_block({{"xy", 0.5}, {"yx", 0.5}}),
            mu_block({{"yx", 1}, {"zx", 1}, {"xy", 1}, {"zy", 1}, {"xz", 1}, {"yz", 1}})),
       0},
      {"gmurow_sf6_symm", [&] { return symm(gmurow_sf6_symm, join(diag(1, 2, 3), diag(1, 3, 5)), 9); },
       join(diag(2, 2, 2), diag(2, 2, 5)), 0},
      {"gmurow_nh3_symm keeps what it does not name", [&] { return symm(gmurow_nh3_symm, join(ordered, ordered), 9); },
       join({3, 0, 0, 0, 3, 0, 7, 8, 9}, {1, 0, 0, 0, 5, 6, 7, 8, 9}), 0},
      {"gmurow_pf5_symm keeps (z,y), (x,z) of the axial atom",
       [&] { return symm(gmurow_pf5_symm, join(join(ordered, ordered), ordered), 9); },
       join(join({3, 0, 0, 0, 3, 0, 0, 0, 9}, {3, 0, 0, 0, 3, 6, 7, 0, 9}), {1, 0, 0, 0, 5, 0, 0, 0, 9}), 0},
      {"gmurow_sf6_2to4 on diag(2,2,5)", [&] { return image(gmurow_sf6_2to4, diag(2, 2, 5)); }, diag(2, 5, 2), 0},
      {"+90 deg about x on diag(2,2,5)", [&] { return rotated_mu(kPlus90x, diag(2, 2, 5)); }, diag(2, 5, 2), 0},
      {"-90 deg about x on diag(2,2,5)", [&] { return rotated_mu(kMinus90x, diag(2, 2, 5)); }, diag(2, 5, 2), 0},
      {"gmurow_co2_2to3 copies an off-diagonal element",
       [&] { return image(gmurow_co2_2to3, mu_block({{"xy", 0.7}, {"zz", 2}})); }, mu_block({{"xy", 0.7}, {"zz", 2}}),
       0},
      {"galrow_h2_symm spreads the mean of the x pair",
       [&] { return symm(galrow_h2_symm, al_block({{"x;zx", 2}, {"x;xz", 0}, {"y;zy", 10}}), 27); },
       al_block({{"x;zx", 1}, {"x;xz", 1}, {"y;zy", 1}, {"y;yz", 1}}), 0},
      {"galrow_nh3_symm, apex", [&] { return symm(galrow_nh3_symm, join(al_block({{"y;yy", 4}}), Block(27)), 27); },
       join(al_block({{"y;yy", 1}, {"y;xx", -1}, {"x;yx", -1}, {"x;xy", -1}}), Block(27)), 0},
      {"galrow_ch4_symm, centre", [&] { return symm(galrow_ch4_symm, join(al_block({{"x;yz", 6}}), Block(27)), 27); },
       join(al_block({{"z;yx", 1}, {"y;zx", 1}, {"z;xy", 1}, {"x;zy", 1}, {"y;xz", 1}, {"x;yz", 1}}), Block(27)), 0},
      {"galrow_co2_symm keeps (z;xx), (z;yy) apart",
       [&] { return symm(galrow_co2_symm, join(a27, al_block({{"z;xx", 1}, {"z;yy", 2}})), 27); },
       join(Block(27), al_block({{"z;xx", 1}, {"z;yy", 2}})), 0},
      {"galrow_sf6_symm keeps the two pair means apart",
       [&] { return symm(galrow_sf6_symm, join(a27, al_block({{"x;zx", 2}, {"y;yz", 4}})), 27); },
       join(Block(27), al_block({{"x;zx", 1}, {"x;xz", 1}, {"y;zy", 2}, {"y;yz", 2}})), 0},
      {"galrow_h2_1to2 negates", [&] { return image(galrow_h2_1to2, a27); }, negated(a27), 0},
      {"rotateal, inversion", [&] { return rotated_al(kInversion, a27); }, negated(a27), 0},
  };
  for (const Example& e : examples) {
    const Block got = e.run();
    // Must be fatal, because the loop below indexes both blocks by the size of `got`.
    ASSERT_EQ(got.size(), e.want.size()) << e.what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], e.want[i], e.tol) << e.what << ", element " << i;
  }
}

TEST(CatalogueImageExamples, ZeroBlocksStayZero) {
  using namespace vibration::catalogue;
  // Walks the table itself, so a row added later is covered without a change here.
  for (const auto& row : gmurow_images()) {
    double src[9] = {}, dst[9];
    // Filled with ones so that an element the image fails to write shows up as 1 instead of
    // passing as zero.
    std::fill_n(dst, 9, 1.0);
    apply_image(row.op, src, dst);
    for (double x : dst) EXPECT_EQ(x, 0.0) << row.name;
  }
  // The same check for the 27-element rows; a sign change that yields -0.0 still compares equal to
  // 0.0.
  for (const auto& row : galrow_images()) {
    double src[27] = {}, dst[27];
    std::fill_n(dst, 27, 1.0);
    apply_image(row.op, src, dst);
    for (double x : dst) EXPECT_EQ(x, 0.0) << row.name;
  }
}

}  // namespace
