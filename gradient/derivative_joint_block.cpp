#include "gradient/derivative_joint_block.hpp"

#include <algorithm>

#include "foundation/units.hpp"
#include "integrals/eri/joint_classes.hpp"

namespace gradient {
namespace {

constexpr double kPairCut = 30.0;  // the kernels' primitive-pair screen
constexpr int kKindCount[3] = {1, 4, 6};
constexpr int64_t kStride[4] = {1, 10, 100, 1000};

// The place along the gathered index of component k of the shell in the
// joint kernels' order (sp: s, then x, y, z).
int32_t gathered_place(const integrals::PreparedShell& s, int k) {
  const bool p_of_sp = s.joint_kind == 1 && k > 0;
  return s.position[p_of_sp ? 1 : 0][p_of_sp ? k - 1 : k];
}

}  // namespace

DerivativePairs prepare_derivative_pairs(const std::vector<integrals::PreparedShell>& shells, foundation::CMat bohr,
                                         const std::vector<std::array<int32_t, 2>>& list) {
  namespace joint = integrals::eri::joint;
  const auto joint_pair = [&](const std::array<int32_t, 2>& xy) {
    return shells[xy[0] - 1].joint_kind >= 0 && shells[xy[1] - 1].joint_kind >= 0;
  };
  DerivativePairs out;
  out.pairs.resize(list.size());
  int64_t size = 0;
  for (const auto& xy : list)
    if (joint_pair(xy)) {
      const int n1 = shells[xy[0] - 1].kcntr, n2 = shells[xy[1] - 1].kcntr;
      size += joint::records_size(n1, n2) + 2 * joint::derived_records_size(n1, n2);
    }
  out.pool.resize(size);
  double* pool = out.pool.data();
  for (size_t k = 0; k < list.size(); ++k) {
    if (!joint_pair(list[k])) continue;
    const integrals::PreparedShell* const xy[2] = {&shells[list[k][0] - 1], &shells[list[k][1] - 1]};
    const auto centre = [&](const integrals::PreparedShell* s) { return &bohr(1, s->atom); };
    const auto coefs = [](const integrals::PreparedShell* s, int part) {
      return part == 0 || s->split.flag == 1 ? s->coef[part] : nullptr;
    };
    DerivativePair& d = out.pairs[k];
    // Plain records, the lower kind first.
    d.swapped = xy[1]->joint_kind < xy[0]->joint_kind;
    const integrals::PreparedShell* const lo = xy[d.swapped ? 1 : 0];
    const integrals::PreparedShell* const hi = xy[d.swapped ? 0 : 1];
    const double* const expnt[2] = {lo->expnt, hi->expnt};
    const double* const coef[2][2] = {{coefs(lo, 0), coefs(lo, 1)}, {coefs(hi, 0), coefs(hi, 1)}};
    const int32_t nprim[2] = {lo->kcntr, hi->kcntr};
    d.joint = pool;
    d.joint_n = joint::make_records(expnt, coef, nprim, centre(lo), centre(hi), kPairCut, pool);
    pool += joint::records_size(nprim[0], nprim[1]);
    // Derived records of each shell with its partner.
    for (int s = 0; s < 2; ++s) {
      const integrals::PreparedShell* const a = xy[s];
      const integrals::PreparedShell* const b = xy[1 - s];
      double raised[2][6] = {};
      for (int part = 0; part < 2; ++part)
        for (int i = 0; i < a->kcntr; ++i) raised[part][i] = 2.0 * a->expnt[i] * a->coef[part][i];
      const double* const coef_a[3] = {raised[0], a->split.flag == 1 ? raised[1] : nullptr,
                                       a->joint_kind == 0 ? nullptr : a->coef[a->split.flag == 1 ? 1 : 0]};
      const double* const coef_b[2] = {coefs(b, 0), coefs(b, 1)};
      const double* const ex[2] = {a->expnt, b->expnt};
      const int32_t np[2] = {a->kcntr, b->kcntr};
      d.derived[s] = pool;
      d.derived_n[s] = joint::make_derived_records(ex, coef_a, coef_b, np, centre(a), centre(b), kPairCut, pool);
      pool += joint::derived_records_size(np[0], np[1]);
    }
  }
  return out;
}

bool joint_derivative_block(const int32_t* atom, int count, const integrals::PreparedShell* const shell[4],
                            const DerivativePair& first, const DerivativePair& second, double* out,
                            AtomsDerivativeScratch& scratch) {
  if (first.joint == nullptr || second.joint == nullptr) return false;
  if (std::all_of(shell, shell + 4, [](const integrals::PreparedShell* s) { return s->joint_kind == 2; }))
    return false;
  const int64_t D = 3 * count;
  double* const v = scratch.block.vtemp.data();
  double* const raw = scratch.block.work.data();
  const int32_t n[4] = {shell[0]->extent, shell[1]->extent, shell[2]->extent, shell[3]->extent};
  for (int32_t d = 0; d < n[3]; ++d)
    for (int32_t c = 0; c < n[2]; ++c)
      for (int32_t b = 0; b < n[1]; ++b) std::fill_n(v + D * (10 * b + 100 * c + 1000 * d), D * n[0], 0.0);
  // Offset in v of each component of each index.
  int64_t off[4][6];
  for (int x = 0; x < 4; ++x)
    for (int k = 0; k < kKindCount[shell[x]->joint_kind]; ++k) off[x][k] = D * kStride[x] * gathered_place(*shell[x], k);
  const DerivativePair* const pair[2] = {&first, &second};
  for (int at = 0; at < count; ++at)
    for (int x = 0; x < 4; ++x) {
      if (shell[x]->atom != atom[at]) continue;
      const int y = x ^ 1, o = x < 2 ? 1 : 0;
      const DerivativePair& other = *pair[o];
      const int b0 = 2 * o + (other.swapped ? 1 : 0), b1 = 2 * o + (other.swapped ? 0 : 1);
      const int kind[4] = {shell[b0]->joint_kind, shell[b1]->joint_kind, shell[x]->joint_kind, shell[y]->joint_kind};
      const int na = kKindCount[kind[0]], nb = kKindCount[kind[1]], nc = 3 * kKindCount[kind[2]];
      const int nd = kKindCount[kind[3]];
      const int64_t stride[4] = {1, na, na * nb, int64_t{na} * nb * nc};
      integrals::eri::joint::run_derived(kind, other.joint, pair[x / 2]->derived[x % 2], other.joint_n,
                                         pair[x / 2]->derived_n[x % 2], raw, stride);
      int64_t offc[18];
      for (int c = 0; c < nc; ++c) offc[c] = off[x][c / 3] + 3 * at + c % 3;
      const double* r = raw;
      for (int d = 0; d < nd; ++d)
        for (int c = 0; c < nc; ++c)
          for (int b = 0; b < nb; ++b) {
            double* to = v + off[y][d] + offc[c] + off[b1][b];
            for (int a = 0; a < na; ++a) to[off[b0][a]] += *r++;
          }
    }
  integrals::turn_gathered(shell, static_cast<int>(D), scratch.block);
  integrals::copy_gathered(shell, static_cast<int>(D), foundation::kHartreePerBohr, scratch.block, out);
  return true;
}

}  // namespace gradient
