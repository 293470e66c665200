/*
 * Converges one atom's SCF from three orientations of the same start and leaves the lowest
 * converged state in the caller's arrays. Every run overwrites those shared arrays, so snapshots
 * carry the start and the best state from run to run. The Hartree-Fock entry does this search with
 * short silent runs, then runs the caller's own settings from the state kept.
 */
#include "scf/lone_atom.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "scf/atom_frame.hpp"
#include "scf/atom_states.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

// The arrays of an SCF that its energy and what follows read.
class Snapshot {
 public:
  explicit Snapshot(const ScfArrays& a)
      : rho_(copy(a.rho)), qmt_(copy(a.qmt)), gamma_(copy(a.gamma)), vdx_(copy(a.vdx)),
        energies_{a.etot[0], a.etot[1], a.etot[2], a.eele[0], a.eele[1], a.eele[2], a.exc[0], a.exc[1], a.exc[2]} {}

  double energy() const { return energies_[0]; }

  // The offsets 0, 3 and 6 must match the order in which the constructor packs the energies. An
  // empty vdx copies nothing.
  void restore(const ScfArrays& a) const {
    std::copy(rho_.begin(), rho_.end(), a.rho.data());
    std::copy(qmt_.begin(), qmt_.end(), a.qmt.data());
    std::copy(gamma_.begin(), gamma_.end(), a.gamma.data());
    std::copy(vdx_.begin(), vdx_.end(), a.vdx.data());
    std::copy_n(energies_.begin(), 3, a.etot);
    std::copy_n(energies_.begin() + 3, 3, a.eele);
    std::copy_n(energies_.begin() + 6, 3, a.exc);
  }

 private:
  // A Hartree-Fock molecule may come without vdx.
  static std::vector<double> copy(Arr3 v) {
    return v.data() ? std::vector<double>(v.data(), v.data() + v.size()) : std::vector<double>();
  }
  std::vector<double> rho_, qmt_, gamma_, vdx_;
  std::array<double, 9> energies_;  // etot, eele, exc
};

}  // namespace

ScfOutcome from_each_axis(const LoneAtom& m, const TwoElectronSource& src, const ScfArrays& a,
                          const std::function<ScfOutcome()>& converge) {
  const Snapshot start(a);
  ScfOutcome kept = converge();
  Snapshot best(a);
  const Frame R = atom_frame(m.atom, m.xyz);
  for (int axis : {0, 1}) {
    start.restore(a);
    const Frame turn = quarter_turn_in(R, axis);
    rotate_atom_block(turn, m.pp2tp, m.lmsh, m.sh2a, m.atom, a.rho);
    rotate_atom_block(turn, m.pp2tp, m.lmsh, m.sh2a, m.atom, a.qmt);
    // The restored gamma belongs to the unturned density, so it is rebuilt from the turned one.
    src.full(as_const(a.rho), 1.0, a.gamma);
    const ScfOutcome turned = converge();
    // A converged run replaces an unconverged one even at higher energy; between converged runs
    // only a strictly lower energy wins, so a tie keeps the earlier state.
    if (turned.converged && (!kept.converged || a.etot[0] < best.energy())) {
      kept = turned;
      best = Snapshot(a);
    }
  }
  // The arrays still hold the last run's state, which need not be the best.
  best.restore(a);
  return kept;
}

ScfOutcome lone_atom_hf_scf(const LoneAtom& m, const ScfControl& c, const TwoElectronSource& src,
                             const ScfArrays& a, const DensityStep& step) {
  ScfControl quiet = c;
  quiet.kind = Kind::part;
  quiet.warn = quiet.reported = false;
  quiet.maxiter = std::min(c.maxiter, kSearchCycles);
  from_each_axis(m, src, a, [&] { return run_scf(Method::hf, quiet, src, nullptr, a, step); });
  return run_scf(Method::hf, c, src, nullptr, a, step);
}

}  // namespace scf
