// Start matrices: free-atom guess, molecular assembly, rescaling, fragments.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/start_density.h"
#include "foundation/start_density.hpp"
#include "support/expect_stop.h"

using namespace foundation;

namespace {

// Checks start density matrices mostly through their electron count, the trace of S times one spin
// block, which this helper computes. Densities are column-major with the spin index last, so spin
// 2 begins n * n elements after spin 1. The tests fill the output with arbitrary values before the
// first call, so entries the routine fails to write are noticed. Some calls use the array views,
// others the pointer interface in the global namespace, and rejected input is checked by its stop
// message.
double trace_sp(const std::vector<double>& S, const std::vector<double>& P, int64_t n, int spin) {
  double t = 0.0;
  for (int64_t p = 0; p < n; ++p)
    for (int64_t q = 0; q < n; ++q) t += S[p + n * q] * P[q + n * p + n * n * (spin - 1)];
  return t;
}

// A symmetric positive overlap-like matrix with unit diagonal.
std::vector<double> overlap(int64_t n) {
  std::vector<double> S(n * n);
  // Neighbours overlap by 0.05, second neighbours by 0.02. The off-diagonal entries of a row sum
  // to less than 0.22, so the unit diagonal dominates and the matrix is positive definite.
  for (int64_t p = 0; p < n; ++p)
    for (int64_t q = 0; q < n; ++q) S[p + n * q] = p == q ? 1.0 : 0.1 / (1.0 + (p - q) * (p - q));
  return S;
}

}  // namespace

TEST(StartDensity, FreeAtomGuess) {
  std::vector<double> P(9 * 9 * 2, 7.0);
  // Eight electrons with multiplicity 3 have two unpaired, hence 5 alpha and 3 beta. Each count
  // goes whole into the first diagonal element of its spin block, at 0 and at 81 = 9 * 9.
  makeinirho(8, 0, 3, Arr3(P.data(), 9, 9, 2));
  EXPECT_EQ(P[0], 5.0);
  EXPECT_EQ(P[81], 3.0);
  double rest = 0.0;
  for (size_t i = 0; i < P.size(); ++i)
    if (i != 0 && i != 81) rest += std::abs(P[i]);
  EXPECT_EQ(rest, 0.0);
  // Multiplicity 2 needs an odd number of electrons, which eight cannot give.
  EXPECT_STOPS(makeinirho(8, 0, 2, Arr3(P.data(), 9, 9, 2)), "Invalid combination in makeIniRho. 8 0 2");
}

// Two hydrogens (kind 1, two functions each) around an oxygen (kind 2, three
// functions), the second hydrogen a ghost in one variant.
TEST(StartDensity, MolecularStartFromAtomBlocks) {
  const int64_t m = 4, nkind = 2, nbas = 7;
  std::vector<double> rhoatom(m * m * 2 * nkind), qmtatom(m * m * 2 * nkind);
  const Arr4 ra(rhoatom.data(), m, m, 2, nkind), qa(qmtatom.data(), m, m, 2, nkind);
  for (int k = 1; k <= 2; ++k)
    for (int s = 1; s <= 2; ++s)
      for (int c = 1; c <= m; ++c)
        for (int r = 1; r <= m; ++r) {
          // Depending on r + c keeps each block symmetric, while the other terms separate kinds
          // and spins: element (1, 1) of kind 1 is 0.32 for spin 1 and 0.52 for spin 2. The
          // negated copy in qa shows whether both tables get the same averaging and scaling.
          ra(r, c, s, k) = 0.1 * k + 0.2 * s + 0.01 * (r + c);
          qa(r, c, s, k) = -ra(r, c, s, k);
        }
  // Offsets are zero-based running sums of the block sizes, so the third atom owns functions 6 and
  // 7.
  const std::vector<int32_t> nbfatm{2, 3, 2}, Zatom{1, 8, 1}, kind{1, 2, 1}, bfoff{0, 2, 5};
  const auto S = overlap(nbas);
  std::vector<double> rho(nbas * nbas * 2, 9.0), qmt(nbas * nbas * 2, 9.0);
  const Arr3 R(rho.data(), nbas, nbas, 2), Q(qmt.data(), nbas, nbas, 2);
  patchrhoatom(3, CIVec(nbfatm.data(), 3), CIVec(Zatom.data(), 3), CIVec(kind.data(), 3), CIVec(bfoff.data(), 3),
               CArr4(rhoatom.data(), m, m, 2, nkind), CArr4(qmtatom.data(), m, m, 2, nkind), 5, 4,
               CMat(S.data(), nbas, nbas), R, Q);
  EXPECT_NEAR(trace_sp(S, rho, nbas, 1), 5.0, 1e-13);
  EXPECT_NEAR(trace_sp(S, rho, nbas, 2), 4.0, 1e-13);
  // The same averaged block sits at both hydrogens; the spins differ only by
  // the ratio of the counts; nothing between atoms.
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 2; ++r) {
      EXPECT_DOUBLE_EQ(R(r, c, 1), R(5 + r, 5 + c, 1));
      // Holds although the input spin blocks differ, because both spins start from one average and
      // are scaled to 5 and 4 electrons.
      EXPECT_NEAR(R(r, c, 1) * 4.0, R(r, c, 2) * 5.0, 1e-14);
      EXPECT_NEAR(Q(r, c, 1), -R(r, c, 1), 1e-14);
    }
  // These three elements couple different atoms; the initial 9.0 would remain if the routine did
  // not clear them.
  EXPECT_EQ(R(1, 3, 1), 0.0);
  EXPECT_EQ(R(6, 2, 2), 0.0);
  EXPECT_EQ(Q(7, 1, 1), 0.0);

  // A ghost keeps a zero block.
  const std::vector<int32_t> ghost{1, 8, 0};
  // R and Q still hold the previous result, so the zero expected at (6, 6) also proves that old
  // values are removed. The trace stays 5 because the remaining atoms take up all the electrons.
  patchrhoatom(3, CIVec(nbfatm.data(), 3), CIVec(ghost.data(), 3), CIVec(kind.data(), 3), CIVec(bfoff.data(), 3),
               CArr4(rhoatom.data(), m, m, 2, nkind), CArr4(qmtatom.data(), m, m, 2, nkind), 5, 4,
               CMat(S.data(), nbas, nbas), R, Q);
  EXPECT_EQ(R(6, 6, 1), 0.0);
  EXPECT_NEAR(trace_sp(S, rho, nbas, 1), 5.0, 1e-13);

  const std::vector<int32_t> ghosts{0, 0, 0};
  EXPECT_STOPS(patchrhoatom(3, CIVec(nbfatm.data(), 3), CIVec(ghosts.data(), 3), CIVec(kind.data(), 3),
                            CIVec(bfoff.data(), 3), CArr4(rhoatom.data(), m, m, 2, nkind),
                            CArr4(qmtatom.data(), m, m, 2, nkind), 5, 4, CMat(S.data(), nbas, nbas), R, Q),
               "No atom or no electron.");
  // The last two pairs have a positive sum of 2, so a check of the total alone would let them
  // through; each count must be tested by itself.
  for (auto [na, nb] : {std::pair{0, 0}, std::pair{-1, 3}, std::pair{3, -1}}) {
    EXPECT_STOPS(patchrhoatom(3, CIVec(nbfatm.data(), 3), CIVec(Zatom.data(), 3), CIVec(kind.data(), 3),
                              CIVec(bfoff.data(), 3), CArr4(rhoatom.data(), m, m, 2, nkind),
                              CArr4(qmtatom.data(), m, m, 2, nkind), na, nb, CMat(S.data(), nbas, nbas), R, Q),
                 "No atom or no electron.");
  }
  // Blocks that do not fit the caller's arrays stop instead of overrunning.
  const std::vector<int32_t> wide{2, 5, 2};
  // The five functions of atom 2 end at 2 + 5 = 7 and still fit the molecular matrix, but they
  // exceed the atom tables' dimension of 4.
  EXPECT_STOPS(patchrhoatom(3, CIVec(wide.data(), 3), CIVec(Zatom.data(), 3), CIVec(kind.data(), 3),
                            CIVec(bfoff.data(), 3), CArr4(rhoatom.data(), m, m, 2, nkind),
                            CArr4(qmtatom.data(), m, m, 2, nkind), 5, 4, CMat(S.data(), nbas, nbas), R, Q),
               "Atom block does not fit");
}

TEST(StartDensity, Rescaling) {
  const int64_t n = 3;
  const auto S = overlap(n);
  std::vector<double> P1(n * n * 2), P2(n * n * 2);
  for (size_t i = 0; i < P1.size(); ++i) {
    P1[i] = 0.3 + 0.05 * i;
    P2[i] = -0.2 * i;
  }
  // Beta begins at element 9 = n * n. These copies, and the trace and element saved below, must be
  // taken before the call because normalizerho scales in place.
  const std::vector<double> beta1(P1.begin() + 9, P1.end()), beta2(P2.begin() + 9, P2.end());
  const double alpha_trace = trace_sp(S, P1, n, 1);
  const double p2_first = P2[1];
  normalizerho(2, 0, CMat(S.data(), n, n), Arr3(P1.data(), n, n, 2), Arr3(P2.data(), n, n, 2));
  EXPECT_NEAR(trace_sp(S, P1, n, 1), 2.0, 1e-14);
  // Element 1 is used because P2[0] is zero and would stay zero under any factor.
  EXPECT_NEAR(P2[1], p2_first / alpha_trace * 2.0, 1e-15);  // P2 takes P1's factor
  EXPECT_EQ(std::vector<double>(P1.begin() + 9, P1.end()), beta1);  // nbeta = 0: beta untouched
  EXPECT_EQ(std::vector<double>(P2.begin() + 9, P2.end()), beta2);
  // Alpha is already normalised here, so its factor is about 1, while beta is scaled for the first
  // time.
  normalizerho(2, 1, CMat(S.data(), n, n), Arr3(P1.data(), n, n, 2), Arr3(P2.data(), n, n, 2));
  EXPECT_NEAR(trace_sp(S, P1, n, 1), 2.0, 1e-14);
  EXPECT_NEAR(trace_sp(S, P1, n, 2), 1.0, 1e-14);
}

TEST(StartDensity, CounterpoiseFragmentAndCInterface) {
  const int32_t iatom = 2, natom = 3, Zatom[3] = {8, 1, 1};
  int32_t Zcp[3] = {-1, -1, -1};
  ::makezatcp(&iatom, &natom, Zatom, Zcp);
  // The atom index is one-based: with iatom = 2 only the second entry keeps its nuclear charge and
  // the others become 0.
  EXPECT_EQ(Zcp[0], 0);
  EXPECT_EQ(Zcp[1], 1);
  EXPECT_EQ(Zcp[2], 0);
  const int32_t z = 7, charge = 0, mult = 4, n = 2;
  double P[8];
  ::makeinirho(&z, &charge, &mult, &n, P);
  // Seven electrons with three unpaired split into 5 and 2; with n = 2 the beta block starts at
  // element 4.
  EXPECT_EQ(P[0], 5.0);
  EXPECT_EQ(P[4], 2.0);
}
