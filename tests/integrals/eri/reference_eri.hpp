// Test-only reference for the two-electron integrals: a plain
// McMurchie-Davidson evaluation in the molecular frame in long double, with
// the Boys function from its power series (small T) or from erf with upward
// recursion (large T).  Slow and independent of the library's code.
#pragma once

#include <array>
#include <vector>

namespace eri_test {

struct Shell {
  int l = 0;
  std::array<double, 3> centre{};
  std::vector<double> expnt;
  std::vector<double> coef;  // already normalising x^l
};

// F_m(T) for m = 0..mmax.
std::vector<long double> boys_reference(int mmax, long double t);

// Unscaled Cartesian block: value index ((c1 * n2 + c2) * n3 + c3) * n4 + c4
// over the Cartesian components (x^l first, decreasing x, then y) of the four
// shells; (12|34), primitive pairs with a b |AB|^2/(a+b) > cut dropped.
std::vector<long double> reference_block(const std::array<Shell, 4>& sh, double cut = 30.0);

// Factor sqrt((2l-1)!!/((2a-1)!!(2b-1)!!(2c-1)!!)) of component c of degree l.
long double cart_norm(int l, int c);

int ncart(int l);
std::array<int, 3> cart_exponents(int l, int c);

}  // namespace eri_test
