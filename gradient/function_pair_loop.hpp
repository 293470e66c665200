// The contraction loop of the derivative one-electron matrices, shared by the
// first derivatives (gradmtrx) and the second derivatives of an atom pair
// (secondderiv::scndmtrx).  A basis function is
//   phi_p = sum_k N(a_k, L) c_k sum_t cfcart_t g(a_k, lmn_t),
// N(a, L) = (2a/pi)^(3/4) (4a)^(L/2) (integrals::primitive_norm), so an
// integral over (p,q) is the sum over primitive and monomial pairs of
// w * (primitive integral), w the product of both sides' N c cfcart.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/teams.hpp"
#include "integrals/basis_view.hpp"

namespace gradient {

// One term of the contraction: the primitives (A, a, lmnA) on atom P and
// (B, b, lmnB) on atom Q, and its weight w.
struct PrimitivePair {
  int32_t P, Q;
  const double *A, *B;  // (3), angstrom
  double a, b;          // exponents, 1/angstrom^2
  const int32_t *lmnA, *lmnB;
  double w;
};

// Visits every unordered basis-function pair (p,q) once, the diagonal
// included: p = slot j of shell i, q = slot m of shell k >= i (m >= j when
// k = i).  For each it value-initialises a Sums, calls add(sums, term) for
// every primitive pair and monomial pair (none for a shell without
// primitives), then store(p, q, sums).  One team of 8 over the shells i,
// dynamic in chunks of one; a pair is handled by one iteration, so store may
// write (p,q) and (q,p) without locks.  xyz(3,natom) in angstrom.
template <class Sums, class Add, class Store>
void contract_function_pairs(foundation::CMat xyz, const integrals::BasisView& b, const Add& add,
                             const Store& store) {
  const int64_t nshell = b.nshell;
#pragma omp parallel for schedule(nonmonotonic : dynamic, 1) num_threads(foundation::team(foundation::kTeam))
  for (int64_t i = 1; i <= nshell; ++i)
    for (int64_t j = 1; j <= b.shltyp(i); ++j)
      for (int64_t k = i; k <= nshell; ++k)
        for (int64_t m = (k == i ? j : 1); m <= b.shltyp(k); ++m) {
          Sums sums{};
          const int32_t P = b.sh2a(i), Q = b.sh2a(k);
          const int32_t Lp = b.lmsh(1, j, i), Lq = b.lmsh(1, m, k);
          for (int32_t pa = 1; pa <= b.kcntr(i); ++pa) {
            const double a = b.expnt(pa, i);
            const double na = b.ccoef(pa, j, i) * integrals::primitive_norm(a, Lp);
            for (int32_t pb = 1; pb <= b.kcntr(k); ++pb) {
              const double bb = b.expnt(pb, k);
              const double nb = b.ccoef(pb, m, k) * integrals::primitive_norm(bb, Lq);
              for (int32_t t = 1; t <= b.ncart(j, i); ++t)
                for (int32_t u = 1; u <= b.ncart(m, k); ++u)
                  add(sums, PrimitivePair{P, Q, xyz.ptr(1, P), xyz.ptr(1, Q), a, bb, b.lmncart.ptr(1, t, j, i),
                                          b.lmncart.ptr(1, u, m, k), nb * na * b.cfcart(u, m, k) * b.cfcart(t, j, i)});
            }
          }
          store(b.tp2pp(j, i), b.tp2pp(m, k), sums);
        }
}

}  // namespace gradient
