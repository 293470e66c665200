// C interface of the line-search arithmetic.
#include "foundation/host_arguments.hpp"
#include "scf/line_search.hpp"
#include "scf/scf.h"

namespace {

using Update = void (*)(int32_t, foundation::CMat, foundation::CMat, foundation::Mat);
using Fit = scf::QuadFit (*)(double, double, double, double, double);

// A count below zero becomes 0 columns, so no view gets a negative extent: -2 gives 0, 5 gives 5.
// The routine called still receives n as it was read.
int64_t columns(int32_t n) { return n > 0 ? n : 0; }

// The six direction routines share one signature, so f alone picks the formula. For the
// conjugate-gradient ones d must hold the previous direction on entry, since they build the new
// one from it in place.
void update(Update f, const int32_t* n_, const double* g_, const double* gold_, double* d_) {
  const int32_t n = foundation::count_arg<"n">(n_);
  const foundation::CMat g(g_, 3, columns(n)), gold(gold_, 3, columns(n));
  const foundation::Mat d(d_, 3, columns(n));
  f(n, g, gold, d);
}

// The inputs are read and the result is complete before either output is written, so step may
// share storage with an input. Both outputs are set even when the fit fails.
void fit(Fit f, const double* tol, const double* c, const double* E0, const double* E1, const double* E2,
         double* step, int32_t* ok) {
  const scf::QuadFit r = f(*tol, *c, *E0, *E1, *E2);
  *step = r.step;
  *ok = r.ok;
}

}  // namespace

extern "C" {

// xsave needs storage of its own: if it were x, the step would overwrite the geometry just saved.
void descent(const int32_t* n_,
             const double* d_,  // in (3,n)
             const double* s_,
             double* xsave_,    // out (3,n)
             double* x_) {      // in/out (3,n)
  const int32_t n = foundation::count_arg<"n">(n_);
  const double s = *s_;
  const foundation::CMat d(d_, 3, columns(n));
  const foundation::Mat xsave(xsave_, 3, columns(n)), x(x_, 3, columns(n));
  scf::descent(n, d, s, xsave, x);
}

void steepestdescent(const int32_t* n, const double* g, const double* gold, double* d) {
  update(scf::steepestdescent, n, g, gold, d);
}
void polakribiere(const int32_t* n, const double* g, const double* gold, double* d) {
  update(scf::polakribiere, n, g, gold, d);
}
void polakribiere_wreset(const int32_t* n, const double* g, const double* gold, double* d) {
  update(scf::polakribiere_wreset, n, g, gold, d);
}
void hestenesstiefel(const int32_t* n, const double* g, const double* gold, double* d) {
  update(scf::hestenesstiefel, n, g, gold, d);
}
void daiyuan(const int32_t* n, const double* g, const double* gold, double* d) {
  update(scf::daiyuan, n, g, gold, d);
}
void fletcherreeves(const int32_t* n, const double* g, const double* gold, double* d) {
  update(scf::fletcherreeves, n, g, gold, d);
}

// Energies 9, 4, 1 with c = 1 give curv = 2 + 18 - 16 = 4 and step = (27 + 1 - 16)/4 - 2 = 1, so
// the minimum lies at 3.
void findquadmin3rd(const double* tol, const double* c, const double* E0, const double* E1, const double* E2,
                    double* step, int32_t* ok) {
  fit(scf::findquadmin3rd, tol, c, E0, E1, E2, step, ok);
}
void findquadmin5th(const double* tol, const double* c, const double* E0, const double* E1, const double* E2,
                    double* step, int32_t* ok) {
  fit(scf::findquadmin5th, tol, c, E0, E1, E2, step, ok);
}
void findquadmin9th(const double* tol, const double* c, const double* E0, const double* E1, const double* E2,
                    double* step, int32_t* ok) {
  fit(scf::findquadmin9th, tol, c, E0, E1, E2, step, ok);
}
// With c = 0.8, equal energies and a positive tol, curv is 0: ok is 0 and step is 0.8/8 = 0.1.
void findquadmin17th(const double* tol, const double* c, const double* E0, const double* E1, const double* E2,
                     double* step, int32_t* ok) {
  fit(scf::findquadmin17th, tol, c, E0, E1, E2, step, ok);
}

}  // extern "C"
