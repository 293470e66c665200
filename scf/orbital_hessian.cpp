#include "scf/orbital_hessian.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "foundation/linear_algebra.hpp"

namespace scf {

namespace {

constexpr double kResidual = 1.0e-4;  // eV
constexpr int32_t kStartVectors = 8;
constexpr int32_t kMaxSubspace = 60;
constexpr int32_t kMaxProducts = 200;

using Buffer = std::vector<double>;

// The rotation space: spin s has nocc[s] occupied and nvir[s] virtual
// orbitals, its amplitudes at offset[s].
struct Space {
  int64_t n;
  int32_t nocc[2], nvir[2];
  int64_t offset[2], dim;

  Space(int64_t nbas, int32_t north, const int32_t occ[2]) : n(nbas) {
    dim = 0;
    for (int s = 0; s < 2; ++s) {
      nocc[s] = std::clamp(occ[s], 0, north);
      nvir[s] = north - nocc[s];
      offset[s] = dim;
      dim += int64_t{nocc[s]} * nvir[s];
    }
  }
};

// Eigenvalues of the symmetric m x m matrix a (column-major), ascending, and
// the eigenvectors in the columns of a in the same order.
void eigen_ascending(Buffer& a, int64_t m, Buffer& w) {
  w.assign(m, 0.0);
  if (m == 1) {
    w[0] = a[0];
    a[0] = 1.0;
    return;
  }
  Buffer work(m);
  int32_t ill = 1;
  foundation::hoqrvd(foundation::Mat(a.data(), m, m), m, foundation::Vec(w.data(), m),
                     foundation::Vec(work.data(), m), 1.0e-30, ill);
  std::reverse(w.begin(), w.end());
  for (int64_t j = 0; j < m / 2; ++j)
    std::swap_ranges(a.begin() + j * m, a.begin() + (j + 1) * m, a.begin() + (m - 1 - j) * m);
}

// T(mu,i) = C_occ(mu,i) + step sum_a C_vir(mu,a) x(a,i) of spin s.
Buffer turned_occupied(const Space& sp, int s, CArr3 corb, const double* x, double step, bool with_occupied) {
  const int64_t n = sp.n;
  const int32_t no = sp.nocc[s], nv = sp.nvir[s];
  Buffer T(n * no, 0.0);
  for (int32_t i = 0; i < no; ++i) {
    double* t = T.data() + i * n;
    if (with_occupied)
      for (int64_t mu = 0; mu < n; ++mu) t[mu] = corb(mu + 1, i + 1, s + 1);
    for (int32_t a = 0; a < nv; ++a) {
      const double xa = step * x[a + int64_t{i} * nv];
      if (xa == 0.0) continue;
      for (int64_t mu = 0; mu < n; ++mu) t[mu] += xa * corb(mu + 1, no + a + 1, s + 1);
    }
  }
  return T;
}

// y = H x.
void hessian_product(const Space& sp, CMat eorb, CArr3 corb, const TwoElectronSource& src, const double* x,
                     double* y) {
  const int64_t n = sp.n, nn = n * n;
  Buffer P(2 * nn, 0.0), G(2 * nn, 0.0);
  for (int s = 0; s < 2; ++s) {
    const int32_t no = sp.nocc[s];
    if (sp.nvir[s] == 0 || no == 0) continue;
    const Buffer T = turned_occupied(sp, s, corb, x + sp.offset[s], 1.0, false);
    double* p = P.data() + s * nn;
    for (int32_t i = 0; i < no; ++i)
      for (int64_t nu = 0; nu < n; ++nu) {
        const double t = T[nu + i * n], c = corb(nu + 1, i + 1, s + 1);
        for (int64_t mu = 0; mu < n; ++mu) p[mu + nu * n] += T[mu + i * n] * c + corb(mu + 1, i + 1, s + 1) * t;
      }
  }
  src.full(CArr3(P.data(), n, n, 2), 1.0, Arr3(G.data(), n, n, 2));
  Buffer W(n);
  for (int s = 0; s < 2; ++s) {
    const int32_t no = sp.nocc[s], nv = sp.nvir[s];
    const double* g = G.data() + s * nn;
    for (int32_t i = 0; i < no; ++i) {
      // W = G c_i, G read from its lower triangle.
      for (int64_t mu = 0; mu < n; ++mu) {
        double sum = 0.0;
        for (int64_t nu = 0; nu < n; ++nu)
          sum += g[std::max(mu, nu) + std::min(mu, nu) * n] * corb(nu + 1, i + 1, s + 1);
        W[mu] = sum;
      }
      for (int32_t a = 0; a < nv; ++a) {
        double sum = 0.0;
        for (int64_t mu = 0; mu < n; ++mu) sum += corb(mu + 1, no + a + 1, s + 1) * W[mu];
        const int64_t k = sp.offset[s] + a + int64_t{i} * nv;
        y[k] = sum + (eorb(no + a + 1, s + 1) - eorb(i + 1, s + 1)) * x[k];
      }
    }
  }
}

double dot(const Buffer& a, const Buffer& b) { return std::inner_product(a.begin(), a.end(), b.begin(), 0.0); }

}  // namespace

OrbitalRotation lowest_orbital_rotation(int32_t north, const int32_t nocc[2], CMat eorb, CArr3 corb,
                                        const TwoElectronSource& src) {
  const Space sp(corb.extent(1), north, nocc);
  const int64_t dim = sp.dim;
  if (dim == 0) return {std::numeric_limits<double>::infinity(), {}};
  Buffer diag(dim);
  for (int s = 0; s < 2; ++s)
    for (int32_t i = 0; i < sp.nocc[s]; ++i)
      for (int32_t a = 0; a < sp.nvir[s]; ++a)
        diag[sp.offset[s] + a + int64_t{i} * sp.nvir[s]] = eorb(sp.nocc[s] + a + 1, s + 1) - eorb(i + 1, s + 1);

  // Unit vectors at the smallest gaps start the subspace.
  std::vector<int64_t> order(dim);
  std::iota(order.begin(), order.end(), 0);
  const int64_t k0 = std::min<int64_t>(dim, kStartVectors);
  std::partial_sort(order.begin(), order.begin() + k0, order.end(),
                    [&](int64_t p, int64_t q) { return diag[p] < diag[q]; });
  std::vector<Buffer> V, AV;
  for (int64_t k = 0; k < k0; ++k) {
    V.emplace_back(dim, 0.0);
    V.back()[order[k]] = 1.0;
  }

  OrbitalRotation best{std::numeric_limits<double>::infinity(), Buffer(dim, 0.0)};
  Buffer h, w, r(dim);
  for (int32_t products = 0; products < kMaxProducts;) {
    while (AV.size() < V.size()) {
      AV.emplace_back(dim);
      hessian_product(sp, eorb, corb, src, V[AV.size() - 1].data(), AV.back().data());
      ++products;
    }
    const int64_t m = static_cast<int64_t>(V.size());
    h.assign(m * m, 0.0);
    for (int64_t i = 0; i < m; ++i)
      for (int64_t j = 0; j <= i; ++j) h[i + j * m] = h[j + i * m] = 0.5 * (dot(V[i], AV[j]) + dot(V[j], AV[i]));
    eigen_ascending(h, m, w);
    best.curvature = w[0];
    std::fill(best.x.begin(), best.x.end(), 0.0);
    std::fill(r.begin(), r.end(), 0.0);
    for (int64_t j = 0; j < m; ++j)
      for (int64_t k = 0; k < dim; ++k) {
        best.x[k] += h[j] * V[j][k];
        r[k] += h[j] * AV[j][k];
      }
    for (int64_t k = 0; k < dim; ++k) r[k] -= w[0] * best.x[k];
    if (std::sqrt(dot(r, r)) < kResidual || m == dim || !std::isfinite(w[0])) break;
    // The preconditioned residual, orthogonal to the subspace, extends it;
    // a full subspace restarts from the current vector.
    Buffer t(dim);
    for (int64_t k = 0; k < dim; ++k) {
      const double denom = w[0] - diag[k];
      t[k] = r[k] / (std::fabs(denom) > 1.0e-8 ? denom : 1.0e-8);
    }
    if (m >= kMaxSubspace) {
      V.assign(1, best.x);
      AV.clear();
    }
    for (int pass = 0; pass < 2; ++pass)
      for (const Buffer& v : V) {
        const double c = dot(v, t);
        for (int64_t k = 0; k < dim; ++k) t[k] -= c * v[k];
      }
    const double norm = std::sqrt(dot(t, t));
    if (!(norm > 1.0e-10)) break;
    for (double& e : t) e /= norm;
    V.push_back(std::move(t));
  }
  return best;
}

void rotated_density(int32_t north, const int32_t nocc[2], CArr3 corb, const OrbitalRotation& r, double step,
                     Arr3 rho) {
  const Space sp(corb.extent(1), north, nocc);
  const int64_t n = sp.n;
  std::fill_n(rho.data(), rho.size(), 0.0);
  for (int s = 0; s < 2; ++s) {
    const int32_t no = sp.nocc[s], nv = sp.nvir[s];
    if (no == 0) continue;
    const double* x = r.x.data() + sp.offset[s];
    Buffer T = turned_occupied(sp, s, corb, x, step, true);
    // M = 1 + step^2 x^T x, and T <- T M^{-1/2}.
    Buffer M(int64_t{no} * no, 0.0), w;
    for (int32_t i = 0; i < no; ++i)
      for (int32_t j = 0; j < no; ++j) {
        double sum = i == j ? 1.0 : 0.0;
        for (int32_t a = 0; a < nv; ++a) sum += step * step * x[a + int64_t{i} * nv] * x[a + int64_t{j} * nv];
        M[i + j * no] = sum;
      }
    eigen_ascending(M, no, w);
    Buffer Minv(M.size(), 0.0);
    for (int32_t k = 0; k < no; ++k)
      for (int32_t i = 0; i < no; ++i)
        for (int32_t j = 0; j < no; ++j) Minv[i + j * no] += M[i + k * no] * M[j + k * no] / std::sqrt(w[k]);
    Buffer U(n * no, 0.0);
    for (int32_t j = 0; j < no; ++j)
      for (int32_t i = 0; i < no; ++i)
        for (int64_t mu = 0; mu < n; ++mu) U[mu + j * n] += T[mu + i * n] * Minv[i + j * no];
    for (int32_t i = 0; i < no; ++i)
      for (int64_t nu = 0; nu < n; ++nu)
        for (int64_t mu = 0; mu < n; ++mu) rho(mu + 1, nu + 1, s + 1) += U[mu + i * n] * U[nu + i * n];
  }
}

}  // namespace scf
