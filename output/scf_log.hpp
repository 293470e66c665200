// The SCF log: a header line, one line per SCF cycle of the logging drivers
// and a blank line after each geometry.  Every call opens the log file by
// name, writes and closes it, so no stream stays open between cycles.
//   cycle line: I5 iopt, I5 isrc, I5 iscf, "   ", F18.9 Emol, "    ", " ( ",
//   three F10.5 dipole components separated by ",", " ) ", "    ", F12.9 rmsd
// Dipole components below 5.0e-6 in magnitude (and NaN) print as 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {

// Starts the log anew with its header line.
void write_log_heada(std::string_view logfile);
// Emol = etot[0] + enuc; dipole = edmele + edmnuc (3 each, e·Å).
void write_log_hf(std::string_view logfile, int32_t iopt, int32_t isrc, int32_t iscf, const double* etot,
                  double enuc, const double* edmele, const double* edmnuc, double rmsd);
// Emol = (eele[0] + exc[0]) + enuc.
void write_log_ks(std::string_view logfile, int32_t iopt, int32_t isrc, int32_t iscf, const double* eele,
                  const double* exc, double enuc, const double* edmele, const double* edmnuc, double rmsd);
void write_blankline(std::string_view logfile);

}  // namespace output
