// The UV-visible curve of the singlet records and the excited-state file
// (filebase + "_UV-Visi.txt"): excitation tables, then the spectrum table.
// Oscillator strengths are broadened by normalised Gaussians of width 0.4 eV,
// G(x) = exp(-((x - x0)/w)^2) / (sqrt(pi) w); wavelengths from hc = 2 pi kHbarC.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"

namespace response {

// uvvisi (3, npoint): wavelength [nm], photon energy [eV], absorption
// [e A^2] at npoint >= 2 evenly spaced wavelengths lmin..lmax.
void uvvisi_spect(int64_t ndim, foundation::CMat extros1, int64_t npoint, double lmin, double lmax,
                  foundation::Mat uvvisi);

// Rewrites the file with the singlet and triplet tables.  A non-empty
// `unstable_triplets` (the message of a reference unstable toward triplets,
// which have no real RPA energies) takes the place of the triplet rows.
void write_excite(int32_t Ncore, int32_t Nocc, int32_t Nvir, foundation::CMat extros1, foundation::CMat extros3,
                  std::string_view file, std::string_view unstable_triplets = {});
// Appends the spectrum table; nothing at all for ndim <= 0.
void write_uvvisi(int64_t ndim, int64_t npoint, foundation::CMat uvvisi, std::string_view file);
// Appends a dynamic-polarizability table: data (19, m), column k = omega [eV]
// and the complex 3 x 3 tensor [A^3] column by column (real, imaginary).
void write_dynamic(int64_t m, foundation::CMat data, std::string_view file);

}  // namespace response
