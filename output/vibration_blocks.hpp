// Result blocks of a vibration job and the other late blocks: Hessian,
// harmonic analysis (frequencies, IR, Raman, depolarisation, ZPVE), vibrational
// temperatures, thermochemistry at 298.15 K, molecular weight and rotational
// constants, polarizability, transition-metal warning, caution boxes and the
// final coordinates.  `linear` = 1 selects the linear-molecule variant where
// one exists.  vibeig (3N) in 1/Å², the first 6 (linear 5) being
// translations and rotations, then the vibrations ascending (imaginary ones,
// negative, first: printed with a negative wave number and temperature,
// left out of the ZPVE); hess (3N,3N) in eV/Å²; energies in eV.  Each
// block is appended to the file named by its last argument.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace output {

// sqrt(eig), and -sqrt(|eig|) for a negative eigenvalue: how the blocks and
// the normal-mode file print the wave number or energy of an imaginary mode.
double signed_sqrt(double eig);

void write_hessian(int32_t natom, const double* hess, std::string_view file);
// Returns the ZPVE (eV): the scaled one when scalefac != 0.  Modes whose
// eigenvalue is not positive add nothing to it.
double write_vibration(int32_t linear, int32_t natom, const double* vibeig, const double* irint, const double* rmact,
                       const double* depol, double scalefac, double hartree, std::string_view file);
double write_vibrationl(int32_t natom, const double* vibeig, const double* irint, const double* rmact,
                        const double* depol, double scalefac, double hartree, std::string_view file);
void write_vibtemp(int32_t linear, int32_t natom, const double* vibeig, double scalefac, std::string_view file);
void write_vibtempl(int32_t natom, const double* vibeig, double scalefac, std::string_view file);
// etherm (4) eV, ctherm (4) in k, stherm (3) eV/K, mtotal eV.
void write_thermal(double eele, double enuc, double zpve, const double* etherm, const double* ctherm,
                   const double* stherm, double mtotal, double hartree, std::string_view file);
// pmoment (3) eV·Å²; inertia and paxis are not printed.
void write_inertia(int32_t linear, int32_t sigma, double mtotal, const double* inertia, const double* pmoment,
                   const double* paxis, std::string_view file);
void write_inertial(int32_t sigma, double mtotal, const double* inertia, const double* pmoment, const double* paxis,
                    std::string_view file);
// The line that stands for the vibration blocks of a single (real) atom.
void write_atom_no_modes(std::string_view file);
void write_polariz(const double* polar, std::string_view file);
// After the blocks they concern: the warning lines of SCFs that stopped at
// their iteration limit (one per line, as standard output had them), under
// a line naming the results they spoil; nothing when `lines` is empty.
void write_unconverged_scfs(const std::string& lines, std::string_view spoiled, std::string_view file);
void write_transition(int32_t natom, const int32_t* zbasis, std::string_view file);
void write_mp2_caution(std::string_view file);
void write_load_caution(std::string_view file);
// Writes only for the jobs "optimize" and "vibration".
void write_coordinates(int32_t natom, const int32_t* zbasis, const double* xyz, std::string_view job,
                       std::string_view file);

}  // namespace output
