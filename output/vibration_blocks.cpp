// Vibration, thermochemistry and other late result blocks.
#include "output/vibration_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/array_view.hpp"
#include "foundation/elements.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/units.hpp"
#include "output/c_args.hpp"
#include "output/formatter.hpp"
#include "output/vibration_blocks.h"

namespace output {
namespace {

using foundation::kAmuInElectronMasses;
using foundation::kElectronMass;
using foundation::kHbarC;
using foundation::kKcalPerMol;
using foundation::kKJPerMol;

// Appends the late result blocks to the output file: Hessian, vibrational tables, thermochemistry,
// rotation, polarizability, cautions and coordinates. Each writer opens the file by name in append
// mode, so the order of calls is the order of the blocks. The linear and general entry points
// share one body, vibration(), vibtemp() or inertia(), chosen by a flag. Eigenvalues arrive as
// (omega/c)^2 in 1/A^2, with the translations and rotations in front of the vibrations.
// vibration() also returns the zero-point energy, which write_thermal takes as an input. The C
// functions at the end unpack pointers and forward.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFourPi = 4 * std::numbers::pi;
constexpr double kKT = foundation::kRoomKT;              // eV
constexpr double kRoomT = foundation::kRoomTemperature;  // K

// The root of eig is omega/c in 1/A, division by 2 pi gives the wave number, and 1.0e8 turns 1/A
// into 1/cm. An eigenvalue of 1.0e-10 gives 1.0e-5 / 6.28319 * 1.0e8, about 159.15 1/cm. Imaginary
// modes come out negative.
double wave_number(double eig) { return signed_sqrt(eig) / kTwoPi * 1.0e8; }

// The vibrational modes of a molecule: first .. 3N, printed in at most
// `max_rows` rows of 12.
struct Modes {
  int64_t first;     // 7, or 6 for a linear molecule
  int64_t last;      // 3N
  // The cap limits the tables to 36 modes, or 24 for a linear molecule. Modes beyond it are not
  // printed but still count in the zero-point energy.
  int max_rows;      // 3, or 2 for a linear molecule
};

// Mode rows "#" + F12.4 values of f(mode): row 1 always, row r > 1 when more
// than 12(r-1) vibrational modes exist.
template <class F>
void mode_rows(TextFile& out, const Modes& m, F value) {
  // For a single atom this is negative; the first row is then written as a bare "#".
  const int64_t nvib = m.last - m.first + 1;
  for (int r = 0; r < m.max_rows; ++r) {
    // Seven atoms in a non-linear molecule have 15 vibrations, so a second row follows with modes
    // 19 to 21. Six atoms have 12, and one row is enough.
    if (r > 0 && nvib <= 12 * r) break;
    Line line("#");
    const int64_t lo = m.first + 12 * r;
    for (int64_t i = lo; i <= std::min(m.last, lo + 11); ++i) line.f(value(i), 12, 4);
    out.put(line);
  }
}

// hartree is the size of one hartree in eV, so the division yields atomic units. ev_text is passed
// in because its spacing differs between the linear and the general layout.
void zpve_line(TextFile& out, double zpve, double hartree, std::string_view ev_text) {
  out.put(Line("#  ZPVE = ").f(zpve, 10, 7).a(ev_text).f(zpve / hartree, 11, 8).a(" [a.u] = ")
              .f(zpve * kKJPerMol, 10, 6).a(" [kJ/mol] = ").f(zpve * kKcalPerMol, 10, 6).a(" [kcal/mol]"));
}

// Returns the scaled zero-point energy when scalefac is nonzero and the harmonic one otherwise.
// The caller gets the value of the last ZPVE line written.
double vibration(bool linear, int32_t natom, const double* vibeig, const double* irint, const double* rmact,
                 const double* depol, double scalefac, double hartree, std::string_view file) {
  // Widened before the multiplication, so 3N cannot overflow for a large natom.
  const int64_t n3 = 3 * int64_t{natom};
  // A non-linear molecule of three atoms has modes 7 to 9; a linear one has 6 to 9.
  const Modes m{linear ? 6 : 7, n3, linear ? 2 : 3};
  const std::string_view ev_text = linear ? " [eV] = " : " [eV] =";
  // Wraps a zero-based array as a function of the one-based mode number that mode_rows passes.
  auto at = [](const double* v) { return [v](int64_t i) { return v[i - 1]; }; };
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Eigenvalues NOT corresponding to vibration [1/cm^2] (should be small)");
  // Holds the six leading eigenvalues, or five for a linear molecule, and fewer if there are not
  // that many coordinates.
  Line eig("#");
  // vibeig is (omega/c)^2 in 1/A^2; the label's unit is (omega/2 pi c)^2 in 1/cm^2.
  for (int64_t i = 1; i <= std::min(m.first - 1, n3); ++i) eig.es(vibeig[i - 1] * 1.0e16 / (kTwoPi * kTwoPi), 12, 3);
  out.put(eig);
  out.put("#");
  out.put("# Harmonic frequencies (wave-number of electromagnetic wave) [1/cm]");
  mode_rows(out, m, [vibeig](int64_t i) { return wave_number(vibeig[i - 1]); });
  // A factor of exactly zero means no scaling was asked for, so the scaled table is left out.
  if (scalefac != 0.0) {
    out.put("#");
    out.put(Line("# Scaled frequencies with an anharmonic correction factor ").f(scalefac, 7, 4));
    mode_rows(out, m, [vibeig, scalefac](int64_t i) { return wave_number(vibeig[i - 1]) * scalefac; });
  }
  out.put("#");
  out.put("# Infrared(IR) absorption intensities [km/mol]");
  mode_rows(out, m, at(irint));
  out.put("#");
  out.put("# Raman scattering activities [A^4/amu] (If Raman was off, zeros are listed).");
  mode_rows(out, m, at(rmact));
  out.put("#");
  out.put("# Depolarization ratios for plane light (If Raman was off, zeros are listed).");
  mode_rows(out, m, at(depol));
  // Imaginary modes and the zeros left by ghost atoms carry no zero-point energy.
  auto half_quantum = [vibeig](int64_t i) {
    // Half of hbar omega: sqrt(eig) is omega/c in 1/A and hbar c is in eV A. With hbar c near
    // 1973.27 eV A, an eigenvalue of 1.0e-10 contributes 0.5 * 1.0e-5 * 1973.27, about 0.00987 eV.
    return vibeig[i - 1] > 0.0 ? 0.5 * std::sqrt(vibeig[i - 1]) * kHbarC : 0.0;
  };
  double zpve = 0.0;
  // The sum runs over all vibrations, not just the rows printed, and stays zero when 3N is below
  // the first mode.
  for (int64_t i = m.first; i <= n3; ++i) zpve += half_quantum(i);
  out.put("#");
  out.put("# Zero-point vibration energy w/ Harmonic frequencies");
  zpve_line(out, zpve, hartree, ev_text);
  if (scalefac != 0.0) {
    // Started again from zero, so the scaled sum replaces the harmonic one in the return value.
    zpve = 0.0;
    for (int64_t i = m.first; i <= n3; ++i) zpve += half_quantum(i) * scalefac;
    out.put("#");
    out.put("# Zero-point vibration energy");
    zpve_line(out, zpve, hartree, ev_text);
  }
  return zpve;
}

// Lists hbar omega / k for the lowest positions after the translations and rotations, as far as
// one line allows.
void vibtemp(bool linear, int32_t natom, const double* vibeig, double scalefac, std::string_view file) {
  const int64_t ntr = linear ? 5 : 6;
  // The count is the smaller of the number of vibrations and the line limit. A linear molecule of
  // two atoms has 6 - 5 = 1, read from vibeig[5]. Zero or less leaves just the "#".
  const int64_t m = std::min<int64_t>(3 * int64_t{natom} - ntr, linear ? 6 : 8);
  // Zero stands for no scaling, as in vibration(), so it must become 1 and not wipe out the
  // temperatures.
  const double f = scalefac == 0.0 ? 1.0 : scalefac;
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(linear ? "# Vibrational temperature [K] (up to first six)" : "# Vibrational temperature [K] (up to first eight)");
  Line line("#");
  // Dividing by kT and multiplying by T amounts to dividing by the Boltzmann constant. An
  // eigenvalue of 1.0e-10 is 0.01973 eV, about 229 K at factor 1. Imaginary modes show as negative
  // temperatures.
  for (int64_t k = 1; k <= m; ++k) line.f(signed_sqrt(vibeig[ntr + k - 1]) * kHbarC * f / kKT * kRoomT, 12, 4);
  out.put(line);
}

double rotational_constant(double moment) { return kHbarC / (moment * kFourPi) * 1.0e8; }

void inertia(bool linear, int32_t sigma, double mtotal, const double* pmoment, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(Line(linear ? "# Linear Molecule, Symmetry Number = " : "# Non-linear Molecule, Symmetry Number = ").i0(sigma));
  out.put("#");
  out.put("# Molecular weight");
  // mtotal is in eV/c^2: dividing by the electron mass and then by the electron masses per amu
  // gives amu, and 1.0e-9 gives GeV/c^2.
  out.put(Line("#  ").f(mtotal / kElectronMass / kAmuInElectronMasses, 12, 6).a(" [amu] = ").f(mtotal * 1.0e-9, 12, 6).a(" [GeV/c^2]"));
  out.put("#");
  out.put("# Rotational constants [1/cm]");
  Line line("#");
  // A linear molecule has one distinct rotational constant, taken from pmoment[1]. Otherwise the
  // moments are read from index 2 down to 0, so ascending moments print as ascending constants.
  if (linear)
    line.fc(rotational_constant(pmoment[1]), 15, 7);
  else
    for (int k = 2; k >= 0; --k) line.fc(rotational_constant(pmoment[k]), 15, 7);
  out.put(line);
}

// text has to be a complete line of 66 characters with its own "#" at both ends, because the box
// adds no padding to it.
void caution_box(std::string_view text, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(std::string(66, '#'));
  // 9 characters, 56 blanks and the closing "#" make 66, the width of the frame.
  out.put("# CAUTION" + std::string(56, ' ') + "#");
  out.put(text);
  out.put(std::string(66, '#'));
}

}  // namespace

// Keeps the sign of the eigenvalue, so an imaginary mode stays recognizable: -4 gives -2 and 4
// gives 2.
double signed_sqrt(double eig) { return eig < 0.0 ? -std::sqrt(-eig) : std::sqrt(eig); }

// Prints the lower triangle, one row per coordinate, which is enough for a symmetric Hessian. The
// matrix appears just for two to five atoms; other sizes get a timestamp message instead.
void write_hessian(int32_t natom, const double* hess_, std::string_view file) {
  const int64_t n3 = 3 * int64_t{natom > 0 ? natom : 0};
  const foundation::CMat hess(hess_, n3, n3);
  TextFile out(file, FileStart::append);
  if (natom < 2 || natom > 5) {
    foundation::timestamp("Skip write_Hessian.");
    return;
  }
  // Columns narrow as the matrix grows to keep the longest row in bounds: with the "# " prefix it
  // takes 2 + 9 * 14 = 128 characters for three atoms, 2 + 12 * 12 = 146 for four and 2 + 15 * 10
  // = 152 for five.
  const int w = natom <= 3 ? 14 : natom == 4 ? 12 : 10;
  const int d = natom <= 3 ? 7 : natom == 4 ? 5 : 3;
  out.put("#");
  out.put("#");
  out.put("# Hesse Matrix [eV/A^2]");
  for (int64_t j = 1; j <= n3; ++j) {
    Line line("# ");
    // The threshold is half a unit of the seventh decimal, the finest of the three formats.
    for (int64_t k = 1; k <= j; ++k) line.f(zero_below(hess(j, k), 5.0e-8), w, d);
    out.put(line);
  }
}

// Only the value 1 selects the linear layout; any other value means non-linear.
double write_vibration(int32_t linear, int32_t natom, const double* vibeig, const double* irint, const double* rmact,
                       const double* depol, double scalefac, double hartree, std::string_view file) {
  return vibration(linear == 1, natom, vibeig, irint, rmact, depol, scalefac, hartree, file);
}

// Same body with the linear layout fixed, so modes start at 6.
double write_vibrationl(int32_t natom, const double* vibeig, const double* irint, const double* rmact,
                        const double* depol, double scalefac, double hartree, std::string_view file) {
  return vibration(true, natom, vibeig, irint, rmact, depol, scalefac, hartree, file);
}

void write_vibtemp(int32_t linear, int32_t natom, const double* vibeig, double scalefac, std::string_view file) {
  vibtemp(linear == 1, natom, vibeig, scalefac, file);
}

void write_vibtempl(int32_t natom, const double* vibeig, double scalefac, std::string_view file) {
  vibtemp(true, natom, vibeig, scalefac, file);
}

// Combines the contributions into totals before anything is written. Indices 0 to 2 are
// translation, rotation and vibration; index 3 of etherm enters only the enthalpy and index 3 of
// ctherm only Cp. Energies are in eV.
void write_thermal(double eele, double enuc, double zpve, const double* etherm, const double* ctherm,
                   const double* stherm, double mtotal, double hartree, std::string_view file) {
  const double eth = etherm[0] + etherm[1] + etherm[2];
  const double s = stherm[0] + stherm[1] + stherm[2];
  const double cv = ctherm[0] + ctherm[1] + ctherm[2];
  const double cp = cv + ctherm[3];
  // The zero-point energy is part of this base, so it is contained in E, H, A and G alike and must
  // not be included in etherm as well.
  const double e0 = eele + enuc + zpve;
  const double e = e0 + eth;
  const double h = e0 + eth + etherm[3];
  // A and G subtract the same T*S, from E and from H, so G - A equals H - E, that is etherm[3].
  const double a = e - kRoomT * s;
  const double g = h - kRoomT * s;
  // c * sqrt(gamma kT / m c^2): with kT in eV and mtotal in eV/c^2 the ratio has no unit. For
  // gamma 1.4 and a mass of 28.01 amu, about 2.609e10 eV/c^2, this gives roughly 352 m/s. cv and
  // mtotal must be nonzero.
  const double sound = foundation::kSpeedOfLight * std::sqrt(cp / cv * kKT / mtotal);
  // Recovers the Boltzmann constant in eV/K, which turns heat capacities in units of k into eV/K.
  const double k = kKT / kRoomT;
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Thermal properties at the room temperature 298.15 [K] and the standard air pressure 101.325 [kPa]");
  // Writes one line of contributions; factor converts from the eV-based input to the unit in the
  // caller's heading.
  auto parts = [&out](double tra, double rot, double vib, double tot, double factor) {
    out.put(Line("#    Tra: ").f(tra * factor, 12, 6).a(",    Rot: ").f(rot * factor, 12, 6).a(",    Vib: ")
                .f(vib * factor, 12, 6).a(",    Tot: ").f(tot * factor, 12, 6));
  };
  out.put("#");
  out.put("#  Thermal energies per mol [kJ/mol]");
  // Tot is the sum of the three parts shown; the enthalpy term etherm[3] is not in it.
  parts(etherm[0], etherm[1], etherm[2], eth, kKJPerMol);
  out.put("#");
  out.put("#  Entropy per mol [J/mol.K]");
  // The extra 1000 turns kJ into J.
  parts(stherm[0], stherm[1], stherm[2], s, kKJPerMol * 1000);
  out.put("#");
  out.put("#  Energy, Enthalpy, and Helmholtz and Gibbs free energy");
  const std::string_view labels[] = {"#   E = ", "#   H = ", "#   A = ", "#   G = "};
  // The order must match labels, since the loop pairs them by index.
  const double values[] = {e, h, a, g};
  for (int i = 0; i < 4; ++i)
    out.put(Line(labels[i]).f(values[i], 16, 7).a(" [eV] =").f(values[i] / hartree, 16, 8).a(" [a.u] = ")
                .f(values[i] * kKJPerMol, 16, 5).a(" [kJ/mol] = ").f(values[i] * kKcalPerMol, 16, 6)
                .a(" [kcal/mol]"));
  out.put("#");
  out.put("#  Molar heat capacity if molecular system in gas phase at 298.15 [K]");
  // Shows the capacity in units of R as the classical part plus the vibrational part ctherm[2],
  // then the full value c in molar units. For c = 4 that is 4 * 8.314, about 33.26 J/(mol.K).
  auto heat = [&out, &ctherm, k](std::string_view label, double classical, double c) {
    out.put(Line(label).f(classical, 4, 1).a(" + ").f(ctherm[2], 10, 7).a(" [R] =").f(c * k * kKJPerMol * 1000, 10, 4)
                .a(" [J/(mol.K)] =").f(c * k * kKcalPerMol * 1000, 10, 5).a(" [cal/(mol.K)]"));
  };
  heat("#   Cv = ", ctherm[0] + ctherm[1], cv);
  // The extra ctherm[3] belongs to the classical part here, so the two printed terms add up to cp.
  heat("#   Cp = ", ctherm[0] + ctherm[1] + ctherm[3], cp);
  out.put("#");
  out.put("#  Sound velocity if molecular system in gas phase at 298.15 [K]");
  out.put(Line("#   V = ").f(sound, 10, 5).a(" [m/s]"));
}

// The two unnamed arrays are accepted but not read; the block needs only the principal moments.
void write_inertia(int32_t linear, int32_t sigma, double mtotal, const double*, const double* pmoment, const double*,
                   std::string_view file) {
  inertia(linear == 1, sigma, mtotal, pmoment, file);
}

void write_inertial(int32_t sigma, double mtotal, const double*, const double* pmoment, const double*,
                    std::string_view file) {
  inertia(true, sigma, mtotal, pmoment, file);
}

void write_atom_no_modes(std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Single atom: no rotation and no vibration (no normal modes, no thermal properties)");
}

// All nine elements are printed. The threshold is half a unit of the sixth decimal, the last one
// shown.
void write_polariz(const double* polar_, std::string_view file) {
  const foundation::CMat polar(polar_, 3, 3);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Polarizability tensor  [A^3]");
  for (int i = 1; i <= 3; ++i) {
    Line line("# ");
    for (int j = 1; j <= 3; ++j) line.f(zero_below(polar(i, j), 5.0e-7), 13, 6);
    out.put(line);
  }
}

// lines holds one record per failed SCF. Each record, the last included, must end with a newline:
// the count relies on it, and so does the step to the next record.
void write_unconverged_scfs(const std::string& lines, std::string_view spoiled, std::string_view file) {
  // Returns before the file is opened, so a run without failures adds nothing to it.
  if (lines.empty()) return;
  const auto count = std::count(lines.begin(), lines.end(), '\n');
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Not converged: " + std::to_string(count) + (count == 1 ? " SCF" : " SCFs") +
          " stopped at the iteration limit; unreliable: " + std::string(spoiled));
  // For "a\nb\n" the first pass writes "a" and moves begin to 2, the second writes "b" and moves
  // it to 4, the size, which ends the loop.
  for (size_t begin = 0; begin < lines.size();) {
    const size_t end = lines.find('\n', begin);
    out.put("#  " + lines.substr(begin, end - begin));
    begin = end + 1;
  }
}

// Matches Z 21 to 29 (Sc to Cu) and 39 to 47 (Y to Ag). Zn, Cd and the heavier rows give no
// message.
void write_transition(int32_t natom, const int32_t* zbasis, std::string_view file) {
  TextFile out(file, FileStart::append);
  // Delays the "#" separator until the first match, so a molecule without such atoms adds no
  // lines.
  bool any = false;
  for (int32_t i = 1; i <= natom; ++i) {
    const int32_t z = zbasis[i - 1];
    if (!((z >= 21 && z <= 29) || (z >= 39 && z <= 47))) continue;
    if (!any) out.put("#");
    any = true;
    out.put(Line("#  !!! Transition metal exists at ").i(i, 3).a("-th, Z=").i(z, 2).a(" ")
                .a(foundation::chg2smb(z), 2).a("."));
  }
  if (any) out.put("#  !!! Binding energy and BSSE may not be precise.");
}

// The text speaks of results below, so the call has to come before they are written.
void write_mp2_caution(std::string_view file) {
  caution_box("#  The results written below are Hartree-Fock results.           #", file);
}

// The text refers to the parameters above, so the call has to follow the block that lists them.
void write_load_caution(std::string_view file) {
  caution_box("# The above SCF parameters were used in the Hessian calculation. #", file);
}

// Writes the geometry only for the jobs "optimize" and "vibration". The comparison is
// case-sensitive and made after trailing blanks are removed.
void write_coordinates(int32_t natom, const int32_t* zbasis, const double* xyz_, std::string_view job,
                       std::string_view file) {
  const std::string_view name = foundation::trim_right(job);
  const foundation::CMat xyz(xyz_, 3, natom > 0 ? natom : 0);
  TextFile out(file, FileStart::append);
  if (name != "optimize" && name != "vibration") return;
  out.put("#");
  out.put("#");
  out.put("# Symbol and Cartesian coordinates[A] of atoms in molecule");
  for (int32_t i = 1; i <= natom; ++i)
    out.put(Line().a(foundation::chg2smb(zbasis[i - 1]), 2).fc(xyz(1, i), 17, 10).fc(xyz(2, i), 17, 10)
                .fc(xyz(3, i), 17, 10));
}

}  // namespace output

// C interface.

using output::file_arg;

void write_hessian(const int32_t* natom, const double* hess, const char* file) {
  output::write_hessian(foundation::count_arg<"natom">(natom), hess, file_arg(file));
}
// The zero-point energy goes back through zpve, which must point to writable storage.
void write_vibration(const int32_t* linear, const int32_t* natom, const double* vibeig, const double* irint,
                     const double* rmact, const double* depol, const double* scalefac, const double* hartree,
                     double* zpve, const char* file) {
  *zpve = output::write_vibration(*linear, foundation::count_arg<"natom">(natom), vibeig, irint, rmact, depol,
                                  *scalefac, *hartree, file_arg(file));
}
void write_vibrationl(const int32_t* natom, const double* vibeig, const double* irint, const double* rmact,
                      const double* depol, const double* scalefac, const double* hartree, double* zpve,
                      const char* file) {
  *zpve = output::write_vibrationl(foundation::count_arg<"natom">(natom), vibeig, irint, rmact, depol, *scalefac,
                                   *hartree, file_arg(file));
}
void write_vibtemp(const int32_t* linear, const int32_t* natom, const double* vibeig, const double* scalefac,
                   const char* file) {
  output::write_vibtemp(*linear, foundation::count_arg<"natom">(natom), vibeig, *scalefac, file_arg(file));
}
void write_vibtempl(const int32_t* natom, const double* vibeig, const double* scalefac, const char* file) {
  output::write_vibtempl(foundation::count_arg<"natom">(natom), vibeig, *scalefac, file_arg(file));
}
void write_thermal(const double* eele, const double* enuc, const double* zpve, const double* etherm,
                   const double* ctherm, const double* stherm, const double* mtotal, const double* hartree,
                   const char* file) {
  output::write_thermal(*eele, *enuc, *zpve, etherm, ctherm, stherm, *mtotal, *hartree, file_arg(file));
}
void write_inertia(const int32_t* linear, const int32_t* sigma, const double* mtotal, const double* inertia,
                   const double* pmoment, const double* paxis, const char* file) {
  // inertia and paxis are handed on only to match the signature; their contents are not used.
  output::write_inertia(*linear, *sigma, *mtotal, inertia, pmoment, paxis, file_arg(file));
}
void write_inertial(const int32_t* sigma, const double* mtotal, const double* inertia, const double* pmoment,
                    const double* paxis, const char* file) {
  output::write_inertial(*sigma, *mtotal, inertia, pmoment, paxis, file_arg(file));
}
void write_polariz(const double* polar, const char* file) { output::write_polariz(polar, file_arg(file)); }
void write_transition(const int32_t* natom, const int32_t* zbasis, const char* file) {
  output::write_transition(foundation::count_arg<"natom">(natom), zbasis, file_arg(file));
}
void write_mp2_caution(const char* file) { output::write_mp2_caution(file_arg(file)); }
void write_load_caution(const char* file) { output::write_load_caution(file_arg(file)); }
void write_coordinates(const int32_t* natom, const int32_t* zbasis, const double* xyz, const char* job,
                       const char* file) {
  // job is a blank-padded field of fixed width, and write_coordinates trims it before comparing.
  output::write_coordinates(foundation::count_arg<"natom">(natom), zbasis, xyz,
                            output::text_arg(job, output::kNameWidth), file_arg(file));
}
