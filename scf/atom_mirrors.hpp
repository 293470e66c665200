// A free atom's mirror symmetry, which lets its Kohn-Sham cycles run on one
// octant of its grid.
//
// Each function of an atom at the origin is even or odd under each of the
// mirrors x -> -x, y -> -y, z -> -z (a real solid harmonic times a radial
// part).  A density with no element between functions of different parities
// is the same at the eight mirror images of a point, and so are its
// gradient's length and its exchange-correlation energy density; a potential
// element between functions of one parity sums over the images to their
// count times its value at one of them, one between different parities to
// zero.  The atom's grid is closed under the mirrors, so the Kohn-Sham
// energy and potential of such a density follow from the points of one
// octant, each weighed by its count of images, with the elements between
// different parities set to zero.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/array_view.hpp"

namespace scf {

// Per function, bit k set: odd in coordinate k (x, y, z).
using Parities = std::vector<uint8_t>;

// Largest element between functions of different parities of a state
// counted as mirror-symmetric.
inline constexpr double kMirrorTolerance = 1.0e-8;

// pp2tp (2,n): shell and slot of each function; lmsh (2,7,nshell).
Parities function_parities(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh);

// The largest |P(i,j,s)| (P (n,n,2)) between functions of different parities.
double mixed_parity_size(std::span<const uint8_t> parity, foundation::CArr3 P);
// Sets those elements to zero.
void drop_mixed_parity(std::span<const uint8_t> parity, foundation::Arr3 P);

// The points of a grid (xyz (3,npoint), w (npoint)) with no negative
// coordinate, in the grid's order, each weight times its count of mirror
// images (two for each coordinate other than zero); empty when some point's
// images are not all in the grid with its weight.
struct OctantGrid {
  std::vector<double> xyz, w;
};
OctantGrid octant_of(foundation::CMat xyz, foundation::CVec w);

}  // namespace scf
