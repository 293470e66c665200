// Second-derivative Coulomb and exchange matrices of an atom pair, and the
// derivative Coulomb and exchange matrices of twelve general matrices: the
// derivative quartet loop with a block provider, a selection and a
// contraction each.
#include "secondderiv/second_derivative_coulomb_exchange.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gradient/derivative_quartet.hpp"
#include "gradient/derivative_quartet_loop.hpp"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/second_derivative_quartet.hpp"

namespace secondderiv {
namespace {

using Shells = std::vector<integrals::PreparedShell>;

// Per thread: its sums, the block of the current quartet and the work space
// behind it.  fill(xyz, shells, block, scratch) computes a block, add(sums,
// A, B, C, E, same_pair, g) contracts one function quartet of it.
template <int D, class Sums, class Scratch, class Fill, class Add>
struct Worker {
  const char* procedure;
  const Shells& shells;
  const gradient::DirectBasis& in;
  const Fill& fill;
  const Add& add;
  Sums sums;
  std::vector<double> g = std::vector<double>(D * 2401);
  Scratch scratch;

  Worker(const char* name, const Shells& s, const gradient::DirectBasis& b, const Fill& f, const Add& a,
         const Sums& zero)
      : procedure(name), shells(s), in(b), fill(f), add(a), sums(zero) {}

  const double* block(int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const integrals::PreparedShell* const q[4] = {&shells[W - 1], &shells[X - 1], &shells[Y - 1], &shells[Z - 1]};
    stop_on_allocation_failure(procedure, [&] { fill(in.xyz, q, g.data(), scratch); });
    return g.data();
  }
  void contract(int32_t A, int32_t B, int32_t C, int32_t E, bool same_pair, const double* v) {
    add(sums, A, B, C, E, same_pair, v);
  }
};

// Runs the quartet loop with one Worker per thread and returns the merged sums.
template <int D, class Scratch, class Sums, class Select, class Fill, class Add>
Sums run_loop(const char* procedure, const gradient::DirectBasis& in, const Shells& shells, const Select& select, const Fill& fill,
              const Sums& zero, const Add& add) {
  using ThreadWorker = Worker<D, Sums, Scratch, Fill, Add>;
  Sums total = zero;
  gradient::derivative_quartet_loop<D>(
      in.pairs, select,
      [&] {
        return stop_on_allocation_failure(procedure,
                                          [&] { return ThreadWorker(procedure, shells, in, fill, add, zero); });
      },
      [&](const ThreadWorker& w) { total.merge_into_from(w.sums); });
  return total;
}

// The second-derivative Fock sums of one pair of atoms.
struct SecondFock : gradient::DerivativeFock<kSecondDerivatives> {
  using DerivativeFock::DerivativeFock;
  void merge_into_from(const SecondFock& other) { other.merge_into(*this); }
};

SecondFock second_fock(const char* procedure, int32_t iatom, int32_t jatom, const gradient::DirectBasis& in, foundation::CArr3 rho,
                       bool exchange) {
  const int64_t n = in.pairs.nbas;
  std::vector<double> total(n * n);
  for (int64_t i = 0; i < n * n; ++i) total[i] = rho.data()[i] + rho.data()[n * n + i];
  const scf::detail::BuildDensities d{n, total.data(), {rho.data(), rho.data() + n * n}};
  const Shells shells = integrals::prepare_shells(in.basis);
  // A shell on I, a shell on J, and not all four on one atom.
  const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const int32_t atom[4] = {shells[W - 1].atom, shells[X - 1].atom, shells[Y - 1].atom, shells[Z - 1].atom};
    bool on_i = false, on_j = false, one_atom = true;
    for (int32_t a : atom) {
      on_i |= a == iatom;
      on_j |= a == jatom;
      one_atom &= a == atom[0];
    }
    return on_i && on_j && !one_atom;
  };
  const auto fill = [iatom, jatom](foundation::CMat xyz, const integrals::PreparedShell* const q[4], double* out,
                                   SecondDerivativeScratch& scratch) {
    second_derivative_block(iatom, jatom, xyz, q, out, scratch);
  };
  const auto contract = [&d](SecondFock& f, int32_t A, int32_t B, int32_t C, int32_t E, bool same_pair,
                             const double* g) { f.add(d, A, B, C, E, same_pair, g); };
  return run_loop<kSecondDerivatives, SecondDerivativeScratch>(procedure, in, shells, select, fill, SecondFock(n, exchange),
                                                               contract);
}

// Sums of constructjk_wgrd34: jmat and kmat (3,n,n,12).
struct GeneralJK {
  int64_t n;
  const double* D;  // (n,n,12)
  std::vector<double> j, k;
  GeneralJK(int64_t n_, const double* d) : n(n_), D(d), j(36 * n_ * n_, 0.0), k(36 * n_ * n_, 0.0) {}

  // (AB|CE) with weight w: every Coulomb and exchange term of the eight
  // permutations of the function quartet.
  void add(int64_t A, int64_t B, int64_t C, int64_t E, bool same_pair, const double* g) {
    double w = 1.0;
    if (A == B) w *= 0.5;
    if (C == E) w *= 0.5;
    if (same_pair) w *= 0.5;
    const int64_t nn = n * n;
    const auto at = [this](int64_t r, int64_t c) { return (r - 1) + (c - 1) * n; };
    // (target row, target column, density row, density column) of kmat.
    const int64_t kterms[8][4] = {{C, A, E, B}, {C, B, E, A}, {E, A, C, B}, {E, B, C, A},
                                  {A, C, B, E}, {A, E, B, C}, {B, C, A, E}, {B, E, A, C}};
    for (int m = 0; m < 12; ++m) {
      const double* dm = D + m * nn;
      double* jm = j.data() + 3 * m * nn;
      double* km = k.data() + 3 * m * nn;
      const double dab = w * (dm[at(A, B)] + dm[at(B, A)]), dce = w * (dm[at(C, E)] + dm[at(E, C)]);
      for (int c = 0; c < 3; ++c) {
        jm[c + 3 * at(C, E)] += dab * g[c];
        jm[c + 3 * at(E, C)] += dab * g[c];
        jm[c + 3 * at(A, B)] += dce * g[c];
        jm[c + 3 * at(B, A)] += dce * g[c];
      }
      for (const auto& t : kterms) {
        const double h = w * dm[at(t[2], t[3])];
        for (int c = 0; c < 3; ++c) km[c + 3 * at(t[0], t[1])] += h * g[c];
      }
    }
  }
  void merge_into_from(const GeneralJK& other) {
    for (size_t i = 0; i < j.size(); ++i) j[i] += other.j[i];
    for (size_t i = 0; i < k.size(); ++i) k[i] += other.k[i];
  }
};

}  // namespace

void scndvdrctxch(int32_t iatom, int32_t jatom, const gradient::DirectBasis& in, foundation::CArr3 rho, double xfrac,
                  foundation::View<double, 4> d2gmat) {
  if (xfrac == 0.0) {
    scndvhartree(iatom, jatom, in, rho, d2gmat);
    return;
  }
  const int64_t m = kSecondDerivatives * in.pairs.nbas * in.pairs.nbas;
  const SecondFock f = second_fock("scndvdrctxch", iatom, jatom, in, rho, true);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < m; ++i) d2gmat.data()[s * m + i] = std::fma(xfrac, f.vx[s * m + i], f.vd[i]);
}

void scndvhartree(int32_t iatom, int32_t jatom, const gradient::DirectBasis& in, foundation::CArr3 rho,
                  foundation::View<double, 4> d2gmat) {
  const int64_t m = kSecondDerivatives * in.pairs.nbas * in.pairs.nbas;
  const SecondFock f = second_fock("scndvhartree", iatom, jatom, in, rho, false);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < m; ++i) d2gmat.data()[s * m + i] = f.vd[i];
}

void constructjk_wgrd34(int32_t iatom, const gradient::DirectBasis& in, const double* denmat, double* jmat,
                        double* kmat) {
  const int64_t n = in.pairs.nbas;
  const Shells shells = integrals::prepare_shells(in.basis);
  // A quartet moves with A when some but not all of its shells lie on A.
  const auto select = [&](int32_t W, int32_t X, int32_t Y, int32_t Z) {
    const int on = (shells[W - 1].atom == iatom) + (shells[X - 1].atom == iatom) + (shells[Y - 1].atom == iatom) +
                   (shells[Z - 1].atom == iatom);
    return on > 0 && on < 4;
  };
  const auto fill = [iatom](foundation::CMat xyz, const integrals::PreparedShell* const q[4], double* out,
                            gradient::DerivativeScratch& scratch) {
    gradient::derivative_block(iatom, xyz, q, out, scratch);
  };
  const auto contract = [](GeneralJK& s, int32_t A, int32_t B, int32_t C, int32_t E, bool same_pair,
                           const double* g) { s.add(A, B, C, E, same_pair, g); };
  const GeneralJK sums = run_loop<gradient::kFirstDerivatives, gradient::DerivativeScratch>(
      "constructjk_wgrd34", in, shells, select, fill, GeneralJK(n, denmat), contract);
  std::copy(sums.j.begin(), sums.j.end(), jmat);
  std::copy(sums.k.begin(), sums.k.end(), kmat);
}

}  // namespace secondderiv
