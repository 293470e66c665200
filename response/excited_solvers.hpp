// TDA and RPA excitation energies, transition dipoles and oscillator
// strengths.  TDA solves A X = E X; RPA solves (A-B)(A+B) T = E^2 T and takes
// E = sqrt of the eigenvalue; a reference for which A-B or A+B is not
// positive definite (E^2 <= 0: an unstable reference) has no real RPA
// energies of that spin.
// Records (5, Ndim): E [eV], then for singlets mu_x, mu_y, mu_z [e A] and
// f = (2/3) E |mu|^2 [e A^2 eV]; rows 2-5 stay 0 for triplets and for every
// E not > 0 (TDA).  Column k is the k-th eigenpair by increasing lambda
// (negative TDA roots of an unstable reference first).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/array_view.hpp"
#include "response/excited_matrices.hpp"

namespace response {

// One solver core for the four method x spin combinations.  dipint (n,n,3)
// is read for singlets only.  The problem is solved in its symmetric form
// (excited_symmetric.hpp), which keeps degenerate roots equal.  Stops for an
// empty occupied window (with Nvir >= 1), a non-finite matrix and a failure
// of the symmetric solver.  An unstable RPA reference returns the
// message that names it (the records then stay 0); otherwise "".
[[nodiscard]] std::string excite_unless_unstable(Method method, Spin spin, const StoredIntegrals& in,
                                                 foundation::CArr3 dipint, foundation::CMat eorb, foundation::CMat C,
                                                 Window w, foundation::Mat records);
// The same, stopping with that message on an unstable RPA reference.
void excite(Method method, Spin spin, const StoredIntegrals& in, foundation::CArr3 dipint, foundation::CMat eorb,
            foundation::CMat C, Window w, foundation::Mat records);

// "RPA" or "TDA" (10-character blank-padded): singlets into extros1, then
// triplets into extros3; any other name leaves both untouched.
void tdhf_excite(std::string_view method, const StoredIntegrals& in, foundation::CArr3 dipint, foundation::CMat eorb,
                 foundation::CMat C, Window w, foundation::Mat extros1, foundation::Mat extros3);

// Closed-form eigenpairs of a real 2 x 2 matrix: wr, wi (2), VR, VI (2,2);
// real eigenvalues in increasing order.
void eigen2x2(foundation::CMat M, double* wr, double* wi, foundation::Mat VR, foundation::Mat VI);

}  // namespace response
