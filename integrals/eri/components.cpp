#include "integrals/eri/components.hpp"

#include <cmath>

namespace integrals::eri {

namespace {

double double_factorial(int n) {  // n!! with (-1)!! = 1
  double f = 1.0;
  for (int k = n; k > 1; k -= 2) f *= k;
  return f;
}

double factorial(int n) { return double_factorial(n) * double_factorial(n - 1); }

double binomial(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  return factorial(n) / (factorial(k) * factorial(n - k));
}

// Real solid harmonic S(l, m) as coefficients over the unscaled Cartesian
// monomials of degree l:
//   S(l, m) = N(l, m) sum_{tau, kappa, nu} C(tau, kappa, nu)
//             x^(2 tau + mu - 2(kappa + nu)) y^(2(kappa + nu)) z^(l - 2 tau - mu)
//   C = (-1)^(tau + nu - nu_m) 4^-tau binom(l, tau) binom(l - tau, mu + tau)
//       binom(tau, kappa) binom(mu, 2 nu),
//   N(l, m) = sqrt(2 (l + mu)! (l - mu)! / eps) / (2^mu l!), eps = 2 for m = 0,
// mu = |m|, nu_m = 0 for m >= 0 and 1/2 for m < 0 (Schlegel and Frisch,
// Int. J. Quantum Chem. 54, 83 (1995)).  nu is carried as 2 nu.
void solid_harmonic(int l, int m, double* row) {
  const int mu = m < 0 ? -m : m;
  const int nu2_first = m < 0 ? 1 : 0;
  const double eps = m == 0 ? 2.0 : 1.0;
  const double norm = std::sqrt(2.0 * factorial(l + mu) * factorial(l - mu) / eps) /
                      (std::ldexp(1.0, mu) * factorial(l));
  for (int c = 0; c < ncart(l); ++c) row[c] = 0.0;
  for (int tau = 0; tau <= (l - mu) / 2; ++tau) {
    for (int kappa = 0; kappa <= tau; ++kappa) {
      for (int nu2 = nu2_first; nu2 <= mu; nu2 += 2) {
        const int sign_exp = tau + (nu2 - nu2_first) / 2;
        const double coef = (sign_exp % 2 ? -1.0 : 1.0) * std::ldexp(1.0, -2 * tau) *
                            binomial(l, tau) * binomial(l - tau, mu + tau) *
                            binomial(tau, kappa) * binomial(mu, nu2);
        const int ey = 2 * kappa + nu2;
        const int ex = 2 * tau + mu - ey;
        row[cart_index(ex, ey, l - 2 * tau - mu)] += norm * coef;
      }
    }
  }
}

}  // namespace

double cart_scale(int l, int c) {
  const CartExp e = cart_exp(l, c);
  return std::sqrt(double_factorial(2 * l - 1) / (double_factorial(2 * e.x - 1) *
                                                  double_factorial(2 * e.y - 1) *
                                                  double_factorial(2 * e.z - 1)));
}

bool component_map(int l, int ncomp, double* map) {
  const int nc = ncart(l);
  if (l <= 1 && ncomp == nc) {
    for (int o = 0; o < nc; ++o)
      for (int c = 0; c < nc; ++c) map[o * nc + c] = o == c ? 1.0 : 0.0;
    return true;
  }
  if (l >= 2 && ncomp == nc) {
    for (int o = 0; o < nc; ++o) {
      const double f = cart_scale(l, o);
      for (int c = 0; c < nc; ++c) map[o * nc + c] = o == c ? f : 0.0;
    }
    return true;
  }
  if (l >= 2 && ncomp == 2 * l + 1) {
    for (int m = -l; m <= l; ++m) solid_harmonic(l, m, map + (m + l) * nc);
    return true;
  }
  return false;
}

}  // namespace integrals::eri

namespace integrals::eri {

void transform_store(const double* src, const int n[4], const double* const map[4], const int m[4],
                     double* dst, const int64_t dstride[4], double* scratch) {
  int64_t big = 1;
  for (int s = 0; s < 4; ++s) big *= n[s] > m[s] ? n[s] : m[s];
  double* buf[2] = {scratch, scratch + big};
  int dim[4] = {n[0], n[1], n[2], n[3]};
  const double* in = src;
  int which = 0;
  for (int s = 0; s < 4; ++s) {
    if (!map[s] && m[s] == dim[s]) continue;
    // in viewed as (outer, dim[s], inner) with inner fastest.
    int64_t outer = 1, inner = 1;
    for (int t = 0; t < s; ++t) outer *= dim[t];
    for (int t = s + 1; t < 4; ++t) inner *= dim[t];
    double* out = buf[which];
    for (int64_t a = 0; a < outer; ++a) {
      for (int o = 0; o < m[s]; ++o) {
        double* y = out + (a * m[s] + o) * inner;
        if (!map[s]) {
          const double* x = in + (a * dim[s] + o) * inner;
          for (int64_t b = 0; b < inner; ++b) y[b] = x[b];
          continue;
        }
        for (int64_t b = 0; b < inner; ++b) y[b] = 0.0;
        const double* row = map[s] + static_cast<int64_t>(o) * dim[s];
        for (int c = 0; c < dim[s]; ++c) {
          if (row[c] == 0.0) continue;
          const double f = row[c];
          const double* x = in + (a * dim[s] + c) * inner;
          for (int64_t b = 0; b < inner; ++b) y[b] += f * x[b];
        }
      }
    }
    dim[s] = m[s];
    in = out;
    which ^= 1;
  }
  const double* x = in;
  for (int o1 = 0; o1 < m[0]; ++o1)
    for (int o2 = 0; o2 < m[1]; ++o2)
      for (int o3 = 0; o3 < m[2]; ++o3) {
        double* y = dst + o1 * dstride[0] + o2 * dstride[1] + o3 * dstride[2];
        for (int o4 = 0; o4 < m[3]; ++o4) y[o4 * dstride[3]] = *x++;
      }
}

}  // namespace integrals::eri

#include "foundation/stop.hpp"
#include "integrals/eri/rys.hpp"

namespace integrals::eri {

namespace {

// The per-component scales and the component maps of every l >= 2, made
// once: the Rys path stores every quartet through them.
struct StoreTables {
  double scale[kMaxL + 1][kMaxCart];
  double cart_map[kMaxL + 1][kMaxCart * kMaxCart];
  double pure_map[kMaxL + 1][(2 * kMaxL + 1) * kMaxCart];
  StoreTables() {
    for (int l = 0; l <= kMaxL; ++l) {
      for (int c = 0; c < ncart(l); ++c) scale[l][c] = cart_scale(l, c);
      if (l < 2) continue;
      component_map(l, ncart(l), cart_map[l]);
      component_map(l, 2 * l + 1, pure_map[l]);
    }
  }
};

const StoreTables& store_tables() {
  static const StoreTables t;
  return t;
}

}  // namespace

const double* cart_scales(int l) { return store_tables().scale[l]; }

void store_components(const double* cartblk, const int32_t* l, const int32_t* nc,
                      const int32_t* ncomp, double* v, const int64_t stride[4]) {
  const StoreTables& t = store_tables();
  if (ncomp[0] == nc[0] && ncomp[1] == nc[1] && ncomp[2] == nc[2] && ncomp[3] == nc[3]) {
    // Cartesian output on every index: one scale factor per component,
    // taken with the offset into V per pair of shells (1, 2 and 3, 4).
    double fb[kMaxCart * kMaxCart], fk[kMaxCart * kMaxCart];
    int64_t ob[kMaxCart * kMaxCart], ok[kMaxCart * kMaxCart];
    auto pair_table = [&](int s, double* f, int64_t* o) {
      int i = 0;
      for (int a = 0; a < nc[s]; ++a)
        for (int b = 0; b < nc[s + 1]; ++b, ++i) {
          f[i] = t.scale[l[s]][a] * t.scale[l[s + 1]][b];
          o[i] = a * stride[s] + b * stride[s + 1];
        }
      return i;
    };
    const int nb = pair_table(0, fb, ob), nk = pair_table(2, fk, ok);
    const double* w = cartblk;
    for (int i = 0; i < nb; ++i, w += nk) {
      double* d = v + ob[i];
      for (int j = 0; j < nk; ++j) d[ok[j]] = w[j] * (fb[i] * fk[j]);
    }
    return;
  }
  const double* map[4];
  int n[4], m[4];
  int64_t big = 1;
  for (int s = 0; s < 4; ++s) {
    n[s] = nc[s];
    m[s] = ncomp[s];
    if (l[s] <= 1 && ncomp[s] == nc[s]) {
      map[s] = nullptr;
    } else if (l[s] >= 2 && ncomp[s] == nc[s]) {
      map[s] = t.cart_map[l[s]];
    } else if (l[s] >= 2 && ncomp[s] == 2 * l[s] + 1) {
      map[s] = t.pure_map[l[s]];
    } else {
      foundation::stop_with(" Error! int2elec: ncomp does not fit l:", ncomp[s], l[s]);
    }
    big *= n[s] > m[s] ? n[s] : m[s];
  }
  Scratch<2048> scratch(2 * big);
  transform_store(cartblk, n, map, m, v, stride, scratch.get());
}

}  // namespace integrals::eri
