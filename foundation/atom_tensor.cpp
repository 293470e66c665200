// Masses of the atom set and the diagonal form of a one-atom tensor: the two
// molecular quantities that rest on the element table and on the symmetric
// eigensolver.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/elements.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/linear_algebra.hpp"
#include "foundation/molecular_quantities.h"
#include "foundation/molecular_quantities.hpp"
#include "foundation/stop.hpp"

namespace foundation {

double setmatom(CIVec Zatom, double c1, double c2, Vec mass) {
  double total = 0.0;
  for (int64_t i = 1; i <= Zatom.extent(1); ++i) {
    mass(i) = (atommass(Zatom(i)) * c1) * c2;
    total += mass(i);
  }
  return total;
}

void atom_tensor(Mat T) {
  // A one-atom tensor should be diagonal; its eigenvalues go back to the
  // diagonal ranked like the original diagonal elements (ties share a rank).
  int rank[3];
  for (int i = 1; i <= 3; ++i) {
    rank[i - 1] = 1;
    for (int j = 1; j <= 3; ++j) {
      if (j != i && T(j, j) > T(i, i)) ++rank[i - 1];
    }
  }
  double a[9];
  const Mat A(a, 3, 3);
  // Formed column by column over the lower triangle; a NaN would keep the
  // eigensolver from ending, so it stops the run first.
  for (int j = 1; j <= 3; ++j) {
    for (int i = j; i <= 3; ++i) {
      const double v = (T(i, j) + T(j, i)) * 0.5;
      if (std::isnan(v)) stop_with("NaN is detected in atom_tensor.", i, j, v);
      A(i, j) = v;
      A(j, i) = v;
    }
  }
  double w[3], work[3];
  int32_t ill = 1;
  hoqrvd(A, 3, Vec(w, 3), Vec(work, 3), 1.0e-30, ill);
  if (ill != 0) stop("HOQRVD is failed in atom_tensor. ILL = " + format_value(ill));
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) T(i, j) = i == j ? w[rank[i - 1] - 1] : 0.0;
  }
}

}  // namespace foundation

using namespace foundation;

void setmatom(const int32_t* natom_,  // in
              const int32_t* Zatom_,  // in (natom), 0..54
              const double* c1,       // in: first factor (electron masses per u)
              const double* c2,       // in: second factor (eV per electron mass)
              double* mass_,          // out (natom)
              double* masstotal) {    // out
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const Vec mass(mass_, natom);
  *masstotal = foundation::setmatom(Zatom, *c1, *c2, mass);
}

void atom_tensor(double* T_) {  // in/out (3,3)
  const Mat T(T_, 3, 3);
  foundation::atom_tensor(T);
}
