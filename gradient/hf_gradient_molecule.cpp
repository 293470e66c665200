// The gradient of every atom of a molecule: the one-electron terms of all
// atoms in one pass over the function pairs, the two-electron part of all
// atoms from one screened pass over the quartets (two_electron_gradient).
#include <vector>

#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/nuclear_gradient.hpp"
#include "gradient/two_electron_gradient.hpp"

namespace gradient {
namespace {

// A primitive pair whose Gaussian product carries exp(-ab/(a+b) R^2) below
// exp(-40) adds nothing: on different atoms it needs ab/(a+b) below
// 40/R^2, so the polynomial factors of its derivatives stay small.
constexpr double kNegligiblePair = 40.0;

void add_scaled(double* g, double f, const Triple& d) {
  for (int c = 0; c < 3; ++c) g[c] += f * d[c];
}

}  // namespace

// Each unordered function pair (p,q) once, weight 2 off the diagonal; every
// primitive pair sends its centre derivatives to the atoms of its centres and
// the derivative of each attracting nucleus to that nucleus (the sums of
// one_electron_term over the atoms), primitive pairs of negligible overlap
// skipped.  A team of 8 over the shells.
void one_electron_gradient(const HfGradientInput& in, foundation::Mat grad) {
  const integrals::BasisView& b = in.direct.basis;
  const foundation::CMat xyz = in.direct.xyz;
  const int64_t nshell = b.nshell, natom = in.natom;
  const auto dens = [&](foundation::CArr3 m, int64_t p, int64_t q) { return m(p, q, 1) + m(p, q, 2); };
  // A gradient per shell i, added in shell order after the loop: the same
  // bits whatever the team.
  std::vector<double> parts(3 * natom * nshell, 0.0);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
#pragma omp for schedule(nonmonotonic : dynamic, 1)
    for (int64_t i = 1; i <= nshell; ++i) {
      double* const g = &parts[3 * natom * (i - 1)];
      for (int64_t j = 1; j <= b.shltyp(i); ++j)
        for (int64_t k = i; k <= nshell; ++k)
          for (int64_t m = (k == i ? j : 1); m <= b.shltyp(k); ++m) {
            const int64_t p = b.tp2pp(j, i), q = b.tp2pp(m, k);
            const double f = p == q ? 1.0 : 2.0;
            const double w_s = -f * dens(in.qmt, p, q), w_t = f * foundation::kHbar2OverMe * dens(in.rho, p, q);
            const double w_v = -f * foundation::kCoulomb * dens(in.rho, p, q);
            const int32_t P = b.sh2a(i), Q = b.sh2a(k);
            const double *A = xyz.ptr(1, P), *B = xyz.ptr(1, Q);
            double r2 = 0.0;
            for (int c = 0; c < 3; ++c) r2 += (A[c] - B[c]) * (A[c] - B[c]);
            double* gP = &g[3 * (P - 1)];
            double* gQ = &g[3 * (Q - 1)];
            const int32_t Lp = b.lmsh(1, j, i), Lq = b.lmsh(1, m, k);
            for (int32_t pa = 1; pa <= b.kcntr(i); ++pa) {
              const double a = b.expnt(pa, i), na = b.ccoef(pa, j, i) * integrals::primitive_norm(a, Lp);
              for (int32_t pb = 1; pb <= b.kcntr(k); ++pb) {
                const double bb = b.expnt(pb, k);
                if (a * bb / (a + bb) * r2 > kNegligiblePair) continue;
                const double nb = b.ccoef(pb, m, k) * integrals::primitive_norm(bb, Lq);
                for (int32_t t = 1; t <= b.ncart(j, i); ++t)
                  for (int32_t u = 1; u <= b.ncart(m, k); ++u) {
                    const int32_t *lA = b.lmncart.ptr(1, t, j, i), *lB = b.lmncart.ptr(1, u, m, k);
                    const double w = nb * na * b.cfcart(u, m, k) * b.cfcart(t, j, i);
                    if (P != Q) {
                      add_scaled(gP, w * w_s, dxaoverlapint(A, a, lA, B, bb, lB));
                      add_scaled(gQ, w * w_s, dxboverlapint(A, a, lA, B, bb, lB));
                      add_scaled(gP, w * w_t, dxakineeneint(A, a, lA, B, bb, lB));
                      add_scaled(gQ, w * w_t, dxbkineeneint(A, a, lA, B, bb, lB));
                    }
                    for (int32_t K = 1; K <= natom; ++K) {
                      if (in.Zatom(K) == 0 || (P == Q && Q == K)) continue;
                      const double* C = xyz.ptr(1, K);
                      // The nucleus's derivative directly, the centres'
                      // sum by translational invariance: d_A + d_B = -d_C.
                      const double v = in.Zatom(K) * w * w_v;
                      const Triple dc = dxcnuclattint(A, a, lA, B, bb, lB, C);
                      add_scaled(&g[3 * (K - 1)], v, dc);
                      if (P == Q) {
                        add_scaled(gP, -v, dc);
                      } else {
                        const Triple da = dxanuclattint(A, a, lA, B, bb, lB, C);
                        add_scaled(gP, v, da);
                        add_scaled(gQ, -v, {da[0] + dc[0], da[1] + dc[1], da[2] + dc[2]});
                      }
                    }
                  }
              }
            }
          }
    }
  }
  for (int64_t i = 0; i < nshell; ++i)
    for (int64_t x = 0; x < 3 * natom; ++x) grad.data()[x] += parts[3 * natom * i + x];
}

void density_derivative_all(const HfGradientInput& in, double xfrac, foundation::Mat grad) {
  two_electron_gradient(in.direct, in.rho, xfrac, grad);
  one_electron_gradient(in, grad);
}

void grademol_hf_all(const HfGradientInput& in, foundation::Mat grad) {
  density_derivative_all(in, 1.0, grad);
  for (int32_t a = 1; a <= in.natom; ++a) {
    const Triple nuc = gradenuc(a, in.Zatom, in.direct.xyz);
    for (int c = 1; c <= 3; ++c) grad(c, a) += nuc[c - 1];
  }
}

}  // namespace gradient
