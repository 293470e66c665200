// The outermost-orbital radius of a free atom: the projector on the highest
// occupied orbital, the matrix of 1/|r| about the origin, and r = 1/<1/r>.
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "integrals/primitive_integrals.hpp"
#include "library/free_atom.hpp"
#include "library/host_binding.hpp"
#include "library/library.h"
#include "scf/fock_solve.hpp"

namespace library {

// Solves the Fock problem of each spin again from the given matrices and builds O(i,j) = C(i,k) *
// C(j,k) from the single column k of the highest occupied orbital. Both spin blocks of O are
// overwritten.
void outmostao(CMat S, CMat h1, CMat h2, CArr3 G, CArr3 P, Arr3 O) {
  const int64_t n = S.extent(1);
  if (n < 1) foundation::stop("GHQRVD failed in outmostAO.");
  // With one basis function there is one orbital, so the density is already its projector, or zero
  // for an empty spin, and no eigenvalue problem is solved.
  if (n == 1) {
    for (int s = 1; s <= 2; ++s) O(1, 1, s) = P(1, 1, s);
    return;
  }
  const scf::FockParts f{S, h1, h2, G, static_cast<int32_t>(n), S};
  const scf::detail::FockMessages msg{"NaN is detected in outmostAO.", "GHQRVD failed in outmostAO."};
  for (int s = 1; s <= 2; ++s) {
    // The occupation is derived from S and the density P, not passed in. It doubles as a column
    // number below: a count of 3 selects column 3, which is the highest occupied one as long as
    // the orbitals come in rising energy. A count above n would read past the last column, hence
    // the stop before the solve.
    const int64_t count = scf::detail::occupied_count(S, P, s);
    if (count > n) foundation::stop_with("Basis set is not large enough in outmostAO.", count, n);
    scf::detail::SpinOrbitals orb;
    scf::detail::solve_fock(f, false, s, msg, 1, orb);
    const CMat C(orb.vec.data(), n, n);
    // A spin without electrons has no highest occupied orbital: zero block.
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) O(i, j, s) = count >= 1 ? C(i, count) * C(j, count) : 0.0;
  }
}

void calcrinv(CMat xyz, const integrals::BasisView& b, Mat R) {
  const double origin[3] = {0.0, 0.0, 0.0};
  // Visits each pair of functions once: Q starts at P, and within one shell j starts at i. A shell
  // of one function followed by a shell of three gives 1 + 3 pairs for the first and 6 for the
  // second, the 10 of a 4 by 4 triangle.
  for (int64_t P = 1; P <= b.nshell; ++P)
    for (int32_t i = 1; i <= b.shltyp(P); ++i)
      for (int64_t Q = P; Q <= b.nshell; ++Q)
        for (int32_t j = (Q == P ? i : 1); j <= b.shltyp(Q); ++j) {
          const double* A = xyz.ptr(1, b.sh2a(P));
          const double* B = xyz.ptr(1, b.sh2a(Q));
          double sum = 0.0;
          for (int32_t k = 1; k <= b.kcntr(P); ++k) {
            const double a = b.expnt(k, P);
            // The norm depends on the exponent and on the angular momentum of function i, so it is
            // taken per function and primitive; functions of one shell may differ in lmsh.
            const double ca = integrals::primitive_norm(a, b.lmsh(1, i, P)) * b.ccoef(k, i, P);
            for (int32_t m = 1; m <= b.kcntr(Q); ++m) {
              const double bq = b.expnt(m, Q);
              const double cb = integrals::primitive_norm(bq, b.lmsh(1, j, Q)) * b.ccoef(m, j, Q);
              for (int32_t p = 1; p <= b.ncart(i, P); ++p)
                for (int32_t q = 1; q <= b.ncart(j, Q); ++q)
                  sum += ca * cb * b.cfcart(p, i, P) * b.cfcart(q, j, Q) *
                         integrals::nuclattint(A, a, b.lmncart.ptr(1, p, i, P), B, bq, b.lmncart.ptr(1, q, j, Q),
                                               origin);
            }
          }
          // tp2pp turns the place within a shell into the basis function number. The sum is
          // assigned, not added, to both mirror elements, so R needs no clearing beforehand.
          const int32_t mu = b.tp2pp(i, P), nu = b.tp2pp(j, Q);
          R(mu, nu) = sum;
          R(nu, mu) = sum;
        }
}

// Sums A(i,j) * B(j,i), the trace of the product, without forming the product; swapping A and B
// changes nothing. With a projector and the matrix of 1/r, a trace of 2 per angstrom gives a
// radius of 0.5 angstrom.
double radius_imi(CMat A, CMat B) {
  const int64_t n = A.extent(1);
  double trace = 0.0;
  for (int64_t i = 1; i <= n; ++i)
    for (int64_t j = 1; j <= n; ++j) trace += A(i, j) * B(j, i);
  // The zero block that outmostao writes for an empty spin ends here: its trace is 0, and the
  // result is infinity by an explicit return instead of a division.
  if (n < 1 || trace == 0.0) return std::numeric_limits<double>::infinity();
  return 1.0 / trace;
}

}  // namespace library

// C interface.

using foundation::CArr3;
using foundation::CMat;

void outmostao(const int32_t* n_, const double* S_, const double* h1_, const double* h2_,  // in (n,n)
               const double* G_, const double* P_,                                     // in (n,n,2)
               double* O_) {                                                           // out (n,n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  library::outmostao(CMat(S_, n, n), CMat(h1_, n, n), CMat(h2_, n, n), CArr3(G_, n, n, 2), CArr3(P_, n, n, 2),
                     foundation::Arr3(O_, n, n, 2));
}

void calcrinv(const int32_t* natom, const double* xyz_, const int32_t* n_, const int32_t* nshell_,
              const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
              const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
              const double* expnt, const double* ccoef,
              double* R_) {  // out (n,n), 1/angstrom
  (void)natom;
  const int64_t n = foundation::count_arg<"n">(n_);
  const auto b = integrals::basis_view(foundation::count_arg<"nshell">(nshell_), shltyp, sh2a, tp2pp, lmsh, kcntr,
                                       ncart, lmncart, cfcart, expnt, ccoef);
  // The number of coordinate columns is taken from the shell table through atoms_of, which is why
  // natom is not read.
  library::calcrinv(CMat(xyz_, 3, library::atoms_of(b)), b, foundation::Mat(R_, n, n));
}

void radius_imi(const int32_t* n_, const double* A_, const double* B_,  // in (n,n)
                double* r) {                                            // out, angstrom
  const int64_t n = foundation::count_arg<"n">(n_);
  *r = library::radius_imi(CMat(A_, n, n), CMat(B_, n, n));
}
