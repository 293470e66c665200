// Site orbitals, their integrals and the closed-form energies of the two-site
// model.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/stop.hpp"
#include "integrals/quartet_block.hpp"
#include "library/host_binding.hpp"
#include "library/library.h"
#include "library/two_site.hpp"

namespace library {

namespace {

// For normalised columns of overlap s, one sweep leaves (s^3/4)/(1 - 3s^2/4). Starting from s =
// 0.6 this gives about 0.074, then 1e-4, then 3e-13, so three sweeps reach nearly rounding level.
constexpr int kSweeps = 3;
// Indexed by site - 1. A product of two signs is -1 exactly when the two site indices differ.
constexpr double kSign[2] = {1.0, -1.0};  // sigma = phi1 + phi2, sigma* = phi1 - phi2

// Returns u^T S v. u and v are plain zero-based columns of length n, which is why callers pass
// C.ptr(1, p); the inner loop runs down one column of S.
double s_product(CMat S, const double* u, const double* v) {
  const int64_t n = S.extent(1);
  double sum = 0.0;
  for (int64_t j = 1; j <= n; ++j) {
    double row = 0.0;
    for (int64_t i = 1; i <= n; ++i) row += u[i - 1] * S(i, j);
    sum += row * v[j - 1];
  }
  return sum;
}

// w(p,q,r,s) += C(mu,p) C(nu,q) C(lam,r) C(sig,s) v for one integral v.
void add_integral(CMat C, int64_t mu, int64_t nu, int64_t lam, int64_t sig, double v, Arr4 w) {
  // One basis integral feeds all 16 elements of w. No permutation symmetry is applied here, so the
  // caller must pass every ordered quartet exactly once.
  for (int s = 1; s <= 2; ++s)
    for (int r = 1; r <= 2; ++r)
      for (int q = 1; q <= 2; ++q)
        for (int p = 1; p <= 2; ++p) w(p, q, r, s) += C(mu, p) * C(nu, q) * C(lam, r) * C(sig, s) * v;
}

// Needed before the first add_integral, which only adds to what w already holds.
void zero(Arr4 w) {
  for (int64_t i = 0; i < w.size(); ++i) w.data()[i] = 0.0;
}

}  // namespace

// n / 2 is an integer division: n = 10 allows na up to 5, and na = 6 stops, because its last
// function would land in the rows of the other site.
void check_site_orbital(int64_t na, int64_t n, const char* routine) {
  if (na < 1 || na > n / 2)
    foundation::stop_with(std::string("The atomic orbital does not fit one site in ") + routine + ". na, n =", na, n);
}

// Builds two copies of the same atomic orbital, one per site, and then removes their overlap. C is
// pure output, so it is cleared first; rows beyond na would otherwise keep old contents.
void makeao(CVec c, CMat S, Mat C) {
  const int64_t na = c.extent(1), n = S.extent(1), half = n / 2;
  check_site_orbital(na, n, "makeAO");
  for (int64_t p = 1; p <= 2; ++p)
    for (int64_t i = 1; i <= n; ++i) C(i, p) = 0.0;
  // With n = 10 and na = 3 the coefficients go to rows 1..3 of column 1 and rows 6..8 of column 2.
  for (int64_t i = 1; i <= na; ++i) {
    C(i, 1) = c(i);
    C(half + i, 2) = c(i);
  }
  orthogonalize(S, C);
}

// Treats both columns alike, so two equivalent sites stay equivalent. A Gram-Schmidt step would
// leave one orbital unchanged and put the whole correction into the other, breaking the symmetry
// that lcao_hf relies on.
void orthogonalize(CMat S, Mat C) {
  const int64_t n = S.extent(1);
  std::vector<double> c1(n), c2(n);
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    // The overlap is measured anew in each sweep, since the previous sweep changed both columns.
    const double s12 = s_product(S, C.ptr(1, 1), C.ptr(1, 2));
    for (int64_t i = 1; i <= n; ++i) {
      // Both new columns are formed in buffers from the old ones. Writing C(i, 1) at once would
      // feed the corrected value into the second column.
      c1[i - 1] = C(i, 1) - 0.5 * s12 * C(i, 2);
      c2[i - 1] = C(i, 2) - 0.5 * s12 * C(i, 1);
    }
    // The norms belong to the corrected columns, not to C. Each must be positive, so the two input
    // columns may not be zero or linearly dependent.
    const double n1 = std::sqrt(s_product(S, c1.data(), c1.data()));
    const double n2 = std::sqrt(s_product(S, c2.data(), c2.data()));
    for (int64_t i = 1; i <= n; ++i) {
      C(i, 1) = c1[i - 1] / n1;
      C(i, 2) = c2[i - 1] / n2;
    }
  }
}

// Scales each column by itself and does not touch the overlap between them. makesdw uses it for an
// alpha and a beta orbital, which need not be orthogonal.
void normalize(CMat S, Mat C) {
  const int64_t n = S.extent(1);
  for (int64_t p = 1; p <= 2; ++p) {
    const double norm = std::sqrt(s_product(S, C.ptr(1, p), C.ptr(1, p)));
    for (int64_t i = 1; i <= n; ++i) C(i, p) /= norm;
  }
}

// All four elements are summed independently; h(1,2) = h(2,1) follows only from symmetric T and
// Vne.
void calckfg(CMat C, CMat T, CMat Vne, Mat h) {
  const int64_t n = C.extent(1);
  for (int q = 1; q <= 2; ++q)
    for (int p = 1; p <= 2; ++p) {
      double sum = 0.0;
      for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = 1; j <= n; ++j) sum += C(j, p) * (Vne(j, i) + T(j, i)) * C(i, q);
      h(p, q) = sum;
    }
}

void calcomega(CMat C, int32_t NofPair, foundation::CIVec bapairmap, CMat Vint, Arr4 w) {
  const int64_t n = C.extent(1);
  // Table from two function indices to their pair number, filled by listpq2i, so that the quartet
  // loop needs just two lookups per integral.
  std::vector<int32_t> pair_(n * n);
  const foundation::IMat pair(pair_.data(), n, n);
  foundation::listpq2i(static_cast<int32_t>(n), pair);
  zero(w);
  // Runs over all n^4 ordered quartets although symmetric ones share a stored value; that is what
  // add_integral requires. The cost is 16 n^4 updates, 160000 for n = 10.
  for (int64_t sig = 1; sig <= n; ++sig)
    for (int64_t lam = 1; lam <= n; ++lam)
      for (int64_t nu = 1; nu <= n; ++nu)
        for (int64_t mu = 1; mu <= n; ++mu) {
          const int32_t kl = bapairmap(pair(mu, nu)), rs = bapairmap(pair(lam, sig));
          if (kl == 0 || rs == 0) continue;  // pair dropped by the screening: no integral stored
          const foundation::Fold at = foundation::ij2mn(NofPair, kl, rs);
          add_integral(C, mu, nu, lam, sig, Vint(at.m, at.k), w);
        }
}

void calcomega_direct(CMat xyz, const integrals::BasisView& b, CMat C, Arr4 w) {
  zero(w);
  // Room for four shells of up to 7 functions. The view keeps the stride 7 in every dimension
  // whatever the actual shell sizes, so a larger shell would need both lines changed.
  std::vector<double> v_(7 * 7 * 7 * 7);
  const CArr4 v(v_.data(), 7, 7, 7, 7);
  integrals::QuartetScratch scratch;
  // Every ordered shell quartet is computed, with no symmetry factor and no screening, so the sum
  // matches the definition of w directly.
  for (int32_t S = 1; S <= b.nshell; ++S)
    for (int32_t R = 1; R <= b.nshell; ++R)
      for (int32_t Q = 1; Q <= b.nshell; ++Q)
        for (int32_t P = 1; P <= b.nshell; ++P) {
          // Overwrites the buffer for this quartet; only the leading shltyp ranges read below
          // belong to it.
          integrals::calcvint_sub(xyz, b, P, Q, R, S, v_.data(), scratch);
          for (int32_t l = 1; l <= b.shltyp(S); ++l)
            for (int32_t k = 1; k <= b.shltyp(R); ++k)
              for (int32_t j = 1; j <= b.shltyp(Q); ++j)
                for (int32_t i = 1; i <= b.shltyp(P); ++i)
                  add_integral(C, b.tp2pp(i, P), b.tp2pp(j, Q), b.tp2pp(k, R), b.tp2pp(l, S), v(i, j, k, l), w);
        }
}

// Gets the levels from full sums over the site orbitals, but the energies from single elements of
// h and w. The second part holds only for orthonormal, equivalent sites, with h(2,2) = h(1,1) and
// w(2,2,2,2) = w(1,1,1,1).
ModelEnergies lcao_hf(CMat h, CArr4 w) {
  ModelEnergies e{};
  double w1 = 0.0, w2 = 0.0;
  for (int p = 1; p <= 2; ++p)
    for (int q = 1; q <= 2; ++q) {
      w1 += 0.5 * h(p, q);
      w2 += 0.5 * kSign[p - 1] * kSign[q - 1] * h(p, q);
      for (int r = 1; r <= 2; ++r)
        for (int s = 1; s <= 2; ++s) {
          // Together with the 0.5 h terms this is h_ss + (ss|ss) for s = sigma: each orbital
          // brings a factor 1/sqrt(2), so two give 0.5 and four give 0.25.
          w1 += 0.25 * w(p, q, r, s);
          // sigma* sees the doubly occupied sigma: twice the Coulomb integral, 2 x 0.25 = 0.5 with
          // signs on p and q, minus one exchange integral with signs on p and s.
          w2 += 0.5 * kSign[p - 1] * kSign[q - 1] * w(p, q, r, s) - 0.25 * kSign[p - 1] * kSign[s - 1] * w(p, q, r, s);
        }
    }
  e.W[0] = w1;
  e.W[1] = w2;
  const double U = w(1, 1, 1, 1), V = w(1, 1, 2, 2), A = w(1, 2, 1, 1), K = w(1, 2, 1, 2);
  const double F = h(1, 2) + A, I = (U - V) / 2.0, D = 2.0 * h(1, 1) + (U + V) / 2.0;
  // splevel_sdw takes these three values in this order as its q; its m = q1/(q2+q3) is then -t.
  e.X[0] = F;
  e.X[1] = K;
  e.X[2] = I;
  e.Ehf = D + 2.0 * F + K;
  e.t = -F / (K + I);
  e.Esdw = D - I - F * F / (K + I);
  // Lower root of the 2x2 CI between sigma^2 and sigma*^2, with diagonal elements D + K + 2F and D
  // + K - 2F and coupling I. The numbers above give about D - 4.28, below Esdw.
  e.Eci = K + D - std::sqrt(I * I + 4.0 * F * F);
  return e;
}

}  // namespace library

// C interface.

using foundation::CMat;

void makeao(const int32_t* na_, const double* c_,  // in (na)
            const int32_t* n_, const double* S_,    // in (n,n)
            double* C_) {                           // out (n,2)
  const int64_t na = foundation::count_arg<"na">(na_), n = foundation::count_arg<"n">(n_);
  // Tested here before the views are made; library::makeao repeats the test for its C++ callers.
  library::check_site_orbital(na, n, "makeAO");
  library::makeao(foundation::CVec(c_, na), CMat(S_, n, n), foundation::Mat(C_, n, 2));
}

void orthogonalize(const int32_t* n_, const double* S_,  // in (n,n)
                   double* C_) {                         // in/out (n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  library::orthogonalize(CMat(S_, n, n), foundation::Mat(C_, n, 2));
}

void normalize(const int32_t* n_, const double* S_,  // in (n,n)
               double* C_) {                         // in/out (n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  library::normalize(CMat(S_, n, n), foundation::Mat(C_, n, 2));
}

void calckfg(const int32_t* n_, const double* C_,         // in (n,2)
             const double* T_, const double* Vne_,        // in (n,n)
             double* h_) {                                // out (2,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  library::calckfg(CMat(C_, n, 2), CMat(T_, n, n), CMat(Vne_, n, n), foundation::Mat(h_, 2, 2));
}

// w needs no preparation by the caller, as it is cleared before the sum.
void calcomega(const int32_t* n_, const double* C_,  // in (n,2)
               const int32_t* NofPair_,
               const int32_t* bapairmap_,            // in (n(n+1)/2)
               const double* Vint_,                  // in (NofPair, NofPair/2+1)
               double* w_) {                         // out (2,2,2,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  // n(n+1)/2 is the number of unordered function pairs, 55 for n = 10; screening can only lower
  // the number stored.
  const int32_t npair = foundation::count_arg<"NofPair">(NofPair_, n * (n + 1) / 2);
  library::calcomega(CMat(C_, n, 2), npair, foundation::CIVec(bapairmap_, n * (n + 1) / 2),
                     CMat(Vint_, npair, foundation::folded_columns(npair)), foundation::Arr4(w_, 2, 2, 2, 2));
}

void calcomega_direct(const int32_t* natom, const double* xyz_, const int32_t* n_, const int32_t* nshell_,
                      const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
                      const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                      const double* expnt, const double* ccoef,
                      const double* ovlpcut,  // not read: every quartet is computed
                      const double* C_,       // in (n,2)
                      double* w_) {           // out (2,2,2,2)
  (void)natom;
  (void)ovlpcut;
  const int64_t n = foundation::count_arg<"n">(n_);
  const auto b = integrals::basis_view(foundation::count_arg<"nshell">(nshell_), shltyp, sh2a, tp2pp, lmsh, kcntr,
                                       ncart, lmncart, cfcart, expnt, ccoef);
  // The number of atoms, and with it the extent of xyz, comes from the basis view and not from
  // natom.
  library::calcomega_direct(CMat(xyz_, 3, library::atoms_of(b)), b, CMat(C_, n, 2), foundation::Arr4(w_, 2, 2, 2, 2));
}

// Copies the result struct into the separate output arguments; all of them must point to storage,
// as none is optional.
void lcao_hf(const double* h_,  // in (2,2)
             const double* w_,  // in (2,2,2,2)
             double* W, double* X, double* t, double* Ehf, double* Esdw, double* Eci) {  // out (2), (3), scalars
  const auto e = library::lcao_hf(CMat(h_, 2, 2), library::CArr4(w_, 2, 2, 2, 2));
  W[0] = e.W[0];
  W[1] = e.W[1];
  for (int k = 0; k < 3; ++k) X[k] = e.X[k];
  *t = e.t;
  *Ehf = e.Ehf;
  *Esdw = e.Esdw;
  *Eci = e.Eci;
}
