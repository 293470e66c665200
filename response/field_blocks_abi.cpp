// C interface of the coupled-perturbed building blocks and iterations and of
// the Raman field products.
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "response/abi_binding.hpp"
#include "response/field.h"
#include "response/field_cphf.hpp"
#include "response/polarizability.hpp"

namespace {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using foundation::count_arg;
using response::CArr4;

// Views a host array as n by n by 3 with no copy of its own. The first index runs fastest, so each
// field direction is a contiguous block of n*n doubles. The constness of the pointer picks the
// overload: inputs become read-only views and outputs writable ones.
CArr3 by3(const double* p, int64_t n) { return CArr3(p, n, n, 3); }
Arr3 by3(double* p, int64_t n) { return Arr3(p, n, n, 3); }

}  // namespace

extern "C" {

// Both spins share the Coulomb sum Ja + Jb, while each subtracts only its own exchange, so
// swapping Ka and Kb would exchange the spins' exchange parts without any type error.
void makeaowmat(const int32_t* n_, const double* dipint, const double* Ja, const double* Ka, const double* Jb,
                const double* Kb, double* Wa, double* Wb) {
  const int64_t n = foundation::count_arg<"n">(n_);
  // The response:: qualifier matters in these wrappers: it selects the view-based routine, which
  // has the same name as the C entry.
  response::makeaowmat(by3(dipint, n), by3(Ja, n), by3(Ka, n), by3(Jb, n), by3(Kb, n), by3(Wa, n), by3(Wb, n));
}

// J and K belong to one spin's density; the factor 2 on J stands for the equal Coulomb part of the
// other spin.
void makeaowmat_rhf(const int32_t* n_, const double* dipint, const double* J, const double* K, double* W) {
  const int64_t n = foundation::count_arg<"n">(n_);
  response::makeaowmat_rhf(by3(dipint, n), by3(J, n), by3(K, n), by3(W, n));
}

void aowmat2mo(const int32_t* n_, const double* corb, const int32_t* s, const double* W, const int32_t* nvir,
               const int32_t* nocc, double* R) {
  const int64_t n = foundation::count_arg<"n">(n_);
  // nocc has to be read first, because the limit passed for nvir is what it leaves of the n
  // orbitals: with n = 7 and nocc = 5 that is 2.
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::aowmat2mo(CArr3(corb, n, n, 2), foundation::index_arg<"s">(s, 2), by3(W, n), nv, no, Arr3(R, nv, no, 3));
}

// X comes back unsymmetrised; symaddaokpp must follow to turn it into the response density.
void mokpp2ao(const int32_t* n_, const double* corb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
              const double* U, double* X) {
  const int64_t n = foundation::count_arg<"n">(n_);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::mokpp2ao(CArr3(corb, n, n, 2), foundation::index_arg<"s">(s, 2), nv, no, CArr3(U, nv, no, 3), by3(X, n));
}

// Works in place and must run once per X. With X(1,2) = 0.3 and X(2,1) = 0.1 both become 0.4; a
// second call would double them to 0.8.
void symaddaokpp(const int32_t* n_, double* X) { response::symaddaokpp(by3(X, foundation::count_arg<"n">(n_))); }

// With R = 0.6, e_i = -10 and e_a = 2 the undamped amplitude is 0.6/(-12) = -0.05; mix = 0.25 and
// Uold = 0.01 then give -0.0125 + 0.0075 = -0.005.
void umokpp(const int32_t* n_, const double* eorb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
            const double* R, const double* Uold, const double* mix, double* Unew) {
  const int64_t n = foundation::count_arg<"n">(n_);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::umokpp(CMat(eorb, n, 2), foundation::index_arg<"s">(s, 2), nv, no, CArr3(R, nv, no, 3),
                   CArr3(Uold, nv, no, 3), *mix, Arr3(Unew, nv, no, 3));
}

// Gives what umokpp gives at mix = 1. Applied to the block of the bare dipint, it is also the
// first search direction of the solve in field_cphf, which negates both R and the energy
// difference.
void makemokpp(const int32_t* n_, const double* eorb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
               const double* R, double* U) {
  const int64_t n = foundation::count_arg<"n">(n_);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::makemokpp(CMat(eorb, n, 2), foundation::index_arg<"s">(s, 2), nv, no, CArr3(R, nv, no, 3),
                      Arr3(U, nv, no, 3));
}

void sqdf(const int32_t* nvira, const int32_t* nocca, const int32_t* nvirb, const int32_t* noccb, const double* Uolda,
          const double* Uoldb, const double* Unewa, const double* Unewb, double* res) {
  // No basis size is passed here, so the four counts are read independently; they alone fix the
  // extents and must match those the amplitudes were stored with.
  const int64_t va = foundation::count_arg<"nvira">(nvira), oa = foundation::count_arg<"nocca">(nocca),
                vb = foundation::count_arg<"nvirb">(nvirb), ob = foundation::count_arg<"noccb">(noccb);
  *res = response::sqdf(CArr3(Uolda, va, oa, 3), CArr3(Uoldb, vb, ob, 3), CArr3(Unewa, va, oa, 3),
                        CArr3(Unewb, vb, ob, 3));
}

void sqdf_rhf(const int32_t* nvir, const int32_t* nocc, const double* Uold, const double* Unew, double* res) {
  const int64_t nv = foundation::count_arg<"nvir">(nvir), no = foundation::count_arg<"nocc">(nocc);
  *res = response::sqdf_rhf(CArr3(Uold, nv, no, 3), CArr3(Unew, nv, no, 3));
}

// Needs no occupied count, since the transform covers the full square of orbitals of spin s.
void make_wpq(const int32_t* n_, const double* corb, const int32_t* s, const double* W, double* E) {
  const int64_t n = foundation::count_arg<"n">(n_);
  response::make_wpq(CArr3(corb, n, n, 2), foundation::index_arg<"s">(s, 2), by3(W, n), by3(E, n));
}

// Applied to the E of make_wpq, this yields one spin's orbital-energy derivatives as an (n,3)
// array.
void pick_epp(const int32_t* n_, const double* A, double* e) {
  const int64_t n = foundation::count_arg<"n">(n_);
  response::pick_epp(by3(A, n), foundation::Mat(e, n, 3));
}

// The virtual counts follow from nbas, so mokppa holds (n - na)*na*3 values: 30 for n = 7 and na =
// 5. When cphf_fail is set to 1, all the output arrays are zero, so the flag must be tested before
// they are used.
void dervdmtr_hf_cphf(const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const int32_t* NofPair,
                      const int32_t* bapairmap, const int32_t* nshell, const int32_t* shltyp,
                      const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                      const int32_t* pq2i, const double* dipint, const double* Vint, const double* eorb,
                      const double* corb, double* mokppa, double* mokppb, double* dpdf, double* epq, double* ep,
                      int32_t* cphf_fail) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t na = count_arg<"nalpha">(nalpha, n), nb = count_arg<"nbeta">(nbeta, n);
  // jk_set takes bapairmap after pq2i, unlike the argument list above. The integer arrays share
  // one pointer type, so a swapped pair would still compile. The set must outlive the solve, whose
  // Fock builder holds it by reference.
  const response::StoredIntegrals in =
      response::abi::jk_set(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint);
  *cphf_fail = response::dervdmtr_hf_cphf(na, nb, in, by3(dipint, n), CMat(eorb, n, 2), CArr3(corb, n, n, 2),
                                          {Arr3(mokppa, n - na, na, 3), Arr3(mokppb, n - nb, nb, 3),
                                           Arr4(dpdf, n, n, 2, 3), Arr4(epq, n, n, 2, 3), Arr3(ep, n, 2, 3)});
}

// Solves with the spin 1 orbitals only, yet dpdf, epq and ep still need room for two spins,
// because both slots are filled with the same values.
void dervdmtr_cphf_rhf(const int32_t* nocc, const int32_t* nbas, const int32_t* NofPair, const int32_t* bapairmap,
                       const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
                       const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i,
                       const double* dipint, const double* Vint, const double* eorb, const double* corb, double* U,
                       double* dpdf, double* epq, double* ep, int32_t* cphf_fail) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const response::StoredIntegrals in =
      response::abi::jk_set(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint);
  const int32_t no = count_arg<"nocc">(nocc, n);
  *cphf_fail = response::dervdmtr_cphf_rhf(no, in, by3(dipint, n), CMat(eorb, n, 2), CArr3(corb, n, n, 2),
                                           Arr3(U, n - no, no, 3), Arr4(dpdf, n, n, 2, 3), Arr4(epq, n, n, 2, 3),
                                           Arr3(ep, n, 2, 3));
}

// The two terms coincide for d = e, so those blocks hold twice the plain product: one occupied
// orbital with amplitudes 0.5 and 0.2 gives 0.2.
void make_mokpkp(const int32_t* nvir, const int32_t* nocc, const double* U, double* Mkk) {
  const int64_t nv = foundation::count_arg<"nvir">(nvir), no = foundation::count_arg<"nocc">(nocc);
  response::make_mokpkp(nv, no, CArr3(U, nv, no, 3), Arr4(Mkk, nv, nv, 3, 3));
}

// Unlike make_mokpkp this needs nbas, as the energies of spin 2 start n elements into eorb.
void make_moekpkp(const int32_t* nbas, const double* eorb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
                  const double* U, double* Mekk) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::make_moekpkp(CMat(eorb, n, 2), foundation::index_arg<"s">(s, 2), nv, no, CArr3(U, nv, no, 3),
                         Arr4(Mekk, nv, nv, 3, 3));
}

// E is a single spin's (n,n,3) array. The epq of the solvers has the spin index before the
// direction, so its blocks must be gathered first: n*n elements in, it holds spin 2 of direction
// x, not direction y.
void make_moejkp(const int32_t* nbas, const int32_t* nvir, const int32_t* nocc, const double* U, const double* E,
                 double* Mejk) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::make_moejkp(nv, no, CArr3(U, nv, no, 3), by3(E, n), Arr4(Mejk, nv, no, 3, 3));
}

// M is square in the virtual orbitals here, so C_vir stands on both sides and nocc serves only to
// locate the virtual columns.
void mokpkp2ao(const int32_t* nbas, const double* corb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
               const double* Mkk, double* A) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::mokpkp2ao(CArr3(corb, n, n, 2), foundation::index_arg<"s">(s, 2), nv, no, CArr4(Mkk, nv, nv, 3, 3),
                      Arr4(A, n, n, 3, 3));
}

void moekpkp2ao(const int32_t* nbas, const double* corb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
                const double* Mekk, double* A) {
  // The energy weights are already inside Mekk, so the transform is the same. The unqualified name
  // resolves to the C entry above, which repeats the argument handling.
  mokpkp2ao(nbas, corb, s, nvir, nocc, Mekk, A);
}

// Mejk is virtual by occupied, so its half transform is not symmetric; the routine adds the
// transpose itself and no symaddaokpp step is needed.
void moejkp2ao(const int32_t* nbas, const double* corb, const int32_t* s, const int32_t* nvir, const int32_t* nocc,
               const double* Mejk, double* A) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  response::moejkp2ao(CArr3(corb, n, n, 2), foundation::index_arg<"s">(s, 2), nv, no, CArr4(Mejk, nv, no, 3, 3),
                      Arr4(A, n, n, 3, 3));
}

// Takes dpdf in the two-spin layout the solvers write, also after a closed-shell solve.
void polarizability(const int32_t* nbas, const double* dipint, const double* dpdf, double* polar) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  response::polarizability(by3(dipint, n), CArr4(dpdf, n, n, 2, 3), foundation::Mat(polar, 3, 3));
}

}  // extern "C"
