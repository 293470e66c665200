// Each piece's potential v(5) and energy density e at a point already read,
// from one evaluation of what the two share (the functionals' mixing reads
// the point once for all its pieces).
#pragma once

#include "grid/xc/xc_point.hpp"

namespace grid::xc {

using PieceBoth = void (*)(const XcPoint& p, double* v, double* e);

void both_exch_s(const XcPoint& p, double* v, double* e);
void both_exch_b(const XcPoint& p, double* v, double* e);
void both_exch_pf(const XcPoint& p, double* v, double* e);
void both_corr_lyp(const XcPoint& p, double* v, double* e);
void both_corr_op(const XcPoint& p, double* v, double* e);
void both_corr_vwn5(const XcPoint& p, double* v, double* e);
void both_corr_vwn3(const XcPoint& p, double* v, double* e);
void both_corr_pl(const XcPoint& p, double* v, double* e);
void both_corr_gl(const XcPoint& p, double* v, double* e);

}  // namespace grid::xc
