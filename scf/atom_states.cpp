#include "scf/atom_states.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/teams.hpp"
#include "scf/atom_frame.hpp"
#include "scf/density_update.hpp"
#include "scf/orbital_hessian.hpp"
#include "scf/spherical_average.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

constexpr int32_t kArgonCore = 9;      // orbitals of one spin below 3d and 4s
constexpr uint8_t kAllD = 31;          // every d component allowed (bit m+2 for m = -2..2)
// A state replaces the kept one only when it is lower by more than the
// convergence noise of a state both runs may have reached.
constexpr double kLowerBy = 1.0e-6;  // eV
// A curvature below this (eV) is an instability, not the noise of a zero
// mode (a rotation of a non-spherical atom, |curvature| < 1e-6 eV); the Cu+
// singlet in STO-3G turns its two d holes at -1.4e-3 eV.
constexpr double kUnstable = -1.0e-4;
constexpr int32_t kMaxFollowed = 6;
constexpr std::array<double, 3> kFollowSteps{0.25, 0.5, 1.0};

struct Saved {
  std::vector<double> rho, qmt, gamma;
  std::array<double, 3> etot;
};

Saved save(const ScfArrays& a) {
  const int64_t size = a.rho.size();
  return {std::vector<double>(a.rho.data(), a.rho.data() + size),
          std::vector<double>(a.qmt.data(), a.qmt.data() + size),
          std::vector<double>(a.gamma.data(), a.gamma.data() + size), {a.etot[0], a.etot[1], a.etot[2]}};
}

void restore(const Saved& s, const ScfArrays& a) {
  std::copy(s.rho.begin(), s.rho.end(), a.rho.data());
  std::copy(s.qmt.begin(), s.qmt.end(), a.qmt.data());
  std::copy(s.gamma.begin(), s.gamma.end(), a.gamma.data());
  std::copy(s.etot.begin(), s.etot.end(), a.etot);
}

// The bare-nucleus density of the configuration and its potential.
void configuration_start(const DensityStep& held, int32_t nalpha, int32_t nbeta, const TwoElectronSource& src,
                         const ScfArrays& a) {
  const int64_t n = a.rho.extent(1);
  std::fill_n(a.rho.data(), a.rho.size(), 0.0);
  std::fill_n(a.qmt.data(), a.qmt.size(), 0.0);
  std::fill_n(a.gamma.data(), a.gamma.size(), 0.0);
  a.rho(1, 1, 1) = nalpha;  // the step reads the counts off tr(rho S), S(1,1) = 1
  a.rho(1, 1, 2) = nbeta;
  std::vector<double> old(2 * n * n);
  double rmsd = 0.0;
  held({a.S, a.T, a.Vne, as_const(a.gamma), a.north, a.X}, {1.0, Arr3(old.data(), n, n, 2), a.rho, a.qmt, rmsd});
  src.full(as_const(a.rho), 1.0, a.gamma);
}

// The 4s occupation of both spins (code bit s: 4s of spin s empty) and the d
// electrons it leaves each spin; false when the code does not fit: a spin
// without electrons beyond the core has no 4s choice, and d holds at most 5.
bool four_s(int code, std::array<int32_t, 2> valence, std::array<SOccupation, 2>& s4, std::array<int32_t, 2>& nd) {
  for (int s = 0; s < 2; ++s) {
    const bool empty = (code >> s) & 1;
    s4[s] = SOccupation::aufbau;
    nd[s] = 0;
    if (valence[s] <= 0) {
      if (empty) return false;
      continue;
    }
    s4[s] = empty ? SOccupation::empty : SOccupation::occupied;
    nd[s] = valence[s] - (empty ? 0 : 1);
    if (nd[s] > 5) return false;
  }
  return true;
}

// The sets of nd of the five d components (bit m+2), or all five for an
// empty or full shell.  With `to_4p`, a full shell also gives each set of
// four: the fifth d electron then takes the next orbital by energy, a 4p.
// That is asked for a spin holding every valence electron (the Cr septet in
// 3-21G: 3d4 4s1 4p1 lies 0.022 hartree below 3d5 4s1).  Asked for every
// full shell it made the searches several times longer and found no other
// lower state.
std::vector<uint8_t> d_sets(int32_t nd, bool to_4p) {
  if (nd <= 0 || (nd >= 5 && !to_4p)) return {kAllD};
  std::vector<uint8_t> out;
  if (nd >= 5) out.push_back(kAllD);
  for (unsigned bits = 1; bits < 32; ++bits)
    if (std::popcount(bits) == std::min(nd, 4)) out.push_back(static_cast<uint8_t>(bits));
  return out;
}

struct Search {
  double ratio, thresh;
  const TwoElectronSource& src;
  const ScfArrays& a;
  int32_t nalpha, nbeta;
  std::vector<int8_t> classes;
  Saved best;
  double lowest;
  AtomSearch done{};

  ScfOutcome run(int32_t maxiter, const DensityStep& step = updaterho) {
    const ScfOutcome o = run_scf(Method::hf, {Kind::part, "hf_scf_part", maxiter, ratio, thresh}, src, nullptr, a, step);
    ++done.scfs;
    done.cycles += o.cycles;
    return o;
  }

  // Keeps the state in `a` when it converged lower; true then.
  bool keep_if_lower(bool converged) {
    if (!converged || !(a.etot[0] < lowest - kLowerBy)) return false;
    lowest = a.etot[0];
    best = save(a);
    done.replaced = true;
    return true;
  }

  // Converges the configuration held, then released to aufbau; true when
  // the released run converged.
  bool converge(const std::array<SOccupation, 2>& s4, std::array<uint8_t, 2> d_allowed) {
    const HeldConfiguration held{&classes, s4, d_allowed};
    const DensityStep step = [&](const FockParts& f, const DensityOut& d) { update_held(held, f, d); };
    configuration_start(step, nalpha, nbeta, src, a);
    run(kSearchCycles, step);
    return run(kSearchCycles).converged;
  }

  // A held configuration keeps the symmetry of its occupied functions, and a
  // released one can settle in a saddle point; the lowest state may break
  // that symmetry (Sc doublet in 3-21G).  While the kept state's orbital
  // Hessian has a negative curvature, its occupied orbitals are turned along
  // it by a few step sizes, each start converged plainly, and the lowest
  // converged state kept.
  void follow_instabilities() {
    const int64_t n = a.rho.extent(1);
    const int32_t nocc[2] = {nalpha, nbeta};
    std::vector<double> eorb(2 * n), corb(2 * n * n);
    const Mat e(eorb.data(), n, 2);
    const Arr3 c(corb.data(), n, n, 2);
    for (int32_t round = 0; round < kMaxFollowed && std::isfinite(lowest); ++round) {
      restore(best, a);
      splevel({a.S, a.T, a.Vne, as_const(a.gamma), a.north, a.X}, e, c);
      const OrbitalRotation r = lowest_orbital_rotation(a.north, nocc, as_const(e), as_const(c), src);
      if (!(r.curvature < kUnstable)) return;
      bool lowered = false;
      for (double step : kFollowSteps) {
        rotated_density(a.north, nocc, as_const(c), r, step, a.rho);
        std::fill_n(a.qmt.data(), a.qmt.size(), 0.0);
        src.full(as_const(a.rho), 1.0, a.gamma);
        lowered |= keep_if_lower(run(kFollowCycles).converged);
      }
      if (!lowered) return;
    }
  }
};

}  // namespace

bool fourth_period_metal(int32_t z) { return z >= 19 && z <= 30; }

AtomSearch search_atom_configurations(const AtomLabels& atom, double ratio, double thresh, bool incoming_converged,
                                      const TwoElectronSource& src, const ScfArrays& a) {
  const int64_t n = a.rho.extent(1);
  if (n < 2) return {};
  // One atom's regions are too short to feed a team; on one thread the
  // search also ends alike at every thread count.
  const foundation::SerialPhase serial;
  std::vector<int8_t> classes(n);
  for (int64_t i = 1; i <= n; ++i) {
    const int32_t sh = atom.pp2tp(1, i), slot = atom.pp2tp(2, i);
    const int32_t l = atom.lmsh(1, slot, sh), m = atom.lmsh(2, slot, sh);
    classes[i - 1] = static_cast<int8_t>(l == 0 || m == kR2Component ? 5 : l == 2 ? m + 2 : 6);
  }
  Search search{ratio, thresh, src, a, atom.nalpha, atom.nbeta, std::move(classes), save(a),
                incoming_converged ? a.etot[0] : std::numeric_limits<double>::infinity()};
  const std::array<int32_t, 2> valence{atom.nalpha - kArgonCore, atom.nbeta - kArgonCore};
  // Every 4s occupation with every choice of d components.  Choices that a
  // rotation of the atom maps onto each other are all run: their SCFs may
  // still end in different states once released.
  for (int code = 0; code < 4; ++code) {
    std::array<SOccupation, 2> s4{};
    std::array<int32_t, 2> nd{};
    if (!four_s(code, valence, s4, nd)) continue;
    for (uint8_t da : d_sets(nd[0], valence[1] <= 0))
      for (uint8_t db : d_sets(nd[1], valence[0] <= 0)) search.keep_if_lower(search.converge(s4, {da, db}));
  }
  search.follow_instabilities();
  restore(search.best, a);
  return search.done;
}

ScfOutcome atom_hf_scf(const AtomLabels& atom, const ScfControl& c, const TwoElectronSource& src, const ScfArrays& a,
                       const DensityStep& step) {
  if (!fourth_period_metal(atom.z) || c.maxiter <= 0) return run_scf(Method::hf, c, src, nullptr, a, step);
  // The first run only brings one more state to the search: at most the
  // search's own limit, whatever the run's.
  ScfControl first = c;
  first.warn = first.reported = false;
  first.maxiter = std::min(c.maxiter, kSearchCycles);
  const ScfOutcome o = run_scf(Method::hf, first, src, nullptr, a, step);
  const bool replaced = search_atom_configurations(atom, c.ratio, c.thresh, o.converged, src, a).replaced;
  return replaced || !o.converged ? run_scf(Method::hf, c, src, nullptr, a, step) : o;
}

ScfControl aufbau_control(const ScfControl& c) {
  // The search's own limit, whatever the run's: an atom whose aufbau wanders
  // would otherwise cycle as long as the user's limit allows.
  ScfControl first = c;
  first.warn = first.reported = false;
  first.maxiter = std::min(c.maxiter, kFollowCycles);
  return first;
}

ScfControl keeping_control(const ScfControl& c, bool free_atom) {
  // A held configuration can still turn slowly as a whole (the hole of a
  // partly filled shell): the energy is steady long before the density.
  ScfControl last = c;
  if (free_atom) last.maxiter = kFollowCycles;
  return last;
}

ScfOutcome atom_ks_scf(const ScfControl& c, const TwoElectronSource& src, const KsGrid& grid, const ScfArrays& a,
                       const DensityStep& step, const OneAtomMolecule* molecule) {
  const auto copy = [](auto view) { return std::vector<double>(view.data(), view.data() + view.size()); };
  const auto restore = [](const std::vector<double>& from, auto view) { std::copy(from.begin(), from.end(), view.data()); };
  std::vector<double> rho = copy(a.rho);
  const std::vector<double> qmt = copy(a.qmt), gamma = copy(a.gamma), vdx = copy(a.vdx), srho = copy(grid.srho);
  const ScfOutcome o = run_scf(Method::ks, aufbau_control(c), src, &grid, a, step);
  if (o.converged || c.maxiter <= 0) return o;
  restore(rho, a.rho);
  restore(qmt, a.qmt);
  restore(gamma, a.gamma);
  restore(vdx, a.vdx);
  restore(srho, grid.srho);
  // The configuration the last run keeps is its start's.
  if (molecule &&
      average_over_half_turns(molecule->pp2tp, molecule->lmsh, molecule->sh2a, 1, a.rho, {a.qmt, a.gamma, a.vdx}))
    rho = copy(a.rho);
  const int64_t n = a.rho.extent(1);
  const CArr3 kept(rho.data(), n, n, 2);
  return run_scf(Method::ks, keeping_control(c, molecule == nullptr), src, &grid, a,
                 [kept](const FockParts& f, const DensityOut& d) { update_keeping(kept, f, d); });
}

}  // namespace scf
