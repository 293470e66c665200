// Rotational symmetry number: the number of proper rotations, the identity
// included, that carry the molecule onto itself, found from the atom
// positions and element symbols alone.  Rotations of order 2 to 8 are tried
// about every atom, every midpoint of two atoms, the principal axes of the
// unit-mass inertia tensor and every centroid of three atoms, then products
// of the rotations found; the number is the order of the largest group
// among them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"

namespace symmetry_number {

// A 3x3 matrix, column-major; a rotation acts on a position as r' = R r.
using Matrix3 = std::array<double, 9>;

// Element symbols as the driver passes them: natom fields of this width.
inline constexpr int64_t kSymbolWidth = 2;

// Distinct rotations found so far, slot 1 the identity.  Once `capacity`
// rotations are stored no more are added: a finite point group has at most
// 60 proper rotations, only approximate symmetry can produce more.  Two
// rotations are the same operation when they send every atom to the same
// (nearest) partner.
struct RotationStore {
  explicit RotationStore(int64_t capacity);
  std::vector<double> matrices;             // 3 x 3 x capacity
  std::vector<std::vector<int64_t>> images;  // slots 2..count: each atom's partner
  int64_t capacity;
  int64_t count;
};
inline constexpr int64_t kStoreCapacity = 120;

// Right-handed rotation by `angle` (radians) about `axis` (any length > 0).
Matrix3 get_rot_mat(const double* axis, double angle);

// True when the rotation maps every atom to within 0.05 angstrom of an atom
// with the same symbol.  smb holds natom symbols of kSymbolWidth characters.
bool is_symmetric(const char* smb, foundation::CMat xyz, const double* axis, double angle);

// True when R equals one of the first n matrices of list (3 x 3 x n) within
// 1e-4 in every element (an entry for hosts; calculate_sigma tells rotations
// apart by the atoms' partners).
bool is_duplicate(const double* R, const double* list, int64_t n);

// Cyclic Jacobi diagonalisation of the symmetric 3x3 matrix A (diagonal and
// upper triangle used): eigenvalues on the diagonal of A, unsorted,
// eigenvectors in the columns of V.
void jacobi(double* A, double* V);

// Appends to the store every new rotation by 2 pi k/n (n = 2..8) about axis
// that maps the molecule onto itself and is not already stored (told by the
// atoms' partners, not by the matrix elements).
void try_rotations(const char* smb, foundation::CMat xyz, const double* axis, RotationStore& store);

// The rotational symmetry number; xyz(3, natom) is not changed.
int32_t calculate_sigma(const char* smb, foundation::CMat xyz);

}  // namespace symmetry_number
