// A molecule with a fixed density (from a short Hartree-Fock SCF), its
// molecular grid, and the exchange-correlation energy as a function of where
// the basis functions, the nuclei of the cell partition and the points are:
// the quantities the exchange-correlation gradient terms differentiate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gradient/xc_gradient.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace xc_test {

using Coords = std::vector<double>;  // (3,natom) or (3,npoint), angstrom

struct XcSystem {
  scf_test::Molecule m;  // set-up, reference geometry m.xyz and density m.rho
  std::vector<int32_t> flags;  // every shell pair kept
  Coords sxyz;                 // molecular grid at the reference geometry
  std::vector<double> wght, baslist, srho;

  explicit XcSystem(scf_test::Molecule mol);

  grid::ShellsOnAtoms shells(const Coords& centres) const;
  grid::AtomicGrids grids(const Coords& nuclei) const;
  gradient::XcGridDensity density() const;

  // The molecular grid with every atom's points around `nuclei`.
  void molecular_grid(const Coords& nuclei, Coords& points, std::vector<double>& weights) const;
  // E_xc (eV) of the fixed density with basis functions at `centres`, on the
  // given points and weights.
  double exc(std::string_view dfname, const Coords& centres, const Coords& points,
             const std::vector<double>& weights) const;
  // sum_p F_p wghtpt_p fuzzy(nuclei, atom of p, r_p) at the reference points
  // and energy densities, the cell partition built around `nuclei`.
  double weighted_exc(std::string_view dfname, const Coords& nuclei) const;

  // The three gradient terms of atom A at the reference geometry.
  gradient::Triple potential(int32_t A, std::string_view dfname) const;
  gradient::Triple weight(int32_t A, std::string_view dfname) const;
  gradient::Triple motion(int32_t A, std::string_view dfname) const;
};

// Closed-shell water and the CH3 doublet in "6-31G", both distorted so that no
// gradient component vanishes by symmetry.
XcSystem water();
XcSystem methyl();
// "water" or "methyl", built once per test program.
const XcSystem& shared(std::string_view molecule);

// Exact-exchange fraction of a functional name.
double xfrac(std::string_view dfname);
// The name as a 10-character field.
std::string field(std::string_view dfname);

// Coordinates with atom A's component c (1..3) moved by d.
Coords moved(const Coords& xyz, int32_t A, int c, double d);

}  // namespace xc_test
