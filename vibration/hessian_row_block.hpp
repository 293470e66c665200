// Hessian row block of one atom i: hrow(3,3N) = (E2 + E1) + nuclear, with E1
// the second-derivative term of the reference densities, E2 the
// density-response term (vibration/hessian_terms.hpp) and the nuclear blocks
// of scndenuc, for the column atoms of `cols`; the gmurow (3,3) and galrow
// (3,9) blocks of atom i come from the density route.  A ghost atom
// (Zatom(i) = 0) gets all-zero blocks and runs neither term.
//
// The density route decides how the density derivatives are obtained (coupled-
// perturbed equations with a finite-difference fallback, or displaced SCF
// runs); the stored-integral and the integral-direct row blocks differ only in
// it.
#pragma once

#include <cstdint>
#include <functional>

#include "vibration/hessian_terms.hpp"

namespace vibration {

// Fills `out` for atom iatom; dgmat_i (3,n,n,2) is atom i's block of the
// dgmat store.
using DensityRoute = std::function<void(int32_t iatom, CArr4 dgmat_i, const DensityDerivatives& out)>;

// The outputs of one row block: hrow (3,3N), gmurow (3,3), galrow (3,9).
struct RowBlock {
  foundation::Mat hrow, gmurow, galrow;
};

// E2 of atom iatom: the route's density derivatives (scratch of this call)
// contracted into hrow; the route writes gmurow and galrow.
void scndeele2(int32_t iatom, const HessianMolecule& m, DgmatStore dgstore, const DensityRoute& route, Columns cols,
               const RowBlock& out);

// The whole row block with the exact-exchange fraction xfrac of E1.
void scndemol(int32_t iatom, const HessianMolecule& m, double xfrac, DgmatStore dgstore, const DensityRoute& route,
              Columns cols, const RowBlock& out);

}  // namespace vibration
