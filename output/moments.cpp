// Second moments and quadrupole of the molecule.
#include "output/moments.hpp"

#include <cmath>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/linear_algebra.hpp"
#include "foundation/teams.hpp"
#include "integrals/primitive_integrals.hpp"
#include "output/moments.h"

namespace output {
namespace {

using foundation::CMat;
using foundation::Mat;

// 1/N² of a normalised primitive of angular momentum L: pi^1.5 0.25^L /
// sqrt(8 alpha^(2L+3)), so N² = (2 alpha/pi)^1.5 (4 alpha)^L.
double norm(double alpha, int32_t l) {
  // This is pi^1.5, written out as a literal.
  constexpr double kPi15 = 5.568327996831708;
  // The outer 1/sqrt turns 1/N² into N, so the function returns the normalisation factor itself.
  // For alpha = 1 and l = 0: 5.5683 / sqrt(8) = 1.9687, whose inverse root is 0.7127. alpha must
  // be positive.
  return 1.0 / std::sqrt(kPi15 * std::pow(0.25, l) / std::sqrt(8.0 * std::pow(alpha, 2 * l + 3)));
}

}  // namespace

// Sums Z * x_i * x_j over the atoms. Coordinates are taken from the origin as given, with no shift
// to a centre of mass or charge, and the result is symmetric. Without atoms nuc is set to zero.
void nucl_quadrapole(int32_t natom, const int32_t* zatom, const double* xyz_, double* nuc_) {
  const CMat xyz(xyz_, 3, natom > 0 ? natom : 0);
  const Mat nuc(nuc_, 3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double sum = 0.0;
      for (int32_t a = 1; a <= natom; ++a) sum += zatom[a - 1] * xyz(i, a) * xyz(j, a);
      nuc(i, j) = sum;
    }
}

void elec_quadrapole(int32_t n, const double* qpli_, const double* rho_, double* ele_) {
  const int64_t nn = n > 0 ? n : 0;
  const foundation::View<const double, 4> qpli(qpli_, nn, nn, 3, 3);
  const foundation::CArr3 rho(rho_, nn, nn, 2);
  const Mat ele(ele_, 3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      // The integrals are stored without the electron's charge, so the sum is subtracted:
      // electrons count negative, nuclei positive. Both spin densities are added. The loops cover
      // the full square, so qpli needs both triangles filled, as calcqpli leaves them.
      double sum = 0.0;
      for (int64_t nu = 1; nu <= nn; ++nu)
        for (int64_t mu = 1; mu <= nn; ++mu) sum -= (rho(mu, nu, 1) + rho(mu, nu, 2)) * qpli(mu, nu, i, j);
      ele(i, j) = sum;
    }
}

// Combines the nuclear and electronic second moments into m, derives the traceless tensor q from
// it, and diagonalises a copy of q for the principal values. qpli has to be computed beforehand,
// for instance by calcqpli.
void quadrapole(int32_t natom, const int32_t* zatom, const double* xyz, int32_t n, const double* qpli,
                const double* rho, double* m_, double* q_, double* principal) {
  // Zeroed because either contribution may be skipped; with no basis functions or no atoms that
  // part then adds nothing.
  double ele[9] = {}, nuc[9] = {};
  if (n >= 1) elec_quadrapole(n, qpli, rho, ele);
  if (natom >= 1) nucl_quadrapole(natom, zatom, xyz, nuc);
  const Mat m(m_, 3, 3), q(q_, 3, 3);
  for (int k = 0; k < 9; ++k) m_[k] = nuc[k] + ele[k];
  for (int i = 1; i <= 3; ++i) {
    // Gives the other two axes in cyclic order: 1 yields 2 and 3, 2 yields 3 and 1, 3 yields 1 and
    // 2.
    const int j = i % 3 + 1, k = j % 3 + 1;
    // Equals (3 M_ii - trace) / 2, so the diagonal sums to zero. For a diagonal M of 3, 1, 2 it
    // gives 1.5, -1.5, 0.
    q(i, i) = (2.0 * m(i, i) - m(j, j) - m(k, k)) / 2.0;
    for (int l = 1; l <= 3; ++l)
      if (l != i) q(i, l) = 1.5 * m(i, l);
  }
  // The solver works on a copy so that the caller's q keeps the tensor itself.
  double a_v[9], work_v[3];
  for (int k = 0; k < 9; ++k) a_v[k] = q_[k];
  int32_t ill = 1;  // the status is not examined: Q is a finite 3x3 matrix
  foundation::hoqrvd(Mat(a_v, 3, 3), 3, foundation::Vec(principal, 3), foundation::Vec(work_v, 3), 1.0e-30, ill);
}

// Fills qpli with the second-moment integrals between contracted basis functions. Only pairs with
// sj >= si are computed and then mirrored. The array is not cleared first, so elements that tp2pp
// never addresses keep their old contents.
void calcqpli(const double* xyz_, int32_t n, int32_t nshell, const int32_t* shltyp, const int32_t* sh2a,
              const int32_t* tp2pp_, const int32_t* lmsh_, const int32_t* kcntr, const int32_t* ncart_,
              const int32_t* lmncart_, const double* cfcart_, const double* expnt_, const double* ccoef_,
              double* qpli_) {
  const int64_t ns = nshell > 0 ? nshell : 0;
  const int64_t nn = n > 0 ? n : 0;
  const foundation::CIMat tp2pp(tp2pp_, 7, ns);
  const foundation::View<const int32_t, 3> lmsh(lmsh_, 2, 7, ns);
  const foundation::CIMat ncart(ncart_, 7, ns);
  const foundation::View<const int32_t, 4> lmncart(lmncart_, 3, 3, 7, ns);
  const foundation::CArr3 cfcart(cfcart_, 3, 7, ns);
  const CMat expnt(expnt_, 6, ns);
  const foundation::CArr3 ccoef(ccoef_, 6, 7, ns);
  const foundation::Arr4 qpli(qpli_, nn, nn, 3, 3);
  // Component order of the sums: xx, yy, zz, xy, xz, yz.
  using integrals::Moment;
  constexpr Moment kOps[6] = {Moment::xx, Moment::yy, Moment::zz, Moment::xy, Moment::xz, Moment::yz};
  // Row and column, counted from 1, for the six operators of kOps; entry 3 is xy and goes to (2,
  // 1). The three tables must stay in the same order.
  constexpr int kI[6] = {1, 2, 3, 2, 3, 3};
  constexpr int kJ[6] = {1, 2, 3, 1, 1, 2};
#pragma omp parallel for schedule(dynamic, 1) num_threads(foundation::team(foundation::kTeam))
  // Work per shell shrinks as si grows, since sj starts at si, hence the dynamic schedule. Threads
  // write to shared qpli without locking; this holds because a function pair is handled in one
  // iteration only, provided tp2pp gives distinct indices.
  for (int64_t si = 1; si <= ns; ++si) {
    // sh2a holds atom numbers from 1, so atom 2 starts at offset 3.
    const double* a_centre = xyz_ + 3 * (sh2a[si - 1] - 1);
    for (int32_t a = 1; a <= shltyp[si - 1]; ++a) {
      const int32_t mu = tp2pp(a, si);
      const int32_t la = lmsh(1, a, si);
      for (int64_t sj = si; sj <= ns; ++sj) {
        const double* b_centre = xyz_ + 3 * (sh2a[sj - 1] - 1);
        // Within one shell b starts at a, so a pair is not computed twice: three functions give 6
        // pairs rather than 9.
        for (int32_t b = sj == si ? a : 1; b <= shltyp[sj - 1]; ++b) {
          const int32_t nu = tp2pp(b, sj);
          const int32_t lb = lmsh(1, b, sj);
          double sums[6] = {};
          for (int32_t p = 1; p <= kcntr[si - 1]; ++p) {
            const double alpha = expnt(p, si);
            for (int32_t q = 1; q <= kcntr[sj - 1]; ++q) {
              const double beta = expnt(q, sj);
              // Contraction coefficients and normalisation factors depend only on the primitives,
              // so their product is formed once, outside the loops over Cartesian terms.
              const double c = ccoef(p, a, si) * norm(alpha, la) * ccoef(q, b, sj) * norm(beta, lb);
              for (int32_t s = 1; s <= ncart(a, si); ++s) {
                const int32_t* lmn_a = lmncart.ptr(1, s, a, si);
                for (int32_t t = 1; t <= ncart(b, sj); ++t) {
                  const int32_t* lmn_b = lmncart.ptr(1, t, b, sj);
                  const double f = c * cfcart(s, a, si) * cfcart(t, b, sj);
                  for (int k = 0; k < 6; ++k)
                    sums[k] += f * integrals::moment_integral(kOps[k], a_centre, alpha, lmn_a, b_centre, beta, lmn_b);
                }
              }
            }
          }
          for (int k = 0; k < 6; ++k) {
            const int i = kI[k], j = kJ[k];
            // The moment is symmetric in the two functions and in the two axes, so one sum fills
            // up to four elements. For xx, yy and zz the second line rewrites the same ones.
            qpli(mu, nu, i, j) = qpli(nu, mu, i, j) = sums[k];
            qpli(mu, nu, j, i) = qpli(nu, mu, j, i) = sums[k];
          }
        }
      }
    }
  }
}

}  // namespace output

// C interface.

void nucl_quadrapole(const int32_t* natom, const int32_t* zatom, const double* xyz, double* nuc) {
  output::nucl_quadrapole(foundation::count_arg<"natom">(natom), zatom, xyz, nuc);
}
void elec_quadrapole(const int32_t* n, const double* qpli, const double* rho, double* ele) {
  output::elec_quadrapole(foundation::count_arg<"n">(n), qpli, rho, ele);
}
void quadrapole(const int32_t* natom,  // in
                const int32_t* zatom,  // in (natom)
                const double* xyz,     // in (3,natom), Å
                const int32_t* n,      // in
                const double* qpli,    // in (n,n,3,3), Å²
                const double* rho,     // in (n,n,2)
                double* m,             // out (3,3), e·Å²
                double* q,             // out (3,3), e·Å²
                double* principal) {   // out (3), descending
  output::quadrapole(foundation::count_arg<"natom">(natom), zatom, xyz, foundation::count_arg<"n">(n), qpli, rho, m, q,
                     principal);
}
void calcqpli(const int32_t*, const double* xyz, const int32_t* n, const int32_t* nshell, const int32_t* shltyp,
              const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
              const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
              const double* ccoef, double* qpli) {
  // The first C argument has no name and is ignored; the atom count is not needed because sh2a
  // leads to the coordinates.
  output::calcqpli(xyz, foundation::count_arg<"n">(n), foundation::count_arg<"nshell">(nshell), shltyp, sh2a, tp2pp,
                   lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef, qpli);
}
