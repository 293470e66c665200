/*
 * Builds molecule shell tables through the basis routines and evaluates their contents by closed
 * formulas. Shell lists and scale factors are gathered atom by atom, and the shell total sizes the
 * tables that makebasis then fills. The self-overlap reads those tables back and sums products of
 * one-dimensional Gaussian moments over pairs of primitives and monomials, so it needs no integral
 * code.
 */
#include "basis_test_support.hpp"

#include <cmath>
#include <cstdlib>

#include "basis/basis_dispatch.hpp"
#include "foundation/units.hpp"
#include "foundation/working_set.hpp"

namespace basis_test {

Molecule build_molecule(std::string_view basname, const std::vector<int32_t>& zbasis) {
  Molecule m;
  const foundation::Text<20> name(basname);
  const auto natom = static_cast<int64_t>(zbasis.size());
  m.zbasis = zbasis;
  m.nshlatm.assign(zbasis.size(), 0);
  m.nbfatm.assign(zbasis.size(), 0);
  m.shltypatm.assign(9 * zbasis.size(), 0);
  m.zeta.assign(7 * zbasis.size(), 0.0);
  // The unit conversion works on this copy, so m.zeta stays dimensionless for callers.
  std::vector<double> converted(7 * zbasis.size());
  for (size_t i = 0; i < zbasis.size(); ++i) {
    basis::zatmnshl(name.field(), zbasis[i], m.nshlatm[i], foundation::IVec(&m.shltypatm[9 * i], 9),
                    m.nbfatm[i]);
    basis::zatmzeta(name.field(), zbasis[i], foundation::Vec(&m.zeta[7 * i], 7));
    for (size_t g = 0; g < 7; ++g) converted[7 * i + g] = m.zeta[7 * i + g];
    foundation::convzeta(1.0 / foundation::kBohr, foundation::Vec(&converted[7 * i], 7));
    m.nshell += m.nshlatm[i];
    m.nbf += m.nbfatm[i];
  }
  // nshell is complete only after the loop, and the tables need their size before makebasis writes
  // to them.
  m.shells.resize(m.nshell);
  basis::makebasis(name.field(), static_cast<int32_t>(natom), foundation::CIVec(m.zbasis.data(), natom),
                   foundation::CMat(converted.data(), 7, natom), foundation::CIVec(m.nshlatm.data(), natom),
                   foundation::CIMat(m.shltypatm.data(), 9, natom), m.shells.tables());
  return m;
}

namespace {

double double_factorial(int n) {
  double r = 1.0;
  for (int k = n; k > 1; k -= 2) r *= k;
  return r;
}

// Odd powers cancel by symmetry. For n = 2 the result is 1/(2p) * sqrt(pi/p); for n = 0
// double_factorial(-1) gives 1, leaving sqrt(pi/p).
double moment(int n, double p) {
  if (n % 2 != 0) return 0.0;
  return double_factorial(n - 1) / std::pow(2.0 * p, n / 2) * std::sqrt(M_PI / p);
}

double primitive_norm(int l, double a) {
  return std::pow(2.0 * a / M_PI, 0.75) * std::pow(4.0 * a, 0.5 * l);
}

}  // namespace

double slot_self_overlap(basis::ShellArrays& arrays, int64_t s, int j) {
  const basis::ShellTables t = arrays.tables();
  const int l = t.lmsh(1, j, s);
  double sum = 0.0;
  for (int p = 1; p <= t.kcntr(s); ++p) {
    for (int q = 1; q <= t.kcntr(s); ++q) {
      const double ap = t.expnt(p, s), aq = t.expnt(q, s);
      double angular = 0.0;
      for (int m = 1; m <= t.ncart(j, s); ++m) {
        for (int n = 1; n <= t.ncart(j, s); ++n) {
          double prod = t.cfcart(m, j, s) * t.cfcart(n, j, s);
          // Both monomials share one centre, so their powers and exponents simply add: x times x
          // gives moment(2, ap + aq).
          for (int x = 1; x <= 3; ++x) prod *= moment(t.lmncart(x, m, j, s) + t.lmncart(x, n, j, s), ap + aq);
          angular += prod;
        }
      }
      sum += t.ccoef(p, j, s) * t.ccoef(q, j, s) * primitive_norm(l, ap) * primitive_norm(l, aq) * angular;
    }
  }
  return sum;
}

bool agrees_to_digits(double value, std::string_view printed) {
  // strtod needs a terminated string, which a string_view does not promise.
  const std::string text(printed);
  const double target = std::strtod(text.c_str(), nullptr);
  const auto dot = text.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
  // Two printed decimals allow 0.005; the factor 1 + 1e-9 admits rounding at the edge.
  return std::fabs(value - target) <= 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
}

}  // namespace basis_test
