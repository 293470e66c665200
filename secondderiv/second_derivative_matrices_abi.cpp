// C interface of the second-derivative one-electron matrices and their
// dispatchers.
#include "foundation/host_arguments.hpp"
#include "secondderiv/second_derivative_matrices.hpp"
#include "secondderiv/secondderiv.h"

namespace {

namespace sd = secondderiv;

using PairDispatch = sd::Block (*)(int32_t, int32_t, int32_t, int32_t, const double*, double, const int32_t*,
                                   const double*, double, const int32_t*);

// Overwrites all nine elements, so the caller need not clear out first. The block routines behave
// differently: they add into out. The order is unchanged, so element i + 3j stays at the same
// index.
void store(const sd::Block& t, double* out) {
  for (int k = 0; k < 9; ++k) out[k] = t[k];
}

// Serves both pair integrals because their dispatchers share one signature. Atom indices and
// exponents are read through their pointers here, while A, B and the powers go on as pointers to
// three elements each.
void dispatch(PairDispatch f, const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q,
              const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
              const int32_t* lmnB, double* out) {
  store(f(*I, *J, *P, *Q, A, *a, lmnA, B, *b, lmnB), out);
}

}  // namespace

extern "C" {

void dxdxoverlapint(const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q, const double* A,
                    const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB,
                    double* out) {  // out (9)
  dispatch(sd::dxdxoverlapint, I, J, P, Q, A, a, lmnA, B, b, lmnB, out);
}

void dxdxkineeneint(const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q, const double* A,
                    const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB,
                    double* out) {  // out (9)
  dispatch(sd::dxdxkineeneint, I, J, P, Q, A, a, lmnA, B, b, lmnB, out);
}

void dxdxnuclattint(const int32_t* I, const int32_t* J, const int32_t* P, const int32_t* Q, const int32_t* K,
                    const double* A, const double* a, const int32_t* lmnA, const double* B, const double* b,
                    const int32_t* lmnB,
                    const double* C,  // in (3): position of nucleus K
                    double* out) {    // out (9)
  // Both K and C are needed: the blocks are chosen by comparing atom numbers, while the integral
  // itself uses the position. The extra two arguments keep this call out of dispatch.
  store(sd::dxdxnuclattint(*I, *J, *P, *Q, *K, A, *a, lmnA, B, *b, lmnB, C), out);
}

void scndmtrx(const int32_t* iatom_, const int32_t* jatom_, const int32_t* natom_, const int32_t* Zatom_,
              const double* xyz_, const int32_t* nbas_, const int32_t* nshell_, const int32_t* shltyp,
              const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
              const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
              const double* ccoef,
              double* S2_,    // out (9,nbas,nbas)
              double* T2_,    // out (9,nbas,nbas)
              double* V2_) {  // out (9,nbas,nbas)
  // The counts come first because natom bounds both atom indices below and nbas sizes the output
  // views.
  const int32_t natom = foundation::count_arg<"natom">(natom_), nbas = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_);
  const int32_t iatom = foundation::index_arg<"iatom">(iatom_, natom);
  const int32_t jatom = foundation::index_arg<"jatom">(jatom_, natom);
  const foundation::CIVec Zatom(Zatom_, natom);
  const foundation::CMat xyz(xyz_, 3, natom);
  // Seven of these tables are const int32_t* and three are const double*, so the compiler cannot
  // catch two swapped neighbours of the same type. Keep the argument order exactly as it is.
  const integrals::BasisView b =
      integrals::basis_view(nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  // Each output needs room for 9 * nbas * nbas doubles; with nbas = 10 that is 900 per matrix.
  const foundation::Arr3 S2(S2_, 9, nbas, nbas), T2(T2_, 9, nbas, nbas), V2(V2_, 9, nbas, nbas);
  sd::scndmtrx(iatom, jatom, natom, Zatom, xyz, nbas, b, S2, T2, V2);
}

}  // extern "C"
