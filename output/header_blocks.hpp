// The blocks that open the result file: title, method, basis, start file, SCF
// settings, electron counts, geometry, constants; and the variants that only a
// host of the library writes.  Each writer opens the file named by its last
// argument, writes its lines and closes it; the title writers start the file
// anew, every other block is appended.  Text arguments may carry trailing
// blanks; they are printed without them.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {

void write_molname_ks(std::string_view molname, std::string_view file);
void write_molname(std::string_view molname, std::string_view file);
void write_atmname(std::string_view atmname, std::string_view file);
void write_atmname_ks(std::string_view atmname, std::string_view file);

void write_theory(std::string_view theory, std::string_view file);
// Stops with "Exceed a limit in write_basis." when nbas(nbas+1)/2 has ten or
// more digits, before the file is touched.
void write_basis(std::string_view basname, int32_t nshell, int32_t nbas, std::string_view file);
void write_start(int32_t loaded, std::string_view startfile, std::string_view file);
// Four values each, in the order HF_Atom, KS_Atom, HF_Mole, KS_Mole.
void write_scf_ks(const int32_t* maxiter, const double* ratio, const double* thresh, std::string_view file);
void write_scf_atom(int32_t maxiter, double ratio, double thresh, std::string_view file);
void write_scf(int32_t maxiter_atom, int32_t maxiter_mole, double ratio_atom, double ratio_mole, double thresh_atom,
               double thresh_mole, std::string_view file);
void write_scf_atom_ks(int32_t maxiter_hf, int32_t maxiter_ks, double ratio_hf, double ratio_ks, double thresh_hf,
                       double thresh_ks, std::string_view file);
void write_numbers(int32_t nalpha, int32_t nbeta, int32_t natom, int32_t nghost, std::string_view file);
// xyz (3,natom) in Å.
void write_geometry_ghst(int32_t natom, const double* xyz, const int32_t* zatom, const int32_t* zbasis,
                         std::string_view file);
void write_geometry(int32_t natom, const double* xyz, const int32_t* z, std::string_view file);
void write_const(double bohr, double hartree, std::string_view file);
void write_shebang(std::string_view file);
void write_caution(std::string_view file);

}  // namespace output
