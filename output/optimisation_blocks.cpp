// Optimisation and memory blocks.
#include "output/optimisation_blocks.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/memory.hpp"
#include "foundation/units.hpp"
#include "output/c_args.hpp"
#include "output/formatter.hpp"
#include "output/optimisation_blocks.h"

namespace output {
namespace {

// Force components in 3F12.6, each zeroed below 5.0e-7 in its own unit.
Line& forces(Line& line, double fx, double fy, double fz) {
  // The cutoff is half a unit of the sixth decimal, so a smaller force, which would round to zero
  // anyway, cannot print as -0.000000.
  return line.f(zero_below(fx, 5.0e-7), 12, 6).f(zero_below(fy, 5.0e-7), 12, 6).f(zero_below(fz, 5.0e-7), 12, 6);
}

// Shared by write_grad and write_grad_wmax, which open the file and pass it in. The input is the
// gradient dE/dR, and the minus signs below turn it into forces.
void force_lines(TextFile& out, int32_t natom, const double* grad_) {
  // A count below one gives a view of zero columns and the loop does not run, so only the heading
  // is written.
  const foundation::CMat grad(grad_, 3, natom > 0 ? natom : 0);
  out.put("# Gradient of Emol x(-1) [eV/A]");
  for (int32_t i = 1; i <= natom; ++i) {
    Line line("# ");
    line.i(i, 3).a("-th atom  ( ");
    forces(line, -grad(1, i), -grad(2, i), -grad(3, i)).a(" )");
    out.put(line);
  }
}

// Sizes in GB below 100 as F4.1, larger ones as F6.1.
Line& gigabytes(Line& line, double gb) { return gb < 100.0 ? line.f(gb, 4, 1) : line.f(gb, 6, 1); }

// The RAM limit as given: as gigabytes(), with as many more decimals as a
// finer limit needs to read back (0.01 as " 0.01", not " 0.0"); a limit that
// the fixed form cannot show (1e-16, or 10000 and more, which overflows F6.1)
// in the E form, with as many digits as it needs to read back.
Line& given_gigabytes(Line& line, double gb) {
  constexpr int kMostDecimals = 15;
  // A text passes only if it has no asterisks, the mark of a field that is too narrow, and reads
  // back to exactly the same double; strtod skips the leading blanks.
  const auto shows = [gb](const std::string& text) {
    return text.find('*') == std::string::npos && std::strtod(text.c_str(), nullptr) == gb;
  };
  // Width and decimals grow together, so the room before the point stays as in gigabytes(). For
  // 0.01, d = 1 gives 0.0 and fails, then d = 2 gives 0.01 and is taken. 10000 needs one column
  // more than the field has at every d, so it falls through to the E form.
  for (int d = 1; d <= kMostDecimals; ++d) {
    const std::string fixed = gb < 100.0 ? format_f(gb, 3 + d, d) : format_f(gb, 5 + d, d);
    if (shows(fixed)) return line.a(fixed);
  }
  // One blank, then d.ddd, "E", the sign and two exponent digits (three
  // beyond E+99 and E-99); 17 significant digits read any double back.
  const auto scientific = [gb](int d) {
    // The width d + 7 counts the blank, the leading digit, the point, d decimals, the E, the sign
    // and two exponent digits.
    const std::string two = format_es(gb, d + 7, d, 2);
    return two.find('*') == std::string::npos ? two : format_es(gb, d + 8, d, 3);
  };
  constexpr int kMostDigits = 17;
  // The loop ends at d = 16 without a test, because 16 decimals plus the leading digit are the 17
  // significant digits that suffice for any double. 10000 already stops at d = 1 as 1.0E+04.
  int d = 1;
  while (d < kMostDigits - 1 && !shows(scientific(d))) ++d;
  return line.a(scientific(d));
}

}  // namespace

void write_depend(int32_t nbas, int32_t north, std::string_view file) {
  // The file is opened before the counts are compared, so equal counts add no line to it.
  TextFile out(file, FileStart::append);
  if (nbas == north) return;
  out.put("#");
  out.put("#");
  out.put(Line("# Linear dependence in basis set is removed. ").i0(nbas).a(" -> ").i0(north));
}

// The heading is derived here from the sizes and is not passed in. All three are in GB, and a sum
// exactly equal to the limit still counts as in-core: 3.0 + 1.0 against 4.0 prints In-Core SCF.
void write_incore(int32_t nofpair, double ks_size, double ramlimit, std::string_view file) {
  const double vint = foundation::ramvint(nofpair);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(vint + ks_size <= ramlimit ? "# In-Core SCF:" : "# Direct SCF (very slow!!):");
  Line line("#  Effective NofPair = ");
  line.i0(nofpair).a(", ").a("Vint Size = ").es(vint, 8, 2).a(" [GB], ").a("Limit of RAM = ");
  given_gigabytes(line, ramlimit).a(" [GB]");
  out.put(line);
  // A small Kohn-Sham array gets no line of its own, though its size has already counted in the
  // comparison above.
  if (ks_size > 0.1) {
    Line ks("#  Size of array for Kohn-Sham = ");
    gigabytes(ks, ks_size).a(" [GB]");
    out.put(ks);
  }
}

// Step n shows the geometry reached after n - 1 explorations, so step 4 is headed 3-th. The
// subtraction is done in 64 bits and cannot overflow.
void write_posi(int32_t natom, const double* xyz_, int32_t step, std::string_view file) {
  const foundation::CMat xyz(xyz_, 3, natom > 0 ? natom : 0);
  TextFile out(file, FileStart::append);
  out.put("#");
  if (step == 1)
    out.put("# Position of atoms [A] at the beginning");
  else
    out.put(Line("# Position of atoms [A] after exploration ").i0(int64_t{step} - 1).a("-th "));
  for (int32_t i = 1; i <= natom; ++i)
    out.put(Line("# ").i(i, 3).a("-th atom  ( ").fc(xyz(1, i), 12, 6).fc(xyz(2, i), 12, 6).fc(xyz(3, i), 12, 6)
                .a(" )"));
}

void write_grad(int32_t natom, const double* grad, std::string_view file) {
  TextFile out(file, FileStart::append);
  force_lines(out, natom, grad);
}

// The norm is the root of the plain sum of squares over all components, not a mean. Maximum and
// minimum are signed force components, not magnitudes: forces 0.3, -0.4 and 0 give 0.5, 0.3 and
// -0.4.
void write_grad_wmax(int32_t natom, const double* grad, std::string_view file) {
  double sum = 0.0;
  double vmax = -DBL_MAX;
  double vmin = DBL_MAX;
  for (int64_t k = 0; k < 3 * int64_t{natom}; ++k) {
    sum += grad[k] * grad[k];
    // fmax and fmin pass over a NaN, so a NaN component shows up in the norm but not in these two.
    vmax = std::fmax(vmax, -grad[k]);
    vmin = std::fmin(vmin, -grad[k]);
  }
  TextFile out(file, FileStart::append);
  force_lines(out, natom, grad);
  out.put(Line("#  Norm,Max,Min  ").f(std::sqrt(sum), 12, 6).f(vmax, 12, 6).f(vmin, 12, 6));
}

// Only the first element of etot is read. No conversion is done, so both terms must already be in
// eV.
void write_emol(const double* etot, double enuc, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put(Line("# Emol = ").f(etot[0] + enuc, 18, 9).a(" [eV]"));
}

void write_not_converged(int32_t steps, double largest_force, double tolerance, std::string_view file) {
  const Line line = Line("# Optimisation did not converge in ")
                        .i0(steps)
                        .a(" steps: largest force ")
                        .fw(largest_force, 8, 6)
                        .a(" eV/A, tolerance ")
                        .f(tolerance, 8, 6)
                        .a(" eV/A");
  std::printf("%s\n", line.str().c_str());
  // Flushing brings the notice out at once, even when standard output is buffered into a pipe or a
  // file.
  std::fflush(stdout);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put(line);
}

void write_grad_wtot(int32_t natom, const double* grad_, std::string_view job, std::string_view file) {
  // Trailing blanks of a fixed-width job name must go, since the comparison below is exact and
  // case-sensitive.
  const std::string_view name = foundation::trim_right(job);
  TextFile out(file, FileStart::append);
  if (name != "gradient" && name != "optimize" && name != "vibration") return;
  // eV/Å to hartree/bohr.
  using foundation::kBohr;
  using foundation::kHartree;
  const foundation::CMat grad(grad_, 3, natom > 0 ? natom : 0);
  out.put("#");
  out.put("#");
  out.put("# Gradient of Emol x(-1) in [eV/A] and [a.u.]");
  double total[3] = {0.0, 0.0, 0.0};
  // The line is taken by value, so each row extends its own label. Both halves come from the same
  // f, but each is zeroed in its own unit: 2.0e-5 eV/A prints as 0.000020 on the left, while its
  // 3.9e-7 a.u. prints as zero on the right.
  auto put_row = [&out](Line line, const double* f) {
    forces(line, f[0], f[1], f[2]).a(" ) = (");
    forces(line, f[0] * kBohr / kHartree, f[1] * kBohr / kHartree, f[2] * kBohr / kHartree).a(" )");
    out.put(line);
  };
  for (int32_t i = 1; i <= natom; ++i) {
    const double f[3] = {-grad(1, i), -grad(2, i), -grad(3, i)};
    // The total adds the raw gradient, before any zeroing for print, and its sign is turned once
    // after the loop.
    for (int k = 1; k <= 3; ++k) total[k - 1] += grad(k, i);
    put_row(Line("#  ").i(i, 3).a("-th atom  ( "), f);
  }
  const double f[3] = {-total[0], -total[1], -total[2]};
  put_row(Line("#  ").a("    Total    ( "), f);
}

void write_insuffcientram_mp2(int32_t nbas, std::string_view file) {
  constexpr std::string_view kNotice = "*** Insufficient RAM size for the MP2 calculation ****";
  // A string_view carries its length and promises no terminating null, hence the explicit
  // precision, which printf expects as an int.
  std::printf("%.*s\n", static_cast<int>(kNotice.size()), kNotice.data());
  std::fflush(stdout);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# " + std::string(kNotice));
  out.put(Line("#    MP2 = ").es(foundation::rammp2(nbas), 8, 2).a(" [GB]"));
}

void write_insuffcientram_rpa(std::string_view method, int32_t nofpair, int32_t nexcite, std::string_view file) {
  const std::string name(foundation::trim_right(method));
  const std::string notice = "*** Insufficient RAM size for the " + name + " calculation ****";
  std::printf("%s\n", notice.c_str());
  std::fflush(stdout);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# " + notice);
  // The Vint figure comes from the same ramvint estimate that write_incore prints, so both blocks
  // agree for the same nofpair.
  out.put(Line("#   Vint = ").es(foundation::ramvint(nofpair), 8, 2).a(" [GB]").a("    " + name + " = ")
              .es(foundation::ramrpa(nexcite), 8, 2).a(" [GB]"));
}

}  // namespace output

// C interface.

using output::file_arg;

void write_depend(const int32_t* nbas, const int32_t* north, const char* file) {
  output::write_depend(foundation::count_arg<"nbas">(nbas), *north, file_arg(file));
}
void write_incore(const int32_t* nofpair, const double* ks_size, const double* ramlimit, const char* file) {
  output::write_incore(*nofpair, *ks_size, *ramlimit, file_arg(file));
}
void write_posi(const int32_t* natom, const double* xyz, const int32_t* step, const char* file) {
  output::write_posi(foundation::count_arg<"natom">(natom), xyz, *step, file_arg(file));
}
void write_grad(const int32_t* natom, const double* grad, const char* file) {
  output::write_grad(foundation::count_arg<"natom">(natom), grad, file_arg(file));
}
void write_grad_wmax(const int32_t* natom, const double* grad, const char* file) {
  output::write_grad_wmax(foundation::count_arg<"natom">(natom), grad, file_arg(file));
}
void write_emol(const double* etot, const double* enuc, const char* file) {
  output::write_emol(etot, *enuc, file_arg(file));
}
// The job is read as a field of kNameWidth characters; its trailing blanks are removed later, in
// output::write_grad_wtot.
void write_grad_wtot(const int32_t* natom, const double* grad, const char* job, const char* file) {
  output::write_grad_wtot(foundation::count_arg<"natom">(natom), grad, output::text_arg(job, output::kNameWidth),
                          file_arg(file));
}
void write_insuffcientram_mp2(const int32_t* nbas, const char* file) {
  output::write_insuffcientram_mp2(foundation::count_arg<"nbas">(nbas), file_arg(file));
}
// The method is fixed to RPA here; another name can be given only through the C++ function.
void write_insuffcientram_rpa(const int32_t* nofpair, const int32_t* nexcite, const char* file) {
  output::write_insuffcientram_rpa("RPA", *nofpair, *nexcite, file_arg(file));
}
