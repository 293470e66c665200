#include "grid/cell_partition.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "grid/molecular_grid.hpp"

namespace grid {

CellGeometry::CellGeometry(foundation::CMat xyz_) : natom(static_cast<int>(xyz_.extent(2))), xyz(xyz_) {
  const int n = natom;
  inv_r.assign(static_cast<size_t>(n) * n, 0.0);
  neighbours.resize(static_cast<size_t>(n) * n);
  std::vector<double> r2(n);
  for (int b = 0; b < n; ++b) {
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int c = 1; c <= 3; ++c) s += (xyz(c, b + 1) - xyz(c, j + 1)) * (xyz(c, b + 1) - xyz(c, j + 1));
      r2[j] = s;
      if (j != b) inv_r[b + static_cast<size_t>(n) * j] = 1.0 / std::sqrt(s);
    }
    int32_t* order = &neighbours[static_cast<size_t>(n) * b];
    std::iota(order, order + n, 0);
    std::stable_sort(order, order + n, [&](int32_t i, int32_t j) { return r2[i] < r2[j]; });
  }
}

CellPartition::CellPartition(const CellGeometry& g) : g_(g), d_(g.natom), p_(g.natom), kept_(g.natom) {
  cells_.reserve(g.natom);
}

double CellPartition::mu(int k, int j) const { return (d_[k] - d_[j]) * g_.inv_r[k + static_cast<size_t>(g_.natom) * j]; }

void CellPartition::evaluate(int owner, const double* r) {
  const int n = g_.natom;
  owner_ = owner;
  for (int c = 0; c < 3; ++c) r_[c] = r[c];
  int nearest = 0;
  for (int k = 0; k < n; ++k) {
    const double dx = r[0] - g_.xyz(1, k + 1), dy = r[1] - g_.xyz(2, k + 1), dz = r[2] - g_.xyz(3, k + 1);
    d_[k] = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d_[k] < d_[nearest]) nearest = k;
  }
  const int32_t* order = &g_.neighbours[static_cast<size_t>(n) * (owner - 1)];
  const auto cell = [&](int k, double floor) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) {
      const int j = order[i];
      if (j == k) continue;
      p *= step3(mu(k, j));
      if (p < floor) return 0.0;
    }
    return p;
  };
  // Every factor of the nearest atom's cell is at least 1/2: a lower bound of
  // Z that does not vanish.  No partial product of that cell falls below the
  // floor, so its value is the one the loop would find again.
  const double p_nearest = cell(nearest, 0.0), floor = kNegligibleCell * p_nearest;
  cells_.clear();
  z_ = 0.0;
  for (int k = 0; k < n; ++k) {
    p_[k] = k == nearest ? p_nearest : cell(k, floor);
    z_ += p_[k];
    kept_[k] = p_[k] > 0.0 || k == owner - 1;
    if (kept_[k]) cells_.push_back(k);
  }
}

void CellPartition::add_mu_gradient(int a, int j, double c, double* g, Point& sum) const {
  const double ir = g_.inv_r[a + static_cast<size_t>(g_.natom) * j];
  const double m = mu(a, j) * ir, ud = 1.0 / d_[a];
  for (int x = 0; x < 3; ++x) {
    const double ra = g_.xyz(x + 1, a + 1);
    const double v = c * (((ra - r_[x]) * ud - (ra - g_.xyz(x + 1, j + 1)) * m) * ir);
    g[3 * a + x] += v;
    sum[x] += v;
  }
}

Point CellPartition::add_weight_gradient(double f, double* g) const {
  Point sum = {0.0, 0.0, 0.0};
  const int n = g_.natom, b = owner_ - 1;
  const double pb = p_[b], w = pb / z_, fz = f / z_;
  // Pairs (A, j) with A kept: every term of c_Aj.
  for (int a : cells_)
    for (int j = 0; j < n; ++j) {
      if (j == a) continue;
      const double m = mu(a, j), taj = tmu(m), tja = tmu(-m);
      double c = -w * (p_[a] * taj - p_[j] * tja);
      if (a == b) c += pb * taj;
      if (j == b) c -= pb * tja;
      add_mu_gradient(a, j, fz * c, g, sum);
    }
  // Pairs (A, j) with A dropped and j kept: P_A = 0 and A is not the owner.
  for (int j : cells_)
    for (int a = 0; a < n; ++a) {
      if (kept_[a]) continue;
      const double tja = tmu(-mu(a, j));
      double c = w * p_[j] * tja;
      if (j == b) c -= pb * tja;
      add_mu_gradient(a, j, fz * c, g, sum);
    }
  return sum;
}

}  // namespace grid
