// Shell-quartet block of two-electron integrals: gather, split, integrate the
// Cartesian parts, reorder p components and rotate d and f indices.
#include "integrals/quartet_block.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/units.hpp"
#include "integrals/ca2sp_matrix.hpp"
#include "integrals/eri/int2elec.hpp"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

constexpr double kBohrSquared = 0.28002852051531235;   // angstrom^2: 1/angstrom^2 to 1/bohr^2
constexpr double kTwoOverPiCubed = 0.25801227546559596;  // (2/pi)^3
constexpr int32_t kMaxDim = 10;
constexpr int32_t kMaxPrim = 6;
constexpr double kPairCut = 30.0;
constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kInvSqrt15 = 0.2581988897471611;
constexpr int64_t kStride[4] = {1, 10, 100, 1000};

// Single-monomial slots: powers and coefficient of each Cartesian component.
struct Monomial {
  int32_t l, m, n;
  double c;
};
constexpr Monomial kD6[6] = {{2, 0, 0, kInvSqrt3}, {1, 1, 0, 1.0}, {1, 0, 1, 1.0},
                             {0, 2, 0, kInvSqrt3}, {0, 1, 1, 1.0}, {0, 0, 2, kInvSqrt3}};
constexpr Monomial kF10[10] = {{3, 0, 0, kInvSqrt15}, {2, 1, 0, kInvSqrt3}, {2, 0, 1, kInvSqrt3},
                               {1, 2, 0, kInvSqrt3},  {1, 1, 1, 1.0},       {1, 0, 2, kInvSqrt3},
                               {0, 3, 0, kInvSqrt15}, {0, 2, 1, kInvSqrt3}, {0, 1, 2, kInvSqrt3},
                               {0, 0, 3, kInvSqrt15}};

template <int n>
void cartesian_rewrite(GatheredShell& g, const Monomial (&mono)[n], int32_t L, int copy_from) {
  g.type = n;
  for (int s = 0; s < n; ++s) {
    g.lmsh[s][0] = L;
    g.ncart[s] = 1;
    g.lmncart[s][0][0] = mono[s].l;
    g.lmncart[s][0][1] = mono[s].m;
    g.lmncart[s][0][2] = mono[s].n;
    g.cfcart[s][0] = mono[s].c;
  }
  for (int s = copy_from; s < n; ++s)
    for (int k = 0; k < 6; ++k) g.ccoef[s][k] = g.ccoef[copy_from - 1][k];
}

// Position of component c (1-based) of a part along its index: the p part of an
// sp shell lands behind the s function, x at position 4.
int32_t shifted(int32_t part, int32_t c) { return part == 2 && c == 1 ? 4 : c; }

void int2elec_kernel(double* V, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
                     const int32_t* l, const int32_t* ncomp) {
  eri::int2elec(V, expnt, coef, xyz, nprim, l, ncomp, kMaxDim, kMaxPrim, kPairCut, false);
}

}  // namespace

GatheredShell oneshell(const BasisView& b, int64_t ishell) {
  GatheredShell g;
  g.type = b.shltyp(ishell);
  g.kcntr = b.kcntr(ishell);
  for (int p = 0; p < 6; ++p) g.expnt[p] = b.expnt(p + 1, ishell);
  for (int s = 0; s < kQuartetSlots; ++s) {
    g.lmsh[s][0] = b.lmsh(1, s + 1, ishell);
    g.lmsh[s][1] = b.lmsh(2, s + 1, ishell);
    g.ncart[s] = b.ncart(s + 1, ishell);
    for (int t = 0; t < 3; ++t) {
      for (int c = 0; c < 3; ++c) g.lmncart[s][t][c] = b.lmncart(c + 1, t + 1, s + 1, ishell);
      g.cfcart[s][t] = b.cfcart(t + 1, s + 1, ishell);
    }
    for (int p = 0; p < 6; ++p) g.ccoef[s][p] = b.ccoef(p + 1, s + 1, ishell);
  }
  if (g.lmsh[0][0] == 2) cartesian6d(g);
  if (g.lmsh[0][0] == 3) cartesian10f(g);
  return g;
}

void cartesian6d(GatheredShell& g) { cartesian_rewrite(g, kD6, 2, 5); }
void cartesian10f(GatheredShell& g) { cartesian_rewrite(g, kF10, 3, 7); }

SplitShell splitshell(int32_t type, const int32_t (*lmsh)[2], const double (*ccoef)[6]) {
  SplitShell s;
  const auto copy_slot = [&](int part, int to, int from) {
    s.lmsh[part][to][0] = lmsh[from][0];
    s.lmsh[part][to][1] = lmsh[from][1];
    for (int k = 0; k < 6; ++k) s.ccoef[part][to][k] = ccoef[from][k];
  };
  if (type == 4 && lmsh[0][0] == 0 && lmsh[1][0] == 1) {
    s.counts[0] = 1;
    s.counts[1] = 3;
    copy_slot(0, 0, 0);
    s.lmsh[0][0][0] = 0;
    for (int k = 0; k < 3; ++k) copy_slot(1, k, k + 1);
    s.flag = 1;
    return s;
  }
  s.counts[0] = type;
  for (int k = 0; k < 10; ++k) copy_slot(0, k, k);
  return s;
}

int32_t detectponly(const int32_t (*lmsh)[2], int32_t count) { return lmsh[0][0] == 1 && count == 3 ? 1 : 0; }

void shiftvpart(int32_t part4, int32_t part3, int32_t part2, int32_t part1, double* block) {
  const int32_t part[4] = {part1, part2, part3, part4};
  for (int d = 0; d < 4; ++d) {
    if (part[d] != 2) continue;
    for (int64_t base = 0; base < kCartesianBlock; ++base) {
      if ((base / kStride[d]) % 10 != 0) continue;  // lines along index d start at position 1
      block[base + 3 * kStride[d]] = block[base];
      block[base] = 0.0;
    }
  }
}

void reordervtemp(int32_t flag4, int32_t flag3, int32_t flag2, int32_t flag1, double* vtemp) {
  const int32_t flag[4] = {flag1, flag2, flag3, flag4};
  for (int d = 3; d >= 0; --d) {
    if (flag[d] != 1) continue;
    for (int64_t base = 0; base < kCartesianBlock; ++base) {
      if ((base / kStride[d]) % 10 != 0) continue;
      const double x = vtemp[base], y = vtemp[base + kStride[d]], z = vtemp[base + 2 * kStride[d]];
      vtemp[base] = y;
      vtemp[base + kStride[d]] = z;
      vtemp[base + 2 * kStride[d]] = x;
    }
  }
}

void calcvint_sub(foundation::CMat xyz, const BasisView& b, int32_t P, int32_t Q, int32_t R, int32_t S,
                  double* vquartet, QuartetScratch& scratch, QuartetKernel kernel) {
  if (kernel == nullptr) kernel = int2elec_kernel;
  const int32_t shell[4] = {P, Q, R, S};  // block index 1..4
  GatheredShell g[4];
  SplitShell split[4];
  for (int x = 0; x < 4; ++x) {
    g[x] = oneshell(b, shell[x]);
    split[x] = splitshell(g[x].type, g[x].lmsh, g[x].ccoef);
    for (double& e : g[x].expnt) e *= kBohrSquared;
  }
  // Squared primitive normalisation of the x^l component, per shell, part and primitive.
  double factor[4][2][6] = {};
  for (int x = 0; x < 4; ++x)
    for (int part = 0; part < 2; ++part) {
      if (split[x].counts[part] == 0) continue;
      const int32_t l = split[x].lmsh[part][0][0];
      for (int k = 0; k < g[x].kcntr; ++k) {
        double f = std::sqrt(kTwoOverPiCubed * powerfunc(g[x].expnt[k], 2 * l + 3)) * powerfunc(4.0, l);
        if (split[x].lmsh[0][0][0] == 2) f *= 0.3333333333333333;
        if (split[x].lmsh[0][0][0] == 3) f *= 0.06666666666666667;
        factor[x][part][k] = f;
      }
    }
  double centre[4][3];
  const bool one_atom = b.sh2a(P) == b.sh2a(Q) && b.sh2a(P) == b.sh2a(R) && b.sh2a(P) == b.sh2a(S);
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 3; ++c) centre[x][c] = one_atom ? 0.0 : xyz(c + 1, b.sh2a(shell[x])) / foundation::kBohr;

  double* vtemp = scratch.vtemp.data();
  double* work = scratch.work.data();
  std::fill(vtemp, vtemp + kCartesianBlock, 0.0);
  const int32_t nparts[4] = {split[0].flag + 1, split[1].flag + 1, split[2].flag + 1, split[3].flag + 1};
  int32_t part[4];  // 0 or 1 for block indices 1..4
  for (part[3] = 0; part[3] < nparts[3]; ++part[3])
    for (part[2] = 0; part[2] < nparts[2]; ++part[2])
      for (part[1] = 0; part[1] < nparts[1]; ++part[1])
        for (part[0] = 0; part[0] < nparts[0]; ++part[0]) {
          // Kernel shells 1..4 are S, R, Q, P, so that its fastest index is P's.
          double expnt[4][6] = {}, coef[4][6] = {}, xyzk[4][3];
          int32_t nprim[4], l[4], ncomp[4];
          for (int s = 0; s < 4; ++s) {
            const int x = 3 - s;
            const int pt = part[x];
            nprim[s] = g[x].kcntr;
            l[s] = split[x].lmsh[pt][0][0];
            ncomp[s] = split[x].counts[pt];
            for (int k = 0; k < g[x].kcntr; ++k) {
              expnt[s][k] = g[x].expnt[k];
              coef[s][k] = std::sqrt(factor[x][pt][k]) * split[x].ccoef[pt][0][k];
            }
            for (int c = 0; c < 3; ++c) xyzk[s][c] = centre[x][c];
          }
          kernel(work, &expnt[0][0], &coef[0][0], &xyzk[0][0], nprim, l, ncomp);
          // Add the part block, the p part of an sp shell shifted behind its s function.
          const int32_t n1 = ncomp[3], n2 = ncomp[2], n3 = ncomp[1], n4 = ncomp[0];
          for (int32_t d = 1; d <= n4; ++d)
            for (int32_t c = 1; c <= n3; ++c)
              for (int32_t bq = 1; bq <= n2; ++bq)
                for (int32_t a = 1; a <= n1; ++a) {
                  const int64_t from = (a - 1) + 10 * (bq - 1) + 100 * (c - 1) + 1000 * (d - 1);
                  const int64_t to = (shifted(part[0] + 1, a) - 1) + 10 * (shifted(part[1] + 1, bq) - 1) +
                                     100 * (shifted(part[2] + 1, c) - 1) + 1000 * (shifted(part[3] + 1, d) - 1);
                  vtemp[to] += work[from];
                }
        }

  const int32_t pure_p[4] = {detectponly(g[0].lmsh, g[0].type), detectponly(g[1].lmsh, g[1].type),
                             detectponly(g[2].lmsh, g[2].type), detectponly(g[3].lmsh, g[3].type)};
  reordervtemp(pure_p[3], pure_p[2], pure_p[1], pure_p[0], vtemp);

  for (int x = 0; x < 4; ++x) {
    const int32_t L = g[x].lmsh[0][0];
    const int32_t type = b.shltyp(shell[x]);
    int32_t counts[3];
    for (int y = 0, o = 0; y < 4; ++y)
      if (y != x) counts[o++] = g[y].type;
    if (L == 2 && type == 5) rotvtemp(x + 1, SphericalTransform::d5, counts, vtemp);
    if (L == 2 && type == 6) rotvtemp(x + 1, SphericalTransform::d6, counts, vtemp);
    if (L == 3 && type == 7) rotvtemp(x + 1, SphericalTransform::f7, counts, vtemp);
  }

  for (int d = 0; d < kQuartetSlots; ++d)
    for (int c = 0; c < kQuartetSlots; ++c)
      for (int bq = 0; bq < kQuartetSlots; ++bq)
        for (int a = 0; a < kQuartetSlots; ++a)
          vquartet[a + 7 * bq + 49 * c + 343 * d] = foundation::kHartree * vtemp[a + 10 * bq + 100 * c + 1000 * d];
}

}  // namespace integrals
