// Element data of H to Xe (Z = 1..54) and the electron-count rule.
#pragma once

#include <cstdint>
#include <string_view>

namespace foundation {

inline constexpr int32_t kMaxElement = 54;

// Atomic number of a symbol compared as a 2-character field ("C" and "C "
// are carbon; "cl" is unknown).  Stops for an unknown symbol.
int32_t smb2chg(std::string_view smb);
// The 2-character symbol of Z = 1..54, blank-padded ("O ").  Stops otherwise.
std::string_view chg2smb(int32_t z);
// The 20-character element name, blank-padded.  Stops for an unknown symbol.
std::string_view smb2name(std::string_view smb);
// Atomic weight in u of Z = 0..54; 0.0 for Z = 0 (ghost).  Stops otherwise.
double atommass(int32_t z);
// Ground-state multiplicity 2S+1 of the free atom Z = 1..54.  Stops otherwise.
int32_t hundsrule(int32_t z);

struct ElectronCounts {
  int32_t nalpha;
  int32_t nbeta;
};
// nalpha = (zsum - charge + mult - 1)/2, nbeta = (zsum - charge - mult + 1)/2.
// Stops when either numerator is odd; nothing else is tested (a negative
// nbeta passes).
ElectronCounts nelectron(int32_t zsum, int32_t charge, int32_t mult);

}  // namespace foundation
