/*
 * Computes contracted two-electron integrals by brute force, one primitive integral at a time, as
 * a yardstick for the quartet code. Both entry points end in test_eri::primitive but differ in
 * where the expansion comes from: int2elec takes flat per-shell arrays and applies the component
 * norms from components(), while function_integral flattens each tabulated function into weighted
 * monomials and sums over the four lists. No state is kept between calls.
 */
#include "tests/integrals/reference_quartets.hpp"

#include <cmath>
#include <vector>

#include "foundation/units.hpp"
#include "tests/integrals/primitive_eri.hpp"

namespace reference {
namespace {

struct Component {
  int32_t p[3];
  double factor;  // from the norm of x^l to the norm of this component
};

// Cartesian components of shell l in kernel order, normalised individually:
// factor sqrt((2l-1)!! / ((2lx-1)!! (2ly-1)!! (2lz-1)!!)).
std::vector<Component> components(int l) {
  // Gives (2n-1)!!, with the empty product 1 for n = 0.
  const auto df = [](int n) {
    double r = 1.0;
    for (int k = 2 * n - 1; k > 1; k -= 2) r *= k;
    return r;
  };
  std::vector<Component> c;
  // The order must match the kernel's: l = 2 gives xx, xy, xz, yy, yz, zz. There xx gets factor
  // sqrt(3/3) = 1 and xy gets sqrt(3/1).
  for (int lx = l; lx >= 0; --lx)
    for (int ly = l - lx; ly >= 0; --ly) {
      const int lz = l - lx - ly;
      c.push_back({{lx, ly, lz}, std::sqrt(df(l) / (df(lx) * df(ly) * df(lz)))});
    }
  return c;
}

}  // namespace

void int2elec(double* V, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
              const int32_t* l, const int32_t* ncomp) {
  std::vector<Component> comp[4];
  for (int s = 0; s < 4; ++s) comp[s] = components(l[s]);
  for (int32_t c1 = 0; c1 < ncomp[0]; ++c1)
    for (int32_t c2 = 0; c2 < ncomp[1]; ++c2)
      for (int32_t c3 = 0; c3 < ncomp[2]; ++c3)
        for (int32_t c4 = 0; c4 < ncomp[3]; ++c4) {
          const Component* k[4] = {&comp[0][c1], &comp[1][c2], &comp[2][c3], &comp[3][c4]};
          double sum = 0.0;
          // Exponents and coefficients have a stride of 6 per shell, so an nprim above 6 would run
          // into the next shell's values.
          for (int32_t a = 0; a < nprim[0]; ++a)
            for (int32_t b = 0; b < nprim[1]; ++b)
              for (int32_t c = 0; c < nprim[2]; ++c)
                for (int32_t d = 0; d < nprim[3]; ++d)
                  sum += coef[a] * coef[6 + b] * coef[12 + c] * coef[18 + d] *
                         test_eri::primitive(xyz, expnt[a], k[0]->p, xyz + 3, expnt[6 + b], k[1]->p, xyz + 6,
                                             expnt[12 + c], k[2]->p, xyz + 9, expnt[18 + d], k[3]->p);
          // The fourth shell runs fastest: components (0,0,1,2) land at 2 + 10 = 12. Elements
          // beyond ncomp are not written.
          V[c4 + 10 * c3 + 100 * c2 + 1000 * c1] = sum * k[0]->factor * k[1]->factor * k[2]->factor * k[3]->factor;
        }
}

double function_integral(const integrals::BasisView& b, foundation::CMat xyz, const int32_t shell[4],
                         const int32_t slot[4]) {
  struct Term {
    const double* centre;
    double exponent, weight;
    const int32_t* powers;
  };
  std::vector<Term> terms[4];
  for (int f = 0; f < 4; ++f) {
    const int32_t i = shell[f], k = slot[f];
    for (int32_t a = 1; a <= b.kcntr(i); ++a)
      for (int32_t t = 1; t <= b.ncart(k, i); ++t) {
        const double e = b.expnt(a, i);
        // The terms hold pointers into the coordinates and the power table, not copies.
        terms[f].push_back({xyz.ptr(1, b.sh2a(i)), e,
                            b.ccoef(a, k, i) * integrals::primitive_norm(e, b.lmsh(1, k, i)) * b.cfcart(t, k, i),
                            b.lmncart.ptr(1, t, k, i)});
      }
  }
  double sum = 0.0;
  for (const Term& p : terms[0])
    for (const Term& q : terms[1])
      for (const Term& r : terms[2])
        for (const Term& s : terms[3])
          sum += p.weight * q.weight * r.weight * s.weight *
                 test_eri::primitive(p.centre, p.exponent, p.powers, q.centre, q.exponent, q.powers, r.centre,
                                     r.exponent, r.powers, s.centre, s.exponent, s.powers);
  return foundation::kCoulomb * sum;
}

}  // namespace reference
