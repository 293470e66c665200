// C interface of the derivative kernels and the derivative quartet block.
#include "foundation/host_arguments.hpp"
#include "gradient/derivative_integrals.h"
#include "gradient/derivative_quartet.hpp"

namespace {

using integrals::SphericalTransform;

// Exposes the steps of the derivative quartet calculation, and the whole quartet block, to C
// callers by unpacking pointers and forwarding to the C++ routines. The four shell kernels share
// one helper that differs only in the shell number, and the twelve rotations share another that
// takes an index and a transform. Shell numbers count from 0 in the kernels but rotation indices
// count from 1, so the two must not be mixed. Scratch space is local to each call, and results go
// into the caller's arrays.
void kernel(int s, double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
            const int32_t* l, const int32_t* ncomp, const int32_t* mxcomp, const int32_t* maxdim,
            const int32_t* mxprsh, const double* cut) {
  gradient::KernelScratch scratch;
  // The kernel adds to dr2eri, so the caller clears the array first unless a running sum is
  // wanted. The sizes and the cutoff are read through their pointers without a null test.
  gradient::d2eri(s, dr2eri, expnt, coef, xyz, nprim, l, ncomp, *mxcomp, *maxdim, *mxprsh, *cut, scratch);
}

// The counts of the other three shells, named after their shell.
void rotate(int index, SphericalTransform t, const int32_t* n1, const int32_t* n2, const int32_t* n3,
            double* tmpgvi, std::source_location where = std::source_location::current()) {
  // The index decides which shell is left out of the counts: index 2 transforms Q, so n1, n2, n3
  // are nP, nR, nS. The location passed on is that of the rottmpgvi entry point, where the default
  // argument is evaluated.
  const auto counts = integrals::component_counts(index, n1, n2, n3, {"nP", "nQ", "nR", "nS"}, where);
  gradient::rottmpgvi(index, t, counts.data(), tmpgvi);
}

// The digit is the number of functions after the transform. A Cartesian d shell starts with 6
// components and an f shell with 10, which is why each shell index of tmpgvi has room for 10.
constexpr auto kD5 = SphericalTransform::d5;
constexpr auto kD6 = SphericalTransform::d6;
constexpr auto kF7 = SphericalTransform::f7;

}  // namespace

extern "C" {

// <i|j|k|l>sh_d2eri(dr2eri (mxcomp^4,3) in/out, expnt (mxprsh,4), coef (mxprsh,4), xyz (3,4) bohr,
//                   nprim(4), l(4), ncomp(4), mxcomp, maxdim, mxprsh, cut)
void ish_d2eri(double* v, const double* e, const double* c, const double* x, const int32_t* np, const int32_t* l,
               const int32_t* nc, const int32_t* mc, const int32_t* md, const int32_t* mp, const double* cut) {
  // The shell number is the zero-based position in nprim, l and ncomp and the column of expnt,
  // coef and xyz.
  kernel(0, v, e, c, x, np, l, nc, mc, md, mp, cut);
}
void jsh_d2eri(double* v, const double* e, const double* c, const double* x, const int32_t* np, const int32_t* l,
               const int32_t* nc, const int32_t* mc, const int32_t* md, const int32_t* mp, const double* cut) {
  kernel(1, v, e, c, x, np, l, nc, mc, md, mp, cut);
}
void ksh_d2eri(double* v, const double* e, const double* c, const double* x, const int32_t* np, const int32_t* l,
               const int32_t* nc, const int32_t* mc, const int32_t* md, const int32_t* mp, const double* cut) {
  kernel(2, v, e, c, x, np, l, nc, mc, md, mp, cut);
}
void lsh_d2eri(double* v, const double* e, const double* c, const double* x, const int32_t* np, const int32_t* l,
               const int32_t* nc, const int32_t* mc, const int32_t* md, const int32_t* mp, const double* cut) {
  kernel(3, v, e, c, x, np, l, nc, mc, md, mp, cut);
}

// Element (c,p,q,r,s), counted from zero, lies at c + 3 * (p + 7 * (q + 7 * (r + 7 * s))), so
// (1,2,1,0,0) is at 1 + 3 * 9 = 28. The caller provides all 3 * 2401 = 7203 doubles, even for
// small shells.
void gradvint_sub(const int32_t* iatom_,    // in: atom A
                  const int32_t* natom_,    // in
                  const double* xyz_,       // in (3,natom), angstrom
                  const int32_t* nshell_,   // in
                  const int32_t* shltyp,    // in (nshell)
                  const int32_t* sh2a,      // in (nshell)
                  const int32_t* lmsh,      // in (2,7,nshell)
                  const int32_t* kcntr,     // in (nshell)
                  const int32_t* ncart,     // in (7,nshell)
                  const int32_t* lmncart,   // in (3,3,7,nshell)
                  const double* cfcart,     // in (3,7,nshell)
                  const double* expnt,      // in (6,nshell), 1/angstrom^2
                  const double* ccoef,      // in (6,7,nshell)
                  const double* ovlpcut,    // not read
                  const int32_t* P, const int32_t* Q, const int32_t* R, const int32_t* S,  // in: shells
                  double* dvint) {          // out (3,7,7,7,7), eV/angstrom
  (void)ovlpcut;
  // Both counts are needed before anything else: natom bounds iatom and sizes xyz, and nshell
  // bounds the four shell numbers.
  const int32_t natom = foundation::count_arg<"natom">(natom_), nshell = foundation::count_arg<"nshell">(nshell_);
  const int32_t iatom = foundation::index_arg<"iatom">(iatom_, natom);
  const foundation::CMat xyz(xyz_, 3, natom);
  // The null pointer fills the tp2pp slot. The block is indexed by function within each shell, not
  // by basis function number, so this entry takes no such table and b must not be used to look one
  // up.
  const integrals::BasisView b = integrals::host_basis_view(natom, 0, nshell, shltyp, sh2a, nullptr, lmsh, kcntr, ncart,
                                                            lmncart, cfcart, expnt, ccoef);
  const int32_t p = foundation::index_arg<"P">(P, nshell), q = foundation::index_arg<"Q">(Q, nshell),
                r = foundation::index_arg<"R">(R, nshell), s = foundation::index_arg<"S">(S, nshell);
  // Built anew for each quartet, whereas the Fock builds keep one per thread and reuse it across
  // quartets.
  gradient::DerivativeScratch scratch;
  gradient::gradvint_sub(iatom, xyz, b, p, q, r, s, dvint, scratch);
}

void shiftdr2eri(const int32_t* part_S, const int32_t* part_R, const int32_t* part_Q, const int32_t* part_P,
                 double* dr2eri) {  // in/out (10,10,10,10,3)
  // The parts run from S to P, the reverse of the shell order in gradvint_sub. All four have the
  // same type, so the compiler will not catch a swap.
  gradient::shiftdr2eri(*part_S, *part_R, *part_Q, *part_P, dr2eri);
}

void reordertmpgvi(const int32_t* flag_S, const int32_t* flag_R, const int32_t* flag_Q, const int32_t* flag_P,
                   double* tmpgvi) {  // in/out (3,10,10,10,10)
  // Also S first, but here the direction c is the fastest index of the array, while in dr2eri it
  // is the slowest.
  gradient::reordertmpgvi(*flag_S, *flag_R, *flag_Q, *flag_P, tmpgvi);
}

// rottmpgvi<index><transform>(counts of the other three shells, tmpgvi (3,10,10,10,10) in/out)
void rottmpgvit5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(1, kD5, a, b, c, t); }
// Index 1 is P, whose neighbouring components lie 3 doubles apart in tmpgvi.
void rottmpgvit6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(1, kD6, a, b, c, t); }
void rottmpgvit7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(1, kF7, a, b, c, t); }
// Index 2 is Q, with a stride of 3 * 10 = 30 doubles.
void rottmpgviu5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(2, kD5, a, b, c, t); }
void rottmpgviu6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(2, kD6, a, b, c, t); }
void rottmpgviu7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(2, kF7, a, b, c, t); }
// Index 3 is R, with a stride of 300 doubles; the counts are now nP, nQ, nS.
void rottmpgviv5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(3, kD5, a, b, c, t); }
void rottmpgviv6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(3, kD6, a, b, c, t); }
void rottmpgviv7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(3, kF7, a, b, c, t); }
// Index 4 is S, with a stride of 3000 doubles; the counts are nP, nQ, nR.
void rottmpgviw5(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(4, kD5, a, b, c, t); }
void rottmpgviw6(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(4, kD6, a, b, c, t); }
void rottmpgviw7(const int32_t* a, const int32_t* b, const int32_t* c, double* t) { rotate(4, kF7, a, b, c, t); }

}  // extern "C"
