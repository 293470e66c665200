// Quartets with sp shells in one pass: the Hermite expansion of the
// molecular-axes kernel (molecular_kernel.hpp) over all components of an sp
// shell at once.  The s and p parts of an sp shell share their exponents, so
// every primitive quartet needs its Boys values and Hermite integrals R once;
// the s component reads the lower rows of the same Hermite coefficient
// tables, and each term carries the contraction coefficients of the parts it
// belongs to through the K of its part combination.  Split into parts, the
// same quartet would take up to 16 kernel calls, each with its own Boys values
// and R.
//
// A shell's kind: 0 s, 1 sp (components s, x, y, z), 2 Cartesian d (xx, xy,
// xz, yy, yz, zz, xy, xz and yz carrying sqrt(3) as the other kernels do).
// Kinds 3, 4, 5 are the first derivatives of kinds 0, 1, 2 with respect to
// the shell's centre: component 3 i + c is d/dA_c of component i, the sum
// 2 alpha [i + 1_c] - i_c [i - 1_c] of a raised and a lowered monomial, whose
// K come from the records' raised (part of i) and lowered (part 2) factors.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "integrals/eri/boys.hpp"
#include "integrals/eri/molecular_kernel.hpp"

namespace integrals::eri::joint {

// The Boys table by four orders: the coefficients of T^i of orders 4b..4b+3
// on interval k at [4 (11 (3 k + b) + i) + m - 4b] (orders past the table 0),
// so that one vector evaluates four orders.
inline const std::array<double, 40 * 3 * 11 * 4> kBoysQuads = [] {
  std::array<double, 40 * 3 * 11 * 4> t{};
  for (int k = 0; k < 40; ++k)
    for (int m = 0; m <= kBoysMaxOrder; ++m)
      for (int i = 0; i < 11; ++i) t[4 * (11 * (3 * k + m / 4) + i) + m % 4] = fmtgrid_fgrid[99 * k + 11 * m + i];
  return t;
}();

// As axis::scaled_boys, with the table's polynomials evaluated four orders
// at a time (the same sums per order).
template <int M>
[[gnu::always_inline]] inline void scaled_boys(double p, double q, double x, double kab, double* g) {
  using axis::Vec4;
  if (axis::asymptotic_boys<M>(p, q, x, kab, g)) return;
  const double s = 1.0 / std::sqrt(p + q);
  const double t = x * s * s;
  const int k = t < 39.0 ? static_cast<int>(t) : 39;
  double pw[11];
  pw[0] = 1.0;
  for (int i = 1; i < 11; ++i) pw[i] = pw[i - 1] * t;
  constexpr int NB = M / 4 + 1;
  Vec4 f[NB];
#pragma GCC unroll 4
  for (int b = 0; b < NB; ++b) {
    const double* c = kBoysQuads.data() + 44 * (3 * k + b);
    Vec4 v;
    __builtin_memcpy(&v, c, sizeof v);
#pragma GCC unroll 16
    for (int i = 1; i < 11; ++i) {
      Vec4 ci;
      __builtin_memcpy(&ci, c + 4 * i, sizeof ci);
      v = v + ci * pw[i];
    }
    f[b] = v;
  }
  const double two_rho = 2.0 * p * q * s * s;
  double scale = kab * s;
  for (int m = 0; m <= M; ++m) {
    g[m] = f[m / 4][m % 4] * scale;
    scale *= two_rho;
  }
}

// Doubles per primitive-pair record: p, 1/(2p), P - A (3), P - B (3), P (3),
// then K of each part combination, K[2 part(A) + part(B)] (0 where a shell
// has no second part).  Records of a pair whose first shell has a derivative
// kind hold three parts of A: 0 and 1 raised (2 alpha times the coefficients
// of the parts), 2 lowered (the coefficients of the part with l >= 1).
inline constexpr int kRecord = 15;
inline constexpr int kK = 11;
inline constexpr int kDerivedRecord = kK + 6;
inline constexpr double kTwoPi52 = 34.98683665524973;  // 2 pi^2.5, the bra's factor

inline constexpr int kDerived = 3;  // the first derivative kind
constexpr bool derived(int kind) { return kind >= kDerived; }
// Angular momentum of the highest part (of the raised monomials).
constexpr int kind_l(int kind) { return derived(kind) ? kind - kDerived + 1 : kind; }
constexpr int kind_count(int kind) {
  return derived(kind) ? 3 * kind_count(kind - kDerived) : kind == 1 ? 4 : ncart(kind);
}

// Component c of a shell of kind `kind` (0, 1 or 2): its part, its l and its powers.
struct Component {
  int part, l;
  CartExp e;
};
constexpr Component component(int kind, int c) {
  if (kind == 1) return c == 0 ? Component{0, 0, {0, 0, 0}} : Component{1, 1, cart_exp(1, c - 1)};
  return {0, kind, cart_exp(kind, c)};
}

// The monomials of component c of any kind: the index of their K part, their
// powers and their factor.  Returns their number (1, or 2 for a derivative
// component with a lowered term).
struct Monomial {
  int part;
  CartExp e;
  double scale;
};
constexpr int monomials(int kind, int c, Monomial* out) {
  const int base = derived(kind) ? kind - kDerived : kind;
  const Component b = component(base, derived(kind) ? c / 3 : c);
  const double scale = axis::cart_scale(b.l, b.l == 0 ? 0 : (derived(kind) ? c / 3 : c) - (base == 1 ? 1 : 0));
  if (!derived(kind)) {
    out[0] = {b.part, b.e, scale};
    return 1;
  }
  const int dir = c % 3;
  int p[3] = {b.e.x, b.e.y, b.e.z};
  ++p[dir];
  out[0] = {b.part, {p[0], p[1], p[2]}, scale};
  if (p[dir] == 1) return 1;
  p[dir] -= 2;
  out[1] = {2, {p[0], p[1], p[2]}, -(p[dir] + 1) * scale};
  return 2;
}

// One non-zero term of a pair expansion, as axis::MolTerm, with the part
// combination whose K it takes.
struct Term {
  int pair, odd, h, ox, oy, oz, kpart;
  double scale;
};

template <int KA, int KB, int KC, int KD>
struct JointClass {
  // The Hermite structure of the highest parts.
  using K = axis::AxisClass<kind_l(KA), kind_l(KB), kind_l(KC), kind_l(KD)>;
  static constexpr int NA = kind_count(KA), NB = kind_count(KB), NC = kind_count(KC), ND = kind_count(KD);
  static constexpr int NAB = NA * NB, NCD = NC * ND;

  template <int KI, int KJ, bool Fill>
  static constexpr int terms(Term* out) {
    constexpr int LI = kind_l(KI), LJ = kind_l(KJ), NT = LI + LJ + 1, NJ = kind_count(KJ);
    constexpr auto herm = axis::herm_list<LI + LJ>();
    auto index = [&](int t, int u, int v) {
      for (int i = 0; i < axis::nherm(LI + LJ); ++i)
        if (herm[i].t == t && herm[i].u == u && herm[i].v == v) return i;
      return -1;
    };
    int n = 0;
    for (int a = 0; a < kind_count(KI); ++a)
      for (int b = 0; b < NJ; ++b) {
        Monomial ma[2], mb[2];
        const int na = monomials(KI, a, ma), nb = monomials(KJ, b, mb);
        for (int i = 0; i < na; ++i)
          for (int j = 0; j < nb; ++j) {
            const CartExp ea = ma[i].e, eb = mb[j].e;
            const int nx = ea.x + eb.x, ny = ea.y + eb.y, nz = ea.z + eb.z;
            for (int t = 0; t <= nx; ++t)
              for (int u = 0; u <= ny; ++u)
                for (int v = 0; v <= nz; ++v) {
                  if constexpr (Fill)
                    out[n] = {a * NJ + b,
                              (t + u + v) % 2,
                              index(t, u, v),
                              (ea.x * (LJ + 1) + eb.x) * NT + t,
                              (ea.y * (LJ + 1) + eb.y) * NT + u,
                              (ea.z * (LJ + 1) + eb.z) * NT + v,
                              2 * ma[i].part + mb[j].part,
                              ma[i].scale * mb[j].scale};
                  ++n;
                }
          }
      }
    return n;
  }
  static constexpr int NBT = terms<KA, KB, false>(nullptr);
  static constexpr int NKT = terms<KC, KD, false>(nullptr);
  static constexpr std::array<Term, NBT> kBra = [] {
    std::array<Term, NBT> a{};
    terms<KA, KB, true>(a.data());
    return a;
  }();
  static constexpr std::array<Term, NKT> kKet = [] {
    std::array<Term, NKT> a{};
    terms<KC, KD, true>(a.data());
    return a;
  }();
  template <int NP, int NT>
  static constexpr std::array<int, NP + 1> firsts(const std::array<Term, NT>& t) {
    std::array<int, NP + 1> f{};
    for (int k = NT - 1; k >= 0; --k) f[t[k].pair] = k;
    f[NP] = NT;
    return f;
  }
  static constexpr auto kBraFirst = firsts<NAB, NBT>(kBra);
  static constexpr auto kKetFirst = firsts<NCD, NKT>(kKet);
  static constexpr int kSumSteps = NBT * ((K::NHK + 3) / 4) + NKT * ((NAB + 3) / 4);
  static constexpr bool kUnroll = kSumSteps <= axis::kUnrollBudget;
};

// Contracted integrals of one quartet of shells of kinds KA, KB | KC, KD from
// the records of the bra pair (A, B) and the ket pair (C, D) (KetRecord
// doubles each); element (a b | c d) goes to
// dst[a stride[0] + b stride[1] + c stride[2] + d stride[3]].
template <int KA, int KB, int KC, int KD, int VW, int KetRecord = kRecord>
void joint_quartet(const double* bra, const double* ket, int nbra, int nket, double* dst, const int64_t stride[4]) {
  using J = JointClass<KA, KB, KC, KD>;
  using K = typename J::K;
  constexpr int LA = kind_l(KA), LB = kind_l(KB), LC = kind_l(KC), LD = kind_l(KD);
  constexpr int L = K::L, N1 = K::N1, NAB = J::NAB, NHK = K::NHK;
  constexpr int NHKP = (NHK + 3) / 4 * 4, NABP = (NAB + 3) / 4 * 4;
  constexpr int NEB = (LA + 1) * (LB + 1) * (K::LAB + 1), NEK = (LC + 1) * (LD + 1) * (K::LCD + 1);
  using axis::Vec4;
  // Bra primitive pairs go in chunks whose expansion factors are made once
  // for all ket pairs (at most 32: the 36 pairs of a 6-primitive s shell with
  // itself take two).
  constexpr int kChunk = std::clamp(1024 / J::NBT, 1, 32);
  Vec4 eb[NEB], ek[NEK];
  double fbra[kChunk * J::NBT], fket[J::NKT];
  alignas(32) double rm[K::NHB * NHKP];
  alignas(32) double rbart[NHK * NABP];
  alignas(32) double acc[J::NCD * NABP];
  double rn[N1 * N1 * N1 * N1];
  double g[L + 1];
  for (int h = 0; h < NHK; ++h)
    for (int ab = NAB; ab < NABP; ++ab) rbart[h * NABP + ab] = 0.0;
  for (int hb = 0; hb < K::NHB; ++hb)
    for (int h = NHK; h < NHKP; ++h) rm[hb * NHKP + h] = 0.0;
  auto store_row = [&](int cd, const double* row) __attribute__((always_inline)) {
    double* out = dst + cd / J::ND * stride[2] + cd % J::ND * stride[3];
    for (int ia = 0; ia < J::NA; ++ia)
      for (int ib = 0; ib < J::NB; ++ib) out[ia * stride[0] + ib * stride[1]] = row[ia * J::NB + ib];
  };
  if (nbra == 0) nket = 0;
  // One ket pair and one chunk: the rows go straight to dst.
  const bool straight = nket == 1 && nbra <= kChunk;
  if (nket == 0)
    for (double& x : acc) x = 0.0;
  for (int i0 = 0; i0 < nbra; i0 += kChunk) {
    const int ni = nbra - i0 < kChunk ? nbra - i0 : kChunk;
    for (int i = 0; i < ni; ++i) {
      const double* br = bra + kRecord * (i0 + i);
      axis::hermite_e3<LA, LB>(br[1], Vec4{br[2], br[3], br[4], 0.0}, Vec4{br[5], br[6], br[7], 0.0}, eb);
      double* fb = fbra + J::NBT * i;
      axis::for_each_term<J::NBT>([&](auto k) __attribute__((always_inline)) {
        constexpr Term t = J::kBra[k];
        const double e = br[kK + t.kpart] * t.scale * eb[t.ox][0] * eb[t.oy][1] * eb[t.oz][2];
        fb[k] = t.odd ? -e : e;
      });
    }
    for (int j = 0; j < nket; ++j) {
      const double* kr = ket + KetRecord * j;
      const double q = kr[0];
      axis::hermite_e3<LC, LD>(kr[1], Vec4{kr[2], kr[3], kr[4], 0.0}, Vec4{kr[5], kr[6], kr[7], 0.0}, ek);
      axis::for_each_term<J::NKT>([&](auto k) __attribute__((always_inline)) {
        constexpr Term t = J::kKet[k];
        fket[k] = kr[kK + t.kpart] * t.scale * ek[t.ox][0] * ek[t.oy][1] * ek[t.oz][2];
      });
      for (int i = 0; i < ni; ++i) {
        const double* br = bra + kRecord * (i0 + i);
        const double p = br[0];
        const double pq[3] = {kr[8] - br[8], kr[9] - br[9], kr[10] - br[10]};
        const double x = (pq[0] * pq[0] + pq[1] * pq[1] + pq[2] * pq[2]) * (q * p);
        scaled_boys<L>(p, q, x, kTwoPi52, g);
        K::hermite_r(pq, g, rn);
        for (int hb = 0; hb < K::NHB; ++hb) {
          const double* r0 = rn + K::kBraCube[hb];
#pragma GCC unroll 64
          for (int h = 0; h < NHK; ++h) rm[hb * NHKP + h] = r0[K::kKetCube[h]];
        }
        const double* fb = fbra + J::NBT * i;
        axis::sum_rows<VW, NAB, NHKP, J::kUnroll, J::kBra, J::kBraFirst>(fb, rm, [&](int ab, const double* s) {
          if (i == 0) {
#pragma GCC unroll 64
            for (int h = 0; h < NHK; ++h) rbart[h * NABP + ab] = s[h];
          } else {
#pragma GCC unroll 64
            for (int h = 0; h < NHK; ++h) rbart[h * NABP + ab] += s[h];
          }
        });
      }
      axis::sum_rows<VW, J::NCD, NABP, J::kUnroll, J::kKet, J::kKetFirst>(fket, rbart, [&](int cd, const double* s) {
        if (straight) {
          store_row(cd, s);
          return;
        }
        double* __restrict a = acc + cd * NABP;
        if (j == 0 && i0 == 0) {
#pragma omp simd
          for (int ab = 0; ab < NABP; ++ab) a[ab] = s[ab];
        } else {
#pragma omp simd
          for (int ab = 0; ab < NABP; ++ab) a[ab] += s[ab];
        }
      });
    }
  }
  if (!straight)
    for (int cd = 0; cd < J::NCD; ++cd) store_row(cd, acc + cd * NABP);
}

}  // namespace integrals::eri::joint
