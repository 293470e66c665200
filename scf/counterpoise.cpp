#include "scf/counterpoise.hpp"

#include <cstdio>
#include <vector>

#include "foundation/elements.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/start_density.hpp"
#include "foundation/stop.hpp"
#include "foundation/warning_lines.hpp"
#include "grid/ghost_spacing.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "response/mp2.hpp"
#include "scf/atom_states.hpp"
#include "scf/density_update.hpp"
#include "scf/grid_basis.hpp"
#include "scf/lone_atom.hpp"
#include "scf/views.hpp"

namespace scf {
namespace {

// Energy (eV) of atom i alone in the molecular basis.
double atom_in_molecular_basis(const CounterpoiseInput& in, int32_t i) {
  const int64_t n = in.S.extent(1);
  const bool functional = !hartree_fock_family(in.theory);
  const bool mp2 = in.theory.equals("MP2");
  const int32_t z = in.Zatom(i);
  if (mp2 && z > 1 && !in.src.stored) foundation::stop(" Should not come here in counterpoise_Direct.");
  std::vector<int32_t> zcp(in.natom);
  foundation::makezatcp(i, in.Zatom, foundation::IVec(zcp.data(), in.natom));
  const CIVec Zcp(zcp.data(), in.natom);
  const int32_t mult = foundation::hundsrule(z);
  const foundation::ElectronCounts e = foundation::nelectron(z, 0, mult);

  std::vector<double> vout(n * n);
  integrals::calcvout(in.natom, Zcp, in.xyz, static_cast<int32_t>(n), in.basis, Mat(vout.data(), n, n));
  const OneElectron one{in.S, in.T, CMat(vout.data(), n, n), in.north, in.X};
  std::vector<double> gamma(2 * n * n), rho(2 * n * n), qmt(2 * n * n), vdx(2 * n * n);
  const Arr3 g(gamma.data(), n, n, 2), r(rho.data(), n, n, 2), q(qmt.data(), n, n, 2);
  const StartAtoms start{1,       in.natom,         in.nbfatm,         Zcp,      in.kind,  in.bfoff,
                         in.rhoatom, in.qmtatom,     e.nalpha,          e.nbeta,  in.pp2tp, in.basis.lmsh,
                         in.basis.sh2a, in.xyz};
  hf_start(start, one, in.src, true, g, r, q);
  const bool shaped = lone_atom_with_its_state(start, in.S) != 0;
  double eele[3]{}, exc[3]{}, etot[3]{};
  const ScfArrays a{one.S, one.T, one.Vne, in.north, one.X, CArr3(), g, r, q, Arr3(vdx.data(), n, n, 2),
                    eele, exc, etot, nullptr};
  const bool direct = in.src.direct != nullptr;
  ScfControl c{Kind::part, direct ? "hf_scf_part_direct" : "hf_scf_part", in.hf.maxiter, in.hf.ratio, in.hf.thresh};
  // DIIS after the first damped cycles, as a molecule's own SCF: the damped
  // iteration alone left the d hole of a metal atom beside ghosts turning
  // slowly past the cycle limit (Cu with a ghost H at 3 A, HF/3-21G).
  c.diis_after_damped = true;
  // A miss is reported once per SCF that the sum uses.
  const auto report = [&](const ScfOutcome& o) {
    if (o.converged) return;
    foundation::warning_line("Warning: %s of atom %d in counterpoise not converged in %d cycles; last energy change "
                             "%.6E eV, density change %.6E",
                             c.name, i, o.cycles, o.energy_change, o.density_change);
  };
  const int32_t nbas = static_cast<int32_t>(n);
  const grid::ShellsOnAtoms on{in.xyz,        nbas,           static_cast<int32_t>(in.basis.nshell),
                               in.basis.shltyp, in.basis.sh2a,  in.basis.tp2pp,
                               in.basis.lmsh,   in.basis.kcntr, in.basis.expnt,
                               in.basis.ccoef};
  // The basis values on the molecular grid: stored where they fit beside the
  // stored integrals, else evaluated pass by pass.
  GridBasis basis;
  if (functional) basis.place(on, in.sxyz, in.src.stored ? in.src.stored->NofPair : 0, in.ramlimit);
  std::vector<double> srho(functional ? 8 * in.ngrid : 0);
  const KsGrid grid{static_cast<int32_t>(in.basis.nshell), in.shpairflag, in.pp2tp, in.ngrid, in.wght,
                    basis.source(), Mat(srho.data(), 8, in.ngrid), in.theory};
  // The SCF whose energy is kept: Hartree-Fock, or Kohn-Sham from it.
  const auto converge = [&] {
    ScfControl run = c;
    const ScfOutcome hf = run_scf(Method::hf, run, in.src, nullptr, a);
    if (!functional) return hf;
    const grid::BlockPlan plan = ks_start(on, in.sxyz, grid, {}, in.src, as_const(r), false, true, a.vdx, g);
    KsGrid planned = grid;
    planned.plan = &plan;
    run.name = direct ? "ks_scf_part_direct" : "ks_scf_part";
    run.maxiter = in.ks.maxiter;
    run.ratio = in.ks.ratio;
    run.thresh = in.ks.thresh;
    return atom_ks_scf(run, in.src, planned, a);
  };
  const ScfOutcome kept =
      shaped ? from_each_axis({i, in.xyz, in.pp2tp, in.basis.lmsh, in.basis.sh2a}, in.src, a, converge)
          : converge();
  if (functional) c.name = direct ? "ks_scf_part_direct" : "ks_scf_part";
  report(kept);
  if (functional) return eele[0] + exc[0];
  if (!mp2 || z == 1) return etot[0];
  std::vector<double> eorb(2 * n), corb(2 * n * n);
  splevel({one.S, one.T, one.Vne, as_const(g), in.north, one.X}, Mat(eorb.data(), n, 2), Arr3(corb.data(), n, n, 2));
  const StoredIntegrals& s = *in.src.stored;
  const response::PackedIntegrals packed{n, s.NofPair, s.bapairmap, s.pairs.pq2i, s.Vint};
  return etot[0] +
         response::moller_plesset_2nd(e.nalpha, e.nbeta, packed, CMat(eorb.data(), n, 2), CArr3(corb.data(), n, n, 2));
}

}  // namespace

double counterpoise(const CounterpoiseInput& in, bool hehpl) {
  // Each atom's run makes every other atom a ghost on the molecule's grid.
  if (!hartree_fock_family(in.theory)) grid::check_ghost_spacing(in.theory.trimmed(), in.Zatom, in.xyz, true);
  std::vector<double> eelept(in.natom, 0.0);
  for (int32_t i = 1; i <= in.natom; ++i)
    if (in.Zatom(i) != 0) eelept[i - 1] = atom_in_molecular_basis(in, i);
  if (hehpl && in.natom >= 2) eelept[1] = 0.0;
  return foundation::sumeelept(in.Zatom, CVec(eelept.data(), in.natom));
}

}  // namespace scf
