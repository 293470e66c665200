// C interface of the second-derivative kernels and the second-derivative
// quartet block.
#include "foundation/host_arguments.hpp"
#include "secondderiv/allocation_guard.hpp"
#include "secondderiv/second_derivative_kernels.hpp"
#include "secondderiv/second_derivative_quartet.hpp"
#include "secondderiv/secondderiv.h"

namespace {

// Shared body of the sixteen exported kernels, with x and y counting shells i, j, k, l from 0. It
// reads the scalars through their pointers, checks the limits, then runs the table entry with
// scratch of its own. Results are added to dd2buf, so a caller who wants the bare derivative must
// clear the block first.
void kernel(int x, int y, double* dd2buf, const double* expnt, const double* coef, const double* xyz,
            const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* ddim, const int32_t* wdim,
            const int32_t* idim, const int32_t* mxprsh, const double* cut) {
  // Must come before the kernel, which tests only l of X itself and sizes its loops and offsets
  // from the other arguments unchecked. For x = y with l = 2 the least extents are ddim 6, wdim 10
  // (X raised to l = 3) and idim 15 (raised again to l = 4).
  secondderiv::check_dd2eri(x, y, nprim, l, ncomp, *ddim, *wdim, *idim, *mxprsh);
  // Rows are X and columns Y, the same order as kernel_table, so the label matches the kernel that
  // runs.
  static constexpr const char* kNames[4][4] = {{"iish_dd2eri", "ijsh_dd2eri", "iksh_dd2eri", "ilsh_dd2eri"},
                                               {"jish_dd2eri", "jjsh_dd2eri", "jksh_dd2eri", "jlsh_dd2eri"},
                                               {"kish_dd2eri", "kjsh_dd2eri", "kksh_dd2eri", "klsh_dd2eri"},
                                               {"lish_dd2eri", "ljsh_dd2eri", "lksh_dd2eri", "llsh_dd2eri"}};
  // The scratch vectors start empty and are resized inside the kernel, so both the scratch and the
  // call have to sit within the guarded lambda.
  secondderiv::stop_on_allocation_failure(kNames[x][y], [&] {
    secondderiv::SecondKernelScratch scratch;
    secondderiv::kernel_table[x][y](dd2buf, expnt, coef, xyz, nprim, l, ncomp, *ddim, *wdim, *idim, *mxprsh, *cut,
                                    scratch);
  });
}

// The counts of the other three shells, named after their shell.
void rotate(int index, integrals::SphericalTransform t, const int32_t* n1, const int32_t* n2, const int32_t* n3,
            double* tmpsvi, std::source_location where = std::source_location::current()) {
  // The default argument is evaluated where rotate is called, so `where` denotes the exported
  // wrapper, not this helper. The index here runs from 1 to 4 for P to S, unlike the 0-based x and
  // y of kernel.
  const auto counts = integrals::component_counts(index, n1, n2, n3, {"nP", "nQ", "nR", "nS"}, where);
  secondderiv::rottmpsvi(index, t, counts.data(), tmpsvi);
}

constexpr auto kD5 = integrals::SphericalTransform::d5;
constexpr auto kD6 = integrals::SphericalTransform::d6;
constexpr auto kF7 = integrals::SphericalTransform::f7;

}  // namespace

// One parameter list serves all sixteen definitions. KERNEL_PASS has to repeat its order exactly:
// neighbouring arguments share a type, so two swapped names would still compile.
#define KERNEL_ARGS                                                                                              \
  double *v, const double *e, const double *c, const double *x, const int32_t *np, const int32_t *l,           \
      const int32_t *nc, const int32_t *dd, const int32_t *wd, const int32_t *id, const int32_t *mp, const double *cut
#define KERNEL_PASS v, e, c, x, np, l, nc, dd, wd, id, mp, cut

extern "C" {

// <X><Y>sh_dd2eri(dd2buf (ddim^4,3,3) in/out, expnt, coef (mxprsh,4), xyz (3,4) bohr, nprim(4), l(4),
//                 ncomp(4), ddim, wdim, idim, mxprsh, cut)
void iish_dd2eri(KERNEL_ARGS) { kernel(0, 0, KERNEL_PASS); }
void ijsh_dd2eri(KERNEL_ARGS) { kernel(0, 1, KERNEL_PASS); }
void iksh_dd2eri(KERNEL_ARGS) { kernel(0, 2, KERNEL_PASS); }
void ilsh_dd2eri(KERNEL_ARGS) { kernel(0, 3, KERNEL_PASS); }
// Mathematically the same mixed derivative as ijsh with p and q exchanged, but here shell j is
// raised and lowered, so the limits on X apply to j.
void jish_dd2eri(KERNEL_ARGS) { kernel(1, 0, KERNEL_PASS); }
void jjsh_dd2eri(KERNEL_ARGS) { kernel(1, 1, KERNEL_PASS); }
void jksh_dd2eri(KERNEL_ARGS) { kernel(1, 2, KERNEL_PASS); }
void jlsh_dd2eri(KERNEL_ARGS) { kernel(1, 3, KERNEL_PASS); }
void kish_dd2eri(KERNEL_ARGS) { kernel(2, 0, KERNEL_PASS); }
void kjsh_dd2eri(KERNEL_ARGS) { kernel(2, 1, KERNEL_PASS); }
// From here on X's count selects the output: l = 2 with ncomp 5 gives solid harmonics, with ncomp
// 6 Cartesians. The Cartesian count 6 must fit ddim in both cases.
void kksh_dd2eri(KERNEL_ARGS) { kernel(2, 2, KERNEL_PASS); }
void klsh_dd2eri(KERNEL_ARGS) { kernel(2, 3, KERNEL_PASS); }
void lish_dd2eri(KERNEL_ARGS) { kernel(3, 0, KERNEL_PASS); }
void ljsh_dd2eri(KERNEL_ARGS) { kernel(3, 1, KERNEL_PASS); }
void lksh_dd2eri(KERNEL_ARGS) { kernel(3, 2, KERNEL_PASS); }
void llsh_dd2eri(KERNEL_ARGS) { kernel(3, 3, KERNEL_PASS); }

// Turns the pointer arguments into values and views, then fills d2vint through the driver of the
// same name. For x = 2, y = 3 the leading index is 2 + 3·2 = 8; with the second function of P and
// the first of Q, R and S, the zero-based offset is 7 + 9 = 16.
void scndvint_sub(const int32_t* A, const int32_t* B,  // in: atoms
                  const int32_t* natom_,                // in
                  const double* xyz_,                   // in (3,natom), angstrom
                  const int32_t* nshell_,               // in
                  const int32_t* shltyp,                // in (nshell)
                  const int32_t* sh2a,                  // in (nshell)
                  const int32_t* lmsh,                  // in (2,7,nshell)
                  const int32_t* kcntr,                 // in (nshell)
                  const int32_t* ncart,                 // in (7,nshell)
                  const int32_t* lmncart,               // in (3,3,7,nshell)
                  const double* cfcart,                 // in (3,7,nshell)
                  const double* expnt,                  // in (6,nshell), 1/angstrom^2
                  const double* ccoef,                  // in (6,7,nshell)
                  const double* ovlpcut,                // not read
                  const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S,  // in: shells
                  double* d2vint) {                     // out (9,7,7,7,7), eV/angstrom^2
  (void)ovlpcut;
  // Both counts are needed first: natom goes with the atom indices and sets the second extent of
  // xyz, nshell goes with the shell indices.
  const int32_t natom = foundation::count_arg<"natom">(natom_), nshell = foundation::count_arg<"nshell">(nshell_);
  // Atom B is held in c because b names the basis view below.
  const int32_t a = foundation::index_arg<"A">(A, natom), c = foundation::index_arg<"B">(B, natom);
  const int32_t p = foundation::index_arg<"P">(P, nshell), q = foundation::index_arg<"Q">(Q, nshell),
                r = foundation::index_arg<"R">(R, nshell), s = foundation::index_arg<"S">(S, nshell);
  const foundation::CMat xyz(xyz_, 3, natom);
  // The fourth argument is null since this interface takes no array for that place; code reached
  // from here cannot rely on it.
  const integrals::BasisView b =
      integrals::basis_view(nshell, shltyp, sh2a, nullptr, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  secondderiv::stop_on_allocation_failure("scndvint_sub", [&] {
    secondderiv::SecondDerivativeScratch scratch;
    secondderiv::scndvint_sub(a, c, xyz, b, p, q, r, s, d2vint, scratch);
  });
}

// The parts arrive S first and P last, the reverse of the quartet order used by the rotations, and
// are dereferenced as they come. All four share a type, so a reversed call compiles.
void shiftdd2eri(const int32_t* part_S, const int32_t* part_R, const int32_t* part_Q, const int32_t* part_P,
                 double* dd2buf) {  // in/out (10,10,10,10,3,3)
  secondderiv::shiftdd2eri(*part_S, *part_R, *part_Q, *part_P, dd2buf);
}

void reordertmpsvi(const int32_t* flag_S, const int32_t* flag_R, const int32_t* flag_Q, const int32_t* flag_P,
                   double* tmpsvi) {  // in/out (9,10,10,10,10)
  secondderiv::reordertmpsvi(*flag_S, *flag_R, *flag_Q, *flag_P, tmpsvi);
}

// rottmpsvi<index><transform>(counts of the other three shells, tmpsvi (9,10,10,10,10) in/out)
void rottmpsvit5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(1, kD5, a, b, c, t); }
void rottmpsvit6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(1, kD6, a, b, c, t); }
void rottmpsvit7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(1, kF7, a, b, c, t); }
// The counts are now nP, nR, nS: the rotated shell's own count is left out and the rest keep
// quartet order.
void rottmpsviu5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(2, kD5, a, b, c, t); }
void rottmpsviu6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(2, kD6, a, b, c, t); }
void rottmpsviu7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(2, kF7, a, b, c, t); }
// With P an s, Q a p and S a d shell, the counts passed are 1, 3 and 6, Cartesian even where a
// shell ends up with fewer functions.
void rottmpsviv5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(3, kD5, a, b, c, t); }
void rottmpsviv6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(3, kD6, a, b, c, t); }
void rottmpsviv7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(3, kF7, a, b, c, t); }
void rottmpsviw5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(4, kD5, a, b, c, t); }
void rottmpsviw6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(4, kD6, a, b, c, t); }
void rottmpsviw7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(4, kF7, a, b, c, t); }

}  // extern "C"
