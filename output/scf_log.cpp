// The SCF log file.
#include "output/scf_log.hpp"

#include <cmath>

#include "output/c_args.hpp"
#include "output/formatter.hpp"
#include "output/scf_log.h"

namespace output {
namespace {

// Appends one fixed-width line per SCF cycle to a log that is reopened by name on each call. The
// HF and KS writers differ only in how they add up the total energy; both hand it to cycle_line,
// which adds the electronic and nuclear dipoles and formats the line. The header writer truncates
// the file, so it has to run before the first cycle line or it wipes what was logged. The C
// functions at the end dereference their scalar arguments and forward to these writers.
void cycle_line(std::string_view logfile, int32_t iopt, int32_t isrc, int32_t iscf, double emol,
                const double* edmele, const double* edmnuc, double rmsd) {
  double mu[3];
  for (int k = 0; k < 3; ++k) {
    const double v = edmele[k] + edmnuc[k];
    // The limit is half a unit of the fifth decimal printed, so -0.000003 becomes 0.0 and cannot
    // show up as a negative zero.
    mu[k] = std::fabs(v) >= 5.0e-6 ? v : 0.0;  // NaN prints as 0 too
  }
  TextFile out(logfile, FileStart::append);
  out.put(Line().i(iopt, 5).i(isrc, 5).i(iscf, 5).a("   ").f(emol, 18, 9).a("    ").a(" ( ").f(mu[0], 10, 5).a(",")
              .f(mu[1], 10, 5).a(",").f(mu[2], 10, 5).a(" ) ").a("    ").f(rmsd, 12, 9));
}

}  // namespace

void write_log_heada(std::string_view logfile) {
  TextFile out(logfile, FileStart::truncate);
  out.put("# iopt isrc iscf        Emol [eV]           Electric dipole moment mu [eA]         RMSD of Rho");
}

// Only the first element of etot enters the line; the other two are not read.
void write_log_hf(std::string_view logfile, int32_t iopt, int32_t isrc, int32_t iscf, const double* etot,
                  double enuc, const double* edmele, const double* edmnuc, double rmsd) {
  cycle_line(logfile, iopt, isrc, iscf, etot[0] + enuc, edmele, edmnuc, rmsd);
}

void write_log_ks(std::string_view logfile, int32_t iopt, int32_t isrc, int32_t iscf, const double* eele,
                  const double* exc, double enuc, const double* edmele, const double* edmnuc, double rmsd) {
  // The brackets fix the order of the floating-point sum, and with it the last digits.
  cycle_line(logfile, iopt, isrc, iscf, (eele[0] + exc[0]) + enuc, edmele, edmnuc, rmsd);
}

void write_blankline(std::string_view logfile) {
  TextFile out(logfile, FileStart::append);
  out.put("");
}

}  // namespace output

// C interface.

using output::file_arg;

void write_log_heada(const char* logfile) { output::write_log_heada(file_arg(logfile)); }
void write_log_hf(const char* logfile, const int32_t* iopt, const int32_t* isrc, const int32_t* iscf,
                  const double* etot, const double* enuc, const double* edmele, const double* edmnuc,
                  const double* rmsd) {
  // Scalars are dereferenced here and must point to valid values, while the arrays pass through as
  // pointers.
  output::write_log_hf(file_arg(logfile), *iopt, *isrc, *iscf, etot, *enuc, edmele, edmnuc, *rmsd);
}
void write_log_ks(const char* logfile, const int32_t* iopt, const int32_t* isrc, const int32_t* iscf,
                  const double* eele, const double* exc, const double* enuc, const double* edmele,
                  const double* edmnuc, const double* rmsd) {
  output::write_log_ks(file_arg(logfile), *iopt, *isrc, *iscf, eele, exc, *enuc, edmele, edmnuc, *rmsd);
}
void write_blankline(const char* logfile) { output::write_blankline(file_arg(logfile)); }
