// Reference geometries of the named molecules.  Each builder places the atoms
// of its molecule in a fixed order and orientation from bond lengths
// (angstrom) and angles (degrees), then translates the whole atom set so that
// its centre of nuclear charge is the origin.  The symmetry-reduced gradient
// and Hessian code and the re-symmetrisers rely on exactly these frames.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/array_view.hpp"

namespace foundation {

enum class Molecule : int32_t {
  xy, h3plus, h2o, nh3, ch4, c2h2, c2h4, c3h6, c6h6, b2h6,
  coh2, pf5, sf6, n2o, h2o2, c2h6, chcl3, propane, glycine
};
inline constexpr int32_t kMoleculeCount = 19;
inline constexpr int32_t kMaxFrameParams = 15;

struct MoleculeFrame {
  const char* builder;  // name of the exported builder, "putc6h6"
  int32_t natoms;       // atoms the frame places
  int32_t nparams;      // lengths and angles it takes
  // Writes atoms 1..natoms of r from the parameters, before the translation.
  void (*place)(const double* p, Mat r);
};

const MoleculeFrame& molecule_frame(Molecule m);

// Builds molecule m into atoms 1..N of xyz(3, natom) and recentres all natom
// atoms on their centre of nuclear charge.  params holds the builder's
// parameters in its order.  Stops if the atom set has fewer than N atoms.
void put_molecule(Molecule m, CIVec Zatom, std::span<const double> params, Mat xyz);

// Moves the atom set so that its centre of nuclear charge is the origin.
void reputmol(CIVec Zatom, Mat xyz);

}  // namespace foundation
