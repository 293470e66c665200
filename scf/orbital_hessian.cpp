/*
 * Measures how the energy of a two-spin determinant curves when occupied orbitals mix with virtual
 * ones, and builds the density of orbitals turned that way. lowest_orbital_rotation applies
 * hessian_product to one unit vector after another, each costing one src.full call, and
 * diagonalises the resulting matrix. rotated_density then turns the orbitals along the vector
 * found. Both derive their Space from north and nocc, so the two calls need equal counts and the
 * same corb for the amplitudes to keep their meaning.
 */
#include "scf/orbital_hessian.hpp"

#include <algorithm>
#include <limits>

#include "foundation/linear_algebra.hpp"

namespace scf {

namespace {

using Buffer = std::vector<double>;

// The rotation space: spin s has nocc[s] occupied and nvir[s] virtual
// orbitals, its amplitudes at offset[s].
struct Space {
  int64_t n;
  int32_t nocc[2], nvir[2];
  int64_t offset[2], dim;

  // Counts are clamped to 0..north, so no block gets a negative size. With north = 5 and occ = {3,
  // 2} the blocks hold 2*3 = 6 and 3*2 = 6 amplitudes, at offsets 0 and 6, and dim is 12.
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
      // In a unit vector a single amplitude is non-zero, so this skip leaves one column update
      // instead of no * nv.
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
        // The first-order change of T T^T; adding both products keeps P symmetric.
        for (int64_t mu = 0; mu < n; ++mu) p[mu + nu * n] += T[mu + i * n] * c + corb(mu + 1, i + 1, s + 1) * t;
      }
  }
  // Both spins go in together because the Coulomb part couples them; a spin skipped above enters
  // with a zero density.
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
        // The orbital energy gap acts on the diagonal alone; k numbers the amplitudes as
        // turned_occupied reads them.
        y[k] = sum + (eorb(no + a + 1, s + 1) - eorb(i + 1, s + 1)) * x[k];
      }
    }
  }
}

}  // namespace

OrbitalRotation lowest_orbital_rotation(int32_t north, const int32_t nocc[2], CMat eorb, CArr3 corb,
                                        const TwoElectronSource& src) {
  const Space sp(corb.extent(1), north, nocc);
  const int64_t dim = sp.dim;
  // With no rotation possible the curvature is +infinity, which no test for a negative value
  // accepts, and x is empty.
  if (dim == 0) return {std::numeric_limits<double>::infinity(), {}};
  // Column by column, symmetrised against rounding.
  Buffer H(dim * dim), unit(dim, 0.0);
  for (int64_t k = 0; k < dim; ++k) {
    unit[k] = 1.0;
    hessian_product(sp, eorb, corb, src, unit.data(), H.data() + k * dim);
    unit[k] = 0.0;
  }
  for (int64_t j = 0; j < dim; ++j)
    for (int64_t i = 0; i < j; ++i) H[i + j * dim] = H[j + i * dim] = 0.5 * (H[i + j * dim] + H[j + i * dim]);
  OrbitalRotation r{H[0], Buffer(dim, 1.0)};
  if (dim == 1) return r;
  Buffer w(dim), work(6 * dim);
  int32_t ill = 0;
  foundation::hqriid(foundation::Mat(H.data(), dim, dim), dim, foundation::Vec(w.data(), dim),
                     foundation::Mat(r.x.data(), dim, 1), -1, 1.0e-30, foundation::Vec(work.data(), 6 * dim), ill);
  // NaN fails every ordered comparison, so a failed solve cannot pass for a negative curvature.
  r.curvature = ill == 0 ? w[0] : std::numeric_limits<double>::quiet_NaN();
  return r;
}

void rotated_density(int32_t north, const int32_t nocc[2], CArr3 corb, const OrbitalRotation& r, double step,
                     Arr3 rho) {
  const Space sp(corb.extent(1), north, nocc);
  const int64_t n = sp.n;
  // Needed before the sums below, and it leaves a spin without occupied orbitals at zero.
  std::fill_n(rho.data(), rho.size(), 0.0);
  for (int s = 0; s < 2; ++s) {
    const int32_t no = sp.nocc[s], nv = sp.nvir[s];
    if (no == 0) continue;
    const double* x = r.x.data() + sp.offset[s];
    const Buffer T = turned_occupied(sp, s, corb, x, step, true);
    // T^T S T = 1 + step^2 x^T x, as C is orthonormal; rho = T (T^T S T)^{-1} T^T.
    Buffer M(int64_t{no} * no, 0.0);
    // One occupied and one virtual orbital with x = 1 and step = 1 give M = 2; its inverse 0.5
    // keeps the trace of rho S at 1 for a turn of 45 degrees.
    for (int32_t i = 0; i < no; ++i)
      for (int32_t j = 0; j < no; ++j) {
        double sum = i == j ? 1.0 : 0.0;
        for (int32_t a = 0; a < nv; ++a) sum += step * step * x[a + int64_t{i} * nv] * x[a + int64_t{j} * nv];
        M[i + j * no] = sum;
      }
    int32_t ill = 0;
    foundation::minvd(foundation::Mat(M.data(), no, no), no, 1.0e-30, ill);  // M >= 1: never singular
    Buffer U(n * no, 0.0);
    for (int32_t j = 0; j < no; ++j)
      for (int32_t i = 0; i < no; ++i)
        for (int64_t mu = 0; mu < n; ++mu) U[mu + j * n] += T[mu + i * n] * M[i + j * no];
    for (int32_t i = 0; i < no; ++i)
      for (int64_t nu = 0; nu < n; ++nu)
        for (int64_t mu = 0; mu < n; ++mu) rho(mu + 1, nu + 1, s + 1) += U[mu + i * n] * T[nu + i * n];
  }
}

}  // namespace scf
