// IR intensities, Raman activities and the broadened vibrational spectrum.
// Masses are rest energies in eV (matom(N), 0 for a ghost atom); vibeig (3N)
// in 1/Å² and vibvec (3N,3N) as vibration() leaves them, rows packed over the
// atoms with a mass.
#pragma once

#include <cstdint>

#include "foundation/array_view.hpp"

namespace vibration {

// irint(i) in km/mol for every column i of vibvec: |sum_r dmu(r,:)/sqrt(m(r))
// vibvec(r',i)|^2 times 974.8647 km/mol per e^2/amu (the factor built from
// the Bohr radius a0 in Å).  dmu (3N,3) in e, rows per atom; the rows of
// atoms without mass are skipped and the others paired with the packed rows
// of vibvec.
void irintensity(foundation::CVec matom, double a0, foundation::CMat dmu, foundation::CMat vibvec,
                 foundation::Vec irint);

// Raman activity rmact(j) = (45 a^2 + 7 gamma^2) in Å⁴/amu and the
// depolarisation ratio depol(j) = 3 gamma^2 / (45 a^2 + 4 gamma^2) (0 when
// rmact <= 1e-5) of every column j of vibvec, with a and gamma^2 the
// isotropic part and anisotropy of the mass-weighted projection of dalpha
// (3N,9) in Å² (tensor elements in column-major order).  Rows as irintensity.
void rmintensity(foundation::CVec matom, foundation::CMat dalpha, foundation::CMat vibvec, foundation::Vec rmact,
                 foundation::Vec depol);

// bands(5,npts) on kmin..kmax cm^-1 (one point: kmin): the wave number, then
// the IR and Raman sums of area-normalised Lorentzians (FWHM 10 cm^-1) at the
// harmonic wave numbers, and the same at wave numbers times scalefac (left 0
// when scalefac = 0).  The sums run over the modes 7..3N (6..3N when linear
// = 1) whose vibeig is positive.
void spectrum(int32_t linear, foundation::CVec vibeig, foundation::CVec irint, foundation::CVec rmact, double scalefac,
              int32_t npts, double kmin, double kmax, foundation::Mat bands);

}  // namespace vibration
