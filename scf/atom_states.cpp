#include "scf/atom_states.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "scf/density_update.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

constexpr int32_t kArgonCore = 9;
constexpr int32_t kR2Component = 10;  // M of the r^2 function of a six-function d shell: an s function  // orbitals of one spin below 3d and 4s
// A configuration replaces the incoming state only when it is lower by more
// than the convergence noise of a state both runs may have reached.
constexpr double kLowerBy = 1.0e-6;  // eV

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

// The d components a spin with nd d electrons may hold: every set of nd of
// the five (each bit one component), or all five for a full or empty shell.
std::vector<uint8_t> d_sets(int32_t nd) {
  if (nd <= 0 || nd >= 5) return {31};
  std::vector<uint8_t> out;
  for (uint8_t bits = 1; bits < 32; ++bits)
    if (__builtin_popcount(bits) == nd) out.push_back(bits);
  return out;
}

// Every configuration: 4s occupied or empty in each spin with electrons
// beyond the argon core, the rest of them in d (at most five a spin), each
// choice of d components.
std::vector<HeldConfiguration> configurations(const std::vector<int8_t>& classes, std::array<int32_t, 2> valence) {
  std::vector<HeldConfiguration> out;
  for (int code = 0; code < 4; ++code) {
    std::array<SOccupation, 2> s4{};
    std::array<int32_t, 2> nd{};
    bool valid = true;
    for (int s = 0; s < 2; ++s) {
      const bool empty = (code >> s) & 1;
      if (valence[s] <= 0) {
        valid = valid && !empty;
        s4[s] = SOccupation::aufbau;
        continue;
      }
      s4[s] = empty ? SOccupation::empty : SOccupation::occupied;
      nd[s] = valence[s] - (empty ? 0 : 1);
      valid = valid && nd[s] <= 5;
    }
    if (!valid) continue;
    for (uint8_t da : d_sets(nd[0]))
      for (uint8_t db : d_sets(nd[1])) out.push_back({&classes, s4, {da, db}});
  }
  return out;
}

}  // namespace

bool fourth_period_metal(int32_t z) { return z >= 21 && z <= 30; }

bool lowest_4s_state(CIMat pp2tp, foundation::View<const int32_t, 3> lmsh, int32_t nalpha, int32_t nbeta,
                     const ScfSettings& hf, bool incoming_converged, const TwoElectronSource& src, const ScfArrays& a) {
  const int64_t n = a.rho.extent(1);
  if (n < 2) return false;
  std::vector<int8_t> classes(n);
  for (int64_t i = 1; i <= n; ++i) {
    const int32_t sh = pp2tp(1, i), slot = pp2tp(2, i);
    const int32_t l = lmsh(1, slot, sh), m = lmsh(2, slot, sh);
    classes[i - 1] = static_cast<int8_t>(l == 0 || m == kR2Component ? 5 : l == 2 ? m + 2 : 6);
  }
  Saved best = save(a);
  double lowest = incoming_converged ? a.etot[0] : std::numeric_limits<double>::infinity();
  bool replaced = false;
  const std::array<int32_t, 2> valence{nalpha - kArgonCore, nbeta - kArgonCore};
  for (const HeldConfiguration& held : configurations(classes, valence)) {
    const DensityStep step = [&](const FockParts& f, const DensityOut& d) { update_held(held, f, d); };
    configuration_start(step, nalpha, nbeta, src, a);
    const ScfControl c{Kind::part, "hf_scf_part", hf.maxiter, hf.ratio, hf.thresh};
    run_scf(Method::hf, c, src, nullptr, a, step);
    const ScfOutcome released = run_scf(Method::hf, c, src, nullptr, a);
    if (released.converged && a.etot[0] < lowest - kLowerBy) {
      lowest = a.etot[0];
      best = save(a);
      replaced = true;
    }
  }
  restore(best, a);
  return replaced;
}

}  // namespace scf
