#include "secondderiv/second_derivative_energy.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "gradient/derivative_quartet_loop.hpp"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/second_derivative_quartet.hpp"

namespace secondderiv {
namespace {

constexpr int kD = kSecondDerivatives;

// One thread's work: the atom-pair blocks of the current quartet, the
// density-weighted sum of its function quartets and its share of e2 over all
// atom pairs, e2(9,natom,natom).  Of the quartet's distinct atoms the one
// left out of the kernels is the one with the most shells in the quartet
// (fewest kernel pairs among the others), ties by the costliest shell to
// raise and lower (most Cartesian components, then primitives).
struct Worker {
  const std::vector<integrals::PreparedShell>& shells;
  const gradient::DirectBasis& in;
  const double *total, *spin[2];
  double xfrac;
  int64_t n, natom;
  std::vector<double> e2, g = std::vector<double>(kAtomPairComponents * 2401);
  AtomPairScratch scratch{};
  double sum[kAtomPairComponents]{};
  int32_t atoms[4]{};  // the kept atoms, then the left-out one
  int natoms = 0;      // 0: no quartet pending

  const double* block(int32_t W, int32_t X, int32_t Y, int32_t Z) {
    flush();
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    int shells_on[4] = {}, extent[4] = {}, kcntr[4] = {};
    for (const integrals::PreparedShell* s : q) {
      int a = static_cast<int>(std::find(atoms, atoms + natoms, s->atom) - atoms);
      if (a == natoms) atoms[natoms++] = s->atom;
      ++shells_on[a];
      if (s->extent > extent[a] || (s->extent == extent[a] && s->kcntr > kcntr[a])) {
        extent[a] = s->extent;
        kcntr[a] = s->kcntr;
      }
    }
    int out = 0;
    for (int a = 1; a < natoms; ++a)
      if (std::make_tuple(shells_on[a], extent[a], kcntr[a]) > std::make_tuple(shells_on[out], extent[out], kcntr[out]))
        out = a;
    std::rotate(atoms + out, atoms + out + 1, atoms + natoms);  // the left-out atom last
    stop_on_allocation_failure("scndvdrctxch",
                               [&] { atom_pair_blocks(atoms, natoms - 1, in.xyz, q, g.data(), scratch); });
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
    // The loop steps through the block at the largest stride; the block holds
    // this quartet's pairs at its own.
    const int components = kD * (natoms - 1) * natoms / 2;
    const double* b = g.data() + (v - g.data()) / kAtomPairComponents * components;
    for (int c = 0; c < components; ++c) sum[c] += f * b[c];
  }

  // The pending quartet's sum into e2: the blocks of its atom pairs, those
  // of the left-out atom from the others (its derivative is minus the sum of
  // the others').
  void flush() {
    if (natoms == 0) return;
    const int d = natoms - 1;
    double h[4][4][kD] = {};  // h[a][b][p + 3q] = d2/dR_a,p dR_b,q
    for (int a = 0, t = 0; a < d; ++a)
      for (int b = a; b < d; ++b, ++t)
        for (int p = 0; p < 3; ++p)
          for (int q = 0; q < 3; ++q) {
            h[a][b][p + 3 * q] = sum[kD * t + p + 3 * q];
            h[b][a][q + 3 * p] = sum[kD * t + p + 3 * q];
          }
    for (int a = 0; a < d; ++a)
      for (int b = 0; b < d; ++b)
        for (int p = 0; p < 3; ++p)
          for (int q = 0; q < 3; ++q) {
            h[a][d][p + 3 * q] -= h[a][b][p + 3 * q];
            h[d][a][q + 3 * p] -= h[a][b][p + 3 * q];
            h[d][d][p + 3 * q] += h[a][b][p + 3 * q];
          }
    for (int a = 0; a < natoms; ++a)
      for (int b = 0; b < natoms; ++b) {
        double* e = e2.data() + kD * ((atoms[b] - 1) + natom * (atoms[a] - 1));
        for (int c = 0; c < kD; ++c) e[c] += h[a][b][c];
      }
    std::fill_n(sum, kAtomPairComponents, 0.0);
    natoms = 0;
  }
};

}  // namespace

void second_derivative_energy(std::span<const int32_t> rows, const gradient::DirectBasis& in, foundation::CArr3 rho,
                              double xfrac, foundation::Arr3 e2) {
  const int64_t n = in.pairs.nbas, natom = e2.extent(2);
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = rho.data()[i] + rho.data()[n * n + i];
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  std::vector<char> wanted(natom + 1, 0);
  for (int32_t a : rows) wanted[a] = 1;
  // A shell on a wanted row atom and not all four on one atom.
  const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const int32_t atom[4] = {shells[W - 1].atom, shells[X - 1].atom, shells[Y - 1].atom, shells[Z - 1].atom};
    bool on_row = false, one_atom = true;
    for (int32_t a : atom) {
      on_row |= wanted[a] != 0;
      one_atom &= a == atom[0];
    }
    return on_row && !one_atom;
  };
  std::fill(e2.data(), e2.data() + e2.size(), 0.0);
  gradient::derivative_quartet_loop<kAtomPairComponents>(
      in.pairs, select,
      [&] {
        return stop_on_allocation_failure("scndvdrctxch", [&] {
          return Worker{shells, in, total.data(), {rho.data(), rho.data() + n * n}, xfrac, n, natom,
                        std::vector<double>(kD * natom * natom, 0.0)};
        });
      },
      [&](Worker& w) {
        w.flush();
        for (int64_t i = 0; i < e2.size(); ++i) e2.data()[i] += w.e2[i];
      });
  // Rows of atoms not asked for hold parts only.
  for (int32_t a = 1; a <= natom; ++a)
    if (!wanted[a]) std::fill_n(e2.ptr(1, 1, a), kD * natom, 0.0);
}

void second_derivative_energy_row(int32_t iatom, int32_t first_jatom, const gradient::DirectBasis& in,
                                  foundation::CArr3 rho, double xfrac, foundation::Mat e2) {
  const int64_t natom = e2.extent(2);
  std::vector<double> all(kD * natom * natom);
  second_derivative_energy(std::span<const int32_t>(&iatom, 1), in, rho, xfrac,
                           foundation::Arr3(all.data(), kD, natom, natom));
  std::fill(e2.data(), e2.data() + e2.size(), 0.0);
  for (int32_t j = std::max(first_jatom, 1); j <= natom; ++j)
    std::copy_n(all.data() + kD * ((j - 1) + natom * (iatom - 1)), kD, e2.ptr(1, j));
}

}  // namespace secondderiv
