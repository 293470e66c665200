// Becke 88 exchange: Slater exchange with Becke's gradient correction,
//   K(x) = 2 C_slater + 2 beta x^2 / (1 + 6 beta x asinh x),  beta = 0.0042.
// A. D. Becke, Phys. Rev. A 38, 3098 (1988).
#include <cmath>

#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/gga_exchange.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace xc {

struct Becke88 {
  static constexpr double kZero = 1.8610514726982004;            // K(0) = 2 * 0.9305257363491002
  static constexpr double k2b = 0.0084, k6b = 0.0252, k4b = 0.0168;  // 2 beta, 6 beta, 4 beta
  static constexpr double k12b2 = 0.00021167999999999995;        // 12 beta^2 as 0.0042^2 * 12 rounds
  static constexpr double kAtOne = 1.8692689573160732;           // K(1)
  static constexpr double kSlopeAtOne = 0.01611317303958535;     // K'(1)
  static constexpr double kMinusSlopeAtOne = 1.8531557842764879; // K(1) - K'(1)

  static FactorValue eval(double x) {
    const double ash = std::asinh(x);
    const double d = 1.0 + k6b * x * ash;
    return {kZero + k2b * x * x / d, (k4b * x + k12b2 * x * x * (ash - x / std::sqrt(x * x + 1.0))) / (d * d)};
  }
};

}  // namespace xc

void kofx_becke88(const double* x, double* k, double* dk) {
  for (int s = 0; s < 2; ++s) {
    const xc::FactorValue f = xc::Becke88::eval(x[s]);
    k[s] = f.k;
    dk[s] = f.dk;
  }
}

const xc::PieceRoutines xc::kBecke88Piece = xc::routines_of<xc::GgaExchange<xc::Becke88>>();

void e_exch_b(const double* rec, double* e) { *e = xc::kBecke88Piece.e(xc::read_point(rec)); }
void v_exch_b(const double* rec, double* v) { xc::kBecke88Piece.v(xc::read_point(rec), v); }

}  // namespace grid

extern "C" {
void kofx_becke88(const double* x, double* k, double* dk) { grid::kofx_becke88(x, k, dk); }
void e_exch_b(const double* rec, double* e) { grid::e_exch_b(rec, e); }
void v_exch_b(const double* rec, double* v) { grid::v_exch_b(rec, v); }
}
