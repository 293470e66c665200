// Partial charges and spin contamination of a converged density.
//   S (n,n) overlap; rho (n,n,2) spin densities (alpha, beta); corb (n,n,2)
//   orbitals of each spin by columns; the functions of atom A are
//   bfoff(A)+1 ... bfoff(A)+nbfatm(A).  Charges q_A = Zatom(A) - population_A
//   in elementary charges; an atom without functions has population 0.
// Serial; nothing is written to any file.
#pragma once

#include <cstdint>

namespace output {

// population_A = sum over mu on A of ((Pa+Pb) S)(mu,mu).
void mulliken(int32_t natom, const int32_t* zatom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
              const double* s, const double* rho, double* qmulliken);
// population_A = sum over mu on A of (S^1/2 (Pa+Pb) S^1/2)(mu,mu), S^1/2 from the
// eigenpairs of S.  Stops with "HOQRVD is failed in Lowdin. ILL = " and the
// status when the eigensolver fails.
void lowdin(int32_t natom, const int32_t* zatom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
            const double* s, const double* rho, double* qlowdin);
// w (n,n) = C(:,:,1)^T S C(:,:,2): overlaps of alpha with beta orbitals.
void rotatenorm(int32_t n, const double* s, const double* c, double* w);
// <S^2> = nbeta + Sz(Sz+1) - sum over occupied pairs of their squared overlap,
// and the exact Sz(Sz+1), Sz = (nalpha - nbeta)/2.
void calcs2uhf(int32_t nalpha, int32_t nbeta, int32_t n, const double* s, const double* corb, double& s2,
               double& s2exact);

}  // namespace output
