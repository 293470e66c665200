// Shared helpers of the quartet tests: shells, calls of int2elec and the
// comparison with the long-double reference.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "integrals/eri/reference_eri.hpp"

namespace eri_test {

// Normalisation of x^l for a primitive of exponent a.
double norm_xl(int l, double a);

// A shell with the given exponents; coefficients are arbitrary weights times
// the x^l normalisation.
Shell make_shell(int l, std::array<double, 3> centre, std::vector<double> expnt);

struct Call {
  std::array<int, 4> ncomp{};
  int maxdim = 0;
  std::vector<double> v;
  double at(int c1, int c2, int c3, int c4) const {  // 0-based components
    return v[((static_cast<size_t>(c1) * maxdim + c2) * maxdim + c3) * maxdim + c4];
  }
};

// int2elec on the four shells (ncomp 0 means the Cartesian count).
Call call_int2elec(const std::array<Shell, 4>& sh, std::array<int, 4> ncomp = {}, int maxdim = 0,
                   double cut = 30.0, int mxprsh = 6);

// Largest |int2elec - reference| over the block, relative to the block's
// largest magnitude, for Cartesian output.
double cartesian_deviation(const std::array<Shell, 4>& sh, double cut = 30.0);

}  // namespace eri_test
