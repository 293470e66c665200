/*
 * Computes the electronic parts of one atom's Hessian row: the second-derivative term from the
 * reference rho and qmt, and the response term from density derivatives supplied by the caller.
 * Both clear hrow and then fill a 3 by 3 block for each column atom by summing over all pairs of
 * basis functions. Derivatives prepared beforehand, such as those of one_electron_store, can come
 * in through SharedTerms; where its data pointer is null, the term computes its own.
 */
#include "vibration/hessian_terms.hpp"

#include <algorithm>
#include <vector>

#include "gradient/derivative_coulomb_exchange.hpp"
#include "gradient/one_electron_derivatives.hpp"
#include "secondderiv/second_derivative_energy.hpp"
#include "secondderiv/second_derivative_matrices.hpp"

namespace vibration {

void second_derivative_term(int32_t iatom, const HessianMolecule& m, double xfrac, Columns cols,
                            foundation::Mat hrow, const SharedTerms& shared) {
  const int64_t n = m.direct.pairs.nbas;
  std::vector<double> s2(9 * n * n), t2(9 * n * n), v2(9 * n * n), e2(9 * int64_t{m.natom});
  const foundation::Arr3 S2(s2.data(), 9, n, n), T2(t2.data(), 9, n, n), V2(v2.data(), 9, n, n);
  const foundation::Mat E2(e2.data(), 9, m.natom);
  std::fill(hrow.data(), hrow.data() + hrow.size(), 0.0);
  const auto& P = m.rho;
  const auto& W = m.qmt;
  const int32_t first = first_column_atom(cols, iatom);
  // The shared slab of iatom is copied whole, although columns before first are not read below.
  if (shared.g2.data())
    std::copy_n(shared.g2.ptr(1, 1, iatom), e2.size(), e2.data());
  else
    secondderiv::second_derivative_energy_row(iatom, first, m.direct, m.rho, xfrac, E2);
  for (int32_t j = first; j <= m.natom; ++j) {
    secondderiv::scndmtrx(iatom, j, m.natom, m.Zatom, m.direct.xyz, static_cast<int32_t>(n), m.direct.basis, S2, T2,
                          V2);
    for (int l = 1; l <= 3; ++l)
      for (int k = 1; k <= 3; ++k) {
        // k runs fastest within the nine components: k = 2, l = 3 gives kl = 8.
        const int kl = k + 3 * (l - 1);
        double sum = 0.0;
        for (int64_t nu = 1; nu <= n; ++nu)
          for (int64_t mu = 1; mu <= n; ++mu) {
            const double h = T2(kl, mu, nu) + V2(kl, mu, nu);
            // The one-electron derivatives are the same for both spins, so the spin densities can
            // be added before the product.
            sum += (P(mu, nu, 1) + P(mu, nu, 2)) * h;
            sum -= (W(mu, nu, 1) + W(mu, nu, 2)) * S2(kl, mu, nu);
          }
        hrow(k, 3 * (j - 1) + l) = sum + E2(kl, j);
      }
  }
}

namespace {

// dS and dT + dV of atom j into d1j (3,n,n,2).
void one_electron_derivatives(int32_t j, const HessianMolecule& m, foundation::View<double, 4> d1j) {
  const int64_t n = m.direct.pairs.nbas;
  std::vector<double> dt(3 * n * n), dv(3 * n * n), dm(9 * n * n);
  gradient::gradmtrx(j, m.natom, m.Zatom, m.direct.xyz, static_cast<int32_t>(n), m.direct.basis,
                     foundation::Arr3(d1j.data(), 3, n, n), foundation::Arr3(dt.data(), 3, n, n),
                     foundation::Arr3(dv.data(), 3, n, n), foundation::Arr4(dm.data(), 3, n, n, 3));
  // gradmtrx has put dS into the first half of d1j; the second half starts 3*n*n doubles later. dm
  // must be supplied to the call but is not used afterwards.
  double* dh = d1j.ptr(1, 1, 1, 2);
  for (int64_t i = 0; i < 3 * n * n; ++i) dh[i] = dt[i] + dv[i];
}

}  // namespace

// Each atom's block has the layout that density_response_term reads from shared.d1.
void one_electron_store(const HessianMolecule& m, foundation::View<double, 5> d1) {
  const int64_t n = m.direct.pairs.nbas;
  for (int32_t j = 1; j <= m.natom; ++j)
    one_electron_derivatives(j, m, foundation::View<double, 4>(d1.ptr(1, 1, 1, 1, j), 3, n, n, 2));
}

void density_response_term(int32_t iatom, const HessianMolecule& m, CArr4 dP, CArr4 dW, DgmatStore dgstore,
                           Columns cols, foundation::Mat hrow, const SharedTerms& shared) {
  const int64_t n = m.direct.pairs.nbas;
  // One buffer serves all column atoms in turn, and stays empty when shared.d1 is given.
  std::vector<double> own(shared.d1.data() ? 0 : 6 * n * n);
  std::fill(hrow.data(), hrow.data() + hrow.size(), 0.0);
  for (int32_t j = first_column_atom(cols, iatom); j <= m.natom; ++j) {
    if (!shared.d1.data()) one_electron_derivatives(j, m, foundation::View<double, 4>(own.data(), 3, n, n, 2));
    const CArr4 d1(shared.d1.data() ? shared.d1.ptr(1, 1, 1, 1, j) : own.data(), 3, n, n, 2);
    const CArr4 dG(dgstore.ptr(1, 1, 1, 1, j), 3, n, n, 2);
    for (int l = 1; l <= 3; ++l)
      for (int k = 1; k <= 3; ++k) {
        double sum = 0.0;
        for (int64_t nu = 1; nu <= n; ++nu)
          for (int64_t mu = 1; mu <= n; ++mu) {
            // dT + dV is common to both spins, whereas dG has a block for each.
            const double a = d1(l, mu, nu, 2);
            sum += dP(k, mu, nu, 1) * (a + dG(l, mu, nu, 1));
            sum += dP(k, mu, nu, 2) * (a + dG(l, mu, nu, 2));
            sum -= dW(k, mu, nu, 1) * d1(l, mu, nu, 1);
            sum -= dW(k, mu, nu, 2) * d1(l, mu, nu, 1);
          }
        hrow(k, 3 * (j - 1) + l) = sum;
      }
  }
}

}  // namespace vibration
