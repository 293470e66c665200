// Primitive-quartet loop of the Rys path for one class of angular momenta.
//
// Per primitive quartet the Rys argument X = rho |PQ|^2 gives n = L/2 + 1
// nodes u_r and weights w_r (L the sum of the four l); per node the one-axis
// integrals follow from the two-index recurrences of Rys, Dupuis and King
// (J. Comput. Phys. 21, 144 (1976)) and the transfer relations to shells 1
// and 3; their products, summed over nodes and primitive quartets, give the
// contracted Cartesian block.
//
// One body serves two kinds of shape: FixedShape carries the four l and the
// batch size as compile-time constants (every loop bound and offset table
// known), RuntimeShape carries the l as values (any l up to 6, one primitive
// quartet at a time).  With one quartet per batch both run the same
// operations in the same order.
#pragma once

#include <cmath>
#include <cstdint>

#include "integrals/eri/components.hpp"
#include "integrals/eri/rysquad.hpp"

namespace integrals::eri::rys {

// Primitive quartets are evaluated in batches: their nodes side by side, so
// that the loops over nodes are longer and the triple products of a batch
// share one pass over the components.
inline constexpr int kMaxBatch = 8;
inline constexpr int kMaxNodes = kMaxBatch * kMaxRysNodes;

// Strides of the one-axis table of one batch: T(e1, e2, e3, k, n) with n
// (slot and node, slot slower) fastest, e1 <= l1, e2 <= l1 + l2, e3 <= l3,
// k <= l3 + l4.  Its e1 = 0 slice is the two-index table G(e2, e3, k) of
// the recurrences.
struct AxisStrides {
  int e1, e2, e3, k, size;
};
constexpr AxisStrides axis_strides(int l1, int l2, int l3, int l4, int batch) {
  const int k = batch * ((l1 + l2 + l3 + l4) / 2 + 1);
  const int e3 = (l3 + l4 + 1) * k, e2 = (l3 + 1) * e3, e1 = (l1 + l2 + 1) * e2;
  return {e1, e2, e3, k, (l1 + 1) * e1};
}

// Batch of a class whose quartet has several primitive quartets: as many as
// keep the three axis tables within about 24 KB.
constexpr int batch_size(int l1, int l2, int l3, int l4) {
  const int one = axis_strides(l1, l2, l3, l4, 1).size;
  int b = kMaxBatch;
  while (b > 1 && b * one > 1024) b /= 2;
  return b;
}

// Exponents (x, y, z) of every Cartesian component of degree l <= kMaxL.
struct CartTable {
  int e[kMaxL + 1][kMaxCart][3];
};
constexpr CartTable make_cart_table() {
  CartTable t{};
  for (int l = 0; l <= kMaxL; ++l)
    for (int c = 0; c < ncart(l); ++c) {
      const CartExp x = cart_exp(l, c);
      t.e[l][c][0] = x.x;
      t.e[l][c][1] = x.y;
      t.e[l][c][2] = x.z;
    }
  return t;
}
inline constexpr CartTable kCart = make_cart_table();

// Offsets into the axis tables of every pair of components (a slower) of
// the two shells of one side: o[i] = (x, y, z) for i = a * ncart(lb) + b.
template <int N>
struct PairOffsets {
  int n;
  int o[N][3];
};
template <int N>
constexpr PairOffsets<N> pair_offsets(int la, int lb, int sa, int sb) {
  PairOffsets<N> p{};
  p.n = ncart(la) * ncart(lb);
  for (int a = 0; a < ncart(la); ++a)
    for (int b = 0; b < ncart(lb); ++b)
      for (int x = 0; x < 3; ++x)
        p.o[a * ncart(lb) + b][x] = kCart.e[la][a][x] * sa + kCart.e[lb][b][x] * sb;
  return p;
}

template <int L1, int L2, int L3, int L4, int B>
struct FixedShape {
  static constexpr int l1 = L1, l2 = L2, l3 = L3, l4 = L4, batch = B;
  static constexpr int n12 = L1 + L2, n34 = L3 + L4;
  static constexpr int nroots = (n12 + n34) / 2 + 1;
  static constexpr AxisStrides st = axis_strides(L1, L2, L3, L4, B);
  static constexpr auto bra = pair_offsets<ncart(L1) * ncart(L2)>(L1, L2, st.e1, st.e2);
  static constexpr auto ket = pair_offsets<ncart(L3) * ncart(L4)>(L3, L4, st.e3, st.k);
};

// One primitive quartet at a time.
struct RuntimeShape {
  int l1, l2, l3, l4, batch, n12, n34, nroots;
  AxisStrides st;
  PairOffsets<kMaxCart * kMaxCart> bra, ket;
  RuntimeShape(int a, int b, int c, int d)
      : l1(a), l2(b), l3(c), l4(d), batch(1), n12(a + b), n34(c + d),
        nroots((a + b + c + d) / 2 + 1), st(axis_strides(a, b, c, d, 1)),
        bra(pair_offsets<kMaxCart * kMaxCart>(a, b, st.e1, st.e2)),
        ket(pair_offsets<kMaxCart * kMaxCart>(c, d, st.e3, st.k)) {}
};

// Doubles of scratch the loop needs: the three axis tables.
constexpr int64_t work_size(int l1, int l2, int l3, int l4, int batch) {
  return 3 * int64_t{axis_strides(l1, l2, l3, l4, batch).size};
}

// Retained primitive pairs of one side: data (x, 1/(2x), K), centre, offset
// from the side's second centre, three doubles per pair each.
struct PairList {
  int n;
  const double* data;
  const double* centre;
  const double* offset;
};

struct Quartet {
  PairList bra, ket;
  double ab[3], cd[3];  // A - B, C - D
};


// Recurrences and transfers of one axis for all nodes of a batch.  Coefficients per
// node: g00 (the axis's starting value), c00, cp00 (the axis's C00, C'00),
// b00, b10, b01; ab, cd the axis's A - B and C - D.
template <class S>
inline void axis_table(const S& s, const double* g00, const double* c00, const double* cp00,
                       const double* b00, const double* b10, const double* b01, double ab,
                       double cd, double* __restrict t) {
  const int nr = s.st.k;
  const int sk = s.st.k, s3 = s.st.e3, s2 = s.st.e2, s1 = s.st.e1;
  // G(n, e3, k): n on shell 2, e3 on shell 3, k on shell 4.
  auto G = [&](int n, int e3, int k) { return t + n * s2 + e3 * s3 + k * sk; };
  {
    double* g = G(0, 0, 0);
#pragma omp simd
    for (int r = 0; r < nr; ++r) g[r] = g00[r];
  }
  for (int k = 0; k < s.n34; ++k) {
    double* up = G(0, 0, k + 1);
    const double* g0 = G(0, 0, k);
    if (k == 0) {
#pragma omp simd
      for (int r = 0; r < nr; ++r) up[r] = cp00[r] * g0[r];
    } else {
      const double* gm = G(0, 0, k - 1);
#pragma omp simd
      for (int r = 0; r < nr; ++r) up[r] = cp00[r] * g0[r] + k * b01[r] * gm[r];
    }
  }
  for (int n = 0; n < s.n12; ++n) {
    double* up = G(n + 1, 0, 0);
    const double* g0 = G(n, 0, 0);
    if (n == 0) {
#pragma omp simd
      for (int r = 0; r < nr; ++r) up[r] = c00[r] * g0[r];
    } else {
      const double* gm = G(n - 1, 0, 0);
#pragma omp simd
      for (int r = 0; r < nr; ++r) up[r] = c00[r] * g0[r] + n * b10[r] * gm[r];
    }
  }
  if (s.n34 >= 1)
    for (int n = 0; n < s.n12; ++n) {
      double* up = G(n + 1, 0, 1);
      const double* g1 = G(n, 0, 1);
      const double* g0 = G(n, 0, 0);
      if (n == 0) {
#pragma omp simd
        for (int r = 0; r < nr; ++r) up[r] = c00[r] * g1[r] + b00[r] * g0[r];
      } else {
        const double* gm = G(n - 1, 0, 1);
#pragma omp simd
        for (int r = 0; r < nr; ++r) up[r] = c00[r] * g1[r] + n * b10[r] * gm[r] + b00[r] * g0[r];
      }
    }
  for (int n = 1; n <= s.n12; ++n)
    for (int k = 1; k < s.n34; ++k) {
      double* up = G(n, 0, k + 1);
      const double* g0 = G(n, 0, k);
      const double* gm = G(n, 0, k - 1);
      const double* gn = G(n - 1, 0, k);
#pragma omp simd
      for (int r = 0; r < nr; ++r) up[r] = cp00[r] * g0[r] + k * b01[r] * gm[r] + n * b00[r] * gn[r];
    }
  // Ket transfer: (x-C)^(e3+1) (x-D)^e4 = (x-C)^e3 (x-D)^(e4+1) - CD (x-C)^e3 (x-D)^e4.
  for (int n = 0; n <= s.n12; ++n)
    for (int e3 = 0; e3 < s.l3; ++e3) {
      double* up = G(n, e3 + 1, 0);
      const double* g = G(n, e3, 0);
      const int m = (s.n34 - e3) * sk;  // e4 = 0 .. n34 - e3 - 1, all nodes
#pragma omp simd
      for (int i = 0; i < m; ++i) up[i] = g[i + sk] - cd * g[i];
    }
  // Bra transfer: (x-A)^(e1+1) (x-B)^e2 = (x-A)^e1 (x-B)^(e2+1) - AB (x-A)^e1 (x-B)^e2,
  // over e3 <= l3, e4 <= l4.
  const int m = (s.l4 + 1) * sk;
  for (int e1 = 0; e1 < s.l1; ++e1)
    for (int e2 = 0; e2 + e1 < s.n12; ++e2)
      for (int e3 = 0; e3 <= s.l3; ++e3) {
        double* up = t + (e1 + 1) * s1 + e2 * s2 + e3 * s3;
        const double* h = t + e1 * s1 + e2 * s2 + e3 * s3;
#pragma omp simd
        for (int i = 0; i < m; ++i) up[i] = h[i + s2] - ab * h[i];
      }
}

// The contracted Cartesian block W(c1, c2, c3, c4) (c4 fastest, over the
// unscaled monomials x^ex y^ey z^ez of each shell) of the retained primitive
// quartets, written to cart; q has at least one bra and one ket pair.
// work: work_size of the class and batch, doubles.
template <class S>
void contract_quartets(const S& s, const Quartet& q, double* __restrict work,
                       double* __restrict cart) {
  const int nr = s.nroots, nb = s.batch, m = s.st.k;
  const int na = s.st.size;
  double u[kMaxRysNodes], w[kMaxRysNodes];
  // Per slot and node: the coefficients of the recurrences and the starting
  // value of each axis (x: the quartet's prefactor, y: 1, z: the weight).
  double b00[kMaxNodes], b10[kMaxNodes], b01[kMaxNodes];
  double c00[3][kMaxNodes], cp00[3][kMaxNodes], g00[3][kMaxNodes];
  int slot = 0;
  bool first = true;
  // Runs the filled slots (the rest padded with copies of slot 0 whose x
  // factor is 0, so they add exact zeros) and sums their triple products.
  auto run_batch = [&]() {
    for (int k = slot * nr; k < m; ++k) {
      b00[k] = b00[k % nr];
      b10[k] = b10[k % nr];
      b01[k] = b01[k % nr];
      for (int x = 0; x < 3; ++x) {
        c00[x][k] = c00[x][k % nr];
        cp00[x][k] = cp00[x][k % nr];
        g00[x][k] = x == 0 ? 0.0 : g00[x][k % nr];
      }
    }
    for (int x = 0; x < 3; ++x)
      axis_table(s, g00[x], c00[x], cp00[x], b00, b10, b01, q.ab[x], q.cd[x], work + x * na);
    const double* tx = work;
    const double* ty = work + na;
    const double* tz = work + 2 * na;
    // The first batch sets the block, the others add to it.
    auto node_sums = [&](auto combine) {
      double* wp = cart;
      for (int bi = 0; bi < s.bra.n; ++bi) {
        const int* ob = s.bra.o[bi];
        for (int kj = 0; kj < s.ket.n; ++kj, ++wp) {
          const int* ok = s.ket.o[kj];
          const double* a = tx + ob[0] + ok[0];
          const double* b = ty + ob[1] + ok[1];
          const double* c = tz + ob[2] + ok[2];
          double sum = 0.0;
          for (int k = 0; k < m; ++k) sum += a[k] * b[k] * c[k];
          combine(*wp, sum);
        }
      }
    };
    if (first)
      node_sums([](double& x, double sum) { x = sum; });
    else
      node_sums([](double& x, double sum) { x += sum; });
    first = false;
    slot = 0;
  };
  for (int i = 0; i < q.bra.n; ++i) {
    const double p = q.bra.data[3 * i], oo2p = q.bra.data[3 * i + 1], kab = q.bra.data[3 * i + 2];
    const double* pc = q.bra.centre + 3 * i;
    const double* po = q.bra.offset + 3 * i;
    for (int j = 0; j < q.ket.n; ++j) {
      const double qx = q.ket.data[3 * j], oo2q = q.ket.data[3 * j + 1], kcd = q.ket.data[3 * j + 2];
      const double* qc = q.ket.centre + 3 * j;
      const double* qo = q.ket.offset + 3 * j;
      const double sinv = 1.0 / (p + qx);
      const double pq[3] = {pc[0] - qc[0], pc[1] - qc[1], pc[2] - qc[2]};
      const double X = (pq[0] * pq[0] + pq[1] * pq[1] + pq[2] * pq[2]) * (p * qx * sinv);
      rysquad(X, u, w, nr);
      const double pref = kab * kcd * std::sqrt(sinv);
      const int o = slot * nr;
#pragma omp simd
      for (int r = 0; r < nr; ++r) {
        b00[o + r] = u[r] * sinv * 0.5;
        b10[o + r] = oo2p - u[r] * qx * sinv * oo2p;
        b01[o + r] = oo2q - u[r] * p * sinv * oo2q;
        g00[0][o + r] = pref;
        g00[1][o + r] = 1.0;
        g00[2][o + r] = w[r];
      }
      for (int x = 0; x < 3; ++x) {
#pragma omp simd
        for (int r = 0; r < nr; ++r) {
          c00[x][o + r] = po[x] - u[r] * qx * sinv * pq[x];
          cp00[x][o + r] = qo[x] + u[r] * p * sinv * pq[x];
        }
      }
      if (++slot == nb) run_batch();
    }
  }
  if (slot > 0) run_batch();
}

// The order of shells in which the Rys path evaluates a quartet: the lower l
// first within each pair (fewer transfer steps), and the bra pair the one
// with the larger (l1 + l2, l2).
constexpr bool in_kernel_order(int l1, int l2, int l3, int l4) {
  return l1 <= l2 && l3 <= l4 &&
         (l1 + l2 > l3 + l4 || (l1 + l2 == l3 + l4 && l2 >= l4));
}

// Stores the block W(c1, c2, c3, c4) as normalised Cartesian components:
// v[sum_s c_s * stride[s]] = W * scale[0][c1] * ... * scale[3][c4].
template <class S>
void store_cartesian(const S& s, const double* cart, const double* const scale[4],
                     const int64_t stride[4], double* v) {
  const double* w = cart;
  for (int a = 0; a < ncart(s.l1); ++a)
    for (int b = 0; b < ncart(s.l2); ++b) {
      const double fab = scale[0][a] * scale[1][b];
      double* d = v + a * stride[0] + b * stride[1];
      for (int c = 0; c < ncart(s.l3); ++c) {
        const double fabc = fab * scale[2][c];
        double* e = d + c * stride[2];
        for (int k = 0; k < ncart(s.l4); ++k) e[k * stride[3]] = *w++ * (fabc * scale[3][k]);
      }
    }
}

// The compiled loops of a class in kernel order: run is contract_quartets
// one primitive quartet at a time, run_batched in batches of batch_size,
// store is store_cartesian.  All null for a class without them: then the
// caller runs contract_quartets with a RuntimeShape.
struct ClassKernel {
  void (*run)(const Quartet& q, double* work, double* cart);
  void (*run_batched)(const Quartet& q, double* work, double* cart);
  void (*store)(const double* cart, const double* const scale[4], const int64_t stride[4],
                double* v);
};
ClassKernel class_kernel(int l1, int l2, int l3, int l4);

}  // namespace integrals::eri::rys
