#include "second_derivative_libint1.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/units.hpp"
#include "integrals/ca2sp_matrix.hpp"
#include "integrals/eri/components.hpp"
#include "integrals/quartet_block.hpp"
#include "secondderiv/second_derivative_quartet.hpp"

namespace libint1 {
namespace {

constexpr int kMaxL = 2;
constexpr int kMaxPrims = 81;  // 3^4 primitive quartets
constexpr int kMaxClass = 1296;  // (6 Cartesian d)^4

// Boys functions F_0..F_mmax at t: the series of F_mmax and downward
// recursion below t = 30, the asymptotic F_0 and upward recursion above.
void boys(int mmax, double t, double* f) {
  const double e = std::exp(-t);
  if (t < 30.0) {
    double term = 1.0 / (2 * mmax + 1), sum = term;
    for (int k = 1; term > 1e-17 * sum; ++k) {
      term *= 2.0 * t / (2 * mmax + 2 * k + 1);
      sum += term;
    }
    f[mmax] = e * sum;
    for (int m = mmax - 1; m >= 0; --m) f[m] = (2.0 * t * f[m + 1] + e) / (2 * m + 1);
  } else {
    f[0] = 0.5 * std::sqrt(M_PI / t);
    for (int m = 0; m < mmax; ++m) f[m + 1] = ((2 * m + 1) * f[m] - e) / (2.0 * t);
  }
}

struct Part {
  int l, origin, part, nprim;
  const double *expnt, *coef;
  double centre[3];  // bohr
};

std::vector<Part> parts_of(const std::vector<integrals::PreparedShell>& shells, const fixture::Molecule& m, int s) {
  std::vector<Part> out;
  const integrals::PreparedShell& p = shells[s];
  for (int part = 0; part < 2; ++part) {
    if (p.split.counts[part] == 0) continue;
    Part q{p.split.lmsh[part][0][0], s, part, p.kcntr, p.expnt, p.coef[part], {}};
    for (int x = 0; x < 3; ++x) q.centre[x] = m.xyz[3 * (p.atom - 1) + x] / foundation::kBohr;
    out.push_back(q);
  }
  return out;
}

Combination combine(Part q[4]) {
  if (q[0].l < q[1].l) std::swap(q[0], q[1]);
  if (q[2].l < q[3].l) std::swap(q[2], q[3]);
  if (q[0].l + q[1].l > q[2].l + q[3].l) {
    std::swap(q[0], q[2]);
    std::swap(q[1], q[3]);
  }
  Combination c;
  for (int i = 0; i < 4; ++i) {
    c.l[i] = q[i].l;
    c.origin[i] = q[i].origin;
    c.part[i] = q[i].part;
  }
  const double *A = q[0].centre, *B = q[1].centre, *C = q[2].centre, *D = q[3].centre;
  double ab2 = 0.0, cd2 = 0.0;
  for (int x = 0; x < 3; ++x) {
    c.AB[x] = A[x] - B[x];
    c.CD[x] = C[x] - D[x];
    ab2 += c.AB[x] * c.AB[x];
    cd2 += c.CD[x] * c.CD[x];
  }
  const int mmax = c.l[0] + c.l[1] + c.l[2] + c.l[3] + 2;
  for (int i = 0; i < q[0].nprim; ++i)
    for (int j = 0; j < q[1].nprim; ++j)
      for (int k = 0; k < q[2].nprim; ++k)
        for (int l = 0; l < q[3].nprim; ++l) {
          const double a = q[0].expnt[i], b = q[1].expnt[j], g = q[2].expnt[k], d = q[3].expnt[l];
          const double z = a + b, n = g + d, rho = z * n / (z + n);
          prim_data p{};
          double P[3], Q[3], W[3], pq2 = 0.0;
          for (int x = 0; x < 3; ++x) {
            P[x] = (a * A[x] + b * B[x]) / z;
            Q[x] = (g * C[x] + d * D[x]) / n;
            W[x] = (z * P[x] + n * Q[x]) / (z + n);
            pq2 += (P[x] - Q[x]) * (P[x] - Q[x]);
            p.U[0][x] = P[x] - A[x];
            p.U[1][x] = P[x] - B[x];
            p.U[2][x] = Q[x] - C[x];
            p.U[3][x] = Q[x] - D[x];
            p.U[4][x] = W[x] - P[x];
            p.U[5][x] = W[x] - Q[x];
          }
          const double pref = 2.0 * std::pow(M_PI, 2.5) / (z * n * std::sqrt(z + n)) *
                              std::exp(-a * b / z * ab2 - g * d / n * cd2) * q[0].coef[i] * q[1].coef[j] *
                              q[2].coef[k] * q[3].coef[l];
          boys(mmax, rho * pq2, p.F);
          for (int m = 0; m <= mmax; ++m) p.F[m] *= pref;
          p.twozeta_a = 2.0 * a;
          p.twozeta_b = 2.0 * b;
          p.twozeta_c = 2.0 * g;
          p.twozeta_d = 2.0 * d;
          p.oo2z = 0.5 / z;
          p.oo2n = 0.5 / n;
          p.oo2zn = 0.5 / (z + n);
          p.poz = rho / z;
          p.pon = rho / n;
          p.oo2p = 0.5 / rho;
          c.prims.push_back(p);
        }
  return c;
}

int ncart(int l) { return (l + 1) * (l + 2) / 2; }

// Slot r of a part takes sum_k T[r][k] of its Cartesian components k (p as
// y, z, x behind an sp shell's s; d through matd over the normalised
// components).
struct SlotMap {
  int n = 0;
  double T[7][6] = {};
};

SlotMap slot_map(const integrals::PreparedShell& p, int part) {
  SlotMap m;
  const int l = p.split.lmsh[part][0][0];
  m.n = ncart(l);
  if (l == 0) m.T[0][0] = 1.0;
  if (l == 1) {
    const int first = p.split.flag ? 1 : 0;
    m.T[first][1] = m.T[first + 1][2] = m.T[first + 2][0] = 1.0;
  }
  if (l == 2)
    for (int r = 0; r < (p.transform == 5 ? 5 : 6); ++r)
      for (int k = 0; k < 6; ++k) m.T[r][k] = ca2sp_matrix::d(r + 1, k + 1) * integrals::eri::cart_scale(2, k);
  return m;
}

// The libint 1 targets whose sum is the derivative along coordinate i
// (0..11: centres A, B, C, D of its order): B's by translational invariance.
int expand(int i, int* terms, double* signs) {
  if (i / 3 != 1) {
    terms[0] = i;
    signs[0] = 1.0;
    return 1;
  }
  for (int c = 0; c < 3; ++c) {
    terms[c] = i % 3 + 3 * (c == 0 ? 0 : c + 1);
    signs[c] = -1.0;
  }
  return 3;
}

}  // namespace

std::vector<Combination> prepare(const fixture::Molecule& m) {
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(m.view());
  std::vector<Part> parts[4];
  for (int s = 0; s < 4; ++s) parts[s] = parts_of(shells, m, s);
  std::vector<Combination> out;
  for (const Part& p0 : parts[0])
    for (const Part& p1 : parts[1])
      for (const Part& p2 : parts[2])
        for (const Part& p3 : parts[3]) {
          Part q[4] = {p0, p1, p2, p3};
          out.push_back(combine(q));
        }
  return out;
}

Engine::Engine() {
  init_libderiv_base();
  init_libderiv12(&data_, kMaxL, kMaxPrims, kMaxClass);
}

Engine::~Engine() { free_libderiv(&data_); }

void Engine::compute(const Combination& c) {
  std::memcpy(data_.PrimQuartet, c.prims.data(), c.prims.size() * sizeof(prim_data));
  std::copy(c.AB, c.AB + 3, data_.AB);
  std::copy(c.CD, c.CD + 3, data_.CD);
  build_deriv12_eri[c.l[0]][c.l[1]][c.l[2]][c.l[3]](&data_, static_cast<int>(c.prims.size()));
}

double Engine::run(const std::vector<Combination>& quartet) {
  double sink = 0.0;
  for (const Combination& c : quartet) {
    compute(c);
    sink += data_.ABCD[155][0];
  }
  return sink;
}

double largest_difference(Engine& engine, const fixture::Molecule& m) {
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(m.view());
  const integrals::PreparedShell* const q[4] = {&shells[0], &shells[1], &shells[2], &shells[3]};
  secondderiv::SecondDerivativeScratch scratch;
  std::vector<double> ours(9 * 2401);
  double diff = 0.0, largest = 0.0;
  const std::vector<Combination> combos = prepare(m);
  for (int32_t A = 1; A <= 4; ++A)
    for (int32_t B = A; B <= 4; ++B) {
      std::vector<double> ref(9 * 2401, 0.0);
      for (const Combination& c : combos) {
        engine.compute(c);
        // Libint position of each original shell; for A's and B's the
        // coordinates of their centres in libint's numbering.
        int pos[4];
        for (int i = 0; i < 4; ++i) pos[c.origin[i]] = i;
        SlotMap t[4];
        for (int s = 0; s < 4; ++s) t[s] = slot_map(shells[s], c.part[pos[s]]);
        const int n[4] = {ncart(c.l[0]), ncart(c.l[1]), ncart(c.l[2]), ncart(c.l[3])};
        for (int x = 0; x < 3; ++x)
          for (int y = 0; y < 3; ++y) {
            int ti[3], tj[3];
            double si[3], sj[3];
            const int ni = expand(3 * pos[A - 1] + x, ti, si), nj = expand(3 * pos[B - 1] + y, tj, sj);
            std::vector<double> cart(n[0] * n[1] * n[2] * n[3], 0.0);
            for (int a = 0; a < ni; ++a)
              for (int b = 0; b < nj; ++b) {
                const int lo = std::min(ti[a], tj[b]), hi = std::max(ti[a], tj[b]);
                const double* v = engine.results().ABCD[12 + 12 * lo + hi];
                for (size_t e = 0; e < cart.size(); ++e) cart[e] += si[a] * sj[b] * v[e];
              }
            // cart in libint order (first shell slowest) to slots of the
            // original order.
            int idx[4];
            for (idx[0] = 0; idx[0] < n[0]; ++idx[0])
              for (idx[1] = 0; idx[1] < n[1]; ++idx[1])
                for (idx[2] = 0; idx[2] < n[2]; ++idx[2])
                  for (idx[3] = 0; idx[3] < n[3]; ++idx[3]) {
                    const double g = foundation::kHartreePerBohrSquared *
                                     cart[((idx[0] * n[1] + idx[1]) * n[2] + idx[2]) * n[3] + idx[3]];
                    const int k0 = idx[pos[0]], k1 = idx[pos[1]], k2 = idx[pos[2]], k3 = idx[pos[3]];
                    for (int s3 = 0; s3 < 7; ++s3)
                      for (int s2 = 0; s2 < 7; ++s2)
                        for (int s1 = 0; s1 < 7; ++s1)
                          for (int s0 = 0; s0 < 7; ++s0) {
                            const double w = t[0].T[s0][k0] * t[1].T[s1][k1] * t[2].T[s2][k2] * t[3].T[s3][k3];
                            if (w != 0.0) ref[x + 3 * y + 9 * (s0 + 7 * (s1 + 7 * (s2 + 7 * s3)))] += w * g;
                          }
                  }
          }
      }
      secondderiv::second_derivative_block(A, B, m.coords(), q, ours.data(), scratch);
      for (size_t e = 0; e < ours.size(); ++e) {
        diff = std::max(diff, std::fabs(ours[e] - ref[e]));
        largest = std::max(largest, std::fabs(ref[e]));
      }
    }
  return diff / largest;
}

}  // namespace libint1
