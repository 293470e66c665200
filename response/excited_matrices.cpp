#include "response/excited_matrices.hpp"

#include <vector>

#include "foundation/teams.hpp"

namespace response {

using foundation::CMat;
using foundation::Mat;

int32_t count_ncore(int64_t n, CMat eorb) {
  int32_t count = 0;
  for (int64_t i = 1; i <= n; ++i)
    if (eorb(i, 1) < -140.0) ++count;
  return count;
}

namespace {

// Coefficients of the column block and the window combination of one build.
struct Combination {
  double j, k, kt;  // weights of (ia|jb), (ij|ab), (ib|ja) in the first matrix
  double j2, k2, kt2;  // the same for the second matrix (RPA only)
};

Combination combination(Method method, Spin spin) {
  const bool singlet = spin == Spin::singlet;
  if (method == Method::tda) return {singlet ? 2.0 : 0.0, -1.0, 0.0, 0.0, 0.0, 0.0};
  // A -/+ B = (W1 -/+ W2) with W1 = 2J - K (-K), W2 = 2J - K^T (-K^T).
  const double jj = singlet ? 2.0 : 0.0;
  return {jj - jj, -1.0, 1.0, jj + jj, -1.0, -1.0};
}

}  // namespace

void excitation_matrices(Method method, Spin spin, const StoredIntegrals& in, CMat eorb, CMat C, Window w, Mat m1,
                         Mat m2) {
  const int64_t n = in.pairs.nbas, nv = w.Nvir, no = w.nocc();
  const bool rpa = method == Method::rpa;
  const Combination f = combination(method, spin);
  const OrbitalBlock vir{C, w.Nocc + 1, nv}, occ{C, w.Ncore + 1, no};
  std::vector<double> D(n * n * nv), J(n * n * nv), K(n * n * nv);
  for (int64_t j = 1; j <= no; ++j) {
    // D_b = c_b c_j^T for the Nvir virtual orbitals b, one walk for all.
    const int64_t jorb = w.Ncore + j;
    for (int64_t b = 1; b <= nv; ++b)
      for (int64_t mu = 1; mu <= n; ++mu)
        for (int64_t nu = 1; nu <= n; ++nu) D[(b - 1) * n * n + (nu - 1) + n * (mu - 1)] = C(nu, w.Nocc + b) * C(mu, jorb);
    constructjk_many(in, nv, D.data(), J.data(), K.data());
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
    {
      std::vector<double> jmo(nv * no), kmo(nv * no), ktmo(nv * no), t(n * (nv > no ? nv : no));
#pragma omp for schedule(static)
      for (int64_t b = 1; b <= nv; ++b) {
        const int64_t col = (j - 1) * nv + b;
        const double* Jb = J.data() + (b - 1) * n * n;
        const double* Kb = K.data() + (b - 1) * n * n;
        half_product(Jb, n, vir, occ, jmo.data(), t.data());  // (ai|bj)
        half_product(Kb, n, vir, occ, kmo.data(), t.data());  // (ab|ij)
        if (rpa) half_product(Kb, n, occ, vir, ktmo.data(), t.data());  // (ib|ja) at (i, a)
        for (int64_t i = 1; i <= no; ++i)
          for (int64_t a = 1; a <= nv; ++a) {
            const int64_t row = (i - 1) * nv + a;
            const double x = jmo[(a - 1) + nv * (i - 1)], y = kmo[(a - 1) + nv * (i - 1)];
            const double z = rpa ? ktmo[(i - 1) + no * (a - 1)] : 0.0;
            m1(row, col) = f.j * x + f.k * y + f.kt * z;
            if (rpa) m2(row, col) = f.j2 * x + f.k2 * y + f.kt2 * z;
          }
      }
    }
  }
  for (int64_t i = 1; i <= no; ++i)
    for (int64_t a = 1; a <= nv; ++a) {
      const int64_t ia = (i - 1) * nv + a;
      const double de = eorb(w.Nocc + a, 1) - eorb(w.Ncore + i, 1);
      m1(ia, ia) += de;
      if (rpa) m2(ia, ia) += de;
    }
}

void mokpp2aokppab(CMat C, Window w, CMat X, Mat D) {
  const int64_t n = D.extent(1), nv = w.Nvir, no = w.nocc();
  std::vector<double> T(nv > 0 ? nv * n : 0, 0.0);  // T(a, mu) = sum_i X(a,i) C(mu, Ncore+i)
  for (int64_t mu = 1; mu <= n; ++mu)
    for (int64_t i = 1; i <= no; ++i)
      for (int64_t a = 1; a <= nv; ++a) T[(a - 1) + nv * (mu - 1)] += X(a, i) * C(mu, w.Ncore + i);
  for (int64_t mu = 1; mu <= n; ++mu)
    for (int64_t nu = 1; nu <= n; ++nu) {
      double s = 0.0;
      for (int64_t a = 1; a <= nv; ++a) s += C(nu, w.Nocc + a) * T[(a - 1) + nv * (mu - 1)];
      D(nu, mu) = s;
    }
}

void makemowmat(CMat C, CMat M, Mat Mmo) {
  const int64_t n = M.extent(1);
  std::vector<double> t(n * n);
  half_product(M.data(), n, {C, 1, n}, {C, 1, n}, Mmo.data(), t.data());
}

void makemodpli(CMat C, CMat M, Window w, Mat out) {
  const int64_t n = M.extent(1);
  std::vector<double> t(n * (w.Nvir > w.nocc() ? w.Nvir : w.nocc()) + 1);
  half_product(M.data(), n, {C, w.Nocc + 1, w.Nvir}, {C, w.Ncore + 1, w.nocc()}, out.data(), t.data());
}

void makempmat(int64_t ndim, CMat P, CMat Q, Mat R) {
#pragma omp parallel for num_threads(foundation::team(foundation::kTeam)) schedule(static)
  for (int64_t col = 1; col <= ndim; ++col) {
    double* r = R.ptr(1, col);
    for (int64_t row = 0; row < ndim; ++row) r[row] = 0.0;
    for (int64_t l = 1; l <= ndim; ++l) {
      const double q = Q(l, col);
      const double* p = P.ptr(1, l);
#pragma omp simd
      for (int64_t row = 0; row < ndim; ++row) r[row] += p[row] * q;
    }
  }
}

}  // namespace response
