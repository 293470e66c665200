// The generic class kernel of the axis-frame driver: contracted integrals of
// one canonical class (LA LB | LC LD), l <= 2 each, by the McMurchie-Davidson
// Hermite expansion in the local frame of the quartet (McMurchie and
// Davidson, J. Comput. Phys. 26, 218 (1978)).
//
// Local frame: A at the origin, B = (0, 0, |AB|), so P = (0, 0, PA_z) and the
// bra offsets PA, PB have z components only; D - C = (CD_x', 0, CD_z'), so
// Q - C = (d/q) CD and Q - D = (-c/q) CD.  With PQ = Q - P,
//   (ab|cd) = sum_ket K_cd sum (-1)^(t+u+v) E^ab_tuv E^cd_tau,nu,phi R_(t+tau, u+nu, v+phi)
//   R^(n)_000 = (-1)^n G_n,  R^(n)_(t+1)uv = t R^(n+1)_(t-1)uv + PQ_x R^(n+1)_tuv (same in u, v),
// G_n = K_ab (2 rho)^n F_n(T) / sqrt(p + q) the scaled Boys values.
//
// Three levels of summation:
//   1. per ket pair, over bra pairs: Rbar(ab, h) = sum_bra sum_tuv (-1)^(t+u+v) E^ab_tuv R_(tuv + h)
//      for every ket Hermite index h;
//   2. per ket pair: the ket coefficients E^cd are polynomials in CD_x', CD_z'
//      (the z and x tables share their coefficients); the accumulator of every
//      local component and CD monomial CD_x'^i CD_z'^j gets K_cd times its
//      coefficient times Rbar;
//   3. per quartet: each local integral is the sum of its accumulators times
//      their CD monomials; then every index is turned to the molecule's axes
//      and to the requested components, and stored.
// The index structure (which Hermite terms can be non-zero, where each R lies)
// is fixed per class and built at compile time.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "integrals/eri/boys.hpp"
#include "integrals/eri/components.hpp"

namespace integrals::eri::axis {

inline constexpr int kRecord = 5;  // doubles per primitive-pair record
// Doubles per primitive-pair record in the molecule's axes: p, 1/(2p),
// P - A (3), P - B (3), K, P (3).
inline constexpr int kMolRecord = 12;

struct Herm {
  int t, u, v;
};

constexpr int nherm(int n) { return (n + 1) * (n + 2) * (n + 3) / 6; }

template <int N>
constexpr std::array<Herm, nherm(N)> herm_list() {
  std::array<Herm, nherm(N)> h{};
  int i = 0;
  for (int s = 0; s <= N; ++s)
    for (int t = s; t >= 0; --t)
      for (int u = s - t; u >= 0; --u) h[i++] = {t, u, s - t - u};
  return h;
}

// One non-zero term of the bra expansion: component pair ab and Hermite (t,u,v).
struct BraTerm {
  int ab, odd, hb;  // odd: t+u+v odd; hb: index of (t,u,v) among the bra Hermite indices
  int ox, oy, oz;  // positions of E_t, E_u, E_v in the bra tables
};

// One non-zero term of the ket expansion: component pair cd, Hermite index h,
// powers of CD_x' (jx) and CD_z' (jz).
struct KetTerm {
  int cd, h, w;    // w: position jx + (LCD+1) jz of the CD monomial
  int ox, oy, oz;  // positions of the three factors in the ket table
};

template <int LA, int LB, int LC, int LD>
struct AxisClass {
  static constexpr int L = LA + LB + LC + LD;
  static constexpr int LAB = LA + LB, LCD = LC + LD;
  static constexpr int NA = ncart(LA), NB = ncart(LB), NC = ncart(LC), ND = ncart(LD);
  static constexpr int NAB = NA * NB, NCD = NC * ND;
  static constexpr int N1 = L + 1;                   // cube extent of R
  static constexpr int NHK = nherm(LCD);             // ket Hermite indices
  static constexpr int NPW = (LCD + 1) * (LCD + 1);  // CD monomials per component
  static constexpr int NACC = NAB * NCD * NPW;       // accumulators
  static constexpr auto kHerm = herm_list<LCD>();

  static constexpr int herm_index(int t, int u, int v) {
    for (int i = 0; i < NHK; ++i)
      if (kHerm[i].t == t && kHerm[i].u == u && kHerm[i].v == v) return i;
    return -1;
  }

  static constexpr int NHB = nherm(LAB);  // bra Hermite indices
  static constexpr auto kBraHerm = herm_list<LAB>();
  static constexpr int bra_herm_index(int t, int u, int v) {
    for (int i = 0; i < NHB; ++i)
      if (kBraHerm[i].t == t && kBraHerm[i].u == u && kBraHerm[i].v == v) return i;
    return -1;
  }
  // Offsets in the cube of R_tuv per bra Hermite index and of R_(tau nu phi)
  // per ket index: R_(tuv + tau nu phi) sits at their sum.
  static constexpr std::array<int, NHB> kBraCube = [] {
    std::array<int, NHB> o{};
    for (int b = 0; b < NHB; ++b) o[b] = (kBraHerm[b].t * N1 + kBraHerm[b].u) * N1 + kBraHerm[b].v;
    return o;
  }();
  static constexpr std::array<int, NHK> kKetCube = [] {
    std::array<int, NHK> o{};
    for (int k = 0; k < NHK; ++k) o[k] = (kHerm[k].t * N1 + kHerm[k].u) * N1 + kHerm[k].v;
    return o;
  }();

  // The Hermite recursion as a list of steps over rn (n slowest, then t, u,
  // v): R^(n)_tuv = c R^(n+1)_(t-2)uv + PQ_x R^(n+1)_(t-1)uv with c = t - 1 (or
  // the same in u or v), in an order that has every source ready.
  struct Step {
    int dst, a, c, b, dir;  // a < 0: no first term
  };
  static constexpr int rindex(int n, int t, int u, int v) { return ((n * N1 + t) * N1 + u) * N1 + v; }
  template <bool Fill>
  static constexpr int r_steps(Step* out) {
    int k = 0;
    for (int n = L; n >= 0; --n)
      for (int t = 0; t <= L - n; ++t)
        for (int u = 0; u <= L - n - t; ++u)
          for (int v = 0; v <= L - n - t - u; ++v) {
            if (t + u + v == 0) continue;
            Step st{};
            if (t > 0)
              st = {rindex(n, t, u, v), t > 1 ? rindex(n + 1, t - 2, u, v) : -1, t - 1, rindex(n + 1, t - 1, u, v), 0};
            else if (u > 0)
              st = {rindex(n, t, u, v), u > 1 ? rindex(n + 1, t, u - 2, v) : -1, u - 1, rindex(n + 1, t, u - 1, v), 1};
            else
              st = {rindex(n, t, u, v), v > 1 ? rindex(n + 1, t, u, v - 2) : -1, v - 1, rindex(n + 1, t, u, v - 1), 2};
            if constexpr (Fill) out[k] = st;
            ++k;
          }
    return k;
  }
  static constexpr int NSTEP = r_steps<false>(nullptr);
  static constexpr std::array<Step, NSTEP> kSteps = [] {
    std::array<Step, NSTEP> a{};
    r_steps<true>(a.data());
    return a;
  }();
  // Hermite integrals R^(n)_tuv for t + u + v <= L - n from the scaled Boys
  // values g and the separation pq.
  [[gnu::always_inline]] static inline void hermite_r(const double pq[3], const double* g, double* rn) {
    for (int n = 0; n <= L; ++n) rn[rindex(n, 0, 0, 0)] = (n % 2) ? -g[n] : g[n];
#pragma GCC unroll 512
    for (const auto& st : kSteps) {
      double r = pq[st.dir] * rn[st.b];
      if (st.a >= 0) r += st.c * rn[st.a];
      rn[st.dst] = r;
    }
  }

  template <bool Fill>
  static constexpr int bra_terms(BraTerm* out) {
    int n = 0;
    for (int a = 0; a < NA; ++a)
      for (int b = 0; b < NB; ++b) {
        const CartExp ea = cart_exp(LA, a), eb = cart_exp(LB, b);
        const int nx = ea.x + eb.x, ny = ea.y + eb.y, nz = ea.z + eb.z;
        for (int t = nx % 2; t <= nx; t += 2)
          for (int u = ny % 2; u <= ny; u += 2)
            for (int v = 0; v <= nz; ++v) {
              if constexpr (Fill)
                out[n] = {a * NB + b, (t + u + v) % 2, bra_herm_index(t, u, v),
                          (ea.x * (LB + 1) + eb.x) * (LAB + 1) + t,
                          (ea.y * (LB + 1) + eb.y) * (LAB + 1) + u,
                          (ea.z * (LB + 1) + eb.z) * (LAB + 1) + v};
              ++n;
            }
      }
    return n;
  }
  static constexpr int NBT = bra_terms<false>(nullptr);
  static constexpr std::array<BraTerm, NBT> kBra = [] {
    std::array<BraTerm, NBT> a{};
    bra_terms<true>(a.data());
    return a;
  }();

  // First bra term of each component pair (the terms are ordered by pair).
  static constexpr std::array<int, NAB + 1> kAbFirst = [] {
    std::array<int, NAB + 1> f{};
    int k = 0;
    for (int ab = 0; ab <= NAB; ++ab) {
      while (k < NBT && kBra[k].ab < ab) ++k;
      f[ab] = k;
    }
    return f;
  }();

  template <bool Fill>
  static constexpr int ket_terms(KetTerm* out) {
    int n = 0;
    for (int c = 0; c < NC; ++c)
      for (int d = 0; d < ND; ++d) {
        const CartExp ec = cart_exp(LC, c), ed = cart_exp(LD, d);
        const int nx = ec.x + ed.x, ny = ec.y + ed.y, nz = ec.z + ed.z;
        for (int tau = 0; tau <= nx; ++tau)
          for (int jx = (nx - tau) % 2; jx <= nx - tau; jx += 2)
            for (int nu = ny % 2; nu <= ny; nu += 2)
              for (int phi = 0; phi <= nz; ++phi)
                for (int jz = (nz - phi) % 2; jz <= nz - phi; jz += 2) {
                  if constexpr (Fill)
                    out[n] = {c * ND + d, herm_index(tau, nu, phi), jx + (LCD + 1) * jz,
                              ((ec.x * (LD + 1) + ed.x) * (LCD + 1) + tau) * (LCD + 1) + jx,
                              ((ec.y * (LD + 1) + ed.y) * (LCD + 1) + nu) * (LCD + 1),
                              ((ec.z * (LD + 1) + ed.z) * (LCD + 1) + phi) * (LCD + 1) + jz};
                  ++n;
                }
      }
    return n;
  }
  // The same terms with the CD powers already summed (numeric CD): positions
  // in the three one-axis tables E^cd_x, E^cd_y, E^cd_z.
  template <bool Fill>
  static constexpr int ket_terms_numeric(KetTerm* out) {
    int n = 0;
    for (int c = 0; c < NC; ++c)
      for (int d = 0; d < ND; ++d) {
        const CartExp ec = cart_exp(LC, c), ed = cart_exp(LD, d);
        const int nx = ec.x + ed.x, ny = ec.y + ed.y, nz = ec.z + ed.z;
        for (int tau = 0; tau <= nx; ++tau)
          for (int nu = ny % 2; nu <= ny; nu += 2)
            for (int phi = 0; phi <= nz; ++phi) {
              if constexpr (Fill)
                out[n] = {c * ND + d, herm_index(tau, nu, phi), 0,
                          (ec.x * (LD + 1) + ed.x) * (LCD + 1) + tau,
                          (ec.y * (LD + 1) + ed.y) * (LCD + 1) + nu,
                          (ec.z * (LD + 1) + ed.z) * (LCD + 1) + phi};
              ++n;
            }
      }
    return n;
  }
  static constexpr int NKN = ket_terms_numeric<false>(nullptr);
  static constexpr std::array<KetTerm, NKN> kKetNumeric = [] {
    std::array<KetTerm, NKN> a{};
    ket_terms_numeric<true>(a.data());
    return a;
  }();

  static constexpr int NKT = ket_terms<false>(nullptr);
  static constexpr std::array<KetTerm, NKT> kKet = [] {
    std::array<KetTerm, NKT> a{};
    ket_terms<true>(a.data());
    return a;
  }();

};

// Hermite coefficients E[i][j][t] (extent (LI+1, LJ+1, LI+LJ+1)) from
// E^(i+1,j)_t = E^ij_(t-1)/(2p) + PA E^ij_t + (t+1) E^ij_(t+1) and the same
// with PB for j.
template <int LI, int LJ>
inline void hermite_e(double oo2p, double pa, double pb, double* e) {
  constexpr int NT = LI + LJ + 1;
  auto E = [&](int i, int j, int t) -> double& { return e[(i * (LJ + 1) + j) * NT + t]; };
  for (int k = 0; k < (LI + 1) * (LJ + 1) * NT; ++k) e[k] = 0.0;
  E(0, 0, 0) = 1.0;
  for (int i = 0; i <= LI; ++i)
    for (int j = 0; j <= LJ; ++j) {
      if (i == 0 && j == 0) continue;
      const int pi = i > 0 ? i - 1 : i, pj = i > 0 ? j : j - 1;
      const double f = i > 0 ? pa : pb;
      for (int t = 0; t <= i + j; ++t) {
        double s = f * E(pi, pj, t);
        if (t > 0) s += oo2p * E(pi, pj, t - 1);
        if (t + 1 <= pi + pj) s += (t + 1) * E(pi, pj, t + 1);
        E(i, j, t) = s;
      }
    }
}

// Ket coefficients as polynomials in CD: E[i][j][t][w] is the coefficient of
// CD^w, with Q - C = fc CD and Q - D = fd CD.
template <int LI, int LJ>
inline void hermite_e_poly(double oo2q, double fc, double fd, double* e) {
  constexpr int NT = LI + LJ + 1;
  auto E = [&](int i, int j, int t, int w) -> double& {
    return e[((i * (LJ + 1) + j) * NT + t) * NT + w];
  };
  for (int k = 0; k < (LI + 1) * (LJ + 1) * NT * NT; ++k) e[k] = 0.0;
  E(0, 0, 0, 0) = 1.0;
  for (int i = 0; i <= LI; ++i)
    for (int j = 0; j <= LJ; ++j) {
      if (i == 0 && j == 0) continue;
      const int pi = i > 0 ? i - 1 : i, pj = i > 0 ? j : j - 1;
      const double f = i > 0 ? fc : fd;
      for (int t = 0; t <= i + j; ++t)
        for (int w = 0; w <= i + j; ++w) {
          double s = 0.0;
          if (w > 0) s += f * E(pi, pj, t, w - 1);
          if (t > 0) s += oo2q * E(pi, pj, t - 1, w);
          if (t + 1 <= pi + pj) s += (t + 1) * E(pi, pj, t + 1, w);
          E(i, j, t, w) = s;
        }
    }
}

// The scaled Boys values of scaled_boys from their asymptotic form, when the
// argument is past the table's switch; false (g untouched) otherwise.
template <int M>
[[gnu::always_inline]] inline bool asymptotic_boys(double p, double q, double x, double kab, double* g) {
  if ((p + q) * kBoysSwitch > x) return false;
  g[0] = kab * kSqrtPiHalf / std::sqrt(x);
  const double oo_pq2 = p * q / x;  // 1/|PQ|^2
  for (int m = 1; m <= M; ++m) g[m] = g[m - 1] * (2 * m - 1) * oo_pq2;
  return true;
}

// Scaled Boys values G_0..G_M of one primitive quartet: x = p q |PQ|^2,
// kab the bra prefactor.
template <int M>
inline void scaled_boys(double p, double q, double x, double kab, double* g) {
  if (asymptotic_boys<M>(p, q, x, kab, g)) return;
  const double s = 1.0 / std::sqrt(p + q);
  double f[M + 1];
  boys_table<M>(x * s * s, f);
  const double two_rho = 2.0 * p * q * s * s;
  double scale = kab * s;
  for (int m = 0; m <= M; ++m) {
    g[m] = f[m] * scale;
    scale *= two_rho;
  }
}

// Levels 1 and 2.  ByMonomial: acc (NACC, zeroed by the caller) receives, per
// CD monomial CD_x'^jx CD_z'^jz (slowest, jx + (LCD+1) jz) and local component
// (a b | c d) (d fastest), the sums over ket and bra pairs.  Otherwise cdloc
// gives CD numerically and acc (NAB NCD, zeroed) receives the local block
// itself; this saves the monomial accumulators when there are few ket pairs.
template <int LA, int LB, int LC, int LD, bool ByMonomial>
void accumulate(const double* bra, const double* ket, const double* ketcen, int nbra, int nket,
                const double* cdloc, double* acc) {
  using K = AxisClass<LA, LB, LC, LD>;
  constexpr int L = K::L, N1 = K::N1, NT = K::LCD + 1;
  constexpr int NE = (LC + 1) * (LD + 1) * NT;
  double ecd[ByMonomial ? NE * NT : 3 * NE];
  double exy[(LA + 1) * (LB + 1) * (K::LAB + 1)];
  double ez[(LA + 1) * (LB + 1) * (K::LAB + 1)];
  double rbar[K::NAB * K::NHK];
  // Signed bra factors E^ab_tuv of every bra term, per bra pair: computed once
  // before the ket loop when they fit, else per primitive quartet.
  constexpr int kCap = 6144;
  double fbra[kCap];
  double fone[K::NBT];
  auto bra_factors = [&](const double* br, double* f) {
    hermite_e<LA, LB>(br[1], 0.0, 0.0, exy);
    hermite_e<LA, LB>(br[1], br[3], br[2], ez);
    for (int k = 0; k < K::NBT; ++k) {
      const BraTerm& bt = K::kBra[k];
      const double e = exy[bt.ox] * exy[bt.oy] * ez[bt.oz];
      f[k] = bt.odd ? -e : e;
    }
  };
  const bool stored = int64_t{nbra} * K::NBT <= kCap;
  if (stored)
    for (int i = 0; i < nbra; ++i) bra_factors(bra + kRecord * i, fbra + K::NBT * i);
  double rn[N1 * N1 * N1 * N1];  // R^(n)_tuv, n slowest
  double g[L + 1];
  for (int j = 0; j < nket; ++j) {
    const double* kr = ket + kRecord * j;
    const double q = kr[0], oo2q = kr[1], mcq = kr[2], dq = kr[3], kcd = kr[4];
    const double qx = ketcen[3 * j], qy = ketcen[3 * j + 1], qz = ketcen[3 * j + 2];
    if constexpr (ByMonomial) {
      hermite_e_poly<LC, LD>(oo2q, dq, mcq, ecd);
    } else {
      hermite_e<LC, LD>(oo2q, dq * cdloc[0], mcq * cdloc[0], ecd);
      hermite_e<LC, LD>(oo2q, 0.0, 0.0, ecd + NE);
      hermite_e<LC, LD>(oo2q, dq * cdloc[1], mcq * cdloc[1], ecd + 2 * NE);
    }
    for (double& x : rbar) x = 0.0;
    for (int i = 0; i < nbra; ++i) {
      const double* br = bra + kRecord * i;
      const double p = br[0], paz = br[3], kab = br[4];
      const double pqz = qz - paz;
      const double x = (qx * qx + qy * qy + pqz * pqz) * (q * p);
      scaled_boys<L>(p, q, x, kab, g);
      const double pq[3] = {qx, qy, pqz};
      K::hermite_r(pq, g, rn);
      const double* fb = fbra + K::NBT * i;
      if (!stored) {
        bra_factors(br, fone);
        fb = fone;
      }
      // Terms come grouped by component pair: one row of Rbar is summed in
      // registers over its terms.
      for (int ab = 0; ab < K::NAB; ++ab) {
        double row[K::NHK];
        double* rb = rbar + ab * K::NHK;
#pragma GCC unroll 64
        for (int h = 0; h < K::NHK; ++h) row[h] = rb[h];
        for (int k = K::kAbFirst[ab]; k < K::kAbFirst[ab + 1]; ++k) {
          const double f = fb[k];
          const double* r0 = rn + K::kBraCube[K::kBra[k].hb];
#pragma GCC unroll 64
          for (int h = 0; h < K::NHK; ++h) row[h] += f * r0[K::kKetCube[h]];
        }
#pragma GCC unroll 64
        for (int h = 0; h < K::NHK; ++h) rb[h] = row[h];
      }
    }
    if constexpr (ByMonomial) {
      for (const KetTerm& kt : K::kKet) {
        const double f = kcd * ecd[kt.ox] * ecd[kt.oy] * ecd[kt.oz];
        double* a = acc + kt.w * K::NAB * K::NCD + kt.cd;
        for (int ab = 0; ab < K::NAB; ++ab) a[ab * K::NCD] += f * rbar[ab * K::NHK + kt.h];
      }
    } else {
      for (const KetTerm& kt : K::kKetNumeric) {
        const double f = kcd * ecd[kt.ox] * ecd[NE + kt.oy] * ecd[2 * NE + kt.oz];
        double* a = acc + kt.cd;
        for (int ab = 0; ab < K::NAB; ++ab) a[ab * K::NCD] += f * rbar[ab * K::NHK + kt.h];
      }
    }
  }
}

// Turning one index from local to molecular axes and to the requested
// components: map (ncomp x ncart(l), row-major) from the frame matrix
// axmat(k, i) (molecular component i of local axis k).  Returns false for an
// s shell (identity).
bool index_map(int l, int ncomp, const double* axmat, double* map);

// Turns one index of in, viewed as (P, N, Q) with Q fastest, by map (N x N,
// row-major; rows o < M used) into out (P, M, Q).  Each output element is
// summed over c in a register, in the order of c.
template <int N, int Q>
inline void map_index(const double* map, int M, int P, const double* __restrict in,
                      double* __restrict out) {
  for (int r = 0; r < P; ++r) {
    const double* x = in + r * N * Q;
    double* y = out + r * M * Q;
    for (int o = 0; o < M; ++o) {
      const double* mo = map + o * N;
#pragma omp simd
      for (int q = 0; q < Q; ++q) {
        double s = 0.0;
#pragma GCC unroll 8
        for (int c = 0; c < N; ++c) s += mo[c] * x[c * Q + q];
        y[o * Q + q] = s;
      }
    }
  }
}

// Applies one map per index (N_s x N_s, row-major, rows past the output count
// unused; an s index has none) to in(i1, i2, i3, i4) (i4 fastest) and stores
// element (o1..o4), o_s < m[s], at dst[sum_s o_s stride[s]].  Each turned
// index keeps only its m[s] outputs; the last index is turned while storing.
// The passes fill exactly the rows the next pass reads (p m[s] of them), which
// the compiler cannot see through the runtime counts.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <int N0, int N1, int N2, int N3>
inline void rotate_store(const double* in, const double* const map[4], const int m[4], double* dst,
                         const int64_t stride[4]) {
  constexpr int NN = N0 * N1 * N2 * N3;
  double a[NN], b[NN];
  const double* x = in;
  double* y = a;
  int p = 1;  // outputs of the indices turned so far
  auto next = [&](int mk) {
    x = y;
    y = (y == a) ? b : a;
    p *= mk;
  };
  if constexpr (N0 > 1) {
    map_index<N0, N1 * N2 * N3>(map[0], m[0], p, x, y);
    next(m[0]);
  }
  if constexpr (N1 > 1) {
    map_index<N1, N2 * N3>(map[1], m[1], p, x, y);
    next(m[1]);
  }
  if constexpr (N2 > 1) {
    map_index<N2, N3>(map[2], m[2], p, x, y);
    next(m[2]);
  }
  const double* m3 = map[3];
  for (int o1 = 0; o1 < m[0]; ++o1)
    for (int o2 = 0; o2 < m[1]; ++o2)
      for (int o3 = 0; o3 < m[2]; ++o3) {
        const double* v = x + ((o1 * m[1] + o2) * m[2] + o3) * N3;
        double* d = dst + o1 * stride[0] + o2 * stride[1] + o3 * stride[2];
        if constexpr (N3 == 1) {
          d[0] = v[0];
        } else {
          for (int o4 = 0; o4 < m[3]; ++o4) {
            double s = 0.0;
#pragma GCC unroll 8
            for (int c = 0; c < N3; ++c) s += m3[o4 * N3 + c] * v[c];
            d[o4 * stride[3]] = s;
          }
        }
      }
}
#pragma GCC diagnostic pop

// The local block (a b | c d) (d fastest) turned to molecular axes and to the
// requested components (ncomp of canonical shells 1..4); element
// (c1,c2,c3,c4) goes to dst[sum_k (c_k - 1) stride[k]].
template <int LA, int LB, int LC, int LD>
void store(const double* local, const double* axmat, const int ncomp[4], double* dst,
           const int64_t stride[4]) {
  constexpr int ls[4] = {LA, LB, LC, LD};
  double maps[4][6 * 6];
  const double* use[4];
  // Indices of one kind (same l and output count) share a map.
  for (int s = 0; s < 4; ++s) {
    use[s] = maps[s];
    for (int t = 0; t < s; ++t)
      if (ls[t] == ls[s] && ncomp[t] == ncomp[s]) {
        use[s] = use[t];
        break;
      }
    if (ls[s] > 0 && use[s] == maps[s]) index_map(ls[s], ncomp[s], axmat, maps[s]);
  }
  rotate_store<ncart(LA), ncart(LB), ncart(LC), ncart(LD)>(local, use, ncomp, dst, stride);
}

// Level 3 and the store: acc as from accumulate; cdloc = (CD_x', CD_z');
// ncomp of canonical shells 1..4; element (c1,c2,c3,c4) goes to
// dst[sum_k (c_k - 1) stride[k]].
template <int LA, int LB, int LC, int LD>
void finish(const double* acc, const double* cdloc, const double* axmat, const int ncomp[4],
            double* dst, const int64_t stride[4]) {
  using K = AxisClass<LA, LB, LC, LD>;
  constexpr int NT = K::LCD + 1;
  double mono[K::NPW];
  double px[NT], pz[NT];
  px[0] = pz[0] = 1.0;
  for (int i = 1; i < NT; ++i) {
    px[i] = px[i - 1] * cdloc[0];
    pz[i] = pz[i - 1] * cdloc[1];
  }
  for (int jz = 0; jz < NT; ++jz)
    for (int jx = 0; jx < NT; ++jx) mono[jx + NT * jz] = px[jx] * pz[jz];
  constexpr int NLOC = K::NAB * K::NCD;
  double local[NLOC];
  for (int k = 0; k < NLOC; ++k) local[k] = 0.0;
  for (int w = 0; w < K::NPW; ++w)
    for (int k = 0; k < NLOC; ++k) local[k] += acc[w * NLOC + k] * mono[w];
  store<LA, LB, LC, LD>(local, axmat, ncomp, dst, stride);
}

}  // namespace integrals::eri::axis
