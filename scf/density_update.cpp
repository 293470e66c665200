#include "scf/density_update.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "scf/cut_level.hpp"
#include "scf/fock_solve.hpp"
#include "scf/views.hpp"

namespace scf {

using foundation::CField;
using foundation::stop;
using foundation::stop_with;

namespace {

// Marker functions of the outer s orbital in a free atom's own basis.
struct SSearch {
  std::array<int32_t, 2> markers;
  int32_t count;  // 1 or 2 markers
  int32_t i0;     // first candidate orbital
};

constexpr SSearch k4sSto3g{{10, 0}, 1, 10};
constexpr SSearch k4sSplit{{10, 14}, 2, 10};
constexpr SSearch k5sSto3g{{19, 0}, 1, 19};
constexpr SSearch k5s321g{{19, 23}, 2, 19};
constexpr SSearch k5s321gc{{20, 24}, 2, 20};

// The period (4 or 5) whose s orbital spin s of element z must occupy, or 0.
int s_period(int32_t z, int s) {
  switch (z) {
    case 21: case 22: case 23: case 25: case 26: case 27: case 28:
      return 4;
    case 24: case 29:
      return s == 1 ? 4 : 0;
    case 40: case 43:
      return 5;
    case 41: case 42: case 44: case 45: case 47:
      return s == 1 ? 5 : 0;
    default:
      return 0;
  }
}

SSearch s_search(CField basname, int period) {
  if (period == 4) return basname.equals("STO-3G") ? k4sSto3g : k4sSplit;
  if (basname.equals("STO-3G")) return k5sSto3g;
  if (basname.equals("3-21G")) return k5s321g;
  if (basname.equals("3-21GC")) return k5s321gc;
  stop("Should not come here in updaterhoA_GHQR.");
}

// First orbital i in i0..m whose population on the markers exceeds 0.5;
// i0 when none does; 0 when the basis has too few functions or orbitals for
// the search (then there is no s orbital to move).
int64_t find_s_orbital(const SSearch& r, int64_t n, int64_t m, CMat C, CMat S) {
  if (m < r.i0 || r.markers[r.count - 1] > n) return 0;
  const int32_t a = r.markers[0], b = r.markers[1];
  for (int64_t i = r.i0; i <= m; ++i) {
    double p = C(a, i) * S(a, a) * C(a, i);
    if (r.count == 2) p = p + C(a, i) * S(a, b) * C(b, i) + S(b, a) * C(b, i) * C(a, i) + S(b, b) * C(b, i) * C(b, i);
    if (p > 0.5) return i;
  }
  return r.i0;
}

int32_t finder(const SSearch& r, int64_t n, CMat C, CMat S) {
  const int64_t k = find_s_orbital(r, n, n, C, S);
  return k == 0 ? r.i0 : static_cast<int32_t>(k);
}

// Weight of orbital i of C on each class of functions of one atom (classes
// as HeldConfiguration::classes).  On one centre functions of different
// angular kinds or components do not overlap, so the weights add up to 1.
std::array<double, 7> class_weights(const std::vector<int8_t>& cls, int64_t n, CMat C, CMat S, int64_t i) {
  std::array<double, 7> w{};
  for (int64_t b = 1; b <= n; ++b)
    for (int64_t a = 1; a <= n; ++a)
      if (cls[a - 1] == cls[b - 1]) w[cls[a - 1]] += C(a, i) * S(a, b) * C(b, i);
  return w;
}

// The held occupation of one spin: the 4s orbital (the fourth orbital whose
// s weight exceeds 1/2) taken in or left out as asked, d orbitals (d weight
// above 1/2) only of the allowed components, the rest by energy; plain
// aufbau when the orbitals cannot give ns electrons so.
void hold(const HeldConfiguration& held, int s, int64_t n, const detail::SpinOrbitals& o, CMat S,
          std::vector<int64_t>& occ) {
  const int64_t ns = static_cast<int64_t>(occ.size());
  if (ns == 0) return;
  const CMat C(o.vec.data(), n, o.m);
  const SOccupation want = held.s4[s - 1];
  std::vector<int64_t> chosen;
  int32_t s_seen = 0;
  bool s_placed = false;
  for (int64_t i = 1; i <= o.m && static_cast<int64_t>(chosen.size()) < ns; ++i) {
    const std::array<double, 7> w = class_weights(*held.classes, n, C, S, i);
    if (w[5] > 0.5 && ++s_seen == 4) {
      if (want == SOccupation::empty) continue;
      s_placed = true;
    } else if (w[0] + w[1] + w[2] + w[3] + w[4] > 0.5) {
      const auto m = std::max_element(w.begin(), w.begin() + 5) - w.begin();
      if (!((held.d_allowed[s - 1] >> m) & 1)) continue;
    }
    chosen.push_back(i);
  }
  // 4s held occupied but above the orbitals filled: it takes the last place.
  if (want == SOccupation::occupied && !s_placed && static_cast<int64_t>(chosen.size()) == ns) {
    for (int64_t i = chosen.back() + 1; i <= o.m && !s_placed; ++i)
      if (class_weights(*held.classes, n, C, S, i)[5] > 0.5) {
        chosen.back() = i;
        s_placed = true;
      }
  }
  if (static_cast<int64_t>(chosen.size()) == ns) occ = chosen;
}

// The free-atom rule, when it applies: z and the basis name; with `held`
// the occupation of each spin is the configuration given there instead.
struct AtomRule {
  CField basname;
  int32_t z;
  const HeldConfiguration* held = nullptr;
};

struct Route {
  bool orthogonal;
  detail::FockMessages msg;
  const AtomRule* atom;  // null: plain aufbau
  const CArr3* kept = nullptr;  // the density whose occupied space is kept
};

// The ns orbitals of largest overlap c^T S P S c with the kept density's
// spin s (ties to the lower orbital), in energy order.
void keep_overlap(CArr3 kept, int s, int64_t n, const detail::SpinOrbitals& o, CMat S, std::vector<int64_t>& occ) {
  const CMat C(o.vec.data(), n, o.m);
  std::vector<double> sc(n), overlap(o.m);
  for (int64_t i = 1; i <= o.m; ++i) {
    for (int64_t a = 1; a <= n; ++a) {
      double sum = 0.0;
      for (int64_t b = 1; b <= n; ++b) sum += S(a, b) * C(b, i);
      sc[a - 1] = sum;
    }
    double p = 0.0;
    for (int64_t b = 1; b <= n; ++b)
      for (int64_t a = 1; a <= n; ++a) p += sc[a - 1] * kept(a, b, s) * sc[b - 1];
    overlap[i - 1] = p;
  }
  std::vector<int64_t> order(o.m);
  for (int64_t i = 0; i < o.m; ++i) order[i] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&](int64_t x, int64_t y) { return overlap[x - 1] > overlap[y - 1]; });
  occ.assign(order.begin(), order.begin() + static_cast<int64_t>(occ.size()));
  std::sort(occ.begin(), occ.end());
}

// rho_s <- (1-r) rho_s + r sum_{l in occ} c_l c_l^T, likewise qmt with e_l;
// columns shared over the team, each element summed in one order.
void mix_spin(const detail::SpinOrbitals& o, const std::vector<int64_t>& occ, int s, int team,
              const DensityOut& d) {
  const int64_t n = d.rho.extent(1);
  CMat vec(o.vec.data(), n, o.m);
  const double r = d.ratio;
  const double work = static_cast<double>(n) * static_cast<double>(n) * static_cast<double>(occ.size());
#pragma omp parallel for schedule(static) num_threads(foundation::region_team(work, team))
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      double p = (1.0 - r) * d.rho(i, j, s);
      double q = (1.0 - r) * d.qmt(i, j, s);
      for (int64_t l : occ) {
        const double cc = vec(i, l) * vec(j, l);
        p += r * cc;
        q += r * o.eig[l - 1] * cc;
      }
      d.rho(i, j, s) = p;
      d.qmt(i, j, s) = q;
    }
}

void update_spin(const FockParts& f, const Route& route, int s, int team, const DensityOut& d) {
  const int64_t n = f.S.extent(1);
  const int64_t m = route.orthogonal ? f.north : n;
  const int64_t ns = detail::occupied_count(f.S, as_const(d.rho), s);
  if (ns > m) stop_with("Basis set is not large enough.", m, ns);
  detail::SpinOrbitals o;
  detail::solve_fock(f, route.orthogonal, s, route.msg, team, o);
  std::vector<int64_t> occ;
  for (int64_t l = 1; l <= ns; ++l) occ.push_back(l);
  const int period = route.atom && !route.atom->held ? s_period(route.atom->z, s) : 0;
  if (route.kept) {
    keep_overlap(*route.kept, s, n, o, f.S, occ);
  } else if (route.atom && route.atom->held) {
    hold(*route.atom->held, s, n, o, f.S, occ);
  } else if (period != 0 && ns > 0) {
    const SSearch rule = s_search(route.atom->basname, period);
    const int64_t k = find_s_orbital(rule, n, o.m, CMat(o.vec.data(), n, o.m), f.S);
    if (k > ns) occ.back() = k;
  } else if (d.settle_cut_level) {
    settle_cut_level(ns, f.S, o, d.functions_in_frame);
  }
  mix_spin(o, occ, s, team, d);
}

void density_step(const FockParts& f, const Route& route, const DensityOut& d) {
  const int64_t n = f.S.extent(1);
  d.rmsd = 0.0;
  for (int64_t i = 0; i < 2 * n * n; ++i) d.rhoold.data()[i] = d.rho.data()[i];
  if ((route.orthogonal ? f.north : n) == 1) return;
  if (!route.atom && !route.kept && same_spins(f.gamma, as_const(d.rho))) {
    // A closed shell: one update, with the whole team, serves both spins.
    // Its products and eigensolver sum each element on one thread in a fixed
    // order, so the team's size does not change their bits and this is what
    // two updates give.  (The potential in gamma is another matter: the
    // two-electron builds add the threads' partial sums, and which rows each
    // thread took varies, so above one thread its last digits vary.)
    update_spin(f, route, 1, foundation::team(foundation::kTeam), d);
    std::copy_n(d.rho.data(), n * n, d.rho.data() + n * n);
    std::copy_n(d.qmt.data(), n * n, d.qmt.data() + n * n);
  } else {
    // A spin costs a few n^3 (products and eigensolver).
    foundation::for_both_spins(8.0 * static_cast<double>(n) * n * n,
                               [&](int s, int team) { update_spin(f, route, s, team, d); });
  }
  double sum = 0.0;
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) {
      const double diff = (d.rho(i, j, 1) + d.rho(i, j, 2)) - (d.rhoold(i, j, 1) + d.rhoold(i, j, 2));
      sum += diff * diff;
    }
  d.rmsd = std::sqrt(sum / (static_cast<double>(n) * static_cast<double>(n)));
}

constexpr detail::FockMessages kOrth{"NaN is detected in updaterho_Orth.", "ILL is not zero at RotaH."};
constexpr detail::FockMessages kGhqr{"NaN is detected in updaterho_GHQR.", "GHQRVD failed in updaterho_GHQR."};
constexpr detail::FockMessages kOrthA{"NaN is detected in updaterhoA_Orth.", "ILL is not zero at RotaH."};
constexpr detail::FockMessages kGhqrA{"NaN is detected in updaterhoA_GHQR.", "GHQRVD failed in updaterhoA_GHQR."};

bool orthogonal_path(const FockParts& f) {
  const int64_t n = f.S.extent(1);
  if (f.north > n) stop_with("Invalid orthogonalization.", f.north);
  return f.north < n;
}

}  // namespace

void updaterho_orth(const FockParts& f, const DensityOut& d) { density_step(f, {true, kOrth, nullptr}, d); }
void updaterho_ghqr(const FockParts& f, const DensityOut& d) { density_step(f, {false, kGhqr, nullptr}, d); }

void updaterho(const FockParts& f, const DensityOut& d) {
  if (orthogonal_path(f))
    updaterho_orth(f, d);
  else
    updaterho_ghqr(f, d);
}

void updaterhoa_orth(CField basname, int32_t z, const FockParts& f, const DensityOut& d) {
  const AtomRule atom{basname, z};
  density_step(f, {true, kOrthA, &atom}, d);
}

void updaterhoa_ghqr(CField basname, int32_t z, const FockParts& f, const DensityOut& d) {
  const AtomRule atom{basname, z};
  density_step(f, {false, kGhqrA, &atom}, d);
}

void updaterhoa(CField basname, int32_t z, const FockParts& f, const DensityOut& d) {
  if (orthogonal_path(f))
    updaterhoa_orth(basname, z, f, d);
  else
    updaterhoa_ghqr(basname, z, f, d);
}

void update_held(const HeldConfiguration& held, const FockParts& f, const DensityOut& d) {
  const AtomRule atom{CField("", 0), 0, &held};
  const bool orthogonal = orthogonal_path(f);
  density_step(f, {orthogonal, orthogonal ? kOrthA : kGhqrA, &atom}, d);
}

void update_keeping(CArr3 kept, const FockParts& f, const DensityOut& d) {
  const bool orthogonal = orthogonal_path(f);
  density_step(f, {orthogonal, orthogonal ? kOrth : kGhqr, nullptr, &kept}, d);
}

int32_t find4s_sto3g(int64_t n, CMat C, CMat S) { return finder(k4sSto3g, n, C, S); }
int32_t find4s_631g(int64_t n, CMat C, CMat S) { return finder(k4sSplit, n, C, S); }
int32_t find5s_sto3g(int64_t n, CMat C, CMat S) { return finder(k5sSto3g, n, C, S); }
int32_t find5s_321g(int64_t n, CMat C, CMat S) { return finder(k5s321g, n, C, S); }
int32_t find5s_321gc(int64_t n, CMat C, CMat S) { return finder(k5s321gc, n, C, S); }

}  // namespace scf
