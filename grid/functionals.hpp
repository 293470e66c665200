// Exchange-correlation functionals at one grid point (C++ interface).
//
// rec: the point record (8 values: rho_a, rho_b, grad rho_a, grad rho_b; 1/A^3,
// 1/A^4).  A potential routine writes v(5) = d f/d rho_a, d f/d rho_b (eV),
// d f/d gamma_aa, d f/d gamma_bb, d f/d gamma_ab (eV A^5); an energy piece
// writes f (eV/A^3); a functional's energy routine writes e(3) = (exchange +
// correlation, exchange, correlation).  All are pure and thread-safe; a
// negative density is taken as zero, a non-finite record stops.
#pragma once

#include <string_view>

namespace grid {

using VxcRoutine = void (*)(const double* rec, const double* xfrac, double* v);
using ExcRoutine = void (*)(const double* rec, const double* xfrac, double* e);
// Both at once, from one evaluation of the point: the values of the two above.
using VexcRoutine = void (*)(const double* rec, const double* xfrac, double* v, double* e);

// Exchange pieces: Slater, Becke 88, PF; exchange factors K(x), K'(x) of two x.
void v_exch_s(const double* rec, double* v);
void e_exch_s(const double* rec, double* e);
void v_exch_b(const double* rec, double* v);
void e_exch_b(const double* rec, double* e);
void v_exch_pf(const double* rec, double* v);
void e_exch_pf(const double* rec, double* e);
void kofx_becke88(const double* x, double* k, double* dk);
void kofx_pf(const double* x, double* k, double* dk);

// Correlation pieces.
void v_corr_lyp(const double* rec, double* v);
void e_corr_lyp(const double* rec, double* e);
void v_corr_op(const double* rec, double* v);
void e_corr_op(const double* rec, double* e);
void v_corr_vwn5(const double* rec, double* v);
void e_corr_vwn5(const double* rec, double* e);
void v_corr_vwn3(const double* rec, double* v);
void e_corr_vwn3(const double* rec, double* e);
void v_corr_pl(const double* rec, double* v);
void e_corr_pl(const double* rec, double* e);
void v_corr_gl(const double* rec, double* v);
void e_corr_gl(const double* rec, double* e);
// The VWN interpolation formula F(x) of one parameter set and dF/dx.
double ecvwn(double x0, double a, double b, double c, double x);
double ecdsh(double x0, double a, double b, double c, double x);

// The functionals: exchange and correlation pieces mixed with xfrac.
void v_xc_svwn5(const double* rec, const double* xfrac, double* v);
void e_xc_svwn5(const double* rec, const double* xfrac, double* e);
void v_xc_svwn3(const double* rec, const double* xfrac, double* v);
void e_xc_svwn3(const double* rec, const double* xfrac, double* e);
void v_xc_spl(const double* rec, const double* xfrac, double* v);
void e_xc_spl(const double* rec, const double* xfrac, double* e);
void v_xc_sgl(const double* rec, const double* xfrac, double* v);
void e_xc_sgl(const double* rec, const double* xfrac, double* e);
void v_xc_blyp(const double* rec, const double* xfrac, double* v);
void e_xc_blyp(const double* rec, const double* xfrac, double* e);
void v_xc_bop(const double* rec, const double* xfrac, double* v);
void e_xc_bop(const double* rec, const double* xfrac, double* e);
void v_xc_pfop(const double* rec, const double* xfrac, double* v);
void e_xc_pfop(const double* rec, const double* xfrac, double* e);
void v_xc_b3lyp5(const double* rec, const double* xfrac, double* v);
void e_xc_b3lyp5(const double* rec, const double* xfrac, double* e);
void v_xc_b3lyp3(const double* rec, const double* xfrac, double* v);
void e_xc_b3lyp3(const double* rec, const double* xfrac, double* e);

// The routines a functional name selects (name compared as a blank-padded
// field, case-sensitive); null routines when the name is not accepted.
struct XcRoutines {
  VxcRoutine v;
  ExcRoutine e;
  VexcRoutine ve;
};
XcRoutines select_functional(std::string_view dfname);

}  // namespace grid
