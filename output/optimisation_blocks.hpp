// Blocks of a geometry job: linear dependence removed from the basis, stored
// or integral-direct integrals, positions and forces of each step, the step
// energy, the final gradient in two units, and the RAM notices of MP2 and
// RPA.  Each block is appended to the file named by its last argument (the
// result file or the optimisation step file).  Positions in Å, gradients
// dE/dR in eV/Å (printed as forces, -grad), sizes in GB of 1e9 bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {

void write_depend(int32_t nbas, int32_t north, std::string_view file);
void write_incore(int32_t nofpair, double ks_size, double ramlimit, std::string_view file);
// xyz (3,natom); step 1 is the start geometry.
void write_posi(int32_t natom, const double* xyz, int32_t step, std::string_view file);
// grad (3,natom).
void write_grad(int32_t natom, const double* grad, std::string_view file);
void write_grad_wmax(int32_t natom, const double* grad, std::string_view file);
void write_emol(const double* etot, double enuc, std::string_view file);
// The end of an optimisation that did not converge in `steps` steps: one line
// in the file and the same on standard output; forces in eV/Å.
void write_not_converged(int32_t steps, double largest_force, double tolerance, std::string_view file);
// Writes only for the jobs "gradient", "optimize" and "vibration".
void write_grad_wtot(int32_t natom, const double* grad, std::string_view job, std::string_view file);
// Also prints the notice on standard output; the caller stops the run.
void write_insuffcientram_mp2(int32_t nbas, std::string_view file);
// The excited states of `method` ("RPA" or "TDA") do not fit: the notice on
// standard output and the block with both estimates in the file; the run
// goes on without them.
void write_insuffcientram_rpa(std::string_view method, int32_t nofpair, int32_t nexcite, std::string_view file);

}  // namespace output
