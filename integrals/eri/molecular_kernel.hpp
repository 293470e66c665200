// The class kernel for quartets of few primitive quartets: the same Hermite
// expansion as axis_kernel.hpp, but in the molecule's axes.  The bra and ket
// expansions then have more non-zero terms (no axis is special), but nothing
// has to be turned afterwards: for one primitive quartet of (dd|dd) the sums
// take about half the operations of the sums plus the index turns of the
// local frame.  Cartesian output only (the d scale of xy, xz, yz is folded
// into the factors); elements go straight to V.  Both sums run over rows
// padded to whole 4-wide vectors, each row held in registers over its terms;
// the term tables are read at compile time.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "integrals/eri/axis_kernel.hpp"

namespace integrals::eri::axis {

// Scale of Cartesian component c of a shell of l in the stored block: the d
// components xy, xz, yz carry sqrt(3).
constexpr double cart_scale(int l, int c) {
  constexpr double kS3 = 1.73205080756888;  // sqrt(3) as the d components use it
  return l == 2 && (c == 1 || c == 2 || c == 4) ? kS3 : 1.0;
}

// Vector steps of the two Hermite sums up to which they are unrolled
// (beyond it the code outgrows the decoded-instruction cache and runs slower).
inline constexpr int kUnrollBudget = 400;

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
  // Whether the Hermite sums are unrolled: vector steps (4 wide) of the two
  // sums within the budget.
  static constexpr int kSumSteps = NBT * ((K::NHK + 3) / 4) + NKT * ((K::NAB + 3) / 4);
  static constexpr bool kUnroll = kSumSteps <= kUnrollBudget;
  // Multiply-adds per primitive quartet of the Hermite sums here and in the
  // local frame, and of the local frame's index turns (once per quartet).
  static constexpr int kSumsHere = NBT * K::NHK + NKT * K::NAB;
  static constexpr int kSumsLocal = K::NBT * K::NHK + K::NKN * K::NAB;
  static constexpr int kTurns = K::NAB * K::NCD * (K::NA + K::NB + K::NC + K::ND);
  // Whether n primitive quartets cost less here than in the local frame:
  // with the sums in vector registers this kernel is the faster one up to
  // 16 primitive quartets in every class (measured with 4 x 4 and 16 x 1
  // primitive pairs; from 81 on the local frame wins in some classes).
  static constexpr bool pays(int64_t n) { return n <= 16 || n * (kSumsHere - kSumsLocal) < kTurns; }
};

// Calls f(std::integral_constant<int, K>) for K = 0..N-1, unrolled: the term
// tables are read at compile time.
template <class F, int... K>
[[gnu::always_inline]] inline void for_each_index(F& f, std::integer_sequence<int, K...>) {
  (f(std::integral_constant<int, K>{}), ...);
}
template <int N, class F>
[[gnu::always_inline]] inline void for_each_term(F&& f) {
  for_each_index(f, std::make_integer_sequence<int, N>());
}

// Four doubles as one register (two with the generic target).
using Vec4 = double __attribute__((vector_size(32)));

// VW doubles as one register: 4 with AVX2, 2 with the generic target (whose
// 16-byte registers would hold a 4-wide vector only through memory).
template <int VW>
struct VecOf;
template <>
struct VecOf<4> {
  using type = Vec4;
};
template <>
struct VecOf<2> {
  using type = double __attribute__((vector_size(16)));
};

template <class V>
[[gnu::always_inline]] inline void load_vec(V& v, const double* p) { __builtin_memcpy(&v, p, sizeof v); }

// Row sums of a pair expansion: for each component pair r < NR, the W-long
// row (W a multiple of VW) s = sum over its terms k of f[k] * src[Terms[k].h W
// ...], handed to out(r, s).  The row stays in registers (vectors of VW) over
// its terms.  Unrolled, every offset and term count is a constant (for the
// classes whose sums are short enough for that to fit the code cache).
template <int VW, int NR, int W, bool Unroll, const auto& Terms, const auto& First, class Out>
[[gnu::always_inline]] inline void sum_rows(const double* f, const double* src, Out&& out) {
  using Vec = typename VecOf<VW>::type;
  static_assert(W % VW == 0);
  constexpr int NV = W / VW;
  auto splat = [](Vec& v, double c) __attribute__((always_inline)) {
    if constexpr (VW == 4)
      v = Vec{c, c, c, c};
    else
      v = Vec{c, c};
  };
  // Start of each term's row in src.
  static constexpr auto kRow = [] {
    std::array<int, Terms.size()> o{};
    for (size_t k = 0; k < Terms.size(); ++k) o[k] = Terms[k].h * W;
    return o;
  }();
  // s = f[k] times term k's row, or s += it when `accumulate` is true.
  auto term = [&](Vec* s, int k, auto accumulate) __attribute__((always_inline)) {
    const double c = f[k];
    Vec cv;
    splat(cv, c);
    const double* r = src + kRow[k];
#pragma GCC unroll 16
    for (int v = 0; v < NV; ++v) {
      Vec x;
      load_vec(x, r + VW * v);
      if constexpr (decltype(accumulate)::value)
        s[v] += cv * x;
      else
        s[v] = cv * x;
    }
  };
  auto first = [&](Vec* s, int k) __attribute__((always_inline)) { term(s, k, std::false_type{}); };
  auto add = [&](Vec* s, int k) __attribute__((always_inline)) { term(s, k, std::true_type{}); };
  auto put = [&](int r, const Vec* s) __attribute__((always_inline)) {
    alignas(32) double row[W];
    __builtin_memcpy(row, s, sizeof row);
    out(r, row);
  };
  if constexpr (Unroll) {
    for_each_term<NR>([&](auto rc) __attribute__((always_inline)) {
      constexpr int k0 = First[rc], k1 = First[rc + 1];
      Vec s[NV];
      first(s, k0);
      for_each_term<k1 - k0 - 1>([&](auto kc) __attribute__((always_inline)) { add(s, k0 + 1 + kc); });
      put(int{rc}, s);
    });
  } else {
    for (int r = 0; r < NR; ++r) {
      Vec s[NV];
      const int k0 = First[r];
      first(s, k0);
      for (int k = k0 + 1; k < First[r + 1]; ++k) add(s, k);
      put(r, s);
    }
  }
}

// Hermite coefficients of hermite_e for the three axes at once: lane x of
// e[(i (LJ+1) + j) NT + t] is element (i, j, t) of axis x; pa, pb hold P - A
// and P - B in lanes 0..2 (lane 3 unused).  Same operations, in the same
// order, as hermite_e per axis.
template <int LI, int LJ>
[[gnu::always_inline]] inline void hermite_e3(double oo2p, const Vec4& pa, const Vec4& pb,
                                              Vec4* __restrict e) {
  constexpr int NT = LI + LJ + 1;
  const Vec4 half_p = {oo2p, oo2p, oo2p, oo2p};
#pragma GCC unroll 16
  for (int i = 0; i <= LI; ++i)
#pragma GCC unroll 16
    for (int j = 0; j <= LJ; ++j) {
      Vec4* out = e + (i * (LJ + 1) + j) * NT;
      if (i == 0 && j == 0) {
        out[0] = Vec4{1.0, 1.0, 1.0, 1.0};
#pragma GCC unroll 16
        for (int t = 1; t < NT; ++t) out[t] = Vec4{};
        continue;
      }
      const int pi = i > 0 ? i - 1 : i, pj = i > 0 ? j : j - 1;
      const Vec4& f = i > 0 ? pa : pb;
      const Vec4* src = e + (pi * (LJ + 1) + pj) * NT;
#pragma GCC unroll 16
      for (int t = 0; t < NT; ++t) {
        if (t > i + j) {
          out[t] = Vec4{};
          continue;
        }
        Vec4 s = f * src[t];
        if (t > 0) s += half_p * src[t - 1];
        if (t + 1 <= pi + pj) {
          const double c = t + 1;
          s += Vec4{c, c, c, c} * src[t + 1];
        }
        out[t] = s;
      }
    }
}

// Contracted Cartesian integrals of one quartet from molecular-frame pair
// records (kMolRecord doubles each); element (a b | c d) goes to
// dst[a stride[0] + b stride[1] + c stride[2] + d stride[3]].
template <int LA, int LB, int LC, int LD, int VW>
void molecular_quartet(const double* bra, const double* ket, int nbra, int nket, double* dst,
                       const int64_t stride[4]) {
  using K = AxisClass<LA, LB, LC, LD>;
  using M = MolClass<LA, LB, LC, LD>;
  constexpr int L = K::L, N1 = K::N1, NAB = K::NAB, NHK = K::NHK;
  // Rows of R, Rbar^T and acc padded to whole vectors of 4.
  constexpr int NHKP = (NHK + 3) / 4 * 4, NABP = (NAB + 3) / 4 * 4;
  constexpr int NEB = (LA + 1) * (LB + 1) * (K::LAB + 1), NEK = (LC + 1) * (LD + 1) * (K::LCD + 1);
  Vec4 eb[NEB], ek[NEK];
  double fbra[M::NBT], fket[M::NKT];
  alignas(32) double rm[K::NHB * NHKP];  // R_(bra index + ket index), ket index fastest
  alignas(32) double rbart[NHK * NABP];  // Rbar^T: [h][ab]
  alignas(32) double acc[K::NCD * NABP];  // [cd][ab]
  double rn[N1 * N1 * N1 * N1];  // R^(n)_tuv, n slowest
  double g[L + 1];
  for (int h = 0; h < NHK; ++h)
    for (int ab = NAB; ab < NABP; ++ab) rbart[h * NABP + ab] = 0.0;
  for (int hb = 0; hb < K::NHB; ++hb)
    for (int h = NHK; h < NHKP; ++h) rm[hb * NHKP + h] = 0.0;
  // Row cd of the block (ab fastest) into V.
  auto store_row = [&](int cd, const double* row) __attribute__((always_inline)) {
    double* out = dst + cd / K::ND * stride[2] + cd % K::ND * stride[3];
    for (int ia = 0; ia < K::NA; ++ia)
      for (int ib = 0; ib < K::NB; ++ib) out[ia * stride[0] + ib * stride[1]] = row[ia * K::NB + ib];
  };
  if (nbra == 0) nket = 0;  // every bra pair screened out: all zero
  if (nket == 0)
    for (double& x : acc) x = 0.0;
  for (int j = 0; j < nket; ++j) {
    const double* kr = ket + kMolRecord * j;
    const double q = kr[0];
    hermite_e3<LC, LD>(kr[1], Vec4{kr[2], kr[3], kr[4], 0.0}, Vec4{kr[5], kr[6], kr[7], 0.0}, ek);
    for_each_term<M::NKT>([&](auto k) __attribute__((always_inline)) {
      constexpr MolTerm t = M::kKet[k];
      fket[k] = kr[8] * t.scale * ek[t.ox][0] * ek[t.oy][1] * ek[t.oz][2];
    });
    for (int i = 0; i < nbra; ++i) {
      const double* br = bra + kMolRecord * i;
      const double p = br[0];
      hermite_e3<LA, LB>(br[1], Vec4{br[2], br[3], br[4], 0.0}, Vec4{br[5], br[6], br[7], 0.0}, eb);
      for_each_term<M::NBT>([&](auto k) __attribute__((always_inline)) {
        constexpr MolTerm t = M::kBra[k];
        const double e = t.scale * eb[t.ox][0] * eb[t.oy][1] * eb[t.oz][2];
        fbra[k] = t.odd ? -e : e;
      });
      const double pq[3] = {kr[9] - br[9], kr[10] - br[10], kr[11] - br[11]};
      const double x = (pq[0] * pq[0] + pq[1] * pq[1] + pq[2] * pq[2]) * (q * p);
      scaled_boys<L>(p, q, x, br[8], g);
      K::hermite_r(pq, g, rn);
      // The R values of each bra Hermite index laid out contiguously over
      // the ket indices, so that the bra sum runs as vector loops.
      for (int hb = 0; hb < K::NHB; ++hb) {
        const double* r0 = rn + K::kBraCube[hb];
#pragma GCC unroll 64
        for (int h = 0; h < NHK; ++h) rm[hb * NHKP + h] = r0[K::kKetCube[h]];
      }
      // Each row of Rbar is summed over its terms in registers, then
      // written (first bra pair) or added into its column of Rbar^T.
      sum_rows<VW, NAB, NHKP, M::kUnroll, M::kBra, M::kBraFirst>(fbra, rm, [&](int ab, const double* s) {
        if (i == 0) {
#pragma GCC unroll 64
          for (int h = 0; h < NHK; ++h) rbart[h * NABP + ab] = s[h];
        } else {
#pragma GCC unroll 64
          for (int h = 0; h < NHK; ++h) rbart[h * NABP + ab] += s[h];
        }
      });
    }
    sum_rows<VW, K::NCD, NABP, M::kUnroll, M::kKet, M::kKetFirst>(fket, rbart, [&](int cd, const double* s) {
      if (nket == 1) {  // one ket pair: the row is the result
        store_row(cd, s);
        return;
      }
      double* __restrict a = acc + cd * NABP;
      if (j == 0) {
#pragma omp simd
        for (int ab = 0; ab < NABP; ++ab) a[ab] = s[ab];
      } else {
#pragma omp simd
        for (int ab = 0; ab < NABP; ++ab) a[ab] += s[ab];
      }
    });
  }
  if (nket != 1)
    for (int cd = 0; cd < K::NCD; ++cd) store_row(cd, acc + cd * NABP);
}

}  // namespace integrals::eri::axis
