// The two-site, two-electron model (hydrogen-molecule type): one atomic
// orbital on each of two equivalent sites, orthogonalised; one- and
// two-electron integrals over the two site orbitals; closed formulas for the
// restricted, broken-symmetry (spin-density-wave) and two-configuration CI
// energies; and spin-density-wave start densities for an SCF run.
//
// The first n/2 basis functions belong to site 1, the next ones to site 2.
// Shapes: C (n,2) site orbitals as columns; h (2,2); w (2,2,2,2) with
// w(p,q,r,s) = (pq|rs); S, T, Vne (n,n); D, P (n,n,2).  Energies in eV.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"

namespace library {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;
using CArr4 = foundation::View<const double, 4>;

// Stops unless 1 <= na <= n/2: the atomic orbital of na functions must fit
// into the functions of one site.  `routine` names the caller in the message.
void check_site_orbital(int64_t na, int64_t n, const char* routine);

// C(1..na,1) = C(n/2+1..n/2+na,2) = c, the rest 0, then orthogonalize.
// Stops unless 1 <= na <= n/2.
void makeao(CVec c, CMat S, Mat C);
// Three sweeps of c1 -= (s12/2) c2, c2 -= (s12/2) c1 (from the old columns),
// each column then normalised with S.
void orthogonalize(CMat S, Mat C);
void normalize(CMat S, Mat C);

// h(p,q) = C(:,p)^T (T + Vne) C(:,q).
void calckfg(CMat C, CMat T, CMat Vne, Mat h);
// w from the stored integrals Vint(NofPair, NofPair/2+1); a basis pair that
// the screening dropped (bapairmap 0) counts as a zero integral.
void calcomega(CMat C, int32_t NofPair, foundation::CIVec bapairmap, CMat Vint, Arr4 w);
// w from every ordered shell quartet.
void calcomega_direct(CMat xyz, const integrals::BasisView& b, CMat C, Arr4 w);

struct ModelEnergies {
  double W[2];   // orbital energies of sigma and sigma*
  double X[3];   // F = h12 + (12|11), K = (12|12), I = ((11|11) - (11|22))/2
  double t;      // stationary mixing 2c/(1+c^2) of the broken-symmetry determinant
  double Ehf, Esdw, Eci;
};
ModelEnergies lcao_hf(CMat h, CArr4 w);

// Spin-density-wave start from the atomic orbital: alpha c on site 1 and
// cmix c on site 2, beta the mirror image, both normalised; P = e(1,s) D.
void makesdw(CMat e, CVec c, CMat S, double cmix, Arr3 D, Arr3 P);
// Orbitals and levels of the broken-symmetry determinant with m = q1/(q2+q3):
// alpha N phi1 + M phi2, beta M phi1 + N phi2.  Stops unless |m| <= 1
// (up to rounding of 1e-12).
void splevel_sdw(CMat C, CMat h, CArr4 w, const double* q, Mat eorb, Arr3 corb);
// D(:,:,s) = c c^T, P(:,:,s) = e(1,s) c c^T with c the first orbital of spin s.
void wavetorho(CMat e, CArr3 orbitals, Arr3 D, Arr3 P);

}  // namespace library
