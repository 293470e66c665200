// Derivative Coulomb and exchange matrices of one atom: the derivative
// quartet blocks of every quartet that moves with the atom, contracted with
// the density in the quartet loop.
#include "gradient/derivative_coulomb_exchange.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gradient/derivative_quartet.hpp"
#include "gradient/derivative_quartet_loop.hpp"

namespace gradient {
namespace {

constexpr int D = kFirstDerivatives;

// Per thread: its sums, its derivative block and the work space behind it.
struct Worker {
  const std::vector<integrals::PreparedShell>& shells;
  const DirectBasis& in;
  const scf::detail::BuildDensities& densities;
  int32_t atom;
  DerivativeFock<D> fock;
  std::vector<double> dvint = std::vector<double>(D * 2401);
  DerivativeScratch scratch;

  Worker(const std::vector<integrals::PreparedShell>& s, const DirectBasis& b, const scf::detail::BuildDensities& d,
         int32_t a, bool exchange)
      : shells(s), in(b), densities(d), atom(a), fock(b.pairs.nbas, exchange) {}

  const double* block(int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    derivative_block(atom, in.xyz, q, dvint.data(), scratch);
    return dvint.data();
  }
  void contract(int32_t A, int32_t B, int32_t C, int32_t E, bool same_pair, const double* g) {
    fock.add(densities, A, B, C, E, same_pair, g);
  }
};

DerivativeFock<D> derivative_fock(int32_t iatom, const DirectBasis& in, foundation::CArr3 rho, bool exchange) {
  const int64_t n = in.pairs.nbas;
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = rho.data()[i] + rho.data()[n * n + i];
  const scf::detail::BuildDensities d{n, total.data(), {rho.data(), rho.data() + n * n}};
  // Shells gathered once per call, shared read-only by the threads.
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  // A quartet moves with A when some but not all of its shells lie on A.
  const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const int on = (shells[W - 1].atom == iatom) + (shells[X - 1].atom == iatom) + (shells[Y - 1].atom == iatom) +
                   (shells[Z - 1].atom == iatom);
    return on > 0 && on < 4;
  };
  DerivativeFock<D> sum(n, exchange);
  derivative_quartet_loop<D>(
      in.pairs, select, [&] { return Worker(shells, in, d, iatom, exchange); },
      [&](const Worker& w) { w.fock.merge_into(sum); });
  return sum;
}

// Reals of the per-thread sums of one group of atoms (9 n^2 per atom).
constexpr int64_t kGroupReals = int64_t{1} << 22;
constexpr int kLoopStride = D * kMaxBlockAtoms;  // the loop's stride: the largest block

// Per thread, for the atoms first..last: their sums, the derivative blocks of
// the current quartet's atoms differentiated and their work space.
struct GroupWorker {
  const std::vector<integrals::PreparedShell>& shells;
  const DirectBasis& in;
  const scf::detail::BuildDensities& densities;
  int32_t first, last;
  std::vector<DerivativeFock<D>> fock;
  std::vector<double> blocks = std::vector<double>(kLoopStride * 2401);
  AtomsDerivativeScratch scratch;
  int32_t atoms[4] = {};
  int differentiated = 0;  // atoms[0..differentiated) have blocks
  bool by_invariance = false;  // atoms[differentiated] is the rest of the quartet's atoms

  GroupWorker(const std::vector<integrals::PreparedShell>& s, const DirectBasis& b,
              const scf::detail::BuildDensities& d, int32_t f, int32_t l, bool exchange)
      : shells(s), in(b), densities(d), first(f), last(l),
        fock(static_cast<size_t>(l - f + 1), DerivativeFock<D>(b.pairs.nbas, exchange)) {}

  bool in_group(int32_t a) const { return a >= first && a <= last; }

  const double* block(int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    int natoms = 0;
    for (const integrals::PreparedShell* s : q)
      if (std::find(atoms, atoms + natoms, s->atom) == atoms + natoms) atoms[natoms++] = s->atom;
    by_invariance = std::all_of(atoms, atoms + natoms, [&](int32_t a) { return in_group(a); });
    if (by_invariance) {
      differentiated = natoms - 1;
    } else {  // the group's atoms to the front, each differentiated
      differentiated = 0;
      for (int k = 0; k < natoms; ++k)
        if (in_group(atoms[k])) std::swap(atoms[differentiated++], atoms[k]);
    }
    if (differentiated > 0) atoms_derivative_block(atoms, differentiated, in.xyz, q, blocks.data(), scratch);
    return blocks.data();
  }

  void contract(int32_t A, int32_t B, int32_t C, int32_t E, bool same_pair, const double* g) {
    // This quartet's block holds D values per atom differentiated.
    const double* b = blocks.data() + (g - blocks.data()) / kLoopStride * D * differentiated;
    double rest[D] = {};
    for (int k = 0; k < differentiated; ++k) {
      const double* gk = b + D * k;
      fock[atoms[k] - first].add(densities, A, B, C, E, same_pair, gk);
      for (int c = 0; c < D; ++c) rest[c] -= gk[c];
    }
    if (by_invariance) fock[atoms[differentiated] - first].add(densities, A, B, C, E, same_pair, rest);
  }
};

}  // namespace

void derivative_fock_all_atoms(const DirectBasis& in, foundation::CArr3 rho, double xfrac,
                               foundation::View<double, 5> dgmat, int32_t max_group) {
  const int64_t n = in.pairs.nbas, m = D * n * n;
  const int32_t natom = static_cast<int32_t>(dgmat.extent(5));
  const bool exchange = xfrac != 0.0;
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = rho.data()[i] + rho.data()[n * n + i];
  const scf::detail::BuildDensities d{n, total.data(), {rho.data(), rho.data() + n * n}};
  const std::vector<integrals::PreparedShell> shells = integrals::prepare_shells(in.basis);
  int64_t group = std::max<int64_t>(1, kGroupReals / (9 * n * n));
  if (max_group > 0) group = std::min<int64_t>(group, max_group);
  for (int32_t first = 1; first <= natom; first += static_cast<int32_t>(group)) {
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(natom, first + group - 1));
    // A shell on an atom of the group and not all four on one atom.
    const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
      const int32_t atom[4] = {shells[W - 1].atom, shells[X - 1].atom, shells[Y - 1].atom, shells[Z - 1].atom};
      bool on_group = false, one_atom = true;
      for (int32_t a : atom) {
        on_group |= a >= first && a <= last;
        one_atom &= a == atom[0];
      }
      return on_group && !one_atom;
    };
    std::vector<DerivativeFock<D>> sum(static_cast<size_t>(last - first + 1), DerivativeFock<D>(n, exchange));
    derivative_quartet_loop<kLoopStride>(
        in.pairs, select, [&] { return GroupWorker(shells, in, d, first, last, exchange); },
        [&](const GroupWorker& w) {
          for (size_t a = 0; a < sum.size(); ++a) w.fock[a].merge_into(sum[a]);
        });
    for (int32_t a = first; a <= last; ++a) {
      const DerivativeFock<D>& f = sum[a - first];
      double* out = dgmat.ptr(1, 1, 1, 1, a);
      for (int s = 0; s < 2; ++s)
        for (int64_t i = 0; i < m; ++i) out[s * m + i] = exchange ? std::fma(xfrac, f.vx[s * m + i], f.vd[i]) : f.vd[i];
    }
  }
}

void gradvdrctxch(int32_t iatom, const DirectBasis& in, foundation::CArr3 rho, double xfrac,
                  foundation::View<double, 4> dgmat) {
  if (xfrac == 0.0) {
    gradvhartree(iatom, in, rho, dgmat);
    return;
  }
  const int64_t m = D * in.pairs.nbas * in.pairs.nbas;
  const DerivativeFock<D> f = derivative_fock(iatom, in, rho, true);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < m; ++i) dgmat.data()[s * m + i] = std::fma(xfrac, f.vx[s * m + i], f.vd[i]);
}

void gradvhartree(int32_t iatom, const DirectBasis& in, foundation::CArr3 rho, foundation::View<double, 4> dgmat) {
  const int64_t m = D * in.pairs.nbas * in.pairs.nbas;
  const DerivativeFock<D> f = derivative_fock(iatom, in, rho, false);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < m; ++i) dgmat.data()[s * m + i] = f.vd[i];
}

}  // namespace gradient
