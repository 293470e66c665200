// C interface of the nuclear coupled-perturbed building blocks and of the
// dipole derivative.
#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "response/abi_binding.hpp"
#include "secondderiv/nuclear_cphf_blocks.hpp"
#include "secondderiv/secondderiv.h"

namespace {

namespace sd = secondderiv;
using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::count_arg;
using sd::CArr4;

// Direction-first (3,r,c) arrays.
CArr3 by3(const double* p, int64_t r, int64_t c) { return CArr3(p, 3, r, c); }
// Overload for arrays that are written; the constness of the caller's pointer picks between the
// two, so inputs stay read-only.
Arr3 by3(double* p, int64_t r, int64_t c) { return Arr3(p, 3, r, c); }
// Spin comes last, unlike the direction in by3, so each spin is one contiguous n by n block, as
// the offset n*n*(s-1) in the transforms assumes.
CArr3 spins(const double* p, int64_t n) { return CArr3(p, n, n, 2); }
CMat energies(const double* p, int64_t n) { return CMat(p, n, 2); }

}  // namespace

extern "C" {

// Scalars arrive by pointer and are turned into values before the call. The sd:: prefix is needed
// because this global function bears the name of the one it calls.
void projgradn(const int32_t* nbas, const double* P, const int32_t* spin, const double* M, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::projgradn(spins(P, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), by3(out, n, n));
}

void gradn2mo(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, const int32_t* nvir,
              const int32_t* nocc, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // nocc is read first because nvir is paired with n - no, the orbitals left over: virtual a is
  // column nocc + a of corb. With n = 10 and nocc = 4 that leaves 6.
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  sd::gradn2mo(spins(corb, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), nv, no, by3(out, nv, no));
}

void aofmat2mo(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, const int32_t* nvir,
               const int32_t* nocc, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  // The (nv,no) extents of out decide how many virtual and occupied columns enter the product; the
  // passed nv is not used for that.
  sd::aofmat2mo(spins(corb, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), nv, no, by3(out, nv, no));
}

void gradn2oc(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, const int32_t* nocc,
              double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n);
  // The (no,no) view is what limits the product to occupied orbitals, as the C++ routine ignores
  // its nocc argument.
  sd::gradn2oc(spins(corb, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), no, by3(out, no, no));
}

void mouai2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc,
              const double* U, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  // The roles are reversed against gradn2mo: the input is the small virtual-occupied block and the
  // output the full nbas by nbas matrix.
  sd::mouai2ao(spins(corb, n), foundation::index_arg<"spin">(spin, 2), nv, no, by3(U, nv, no), by3(out, n, n));
}

void make_fqp(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::make_fqp(spins(corb, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), by3(out, n, n));
}

void make_sqp(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // Runs the same product as make_fqp, so both results share one orbital order and can be combined
  // element by element in make_uqp.
  sd::make_sqp(spins(corb, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), by3(out, n, n));
}

void mo2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // M is indexed by orbitals and out by basis functions. Both have nbas entries per side, so the
  // extents cannot reveal a mix-up with make_fqp.
  sd::mo2ao(spins(corb, n), foundation::index_arg<"spin">(spin, 2), by3(M, n, n), by3(out, n, n));
}

void make_aovmat(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                 const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                 const int32_t* pq2i, const int32_t* bapairmap, const double* Vint,
                 const double* Q1, const double* Q2,          // in (3,n,n)
                 const double* dtmat, const double* dvmat,    // in (3,n,n), eV/angstrom
                 const double* dgmat,                         // in (3,n,n,2), eV/angstrom
                 double* V1, double* V2) {                    // out (3,n,n)
  // The same nbas sizes these views and goes into jk_set. The two must agree, because
  // constructjk_slices loops over the count in the integral set and skeleton_from_jk over the view
  // extents.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::make_aovmat(
      response::abi::jk_set(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
      by3(Q1, n, n), by3(Q2, n, n), by3(dtmat, n, n), by3(dvmat, n, n), CArr4(dgmat, 3, n, n, 2), by3(V1, n, n),
      by3(V2, n, n));
}

void make_aovmat_rhf(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp,
                     const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
                     const int32_t* pq2i, const int32_t* bapairmap, const double* Vint,
                     const double* Q,                          // in (3,n,n)
                     const double* dtmat, const double* dvmat,  // in (3,n,n)
                     const double* dgmat,                       // in (3,n,n,2), spin 1 read
                     double* V) {                               // out (3,n,n)
  // dgmat is viewed with both spins although one is used; spin is the last index, so spin 1
  // occupies the first 3 n n values.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::make_aovmat_rhf(
      response::abi::jk_set(nbas, NofPair, nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, pq2i, bapairmap, Vint),
      by3(Q, n, n), by3(dtmat, n, n), by3(dvmat, n, n), CArr4(dgmat, 3, n, n, 2), by3(V, n, n));
}

void make_aofmat(const int32_t* nbas, const double* V1, const double* V2, const double* J1, const double* K1,
                 const double* J2, const double* K2, double* F1, double* F2) {
  // J and K come ready-made, so no integral arguments are needed. The views get identical extents
  // because the C++ loop runs through them with one flat index.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::make_aofmat(by3(V1, n, n), by3(V2, n, n), by3(J1, n, n), by3(K1, n, n), by3(J2, n, n), by3(K2, n, n),
                  by3(F1, n, n), by3(F2, n, n));
}

void make_aofmat_rhf(const int32_t* nbas, const double* V, const double* J, const double* K, double* F) {
  // J must come from the density of one spin; the factor 2 in the C++ routine accounts for the
  // other.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::make_aofmat_rhf(by3(V, n, n), by3(J, n, n), by3(K, n, n), by3(F, n, n));
}

void symaddaouai(const int32_t* nbas, double* D) {
  // D is both input and output, so a caller who still needs the unsymmetrised matrix has to copy
  // it first.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::symaddaouai(by3(D, n, n));
}

void update_mouai(const int32_t* nbas, const double* eorb, const int32_t* spin, const int32_t* nvir,
                  const int32_t* nocc, const double* F, const double* Sv, const double* Uprev, const double* mix,
                  double* Unew) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // no also fixes where the virtual energies begin, since the energy of virtual a is read at nocc
  // + a.
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  sd::update_mouai(energies(eorb, n), foundation::index_arg<"spin">(spin, 2), nv, no, by3(F, nv, no), by3(Sv, nv, no),
                   by3(Uprev, nv, no), *mix, by3(Unew, nv, no));
}

void mouai1(const int32_t* nbas, const double* eorb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc,
            const double* F, const double* Sv, double* U) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n), nv = count_arg<"nvir">(nvir, n - no);
  // Needs no previous amplitudes, so it can supply the first Uprev for update_mouai.
  sd::mouai1(energies(eorb, n), foundation::index_arg<"spin">(spin, 2), nv, no, by3(F, nv, no), by3(Sv, nv, no),
             by3(U, nv, no));
}

void sqrdiff(const int32_t* nvir1, const int32_t* nocc1, const int32_t* nvir2, const int32_t* nocc2, const double* X1,
             const double* X2, const double* Y1, const double* Y2, double* r) {
  // Each spin has its own block sizes, since alpha and beta occupations can differ. A spin with no
  // occupied orbitals gives a block of size zero.
  const int64_t v1 = foundation::count_arg<"nvir1">(nvir1), o1 = foundation::count_arg<"nocc1">(nocc1);
  const int64_t v2 = foundation::count_arg<"nvir2">(nvir2), o2 = foundation::count_arg<"nocc2">(nocc2);
  *r = sd::sqrdiff(by3(X1, v1, o1), by3(X2, v2, o2), by3(Y1, v1, o1), by3(Y2, v2, o2));
}

void sqrdiff_rhf(const int32_t* nvir, const int32_t* nocc, const double* X, const double* Y, double* r) {
  const int64_t v = foundation::count_arg<"nvir">(nvir), o = foundation::count_arg<"nocc">(nocc);
  *r = sd::sqrdiff_rhf(by3(X, v, o), by3(Y, v, o));
}

void make_uqp(const int32_t* nbas, const double* eorb, const int32_t* spin, const double* F, const double* Sm,
              double* U) {
  // F and Sm must already be in the orbital basis, as make_fqp and make_sqp deliver them, because
  // each element is combined with the energies of orbitals p and q.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  sd::make_uqp(energies(eorb, n), foundation::index_arg<"spin">(spin, 2), by3(F, n, n), by3(Sm, n, n), by3(U, n, n));
}

void make_pqp(const int32_t* nbas, const int32_t* nocc, const double* Sm, const double* U, double* P) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // No spin is passed, so nocc has to be the count of the spin that Sm and U belong to; it alone
  // decides which case an element falls in.
  const int32_t no = count_arg<"nocc">(nocc, n);
  sd::make_pqp(no, by3(Sm, n, n), by3(U, n, n), by3(P, n, n));
}

void make_wqp(const int32_t* nbas, const int32_t* nocc, const double* eorb, const int32_t* spin, const double* F,
              const double* Sm, const double* U, double* W) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  const int32_t no = count_arg<"nocc">(nocc, n);
  // spin selects only the energy column, so F, Sm, U and nocc must be those of the same spin. U is
  // the full matrix, not the (nvir,nocc) block.
  sd::make_wqp(no, energies(eorb, n), foundation::index_arg<"spin">(spin, 2), by3(F, n, n), by3(Sm, n, n), by3(U, n, n),
               by3(W, n, n));
}

void make_eqp(const int32_t* nbas, const double* eorb, const int32_t* spin, const double* A, const double* B,
              double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // Each output element depends only on the same element of A and B, so out may reuse either
  // array.
  sd::make_eqp(energies(eorb, n), foundation::index_arg<"spin">(spin, 2), by3(A, n, n), by3(B, n, n), by3(out, n, n));
}

void make_epp(const int32_t* nbas, const double* eorb, const int32_t* spin, const double* A, const double* B,
              double* out) {
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // Only the diagonals are used, so out needs 3 n values, with the direction fastest, and not 3 n
  // n.
  sd::make_epp(energies(eorb, n), foundation::index_arg<"spin">(spin, 2), by3(A, n, n), by3(B, n, n),
               foundation::Mat(out, 3, n));
}

void grad_mu_ele(const int32_t* nbas,
                 const double* dipint,  // in (n,n,3), angstrom
                 const double* rho,     // in (n,n,2)
                 const double* dmmat,   // in (3,n,n,3)
                 const double* gdmtr,   // in (3,n,n,2), 1/angstrom
                 double* d) {           // out (3,3), e
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  // The last index of dipint and dmmat is the dipole component, extent 3, while that of rho and
  // gdmtr is the spin, extent 2; the helper spins therefore fits rho but not dipint.
  sd::grad_mu_ele(CArr3(dipint, n, n, 3), spins(rho, n), CArr4(dmmat, 3, n, n, 3), CArr4(gdmtr, 3, n, n, 2),
                  foundation::Mat(d, 3, 3));
}

void grad_mu_nuc(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, double* d) {
  (void)natom;  // not read
  const int32_t atom = count_arg<"iatom", 1>(iatom);
  // Only entry iatom, counted from 1, is read, so a view of that length is enough and natom is not
  // needed. For iatom = 3 it covers the first three charges.
  sd::grad_mu_nuc(atom, foundation::CIVec(Zatom, atom), foundation::Mat(d, 3, 3));
}

}  // extern "C"
