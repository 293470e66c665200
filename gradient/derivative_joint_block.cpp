#include "gradient/derivative_joint_block.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/units.hpp"
#include "integrals/eri/joint_classes.hpp"

namespace gradient {
namespace {

constexpr double kPairCut = 30.0;  // the kernels' primitive-pair screen
constexpr int kKindCount[3] = {1, 4, 6};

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

namespace {

// Runs the kernel call of each shell x of the quartet on atom[at], at <
// count, and hands its block to f(at, order, n, raw): element (a b | 3 c + e,
// d) of components a, b, c, d of shells order[0..3] (order[2] = x, order[3]
// its partner), e the direction, at raw[a + n0 (b + n1 (3 c + e + 3 n2 d))].
template <class F>
bool for_each_derived(const int32_t* atom, int count, const integrals::PreparedShell* const shell[4],
                      const DerivativePair& first, const DerivativePair& second, double* raw, F&& f) {
  if (first.joint == nullptr || second.joint == nullptr) return false;
  if (std::all_of(shell, shell + 4, [](const integrals::PreparedShell* s) { return s->joint_kind == 2; }))
    return false;
  const DerivativePair* const pair[2] = {&first, &second};
  for (int at = 0; at < count; ++at)
    for (int x = 0; x < 4; ++x) {
      if (shell[x]->atom != atom[at]) continue;
      const int y = x ^ 1, o = x < 2 ? 1 : 0;
      const DerivativePair& other = *pair[o];
      const int order[4] = {2 * o + (other.swapped ? 1 : 0), 2 * o + (other.swapped ? 0 : 1), x, y};
      int kind[4], n[4];
      for (int k = 0; k < 4; ++k) kind[k] = shell[order[k]]->joint_kind, n[k] = kKindCount[kind[k]];
      const int64_t stride[4] = {1, n[0], n[0] * n[1], int64_t{n[0]} * n[1] * 3 * n[2]};
      integrals::eri::joint::run_derived(kind, other.joint, pair[x / 2]->derived[x % 2], other.joint_n,
                                         pair[x / 2]->derived_n[x % 2], raw, stride);
      f(at, order, n, static_cast<const double*>(raw));
    }
  return true;
}

// The weights M(slot, k) of shell s's components k in its function slots:
// each component alone turned to functions as the blocks are.
std::array<std::array<double, 6>, integrals::kQuartetSlots> component_weights(const integrals::PreparedShell& s,
                                                                              integrals::QuartetScratch& scratch) {
  integrals::PreparedShell unit;
  unit.extent = 1;
  const integrals::PreparedShell* const line[4] = {&s, &unit, &unit, &unit};
  std::array<std::array<double, 6>, integrals::kQuartetSlots> m{};
  for (int k = 0; k < kKindCount[s.joint_kind]; ++k) {
    std::fill_n(scratch.vtemp.begin(), 10, 0.0);
    scratch.vtemp[gathered_place(s, k)] = 1.0;
    integrals::turn_gathered(line, 1, scratch);
    for (int a = 0; a < std::min(s.extent, integrals::kQuartetSlots); ++a) m[a][k] = scratch.vtemp[a];
  }
  return m;
}

// The density blocks of one kernel call's quartet (a b | c' d): ab[b na + a]
// = P_tot(a, b), cd[d nc + c], and per spin ac[c na + a], ad[d na + a],
// bd[d nb + b], bc[c nb + b].
struct QuartetDensities {
  int n[4];
  int nspin;
  double xfrac;  // of each spin's exchange term
  const double *ab, *cd, *ac[2], *ad[2], *bd[2], *bc[2];
};

// sum[e] += sum_abcd [2 P_tot(a,b) P_tot(c,d) - xfrac sum_s (P_s(a,c) P_s(b,d)
// + P_s(a,d) P_s(b,c))] (a b | 3 c + e, d) over a block of for_each_derived,
// NA and NB the bra shells' component counts (the loops over them unrolled).
template <int NA, int NB>
void contract_block(const QuartetDensities& q, const double* raw, double (&sum)[3]) {
  constexpr int NAB = NA * NB;
  double gamma[NAB];
  const double* r = raw;
  for (int d = 0; d < q.n[3]; ++d)
    for (int c = 0; c < q.n[2]; ++c, r += 3 * NAB) {
      const double coulomb = 2.0 * q.cd[d * q.n[2] + c];
      for (int k = 0; k < NAB; ++k) gamma[k] = coulomb * q.ab[k];
      for (int sp = 0; sp < q.nspin; ++sp) {
        const double *u = q.ac[sp] + c * NA, *v = q.bd[sp] + d * NB;
        const double *x = q.ad[sp] + d * NA, *y = q.bc[sp] + c * NB;
        for (int b = 0; b < NB; ++b)
          for (int a = 0; a < NA; ++a) gamma[b * NA + a] -= q.xfrac * (u[a] * v[b] + x[a] * y[b]);
      }
      for (int e = 0; e < 3; ++e) {
        double t = 0.0;
        for (int k = 0; k < NAB; ++k) t += gamma[k] * r[NAB * e + k];
        sum[e] += t;
      }
    }
}

// contract_block by the bra shells' kinds (s, sp, d).
using ContractBlock = void (*)(const QuartetDensities&, const double*, double (&)[3]);
constexpr ContractBlock kContractBlock[9] = {contract_block<1, 1>, contract_block<1, 4>, contract_block<1, 6>,
                                             contract_block<4, 1>, contract_block<4, 4>, contract_block<4, 6>,
                                             contract_block<6, 1>, contract_block<6, 4>, contract_block<6, 6>};

}  // namespace

ComponentDensities component_densities(const std::vector<integrals::PreparedShell>& shells, const scf::ShellPairs& pairs,
                                       const double* total, const double* const spin[2]) {
  ComponentDensities c;
  const int64_t nbas = pairs.nbas;
  // Each component's functions and weights.
  std::vector<std::vector<std::pair<int64_t, double>>> parts;
  integrals::QuartetScratch scratch;
  for (size_t x = 0; x < shells.size(); ++x) {
    c.first.push_back(shells[x].joint_kind < 0 ? -1 : c.n);
    c.count.push_back(shells[x].joint_kind < 0 ? 0 : kKindCount[shells[x].joint_kind]);
    if (shells[x].joint_kind < 0) continue;
    const auto m = component_weights(shells[x], scratch);
    const int32_t X = static_cast<int32_t>(x) + 1;
    for (int k = 0; k < kKindCount[shells[x].joint_kind]; ++k) {
      parts.emplace_back();
      for (int32_t a = 1; a <= pairs.shltyp(X); ++a)
        if (m[a - 1][k] != 0.0) parts.back().emplace_back(pairs.tp2pp(a, X) - 1, m[a - 1][k]);
    }
    c.n += kKindCount[shells[x].joint_kind];
  }
  // M^T P M, one column of P M at a time, stored by blocks of shells.
  std::vector<int32_t> shell_of(c.n);
  for (size_t x = 0; x < shells.size(); ++x)
    for (int k = 0; k < c.count[x]; ++k) shell_of[c.first[x] + k] = static_cast<int32_t>(x);
  const auto turn = [&](const double* p, std::vector<double>& out) {
    out.assign(c.n * c.n, 0.0);
    std::vector<double> pm(nbas);
    for (int64_t l = 0; l < c.n; ++l) {
      std::fill(pm.begin(), pm.end(), 0.0);
      for (const auto& [q, w] : parts[l])
        for (int64_t i = 0; i < nbas; ++i) pm[i] += p[i + nbas * q] * w;
      const int32_t Y = shell_of[l];
      for (int64_t k = 0; k < c.n; ++k) {
        const int32_t X = shell_of[k];
        double v = 0.0;
        for (const auto& [i, w] : parts[k]) v += w * pm[i];
        out[c.n * c.first[Y] + c.first[X] * c.count[Y] + (l - c.first[Y]) * c.count[X] + (k - c.first[X])] = v;
      }
    }
  };
  turn(total, c.total);
  turn(spin[0], c.spin[0]);
  turn(spin[1], c.spin[1]);
  c.equal_spins = c.spin[0] == c.spin[1];
  return c;
}

bool joint_derivative_contract(const int32_t* atom, int count, const integrals::PreparedShell* const shell[4],
                               const int32_t (&number)[4], const DerivativePair& first, const DerivativePair& second,
                               const ComponentDensities& density, double xfrac, double weight, double* g,
                               AtomsDerivativeScratch& scratch) {
  const double scale = weight * foundation::kHartreePerBohr;
  // Equal spins (a closed shell) make one exchange term of twice the weight.
  const int nspin = xfrac == 0.0 ? 0 : density.equal_spins ? 1 : 2;
  const double xf = density.equal_spins ? 2.0 * xfrac : xfrac;
  return for_each_derived(atom, count, shell, first, second, scratch.block.work.data(),
                          [&](int at, const int (&order)[4], const int (&n)[4], const double* raw) {
    QuartetDensities q;
    q.nspin = nspin;
    q.xfrac = xf;
    std::copy_n(n, 4, q.n);
    int32_t X[4];
    for (int k = 0; k < 4; ++k) X[k] = number[order[k]] - 1;
    q.ab = density.block(density.total, X[0], X[1]);
    q.cd = density.block(density.total, X[2], X[3]);
    for (int sp = 0; sp < nspin; ++sp) {
      const std::vector<double>& p = density.spin[sp];
      q.ac[sp] = density.block(p, X[0], X[2]);
      q.ad[sp] = density.block(p, X[0], X[3]);
      q.bd[sp] = density.block(p, X[1], X[3]);
      q.bc[sp] = density.block(p, X[1], X[2]);
    }
    double sum[3] = {};
    kContractBlock[3 * shell[order[0]]->joint_kind + shell[order[1]]->joint_kind](q, raw, sum);
    double* to = &g[3 * (atom[at] - 1)];
    double* rest = &g[3 * (atom[count] - 1)];
    for (int e = 0; e < 3; ++e) {
      to[e] += scale * sum[e];
      rest[e] -= scale * sum[e];
    }
  });
}

}  // namespace gradient
