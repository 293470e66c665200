// C interface of the nuclear-repulsion gradient.
#include "foundation/host_arguments.hpp"
#include "gradient/gradient.h"
#include "gradient/nuclear_gradient.hpp"

extern "C" {

void gradenuc(const int32_t* iatom_, const int32_t* natom_, const int32_t* Zatom_, const double* xyz_,
              double* g) {  // out (3)
  // natom is read first because it is the upper limit for iatom and the extent of both views.
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const int32_t iatom = foundation::index_arg<"iatom">(iatom_, natom);
  const foundation::CIVec Zatom(Zatom_, natom);
  const foundation::CMat xyz(xyz_, 3, natom);
  // The namespace selects the C++ function; unqualified, the name would also find this C entry.
  const gradient::Triple t = gradient::gradenuc(iatom, Zatom, xyz);
  for (int c = 0; c < 3; ++c) g[c] = t[c];
}

}  // extern "C"
