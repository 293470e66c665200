#include "scf/atoms.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/elements.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/teams.hpp"
#include "foundation/warning_lines.hpp"
#include "foundation/working_set.hpp"
#include "grid/atomic_grid.hpp"
#include "output/energy_blocks.hpp"
#include "response/mp2.hpp"
#include "scf/atom_states.hpp"
#include "scf/atom_system.hpp"
#include "scf/density_update.hpp"
#include "scf/grid_basis.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

// Energy (eV) of the free atom z; its blocks go to kind k of the arrays.
double free_atom(const AtomsInput& in, int32_t z, int32_t k, Arr4 rhoatom, Arr4 qmtatom) {
  const bool functional = !hartree_fock_family(in.theory);
  // Grid, configuration and basis of the element, at the origin.
  const grid::Cores cores = grid::Cores::first_row;  // a free atom has no neighbour's core to resolve
  const int64_t ngrid = grid::nsmpl_atom(z, cores);
  std::vector<double> sxyz_(3 * ngrid), wght_(ngrid), srho_(8 * ngrid, 0.0);
  grid::grid_atom(z, in.bohr, sxyz_.data(), wght_.data(), cores);
  const int32_t mult = foundation::hundsrule(z);
  const foundation::ElectronCounts electrons = foundation::nelectron(z, 0, mult);  // stops for an impossible one
  const AtomSystem sys(in.basname, z, in.bohr, in.dependcut);
  const int64_t n = sys.nbas();
  const StoredIntegrals stored = sys.stored();
  TwoElectronSource src;
  src.stored = &stored;
  const OneElectron one = sys.one();
  std::vector<double> gamma(2 * n * n), rho(2 * n * n), qmt(2 * n * n), vdx(2 * n * n);
  double eele[3]{}, exc[3]{}, etot[3]{};
  const Arr3 g(gamma.data(), n, n, 2), r(rho.data(), n, n, 2), q(qmt.data(), n, n, 2);
  hf_start_atom(in.basname.view().data(), z, mult, one, src, g, r, q);
  ScfArrays a{one.S, one.T, one.Vne, one.north, one.X, sys.dipoles(), g, r, q, Arr3(vdx.data(), n, n, 2),
              eele, exc, etot, nullptr};
  ScfControl c{Kind::part, "hf_scf_part", in.hf.maxiter, in.hf.ratio, in.hf.thresh};
  ScfOutcome last = atom_hf_scf(sys.labels(electrons.nalpha, electrons.nbeta), c, src, a);

  const auto store_blocks = [&] {
    foundation::embe3dim(CArr3(rho.data(), n, n, 2), Arr3(rhoatom.ptr(1, 1, 1, k), rhoatom.extent(1), rhoatom.extent(2), 2));
    foundation::embe3dim(CArr3(qmt.data(), n, n, 2), Arr3(qmtatom.ptr(1, 1, 1, k), qmtatom.extent(1), qmtatom.extent(2), 2));
  };
  if (in.hf.maxiter > 0) store_blocks();
  if (functional) {
    const std::vector<double> origin(3, 0.0);
    const integrals::BasisView bv = sys.basis();
    const grid::ShellsOnAtoms on{CMat(origin.data(), 3, 1), sys.nbas(), sys.nshell(), bv.shltyp, bv.sh2a, bv.tp2pp,
                                 bv.lmsh,  bv.kcntr, bv.expnt, bv.ccoef};
    const CMat sxyz(sxyz_.data(), 3, ngrid);
    GridBasis basis;
    basis.place(on, sxyz, stored.NofPair, in.ramlimit);
    KsGrid grid{sys.nshell(), sys.shpairflag(), sys.pp2tp(), ngrid, CVec(wght_.data(), ngrid),
                basis.source(), Mat(srho_.data(), 8, ngrid), in.theory};
    const grid::BlockPlan plan = ks_start(on, sxyz, grid, {}, src, as_const(r), false, true, a.vdx, g);
    grid.plan = &plan;
    c.name = "ks_scf_part";
    c.maxiter = in.ks.maxiter;
    c.ratio = in.ks.ratio;
    c.thresh = in.ks.thresh;
    last = atom_ks_scf(c, src, grid, a);
  }
  // The SCF whose energy is kept: one stopped at its limit spoils Edif.
  if (!last.converged) {
    std::string symbol(foundation::chg2smb(z));
    symbol.erase(symbol.find_last_not_of(' ') + 1);
    foundation::warning_line("Warning: %s of the free atom %s not converged in %d cycles; last energy change %.6E eV, "
                             "density change %.6E",
                             c.name, symbol.c_str(), last.cycles, last.energy_change, last.density_change);
  }
  if (in.hf.maxiter == 0) store_blocks();
  if (functional) return eele[0] + exc[0];
  if (!in.theory.equals("MP2") || z == 1) return etot[0];
  // The MP2 energy on top of the Hartree-Fock atom.
  std::vector<double> eorb(2 * n), corb(2 * n * n);
  splevel({one.S, one.T, one.Vne, as_const(g), one.north, one.X}, Mat(eorb.data(), n, 2), Arr3(corb.data(), n, n, 2));
  const response::PackedIntegrals packed{n, stored.NofPair, stored.bapairmap, stored.pairs.pq2i, stored.Vint};
  return etot[0] + response::moller_plesset_2nd(electrons.nalpha, electrons.nbeta, packed, CMat(eorb.data(), n, 2),
                                                CArr3(corb.data(), n, n, 2));
}

}  // namespace

double atoms(const AtomsInput& in, Arr4 rhoatom, Arr4 qmtatom, foundation::Vec eelept, bool hehpl) {
  output::write_atoms_heada(in.resultfile);
  // A free atom is a few functions: its regions other than the grid loops
  // are far too short to feed a team, and on one thread an atom whose SCF
  // wanders ends alike at every thread count.  The grid loops, whose sums do
  // not depend on the team, keep the whole team.
  const foundation::SerialSumsPhase serial;
  std::fill_n(rhoatom.data(), rhoatom.size(), 0.0);
  std::fill_n(qmtatom.data(), qmtatom.size(), 0.0);
  if (in.natom >= 1) {
    std::fill_n(eelept.data(), in.natom, 0.0);
    for (int32_t j = 1; j <= in.natom; ++j) {
      const int32_t z = in.Zatom(j);
      if (z == 0) continue;
      int32_t first = 0;
      for (int32_t i = 1; i < j && first == 0; ++i)
        if (in.Zatom(i) == z) first = i;
      if (first != 0) {
        eelept(j) = eelept(first);
        continue;
      }
      eelept(j) = free_atom(in, z, in.kind(j), rhoatom, qmtatom);
      output::write_eelept(j, z, eelept(j), in.hartree, in.resultfile);
    }
  }
  if (hehpl && in.natom >= 2) eelept(2) = 0.0;
  return in.natom >= 1 ? foundation::sumeelept(in.Zatom, as_const(eelept)) : 0.0;
}

}  // namespace scf
