// The Hartree-Fock gradient of every atom of a molecule in one pass over the
// kept shell pairs.  Each quartet that does not lie on a single atom is
// differentiated once per atom it touches except the last one, whose
// derivative follows from translational invariance (the derivatives of all
// centres sum to zero), and contracted with the densities at once:
//   g_A += f d(AB|CE)/dR_A,  f = w [2 P_tot(A,B) P_tot(C,E)
//                                 - sum_s (P_s(A,C) P_s(B,E) + P_s(A,E) P_s(B,C))],
// with the permutation weight w of the derivative Fock build, which is
// sum_pq P_s(p,q) dG_s(p,q)/2 of the per-atom route summed over the quartet.
#include <algorithm>
#include <vector>

#include "gradient/derivative_quartet.hpp"
#include "gradient/derivative_quartet_loop.hpp"
#include "gradient/hf_gradient.hpp"
#include "gradient/nuclear_gradient.hpp"

namespace gradient {
namespace {

constexpr int D = kFirstDerivatives;
constexpr int64_t kBlock = D * 2401;  // dvint(3,7,7,7,7)

// Per thread: the gradient sums of every atom, the derivative blocks of the
// current quartet (one per differentiated atom) and their work space.
struct MoleculeWorker {
  const std::vector<integrals::PreparedShell>& shells;
  const HfGradientInput& in;
  const double* total;  // P_tot (n,n)
  std::vector<double> g;
  std::vector<double> blocks = std::vector<double>(3 * kBlock);
  DerivativeScratch scratch;
  int32_t atoms[4] = {};
  int natoms = 0;  // distinct atoms of the quartet; the last is not differentiated

  MoleculeWorker(const std::vector<integrals::PreparedShell>& s, const HfGradientInput& i, const double* t)
      : shells(s), in(i), total(t), g(3 * int64_t{i.natom}, 0.0) {}

  const double* block(int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    natoms = 0;
    for (const integrals::PreparedShell* s : q)
      if (std::find(atoms, atoms + natoms, s->atom) == atoms + natoms) atoms[natoms++] = s->atom;
    for (int k = 0; k + 1 < natoms; ++k) derivative_block(atoms[k], in.direct.xyz, q, &blocks[k * kBlock], scratch);
    return blocks.data();
  }

  void contract(int32_t A, int32_t B, int32_t C, int32_t E, bool same_pair, const double* d) {
    const int64_t n = in.direct.pairs.nbas;
    const auto at = [n](int64_t i, int64_t j) { return (i - 1) + (j - 1) * n; };
    double w = 2.0;
    if (A == B) w *= 0.5;
    if (C == E) w *= 0.5;
    if (same_pair) w *= 0.5;
    double exchange = 0.0;
    for (int s = 0; s < 2; ++s) {
      const double* p = in.rho.data() + s * n * n;
      exchange += p[at(A, C)] * p[at(B, E)] + p[at(A, E)] * p[at(B, C)];
    }
    const double f = w * (2.0 * total[at(A, B)] * total[at(C, E)] - exchange);
    const int64_t offset = d - blocks.data();
    double last[D] = {};
    for (int k = 0; k + 1 < natoms; ++k) {
      const double* dk = &blocks[k * kBlock + offset];
      double* gk = &g[D * (atoms[k] - 1)];
      for (int c = 0; c < D; ++c) {
        gk[c] += f * dk[c];
        last[c] -= f * dk[c];
      }
    }
    double* gl = &g[D * (atoms[natoms - 1] - 1)];
    for (int c = 0; c < D; ++c) gl[c] += last[c];
  }
};

// The two-electron part of every atom's gradient, grad(3,natom) overwritten.
void two_electron_gradient(const HfGradientInput& in, foundation::Mat grad) {
  const int64_t n = in.direct.pairs.nbas;
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = in.rho.data()[i] + in.rho.data()[n * n + i];
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.direct.basis);
  const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const int32_t a = shells[W - 1].atom;
    return shells[X - 1].atom != a || shells[Y - 1].atom != a || shells[Z - 1].atom != a;
  };
  std::fill_n(grad.data(), grad.size(), 0.0);
  derivative_quartet_loop<D>(
      in.direct.pairs, select, [&] { return MoleculeWorker(shells, in, total.data()); },
      [&](const MoleculeWorker& w) {
        for (size_t i = 0; i < w.g.size(); ++i) grad.data()[i] += w.g[i];
      });
}

}  // namespace

void grademol_hf_all(const HfGradientInput& in, foundation::Mat grad) {
  two_electron_gradient(in, grad);
  for (int32_t a = 1; a <= in.natom; ++a) {
    const Triple one = one_electron_term(a, in);
    const Triple nuc = gradenuc(a, in.Zatom, in.direct.xyz);
    for (int c = 1; c <= 3; ++c) grad(c, a) = one[c - 1] + grad(c, a) + nuc[c - 1];
  }
}

}  // namespace gradient
