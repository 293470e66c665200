// C interface of the second-derivative Coulomb and exchange builds and of the
// derivative Coulomb and exchange matrices of general matrices.
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/second_derivative_coulomb_exchange.hpp"
#include "secondderiv/secondderiv.h"

extern "C" {

// Turns the pointer arguments into values, a bound basis and column-major views, then hands over
// to the C++ build of the same name. d2gmat is assigned, not added to, so it needs no initial
// value. Both spin blocks of rho are read, since their sum drives the Coulomb part and each one
// its own exchange part. iatom may equal jatom: quartets with a shell on that atom and another
// shell elsewhere still contribute.
void scndvdrctxch(const int32_t* iatom, const int32_t* jatom,  // in: atoms I, J
                  const int32_t* natom,       // in
                  const double* xyz,          // in (3,natom), angstrom
                  const int32_t* nbas,        // in: n
                  const int32_t* nshell,      // in
                  const int32_t* shltyp,      // in (nshell)
                  const int32_t* sh2a,        // in (nshell)
                  const int32_t* NofShPair,   // in: kept shell pairs
                  const int32_t* shpairlist,  // in (nshell(nshell+1)/2)
                  const int32_t* tu,          // in (2, nshell(nshell+1)/2)
                  const int32_t* tp2pp,       // in (7,nshell)
                  const int32_t* pq2i,        // in (n,n)
                  const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                  const double* cfcart, const double* expnt, const double* ccoef,  // in: shell tables
                  const double* ovlpcut,      // not read
                  const double* rho,          // in (n,n,2)
                  const double* xfrac,        // in
                  double* d2gmat) {           // out (9,n,n,2), eV/angstrom^2
  (void)ovlpcut;
  // Held in 64 bits because the output size outgrows 32: n = 20000 gives 9 * n * n = 3.6e9
  // elements per spin block.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t atoms = foundation::count_arg<"natom">(natom);
  // The atom count has to be read first, as it is passed along with both atom indices, which are
  // 1-based like the atom numbers of the shells.
  const int32_t ia = foundation::index_arg<"iatom">(iatom, atoms), ja = foundation::index_arg<"jatom">(jatom, atoms);
  // Binding the basis runs inside the guard as well as the build. When xfrac is zero the build
  // delegates to scndvhartree, so the guards further in carry that name instead of this one.
  secondderiv::stop_on_allocation_failure("scndvdrctxch", [&] {
    secondderiv::scndvdrctxch(
        ia, ja,
        gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                                    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
        foundation::CArr3(rho, n, n, 2), *xfrac, foundation::View<double, 4>(d2gmat, 9, n, n, 2));
  });
}

// Fills both spin blocks of d2gmat with the same Coulomb matrix, so a caller can treat the result
// like that of scndvdrctxch. rho still needs both spin blocks, because the density used is their
// sum.
void scndvhartree(const int32_t* iatom, const int32_t* jatom, const int32_t* natom, const double* xyz,
                  const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                  const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                  const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                  const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                  const double* ovlpcut, const double* rho, double* d2gmat) {  // as scndvdrctxch, without xfrac
  (void)ovlpcut;
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t atoms = foundation::count_arg<"natom">(natom);
  const int32_t ia = foundation::index_arg<"iatom">(iatom, atoms), ja = foundation::index_arg<"jatom">(jatom, atoms);
  secondderiv::stop_on_allocation_failure("scndvhartree", [&] {
    secondderiv::scndvhartree(
        ia, ja,
        gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                                    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
        foundation::CArr3(rho, n, n, 2), foundation::View<double, 4>(d2gmat, 9, n, n, 2));
  });
}

// Passes the matrices on as raw pointers, so their extents are not stated here: the build takes n
// from the bound basis and expects 12 n*n elements in denmat and 36 n*n in each output. The index
// pair (a,b) is flattened to m = (a-1) + 3(b-1); a = 2, b = 3 gives m = 7, which starts at 7 n*n
// in denmat and 21 n*n in jmat and kmat.
void constructjk_wgrd34(const int32_t* iatom, const int32_t* natom, const double* xyz, const int32_t* nbas,
                        const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                        const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                        const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
                        const double* cfcart, const double* expnt, const double* ccoef,
                        const double* ovlpcut,   // not read
                        const double* denmat,    // in (n,n,3,4)
                        double* jmat,            // out (3,n,n,3,4)
                        double* kmat) {          // out (3,n,n,3,4)
  (void)ovlpcut;
  const int32_t ia = foundation::index_arg<"iatom">(iatom, foundation::count_arg<"natom">(natom));
  secondderiv::stop_on_allocation_failure("constructjk_wgrd34", [&] {
    // The build sums into its own storage and copies to jmat and kmat at the end, replacing what
    // they held.
    secondderiv::constructjk_wgrd34(
        ia,
        gradient::bind_direct_basis(natom, xyz, nbas, nshell, shltyp, sh2a, NofShPair, shpairlist, tu, tp2pp, pq2i,
                                    lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
        denmat, jmat, kmat);
  });
}

}  // extern "C"
