// Free-atom analyses for a host that holds a converged single-atom SCF: the
// spin densities along the x axis, which level the 4s/5s orbital takes and
// whether it is occupied, and the radius 1/<1/r> of the outermost orbital.
//
// Shapes: S, h1, h2 (n,n); G, P, O (n,n,2) spin last (alpha first); the Fock
// matrix of spin s is h1 + h2 + G(:,:,s).  Lengths in angstrom, energies in eV.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "integrals/basis_view.hpp"

namespace library {

using foundation::Arr3;
using foundation::CArr3;
using foundation::CMat;
using foundation::CVec;
using foundation::Mat;

// out(i,:) = (rho_a + rho_b, rho_a, rho_b) at (x(i), 0, 0), in 1/angstrom^3.
// Basis functions are evaluated with pgf times ccoef (lmsh, kcntr, expnt,
// ccoef, sh2a, tp2pp of b are read).  One team of 8 threads, static split.
void plot_atom(CMat xyz, const integrals::BasisView& b, CArr3 P, CVec x, Mat out);

// occ(1,s) = 1 when the 4s (fourth-period metals, Z 21..29) or 5s (Z 39..47)
// orbital of spin s is occupied, occ(2,s) its level in ascending order; zero
// for every other element.  The fifth period needs "STO-3G", "3-21G" or
// "3-21GC".
void occupancy(foundation::CField basname, int32_t z, CMat S, CMat h1, CMat h2, CArr3 G, CArr3 P,
               foundation::IMat occ);

// O(:,:,s) = c c^T for the orbital N_s = nint(tr(P_s S)) of spin s in
// ascending energy; zero for a spin without electrons.
void outmostao(CMat S, CMat h1, CMat h2, CArr3 G, CArr3 P, Arr3 O);

// R(mu,nu) = <mu| 1/|r| |nu> with the operator at the origin, in 1/angstrom.
void calcrinv(CMat xyz, const integrals::BasisView& b, Mat R);

// 1 / tr(A B); +infinity when the trace is zero or n < 1.
double radius_imi(CMat A, CMat B);

}  // namespace library
