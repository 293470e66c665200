// Energy and property blocks of the result file: MP2, grid electron count,
// Kohn-Sham parts, molecular energy with the virial ratio, energies relative to
// the free atoms (counterpoise and zero-point corrected), BSSE, dipole,
// second moments, partial charges, spin contamination, spin density at the
// nuclei, the free-atom energy lines, and three blocks only a host writes.
// Energies in eV (an "energy record" is total, kinetic, potential), lengths in
// Å; the Hartree energy (eV) and the Bohr radius (Å) are arguments.  Every
// block is appended to the file named by its last argument.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {

void write_energy_mp2(double emp2, double hartree, std::string_view file);
// The line of a dryrun that skips the step of `method` (MP2, TDA, RPA).
void write_dryrun_skip(std::string_view method, std::string_view file);
// nelgrid (3): alpha, beta, total electron counts from the grid.
void write_numbers_ks(int32_t ngrid, const double* nelgrid, std::string_view file);
// eele (3), only eele[0] read; exc (3): exchange-correlation, exchange, correlation.
void write_energy_ks(const double* eele, const double* exc, double hartree, std::string_view file);
void write_energy_mol(const double* etot, double enuc, double eatoms, double hartree, std::string_view file);
// Writes the BSSE = eatoms_cp - eatoms, then sets eatoms to eatoms_cp.
void write_bsse(double& eatoms, double eatoms_cp, double hartree, std::string_view file);
void write_energy_dif(const double* etot, double enuc, double eatoms_cp, double hartree, std::string_view file);
void write_energy_zpe(const double* etot, double enuc, double zpve, double eatoms, double hartree,
                      std::string_view file);
// Dipole = edm1 + edm2 (3 each, e·Å).
void write_edm(const double* edm1, const double* edm2, double bohr, std::string_view file);
// eqm (3,3), e·Å², printed in Debye·Å.
void write_eqm(const double* eqm, double bohr, std::string_view file);
// Lists the atoms with zatom != 0.
void write_population(int32_t natom, const int32_t* zatom, const double* qmulliken, const double* qlowdin,
                      std::string_view file);
void write_spincontami(double s2, double s2exact, std::string_view file);
void write_spindensity(int32_t natom, const int32_t* zatom, const double* spinnuc, double bohr,
                       std::string_view file);
void write_atoms_heada(std::string_view file);
void write_eelept(int32_t iatom, int32_t z, double energy, double hartree, std::string_view file);
void write_energy_atom(const double* etot, double hartree, std::string_view file);
void write_rad(double r, double bohr, std::string_view file);
// occupancy (4): alpha flag, alpha level, beta flag, beta level.
void write_occupy(int32_t z, const int32_t* occupancy, std::string_view file);

}  // namespace output
