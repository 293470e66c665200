// Result-file blocks of the two-site model, each appended to `file` in one
// call.  Energies in eV; the atomic-unit columns divide by `hartree` (eV).
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"

namespace library {

void write_lcaohf(const double* W, std::string_view file);                              // W(2)
void write_energy_ci(double ecor, double hartree, std::string_view file);
void write_ci_matrix(foundation::CMat CI, double hartree, std::string_view file);      // leading 2x2 block
// N, T, V (n,n); (pq|rs) read from Vint(NofPair, NofPair/2+1) through pq2i and
// bapairmap; a pair that the screening dropped prints as 0.
void write_h2_ci(int32_t NofPair, foundation::CIMat pq2i, foundation::CIVec bapairmap, foundation::CMat N,
                 foundation::CMat T, foundation::CMat V, foundation::CMat Vint, double hartree, std::string_view file);
void write_instability_ks(double c, std::string_view file);
void write_instability_hf(std::string_view file);

}  // namespace library
