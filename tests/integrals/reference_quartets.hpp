// Slow, independent two-electron integrals for checking the quartet code:
//  - reference_int2elec: the contract of the Cartesian kernel int2elec (for
//    maxdim 10, mxprsh 6) evaluated with the primitive repulsion integral;
//  - function_integral: (pq|rs) over four basis functions straight from the
//    shell tables (each function expanded into its primitive monomials), in eV.
#pragma once

#include <cstdint>

#include "integrals/basis_view.hpp"
#include "foundation/array_view.hpp"

namespace reference {

void int2elec(double* V, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
              const int32_t* l, const int32_t* ncomp);

// Functions given as (shell, slot); xyz(3,natom) in angstrom.
double function_integral(const integrals::BasisView& b, foundation::CMat xyz, const int32_t shell[4],
                         const int32_t slot[4]);

}  // namespace reference
