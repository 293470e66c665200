/*
 * Contracts the density matrices of a molecule with derivative matrices to get the energy gradient
 * of one atom. Each call builds its own derivative matrices for that atom, sums over all function
 * pairs for each Cartesian component, and frees them on return. The electronic Hartree-Fock
 * gradient is the general contraction with full exchange, and the total adds the nuclear
 * repulsion.
 */
#include "gradient/hf_gradient.hpp"

#include <vector>

#include "gradient/nuclear_gradient.hpp"
#include "gradient/one_electron_derivatives.hpp"

namespace gradient {

namespace {

// The vectors own the storage and the views point into it, so the vectors must stay declared
// first. A copy's views would still refer to the source's buffers. Together the four buffers take
// 18 * n * n doubles, 144 MB for n = 1000.
struct OneElectronMatrices {
  std::vector<double> ds, dt, dv, dm;
  foundation::Arr3 dsmat, dtmat, dvmat;
  OneElectronMatrices(int32_t iatom, const HfGradientInput& in, int64_t n)
      : ds(3 * n * n), dt(3 * n * n), dv(3 * n * n), dm(9 * n * n), dsmat(ds.data(), 3, n, n),
        dtmat(dt.data(), 3, n, n), dvmat(dv.data(), 3, n, n) {
    gradmtrx(iatom, in.natom, in.Zatom, in.direct.xyz, static_cast<int32_t>(n), in.direct.basis, dsmat, dtmat, dvmat,
             foundation::Arr4(dm.data(), 3, n, n, 3));
  }
};

}  // namespace

Triple gradeele_hf(int32_t iatom, const HfGradientInput& in) { return density_derivative_term(iatom, in, 1.0); }

Triple density_derivative_term(int32_t iatom, const HfGradientInput& in, double xfrac) {
  const int32_t n = in.direct.pairs.nbas;
  const OneElectronMatrices m(iatom, in, n);
  // The cast makes the product 64-bit; in int32_t it would overflow from n = 18919.
  std::vector<double> dg(6 * int64_t{n} * n);
  const foundation::View<double, 4> dgmat(dg.data(), 3, n, n, 2);
  gradvdrctxch(iatom, in.direct, in.rho, xfrac, dgmat);

  Triple g{};
  for (int c = 1; c <= 3; ++c) {
    double sum = 0.0;
    for (int32_t q = 1; q <= n; ++q)
      for (int32_t p = 1; p <= n; ++p) {
        const double h = m.dtmat(c, p, q) + m.dvmat(c, p, q);
        // The half keeps the two-electron energy, quadratic in the density, from being counted
        // twice. With rho 0.6 and 0.4, h = -2, dG 1 and 3, summed qmt 0.5 and dS 0.2, the pair
        // adds -0.9 - 0.2 - 0.1 = -1.2.
        sum += in.rho(p, q, 1) * (h + 0.5 * dgmat(c, p, q, 1)) + in.rho(p, q, 2) * (h + 0.5 * dgmat(c, p, q, 2)) -
               (in.qmt(p, q, 1) + in.qmt(p, q, 2)) * m.dsmat(c, p, q);
      }
    g[c - 1] = sum;
  }
  return g;
}

// Without dG both spins meet the same matrix, so the densities can be summed first.
Triple one_electron_term(int32_t iatom, const HfGradientInput& in) {
  const int32_t n = in.direct.pairs.nbas;
  const OneElectronMatrices m(iatom, in, n);
  Triple g{};
  for (int c = 1; c <= 3; ++c) {
    double sum = 0.0;
    for (int32_t q = 1; q <= n; ++q)
      for (int32_t p = 1; p <= n; ++p)
        sum += (in.rho(p, q, 1) + in.rho(p, q, 2)) * (m.dtmat(c, p, q) + m.dvmat(c, p, q)) -
               (in.qmt(p, q, 1) + in.qmt(p, q, 2)) * m.dsmat(c, p, q);
    g[c - 1] = sum;
  }
  return g;
}

Triple grademol_hf_sub(int32_t iatom, const HfGradientInput& in) {
  const Triple e = gradeele_hf(iatom, in);
  const Triple nuc = gradenuc(iatom, in.Zatom, in.direct.xyz);
  return {e[0] + nuc[0], e[1] + nuc[1], e[2] + nuc[2]};
}

}  // namespace gradient
