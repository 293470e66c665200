#include "scf/start_potential.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/start_density.hpp"
#include "scf/atom_frame.hpp"
#include "scf/atom_states.hpp"
#include "scf/density_update.hpp"
#include "scf/spherical_average.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

void zero(Arr3 a) { std::fill_n(a.data(), a.size(), 0.0); }

// One density update with gamma = 0, ratio 1: the aufbau density of T + Vne,
// by the free-atom rule when basname is given, else by `step`.
void core_update(const OneElectron& one, const char* basname, int32_t z, const DensityStep& step, Arr3 gamma,
                 Arr3 rho, Arr3 qmt) {
  const int64_t n = rho.extent(1);
  std::vector<double> old(2 * n * n);
  double rmsd = 0.0;
  const FockParts f{one.S, one.T, one.Vne, as_const(gamma), one.north, one.X};
  const DensityOut d{1.0, Arr3(old.data(), n, n, 2), rho, qmt, rmsd};
  if (basname)
    updaterhoa(CField(basname, 20), z, f, d);
  else
    step(f, d);
}

// True when every charged atom has a free-atom block with electrons in it: the
// driver computes them for every molecule of more than one atom, a host may
// pass none (a null array) or leave them empty.
bool has_atom_blocks(const StartAtoms& atoms) {
  if (atoms.rhoatom.data() == nullptr) return false;
  const int64_t m = atoms.rhoatom.extent(1), nkind = atoms.rhoatom.extent(4);
  for (int32_t i = 1; i <= atoms.natom; ++i) {
    if (atoms.Zatom(i) == 0 || atoms.nbfatm(i) < 1) continue;
    const int32_t k = atoms.kind(i);
    if (k < 1 || k > nkind) return false;
    double diagonal = 0.0;
    for (int64_t r = 1; r <= std::min<int64_t>(m, atoms.nbfatm(i)); ++r)
      diagonal += atoms.rhoatom(r, r, 1, k) + atoms.rhoatom(r, r, 2, k);
    if (!(diagonal > 0.0)) return false;
  }
  return true;
}

// The free-atom state of atom i as it is, both spins, on its diagonal block.
void place_atom_state(const StartAtoms& atoms, int32_t i, Arr3 rho, Arr3 qmt) {
  zero(rho);
  zero(qmt);
  const int64_t nb = atoms.nbfatm(i), o = atoms.bfoff(i);
  const int32_t k = atoms.kind(i);
  for (int s = 1; s <= 2; ++s)
    for (int64_t c = 1; c <= nb; ++c)
      for (int64_t r = 1; r <= nb; ++r) {
        rho(o + r, o + c, s) = atoms.rhoatom(r, c, s, k);
        qmt(o + r, o + c, s) = atoms.qmtatom(r, c, s, k);
      }
}

// The degree of the shell that gives a lone atom's state its shape: the d
// shell of K..Zn, else the p shell.
int32_t shaped_shell(int32_t z) { return fourth_period_metal(z) ? 2 : 1; }

}  // namespace

int32_t lone_atom_with_its_state(const StartAtoms& atoms, CMat S) {
  constexpr double kWhole = 1.0e-6;
  int32_t lone = 0;
  for (int32_t i = 1; i <= atoms.natom; ++i) {
    if (atoms.Zatom(i) == 0) continue;
    if (lone != 0) return 0;
    lone = i;
  }
  if (lone == 0) return 0;
  const int64_t nb = atoms.nbfatm(lone), o = atoms.bfoff(lone);
  if (nb > atoms.rhoatom.extent(1) || o < 0 || o + nb > S.extent(1)) return 0;
  const int32_t counts[2] = {atoms.nalpha, atoms.nbeta};
  for (int s = 1; s <= 2; ++s) {
    double trace = 0.0;
    for (int64_t c = 1; c <= nb; ++c)
      for (int64_t r = 1; r <= nb; ++r) trace += S(o + r, o + c) * atoms.rhoatom(c, r, s, atoms.kind(lone));
    if (std::fabs(trace - counts[s - 1]) > kWhole) return 0;
  }
  if (fourth_period_metal(atoms.Zatom(lone))) return lone;
  if (atoms.lmsh.data() == nullptr) return 0;
  const int64_t n = S.extent(1);
  std::vector<double> rho(2 * n * n), qmt(2 * n * n);
  place_atom_state(atoms, lone, Arr3(rho.data(), n, n, 2), Arr3(qmt.data(), n, n, 2));
  return shell_axes(1, CArr3(rho.data(), n, n, 2), S, atoms.pp2tp, atoms.lmsh, atoms.sh2a, lone) ? lone : 0;
}

bool starts_from_atoms(const StartAtoms& atoms) { return atoms.natom > 1 && has_atom_blocks(atoms); }

const char* start_name(bool from_atoms) { return from_atoms ? "the free atoms" : "the core Hamiltonian"; }

void hf_start(const StartAtoms& atoms, const OneElectron& one, const TwoElectronSource& src, bool build, Arr3 gamma,
              Arr3 rho, Arr3 qmt, const DensityStep& step) {
  if (atoms.iopt != 1) {
    foundation::normalizerho(atoms.nalpha, atoms.nbeta, one.S, rho, qmt);
  } else if (starts_from_atoms(atoms)) {
    if (const int32_t lone = lone_atom_with_its_state(atoms, one.S)) {
      // One atom among ghosts (a counterpoise run, or such an input) with
      // the free atom's electrons in a state that has a shape: the free
      // state, whose energy there is the free atom's, leads to a state at
      // least as low; an averaged block leads to a higher one of its many
      // states (Cu with a ghost H 1.5 angstrom away in 3-21G: 4.6 eV
      // higher), and to one that depends on the turn.  Its shape's axes go
      // onto the frame's, so that the SCF keeps that symmetry instead of
      // turning the shape slowly (see lone_atom.hpp).
      place_atom_state(atoms, lone, rho, qmt);
      if (atoms.xyz.data() != nullptr && atoms.lmsh.data() != nullptr) {
        const Frame R = onto_frame(atom_frame(lone, atoms.xyz),
                                   shell_axes(shaped_shell(atoms.Zatom(lone)), as_const(rho), one.S, atoms.pp2tp,
                                              atoms.lmsh, atoms.sh2a, lone)
                                       .value_or(foundation::kInputAxes));
        rotate_atom_block(R, atoms.pp2tp, atoms.lmsh, atoms.sh2a, lone, rho);
        rotate_atom_block(R, atoms.pp2tp, atoms.lmsh, atoms.sh2a, lone, qmt);
      }
    } else {
      // A superposition of free-atom densities: the core Hamiltonian lacks
      // all screening and leads many molecules to a higher SCF solution.
      foundation::patchrhoatom(atoms.natom, atoms.nbfatm, atoms.Zatom, atoms.kind, atoms.bfoff, atoms.rhoatom,
                               atoms.qmtatom, atoms.nalpha, atoms.nbeta, one.S, rho, qmt);
      if (atoms.lmsh.data() != nullptr) {
        spherical_average(atoms.pp2tp, atoms.lmsh, atoms.sh2a, rho);
        spherical_average(atoms.pp2tp, atoms.lmsh, atoms.sh2a, qmt);
      }
    }
  } else {
    zero(rho);
    zero(qmt);
    zero(gamma);
    if (rho.extent(1) >= 1) {
      rho(1, 1, 1) = atoms.nalpha;
      rho(1, 1, 2) = atoms.nbeta;
    }
    core_update(one, nullptr, 0, step, gamma, rho, qmt);
  }
  if (build)
    src.full(as_const(rho), 1.0, gamma);
  else
    zero(gamma);
}

grid::BlockPlan ks_start(const grid::ShellsOnAtoms& shells, CMat sxyz, const KsGrid& grid, Arr3 baslist,
                         const TwoElectronSource& src, CArr3 rho, bool keep, bool build, Arr3 vdx, Arr3 gamma,
                         CArr3 hf_exchange) {
  const double xfrac = exchange_fraction(grid.dfname);
  if (grid.baslist.caller_array()) grid::list_basis(shells, grid.ngrid, sxyz, baslist);
  const grid::BlockPlan plan = grid::plan_blocks(grid.baslist);
  if (keep) {
    grid::list_density(shells.nbas, rho, plan, grid.baslist, grid.srho);
    return plan;
  }
  if (!build) {
    zero(vdx);
  } else if (hf_exchange.data() != nullptr) {
    // J + K less (1 - xfrac) K.
    for (int64_t i = 0; i < vdx.size(); ++i) vdx.data()[i] = gamma.data()[i] - (1.0 - xfrac) * hf_exchange.data()[i];
  } else {
    src.full(rho, xfrac, vdx);
  }
  xc_potential(grid, plan, xfrac, as_const(vdx), gamma, nullptr, rho);
  return plan;
}

void hf_start_atom(const char* basname, int32_t z, int32_t mult, const OneElectron& one,
                   const TwoElectronSource& src, Arr3 gamma, Arr3 rho, Arr3 qmt) {
  foundation::makeinirho(z, 0, mult, rho);
  if (rho.extent(1) >= 1) {
    zero(qmt);
    zero(gamma);
  }
  core_update(one, basname, z, updaterho, gamma, rho, qmt);
  src.full(as_const(rho), 1.0, gamma);
}

}  // namespace scf
