/* Exchange-correlation functionals at one grid point (C interface).
   rec(8): rho_a, rho_b (1/A^3), grad rho_a, grad rho_b (1/A^4).  Potential
   routines write v(5): d f/d rho_a, d f/d rho_b (eV), d f/d gamma_aa,
   d f/d gamma_bb, d f/d gamma_ab (eV A^5).  Energy pieces write f (eV/A^3);
   a functional's energy routine writes e(3) = (xc, exchange, correlation). */
#ifndef VOD_GRID_FUNCTIONALS_H
#define VOD_GRID_FUNCTIONALS_H

#include "foundation/export.h"

/* Declares the exchange-correlation routines for callers that pass every argument by address. They
   come in pairs: a v_ routine writes the derivatives and the e_ routine of the same name writes
   the energy, both from the same point record. The exch and corr pieces take that record alone,
   while the xc functionals also take xfrac, which sets how the pieces are mixed. */
VOD_BEGIN_C
RUZEVOD_API void v_exch_s(const double* rec, double* v);
/* One double is enough behind e here and for the other exch and corr pieces; the e_xc_ routines
   further down need room for three. */
RUZEVOD_API void e_exch_s(const double* rec, double* e);
RUZEVOD_API void v_exch_b(const double* rec, double* v);
RUZEVOD_API void e_exch_b(const double* rec, double* e);
RUZEVOD_API void v_exch_pf(const double* rec, double* v);
RUZEVOD_API void e_exch_pf(const double* rec, double* e);
RUZEVOD_API void v_corr_lyp(const double* rec, double* v);
RUZEVOD_API void e_corr_lyp(const double* rec, double* e);
RUZEVOD_API void v_corr_op(const double* rec, double* v);
RUZEVOD_API void e_corr_op(const double* rec, double* e);
RUZEVOD_API void v_corr_vwn5(const double* rec, double* v);
RUZEVOD_API void e_corr_vwn5(const double* rec, double* e);
RUZEVOD_API void v_corr_vwn3(const double* rec, double* v);
RUZEVOD_API void e_corr_vwn3(const double* rec, double* e);
RUZEVOD_API void v_corr_pl(const double* rec, double* v);
RUZEVOD_API void e_corr_pl(const double* rec, double* e);
RUZEVOD_API void v_corr_gl(const double* rec, double* v);
RUZEVOD_API void e_corr_gl(const double* rec, double* e);
/* x, k and dk each point to two doubles: K and K' are returned for two x in one call. */
RUZEVOD_API void kofx_becke88(const double* x, double* k, double* dk);
RUZEVOD_API void kofx_pf(const double* x, double* k, double* dk);
/* All five arguments have the same type, so a call with two of them swapped still compiles; the
   order is x0, a, b, c, then the variable x. */
RUZEVOD_API double ecvwn(const double* x0, const double* a, const double* b, const double* c, const double* x);
RUZEVOD_API double ecdsh(const double* x0, const double* a, const double* b, const double* c, const double* x);
RUZEVOD_API void v_xc_svwn5(const double* rec, const double* xfrac, double* v);
/* e[0] already contains the other two, so they must not be added to it: exchange -0.5 and
   correlation -0.1 give e = (-0.6, -0.5, -0.1). */
RUZEVOD_API void e_xc_svwn5(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_svwn3(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_svwn3(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_spl(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_spl(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_sgl(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_sgl(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_blyp(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_blyp(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_bop(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_bop(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_pfop(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_pfop(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_b3lyp5(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_b3lyp5(const double* rec, const double* xfrac, double* e);
RUZEVOD_API void v_xc_b3lyp3(const double* rec, const double* xfrac, double* v);
RUZEVOD_API void e_xc_b3lyp3(const double* rec, const double* xfrac, double* e);
VOD_END_C

#endif
