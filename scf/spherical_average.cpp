#include "scf/spherical_average.hpp"

#include <map>
#include <tuple>
#include <vector>

namespace scf {

std::vector<AngularLabel> angular_labels(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh,
                                         foundation::CIVec sh2a) {
  const int64_t n = pp2tp.extent(2);
  std::vector<AngularLabel> out(n);
  // Sets are numbered over the whole basis: a new set starts at an m already
  // seen in the current set of the same shell and l (shells holding two p
  // sets) or at a new shell.
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> seen;  // (shell, l, m) -> occurrences
  int32_t next_set = 0;
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> set_of;  // (shell, l, occurrence) -> set
  for (int64_t i = 1; i <= n; ++i) {
    const int32_t sh = pp2tp(1, i), slot = pp2tp(2, i);
    int32_t l = lmsh(1, slot, sh), m = lmsh(2, slot, sh);
    if (m == kR2Component) l = m = 0;
    const int32_t occurrence = seen[{sh, l, m}]++;
    auto [it, added] = set_of.try_emplace({sh, l, occurrence}, next_set);
    if (added) ++next_set;
    out[i - 1] = {sh2a(sh), it->second, l, m};
  }
  return out;
}

void spherical_average(foundation::CIMat pp2tp, foundation::View<const int32_t, 3> lmsh, foundation::CIVec sh2a,
                       foundation::Arr3 P) {
  const int64_t n = pp2tp.extent(2);
  const std::vector<AngularLabel> lab = angular_labels(pp2tp, lmsh, sh2a);
  // Functions of each set by m, for the sums over m''.
  std::map<std::pair<int32_t, int32_t>, int64_t> index;  // (set, m) -> function
  for (int64_t i = 1; i <= n; ++i) index[{lab[i - 1].set, lab[i - 1].m}] = i;
  std::vector<double> avg(n * n);
  for (int s = 1; s <= 2; ++s) {
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) {
        const AngularLabel &a = lab[i - 1], &b = lab[j - 1];
        double v = P(i, j, s);
        if (a.atom == b.atom && a.l > 0 && b.l > 0) {
          v = 0.0;
          if (a.l == b.l && a.m == b.m) {
            for (int32_t m = -a.l; m <= a.l; ++m) v += P(index.at({a.set, m}), index.at({b.set, m}), s);
            v /= 2 * a.l + 1;
          }
        } else if (a.atom == b.atom && a.l != b.l) {
          v = 0.0;
        }
        avg[(j - 1) * n + (i - 1)] = v;
      }
    for (int64_t j = 1; j <= n; ++j)
      for (int64_t i = 1; i <= n; ++i) P(i, j, s) = avg[(j - 1) * n + (i - 1)];
  }
}

}  // namespace scf
