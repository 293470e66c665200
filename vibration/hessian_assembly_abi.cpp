// C interface of the Hessian assembly and the nuclear-repulsion blocks.
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "vibration/hessian.h"
#include "vibration/hessian_assembly.hpp"
#include "vibration/nuclear_hessian.hpp"

extern "C" {

void hrow2hess_half(const int32_t* natom,  // in: N
                    const double* hrow,    // in (3,3N,N), eV/angstrom^2
                    double* hess) {        // out (3N,3N)
  const int64_t N = foundation::count_arg<"natom">(natom);
  vibration::hrow2hess_half(foundation::CArr3(hrow, 3, 3 * N, N), foundation::Mat(hess, 3 * N, 3 * N));
}

void hrow2hess(const int32_t* natom,  // in: N
               const double* hrow,    // in (3,3N,N), eV/angstrom^2
               double* hess) {        // out (3N,3N)
  const int64_t N = foundation::count_arg<"natom">(natom);
  vibration::hrow2hess(foundation::CArr3(hrow, 3, 3 * N, N), foundation::Mat(hess, 3 * N, 3 * N));
}

void rowgradmu(const int32_t* natom,   // in: N
               const double* gmurow,   // in (9,N), e
               double* dmu) {          // out (3N,3)
  const int64_t N = foundation::count_arg<"natom">(natom);
  vibration::rowgradmu(foundation::CMat(gmurow, 9, N), foundation::Mat(dmu, 3 * N, 3));
}

void rowgradal(const int32_t* natom,   // in: N
               const double* galrow,   // in (27,N), angstrom^2
               double* dalpha) {       // out (3N,9)
  const int64_t N = foundation::count_arg<"natom">(natom);
  vibration::rowgradal(foundation::CMat(galrow, 27, N), foundation::Mat(dalpha, 3 * N, 9));
}

void scndenuc(const int32_t* iatom,  // in: atom i
              const int32_t* jatom,  // in: atom j
              const int32_t* natom,  // in
              const int32_t* Zatom,  // in (natom)
              const double* xyz,     // in (3,natom), angstrom
              double* block) {       // out (3,3), eV/angstrom^2
  const int64_t N = foundation::count_arg<"natom">(natom);
  const vibration::Block3 b =
      vibration::scndenuc(foundation::index_arg<"iatom">(iatom, N), foundation::index_arg<"jatom">(jatom, N),
                          foundation::CIVec(Zatom, N), foundation::CMat(xyz, 3, N));
  for (int l = 0; l < 3; ++l)
    for (int k = 0; k < 3; ++k) block[k + 3 * l] = b[k][l];
}

}  // extern "C"
