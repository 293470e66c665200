#include "scf/start_potential.hpp"

#include <algorithm>
#include <vector>

#include "foundation/start_density.hpp"
#include "scf/density_update.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

constexpr int32_t kAtomBlockLimit = 100;  // free-atom blocks from 101 atoms on

void zero(Arr3 a) { std::fill_n(a.data(), a.size(), 0.0); }

// One density update with gamma = 0, ratio 1: the aufbau density of T + Vne.
void core_update(const OneElectron& one, const char* basname, int32_t z, Arr3 gamma, Arr3 rho, Arr3 qmt) {
  const int64_t n = rho.extent(1);
  std::vector<double> old(2 * n * n);
  double rmsd = 0.0;
  const FockParts f{one.S, one.T, one.Vne, as_const(gamma), one.north, one.X};
  const DensityOut d{1.0, Arr3(old.data(), n, n, 2), rho, qmt, rmsd};
  if (basname)
    updaterhoa(CField(basname, 20), z, f, d);
  else
    updaterho(f, d);
}

}  // namespace

void hf_start(const StartAtoms& atoms, const OneElectron& one, const TwoElectronSource& src, bool build, Arr3 gamma,
              Arr3 rho, Arr3 qmt) {
  if (atoms.iopt != 1) {
    foundation::normalizerho(atoms.nalpha, atoms.nbeta, one.S, rho, qmt);
  } else if (atoms.natom > kAtomBlockLimit) {
    foundation::patchrhoatom(atoms.natom, atoms.nbfatm, atoms.Zatom, atoms.kind, atoms.bfoff, atoms.rhoatom,
                             atoms.qmtatom, atoms.nalpha, atoms.nbeta, one.S, rho, qmt);
  } else {
    zero(rho);
    zero(qmt);
    zero(gamma);
    if (rho.extent(1) >= 1) {
      rho(1, 1, 1) = atoms.nalpha;
      rho(1, 1, 2) = atoms.nbeta;
    }
    core_update(one, nullptr, 0, gamma, rho, qmt);
  }
  if (build)
    src.full(as_const(rho), 1.0, gamma);
  else
    zero(gamma);
}

void ks_start(const grid::ShellsOnAtoms& shells, CMat sxyz, const KsGrid& grid, Arr3 baslist,
              const TwoElectronSource& src, CArr3 rho, bool keep, bool build, Arr3 vdx, Arr3 gamma) {
  const double xfrac = exchange_fraction(grid.dfname);
  grid::list_basis(shells, grid.ngrid, sxyz, baslist);
  grid::list_density(shells.nbas, rho, grid.ngrid, as_const(baslist), grid.srho);
  if (keep) return;
  if (build)
    src.full(rho, xfrac, vdx);
  else
    zero(vdx);
  xc_potential(grid, xfrac, as_const(vdx), gamma);
}

void hf_start_atom(const char* basname, int32_t z, int32_t mult, const OneElectron& one,
                   const TwoElectronSource& src, Arr3 gamma, Arr3 rho, Arr3 qmt) {
  foundation::makeinirho(z, 0, mult, rho);
  if (rho.extent(1) >= 1) {
    zero(qmt);
    zero(gamma);
  }
  core_update(one, basname, z, gamma, rho, qmt);
  src.full(as_const(rho), 1.0, gamma);
}

}  // namespace scf
