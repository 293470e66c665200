// Projections of the dipole and polarizability derivatives on the normal
// modes, and the Lorentzian-broadened IR and Raman spectrum.
#include "vibration/intensities.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <source_location>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/units.hpp"
#include "vibration/intensities.h"

namespace vibration {
namespace {

using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

using foundation::kAmuInElectronMasses;
using foundation::kElectronMass;

constexpr double kAmu = kAmuInElectronMasses * kElectronMass;  // eV
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;

// t(j,m) = sum over the rows r of atoms with mass of deriv(r,m)/sqrt(m(r))
// times vibvec(p,j), p counting those rows in order (the packing of
// vibration()).  t is (3N, ncol).
std::vector<double> project(CVec matom, CMat deriv, CMat vibvec) {
  const int64_t n3 = deriv.extent(1), ncol = deriv.extent(2);
  std::vector<double> tv(static_cast<size_t>(n3 * ncol), 0.0);
  const Mat t(tv.data(), n3, ncol);
  int64_t p = 0;
  for (int64_t r = 1; r <= n3; ++r) {
    const double m = matom((r + 2) / 3);
    if (m == 0.0) continue;
    ++p;
    const double root = std::sqrt(m);
    for (int64_t c = 1; c <= ncol; ++c) {
      const double d = deriv(r, c) / root;
      for (int64_t j = 1; j <= n3; ++j) t(j, c) += d * vibvec(p, j);
    }
  }
  return tv;
}

// Area-normalised Lorentzian of FWHM 10 cm^-1 at distance d, times weight.
double band(double weight, double d) { return 2.0 * (weight / kPi) * 10.0 / (4.0 * d * d + 100.0); }

}  // namespace

void irintensity(CVec matom, double a0, CMat dmu, CMat vibvec, Vec irint) {
  const int64_t n3 = dmu.extent(1);
  const std::vector<double> pv = project(matom, dmu, vibvec);
  const CMat p(pv.data(), n3, 3);
  const double F = (1.0 / (a0 * a0)) * 6.460475117757461 * kAmuInElectronMasses * kElectronMass * 6022.045571385599;
  for (int64_t i = 1; i <= n3; ++i)
    irint(i) = (p(i, 1) * p(i, 1) + p(i, 2) * p(i, 2) + p(i, 3) * p(i, 3)) * 7016784.109880397 * F / 1.0e9;
}

void rmintensity(CVec matom, CMat dalpha, CMat vibvec, Vec rmact, Vec depol) {
  const int64_t n3 = dalpha.extent(1);
  const std::vector<double> tv = project(matom, dalpha, vibvec);
  const CMat t(tv.data(), n3, 9);
  for (int64_t j = 1; j <= n3; ++j) {
    const double xx = t(j, 1), zx = t(j, 3), xy = t(j, 4), yy = t(j, 5), yz = t(j, 8), zz = t(j, 9);
    const double a = (yy + xx + zz) / 3.0;
    const double g2 = 0.5 * ((yy - zz) * (yy - zz) + (xx - yy) * (xx - yy) + (zz - xx) * (zz - xx) +
                             6.0 * (yz * yz + xy * xy + zx * zx));
    rmact(j) = (45.0 * a * a + 7.0 * g2) * kAmu;
    depol(j) = rmact(j) > 1.0e-5 ? 3.0 * g2 / (45.0 * a * a + 4.0 * g2) : 0.0;
  }
}

void spectrum(int32_t linear, CVec vibeig, CVec irint, CVec rmact, double scalefac, int32_t npts, double kmin,
              double kmax, Mat bands) {
  if (npts < 1) return;
  for (int64_t p = 1; p <= npts; ++p)
    for (int k = 1; k <= 5; ++k) bands(k, p) = 0.0;
  const double h = npts > 1 ? (kmax - kmin) / (npts - 1) : 0.0;
  // Band centres of the vibrational modes; a mode without a positive
  // eigenvalue (imaginary, or a zero left by a ghost atom) has no band.
  std::vector<int64_t> modes;
  for (int64_t i = linear == 1 ? 6 : 7; i <= vibeig.extent(1); ++i)
    if (vibeig(i) > 0.0) modes.push_back(i);
  for (int64_t p = 1; p <= npts; ++p) {
    const double k = kmin + static_cast<double>(p - 1) * h;
    bands(1, p) = k;
    for (int64_t i : modes) {
      const double nu = std::sqrt(vibeig(i)) / kTwoPi * 1.0e8;
      bands(2, p) += band(irint(i), k - nu);
      bands(3, p) += band(rmact(i), k - nu);
      if (scalefac != 0.0) {
        bands(4, p) += band(irint(i), k - scalefac * nu);
        bands(5, p) += band(rmact(i), k - scalefac * nu);
      }
    }
  }
}

}  // namespace vibration

namespace {

void spectrum_shim(int32_t linear, const int32_t* natom, const double* vibeig, const double* irint,
                   const double* rmact, const double* scalefac, const int32_t* npts, const double* kmin,
                   const double* kmax, double* bands, std::source_location where = std::source_location::current()) {
  const int64_t n3 = 3 * int64_t{foundation::count_arg<"natom">(natom, where)};
  vibration::spectrum(linear, foundation::CVec(vibeig, n3), foundation::CVec(irint, n3), foundation::CVec(rmact, n3),
                      *scalefac, *npts, *kmin, *kmax,
                      foundation::Mat(bands, 5, foundation::count_arg<"npts">(npts, where)));
}

}  // namespace

void irintensity(const int32_t* natom_,   // in
                 const double* matom_,    // in (natom) eV
                 const double* a0_,       // in Bohr radius, angstrom
                 const double* dmu_,      // in (3N,3) e
                 const double* vibvec_,   // in (3N,3N)
                 double* irint_) {        // out (3N) km/mol
  const int64_t natom = foundation::count_arg<"natom">(natom_), n3 = 3 * natom;
  vibration::irintensity(foundation::CVec(matom_, natom), *a0_, foundation::CMat(dmu_, n3, 3),
                         foundation::CMat(vibvec_, n3, n3), foundation::Vec(irint_, n3));
}

void rmintensity(const int32_t* natom_,   // in
                 const double* matom_,    // in (natom) eV
                 const double* dalpha_,   // in (3N,9) angstrom^2
                 const double* vibvec_,   // in (3N,3N)
                 double* rmact_,          // out (3N) angstrom^4/amu
                 double* depol_) {        // out (3N)
  const int64_t natom = foundation::count_arg<"natom">(natom_), n3 = 3 * natom;
  vibration::rmintensity(foundation::CVec(matom_, natom), foundation::CMat(dalpha_, n3, 9),
                         foundation::CMat(vibvec_, n3, n3), foundation::Vec(rmact_, n3), foundation::Vec(depol_, n3));
}

void spectrum(const int32_t* linear,     // in 1 for a linear molecule
              const int32_t* natom,      // in
              const double* vibeig,      // in (3N) 1/angstrom^2
              const double* irint,       // in (3N) km/mol
              const double* rmact,       // in (3N) angstrom^4/amu
              const double* scalefac,    // in
              const int32_t* npts,       // in
              const double* kmin,        // in cm^-1
              const double* kmax,        // in cm^-1
              double* bands) {           // out (5,npts)
  spectrum_shim(*linear, natom, vibeig, irint, rmact, scalefac, npts, kmin, kmax, bands);
}

void spectruml(const int32_t* natom, const double* vibeig, const double* irint, const double* rmact,
               const double* scalefac, const int32_t* npts, const double* kmin, const double* kmax,
               double* bands) {  // as spectrum with linear = 1
  spectrum_shim(1, natom, vibeig, irint, rmact, scalefac, npts, kmin, kmax, bands);
}
