// Hessian row block of one atom i: hrow(3,3N) = ((E2 + E1) + gxcrow) +
// nuclear, with E1 the second-derivative term of the reference densities, E2
// the density-response term (vibration/hessian_terms.hpp), gxcrow the
// exchange-correlation response row (Kohn-Sham only; the route's derivatives
// of every atom's exchange-correlation gradient, every column filled) and the
// nuclear blocks of scndenuc, for the column atoms of `cols`; the gmurow (3,3)
// and galrow (3,9) blocks of atom i come from the density route.  A ghost atom
// (Zatom(i) = 0) gets all-zero blocks and runs neither term.
//
// The density route decides how the density derivatives are obtained (coupled-
// perturbed equations with a finite-difference fallback, or displaced SCF
// runs); the stored-integral and the integral-direct row blocks differ only in
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "vibration/hessian_terms.hpp"

namespace vibration {

// Fills `out` for atom iatom; dgmat_i (3,n,n,2) is atom i's block of the
// dgmat store.
using DensityRoute = std::function<void(int32_t iatom, CArr4 dgmat_i, const DensityDerivatives& out)>;

// The outputs of one row block: hrow (3,3N), gmurow (3,3), galrow (3,9);
// for E2 of a Kohn-Sham route also gxcrow (3,3N), empty otherwise.
struct RowBlock {
  foundation::Mat hrow, gmurow, galrow;
  foundation::Mat gxcrow{};
};

// The results of a whole Hessian: hess (3N,3N) eV/angstrom^2, dmu (3N,3) e,
// dalpha (3N,9) angstrom^2.
struct HessianOutputs {
  foundation::Mat hess, dmu, dalpha;
};

// What the method changes in a row block: the exact-exchange fraction of E1
// (and of the dgmat store) and whether the exchange-correlation response row
// enters.
struct RowMethod {
  double xfrac;
  bool xc_response;
};

// Hartree-Fock exact-exchange fraction.
inline constexpr double kHartreeFockXfrac = 1.0;
inline constexpr RowMethod kHartreeFock{kHartreeFockXfrac, false};

// Kohn-Sham with the functional dfname (10 characters): xfrac 1.0 for "OP",
// 0.2 for "B3LYP", "B1OP", "B3LYP3", "B3LYP5", else 0.0.
RowMethod kohn_sham(std::string_view dfname);

// E2 of atom iatom: the route's density derivatives (scratch of this call)
// contracted into hrow; the route writes gmurow, galrow and, Kohn-Sham,
// gxcrow.  `shared` as for density_response_term.
void scndeele2(int32_t iatom, const HessianMolecule& m, DgmatStore dgstore, const DensityRoute& route, Columns cols,
               const RowBlock& out, const SharedTerms& shared = {});

// The whole row block of the method (out.gxcrow unused: the Kohn-Sham row is
// scratch of this call); `shared` as for the two terms.
void scndemol(int32_t iatom, const HessianMolecule& m, RowMethod method, DgmatStore dgstore,
              const DensityRoute& route, Columns cols, const RowBlock& out, const SharedTerms& shared = {});

}  // namespace vibration
