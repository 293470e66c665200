// C interface of the derivative one-electron matrices and their dispatchers.
#include "foundation/host_arguments.hpp"
#include "gradient/gradient.h"
#include "gradient/one_electron_derivatives.hpp"

namespace {

namespace gr = gradient;

using PairDispatch = gr::Triple (*)(int32_t, int32_t, int32_t, const double*, double, const int32_t*, const double*,
                                    double, const int32_t*);

// Turns the by-reference arguments of the C interface into the by-value call shared by the five
// two-centre dispatchers. Every scalar pointer is dereferenced directly, so each must point to a
// value. I, P and Q are only compared with one another further on, so they need consistent
// numbering but no particular range.
void dispatch(PairDispatch f, const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a,
              const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out) {
  const gr::Triple t = f(*I, *P, *Q, A, *a, lmnA, B, *b, lmnB);
  // The result is complete in t before out is touched, so writing out cannot disturb the inputs of
  // the calculation.
  for (int c = 0; c < 3; ++c) out[c] = t[c];
}

}  // namespace

extern "C" {

void dxoverlapint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a,
                  const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out) {
  // The gr:: prefix matters: without it the name would mean this C entry, whose signature does not
  // fit PairDispatch.
  dispatch(gr::dxoverlapint, I, P, Q, A, a, lmnA, B, b, lmnB, out);
}
// The value carries no kHbar2OverMe factor; gradmtrx applies that one when it fills dtmat.
void dxkineeneint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a,
                  const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out) {
  dispatch(gr::dxkineeneint, I, P, Q, A, a, lmnA, B, b, lmnB, out);
}
// out runs over the displacement directions of the atom, while the letter before "int" names the
// moment component, here x.
void dx_xint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a,
             const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out) {
  dispatch(gr::dx_xint, I, P, Q, A, a, lmnA, B, b, lmnB, out);
}
void dx_yint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a,
             const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out) {
  dispatch(gr::dx_yint, I, P, Q, A, a, lmnA, B, b, lmnB, out);
}
void dx_zint(const int32_t* I, const int32_t* P, const int32_t* Q, const double* A, const double* a,
             const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB, double* out) {
  dispatch(gr::dx_zint, I, P, Q, A, a, lmnA, B, b, lmnB, out);
}

// Has its own body because K and C do not fit the PairDispatch signature. K serves only to decide
// whether the nucleus is on I, and its position comes solely from C, so the caller must keep the
// two consistent. The nuclear charge, kCoulomb and the minus sign are not included; a host that
// wants an energy derivative applies them as gradmtrx does.
void dxnuclattint(const int32_t* I, const int32_t* P, const int32_t* Q, const int32_t* K, const double* A,
                  const double* a, const int32_t* lmnA, const double* B, const double* b, const int32_t* lmnB,
                  const double* C,  // in (3): position of nucleus K
                  double* out) {    // out (3)
  const gr::Triple t = gr::dxnuclattint(*I, *P, *Q, *K, A, *a, lmnA, B, *b, lmnB, C);
  for (int c = 0; c < 3; ++c) out[c] = t[c];
}

void gradmtrx(const int32_t* iatom_, const int32_t* natom_, const int32_t* Zatom_, const double* xyz_,
              const int32_t* nbas_, const int32_t* nshell_, const int32_t* shltyp, const int32_t* sh2a,
              const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
              const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
              double* dsmat_,    // out (3,nbas,nbas)
              double* dtmat_,    // out (3,nbas,nbas)
              double* dvmat_,    // out (3,nbas,nbas)
              double* dmmat_) {  // out (3,nbas,nbas,3)
  // The counts come first because natom limits iatom and all three size the views built below.
  const int32_t natom = foundation::count_arg<"natom">(natom_), nbas = foundation::count_arg<"nbas">(nbas_),
                nshell = foundation::count_arg<"nshell">(nshell_);
  const int32_t iatom = foundation::index_arg<"iatom">(iatom_, natom);
  const foundation::CIVec Zatom(Zatom_, natom);
  const foundation::CMat xyz(xyz_, 3, natom);
  const integrals::BasisView b =
      integrals::basis_view(nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  // These views write straight into the caller's arrays, so nothing is copied back afterwards.
  // With nbas = 10 each of the three must hold 3*10*10 = 300 doubles, and dmmat 900.
  const foundation::Arr3 dsmat(dsmat_, 3, nbas, nbas), dtmat(dtmat_, 3, nbas, nbas), dvmat(dvmat_, 3, nbas, nbas);
  const foundation::Arr4 dmmat(dmmat_, 3, nbas, nbas, 3);
  gr::gradmtrx(iatom, natom, Zatom, xyz, nbas, b, dsmat, dtmat, dvmat, dmmat);
}

}  // extern "C"
