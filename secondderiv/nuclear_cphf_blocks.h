/* Building blocks of the nuclear coupled-perturbed Hartree-Fock response of
   one atom A, and the dipole derivative.  n = nbas; spin = 1 (alpha) or 2
   (beta) picks corb(:,:,spin) (n,n,2) and eorb(:,spin) (n,2) [eV]; occupied
   orbitals 1..nocc, virtual a = orbital nocc+a.  The displacement direction k
   is the first index: AO and MO matrices (3,n,n), virtual-occupied blocks
   (3,nvir,nocc), occupied blocks (3,nocc,nocc).  The J/K set (NofPair ..
   Vint) is that of constructjk. */
#ifndef VOD_SECONDDERIV_NUCLEAR_CPHF_BLOCKS_H
#define VOD_SECONDDERIV_NUCLEAR_CPHF_BLOCKS_H

#include "foundation/export.h"

VOD_BEGIN_C

/* out(k) = P_s M(k) P_s, P (n,n,2). */
RUZEVOD_API void projgradn(const int32_t* nbas, const double* P, const int32_t* spin, const double* M, double* out);
/* out(k,a,i) = c_{nocc+a}^T M(k) c_i. */
RUZEVOD_API void gradn2mo(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, const int32_t* nvir, const int32_t* nocc, double* out);
RUZEVOD_API void aofmat2mo(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, const int32_t* nvir, const int32_t* nocc, double* out);
/* out(k,i,j) = c_i^T M(k) c_j, i, j occupied. */
RUZEVOD_API void gradn2oc(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, const int32_t* nocc, double* out);
/* out(k) = C_v U(k) C_o^T. */
RUZEVOD_API void mouai2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* U, double* out);
/* out(k) = C^T M(k) C. */
RUZEVOD_API void make_fqp(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, double* out);
RUZEVOD_API void make_sqp(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, double* out);
/* out(k) = C M(k) C^T. */
RUZEVOD_API void mo2ao(const int32_t* nbas, const double* corb, const int32_t* spin, const double* M, double* out);

/* V_s(k) = dtmat(k) + dvmat(k) - (J[Q_1(k)] + J[Q_2(k)] - K[Q_s(k)]) + dgmat(k,:,:,s); dgmat (3,n,n,2). */
RUZEVOD_API void make_aovmat(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* Q1, const double* Q2, const double* dtmat, const double* dvmat, const double* dgmat, double* V1, double* V2);
/* V(k) = dtmat(k) + dvmat(k) - (2 J[Q(k)] - K[Q(k)]) + dgmat(k,:,:,1). */
RUZEVOD_API void make_aovmat_rhf(const int32_t* nbas, const int32_t* NofPair, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* bapairmap, const double* Vint, const double* Q, const double* dtmat, const double* dvmat, const double* dgmat, double* V);
/* F_1 = V_1 + J_1 + J_2 - K_1, F_2 = V_2 + J_1 + J_2 - K_2. */
RUZEVOD_API void make_aofmat(const int32_t* nbas, const double* V1, const double* V2, const double* J1, const double* K1, const double* J2, const double* K2, double* F1, double* F2);
/* F = V + 2J - K. */
RUZEVOD_API void make_aofmat_rhf(const int32_t* nbas, const double* V, const double* J, const double* K, double* F);
/* D(k) <- D(k) + D(k)^T. */
RUZEVOD_API void symaddaouai(const int32_t* nbas, double* D);

/* Unew = mix (F - e_i Sv)/(e_i - e_a) + (1 - mix) Uprev. */
RUZEVOD_API void update_mouai(const int32_t* nbas, const double* eorb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* F, const double* Sv, const double* Uprev, const double* mix, double* Unew);
/* U = (F - e_i Sv)/(e_i - e_a). */
RUZEVOD_API void mouai1(const int32_t* nbas, const double* eorb, const int32_t* spin, const int32_t* nvir, const int32_t* nocc, const double* F, const double* Sv, double* U);
/* r = sum (X_1 - Y_1)^2 + sum (X_2 - Y_2)^2; an empty spin adds nothing. */
RUZEVOD_API void sqrdiff(const int32_t* nvir1, const int32_t* nocc1, const int32_t* nvir2, const int32_t* nocc2, const double* X1, const double* X2, const double* Y1, const double* Y2, double* r);
RUZEVOD_API void sqrdiff_rhf(const int32_t* nvir, const int32_t* nocc, const double* X, const double* Y, double* r);

/* U(k,p,q) = (F - e_q Sm)/(e_q - e_p) for p /= q, -Sm(k,p,p)/2 on the diagonal. */
RUZEVOD_API void make_uqp(const int32_t* nbas, const double* eorb, const int32_t* spin, const double* F, const double* Sm, double* U);
/* P_ij = -Sm(k,j,i); P_ai = P_ia = U(k,a,i); virtual-virtual 0. */
RUZEVOD_API void make_pqp(const int32_t* nbas, const int32_t* nocc, const double* Sm, const double* U, double* P);
/* W_ij = F(k,j,i) - (e_i + e_j) Sm(k,j,i); W_ai = W_ia = e_i U(k,a,i); virtual-virtual 0. */
RUZEVOD_API void make_wqp(const int32_t* nbas, const int32_t* nocc, const double* eorb, const int32_t* spin, const double* F, const double* Sm, const double* U, double* W);
/* out(k,p,q) = A(k,p,q) - (e_p + e_q) B(k,p,q)/2. */
RUZEVOD_API void make_eqp(const int32_t* nbas, const double* eorb, const int32_t* spin, const double* A, const double* B, double* out);
/* out(k,p) = A(k,p,p) - e_p B(k,p,p), out (3,n). */
RUZEVOD_API void make_epp(const int32_t* nbas, const double* eorb, const int32_t* spin, const double* A, const double* B, double* out);

/* d(k,c) = -sum [(gdmtr(k,:,:,1) + gdmtr(k,:,:,2)) dipint(:,:,c) + (rho_1 + rho_2) dmmat(k,:,:,c)] [e];
   dipint (n,n,3), rho (n,n,2), dmmat (3,n,n,3), gdmtr (3,n,n,2), d (3,3). */
RUZEVOD_API void grad_mu_ele(const int32_t* nbas, const double* dipint, const double* rho, const double* dmmat, const double* gdmtr, double* d);
/* d = Zatom(iatom) on the diagonal, 0 elsewhere; natom is not read. */
RUZEVOD_API void grad_mu_nuc(const int32_t* iatom, const int32_t* natom, const int32_t* Zatom, double* d);

VOD_END_C

#endif
