// Normal-mode and spectrum files, and the density-profile block.
#include "output/mode_files.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/array_view.hpp"
#include "foundation/elements.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/timestamp.hpp"
#include "output/c_args.hpp"
#include "output/formatter.hpp"
#include "output/mode_files.h"
#include "output/vibration_blocks.hpp"

namespace output {
namespace {

// Writes the vibration results and a density table as text. For the modes, xyz_frames makes one
// frame per vibration, taking the equilibrium positions from xyz and the displacements from the
// matching column of vibvec; write_xyz and write_xyzl differ only in how they choose the first
// mode. The spectrum and density writers print tables computed by the caller and derive nothing
// themselves. Mode and spectrum files are truncated on opening, whereas the density block is
// appended to what the file already holds. The C functions at the end unpack pointers and forward.
void xyz_frames(bool linear, int32_t natom, const int32_t* zatom, const double* xyz_, const double* vibeig,
                const double* vibvec_, std::string_view file) {
  const int64_t na = natom > 0 ? natom : 0;
  const int64_t n3 = 3 * na;
  // The leading columns are translations and rotations, five for a linear molecule and six
  // otherwise, so vibvec must be ordered with those first. Three atoms have 9 modes: 4 frames (6
  // to 9) if linear, 3 frames (7 to 9) if not.
  const int64_t first = linear ? 6 : 7;
  const foundation::CMat xyz(xyz_, 3, na);
  const foundation::CMat vibvec(vibvec_, n3, n3);
  TextFile out(file, FileStart::truncate);
  // The mode number is printed three columns wide, so more than 999 vibrations are not written.
  // For a nonlinear molecule 335 atoms give 1005 - 6 = 999 and pass, 336 give 1002 and are
  // skipped. The file has been truncated by then and stays empty.
  if (n3 - (first - 1) > 999) {
    foundation::timestamp(linear ? "Skip write_xyzL." : "Skip write_xyz.");
    return;
  }
  for (int64_t i = first; i <= n3; ++i) {
    out.put(Line().i0(na));
    // The square root of an eigenvalue in 1/Å² is an angular wavenumber in 1/Å; dividing by 2 pi
    // and multiplying by 1e8 Å per cm gives 1/cm. An eigenvalue of 1e-10 becomes 159.1549.
    // Numbering restarts at 1 for the first vibration.
    out.put(Line("Normal vibration").i(i - first + 1, 3).a("-th").f(signed_sqrt(vibeig[i - 1]) / (2 * std::numbers::pi) * 1.0e8, 12, 4)
                .a(" [1/cm]"));
    for (int64_t a = 1; a <= na; ++a) {
      Line line;
      line.a(foundation::chg2smb(zatom[a - 1]), 2);
      for (int k = 1; k <= 3; ++k) line.fc(xyz(k, a), 17, 10);
      // Rows of vibvec run x, y, z atom by atom, so y of atom 2 is row 5. The threshold 5e-11 is
      // half a unit of the tenth decimal printed here.
      for (int k = 1; k <= 3; ++k) line.f(zero_below(vibvec(3 * (a - 1) + k, i), 5.0e-11), 17, 10);
      out.put(line);
    }
  }
}

}  // namespace

// Any value of linear other than 1 is treated as nonlinear.
void write_xyz(int32_t linear, int32_t natom, const int32_t* zatom, const double* xyz, const double* vibeig,
               const double* vibvec, std::string_view file) {
  xyz_frames(linear == 1, natom, zatom, xyz, vibeig, vibvec, file);
}

void write_xyzl(int32_t natom, const int32_t* zatom, const double* xyz, const double* vibeig, const double* vibvec,
                std::string_view file) {
  xyz_frames(true, natom, zatom, xyz, vibeig, vibvec, file);
}

void write_spectrum(int32_t npoints, const double* bands_, std::string_view file) {
  const foundation::CMat bands(bands_, 5, npoints > 0 ? npoints : 0);
  TextFile out(file, FileStart::truncate);
  out.put("# IR absorption and Raman scattering spectra");
  out.put("#");
  out.put("#  where activities are convoluted by a Lorentzian with a width w=10 [cm^-1]");
  out.put("#    L(k) = 2/Pi*w/(4(k-k0)^2 + w^2)");
  out.put("#");
  out.put("#                         Harmonic frequencies                                  Scaled frequencies");
  out.put("#");
  out.put("#  k [cm^-1]    IR(k) [km/mol/cm^-1]    Raman(k) [A^4/amu/cm^-1]           IR(k)                  Raman(k) ");
  for (int32_t p = 1; p <= npoints; ++p) {
    Line line;
    line.f(bands(1, p), 10, 2);
    // The first gap is narrower than the others to follow the column headings. Columns 2 and 3 are
    // unscaled, 4 and 5 scaled.
    for (int k = 2; k <= 5; ++k) line.x(k == 2 ? 6 : 10).g(bands(k, p), 16, 6);
    out.put(line);
  }
}

// The total in column 1 of rho is printed as given, not summed from alpha and beta. With no points
// only the headings are appended.
void write_atom_density(int32_t npoints, const double* x, const double* rho_, std::string_view file) {
  const foundation::CMat rho(rho_, npoints > 0 ? npoints : 0, 3);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Electron density on the x-axis.  !!Note the rotational symmetry may be violated!!");
  out.put("#         x [A]               Total rho [A^-3]          alpha rho [A^-3]          beta rho  [A^-3]");
  // Free-form rows: four values with 17 significant digits, blank-separated.
  for (int32_t i = 1; i <= npoints; ++i)
    out.put(Line().x(1).es(x[i - 1], 24, 16, 3).x(1).es(rho(i, 1), 24, 16, 3).x(1).es(rho(i, 2), 24, 16, 3).x(1)
                .es(rho(i, 3), 24, 16, 3));
}

}  // namespace output

// C interface.

using output::file_arg;

void write_xyz(const int32_t* linear, const int32_t* natom, const int32_t* zatom, const double* xyz,
               const double* vibeig, const double* vibvec, const char* file) {
  // linear is read directly through its pointer; only natom goes through count_arg.
  output::write_xyz(*linear, foundation::count_arg<"natom">(natom), zatom, xyz, vibeig, vibvec, file_arg(file));
}
void write_xyzl(const int32_t* natom, const int32_t* zatom, const double* xyz, const double* vibeig,
                const double* vibvec, const char* file) {
  output::write_xyzl(foundation::count_arg<"natom">(natom), zatom, xyz, vibeig, vibvec, file_arg(file));
}
void write_spectrum(const int32_t* npoints, const double* bands, const char* file) {
  output::write_spectrum(foundation::count_arg<"npoints">(npoints), bands, file_arg(file));
}
void write_atom_density(const int32_t* npoints, const double* x, const double* rho, const char* file) {
  output::write_atom_density(foundation::count_arg<"npoints">(npoints), x, rho, file_arg(file));
}
