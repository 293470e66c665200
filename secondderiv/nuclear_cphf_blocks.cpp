/*
 * Turns the derivative matrices of one displaced atom into orbital response amplitudes, derivative
 * densities and dipole derivatives, keeping no state between calls. The transforms hand strided
 * views to one triple-product kernel and take their block sizes from the array extents; the other
 * builders work element by element. The pieces chain in a caller's loop: amplitudes go to the
 * atomic-orbital basis, are symmetrised, yield Coulomb and exchange matrices and a new Fock
 * derivative, and come back as a damped update whose squared change can be measured.
 */
#include "secondderiv/nuclear_cphf_blocks.hpp"

#include <vector>

#include "foundation/dense_products.hpp"
#include "foundation/teams.hpp"
#include "response/jk_build.hpp"
#include "scf/stored_walk.hpp"

namespace secondderiv {
namespace {

using foundation::Strided;

// Columns first..first+count-1 of spin s of corb (n,n,2), plain or transposed.
Strided orbitals(CArr3 corb, int32_t s, int64_t first) {
  // The view holds a start and two strides but no column count, which the kernel gets from the
  // extents. With n = 10, s = 2, first = 4 the start lies 100 + 30 = 130 doubles into corb.
  const int64_t n = corb.extent(1);
  return {corb.data() + n * n * (s - 1) + n * (first - 1), 1, n};
}

// out(k) = L M(k) R^T for k = 1, 2, 3, with L (rows,k1), M(k) (k1,k2),
// R (cols,k2); the direction k is the fastest index of M and out.
void sandwich(Strided L, CArr3 M, Strided R, Arr3 out) {
  // Slice k is addressed inside the interleaved array by offset k - 1 and strides alone. For k1 =
  // 4 and k = 2, element (3,2) of M sits at 1 + 3*2 + 12*1 = 19.
  const int64_t rows = out.extent(2), cols = out.extent(3), k1 = M.extent(2), k2 = M.extent(3);
  for (int32_t k = 1; k <= 3; ++k)
    foundation::triple_product(L, {M.data() + (k - 1), 3, 3 * k1}, R.t(), rows, k1, k2, cols,
                               {out.data() + (k - 1), 3, 3 * rows});
}

// C_v^T M C_o, the virtual-occupied block (its extents those of out).
void virtual_occupied(CArr3 corb, int32_t s, CArr3 M, int32_t nocc, Arr3 out) {
  // The kernel multiplies by R^T, so passing C_o^T as R puts C_o itself on the right.
  sandwich(orbitals(corb, s, nocc + 1).t(), M, orbitals(corb, s, 1).t(), out);
}

// C^T M C over all orbitals.
void all_orbitals(CArr3 corb, int32_t s, CArr3 M, Arr3 out) {
  sandwich(orbitals(corb, s, 1).t(), M, orbitals(corb, s, 1).t(), out);
}

// e_i - e_{nocc+a} of spin s.
double gap(CMat eorb, int32_t s, int32_t nocc, int64_t a, int64_t i) { return eorb(i, s) - eorb(nocc + a, s); }

}  // namespace

void projgradn(CArr3 P, int32_t s, CArr3 M, Arr3 out) {
  const int64_t n = P.extent(1);
  const Strided Ps{P.data() + n * n * (s - 1), 1, n};
  // Ps.t() is transposed back by the kernel, so this is P_s M P_s even if P_s is not exactly
  // symmetric.
  sandwich(Ps, M, Ps.t(), out);
}

void gradn2mo(CArr3 corb, int32_t s, CArr3 M, int32_t nvir, int32_t nocc, Arr3 out) {
  (void)nvir;
  virtual_occupied(corb, s, M, nocc, out);
}

void aofmat2mo(CArr3 corb, int32_t s, CArr3 M, int32_t nvir, int32_t nocc, Arr3 out) {
  (void)nvir;
  virtual_occupied(corb, s, M, nocc, out);
}

void gradn2oc(CArr3 corb, int32_t s, CArr3 M, int32_t nocc, Arr3 out) {
  (void)nocc;  // the extents of out
  // Both factors start at column 1 as in all_orbitals; only the (nocc,nocc) extents of out stop
  // the product at the occupied orbitals.
  sandwich(orbitals(corb, s, 1).t(), M, orbitals(corb, s, 1).t(), out);
}

void mouai2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr3 U, Arr3 out) {
  (void)nvir;
  // The extents of U bound both orbital sets here. The result is not symmetric in general;
  // symaddaouai adds the transpose.
  sandwich(orbitals(corb, s, nocc + 1), U, orbitals(corb, s, 1), out);
}

void make_fqp(CArr3 corb, int32_t s, CArr3 M, Arr3 out) { all_orbitals(corb, s, M, out); }
void make_sqp(CArr3 corb, int32_t s, CArr3 M, Arr3 out) { all_orbitals(corb, s, M, out); }

void mo2ao(CArr3 corb, int32_t s, CArr3 M, Arr3 out) {
  sandwich(orbitals(corb, s, 1), M, orbitals(corb, s, 1), out);
}

void orbital_sandwich(CArr3 corb, int32_t s, int32_t left, int32_t right, CArr3 M, Arr3 out) {
  // left and right are 1-based: left = nocc + 1, right = 1 with a (3,nvir,nocc) M gives the
  // product of mouai2ao.
  sandwich(orbitals(corb, s, left), M, orbitals(corb, s, right), out);
}

void constructjk_slices(const scf::StoredIntegrals& in, int32_t count, const CArr3* D, const Arr3* J,
                        const Arr3* K) {
  const int64_t n = in.pairs.nbas, nn = n * n;
  // Here the direction moves from the fastest index to the slowest, so each n by n matrix is
  // contiguous. Matrix 3c + k - 1 holds direction k of array c: c = 1, k = 2 is matrix 4.
  std::vector<double> d(3 * count * nn), j(d.size()), kx(d.size());
  for (int32_t c = 0; c < count; ++c)
    for (int32_t k = 1; k <= 3; ++k)
      for (int64_t q = 1; q <= n; ++q)
        for (int64_t p = 1; p <= n; ++p) d[(3 * c + k - 1) * nn + (p - 1) + n * (q - 1)] = D[c](k, p, q);
  response::constructjk_many(in, 3 * count, d.data(), j.data(), kx.data());
  for (int32_t c = 0; c < count; ++c)
    for (int32_t k = 1; k <= 3; ++k)
      for (int64_t q = 1; q <= n; ++q)
        for (int64_t p = 1; p <= n; ++p) {
          const int64_t at = (3 * c + k - 1) * nn + (p - 1) + n * (q - 1);
          J[c](k, p, q) = j[at];
          K[c](k, p, q) = kx[at];
        }
}

namespace {

// Thread accumulators of the symmetric build, the `count` matrices of
// element (a,b) interleaved at ((a-1) + n (b-1)) count: j holds J(p,q) and
// J(r,t) of each integral, x half of the exchange orderings (the other half
// are their transposes, added at the end).
struct SymmetricSums {
  int64_t n, count;
  std::vector<double> j, x;
  SymmetricSums(int64_t n_, int64_t c) : n(n_), count(c), j(n_ * n_ * c, 0.0), x(n_ * n_ * c, 0.0) {}
  int64_t at(int64_t a, int64_t b) const { return ((a - 1) + n * (b - 1)) * count; }

  void apply(const double* d, int64_t p, int64_t q, int64_t r, int64_t t, bool same, double g) {
    // The final sum with the transpose doubles elements with p = q, and both Coulomb lines hit one
    // element when the two pairs are the same; each halving cancels one such double count. For p =
    // q = r = t, w = 0.25, the two lines add 0.5 g D, and the transpose sum gives g D.
    double w = 2.0;  // D + D^T = 2 D in the Coulomb part
    if (p == q) w *= 0.5;
    if (r == t) w *= 0.5;
    if (same) w *= 0.5;
    const double u = w * g, v = 0.5 * u;
    double* jpq = j.data() + at(p, q);
    double* jrt = j.data() + at(r, t);
    const double* dpq = d + at(p, q);
    const double* drt = d + at(r, t);
#pragma omp simd
    // The matrices of one element are neighbours in memory, so one integral updates them all in a
    // contiguous loop.
    for (int64_t c = 0; c < count; ++c) {
      jpq[c] += u * drt[c];
      jrt[c] += u * dpq[c];
    }
    const auto update = [&](int64_t mu, int64_t nu, int64_t la, int64_t si) {
      double* out = x.data() + at(mu, nu);
      const double* in = d + at(la, si);
#pragma omp simd
      for (int64_t c = 0; c < count; ++c) out[c] += v * in[c];
    };
    // Leaving the transposed orderings to the end is valid only if D(t,q) = D(q,t). With four
    // equal indices v = 0.125 g, the four updates give 0.5 g D, and the transpose sum restores g
    // D.
    update(r, p, t, q);
    update(r, q, t, p);
    update(t, p, r, q);
    update(t, q, r, p);
  }
};

}  // namespace

void constructjk_symmetric_slices(const scf::StoredIntegrals& in, int32_t count, const CArr3* D, const Arr3* J,
                                  const Arr3* K) {
  const int64_t n = in.pairs.nbas, m = 3 * int64_t{count};
  if (m < 1 || n < 1) return;
  // Packed in the layout of SymmetricSums::at, so one offset formula serves densities and sums.
  std::vector<double> d(n * n * m);
  for (int32_t c = 0; c < count; ++c)
    for (int64_t q = 1; q <= n; ++q)
      for (int64_t p = 1; p <= n; ++p)
        for (int32_t k = 1; k <= 3; ++k) d[((p - 1) + n * (q - 1)) * m + 3 * c + k - 1] = D[c](k, p, q);
  SymmetricSums total(n, m);
  scf::detail::walk_stored_integrals(
      in, [&] { return SymmetricSums(n, m); },
      [&](SymmetricSums& mine, int64_t A, int64_t B, int64_t C, int64_t E, bool same, double g) {
        mine.apply(d.data(), A, B, C, E, same, g);
      },
      [&](const SymmetricSums& mine) {
        // total is changed here without a lock of its own, so these reductions must run one at a
        // time.
        for (size_t i = 0; i < mine.j.size(); ++i) total.j[i] += mine.j[i];
        for (size_t i = 0; i < mine.x.size(); ++i) total.x[i] += mine.x[i];
      });
  for (int32_t c = 0; c < count; ++c)
    for (int64_t q = 1; q <= n; ++q)
      for (int64_t p = 1; p <= n; ++p)
        for (int32_t k = 1; k <= 3; ++k) {
          // Adding element (q,p) supplies the transposed orderings and makes both J and K
          // symmetric.
          const int64_t e = 3 * c + k - 1, pq = total.at(p, q) + e, qp = total.at(q, p) + e;
          J[c](k, p, q) = total.j[pq] + total.j[qp];
          K[c](k, p, q) = total.x[pq] + total.x[qp];
        }
}

void make_aovmat(const scf::StoredIntegrals& in, CArr3 Q1, CArr3 Q2, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V1,
                 Arr3 V2) {
  const int64_t n = Q1.extent(2);
  std::vector<double> buf(4 * 3 * n * n);
  const Arr3 J1(buf.data(), 3, n, n), K1(J1.data() + 3 * n * n, 3, n, n), J2(K1.data() + 3 * n * n, 3, n, n),
      K2(J2.data() + 3 * n * n, 3, n, n);
  const CArr3 D[2] = {Q1, Q2};
  const Arr3 J[2] = {J1, J2}, K[2] = {K1, K2};
  // Both spins go through one call, so their six matrices share one pass over the integrals.
  constructjk_slices(in, 2, D, J, K);
  const auto c = [n](Arr3 a) { return CArr3(a.data(), 3, n, n); };
  skeleton_from_jk(c(J1), c(K1), c(J2), c(K2), dtmat, dvmat, dgmat, V1, V2);
}

void make_aovmat_rhf(const scf::StoredIntegrals& in, CArr3 Q, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V) {
  const int64_t n = Q.extent(2);
  std::vector<double> buf(2 * 3 * n * n);
  const Arr3 J(buf.data(), 3, n, n), K(J.data() + 3 * n * n, 3, n, n);
  constructjk_slices(in, 1, &Q, &J, &K);
  skeleton_from_jk_rhf(CArr3(J.data(), 3, n, n), CArr3(K.data(), 3, n, n), dtmat, dvmat, dgmat, V);
}

void skeleton_from_jk(CArr3 J1, CArr3 K1, CArr3 J2, CArr3 K2, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V1,
                      Arr3 V2) {
  const int64_t n = J1.extent(2);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p)
      for (int32_t k = 1; k <= 3; ++k) {
        // The Coulomb term sums both spins and is shared; exchange acts within one spin, hence K1
        // only in V1 and K2 only in V2.
        const double h = dtmat(k, p, q) + dvmat(k, p, q), jj = J1(k, p, q) + J2(k, p, q);
        V1(k, p, q) = h - (jj - K1(k, p, q)) + dgmat(k, p, q, 1);
        V2(k, p, q) = h - (jj - K2(k, p, q)) + dgmat(k, p, q, 2);
      }
}

// With equal spins J1 + J2 becomes 2J, and one spin of dgmat suffices.
void skeleton_from_jk_rhf(CArr3 J, CArr3 K, CArr3 dtmat, CArr3 dvmat, CArr4 dgmat, Arr3 V) {
  const int64_t n = J.extent(2);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p)
      for (int32_t k = 1; k <= 3; ++k)
        V(k, p, q) = dtmat(k, p, q) + dvmat(k, p, q) - (2.0 * J(k, p, q) - K(k, p, q)) + dgmat(k, p, q, 1);
}

void make_aofmat(CArr3 V1, CArr3 V2, CArr3 J1, CArr3 K1, CArr3 J2, CArr3 K2, Arr3 F1, Arr3 F2) {
  // The loop runs over raw storage, so all eight arrays must have V1's extents and element order.
  for (int64_t e = 0; e < V1.size(); ++e) {
    const double jj = J1.data()[e] + J2.data()[e];
    F1.data()[e] = V1.data()[e] + jj - K1.data()[e];
    F2.data()[e] = V2.data()[e] + jj - K2.data()[e];
  }
}

void make_aofmat_rhf(CArr3 V, CArr3 J, CArr3 K, Arr3 F) {
  for (int64_t e = 0; e < V.size(); ++e) F.data()[e] = V.data()[e] + 2.0 * J.data()[e] - K.data()[e];
}

// Works in place, so a second call would add the transpose again. An off-diagonal pair 3 and 1
// becomes 4 and 4, and a diagonal 2 becomes 4.
void symaddaouai(Arr3 D) {
  const int64_t n = D.extent(2);
  for (int32_t k = 1; k <= 3; ++k) foundation::add_transpose({D.data() + (k - 1), 3, 3 * n}, n);
}

// mix = 1 gives the value of mouai1; smaller values keep more of Uprev. With F = 1, e_i = -10, e_a
// = 2, Sv = 0.1 the undamped value is 2 / -12 = -0.167, and mix = 0.5 with Uprev = 0 stores
// -0.083.
void update_mouai(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 F, CArr3 Sv, CArr3 Uprev, double mix,
                  Arr3 Unew) {
  for (int64_t i = 1; i <= nocc; ++i)
    for (int64_t a = 1; a <= nvir; ++a)
      for (int32_t k = 1; k <= 3; ++k)
        Unew(k, a, i) = mix * (F(k, a, i) - eorb(i, s) * Sv(k, a, i)) / gap(eorb, s, nocc, a, i) +
                        (1.0 - mix) * Uprev(k, a, i);
}

void mouai1(CMat eorb, int32_t s, int32_t nvir, int32_t nocc, CArr3 F, CArr3 Sv, Arr3 U) {
  for (int64_t i = 1; i <= nocc; ++i)
    for (int64_t a = 1; a <= nvir; ++a)
      for (int32_t k = 1; k <= 3; ++k)
        U(k, a, i) = (F(k, a, i) - eorb(i, s) * Sv(k, a, i)) / gap(eorb, s, nocc, a, i);
}

// X alone sets the number of elements, so Y must have the same extents. No average is taken, so a
// threshold on the result depends on the block size.
double sqrdiff_rhf(CArr3 X, CArr3 Y) { return foundation::squared_distance(X.data(), Y.data(), X.size()); }

double sqrdiff(CArr3 X1, CArr3 X2, CArr3 Y1, CArr3 Y2) { return sqrdiff_rhf(X1, Y1) + sqrdiff_rhf(X2, Y2); }

// The diagonal is set apart because e_q - e_p vanishes there. For symmetric F and Sm the other
// elements obey U(p,q) + U(q,p) = -Sm(p,q), and -Sm/2 extends that rule to p = q.
void make_uqp(CMat eorb, int32_t s, CArr3 F, CArr3 Sm, Arr3 U) {
  const int64_t n = F.extent(2);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p)
      for (int32_t k = 1; k <= 3; ++k)
        U(k, p, q) = p == q ? -0.5 * Sm(k, p, p)
                            : (F(k, p, q) - eorb(q, s) * Sm(k, p, q)) / (eorb(q, s) - eorb(p, s));
}

void make_pqp(int32_t nocc, CArr3 Sm, CArr3 U, Arr3 P) {
  const int64_t n = Sm.extent(2);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p)
      for (int32_t k = 1; k <= 3; ++k) {
        // U is a full (3,n,n) matrix here, read only with a virtual first and an occupied second
        // index. The third case therefore swaps p and q: with nocc = 2, P(1,3) and P(3,1) both
        // take U(3,1).
        const bool po = p <= nocc, qo = q <= nocc;
        P(k, p, q) = po && qo ? -Sm(k, q, p) : !po && qo ? U(k, p, q) : po ? U(k, q, p) : 0.0;
      }
}

void make_wqp(int32_t nocc, CMat eorb, int32_t s, CArr3 F, CArr3 Sm, CArr3 U, Arr3 W) {
  const int64_t n = Sm.extent(2);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p)
      for (int32_t k = 1; k <= 3; ++k) {
        // Same case split as make_pqp. An occupied pair with e = -10 and -8, F = 0.5 and Sm = 0.1
        // gives 0.5 + 18*0.1 = 2.3.
        const bool po = p <= nocc, qo = q <= nocc;
        // The virtual-occupied pairs carry the energy of their occupied orbital.
        W(k, p, q) = po && qo  ? F(k, q, p) - (eorb(p, s) + eorb(q, s)) * Sm(k, q, p)
                     : !po && qo ? eorb(q, s) * U(k, p, q)
                     : po        ? eorb(p, s) * U(k, q, p)
                                 : 0.0;
      }
}

// The mean energy treats p and q alike, so symmetric A and B give a symmetric result, whose
// diagonal equals make_epp.
void make_eqp(CMat eorb, int32_t s, CArr3 A, CArr3 B, Arr3 out) {
  const int64_t n = A.extent(2);
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p)
      for (int32_t k = 1; k <= 3; ++k) out(k, p, q) = A(k, p, q) - 0.5 * (eorb(p, s) + eorb(q, s)) * B(k, p, q);
}

void make_epp(CMat eorb, int32_t s, CArr3 A, CArr3 B, Mat out) {
  const int64_t n = A.extent(2);
  for (int64_t p = 1; p <= n; ++p)
    for (int32_t k = 1; k <= 3; ++k) out(k, p) = A(k, p, p) - eorb(p, s) * B(k, p, p);
}

void grad_mu_ele(CArr3 dipint, CArr3 rho, CArr4 dmmat, CArr4 gdmtr, Mat d) {
  const int64_t n = dipint.extent(1);
  // The loops below only subtract from d, so it is cleared first.
  for (int64_t e = 0; e < d.size(); ++e) d.data()[e] = 0.0;
#pragma omp parallel for schedule(static) num_threads(foundation::team(foundation::kDipoleTeam))
  // Each component c writes its own column of d, so the threads need no reduction.
  for (int32_t c = 1; c <= 3; ++c)
    for (int64_t nu = 1; nu <= n; ++nu)
      for (int64_t mu = 1; mu <= n; ++mu) {
        const double m = dipint(mu, nu, c), P = rho(mu, nu, 1) + rho(mu, nu, 2);
        for (int32_t k = 1; k <= 3; ++k)
          d(k, c) -= (gdmtr(k, mu, nu, 1) + gdmtr(k, mu, nu, 2)) * m + P * dmmat(k, mu, nu, c);
      }
}

// The nuclear dipole Z R is linear in the position, so only the component along the displacement
// changes: a charge of 8 puts 8 on the diagonal.
void grad_mu_nuc(int32_t iatom, foundation::CIVec Zatom, Mat d) {
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t k = 1; k <= 3; ++k) d(k, c) = k == c ? static_cast<double>(Zatom(iatom)) : 0.0;
}

}  // namespace secondderiv
