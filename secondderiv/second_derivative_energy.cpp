#include "secondderiv/second_derivative_energy.hpp"

#include <algorithm>
#include <vector>

#include "gradient/derivative_quartet_loop.hpp"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/second_derivative_quartet.hpp"

namespace secondderiv {
namespace {

constexpr int64_t kBlock = kSecondDerivatives * 2401;  // one (9,7,7,7,7) block

// One thread's work: the blocks (I,J) of the current quartet for each of its
// atoms J from first on, side by side, and its share of e2.
struct RowWorker {
  int32_t iatom, first;
  const std::vector<integrals::PreparedShell>& shells;
  const gradient::DirectBasis& in;
  const double *total, *spin[2];
  double xfrac;
  int64_t n;
  std::vector<double> e2, g = std::vector<double>(4 * kBlock);
  SecondDerivativeScratch scratch{};
  int32_t columns[4]{};
  int ncolumns = 0;

  const double* block(int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    ncolumns = 0;
    for (const auto* s : q)
      if (s->atom >= first && std::find(columns, columns + ncolumns, s->atom) == columns + ncolumns)
        columns[ncolumns++] = s->atom;
    for (int t = 0; t < ncolumns; ++t)
      stop_on_allocation_failure("scndvdrctxch", [&] {
        second_derivative_block(iatom, columns[t], in.xyz, q, g.data() + t * kBlock, scratch,
                                gradient::UnusedSlots::untouched);
      });
    return g.data();
  }

  // (AB|CE), weighted for the permutations it stands for: its Coulomb and
  // exchange terms of the Fock matrices contracted with the densities.
  void contract(int64_t A, int64_t B, int64_t C, int64_t E, bool same_pair, const double* v) {
    double w = 2.0;
    if (A == B) w *= 0.5;
    if (C == E) w *= 0.5;
    if (same_pair) w *= 0.5;
    const auto at = [this](int64_t i, int64_t j) { return (i - 1) + (j - 1) * n; };
    const double tab = w * total[at(A, B)], tce = w * total[at(C, E)];
    double f = tce * (total[at(A, B)] + total[at(B, A)]) + tab * (total[at(C, E)] + total[at(E, C)]);
    if (xfrac != 0.0) {
      double x = 0.0;
      for (const double* p : spin) {
        x += p[at(B, E)] * (p[at(A, C)] + p[at(C, A)]) + p[at(B, C)] * (p[at(A, E)] + p[at(E, A)]) +
             p[at(A, E)] * (p[at(B, C)] + p[at(C, B)]) + p[at(A, C)] * (p[at(B, E)] + p[at(E, B)]);
      }
      f += xfrac * (-0.5 * w) * x;
    }
    f *= 0.5;
    const int64_t offset = v - g.data();
    for (int t = 0; t < ncolumns; ++t) {
      if (columns[t] < first) continue;
      const double* b = g.data() + t * kBlock + offset;
      double* e = e2.data() + kSecondDerivatives * (columns[t] - 1);
      for (int c = 0; c < kSecondDerivatives; ++c) e[c] += f * b[c];
    }
  }
};

}  // namespace

void second_derivative_energy_row(int32_t iatom, int32_t first_jatom, const gradient::DirectBasis& in,
                                  foundation::CArr3 rho, double xfrac, foundation::Mat e2) {
  const int64_t n = in.pairs.nbas, natom = e2.extent(2);
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = rho.data()[i] + rho.data()[n * n + i];
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  // A shell on I and not all four on one atom.
  const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const int32_t atom[4] = {shells[W - 1].atom, shells[X - 1].atom, shells[Y - 1].atom, shells[Z - 1].atom};
    bool on_i = false, one_atom = true;
    for (int32_t a : atom) {
      on_i |= a == iatom;
      one_atom &= a == atom[0];
    }
    return on_i && !one_atom;
  };
  std::fill(e2.data(), e2.data() + e2.size(), 0.0);
  gradient::derivative_quartet_loop<kSecondDerivatives>(
      in.pairs, select,
      [&] {
        return stop_on_allocation_failure("scndvdrctxch", [&] {
          return RowWorker{iatom, first_jatom, shells, in, total.data(), {rho.data(), rho.data() + n * n},
                           xfrac, n, std::vector<double>(kSecondDerivatives * natom, 0.0)};
        });
      },
      [&](const RowWorker& w) {
        for (int64_t i = 0; i < e2.size(); ++i) e2.data()[i] += w.e2[i];
      });
}

}  // namespace secondderiv
