// Mulliken and Löwdin charges, alpha-beta orbital overlaps and <S^2>.
#include "output/populations.hpp"

#include <cmath>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "output/populations.h"

namespace output {
namespace {

using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;

// q_A = Zatom(A) - sum over the functions mu of A of diag(mu).
void charges(int32_t natom, const int32_t* zatom, const int32_t* nbfatm, const int32_t* bfoff,
             const std::vector<double>& diag, double* q) {
  // bfoff counts from zero: an atom with bfoff 3 and nbfatm 2 owns diag[3] and diag[4], the
  // functions 4 and 5 of the one-based matrices.
  for (int32_t a = 0; a < natom; ++a) {
    double pop = 0.0;
    // The end of the block is added in 64 bits, so offset plus count cannot overflow int32_t. With
    // nbfatm 0 the loop does not run and the charge is the bare zatom value.
    for (int64_t mu = bfoff[a]; mu < int64_t{bfoff[a]} + nbfatm[a]; ++mu) pop += diag[static_cast<size_t>(mu)];
    q[a] = zatom[a] - pop;
  }
}

// The total density Pa + Pb.
std::vector<double> total_density(int64_t n, const double* rho) {
  // The alpha matrix fills the first n*n elements of rho and the beta matrix the next n*n, so k +
  // n*n is the same element for the other spin. With n = 2, element 1 pairs with element 5.
  std::vector<double> p(static_cast<size_t>(n * n));
  for (int64_t k = 0; k < n * n; ++k) p[static_cast<size_t>(k)] = rho[k] + rho[k + n * n];
  return p;
}

}  // namespace

// Only the diagonal of P S is accumulated, which costs n*n multiplications instead of the n*n*n of
// a full matrix product. charges() then sums that diagonal over the block of each atom.
void mulliken(int32_t natom, const int32_t* zatom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
              const double* s_, const double* rho, double* qmulliken) {
  // A negative order becomes zero before it is squared and used as a vector size.
  const int64_t nn = n > 0 ? n : 0;
  std::vector<double> pv = total_density(nn, rho);
  const CMat p(pv.data(), nn, nn);
  const CMat s(s_, nn, nn);
  std::vector<double> diag(static_cast<size_t>(nn), 0.0);
  for (int64_t mu = 1; mu <= nn; ++mu)
    for (int64_t nu = 1; nu <= nn; ++nu) diag[static_cast<size_t>(mu - 1)] += p(mu, nu) * s(nu, mu);
  charges(natom, zatom, nbfatm, bfoff, diag, qmulliken);
}

// Works in three steps: S^1/2 from the eigenpairs of S, then M = P S^1/2, then only the diagonal
// of S^1/2 M, which charges() turns into atomic charges.
void lowdin(int32_t natom, const int32_t* zatom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
            const double* s_, const double* rho, double* qlowdin) {
  const int64_t nn = n > 0 ? n : 0;
  const CMat s(s_, nn, nn);
  // The vector starts at zero, which the accumulation over eigenpairs below relies on.
  std::vector<double> half_v(static_cast<size_t>(nn * nn));
  const Mat half(half_v.data(), nn, nn);
  if (nn == 1) {
    // One function: the square root is the scalar one (the eigensolver needs
    // an order of at least 2).
    half(1, 1) = std::sqrt(s(1, 1));
  } else if (nn > 1) {
    // u starts as a copy of S because s_ is read-only, and after the solver call it is read as the
    // eigenvectors, one per column.
    std::vector<double> u_v(s_, s_ + nn * nn), w_v(static_cast<size_t>(nn)), work_v(static_cast<size_t>(nn));
    const Mat u(u_v.data(), nn, nn);
    const foundation::Vec w(w_v.data(), nn), work(work_v.data(), nn);
    int32_t ill = 1;
    foundation::hoqrvd(u, nn, w, work, 1.0e-30, ill);
    // A nonzero status has to stop here, since the eigenpairs go straight into the square root
    // below.
    if (ill != 0) foundation::stop_with("HOQRVD is failed in Lowdin. ILL =", ill);
    for (int64_t k = 1; k <= nn; ++k) {
      // The root is real only for a nonnegative eigenvalue, which a positive definite overlap
      // matrix guarantees.
      const double root = std::sqrt(w(k));
      for (int64_t j = 1; j <= nn; ++j) {
        const double ujk = root * u(j, k);
        // Adds sqrt(w_k) u_k u_k^T for one eigenpair; half equals S^1/2 only after the last k.
        for (int64_t r = 1; r <= nn; ++r) half(r, j) += u(r, k) * ujk;
      }
    }
  }
  // diag(mu) = sum_i S^1/2(mu,i) (P S^1/2)(i,mu), with M = P S^1/2.
  std::vector<double> pv = total_density(nn, rho);
  const CMat p(pv.data(), nn, nn);
  std::vector<double> m_v(static_cast<size_t>(nn * nn), 0.0);
  const Mat m(m_v.data(), nn, nn);
  for (int64_t mu = 1; mu <= nn; ++mu)
    for (int64_t k = 1; k <= nn; ++k) {
      const double h = half(k, mu);
      for (int64_t i = 1; i <= nn; ++i) m(i, mu) += p(i, k) * h;
    }
  std::vector<double> diag(static_cast<size_t>(nn), 0.0);
  // half is symmetric, so half(i, mu) stands in for the half(mu, i) of the formula.
  for (int64_t mu = 1; mu <= nn; ++mu)
    for (int64_t i = 1; i <= nn; ++i) diag[static_cast<size_t>(mu - 1)] += half(i, mu) * m(i, mu);
  charges(natom, zatom, nbfatm, bfoff, diag, qlowdin);
}

// Forms T = S C_beta first and then C_alpha^T T, two products of order n*n*n instead of one
// fourfold loop.
void rotatenorm(int32_t n, const double* s_, const double* c_, double* w_) {
  const int64_t nn = n > 0 ? n : 0;
  const CMat s(s_, nn, nn);
  const CArr3 c(c_, nn, nn, 2);
  const Mat w(w_, nn, nn);
  std::vector<double> t_v(static_cast<size_t>(nn * nn), 0.0);
  const Mat t(t_v.data(), nn, nn);
  for (int64_t i = 1; i <= nn; ++i)
    for (int64_t k = 1; k <= nn; ++k) {
      // The third index selects the spin: 2 is beta here, and 1 is alpha in the second product.
      // Rows of w therefore belong to alpha orbitals and columns to beta orbitals.
      const double cki = c(k, i, 2);
      for (int64_t j = 1; j <= nn; ++j) t(j, i) += s(j, k) * cki;
    }
  for (int64_t i = 1; i <= nn; ++i)
    for (int64_t r = 1; r <= nn; ++r) {
      double sum = 0.0;
      for (int64_t j = 1; j <= nn; ++j) sum += c(j, r, 1) * t(j, i);
      w(r, i) = sum;
    }
}

// The occupied orbitals are taken to be the first nalpha and nbeta columns of corb, so the columns
// must be ordered that way and neither count may exceed n.
void calcs2uhf(int32_t nalpha, int32_t nbeta, int32_t n, const double* s, const double* corb, double& s2,
               double& s2exact) {
  const int64_t nn = n > 0 ? n : 0;
  std::vector<double> w_v(static_cast<size_t>(nn * nn));
  rotatenorm(n, s, corb, w_v.data());
  const CMat w(w_v.data(), nn, nn);
  double overlap = 0.0;
  for (int64_t i = 1; i <= nbeta; ++i)
    for (int64_t r = 1; r <= nalpha; ++r) overlap += w(r, i) * w(r, i);
  // The integer difference is converted before halving, so an odd one keeps its half. With nalpha
  // 2 and nbeta 1, Sz is 0.5 and s2exact 0.75; if the beta orbital lies wholly within the alpha
  // occupied space, overlap is 1 and s2 = 1 + 0.75 - 1 = 0.75, no contamination.
  const double sz = static_cast<double>(nalpha - nbeta) / 2.0;
  s2exact = sz * (sz + 1.0);
  s2 = nbeta + s2exact - overlap;
}

}  // namespace output

// C interface.

void mulliken(const int32_t* natom,   // in
              const int32_t* zatom,   // in (natom)
              const int32_t* nbfatm,  // in (natom)
              const int32_t* n,       // in
              const int32_t* bfoff,   // in (natom)
              const double* s,        // in (n,n)
              const double* rho,      // in (n,n,2)
              double* qmulliken) {    // out (natom)
  // n is read first because the atom blocks are passed on together with it.
  const int32_t nb = foundation::count_arg<"n">(n);
  output::mulliken(foundation::atom_blocks(natom, nbfatm, bfoff, nb), zatom, nbfatm, nb, bfoff, s, rho, qmulliken);
}
void lowdin(const int32_t* natom, const int32_t* zatom, const int32_t* nbfatm, const int32_t* n,
            const int32_t* bfoff, const double* s, const double* rho, double* qlowdin) {
  const int32_t nb = foundation::count_arg<"n">(n);
  output::lowdin(foundation::atom_blocks(natom, nbfatm, bfoff, nb), zatom, nbfatm, nb, bfoff, s, rho, qlowdin);
}
void rotatenorm(const int32_t* n,  // in
                const double* s,   // in (n,n)
                const double* c,   // in (n,n,2)
                double* w) {       // out (n,n)
  output::rotatenorm(foundation::count_arg<"n">(n), s, c, w);
}
void calcs2uhf(const int32_t* nalpha, const int32_t* nbeta, const int32_t* n, const double* s, const double* corb,
               double* s2, double* s2exact) {
  // n comes first here too, since it accompanies both electron counts when they are read.
  const int32_t nb = foundation::count_arg<"n">(n);
  output::calcs2uhf(foundation::count_arg<"nalpha">(nalpha, nb), foundation::count_arg<"nbeta">(nbeta, nb), nb, s, corb,
                    *s2, *s2exact);
}
