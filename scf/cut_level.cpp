/*
 * Replaces the orbitals of a degenerate level that straddles the occupied count by a basis that
 * does not depend on which one the eigensolver returned. The level is projected onto the basis
 * functions, optionally recombined through the lists from functions_in_frame, and orthonormal
 * members are picked greedily from those projections. The orbitals and energies are overwritten
 * only at the end, so an early return leaves them untouched.
 */
#include "scf/cut_level.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "scf/atom_frame.hpp"

namespace scf {

FunctionsInFrame functions_in_frame(const grid::SphereFrame& frame, foundation::CIMat pp2tp,
                                    foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a) {
  const FunctionLists rows = harmonic_turn_rows(frame, pp2tp, lmsh, sh2a, 0);
  FunctionsInFrame columns(rows.size());
  // Transposes the lists: entry (g, weight) of row f becomes (f, weight) in column g.
  for (size_t f = 0; f < rows.size(); ++f)
    for (const auto& [g, weight] : rows[f]) columns[g].push_back({static_cast<int64_t>(f), weight});
  return columns;
}

void settle_cut_level(int64_t ns, CMat S, detail::SpinOrbitals& o, const FunctionsInFrame* in_frame) {
  const int64_t n = S.extent(1), m = o.m;
  if (ns < 1 || ns >= m) return;
  const double e = o.eig[ns - 1];
  if (std::fabs(o.eig[ns] - e) > kDegenerateLevel) return;
  // Both ends are compared with e, not with their neighbour, so small steps cannot chain into a
  // wide level. With ns = 3 and orbitals 2 to 4 equal, lo becomes 2, hi stays 4 and g is 3.
  int64_t lo = ns, hi = ns + 1;  // 1-based orbitals lo..hi
  while (lo > 1 && std::fabs(o.eig[lo - 2] - e) <= kDegenerateLevel) --lo;
  while (hi < m && std::fabs(o.eig[hi] - e) <= kDegenerateLevel) ++hi;
  const int64_t g = hi - lo + 1;
  const CMat C(o.vec.data(), n, m);

  // w(:,k) = C_g^T S f_k: function k in the level's coordinates.
  std::vector<double> w(g * n, 0.0);
  for (int64_t k = 1; k <= n; ++k)
    for (int64_t j = 0; j < g; ++j) {
      double sum = 0.0;
      for (int64_t a = 1; a <= n; ++a) sum += C(a, lo + j) * S(a, k);
      w[j + g * (k - 1)] = sum;
    }
  if (in_frame) {
    // A separate buffer is needed because each turned column reads several columns of w.
    std::vector<double> turned(g * n, 0.0);
    for (int64_t k = 0; k < n; ++k)
      for (const auto& [f, weight] : (*in_frame)[k])
        for (int64_t j = 0; j < g; ++j) turned[j + g * k] += weight * w[j + g * f];
    w.swap(turned);
  }
  // The members a_t (level coordinates), each the remaining part of one
  // basis function, normalised.
  std::vector<double> members, rest(g * n), weight(n);
  for (int64_t t = 0; t < g; ++t) {
    rest = w;
    for (int64_t k = 0; k < n; ++k) {
      double* v = rest.data() + g * k;
      for (int64_t q = 0; q < t; ++q) {
        const double* a = members.data() + g * q;
        double dot = 0.0;
        for (int64_t j = 0; j < g; ++j) dot += a[j] * v[j];
        for (int64_t j = 0; j < g; ++j) v[j] -= dot * a[j];
      }
      double norm2 = 0.0;
      for (int64_t j = 0; j < g; ++j) norm2 += v[j] * v[j];
      weight[k] = norm2;
    }
    const double largest = *std::max_element(weight.begin(), weight.end());
    if (!(largest > 0.0)) return;
    const auto qualifies = [&](double x) { return x >= kMemberShare * largest; };
    // Takes the first qualifying function, not the heaviest: weights 0.5, 0.5, 1 give index 0,
    // since 0.5 exceeds 0.43.
    const int64_t k = std::find_if(weight.begin(), weight.end(), qualifies) - weight.begin();
    const double inv = 1.0 / std::sqrt(weight[k]);
    for (int64_t j = 0; j < g; ++j) members.push_back(rest[g * k + j] * inv);
  }
  // The level's new orbitals C_g A, its energy their mean.
  std::vector<double> settled(n * g, 0.0);
  double mean = 0.0;
  for (int64_t j = 0; j < g; ++j) mean += o.eig[lo - 1 + j] / static_cast<double>(g);
  for (int64_t t = 0; t < g; ++t)
    for (int64_t j = 0; j < g; ++j)
      for (int64_t a = 1; a <= n; ++a) settled[(a - 1) + n * t] += C(a, lo + j) * members[g * t + j];
  // Written back only now, because C views o.vec and the sums above need the old columns.
  for (int64_t t = 0; t < g; ++t) {
    std::copy_n(settled.data() + n * t, n, o.vec.data() + n * (lo - 1 + t));
    o.eig[lo - 1 + t] = mean;
  }
}

}  // namespace scf
