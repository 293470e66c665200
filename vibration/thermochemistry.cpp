// Partition-function thermochemistry of an ideal gas of rigid rotors with
// harmonic vibrations at 298.15 K and 101.325 kPa.
#include "vibration/thermochemistry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/host_arguments.hpp"
#include "foundation/units.hpp"
#include "vibration/thermochemistry.h"

namespace vibration {
namespace {

using foundation::CVec;
using foundation::Vec;

using foundation::kHbarC;

constexpr double kKT = foundation::kRoomKT;                        // eV at 298.15 K
constexpr double kKT15 = 1.5 * kKT;                                // eV
constexpr double kBoltzmann = kKT / foundation::kRoomTemperature;  // eV/K
constexpr double kPi = std::numbers::pi;
constexpr double kFourPi = 4 * kPi;
constexpr double kTwoPi3 = (2 * kPi) * (2 * kPi) * (2 * kPi);
constexpr double kTwoPiHbarC2 = 2 * kPi * kHbarC * kHbarC;         // eV²·Å²
constexpr double kHbarC3 = kHbarC * kHbarC * kHbarC;               // eV³·Å³
constexpr double kPiKT3 = kPi * kKT * kKT * kKT;                   // eV³
constexpr double kVolume = 40625.76045841282;                      // kT/p at 101.325 kPa, Å³

// Calls f(x) with x = e/kT for every vibrational mode with a positive
// eigenvalue.
template <class F>
void for_each_mode(int32_t linear, CVec vibeig, double scalefac, F f) {
  const double scale = scalefac == 0.0 ? 1.0 : scalefac;
  for (int64_t i = linear == 1 ? 6 : 7; i <= vibeig.extent(1); ++i)
    if (vibeig(i) > 0.0) f(std::sqrt(vibeig(i)) * kHbarC * scale / kKT);
}

}  // namespace

void center_mass(CVec matom, foundation::CMat xyz, Vec com) {
  double mass = 0.0;
  for (int64_t a = 1; a <= matom.extent(1); ++a) mass += matom(a);
  for (int k = 1; k <= 3; ++k) {
    double s = 0.0;
    for (int64_t a = 1; a <= matom.extent(1); ++a) s += matom(a) * xyz(k, a);
    com(k) = s / mass;
  }
}

// The forms with expm1 and exp(-x) equal the textbook ones and stay finite
// for modes far above kT.
void thermalenergy(int32_t linear, CVec vibeig, double scalefac, Vec etherm, Vec ctherm) {
  double evib = 0.0, cvib = 0.0;
  for_each_mode(linear, vibeig, scalefac, [&](double x) {
    evib += x * kKT / std::expm1(x);
    const double em1 = -std::expm1(-x);  // 1 - e^-x
    cvib += x * x * std::exp(-x) / (em1 * em1);
  });
  etherm(1) = kKT15;
  etherm(2) = linear == 1 ? kKT : kKT15;
  etherm(3) = evib;
  etherm(4) = kKT;
  ctherm(1) = 1.5;
  ctherm(2) = linear == 1 ? 1.0 : 1.5;
  ctherm(3) = cvib;
  ctherm(4) = 1.0;
}

void entropy(int32_t linear, int32_t sigma, double mtotal, CVec pmoment, CVec vibeig, double scalefac, Vec stherm) {
  const double qt = std::pow(mtotal * kKT / kTwoPiHbarC2, 1.5) * kVolume;
  stherm(1) = kBoltzmann * (std::log(qt) + 2.5);
  double B[3];
  for (int j = 0; j < 3; ++j) B[j] = kHbarC / (kFourPi * pmoment(j + 1));
  if (linear == 1) {
    const double qr = kKT / (2.0 * B[1] * kPi * kHbarC) / sigma;
    stherm(2) = kBoltzmann * (std::log(qr) + 1.0);
  } else {
    const double qr = std::sqrt(kPiKT3 / (B[0] * B[1] * B[2] * kHbarC3 * kTwoPi3)) / sigma;
    stherm(2) = kBoltzmann * (std::log(qr) + 1.5);
  }
  double svib = 0.0;
  for_each_mode(linear, vibeig, scalefac, [&](double x) { svib += x / std::expm1(x) - std::log1p(-std::exp(-x)); });
  stherm(3) = kBoltzmann * svib;
}

}  // namespace vibration

void center_mass(const int32_t* natom_,  // in
                 const double* matom_,   // in (natom) eV
                 const double* xyz_,     // in (3,natom) angstrom
                 double* com_) {         // out (3) angstrom
  // No atoms: no mass to divide by.
  const int64_t natom = foundation::count_arg<"natom", 1>(natom_);
  vibration::center_mass(foundation::CVec(matom_, natom), foundation::CMat(xyz_, 3, natom), foundation::Vec(com_, 3));
}

void thermalenergy(const int32_t* linear,    // in 1 for a linear molecule
                   const int32_t* natom_,    // in
                   const double* vibeig_,    // in (3N) 1/angstrom^2
                   const double* scalefac,   // in
                   double* etherm_,          // out (4) eV
                   double* ctherm_) {        // out (4) in k
  const int64_t n3 = 3 * int64_t{foundation::count_arg<"natom">(natom_)};
  vibration::thermalenergy(*linear, foundation::CVec(vibeig_, n3), *scalefac, foundation::Vec(etherm_, 4),
                           foundation::Vec(ctherm_, 4));
}

void entropy(const int32_t* linear,    // in 1 for a linear molecule
             const int32_t* sigma,     // in rotational symmetry number
             const int32_t* natom_,    // in
             const double* mtotal,     // in eV
             const double* pmoment_,   // in (3) eV*angstrom^2
             const double* vibeig_,    // in (3N) 1/angstrom^2
             const double* scalefac,   // in
             double* stherm_) {        // out (3) eV/K
  const int64_t n3 = 3 * int64_t{foundation::count_arg<"natom">(natom_)};
  // The rotational partition function is divided by sigma.
  vibration::entropy(*linear, foundation::count_arg<"sigma", 1>(sigma), *mtotal, foundation::CVec(pmoment_, 3),
                     foundation::CVec(vibeig_, n3), *scalefac, foundation::Vec(stherm_, 3));
}
