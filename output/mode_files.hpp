// The files beside the result file of a vibration job: one XYZ frame per
// normal mode (positions and displacements) and the broadened IR/Raman
// spectrum table; both are written from their start.  Also the density
// profile block that a host appends to the result file.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {

// zatom (N), xyz (3,N) Å, vibeig (3N) 1/Å², vibvec (3N,3N) with column i the
// mode of vibeig(i).  linear = 1 writes the modes 6..3N, otherwise 7..3N.
void write_xyz(int32_t linear, int32_t natom, const int32_t* zatom, const double* xyz, const double* vibeig,
               const double* vibvec, std::string_view file);
void write_xyzl(int32_t natom, const int32_t* zatom, const double* xyz, const double* vibeig, const double* vibvec,
                std::string_view file);
// bands (5,npoints): k, IR, Raman, scaled IR, scaled Raman.
void write_spectrum(int32_t npoints, const double* bands, std::string_view file);
// x (npoints) Å; rho (npoints,3): total, alpha, beta density in Å⁻³.
void write_atom_density(int32_t npoints, const double* x, const double* rho, std::string_view file);

}  // namespace output
