// Derivative Coulomb and exchange matrices of one atom: the derivative
// quartet blocks of every quartet that moves with the atom, contracted with
// the density in the quartet loop.
#include "gradient/derivative_coulomb_exchange.hpp"

#include <cmath>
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

}  // namespace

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
