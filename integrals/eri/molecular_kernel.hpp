// The class kernel for quartets of few primitive quartets: the same Hermite
// expansion as axis_kernel.hpp, but in the molecule's axes.  The bra and ket
// expansions then have more non-zero terms (no axis is special), but nothing
// has to be turned afterwards: for one primitive quartet of (dd|dd) the sums
// take about half the operations of the sums plus the index turns of the
// local frame.  Cartesian output only (the d scale of xy, xz, yz is folded
// into the factors); elements go straight to V.
#pragma once

#include <cstdint>

#include "integrals/eri/axis_classes.hpp"
#include "integrals/eri/axis_kernel.hpp"

namespace integrals::eri::axis {

// Scale of Cartesian component c of a shell of l in the stored block: the d
// components xy, xz, yz carry sqrt(3).
constexpr double cart_scale(int l, int c) {
  constexpr double kS3 = 1.73205080756888;  // sqrt(3) as the d components use it
  return l == 2 && (c == 1 || c == 2 || c == 4) ? kS3 : 1.0;
}

// One non-zero term of a pair expansion: component pair, Hermite index and the
// positions of the three one-axis factors.
struct MolTerm {
  int pair, odd, h, ox, oy, oz;
  double scale;  // product of the two components' cart_scale
};

template <int LA, int LB, int LC, int LD>
struct MolClass {
  using K = AxisClass<LA, LB, LC, LD>;

  // Terms of the pair (LI LJ) in the Hermite list of its total l.
  template <int LI, int LJ, bool Fill>
  static constexpr int terms(MolTerm* out) {
    constexpr auto herm = herm_list<LI + LJ>();
    auto index = [&](int t, int u, int v) {
      for (int i = 0; i < nherm(LI + LJ); ++i)
        if (herm[i].t == t && herm[i].u == u && herm[i].v == v) return i;
      return -1;
    };
    constexpr int NJ = ncart(LJ), NT = LI + LJ + 1;
    int n = 0;
    for (int a = 0; a < ncart(LI); ++a)
      for (int b = 0; b < NJ; ++b) {
        const CartExp ea = cart_exp(LI, a), eb = cart_exp(LJ, b);
        const int nx = ea.x + eb.x, ny = ea.y + eb.y, nz = ea.z + eb.z;
        for (int t = 0; t <= nx; ++t)
          for (int u = 0; u <= ny; ++u)
            for (int v = 0; v <= nz; ++v) {
              if constexpr (Fill)
                out[n] = {a * NJ + b, (t + u + v) % 2, index(t, u, v),
                          (ea.x * (LJ + 1) + eb.x) * NT + t, (ea.y * (LJ + 1) + eb.y) * NT + u,
                          (ea.z * (LJ + 1) + eb.z) * NT + v, cart_scale(LI, a) * cart_scale(LJ, b)};
              ++n;
            }
      }
    return n;
  }
  static constexpr int NBT = terms<LA, LB, false>(nullptr);
  static constexpr int NKT = terms<LC, LD, false>(nullptr);
  static constexpr std::array<MolTerm, NBT> kBra = [] {
    std::array<MolTerm, NBT> a{};
    terms<LA, LB, true>(a.data());
    return a;
  }();
  static constexpr std::array<MolTerm, NKT> kKet = [] {
    std::array<MolTerm, NKT> a{};
    terms<LC, LD, true>(a.data());
    return a;
  }();
  // First term of each component pair (terms come grouped by pair; every
  // pair has at least one), with the total at the end.
  template <int NP, int NT>
  static constexpr std::array<int, NP + 1> firsts(const std::array<MolTerm, NT>& t) {
    std::array<int, NP + 1> f{};
    for (int k = NT - 1; k >= 0; --k) f[t[k].pair] = k;
    f[NP] = NT;
    return f;
  }
  static constexpr auto kBraFirst = firsts<K::NAB, NBT>(kBra);
  static constexpr auto kKetFirst = firsts<K::NCD, NKT>(kKet);
  // Multiply-adds per primitive quartet of the Hermite sums here and in the
  // local frame, and of the local frame's index turns (once per quartet).
  static constexpr int kSumsHere = NBT * K::NHK + NKT * K::NAB;
  static constexpr int kSumsLocal = K::NBT * K::NHK + K::NKN * K::NAB;
  static constexpr int kTurns = K::NAB * K::NCD * (K::NA + K::NB + K::NC + K::ND);
  // Whether n primitive quartets cost less here than in the local frame.
  static constexpr bool pays(int64_t n) { return n * (kSumsHere - kSumsLocal) < kTurns; }
};

// Contracted Cartesian integrals of one quartet from molecular-frame pair
// records (kMolRecord doubles each); element (a b | c d) goes to
// dst[a stride[0] + b stride[1] + c stride[2] + d stride[3]].
template <int LA, int LB, int LC, int LD>
void molecular_quartet(const double* bra, const double* ket, int nbra, int nket, double* dst,
                       const int64_t stride[4]) {
  using K = AxisClass<LA, LB, LC, LD>;
  using M = MolClass<LA, LB, LC, LD>;
  constexpr int L = K::L, N1 = K::N1, NAB = K::NAB, NHK = K::NHK;
  constexpr int NEB = (LA + 1) * (LB + 1) * (K::LAB + 1), NEK = (LC + 1) * (LD + 1) * (K::LCD + 1);
  double eb[3 * NEB], ek[3 * NEK];
  double fbra[M::NBT], fket[M::NKT];
  double rm[K::NHB * NHK];       // R_(bra index + ket index), ket index fastest
  double rbar[NAB * NHK];       // [ab][h]
  double rbart[NHK * NAB];      // [h][ab]
  double acc[K::NCD * NAB] = {};  // [cd][ab]
  double rn[N1 * N1 * N1 * N1];  // R^(n)_tuv, n slowest
  double g[L + 1];
  for (int j = 0; j < nket; ++j) {
    const double* kr = ket + kMolRecord * j;
    const double q = kr[0];
    for (int x = 0; x < 3; ++x) hermite_e<LC, LD>(kr[1], kr[2 + x], kr[5 + x], ek + x * NEK);
    for (int k = 0; k < M::NKT; ++k) {
      const MolTerm& t = M::kKet[k];
      fket[k] = kr[8] * t.scale * ek[t.ox] * ek[NEK + t.oy] * ek[2 * NEK + t.oz];
    }
    for (double& x : rbar) x = 0.0;
    for (int i = 0; i < nbra; ++i) {
      const double* br = bra + kMolRecord * i;
      const double p = br[0];
      for (int x = 0; x < 3; ++x) hermite_e<LA, LB>(br[1], br[2 + x], br[5 + x], eb + x * NEB);
      for (int k = 0; k < M::NBT; ++k) {
        const MolTerm& t = M::kBra[k];
        const double e = t.scale * eb[t.ox] * eb[NEB + t.oy] * eb[2 * NEB + t.oz];
        fbra[k] = t.odd ? -e : e;
      }
      const double pq[3] = {kr[9] - br[9], kr[10] - br[10], kr[11] - br[11]};
      const double x = (pq[0] * pq[0] + pq[1] * pq[1] + pq[2] * pq[2]) * (q * p);
      scaled_boys<L>(p, q, x, br[8], g);
      K::hermite_r(pq, g, rn);
      // The R values of each bra Hermite index laid out contiguously over
      // the ket indices, so that the bra sum runs as vector loops.
      for (int hb = 0; hb < K::NHB; ++hb) {
        const double* r0 = rn + K::kBraCube[hb];
#pragma GCC unroll 64
        for (int h = 0; h < NHK; ++h) rm[hb * NHK + h] = r0[K::kKetCube[h]];
      }
      // Each row of Rbar is summed over its terms in registers, then added.
      for (int ab = 0; ab < NAB; ++ab) {
        double s[NHK];
        const int k0 = M::kBraFirst[ab];
        const double* __restrict r0 = rm + M::kBra[k0].h * NHK;
#pragma omp simd
        for (int h = 0; h < NHK; ++h) s[h] = fbra[k0] * r0[h];
        for (int k = k0 + 1; k < M::kBraFirst[ab + 1]; ++k) {
          const double f = fbra[k];
          const double* __restrict r = rm + M::kBra[k].h * NHK;
#pragma omp simd
          for (int h = 0; h < NHK; ++h) s[h] += f * r[h];
        }
        double* __restrict row = rbar + ab * NHK;
#pragma omp simd
        for (int h = 0; h < NHK; ++h) row[h] += s[h];
      }
    }
    for (int ab = 0; ab < NAB; ++ab)
      for (int h = 0; h < NHK; ++h) rbart[h * NAB + ab] = rbar[ab * NHK + h];
    for (int cd = 0; cd < K::NCD; ++cd) {
      double s[NAB];
      const int k0 = M::kKetFirst[cd];
      const double* __restrict r0 = rbart + M::kKet[k0].h * NAB;
#pragma omp simd
      for (int ab = 0; ab < NAB; ++ab) s[ab] = fket[k0] * r0[ab];
      for (int k = k0 + 1; k < M::kKetFirst[cd + 1]; ++k) {
        const double f = fket[k];
        const double* __restrict r = rbart + M::kKet[k].h * NAB;
#pragma omp simd
        for (int ab = 0; ab < NAB; ++ab) s[ab] += f * r[ab];
      }
      double* __restrict a = acc + cd * NAB;
#pragma omp simd
      for (int ab = 0; ab < NAB; ++ab) a[ab] += s[ab];
    }
  }
  for (int c = 0; c < K::NC; ++c)
    for (int d = 0; d < K::ND; ++d) {
      const double* a = acc + (c * K::ND + d) * NAB;
      double* out = dst + c * stride[2] + d * stride[3];
      for (int ia = 0; ia < K::NA; ++ia)
        for (int ib = 0; ib < K::NB; ++ib) out[ia * stride[0] + ib * stride[1]] = a[ia * K::NB + ib];
    }
}

}  // namespace integrals::eri::axis
