// The matrices a density step reads, shared by the density updates and the
// eigenproblem of one spin's Fock matrix.
#pragma once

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

}  // namespace scf
