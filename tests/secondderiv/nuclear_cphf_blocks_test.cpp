// Building blocks of the nuclear response: the basis transforms against
// plain matrix products, the MO derivative blocks and the dipole derivative
// against a direct contraction.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "secondderiv/nuclear_cphf_blocks.hpp"

namespace {

namespace sd = secondderiv;
using foundation::Arr3;
using foundation::CArr3;

constexpr int64_t kN = 7;
// Three occupied against four virtual orbitals keeps the two block dimensions unequal, so a block
// stored with them exchanged puts its elements at other offsets and fails the comparison.
constexpr int32_t kOcc = 3, kVir = kN - kOcc;

// The fixed seed gives the same numbers on every run, and each array takes its own seed so that no
// two inputs are equal. The matrices come out without symmetry, which lets an exchanged index pair
// show up as a wrong value.
std::vector<double> random_values(int64_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(count);
  for (double& x : v) x = u(gen);
  return v;
}

// Element (i,j) of spin 2 of a (n,n,2) array: the blocks read spin 2.
double orbital(const std::vector<double>& c, int64_t mu, int64_t p) { return c[kN * kN + (mu - 1) + kN * (p - 1)]; }

// One transform with its expected answer: the factors left and right define the triple product,
// and run binds spin 2 and the block sizes so that differing signatures fit one loop.
struct TransformCase {
  const char* name;
  int64_t rows, cols;
  // Left and right factors: out(k,i,j) = sum L(i,mu) M(k,mu,nu) R(j,nu).
  std::function<double(const std::vector<double>&, int64_t, int64_t)> left, right;
  std::function<void(CArr3 corb, CArr3 M, Arr3 out)> run;
};

TEST(NuclearCphfBlocks, EveryTransformIsTheTripleProductPerDirection) {
  const std::vector<double> corb = random_values(2 * kN * kN, 1), M = random_values(3 * kN * kN, 2);
  // Row i of this factor is orbital first + i - 1 over the basis functions: mo(kOcc + 1) starts at
  // orbital 4, the first virtual one.
  const auto mo = [](int64_t first) {
    return [first](const std::vector<double>& c, int64_t i, int64_t mu) { return orbital(c, mu, first + i - 1); };
  };
  // The transpose of mo: i is now the basis function and the summed index runs over orbitals, as
  // the way back from orbitals to basis functions needs.
  const auto ao = [](int64_t first) {
    return [first](const std::vector<double>& c, int64_t i, int64_t mu) { return orbital(c, i, first + mu - 1); };
  };
  // P M P: the right factor enters untransposed.
  const auto density = [](const std::vector<double>& c, int64_t i, int64_t mu) { return orbital(c, i, mu); };
  // The loop below calls the right factor as R(j,nu), so returning element (nu,j) makes the
  // product C M C rather than C M C^T. The random C is not symmetric, so the two differ.
  const auto density_t = [](const std::vector<double>& c, int64_t j, int64_t nu) { return orbital(c, nu, j); };
  const CArr3 Mv(M.data(), 3, kN, kN);
  const std::vector<TransformCase> cases = {
      {"projgradn", kN, kN, density, density_t, [](CArr3 c, CArr3 m, Arr3 o) { sd::projgradn(c, 2, m, o); }},
      {"gradn2mo", kVir, kOcc, mo(kOcc + 1), mo(1),
       [](CArr3 c, CArr3 m, Arr3 o) { sd::gradn2mo(c, 2, m, kVir, kOcc, o); }},
      {"aofmat2mo", kVir, kOcc, mo(kOcc + 1), mo(1),
       [](CArr3 c, CArr3 m, Arr3 o) { sd::aofmat2mo(c, 2, m, kVir, kOcc, o); }},
      {"gradn2oc", kOcc, kOcc, mo(1), mo(1), [](CArr3 c, CArr3 m, Arr3 o) { sd::gradn2oc(c, 2, m, kOcc, o); }},
      {"make_fqp", kN, kN, mo(1), mo(1), [](CArr3 c, CArr3 m, Arr3 o) { sd::make_fqp(c, 2, m, o); }},
      {"make_sqp", kN, kN, mo(1), mo(1), [](CArr3 c, CArr3 m, Arr3 o) { sd::make_sqp(c, 2, m, o); }},
      {"mo2ao", kN, kN, ao(1), ao(1), [](CArr3 c, CArr3 m, Arr3 o) { sd::mo2ao(c, 2, m, o); }},
  };
  for (const TransformCase& t : cases) {
    // The fill of 9 must be gone afterwards: a transform that added to its output instead of
    // overwriting it would be off by 9.
    std::vector<double> out(3 * t.rows * t.cols, 9.0);
    t.run(CArr3(corb.data(), kN, kN, 2), Mv, Arr3(out.data(), 3, t.rows, t.cols));
    for (int32_t k = 1; k <= 3; ++k)
      for (int64_t j = 1; j <= t.cols; ++j)
        for (int64_t i = 1; i <= t.rows; ++i) {
          double sum = 0.0;
          for (int64_t mu = 1; mu <= kN; ++mu)
            for (int64_t nu = 1; nu <= kN; ++nu) sum += t.left(corb, i, mu) * Mv(k, mu, nu) * t.right(corb, j, nu);
          // The direction runs fastest, then the row, then the column. In the 4 by 3 block of
          // gradn2mo, element (k,i,j) = (2,3,2) sits at 1 + 3 * (2 + 4 * 1) = 19.
          EXPECT_NEAR(out[(k - 1) + 3 * ((i - 1) + t.rows * (j - 1))], sum, 1.0e-12) << t.name;
        }
  }
  // mouai2ao: C_v U C_o^T from a (3,v,o) block.
  const std::vector<double> U = random_values(3 * kVir * kOcc, 3);
  std::vector<double> out(3 * kN * kN);
  sd::mouai2ao(CArr3(corb.data(), kN, kN, 2), 2, kVir, kOcc, CArr3(U.data(), 3, kVir, kOcc),
               Arr3(out.data(), 3, kN, kN));
  for (int32_t k = 1; k <= 3; ++k)
    for (int64_t nu = 1; nu <= kN; ++nu)
      for (int64_t mu = 1; mu <= kN; ++mu) {
        // Only one half is expected: mu carries the virtual orbital and nu the occupied one, with
        // no transposed term added.
        double sum = 0.0;
        for (int64_t a = 1; a <= kVir; ++a)
          for (int64_t i = 1; i <= kOcc; ++i)
            sum += orbital(corb, mu, kOcc + a) * U[(k - 1) + 3 * ((a - 1) + kVir * (i - 1))] * orbital(corb, nu, i);
        EXPECT_NEAR(out[(k - 1) + 3 * ((mu - 1) + kN * (nu - 1))], sum, 1.0e-12);
      }
}

TEST(NuclearCphfBlocks, DerivativeDensityBlocksLeaveTheVirtualPairsEmpty) {
  const std::vector<double> Sm = random_values(3 * kN * kN, 4), U = random_values(3 * kN * kN, 5),
                            F = random_values(3 * kN * kN, 6), eorb = random_values(2 * kN, 7);
  // D starts as a copy because symaddaouai works in place, while Sm keeps the values that the sum
  // is checked against.
  std::vector<double> P(3 * kN * kN), W(P), D = Sm;
  const CArr3 s(Sm.data(), 3, kN, kN), u(U.data(), 3, kN, kN), f(F.data(), 3, kN, kN);
  sd::make_pqp(kOcc, s, u, Arr3(P.data(), 3, kN, kN));
  sd::make_wqp(kOcc, foundation::CMat(eorb.data(), kN, 2), 2, f, s, u, Arr3(W.data(), 3, kN, kN));
  sd::symaddaouai(Arr3(D.data(), 3, kN, kN));
  const Arr3 p(P.data(), 3, kN, kN), w(W.data(), 3, kN, kN), d(D.data(), 3, kN, kN);
  // Energies of spin 2, the second column of eorb, to match the spin number given to make_wqp.
  const auto e = [&](int64_t q) { return eorb[kN + q - 1]; };
  for (int32_t k = 1; k <= 3; ++k)
    for (int64_t q = 1; q <= kN; ++q)
      for (int64_t r = 1; r <= kN; ++r) {
        // Exact equality is fair here: each element is a single addition, and a + b rounds the
        // same as b + a.
        EXPECT_EQ(d(k, r, q), s(k, r, q) + s(k, q, r));
        if (r > kOcc && q > kOcc) {
          EXPECT_EQ(p(k, r, q), 0.0);
          EXPECT_EQ(w(k, r, q), 0.0);
        } else if (r > kOcc) {  // virtual-occupied: the energy of the occupied orbital
          // Both halves come from the virtual-occupied element of U. U is full and not symmetric,
          // so reading u(k,q,r) for the mirrored half would fail. Pairs with r occupied and q
          // virtual match no branch below because they are checked here.
          EXPECT_EQ(p(k, r, q), u(k, r, q));
          EXPECT_EQ(p(k, q, r), u(k, r, q));
          EXPECT_DOUBLE_EQ(w(k, r, q), e(q) * u(k, r, q));
          EXPECT_DOUBLE_EQ(w(k, q, r), e(q) * u(k, r, q));
        } else if (q <= kOcc) {
          // The indices of S are exchanged on the right, which matters only because this S is not
          // symmetric. For r = 1 and q = 2 the W element is f(k,2,1) - (e(1) + e(2)) * s(k,2,1).
          EXPECT_EQ(p(k, r, q), -s(k, q, r));
          EXPECT_DOUBLE_EQ(w(k, r, q), f(k, q, r) - (e(r) + e(q)) * s(k, q, r));
        }
      }
}

TEST(NuclearCphfBlocks, DipoleDerivativeIsTheDirectContraction) {
  const std::vector<double> dip = random_values(3 * kN * kN, 8), rho = random_values(2 * kN * kN, 9),
                            dm = random_values(9 * kN * kN, 10), dP = random_values(6 * kN * kN, 11);
  // Both results start at 5, so the routines must overwrite their output, including the zeros off
  // the diagonal of the nuclear part.
  std::vector<double> d(9, 5.0), nuc(9, 5.0);
  sd::grad_mu_ele(CArr3(dip.data(), kN, kN, 3), CArr3(rho.data(), kN, kN, 2), sd::CArr4(dm.data(), 3, kN, kN, 3),
                  sd::CArr4(dP.data(), 3, kN, kN, 2), foundation::Mat(d.data(), 3, 3));
  const int64_t nn = kN * kN;
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t k = 0; k < 3; ++k) {
      double sum = 0.0;
      // Both terms sum the two spins, and the minus sign is the electron's charge. The index e
      // runs over basis function pairs as one flat index of 49, so k = 0, e = 2 of spin 2 in dP
      // lies at 3 * (49 + 2) = 153.
      for (int64_t e = 0; e < nn; ++e)
        sum -= (dP[k + 3 * e] + dP[k + 3 * (nn + e)]) * dip[e + nn * c] +
               (rho[e] + rho[nn + e]) * dm[k + 3 * e + 3 * nn * c];
      EXPECT_NEAR(d[k + 3 * c], sum, 1.0e-12);
    }
  // Atom numbers start at 1, so atom 2 has charge 1 and gives the unit matrix. Its neighbours
  // would give 8 or 0 on the diagonal, which exposes an index that is off by one.
  const std::vector<int32_t> Z = {8, 1, 0};
  sd::grad_mu_nuc(2, foundation::CIVec(Z.data(), 3), foundation::Mat(nuc.data(), 3, 3));
  EXPECT_EQ(nuc, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

}  // namespace
