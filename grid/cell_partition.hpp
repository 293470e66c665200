// Becke's fuzzy-cell weights of every atom at a point, and their nuclear
// derivatives for every atom at once, with the cell functions that are
// negligible skipped: the same quantities as funcp/funcz/gradfuzzy
// (grid/molecular_grid.hpp) at a cost of about natom times the number of
// cells that matter at the point, instead of natom^2 for the weight and
// natom^2 for each atom's derivative.
//
//   P_k = prod_{j!=k} s(mu_kj),  Z = sum_k P_k,  w_B = P_B / Z,
//   grad_A mu_Aj = (u_A - mu_Aj e_Aj) / R_Aj,  u_A = (R_A - r)/|R_A - r|,
//   e_Aj = (R_A - R_j)/R_Aj,
//   grad_A Z = sum_{j!=A} (P_A t_Aj - P_j t_jA) grad_A mu_Aj,  t = s'/s,
//   grad_A P_B = P_B sum_j t_Bj grad_B mu_Bj (A = B), -P_B t_BA grad_A mu_AB (A != B).
//
// A cell function is dropped (taken as 0) once its partial product falls
// below kNegligibleCell times the cell function of the atom nearest to the
// point, a lower bound of Z.  The factors are taken in the order of distance
// from the point's own atom, so the cells of distant atoms end after a few
// factors.  What a dropped cell would add to a weight or to a derivative is
// below 1e-17 of Z (with s ~ (1-mu)^8 near mu = 1, P t <= 10 P^(7/8)).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "grid/molecular_grid.hpp"

namespace grid {

inline constexpr double kNegligibleCell = 1e-22;

// The atom positions' pair data, built once per geometry and shared read-only.
struct CellGeometry {
  int natom = 0;
  foundation::CMat xyz;              // (3,natom), angstrom
  std::vector<double> inv_r;         // 1/R_kj, (natom,natom); 0 on the diagonal
  std::vector<int32_t> neighbours;   // for each atom B the atoms by distance from B, B first: (natom,natom)

  explicit CellGeometry(foundation::CMat xyz_);
};

// The cell functions at one point, per thread; reused point after point.
class CellPartition {
 public:
  explicit CellPartition(const CellGeometry& g);

  // P_k and Z at r for a point of atom `owner` (1-based).
  void evaluate(int owner, const double* r);
  // w_owner(r) = P_owner / Z after evaluate.
  double weight() const { return p_[owner_ - 1] / z_; }
  // g(1..3, A) += f grad_A w_owner(r) for every atom A (at fixed r), after
  // evaluate; returns the sum of what it added, -f grad_r w_owner(r).
  Point add_weight_gradient(double f, double* g) const;

 private:
  double mu(int k, int j) const;  // mu_kj at the evaluated point, 0-based atoms
  void add_mu_gradient(int a, int j, double c, double* g, Point& sum) const;

  const CellGeometry& g_;
  int owner_ = 0;
  double z_ = 0.0;
  double r_[3] = {};
  std::vector<double> d_, p_;      // |r - R_k|, P_k
  std::vector<int32_t> cells_;     // the atoms whose P_k is kept (0-based), and the owner
  std::vector<char> kept_;
};

}  // namespace grid
