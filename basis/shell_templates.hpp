// Angular templates of shells: for each function slot the (L,M) label of the
// real solid harmonic and its expansion in Cartesian monomials x^l y^m z^n.
// p slots are ordered y, z, x (M = -1, 0, 1); d slots xy, yz,
// (2z^2-x^2-y^2)/(2*sqrt(3)), xz, (x^2-y^2)/2 and the r^2 function
// (x^2+y^2+z^2)/sqrt(15) labelled M = 10; f slots M = -3..3.  With every
// monomial taken with the norm of the Cartesian Gaussian of exponents 0/1
// (1, x, xy, xyz) each slot function has unit norm.
#pragma once

#include <cstdint>

#include "basis/basis_records.hpp"
#include "foundation/array_view.hpp"

namespace basis {

enum class Template { sonly, ponly, sandp, donly, fonly, ss, sss, ssss, sssss, pp };

// Template that shells of angular type `ang` use.
Template template_of(Ang ang);

// Writes all seven slots of one shell: lmsh(2,7), ncart(7), lmncart(3,3,7),
// cfcart(3,7); slots beyond the template and monomials beyond ncart are 0.
void apply_template(Template t, foundation::IMat lmsh, foundation::IVec ncart,
                    foundation::IArr3 lmncart, foundation::Mat cfcart);

// The angular polynomial of the slot labelled (l, m) at the point (x, y, z);
// stops for a label no template holds.
double slot_polynomial(int32_t l, int32_t m, double x, double y, double z);

}  // namespace basis
