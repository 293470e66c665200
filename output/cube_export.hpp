// Cube files of orbitals, densities, electrostatic potential and local
// ionization energy on one box around the molecule.
//
// File names are fixed-width fields of 120 characters, blank-padded, laid out
// one after another: `norbcube` orbital names, four density names (total,
// spin, alpha, beta), two potential names (electrostatic potential, local
// ionization energy).  Each writer evaluates its whole grid first (8 threads)
// and then writes its file from the start, replacing an older one.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/array_view.hpp"
#include "output/cube_values.hpp"

namespace output {

inline constexpr int64_t kCubeNameWidth = 120;

// The atoms and the basis as the cube writers read them.
struct CubeMolecule {
  foundation::CIVec Zatom;  // (natom)
  foundation::CMat xyz;     // (3,natom) angstrom
  int64_t nbas = 0;
  BasisView b;
};

// Orbital `iorb` of spin `spin` (type 1 value, 2 square); no file when iorb > nbas.
void write_mo_cube(const CubeMolecule& m, foundation::CArr3 corb, int32_t iorb, int32_t spin, int32_t type,
                   const CubeGrid& g, double a0, double scale, std::string_view title, std::string_view file);
// The four density files; names: 4 fields of 120 characters.
void write_dn_cube(const CubeMolecule& m, foundation::CArr3 rho, const CubeGrid& g, double a0, double scale,
                   std::string_view title, const char* names);
void write_po_cube(const CubeMolecule& m, const ShellPairs& pairs, double ovlpcut, foundation::CArr3 rho,
                   const CubeGrid& g, double a0, double scale, std::string_view title, std::string_view file);
void write_io_cube(const CubeMolecule& m, foundation::CMat S, foundation::CArr3 rho, foundation::CMat eorb,
                   foundation::CArr3 corb, const CubeGrid& g, double a0, double scale, std::string_view title,
                   std::string_view file);

// The files that the bits of cubemask select: 1 the orbitals norbskip+1 ..
// norbskip+norbcube, 2 the densities, 4 the potential and the ionization
// energy; nothing for a mask outside 0..7.
void cube_export(int32_t cubemask, int32_t norbcube, int32_t norbskip, int32_t npcube, const char* orbital_names,
                 const char* density_names, const char* potential_names, const CubeMolecule& m,
                 const ShellPairs& pairs, double ovlpcut, foundation::CMat S, foundation::CArr3 rho,
                 foundation::CMat eorb, foundation::CArr3 corb, double a0);

}  // namespace output
