// Result-file header blocks.
#include "output/header_blocks.hpp"

#include <cmath>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "foundation/units.hpp"
#include "output/c_args.hpp"
#include "output/formatter.hpp"
#include "output/header_blocks.h"

namespace output {
namespace {

using foundation::trim_right;

// Formats the descriptive "#" lines of a result file. A title function truncates the file and puts
// one line in it, while the other writers append, so a title has to be written first: called
// later, it would discard the blocks already there. No state is kept between calls; the file
// itself carries the result, and the blocks stand in it in the order of the calls. Writers that
// differ only in labels share the helpers of the unnamed namespace. The C functions at the end
// turn fixed-width text and pointer arguments into views and values, then call the writer of the
// same name in namespace output.
void title(std::string_view text, std::string_view file) {
  TextFile out(file, FileStart::truncate);
  out.put(text);
}

// Digits of a positive count as the integer part of its decimal logarithm
// plus one; counts below 1 get one column.
int digits(int64_t n) { return n < 1 ? 1 : static_cast<int>(std::log10(static_cast<double>(n))) + 1; }

// The three lines of SCF settings for one method, with the labels of its atom
// and molecule values.
void scf_lines(TextFile& out, std::string_view atom, std::string_view mole, int32_t iter_atom, int32_t iter_mole,
               double ratio_atom, double ratio_mole, double thresh_atom, double thresh_mole) {
  // The labels are copied into strings because they are joined with literals below, and operator+
  // for std::string and a literal gives the text that a string_view cannot.
  const std::string a(atom), m(mole);
  out.put(Line("#  SCF iteration at most:").a("   " + a + " = ").iw(iter_atom, 3).a(",       " + m + " = ").iw(iter_mole, 3));
  out.put(Line("#  Ratio of update Rho:  ").a("   " + a + " =").f(ratio_atom, 5, 2).a(",      " + m + " =").f(ratio_mole, 5, 2));
  out.put(Line("#  Decision of converge: ")
              .a("   " + a + " = ").es(thresh_atom, 6, 0).a(",    " + m + " = ").es(thresh_mole, 6, 0).a(" [eV]"));
}

// Shared body of write_geometry and write_geometry_ghst. A null z2 selects the form with one
// number per atom; otherwise z1 and z2 are printed side by side and both need natom entries. With
// natom of zero or less the two heading lines are still written, without rows.
void geometry(int32_t natom, const double* xyz_, const int32_t* z1, const int32_t* z2, std::string_view file) {
  // A negative count is clamped so that the view never gets a negative extent; the loop below uses
  // natom itself and then simply does not run.
  const foundation::CMat xyz(xyz_, 3, natom > 0 ? natom : 0);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#  Position of atom                                       Z_atom");
  for (int32_t i = 1; i <= natom; ++i) {
    Line line("#   (");
    for (int k = 1; k <= 3; ++k) line.fc(xyz(k, i), 15, 10);
    // The view xyz is indexed from 1 but z1 and z2 are plain pointers, hence i - 1: atom 1 takes
    // xyz(1..3, 1) and z1[0].
    line.a(" ) [A]    ").i(z1[i - 1], 2);
    if (z2 != nullptr) line.a("  ").i(z2[i - 1], 2);
    out.put(line);
  }
}

// The two-value settings blocks of the host: one label pair per block.
void scf_pair(std::string_view a, std::string_view m, int32_t i1, int32_t i2, double r1, double r2, double t1,
              double t2, std::string_view file) {
  // Same three settings as scf_lines, but with narrower gaps between the columns and with the file
  // opened here, so the block brings its own leading "#". The two layouts are separate texts; a
  // change of wording in one does not reach the other.
  const std::string sa(a), sm(m);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put(Line("#  SCF iteration at most:").a(" " + sa + " = ").iw(i1, 3).a(",    " + sm + " = ").iw(i2, 3));
  out.put(Line("#  Ratio of update Rho:  ").a(" " + sa + " =").f(r1, 5, 2).a(",   " + sm + " =").f(r2, 5, 2));
  out.put(Line("#  Decision of converge: ").a(" " + sa + " = ").es(t1, 6, 0).a(", " + sm + " = ").es(t2, 6, 0).a(" [eV]"));
}

}  // namespace

void write_molname_ks(std::string_view molname, std::string_view file) {
  title("# Structure of " + std::string(trim_right(molname)) + " obtained in a Molecular Orbital calculation", file);
}

// Differs from write_molname_ks only in the method named in the sentence; the caller picks the
// function, nothing here checks which method was run.
void write_molname(std::string_view molname, std::string_view file) {
  title("# Structure of " + std::string(trim_right(molname)) + " obtained in the Hartree-Fock calculation", file);
}

void write_atmname(std::string_view atmname, std::string_view file) {
  title("# Structure of " + std::string(trim_right(atmname)) + " atom obtained in the Hartree-Fock calculation", file);
}

void write_atmname_ks(std::string_view atmname, std::string_view file) {
  title("# Structure of " + std::string(trim_right(atmname)) + " atom obtained in a Molecular Orbital calculation",
        file);
}

// The name is trimmed before it is compared, since a blank-padded "SVWN      " would not equal
// "SVWN". The comparison is exact and case-sensitive. A functional outside the four names below
// gets its name line and no remark on the correlation fit.
void write_theory(std::string_view theory, std::string_view file) {
  const std::string_view name = trim_right(theory);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#  used theory/functional name is " + std::string(name));
  if (name == "SVWN" || name == "B3LYP") {
    out.put("#   (We use VWN5 fitted to the Ceperley-Alder QMC data.)");
    out.put("#   (The other common parametrisation, VWN3, is fitted to RPA data.)");
  } else if (name == "SVWN3" || name == "B3LYP3") {
    out.put("#   (We use VWN3 fitted to RPA data.)");
  }
}

// Writes the basis name, a remark on D functions where one applies, and the shell and basis counts
// with their pair counts. The column widths come from the basis counts, so both count lines align;
// for nbas = 100 there are 5050 pairs, giving widths 3 and 4.
void write_basis(std::string_view basname, int32_t nshell, int32_t nbas, std::string_view file) {
  // The pair count in 64 bits: a 32-bit product would wrap for large nbas and
  // let an oversized basis pass the limit.
  const int64_t nb = nbas;
  // n(n+1)/2 counts the pairs including a function with itself. The sum nb * nb + nb is always
  // even, so the division loses nothing.
  const int64_t nbas_pairs = (nb * nb + nb) / 2;
  const int d1 = digits(nb);
  const int d2 = digits(nbas_pairs);
  // The largest nbas that passes is 44720, with 999961560 pairs (nine digits); 44721 gives
  // 1000006281 and stops.
  if (d2 > 9) foundation::stop("Exceed a limit in write_basis.");
  // Three disjoint lists decide the text: names here get the name line alone, the other two lists
  // add a remark. A new basis set has to be entered in one of them, because a name found in none
  // gets no name line at all, only the separators and the counts.
  static constexpr std::string_view kNoNote[] = {"6-21G", "cc-pVDZ", "aug-cc-pVDZ", "cc-pVTZ"};
  static constexpr std::string_view kSpherical[] = {"STO-3G",  "3-21G",    "6-31G",     "6-31Gx",
                                                    "6-31Gxx", "6-31+G",   "6-31+Gx",   "6-31+Gxx",
                                                    "6-31++G", "6-31++Gx", "6-31++Gxx"};
  static constexpr std::string_view kCartesian[] = {"3-21GC",   "6-31GC",    "6-31GxC",  "6-31GxxC",
                                                    "6-31+GC",  "6-31+GxC",  "6-31+GxxC", "6-31++GC",
                                                    "6-31++GxC", "6-31++GxxC"};
  const std::string_view name = trim_right(basname);
  // Generic in its argument because the three arrays have different lengths and therefore
  // different types. The trimmed name is captured by value, which copies only the view.
  auto among = [name](const auto& list) {
    for (std::string_view s : list)
      if (s == name) return true;
    return false;
  };
  TextFile out(file, FileStart::append);
  out.put("#");
  const std::string name_line = "#  used Basis set name is " + std::string(name);
  if (among(kNoNote)) {
    out.put(name_line);
  } else if (among(kSpherical)) {
    out.put(name_line);
    out.put("#   (We use 5 solid spherical harmonics for D)");
  } else if (among(kCartesian)) {
    out.put(name_line);
    out.put("#   (We use 6 solid spherical harmonics for D)");
  }
  out.put("#");
  const int64_t ns = nshell;
  // The shell counts reuse d1 and d2, which were derived from nbas. They fit as long as there are
  // no more shells than basis functions. The pair product is formed in 64 bits here too, through
  // ns.
  out.put(Line("#  number of shell = ").i(ns, d1).a(",  number of shell pair = ").i(ns * (ns + 1) / 2, d2));
  out.put(Line("#  number of basis = ").i(nb, d1).a(",  number of basis pair = ").i(nbas_pairs, d2));
}

// Only the value 1 counts as loaded. The file is opened before the flag is tested, so for other
// values it is still opened and closed, but no line is added.
void write_start(int32_t loaded, std::string_view startfile, std::string_view file) {
  TextFile out(file, FileStart::append);
  if (loaded != 1) return;
  out.put("#");
  out.put("#  Start Rho etc are loaded from [ " + std::string(trim_right(startfile)) + " ]");
}

void write_scf_ks(const int32_t* maxiter, const double* ratio, const double* thresh, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  // Within each array the atom values come before the molecule values, and HF alternates with KS.
  // HF therefore takes elements 0 and 2, and KS takes 1 and 3; passing neighbours as a pair would
  // mix the two methods.
  scf_lines(out, "HF_Atom", "HF_Mole", maxiter[0], maxiter[2], ratio[0], ratio[2], thresh[0], thresh[2]);
  out.put("#");
  scf_lines(out, "KS_Atom", "KS_Mole", maxiter[1], maxiter[3], ratio[1], ratio[3], thresh[1], thresh[3]);
}

// Single-method form for an atom job: one value per line, so no labels are needed.
void write_scf_atom(int32_t maxiter, double ratio, double thresh, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put(Line("#  SCF iteration at most: ").iw(maxiter, 3));
  out.put(Line("#  Ratio of update Rho:  ").f(ratio, 5, 2));
  out.put(Line("#  Decision of converge:  ").es(thresh, 6, 0).a(" [eV]"));
}

// One method with an atom and a molecule stage; scf_pair does the formatting. The arguments go in
// atom, molecule order for every setting, matching the labels.
void write_scf(int32_t maxiter_atom, int32_t maxiter_mole, double ratio_atom, double ratio_mole, double thresh_atom,
               double thresh_mole, std::string_view file) {
  scf_pair("Atom", "Mole", maxiter_atom, maxiter_mole, ratio_atom, ratio_mole, thresh_atom, thresh_mole, file);
}

// Here the two columns are methods rather than stages: HF on the left, KS on the right, both for
// the atom.
void write_scf_atom_ks(int32_t maxiter_hf, int32_t maxiter_ks, double ratio_hf, double ratio_ks, double thresh_hf,
                       double thresh_ks, std::string_view file) {
  scf_pair("HF", "KS", maxiter_hf, maxiter_ks, ratio_hf, ratio_ks, thresh_hf, thresh_ks, file);
}

void write_numbers(int32_t nalpha, int32_t nbeta, int32_t natom, int32_t nghost, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  // The total is added in 64 bits, so two large int32_t counts cannot overflow. For 5 alpha and 4
  // beta electrons the line ends in "5 + 4 = 9".
  out.put(Line("#  Number of alpha, beta, and total electrons: ")
              .i0(nalpha).a(" + ").i0(nbeta).a(" = ").i0(int64_t{nalpha} + nbeta));
  // natom includes the ghost centres, which are subtracted here: natom = 5 with nghost = 2 prints
  // 3.
  out.put(Line("#  Number of atoms: ").i0(int64_t{natom} - nghost));
}

void write_geometry_ghst(int32_t natom, const double* xyz, const int32_t* zatom, const int32_t* zbasis,
                         std::string_view file) {
  geometry(natom, xyz, zatom, zbasis, file);
}

// The null pointer suppresses the second number column; see geometry.
void write_geometry(int32_t natom, const double* xyz, const int32_t* z, std::string_view file) {
  geometry(natom, xyz, z, nullptr, file);
}

// Lists the constants used for conversions. The Bohr radius and the Hartree energy come from the
// caller, the rest from foundation/units.hpp, so a caller has to pass the values it really
// computed with.
void write_const(double bohr, double hartree, std::string_view file) {
  using foundation::kElectronMass, foundation::kHbarC, foundation::kInvFineStructure;
  using foundation::kKcalPerMol, foundation::kKJPerMol, foundation::kRoomKT;
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  // The division by 1000 turns eV into the keV of the label.
  out.put(Line("# Electron mass = ").f(kElectronMass / 1000, 12, 8).a("  [keV]"));
  out.put(Line("# Coupling Constant = ").f(kInvFineStructure, 14, 10).a(" ^-1"));
  out.put(Line("# hbar*c = ").f(kHbarC, 14, 8).a(" [eV.A]"));
  out.put("#");
  out.put(Line("# 1 [eV] = ").f(kKJPerMol, 11, 8).a(" [kJ/mol] = ").f(kKcalPerMol, 11, 8).a(" [kcal/mol]"));
  // The thermal energy is held in eV; multiplying by the kcal/mol of one eV converts it, roughly
  // 0.0257 * 23.06 = 0.592.
  out.put(Line("# kB*298.15[K] =").f(kRoomKT, 12, 9).a(" [eV] =").f(kRoomKT * kKcalPerMol, 12, 9).a(" [kcal/mol]"));
  out.put("#");
  out.put(Line("# Bohr radius  = ").f(bohr, 14, 10).a(" [A]"));
  out.put(Line("# Hartree unit = ").f(hartree, 14, 10).a(" [eV]"));
}

// Despite its name it appends one bare "#" line, usable as a separator between blocks.
void write_shebang(std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
}

void write_caution(std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  // The border is 54 characters wide, and the text lines are padded to the same width so that
  // their closing "#" completes the box. Changed wording has to keep that length.
  out.put(std::string(54, '#'));
  out.put("# CAUTION                                            #");
  out.put("# Kohn-Sham calculation of this molecule is unstable.#");
  out.put("# You should check your log file to verify converged.#");
  out.put(std::string(54, '#'));
}

}  // namespace output

// C interface.

void write_molname_ks(const char* molname, const char* file) {
  // The output:: qualifier is needed because the C function has the same name at global scope. The
  // name is read as a field of kNameWidth characters, so the caller's buffer has to be that long.
  output::write_molname_ks(output::text_arg(molname, output::kNameWidth), output::file_arg(file));
}
void write_molname(const char* molname, const char* file) {
  output::write_molname(output::text_arg(molname, output::kNameWidth), output::file_arg(file));
}
void write_atmname(const char* atmname, const char* file) {
  output::write_atmname(output::text_arg(atmname, output::kNameWidth), output::file_arg(file));
}
void write_atmname_ks(const char* atmname, const char* file) {
  output::write_atmname_ks(output::text_arg(atmname, output::kNameWidth), output::file_arg(file));
}
void write_theory(const char* theory, const char* file) {
  output::write_theory(output::text_arg(theory, output::kTheoryWidth), output::file_arg(file));
}
void write_basis(const char* basname, const int32_t* nshell, const int32_t* nbas, const char* file) {
  // The two counts go through count_arg, which is given the argument's name as a template
  // parameter; the texts go through text_arg and file_arg.
  output::write_basis(output::text_arg(basname, output::kNameWidth), foundation::count_arg<"nshell">(nshell),
                      foundation::count_arg<"nbas">(nbas), output::file_arg(file));
}
void write_start(const int32_t* loaded, const char* startfile, const char* file) {
  // The flag is dereferenced directly, so loaded must point to a value.
  output::write_start(*loaded, output::text_arg(startfile, output::kFileWidth), output::file_arg(file));
}
void write_scf_ks(const int32_t* maxiter,  // in (4)
                  const double* ratio,     // in (4)
                  const double* thresh,    // in (4), eV
                  const char* file) {
  // The three arrays are handed on as pointers; each must hold four elements, since the writer
  // reads indices 0 to 3.
  output::write_scf_ks(maxiter, ratio, thresh, output::file_arg(file));
}
void write_scf_atom(const int32_t* maxiter, const double* ratio, const double* thresh, const char* file) {
  output::write_scf_atom(*maxiter, *ratio, *thresh, output::file_arg(file));
}
void write_scf(const int32_t* maxiter_atom, const int32_t* maxiter_mole, const double* ratio_atom,
               const double* ratio_mole, const double* thresh_atom, const double* thresh_mole, const char* file) {
  output::write_scf(*maxiter_atom, *maxiter_mole, *ratio_atom, *ratio_mole, *thresh_atom, *thresh_mole,
                    output::file_arg(file));
}
void write_scf_atom_ks(const int32_t* maxiter_hf, const int32_t* maxiter_ks, const double* ratio_hf,
                       const double* ratio_ks, const double* thresh_hf, const double* thresh_ks, const char* file) {
  output::write_scf_atom_ks(*maxiter_hf, *maxiter_ks, *ratio_hf, *ratio_ks, *thresh_hf, *thresh_ks,
                            output::file_arg(file));
}
void write_numbers(const int32_t* nalpha, const int32_t* nbeta, const int32_t* natom, const int32_t* nghost,
                   const char* file) {
  // Only natom goes through count_arg; the electron and ghost counts are read directly from their
  // pointers.
  output::write_numbers(*nalpha, *nbeta, foundation::count_arg<"natom">(natom), *nghost, output::file_arg(file));
}
void write_geometry_ghst(const int32_t* natom,   // in
                         const double* xyz,      // in (3,natom), Å
                         const int32_t* zatom,   // in (natom)
                         const int32_t* zbasis,  // in (natom)
                         const char* file) {
  output::write_geometry_ghst(foundation::count_arg<"natom">(natom), xyz, zatom, zbasis, output::file_arg(file));
}
void write_geometry(const int32_t* natom, const double* xyz, const int32_t* z, const char* file) {
  output::write_geometry(foundation::count_arg<"natom">(natom), xyz, z, output::file_arg(file));
}
void write_const(const double* bohr, const double* hartree, const char* file) {
  output::write_const(*bohr, *hartree, output::file_arg(file));
}
void write_shebang(const char* file) { output::write_shebang(output::file_arg(file)); }
void write_caution(const char* file) { output::write_caution(output::file_arg(file)); }
