// Energy and property blocks of the result file.
#include "output/energy_blocks.hpp"

#include <cmath>
#include <string>

#include "foundation/array_view.hpp"
#include "foundation/elements.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/units.hpp"
#include "output/c_args.hpp"
#include "output/energy_blocks.h"
#include "output/formatter.hpp"

namespace output {
namespace {

using foundation::kDebye;
using foundation::kKcalPerMol;
using foundation::kKJPerMol;

// Takes v in eV and divides by the eV value of one hartree for the second field. Both numbers use
// fw, so a large total energy widens its field instead of turning into asterisks.
Line two_unit(std::string_view label, double v, double hartree) {
  return Line(label).fw(v, 16, 7).a(" [eV] = ").fw(v / hartree, 16, 8).a(" [a.u.]");
}

Line four_unit(std::string_view label, double v, double hartree) {
  return Line(label)
      .f(v, 13, 7).a(" [eV]").a(" = ").f(v / hartree, 13, 8).a(" [a.u.]")
      .a(" = ").f(v * kKJPerMol, 13, 5).a(" [kJ/mol]").a(" = ").f(v * kKcalPerMol, 13, 5).a(" [kcal/mol]");
}

// The electronic-energy line with the virial ratio -V/T.
Line eele_line(const double* etot, double hartree, int w1, int d1, int w2, int d2) {
  // etot is the record total, kinetic, potential. With T = 100 and V = -200 the ratio prints as
  // 2.000000; T = 0 does not stop the writer but prints Infinity or NaN in the ratio field. Widths
  // are parameters because the molecule and the single-atom blocks use different columns.
  return Line("#  Eele = ").fw(etot[0], w1, d1).a(" [eV] = ").fw(etot[0] / hartree, w2, d2).a(" [a.u.]")
      .a("         (Virial ratio =").f(-etot[2] / etot[1], 9, 6).a(")");
}

// "# ", the atom number and symbol: the start of the per-atom lines.
Line atom_label(int32_t i, int32_t z) { return Line("# ").i(i, 3).a("-th, ").a(foundation::chg2smb(z), 2).a(" : "); }

}  // namespace

// The correlation energy is printed alone; it is not added to any total here.
void write_energy_mp2(double emp2, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Moller-Plesset 2nd order correlation energy");
  out.put(Line("#  Emp2 = ").f(emp2, 13, 7).a(" [eV] = ").f(emp2 / hartree, 13, 8).a(" [a.u.]"));
}

void write_dryrun_skip(std::string_view method, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  // The string_view is copied into a std::string because operator+ needs one to join it with the
  // literals.
  out.put("# Dryrun: the " + std::string(method) + " step is skipped, it needs SCF orbitals.");
}

void write_numbers_ks(int32_t ngrid, const double* nelgrid, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(Line("# Number of electron from density integration w/ grid points ").i0(ngrid));
  // The value after the equals sign is the caller's third entry, not a sum formed here, so the
  // three numbers agree only if the caller keeps them consistent.
  out.put(Line("#  N = ").f(nelgrid[0], 9, 5).a(" + ").f(nelgrid[1], 9, 5).a(" = ").f(nelgrid[2], 9, 5));
}

void write_energy_ks(const double* eele, const double* exc, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Kohn-Sham Erf, Ex, Ec energies");
  const std::string_view labels[] = {"#  E_rf = ", "#  E_x  = ", "#  E_c  = "};
  // exc[0], the combined exchange-correlation energy, is left out, since its two parts are listed
  // separately.
  const double values[] = {eele[0], exc[1], exc[2]};
  for (int k = 0; k < 3; ++k)
    out.put(Line(labels[k]).f(values[k], 15, 7).a(" [eV] = ").f(values[k] / hartree, 15, 8).a(" [a.u.]"));
}

// Edif is the molecule minus its free atoms, so a bound molecule gives a negative value. With
// etot[0] = -2000, enuc = 500 and eatoms = -1495, Emol is -1500 and Edif is -5. For the heading to
// hold, eatoms must still be the value from before write_bsse replaces it.
void write_energy_mol(const double* etot, double enuc, double eatoms, double hartree, std::string_view file) {
  const double emol = etot[0] + enuc;
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Total electron energy");
  out.put(eele_line(etot, hartree, 16, 7, 16, 8));
  out.put("#");
  out.put("# Total molecule energy");
  out.put(two_unit("#  Emol = ", emol, hartree));
  out.put("#");
  out.put("# Total molecule energy from free atoms (containing BSSE)");
  out.put(four_unit("#  Edif = ", emol - eatoms, hartree));
}

void write_bsse(double& eatoms, double eatoms_cp, double hartree, std::string_view file) {
  {
    // The inner scope closes the file before eatoms changes. A failed write or close stops the
    // program there, so the caller's value is replaced only after the block is written.
    TextFile out(file, FileStart::append);
    out.put("#");
    out.put("# Basis Set Superposition Error in the Counterpoise method");
    out.put(four_unit("#  BSSE = ", eatoms_cp - eatoms, hartree));
  }
  // From here on the caller's variable holds the counterpoise sum. With eatoms = -1495 and
  // eatoms_cp = -1495.2 the block shows -0.2 and eatoms becomes -1495.2; a second call with the
  // same arguments would show zero.
  eatoms = eatoms_cp;
}

// Takes the counterpoise sum directly, so the result does not depend on whether write_bsse has
// run. It equals the uncorrected Edif minus the BSSE: -5 - (-0.2) = -4.8.
void write_energy_dif(const double* etot, double enuc, double eatoms_cp, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Total molecule energy from free atoms after the BSSE correction");
  out.put(four_unit("#  Edif = ", (etot[0] + enuc) - eatoms_cp, hartree));
}

void write_energy_zpe(const double* etot, double enuc, double zpve, double eatoms, double hartree,
                      std::string_view file) {
  // zpve must be in eV like the other terms. It enters emol, so it shifts both Emol and Edif by
  // the same amount.
  const double emol = etot[0] + enuc + zpve;
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Total molecule energy after the ZPVE correction");
  out.put(two_unit("#  Emol = ", emol, hartree));
  out.put("#");
  out.put("# Total molecule energy from free atoms after the ZPVE correction");
  // The reference is whatever eatoms holds at the call: passing the variable that write_bsse
  // updated makes this difference counterpoise-corrected as well.
  out.put(four_unit("#  Edif = ", emol - eatoms, hartree));
}

void write_edm(const double* edm1, const double* edm2, double bohr, std::string_view file) {
  double mu[3];
  // The cutoff is half a unit of the fifth printed decimal. Without it a component such as
  // -0.000004 would print as -0.00000, because the formatter keeps the minus sign of a value that
  // rounds to zero.
  for (int k = 0; k < 3; ++k) mu[k] = zero_below(edm1[k] + edm2[k], 5.0e-6);
  // Uses the components after the cutoff, so the norm matches the vector printed above it and is
  // exactly zero when all three were cleared.
  const double norm = std::sqrt(mu[0] * mu[0] + mu[1] * mu[1] + mu[2] * mu[2]);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Electric dipole moment");
  out.put(Line("#  mu = ( ").f(mu[0], 10, 5).a(",").f(mu[1], 10, 5).a(",").f(mu[2], 10, 5).a(" ) [eA]")
              .a(" = ( ").f(mu[0] / bohr, 10, 5).a(",").f(mu[1] / bohr, 10, 5).a(",").f(mu[2] / bohr, 10, 5)
              .a(" ) [a.u.]"));
  // Dividing by bohr gives atomic units, and kDebye then takes atomic units to debye.
  out.put(Line("#   |mu| =").f(norm, 9, 5).a(" [eA] =").f(norm / bohr, 9, 5).a(" [a.u.] =")
              .f(norm / bohr * kDebye, 9, 5).a(" [D]"));
}

void write_eqm(const double* eqm_, double bohr, std::string_view file) {
  const foundation::CMat eqm(eqm_, 3, 3);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Electric quadrupole moment Qij  [D.A]");
  for (int i = 1; i <= 3; ++i) {
    Line line("# ");
    // The cutoff acts on the e·Å² value, before the conversion to D·Å. That conversion multiplies
    // by about 4.8, so a value that passes the cutoff still shows a nonzero sixth decimal.
    for (int j = 1; j <= 3; ++j) line.f(zero_below(eqm(i, j), 5.0e-7) / bohr * kDebye, 13, 6);
    out.put(line);
  }
}

void write_population(int32_t natom, const int32_t* zatom, const double* qmulliken, const double* qlowdin,
                      std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Partial charge [e] (population analysis)");
  out.put("#                   Mulliken       Lowdin");
  for (int32_t i = 1; i <= natom; ++i) {
    // Skipped centres keep their place in the numbering: zatom = 8, 0, 1 prints atoms 1 and 3. The
    // charge arrays must therefore have an entry for skipped centres too.
    if (zatom[i - 1] == 0) continue;
    out.put(atom_label(i, zatom[i - 1]).f(qmulliken[i - 1], 14, 8).f(qlowdin[i - 1], 14, 8));
  }
}

void write_spincontami(double s2, double s2exact, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Spin contamination");
  // Splits the computed value into the exact one plus the contamination, for example 0.7512 =
  // 0.7500 + 0.0012 for a doublet.
  out.put(Line("#  <S^2> = ").f(s2, 10, 7).a(" = ").f(s2exact, 10, 7).a(" + ").f(s2 - s2exact, 10, 7));
}

void write_spindensity(int32_t natom, const int32_t* zatom, const double* spinnuc, double bohr,
                       std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Spin-density at nuclei for ESR");
  for (int32_t i = 1; i <= natom; ++i) {
    if (zatom[i - 1] == 0) continue;
    // A density per Å^3 becomes one per cubic bohr by multiplying, not dividing, by bohr^3: 1 Å^-3
    // is about 0.148 in atomic units.
    out.put(atom_label(i, zatom[i - 1]).fw(spinnuc[i - 1], 12, 8).a(" [A^-3] = ")
                .fw(bohr * bohr * bohr * spinnuc[i - 1], 12, 8).a(" [a.u.^-3]"));
  }
}

// Writes only the heading; the lines below it come from later write_eelept calls, one per atom.
void write_atoms_heada(std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Atom energies in the theory and basis-set");
}

// Appends a single line with no separator, so it has to follow write_atoms_heada directly for the
// list to stay together.
void write_eelept(int32_t iatom, int32_t z, double energy, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put(atom_label(iatom, z).fw(energy, 15, 8).a(" [eV] = ").fw(energy / hartree, 15, 9).a(" [a.u.]"));
}

void write_energy_atom(const double* etot, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Total electron energy");
  out.put(eele_line(etot, hartree, 16, 8, 15, 9));
}

void write_rad(double r, double bohr, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Atom radius from the outmost orbital");
  // r is already the inverted expectation value; nothing is inverted here.
  out.put(Line("#  <1/r>^-1  = ").f(r, 10, 7).a(" [A] = ").f(r / bohr, 10, 7).a(" [a.u.]"));
}

void write_occupy(int32_t z, const int32_t* occupancy, std::string_view file) {
  // These ranges are Sc to Cu and Y to Ag, where the 4s or 5s level competes with the d shell.
  const bool fourth = z >= 21 && z <= 29;
  const bool fifth = z >= 39 && z <= 47;
  // Opened before the range test, so for any other z the file is still created if absent, but
  // nothing is added.
  TextFile out(file, FileStart::append);
  if (!fourth && !fifth) return;
  const std::string orbital = fourth ? "4s" : "5s";
  out.put("#");
  out.put("#");
  out.put("# Occupancy of " + orbital + " orbital");
  const std::string_view spins[] = {"#  alpha: ", "#  beta:  "};
  for (int s = 0; s < 2; ++s) {
    // Flag and level are stored in pairs: alpha reads entries 0 and 1, beta reads 2 and 3. A flag
    // other than 0 or 1 prints no line for that spin.
    const int32_t flag = occupancy[2 * s];
    const int32_t level = occupancy[2 * s + 1];
    const std::string head = std::string(spins[s]) + orbital;
    if (flag == 1) {
      out.put(Line(head + " is occupied at ").i(level, 2).a("-th level."));
    } else if (flag == 0 && fifth && level == 0) {
      // Has to be tested before the general vacant case, which would otherwise report level 0 as a
      // real position.
      out.put(head + " is  vacant  and unbound.");
    } else if (flag == 0) {
      out.put(Line(head + " is  vacant  at ").i(level, 2).a("-th level."));
    }
  }
}

}  // namespace output

// C interface.

using output::file_arg;

// These wrappers share their names with the functions in output, so the qualified call is what
// reaches the implementation. Scalars are dereferenced without a null check, so each pointer must
// be valid.
void write_energy_mp2(const double* emp2, const double* hartree, const char* file) {
  output::write_energy_mp2(*emp2, *hartree, file_arg(file));
}
void write_numbers_ks(const int32_t* ngrid, const double* nelgrid, const char* file) {
  output::write_numbers_ks(foundation::count_arg<"ngrid">(ngrid), nelgrid, file_arg(file));
}
void write_energy_ks(const double* eele, const double* exc, const double* hartree, const char* file) {
  output::write_energy_ks(eele, exc, *hartree, file_arg(file));
}
void write_energy_mol(const double* etot, const double* enuc, const double* eatoms, const double* hartree,
                      const char* file) {
  output::write_energy_mol(etot, *enuc, *eatoms, *hartree, file_arg(file));
}
// Passes the caller's own double by reference, so the replacement made in output::write_bsse is
// visible to the host.
void write_bsse(double* eatoms, const double* eatoms_cp, const double* hartree, const char* file) {
  output::write_bsse(*eatoms, *eatoms_cp, *hartree, file_arg(file));
}
void write_energy_dif(const double* etot, const double* enuc, const double* eatoms_cp, const double* hartree,
                      const char* file) {
  output::write_energy_dif(etot, *enuc, *eatoms_cp, *hartree, file_arg(file));
}
void write_energy_zpe(const double* etot, const double* enuc, const double* zpve, const double* eatoms,
                      const double* hartree, const char* file) {
  output::write_energy_zpe(etot, *enuc, *zpve, *eatoms, *hartree, file_arg(file));
}
void write_edm(const double* edm1, const double* edm2, const double* bohr, const char* file) {
  output::write_edm(edm1, edm2, *bohr, file_arg(file));
}
void write_eqm(const double* eqm, const double* bohr, const char* file) {
  output::write_eqm(eqm, *bohr, file_arg(file));
}
void write_population(const int32_t* natom, const int32_t* zatom, const double* qmulliken, const double* qlowdin,
                      const char* file) {
  output::write_population(foundation::count_arg<"natom">(natom), zatom, qmulliken, qlowdin, file_arg(file));
}
void write_spincontami(const double* s2, const double* s2exact, const char* file) {
  output::write_spincontami(*s2, *s2exact, file_arg(file));
}
void write_spindensity(const int32_t* natom, const int32_t* zatom, const double* spinnuc, const double* bohr,
                       const char* file) {
  output::write_spindensity(foundation::count_arg<"natom">(natom), zatom, spinnuc, *bohr, file_arg(file));
}
void write_atoms_heada(const char* file) { output::write_atoms_heada(file_arg(file)); }
void write_eelept(const int32_t* iatom, const int32_t* z, const double* energy, const double* hartree,
                  const char* file) {
  output::write_eelept(*iatom, *z, *energy, *hartree, file_arg(file));
}
void write_energy_atom(const double* etot, const double* hartree, const char* file) {
  output::write_energy_atom(etot, *hartree, file_arg(file));
}
void write_rad(const double* r, const double* bohr, const char* file) {
  output::write_rad(*r, *bohr, file_arg(file));
}
void write_occupy(const int32_t* z, const int32_t* occupancy, const char* file) {
  output::write_occupy(*z, occupancy, file_arg(file));
}
