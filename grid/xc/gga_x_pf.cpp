// PF gradient-corrected exchange: a gradient expansion of the exchange hole
// resummed into the factor
//   K(x) = (27 pi/10)/b (1 + (7/216) x^2/b),  b = (3/10)(6 pi^2)^(2/3) + x^2/72,
// whose K(0) equals Slater's and which falls off at large x.
#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/gga_exchange.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace xc {

struct PfFactor {
  static constexpr double kNum = 8.482300164692441;              // 27 pi/10
  static constexpr double kB0 = 4.557799872345596;               // (3/10)(6 pi^2)^(2/3)
  static constexpr double kC7 = 0.032407407407407406;            // 7/216
  static constexpr double kC72 = 0.013888888888888888;           // 1/72
  static constexpr double kC36 = 0.027777777777777776;           // 1/36
  static constexpr double kSlope = 0.5497787143782138;           // (27 pi/10)(7/108)
  static constexpr double kAtOne = 1.8685499462913557;           // K(1)
  static constexpr double kSlopeAtOne = 0.014871471661784772;    // K'(1)
  static constexpr double kMinusSlopeAtOne = 1.853678474629571;  // K(1) - K'(1)

  static FactorValue eval(double x) {
    const double b = kB0 + kC72 * x * x;
    return {(1.0 + kC7 * x * x / b) * (kNum / b),
            kSlope * x * (b - kC36 * x * x) / (b * b * b) - kNum * kC36 * x / (b * b)};
  }
};

}  // namespace xc

void kofx_pf(const double* x, double* k, double* dk) {
  for (int s = 0; s < 2; ++s) {
    const xc::FactorValue f = xc::PfFactor::eval(x[s]);
    k[s] = f.k;
    dk[s] = f.dk;
  }
}

const xc::PieceRoutines xc::kPfPiece = xc::routines_of<xc::GgaExchange<xc::PfFactor>>();

void e_exch_pf(const double* rec, double* e) { *e = xc::kPfPiece.e(xc::read_point(rec)); }
void v_exch_pf(const double* rec, double* v) { xc::kPfPiece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void kofx_pf(const double* x, double* k, double* dk) { grid::kofx_pf(x, k, dk); }
void e_exch_pf(const double* rec, double* e) { grid::e_exch_pf(rec, e); }
void v_exch_pf(const double* rec, double* v) { grid::v_exch_pf(rec, v); }
}
