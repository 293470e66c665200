#include "secondderiv/displaced_single_point.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/index_maps.hpp"
#include "foundation/large_buffer.hpp"
#include "foundation/start_density.hpp"
#include "foundation/stop.hpp"
#include "gradient/xc_molecule_gradient.hpp"
#include "grid/ghost_spacing.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "response/polarizability.hpp"
#include "scf/density_update.hpp"
#include "scf/grid_basis.hpp"
#include "scf/scf_engine.hpp"
#include "scf/views.hpp"
#include "secondderiv/allocation_guard.hpp"

namespace secondderiv {

namespace {

using scf::as_const;

// Scratch of one run, freed when the run returns.
struct Scratch {
  std::vector<int32_t> shpairflag, shpairlist, shpairmap, bapairlist, bapairmap, pp2tp;
  std::vector<double> S, T, Vne, X, dipint;
  foundation::LargeVector integrals;

  Scratch(int64_t n, int64_t nshell)
      : shpairflag(nshell * nshell), shpairlist(nshell * (nshell + 1) / 2), shpairmap(shpairlist.size()),
        bapairlist(n * (n + 1) / 2), bapairmap(bapairlist.size()), pp2tp(2 * n), S(n * n), T(n * n), Vne(n * n),
        X(n * n), dipint(3 * n * n) {}
};

// The polarizability (3,3) in angstrom^3 of the converged Hartree-Fock state
// of `a`, coupled-perturbed from its orbitals (finite fields, close starts
// when `a` itself converged as one, when that fails).
void hf_polarizability(const DisplacedSetup& setup, const scf::TwoElectronSource& src, const scf::ScfArrays& a,
                       bool close_start, Mat polar) {
  const int64_t n = setup.nbas;
  const response::FieldScf f{src.stored ? "hf_weext" : "hf_weext_direct", scf::Method::hf, setup.maxiter,
                             setup.ratio, setup.thresh, src, nullptr, a.S, a.T, a.Vne, a.north, a.X, a.dipint,
                             as_const(a.gamma), as_const(a.rho), as_const(a.qmt), foundation::CArr3(), close_start,
                             {}, {}, setup.axes};
  std::vector<double> eorb(2 * n), corb(2 * n * n);
  scf::splevel({a.S, a.T, a.Vne, as_const(a.gamma), a.north, a.X}, Mat(eorb.data(), n, 2),
               Arr3(corb.data(), n, n, 2));
  response::hf_polarize(f, setup.nalpha, setup.nbeta, response::response_fock(src), foundation::CMat(eorb.data(), n, 2),
                        foundation::CArr3(corb.data(), n, n, 2), polar);
}

// Orbital energies closer than this (eV) at the Fermi level form one level:
// far above what a displaced nucleus splits (a bend by kDisplacement: below
// 1e-5 eV), far below a level split by the molecule itself (NO2: eV).
constexpr double kFermiLevelSplit = 1.0e-3;

// The level at the Fermi level of the molecule at these positions: in the
// Fock matrices of its start from spherical free atoms (Hartree-Fock, whose
// potential keeps every symmetry of the nuclei), degenerate when the highest
// occupied and the lowest empty orbital of a spin lie within
// kFermiLevelSplit.  A Pi radical's half-filled level is degenerate there,
// as in the first cycle of the molecule's own SCF; that of a radical whose
// highest electron has a level of its own (NO2) is single.
scf::FermiLevel fermi_level(const DisplacedSetup& setup, const scf::StartAtoms& reference_start,
                            const scf::OneElectron& one, const scf::TwoElectronSource& src) {
  const int64_t n = setup.nbas, nn = n * n;
  std::vector<double> gamma(2 * nn), rho(2 * nn), qmt(2 * nn), eorb(2 * n), corb(2 * nn);
  scf::StartAtoms atoms = reference_start;
  atoms.iopt = 1;
  scf::hf_start(atoms, one, src, true, Arr3(gamma.data(), n, n, 2), Arr3(rho.data(), n, n, 2),
                Arr3(qmt.data(), n, n, 2));
  scf::splevel({one.S, one.T, one.Vne, foundation::CArr3(gamma.data(), n, n, 2), one.north, one.X},
               Mat(eorb.data(), n, 2), Arr3(corb.data(), n, n, 2));
  for (int s = 1; s <= 2; ++s) {
    const int64_t top = s == 1 ? setup.nalpha : setup.nbeta;
    const double* e = eorb.data() + (s - 1) * n;
    if (top >= 1 && top < one.north && std::fabs(e[top] - e[top - 1]) <= kFermiLevelSplit)
      return scf::FermiLevel::degenerate;
  }
  return scf::FermiLevel::single;
}

// The molecular grid of one Kohn-Sham run: points, weights and densities on
// the points, and the Coulomb-plus-exchange potential vdx.
struct GridScratch {
  std::vector<double> sxyz, wght, srho, vdx;
  GridScratch(int64_t n, int64_t ngrid) : sxyz(3 * ngrid), wght(ngrid), srho(8 * ngrid), vdx(2 * n * n) {}
};

// The exchange-correlation share of the nuclear gradient of every atom with a
// nucleus into g(3,natom), zeros for ghosts: potential, cell-weight and
// grid-motion terms in one pass over the point blocks.
void xc_gradient(const grid::ShellsOnAtoms& shells, CIMat shpairflag, const grid::AtomicGrids& grids,
                 const gradient::XcGridDensity& density, foundation::CField dfname, foundation::CIVec Zatom, Mat g) {
  const int32_t natom = grids.natom;
  std::vector<double> terms(9 * int64_t{natom});
  const auto term = [&](int k) { return Mat(terms.data() + 3 * k * int64_t{natom}, 3, natom); };
  const Mat pot = term(0), wgt = term(1), grd = term(2);
  gradient::xc_molecule_terms(shells, shpairflag, grids, density,
                              gradient::xc_routines_or_stop(dfname, "gradEXchCorr"), scf::exchange_fraction(dfname),
                              pot, wgt, grd);
  for (int32_t a = 1; a <= natom; ++a)
    for (int c = 1; c <= 3; ++c) g(c, a) = Zatom(a) != 0 ? (wgt(c, a) + pot(c, a)) + grd(c, a) : 0.0;
}

// The Kohn-Sham continuation of a converged Hartree-Fock run `hf` at the
// positions xyz: grid, start, SCF, exchange-correlation gradient of every
// atom with a nucleus, and the polarizability with the Raman bit.
scf::ScfOutcome kohn_sham_point(const char* name, const DisplacedSetup& setup, CMat xyz,
                                const scf::TwoElectronSource& src, CIMat shpairflag, const scf::ScfArrays& hf,
                                scf::FermiLevel level, const SinglePointState& out) {
  const KohnShamSetup& ks = setup.ks;
  const integrals::BasisView& b = setup.basis;
  const int64_t n = setup.nbas, ngrid = ks.ngrid;
  const int32_t nshell = static_cast<int32_t>(b.nshell);
  GridScratch w = stop_on_allocation_failure(name, [&] { return GridScratch(n, ngrid); });
  const Mat sxyz(w.sxyz.data(), 3, ngrid);
  const foundation::Vec wght(w.wght.data(), ngrid);
  const Arr3 vdx(w.vdx.data(), n, n, 2);
  const grid::AtomicGrids grids{setup.natom, xyz,        setup.kind, ks.sxyzpt,
                                ks.wghtpt,   ks.nsmplpt, ks.naccmpt};
  const foundation::CField dfname(ks.dfname, 10);
  grid::check_ghost_spacing(dfname.trimmed(), setup.Zatom, xyz, false);
  grid::grid_mole(grids, sxyz, wght);

  const grid::ShellsOnAtoms shells{xyz,    static_cast<int32_t>(n), nshell,  b.shltyp, b.sh2a,
                                   b.tp2pp, b.lmsh,                 b.kcntr, b.expnt,  b.ccoef};
  // The basis values are evaluated block by block in every pass, not
  // stored: runs side by side each streaming a store of their own from
  // memory took longer than evaluating them (water B3LYP/6-31G* `vibration`
  // 0.61-0.72 s against 0.49-0.56 s at eight threads, benzene 73 s against
  // 65 s, with a third of the memory), and at one thread they break even.
  scf::GridBasis basis;
  stop_on_allocation_failure(name, [&] { basis.place(shells, as_const(sxyz), 0, 0.0, false); });
  scf::KsGrid grid{nshell, shpairflag, ks.pp2tp, ngrid, as_const(wght), basis.source(), Mat(w.srho.data(), 8, ngrid),
                   dfname};
  const grid::BlockPlan plan =
      scf::ks_start(shells, as_const(sxyz), grid, {}, src, as_const(out.rho), false, true, vdx, out.gamma);
  grid.plan = &plan;
  scf::ScfArrays a = hf;
  a.vdx = vdx;
  a.eele = out.eele;
  a.exc = out.exc;
  // A run from the reference state converges with DIIS to the close-start
  // tolerance, as do its field SCFs.
  const bool close_start = setup.reference.rho.data() != nullptr;
  scf::ScfControl c{scf::Kind::wolog, name, ks.maxiter, ks.ratio, ks.thresh};
  c.finite_difference = true;
  c.close_start = close_start;
  c.fermi_level = level;
  const scf::ScfOutcome outcome = scf::run_scf(scf::Method::ks, c, src, &grid, a);

  const gradient::XcGridDensity density{as_const(out.rho), ngrid,        as_const(sxyz),
                                        as_const(wght),    grid.baslist, as_const(grid.srho)};
  xc_gradient(shells, shpairflag, grids, density, dfname, setup.Zatom, out.xcgrad);

  std::fill_n(out.polar.data(), out.polar.size(), 0.0);
  if (raman_requested(setup.propmask)) {
    // The field SCFs use the grid's srho as their scratch.
    const response::FieldScf f{src.stored ? "ks_weext" : "ks_weext_direct",
                               scf::Method::ks, ks.maxiter, ks.ratio, ks.thresh, src, &grid, a.S, a.T, a.Vne,
                               a.north, a.X, a.dipint, as_const(a.gamma), as_const(a.rho), as_const(a.qmt),
                               as_const(vdx), close_start, setup.reference.field_shift, out.field_shift,
                               setup.axes};
    response::field_polarize(f, out.polar);
  }
  return outcome;
}

}  // namespace

scf::ScfOutcome single_point(scf::Method method, IntegralMode mode, const char* name, const DisplacedSetup& setup,
                             CMat xyz, const SinglePointState& out) {
  const int32_t n = setup.nbas;
  const integrals::BasisView& b = setup.basis;
  const int32_t nshell = static_cast<int32_t>(b.nshell);
  const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2, nbfpair = int64_t{n} * (n + 1) / 2;
  Scratch w = stop_on_allocation_failure(name, [&] { return Scratch(n, nshell); });

  const foundation::IMat shpairflag(w.shpairflag.data(), nshell, nshell);
  const Mat S(w.S.data(), n, n), T(w.T.data(), n, n), Vne(w.Vne.data(), n, n), X(w.X.data(), n, n);
  const Arr3 dipint(w.dipint.data(), n, n, 3);
  integrals::calcmtrx(setup.natom, setup.Zatom, xyz, n, b, setup.ovlpcut, shpairflag, S, T, Vne, dipint);
  int32_t north = 0;
  integrals::orthog_basis(n, as_const(S), setup.dependcut, north, X);

  int32_t NofShPair = 0, NofPair = 0;
  integrals::remove_sh_pair(nshell, setup.tu, as_const(shpairflag), NofShPair,
                            foundation::IVec(w.shpairlist.data(), nshpair),
                            foundation::IVec(w.shpairmap.data(), nshpair));
  const bool stored = mode == IntegralMode::stored;
  if (stored)
    integrals::remove_ba_pair(nshell, b.shltyp, as_const(shpairflag), NofPair,
                              foundation::IVec(w.bapairlist.data(), nbfpair),
                              foundation::IVec(w.bapairmap.data(), nbfpair));
  const CIVec bapairmap(w.bapairmap.data(), nbfpair);
  const integrals::KeptPairs kept{NofShPair, CIVec(w.shpairlist.data(), nshpair), setup.tu, NofPair, bapairmap,
                                  setup.pq2i};
  const int64_t vcols = NofPair / 2 + 1;
  const int64_t nstore = stored ? int64_t{NofPair} * vcols : int64_t{n} * n;
  stop_on_allocation_failure(name, [&] { foundation::assign_zeros(w.integrals, nstore); });
  if (stored)
    integrals::calcvint(xyz, b, kept, Mat(w.integrals.data(), NofPair, vcols));
  else
    integrals::calcvjdg(xyz, b, kept, Mat(w.integrals.data(), n, n));

  const scf::ShellPairs pairs{n, nshell, b.shltyp, NofShPair, kept.shpairlist, setup.tu, b.tp2pp, setup.pq2i};
  const scf::StoredIntegrals stored_set{pairs, NofPair, bapairmap, CMat(w.integrals.data(), NofPair, vcols)};
  const scf::DirectIntegrals direct_set{pairs, b, xyz, setup.ovlpcut, CMat(w.integrals.data(), n, n)};
  scf::TwoElectronSource src;
  if (stored)
    src.stored = &stored_set;
  else
    src.direct = &direct_set;
  src.drctcut = setup.drctcut;

  const scf::OneElectron one{as_const(S), as_const(T), as_const(Vne), north, as_const(X)};
  const scf::ScfArrays a{one.S, one.T, one.Vne, north, one.X, as_const(dipint), out.gamma, out.rho, out.qmt,
                         Arr3(), nullptr, nullptr, out.etot, out.edmele};
  // From the reference state: rescaled as at a later geometry, so that the
  // run stays on the reference's solution (a fresh start may land on another
  // one of the same energy, such as the other hole of a half-filled
  // degenerate level).  Otherwise a start as at a first geometry, with the
  // labels the start needs to average free-atom blocks over rotations (as
  // the reference SCF started).
  foundation::listpp2tp(nshell, b.shltyp, n, foundation::IMat(w.pp2tp.data(), 2, n));
  const bool from_reference = setup.reference.rho.data() != nullptr;
  const scf::StartAtoms atoms{from_reference ? 2 : 1, setup.natom, setup.nbfatm, setup.Zatom, setup.kind,
                              setup.bfoff, setup.rhoatom, setup.qmtatom, setup.nalpha, setup.nbeta,
                              CIMat(w.pp2tp.data(), 2, n), b.lmsh, b.sh2a, xyz};
  // An open shell's hole may turn within a degenerate level at the Fermi
  // level, which decides how its run from the reference may end.
  const scf::FermiLevel level = from_reference && setup.nalpha != setup.nbeta
                                    ? fermi_level(setup, atoms, one, src)
                                    : scf::FermiLevel::single;
  if (from_reference) {
    std::copy_n(setup.reference.rho.data(), out.rho.size(), out.rho.data());
    std::copy_n(setup.reference.qmt.data(), out.qmt.size(), out.qmt.data());
    if (method == scf::Method::ks) {
      foundation::normalizerho(setup.nalpha, setup.nbeta, one.S, out.rho, out.qmt);
      return kohn_sham_point(name, setup, xyz, src, as_const(shpairflag), a, level, out);
    }
  }
  scf::hf_start(atoms, one, src, true, out.gamma, out.rho, out.qmt);
  scf::ScfControl c{scf::Kind::wolog, name, setup.maxiter, setup.ratio, setup.thresh};
  c.finite_difference = true;
  c.close_start = from_reference;
  c.fermi_level = level;
  const scf::ScfOutcome outcome = scf::run_scf(scf::Method::hf, c, src, nullptr, a);
  if (method == scf::Method::ks) return kohn_sham_point(name, setup, xyz, src, as_const(shpairflag), a, level, out);
  std::fill_n(out.polar.data(), out.polar.size(), 0.0);
  if (raman_requested(setup.propmask)) hf_polarizability(setup, src, a, from_reference, out.polar);
  return outcome;
}

}  // namespace secondderiv
