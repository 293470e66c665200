// What the density of a restart file holds in this run's basis: its electron
// counts and occupation numbers, from which the run decides whether the file
// continues it.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace scf {

// The occupation numbers of a spin density are its eigenvalues in the metric
// of the run's overlap, over the functions the orthogonaliser keeps.  A run's
// density at its own geometry has N of them equal to 1 and the rest 0.  At
// another geometry the zeros stay zero to rounding while the others move with
// the overlap: 0.62 to 1.14 with both hydrogens of water moved 1.5 angstrom
// (STO-3G, 6-31++G**), 0.86 to 1.13 for O2 stretched from 1.41 to 1.71
// angstrom, so that the trace tr(rho S), their sum, is no whole number there
// (4.49 for that water).  The electrons a file holds are its occupation
// numbers above one half, at any geometry and in any basis of the same size.
inline constexpr double kOccupied = 0.5;

struct RestartCounts {
  std::array<double, 2> trace{};     // tr(rho_s S), alpha and beta
  std::array<int64_t, 2> whole{};    // occupation numbers above kOccupied
  std::array<double, 2> lowest{};    // the smallest occupation number
  std::array<double, 2> highest{};   // the largest
};

// S (n,n), the orthogonaliser X (n,n) with its north kept columns, rho (n,n,2).
RestartCounts restart_counts(foundation::CMat S, foundation::CMat X, int32_t north, foundation::CArr3 rho);

// The smallest and largest occupation number of both spins once each spin is
// rescaled by count / trace (a spin without electrons is not rescaled); NaN
// when a trace leaves no finite scale.
std::array<double, 2> rescaled_occupations(const RestartCounts& c);

// A density of the input's counts serves as a start when its rescaled
// occupation numbers stay within kUsableSlack of [0, 1]: a density, even one
// moved far, and not a matrix that only happens to hold that many large
// eigenvalues.
inline constexpr double kUsableSlack = 0.5;
bool usable_start(const RestartCounts& c);

}  // namespace scf
