// C interface of the polarizability-derivative pieces.
#include <algorithm>
#include <source_location>

#include "foundation/host_arguments.hpp"
#include "secondderiv/raman_products.hpp"
#include "secondderiv/raman_terms.hpp"
#include "secondderiv/secondderiv.h"

namespace {

namespace sd = secondderiv;
using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using sd::Arr5;
using sd::CArr4;
using sd::CArr5;

// The extent 2 is fixed: corb is handed over whole, and the spin index given to op picks the
// coefficient block inside this view, so the caller must not offset the pointer to a spin.
CArr3 spins(const double* p, int64_t n) { return CArr3(p, n, n, 2); }

// The AO images: X (3,v,cols,3[,3]) -> out (3,n,n,3[,3]).
template <class Op>
void single(Op op, const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir,
            const int32_t* nocc, int64_t cols, const double* X, double* out,
            std::source_location where = std::source_location::current()) {
  // The default for where is evaluated at the call, so it names the place in the C entry point
  // rather than this template, and it is passed on to every argument reader.
  const int64_t n = foundation::count_arg<"nbas">(nbas, where);
  // nocc is read first because n - nocc goes into the reading of nvir: occupied and virtual
  // orbitals share the n columns of corb. With n = 10 and nocc = 4 the virtuals start at column 5
  // and at most 6 of them exist.
  const int32_t no = foundation::count_arg<"nocc">(nocc, n, where),
                nv = foundation::count_arg<"nvir">(nvir, n - no, where);
  // The views wrap the caller's memory, so X must hold 9 nvir cols elements and out 9 n n.
  op(spins(corb, n), foundation::index_arg<"spin">(spin, 2, where), nv, no, CArr4(X, 3, nv, cols, 3),
     Arr4(out, 3, n, n, 3));
}
// Same route as single for arrays with two field directions, giving nine trailing blocks instead
// of three. The transforms read only the X blocks with i <= j and copy each image to (j,i), so
// values of X stored for i > j have no effect.
template <class Op>
void pairs(Op op, const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir,
           const int32_t* nocc, int64_t cols, const double* X, double* out,
           std::source_location where = std::source_location::current()) {
  const int64_t n = foundation::count_arg<"nbas">(nbas, where);
  const int32_t no = foundation::count_arg<"nocc">(nocc, n, where),
                nv = foundation::count_arg<"nvir">(nvir, n - no, where);
  // X must hold 27 nvir cols elements and out 27 n n; all nine (i,j) blocks of out are filled.
  op(spins(corb, n), foundation::index_arg<"spin">(spin, 2, where), nv, no, CArr5(X, 3, nv, cols, 3, 3),
     Arr5(out, 3, n, n, 3, 3));
}

// A and B stay bare pointers because their shapes depend on the term number t; only out has a
// fixed shape, 27 elements.
void term(int32_t t, const int32_t* nbas, const double* A, const double* B, double* out) {
  sd::hf_ramanact(t, foundation::count_arg<"nbas">(nbas), A, B, Arr3(out, 3, 3, 3));
}
// Takes the same term numbers as term but goes to the restricted kernel, where A and B carry a
// single spin block.
void term_rhf(int32_t t, const int32_t* nbas, const double* A, const double* B, double* out) {
  sd::hf_ramanact_rhf(t, foundation::count_arg<"nbas">(nbas), A, B, Arr3(out, 3, 3, 3));
}

}  // namespace

extern "C" {

void make_mokpua(const int32_t* nvir, const int32_t* nocc, const double* UF, const double* UR, double* out) {
  // The readers run before the raw *nvir and *nocc below. The 64-bit copies serve as view extents,
  // while the kernel takes the 32-bit counts for its loops.
  const int64_t v = foundation::count_arg<"nvir">(nvir), o = foundation::count_arg<"nocc">(nocc);
  sd::make_mokpua(*nvir, *nocc, CArr3(UF, v, o, 3), CArr3(UR, 3, v, o), Arr4(out, 3, v, v, 3));
}

void make_mokpgn(const int32_t* nvir, const int32_t* nocc, const double* UF, const double* Soo, double* out) {
  const int64_t v = foundation::count_arg<"nvir">(nvir), o = foundation::count_arg<"nocc">(nocc);
  // Both the summed and the free index of Soo are occupied, so the second MO axis of out has
  // length nocc, not nvir.
  sd::make_mokpgn(*nvir, *nocc, CArr3(UF, v, o, 3), CArr3(Soo, 3, o, o), Arr4(out, 3, v, o, 3));
}

void make_moejkpua(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* UF, const double* E,
                   const double* UR, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas), v = foundation::count_arg<"nvir">(nvir),
                o = foundation::count_arg<"nocc">(nocc);
  // E keeps its full extent n although the kernel reads only p, q <= nocc, because n is the column
  // stride: with n = 10, E(2,3,2) lies at offset 1 + 2*10 + 100 = 121. This also means nocc must
  // not exceed nbas.
  sd::make_moejkpua(*nvir, *nocc, CArr3(UF, v, o, 3), CArr3(E, n, n, 3), CArr3(UR, 3, v, o),
                    Arr5(out, 3, v, v, 3, 3));
}

void make_moejkpgn(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* UF, const double* E,
                   const double* Soo, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas), v = foundation::count_arg<"nvir">(nvir),
                o = foundation::count_arg<"nocc">(nocc);
  // As in make_moejkpua, E is strided by the full n and read in its occupied corner; Soo has no
  // virtual rows, so its stride is nocc.
  sd::make_moejkpgn(*nvir, *nocc, CArr3(UF, v, o, 3), CArr3(E, n, n, 3), CArr3(Soo, 3, o, o),
                    Arr5(out, 3, v, o, 3, 3));
}

void make_moerkpkp(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* UF, const double* eqp,
                   double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas), v = foundation::count_arg<"nvir">(nvir),
                o = foundation::count_arg<"nocc">(nocc);
  // eqp has the displacement direction first, unlike E with its field direction last, so the two
  // (n,n) arrays cannot be exchanged.
  sd::make_moerkpkp(*nvir, *nocc, CArr3(UF, v, o, 3), CArr3(eqp, 3, n, n), Arr5(out, 3, v, v, 3, 3));
}

void mokpua2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc,
               const double* X, double* out) {
  // cols is nvir because both MO indices of X are virtual; it is read here, before single reads
  // the remaining arguments.
  single(sd::mokpua2ao, nbas, corb, spin, nvir, nocc, foundation::count_arg<"nvir">(nvir), X, out);
}

void mokpgn2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc,
               const double* X, double* out) {
  // cols is nocc: the right index of X is occupied, and the transform adds the transpose of each
  // AO matrix.
  single(sd::mokpgn2ao, nbas, corb, spin, nvir, nocc, foundation::count_arg<"nocc">(nocc), X, out);
}

void moejkpua2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir,
                 const int32_t* nocc, const double* X, double* out) {
  pairs(sd::moejkpua2ao, nbas, corb, spin, nvir, nocc, foundation::count_arg<"nvir">(nvir), X, out);
}

void moerkpkp2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir,
                 const int32_t* nocc, const double* X, double* out) {
  pairs(sd::moerkpkp2ao, nbas, corb, spin, nvir, nocc, foundation::count_arg<"nvir">(nvir), X, out);
}

void moejkpgn2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir,
                 const int32_t* nocc, const double* X, double* out) {
  // The only pair array with an occupied right index, hence nocc for cols.
  pairs(sd::moejkpgn2ao, nbas, corb, spin, nvir, nocc, foundation::count_arg<"nocc">(nocc), X, out);
}

// The suffix is the term number handed on. Each call yields one unscaled term; adding the terms
// and multiplying by kCoulomb, as polarizability_derivative does, is left to the caller.
void hf_ramanact_01(const int32_t* nbas, const double* A, const double* B, double* out) { term(1, nbas, A, B, out); }
void hf_ramanact_02(const int32_t* nbas, const double* A, const double* B, double* out) { term(2, nbas, A, B, out); }
void hf_ramanact_03(const int32_t* nbas, const double* A, const double* B, double* out) { term(3, nbas, A, B, out); }
void hf_ramanact_04(const int32_t* nbas, const double* A, const double* B, double* out) { term(4, nbas, A, B, out); }
void hf_ramanact_05(const int32_t* nbas, const double* A, const double* B, double* out) { term(5, nbas, A, B, out); }
void hf_ramanact_06(const int32_t* nbas, const double* A, const double* B, double* out) { term(6, nbas, A, B, out); }
void hf_ramanact_07(const int32_t* nbas, const double* A, const double* B, double* out) { term(7, nbas, A, B, out); }
void hf_ramanact_08(const int32_t* nbas, const double* A, const double* B, double* out) { term(8, nbas, A, B, out); }
void hf_ramanact_09(const int32_t* nbas, const double* A, const double* B, double* out) { term(9, nbas, A, B, out); }
void hf_ramanact_10(const int32_t* nbas, const double* A, const double* B, double* out) { term(10, nbas, A, B, out); }

// These restricted entries need no weight from the caller, since the kernel already counts the
// single spin twice.
void hf_ramanact_01_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(1, nbas, A, B, out);
}
void hf_ramanact_02_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(2, nbas, A, B, out);
}
void hf_ramanact_03_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(3, nbas, A, B, out);
}
void hf_ramanact_04_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(4, nbas, A, B, out);
}
void hf_ramanact_05_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(5, nbas, A, B, out);
}
void hf_ramanact_06_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(6, nbas, A, B, out);
}
void hf_ramanact_07_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(7, nbas, A, B, out);
}
void hf_ramanact_08_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(8, nbas, A, B, out);
}
void hf_ramanact_09_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(9, nbas, A, B, out);
}
void hf_ramanact_10_rhf(const int32_t* nbas, const double* A, const double* B, double* out) {
  term_rhf(10, nbas, A, B, out);
}

}  // extern "C"
