// Slater (Dirac) exchange of the spin-polarised uniform gas:
//   f = -C sum_s rho_s^(4/3),  C = (3/2)(3/(4 pi))^(1/3),  d f/d rho_s = -(4/3) C rho_s^(1/3).
// P. A. M. Dirac, Proc. Cambridge Phil. Soc. 26, 376 (1930); J. C. Slater,
// Phys. Rev. 81, 385 (1951).
#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

struct SlaterParams {
  double c = 0.9305257363491002;   // (3/2)(3/(4 pi))^(1/3), per spin
  double cv = 1.2407009817988002;  // (4/3) c
};
constexpr SlaterParams kSlater{};

// Needs only the point's cube roots.
struct Slater {
  xc::XcPoint p;
  explicit Slater(const xc::XcPoint& point) : p(point) {}
  double energy() const { return -kSlater.c * (p.ra13 * p.ra + p.rb13 * p.rb) * xc::kXcBohr * xc::kXcHartree; }
  void potential(double* v) const {
    v[0] = -kSlater.cv * p.ra13 * xc::kXcBohr * xc::kXcHartree;
    v[1] = -kSlater.cv * p.rb13 * xc::kXcBohr * xc::kXcHartree;
    v[2] = v[3] = v[4] = 0.0;
  }
};

}  // namespace

const xc::PieceRoutines xc::kSlaterPiece = xc::routines_of<Slater>();

void e_exch_s(const double* rec, double* e) { *e = xc::kSlaterPiece.e(xc::read_point(rec)); }
void v_exch_s(const double* rec, double* v) { xc::kSlaterPiece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void e_exch_s(const double* rec, double* e) { grid::e_exch_s(rec, e); }
void v_exch_s(const double* rec, double* v) { grid::v_exch_s(rec, v); }
}
