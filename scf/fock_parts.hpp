// The matrices a density step reads, shared by the density updates and the
// eigenproblem of one spin's Fock matrix.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace scf {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

// The matrices every density step reads.
struct FockParts {
  CMat S, T, Vne;
  CArr3 gamma;
  int32_t north;
  CMat X;  // (n, >= north)
};

// Whether both spins have the same density and potential, element for
// element: a closed shell, whose one set of orbitals serves both spins.
inline bool same_spins(CArr3 gamma, CArr3 rho) {
  const int64_t nn = rho.extent(1) * rho.extent(2);
  return std::equal(rho.data(), rho.data() + nn, rho.data() + nn) &&
         std::equal(gamma.data(), gamma.data() + nn, gamma.data() + nn);
}

}  // namespace scf
