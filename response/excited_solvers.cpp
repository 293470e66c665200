#include "response/excited_solvers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "response/excited_symmetric.hpp"

namespace response {

using foundation::CMat;
using foundation::Mat;

namespace {

std::string solver_name(Method method, Spin spin) {
  return std::string(method == Method::tda ? "TDA" : "RPA") + "_Excite_" +
         (spin == Spin::singlet ? "Singlet" : "Triplet");
}

// A reference that is not a minimum of the Hartree-Fock energy has no real RPA
// excitation energies.  A - B not positive definite: unstable toward complex
// orbitals.  With A - B = U^T U positive definite, (A-B)(A+B) is similar to
// U (A+B) U^T, which has as many negative eigenvalues as A + B (inertia of a
// congruence): each root E^2 <= 0 is a direction of A + B along which the
// energy falls, an instability toward that excitation (mostly a triplet, the
// unrestricted solution lying lower).
std::string unstable_amb(const std::string& name) {
  return " Eigensolver failed in " + name + ": A-B is not positive definite (an unstable reference).";
}

// The message of roots E^2 <= 0, "" when every root is positive.
std::string nonpositive_roots(const std::string& name, Spin spin, const std::vector<double>& wr) {
  int64_t count = 0;
  double lowest = 0.0;
  for (double x : wr)
    if (!(x > 0.0)) lowest = count++ == 0 ? x : std::min(lowest, x);
  if (count == 0) return {};
  char roots[160];
  std::snprintf(roots, sizeof roots, "%lld %s excitation%s, %sE^2 = %.6f eV^2", static_cast<long long>(count),
                spin == Spin::singlet ? "singlet" : "triplet", count == 1 ? "" : "s", count == 1 ? "" : "lowest ",
                lowest);
  return " Eigensolver failed in " + name + ": A+B is not positive definite (an unstable reference toward " + roots +
         ").";
}

// The eigenpairs in increasing order of lambda: the solvers order them by
// modulus, which puts the negative TDA roots of an unstable reference among
// the positive ones.  A stable sort, so equal roots keep their order.
void sort_ascending(int64_t ndim, std::vector<double>& wr, Mat V) {
  if (std::is_sorted(wr.begin(), wr.end())) return;
  std::vector<int64_t> order(ndim);
  for (int64_t k = 0; k < ndim; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&wr](int64_t a, int64_t b) { return wr[a] < wr[b]; });
  std::vector<double> w(ndim), v(ndim * ndim);
  for (int64_t k = 0; k < ndim; ++k) {
    w[k] = wr[order[k]];
    std::copy_n(V.ptr(1, order[k] + 1), ndim, v.data() + ndim * k);
  }
  wr = w;
  for (int64_t k = 0; k < ndim; ++k) std::copy_n(v.data() + ndim * k, ndim, V.ptr(1, k + 1));
}

}  // namespace

std::string excite_unless_unstable(Method method, Spin spin, const StoredIntegrals& in, foundation::CArr3 dipint,
                                   CMat eorb, CMat C, Window w, Mat records) {
  const int64_t ndim = w.ndim();
  if (ndim >= 1)
    for (int64_t k = 1; k <= ndim; ++k)
      for (int64_t r = 1; r <= 5; ++r) records(r, k) = 0.0;
  if (w.Nvir < 1) return {};
  if (w.nocc() < 1) foundation::stop(" Invalid Ncore which is larger than or equal to Nocc.");
  const std::string name = solver_name(method, spin);
  const bool rpa = method == Method::rpa, singlet = spin == Spin::singlet;

  // The symmetric form of the problem: A (TDA), or A - B and A + B (RPA),
  // A + B also kept for the normalisation.  Solved as a general eigenproblem,
  // (A-B)(A+B) or A leaves an exactly degenerate root as a 2 x 2 block whose
  // off-diagonal elements are unequal by rounding, and the block's roots
  // split by about the square root of the rounding (Ne's triplet set by
  // +/-7e-7 eV in some runs); the symmetric solvers keep such roots equal.
  std::vector<double> m(ndim * ndim), aplb(rpa ? ndim * ndim : 0);
  excitation_matrices(method, spin, in, eorb, C, w, Mat(m.data(), ndim, ndim),
                      rpa ? Mat(aplb.data(), ndim, ndim) : Mat());
  double sum = 0.0;
  for (double x : m) sum += x;
  for (double x : aplb) sum += x;
  // Infinities as well as NaN: a sum can be infinite without being NaN.
  if (!std::isfinite(sum)) foundation::stop(" NaN is detected in " + name + ".");

  std::vector<double> wr(ndim, 0.0), vecs(ndim * (ndim + 1), 0.0);
  const Mat V(vecs.data(), ndim, ndim + 1);
  SymmetricEnd end;
  if (rpa) {
    std::vector<double> scratch(ndim * ndim);
    end = symmetric_rpa_eigenpairs(Mat(m.data(), ndim, ndim), CMat(aplb.data(), ndim, ndim),
                                   Mat(scratch.data(), ndim, ndim), ndim, wr.data(), V);
  } else {
    end = symmetric_tda_eigenpairs(Mat(m.data(), ndim, ndim), ndim, wr.data(), V);
  }
  // The roots of the product are real only with A - B positive definite.
  if (end == SymmetricEnd::not_positive_definite) return unstable_amb(name);
  if (end == SymmetricEnd::not_converged)
    foundation::stop_with(" Eigensolver failed in " + name + ". ILL=", foundation::kIllNoConvergence);
  // E = sqrt(E^2) only for E^2 > 0.
  if (rpa) {
    const std::string unstable = nonpositive_roots(name, spin, wr);
    if (!unstable.empty()) return unstable;
  }
  sort_ascending(ndim, wr, V);
  for (int64_t k = 1; k <= ndim; ++k) records(1, k) = rpa ? std::sqrt(wr[k - 1]) : wr[k - 1];
  if (!singlet) return {};

  // Transition dipoles <a|r|i> in the compound index.
  const int64_t n = C.extent(1);
  std::vector<double> dvec(3 * ndim);
  for (int64_t c = 1; c <= 3; ++c)
    makemodpli(C, CMat(dipint.ptr(1, 1, c), n, n), w, Mat(dvec.data() + ndim * (c - 1), w.Nvir, w.nocc()));

#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    std::vector<double> mvec(rpa ? ndim : 0);
#pragma omp for schedule(static)
    for (int64_t k = 1; k <= ndim; ++k) {
      const double E = records(1, k);
      if (!(E > 0.0)) continue;
      double* v = V.ptr(1, k);
      double s = 0.0;
      if (rpa) {
        for (int64_t j = 0; j < ndim; ++j) {
          double x = 0.0;
          for (int64_t l = 0; l < ndim; ++l) x += aplb[j + ndim * l] * v[l];
          mvec[j] = x / E;
        }
        for (int64_t l = 0; l < ndim; ++l) s += v[l] * mvec[l];
      } else {
        for (int64_t l = 0; l < ndim; ++l) s += v[l] * v[l];
      }
      const double norm = std::sqrt(2.0 * s);
      for (int64_t l = 0; l < ndim; ++l) v[l] /= norm;
      double mu[3] = {0.0, 0.0, 0.0};
      for (int c = 0; c < 3; ++c)
        for (int64_t l = 0; l < ndim; ++l) mu[c] += 2.0 * v[l] * dvec[l + ndim * c];
      const double f = ((mu[1] * mu[1] + mu[0] * mu[0]) + mu[2] * mu[2]) * (E * 0.6666666666666666);
      for (int c = 0; c < 3; ++c) records(2 + c, k) = mu[c];
      records(5, k) = f;
    }
  }
  return {};
}

void excite(Method method, Spin spin, const StoredIntegrals& in, foundation::CArr3 dipint, CMat eorb, CMat C, Window w,
            Mat records) {
  const std::string unstable = excite_unless_unstable(method, spin, in, dipint, eorb, C, w, records);
  if (!unstable.empty()) foundation::stop(unstable);
}

void tdhf_excite(std::string_view method, const StoredIntegrals& in, foundation::CArr3 dipint, CMat eorb, CMat C,
                 Window w, Mat extros1, Mat extros3) {
  Method m;
  if (foundation::padded_equal(method, "RPA"))
    m = Method::rpa;
  else if (foundation::padded_equal(method, "TDA"))
    m = Method::tda;
  else
    return;
  excite(m, Spin::singlet, in, dipint, eorb, C, w, extros1);
  excite(m, Spin::triplet, in, dipint, eorb, C, w, extros3);
}

void eigen2x2(CMat M, double* wr, double* wi, Mat VR, Mat VI) {
  const double m11 = M(1, 1), m21 = M(2, 1), m12 = M(1, 2), m22 = M(2, 2);
  for (int i = 0; i < 2; ++i) wr[i] = wi[i] = 0.0;
  for (int64_t j = 1; j <= 2; ++j)
    for (int64_t i = 1; i <= 2; ++i) VR(i, j) = VI(i, j) = 0.0;
  if (m12 == 0.0) {
    if (m11 == m22) {
      wr[0] = wr[1] = m11;
      VR(1, 1) = VR(2, 2) = 1.0;
      return;
    }
    const double g = m21 / (m11 - m22), h = std::sqrt(g * g + 1.0);
    if (m11 < m22) {
      wr[0] = m11;
      wr[1] = m22;
      VR(1, 1) = 1.0 / h;
      VR(2, 1) = g / h;
      VR(2, 2) = 1.0;
      return;
    }
    if (m22 < m11) {
      wr[0] = m22;
      wr[1] = m11;
      VR(2, 1) = 1.0;
      VR(1, 2) = 1.0 / h;
      VR(2, 2) = g / h;
      return;
    }
  }
  const double t = m11 + m22, d = t * t - 4.0 * (m11 * m22 - m12 * m21);
  if (d >= 0.0) {
    const double lambda[2] = {(t - std::sqrt(d)) / 2.0, (t + std::sqrt(d)) / 2.0};
    for (int64_t k = 1; k <= 2; ++k) {
      const double h = (lambda[k - 1] - m11) / m12, l = std::sqrt(h * h + 1.0);
      wr[k - 1] = lambda[k - 1];
      VR(1, k) = 1.0 / l;
      VR(2, k) = h / l;
    }
    return;
  }
  wr[0] = wr[1] = t / 2.0;
  const double beta = std::sqrt(-d) / 2.0;
  wi[0] = -beta;
  wi[1] = beta;
  const double g = (t / 2.0 - m11) / m12, l = std::sqrt(g * g + 1.0 + (beta / m12) * (beta / m12));
  for (int64_t k = 1; k <= 2; ++k) {
    VR(1, k) = 1.0 / l;
    VR(2, k) = g / l;
  }
  VI(2, 1) = -beta / (m12 * l);
  VI(2, 2) = beta / (m12 * l);
}

}  // namespace response
