// What the density of a restart file holds in this run's basis: its electron
// counts, and whether it belongs to this basis and molecule at all.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"

namespace scf {

// Every density the program writes holds whole electron counts of each spin
// at its own geometry: tr(rho_s S) is a whole number there.  At another
// geometry the trace with this run's overlap moves by far less than an
// electron (1e-5 for one atom moved by 1e-4 angstrom, up to 0.02 when every
// atom of a molecule of up to twelve atoms moves by 0.03 angstrom), so the
// counts are the nearest whole numbers.  A density of another basis of the
// same size, or of another molecule or atom order, lies off whole numbers:
// 6-31G read as 3-21G or 6-21G, or the reverse, by 0.045 to 0.3 in the
// molecules tried (water to benzene, HCl, H2S).  Beyond kOtherBasis the file
// is taken for one of another basis.  3-21G and 6-21G, whose functions differ
// little, lie 0.005 to 0.07 apart: such a file is often used as a start.
inline constexpr double kOtherBasis = 0.04;

struct RestartCounts {
  std::array<double, 2> trace{};    // tr(rho_s S), alpha and beta
  std::array<int64_t, 2> whole{};   // their nearest whole numbers
  bool fits = false;                // each trace within kOtherBasis of its whole number
};

// S (n,n); rho (n,n,2).
RestartCounts restart_counts(foundation::CMat S, foundation::CArr3 rho);

// Stops when the density holds no electrons although the input needs some,
// or when it does not fit this basis (the refusal of a file whose records do
// not match).  Returns the counts otherwise.
RestartCounts check_restart_density(std::string_view file, foundation::CMat S, foundation::CArr3 rho,
                                    int32_t nalpha, int32_t nbeta);

// Reads the start file (records checked as by read_restart) and checks its
// density against the overlap S of the input geometry.
void check_start_file(std::string_view file, bool functional, foundation::CMat S, int32_t nalpha, int32_t nbeta);

}  // namespace scf
