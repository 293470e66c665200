#include "scf/atoms.hpp"

#include <algorithm>
#include <vector>

#include "basis/basis_dispatch.hpp"
#include "basis/makebasis.hpp"
#include "foundation/elements.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "foundation/working_set.hpp"
#include "grid/atomic_grid.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "output/energy_blocks.hpp"
#include "response/mp2.hpp"
#include "scf/atom_states.hpp"
#include "scf/density_update.hpp"
#include "scf/views.hpp"

namespace scf {

namespace {

constexpr double kKeepEveryPair = 1.0e20;

// Energy (eV) of the free atom z; its blocks go to kind k of the arrays.
double free_atom(const AtomsInput& in, int32_t z, int32_t k, Arr4 rhoatom, Arr4 qmtatom) {
  const bool functional = !hartree_fock_family(in.theory);
  // Grid, configuration and basis of the element, at the origin.
  const int64_t ngrid = grid::nsmpl_atom(z);
  std::vector<double> sxyz_(3 * ngrid), wght_(ngrid), srho_(8 * ngrid, 0.0);
  grid::grid_atom(z, in.bohr, sxyz_.data(), wght_.data());
  const int32_t mult = foundation::hundsrule(z);
  const foundation::ElectronCounts electrons = foundation::nelectron(z, 0, mult);  // stops for an impossible one
  int32_t nshell = 0, nb = 0;
  std::vector<int32_t> shltypatm(9);
  std::vector<double> zeta(7);
  basis::zatmnshl(in.basname, z, nshell, foundation::IVec(shltypatm.data(), 9), nb);
  basis::zatmzeta(in.basname, z, foundation::Vec(zeta.data(), 7));
  foundation::convzeta(1.0 / in.bohr, foundation::Vec(zeta.data(), 7));
  basis::ShellArrays shells;
  shells.resize(nshell);
  basis::makebasis(in.basname, 1, foundation::CIVec(&z, 1), foundation::CMat(zeta.data(), 7, 1),
                   foundation::CIVec(&nshell, 1), foundation::CIMat(shltypatm.data(), 9, 1), shells.tables());

  // Index maps of one atom and pair lists keeping every pair.
  const int64_t n = nb, nshpair = int64_t{nshell} * (nshell + 1) / 2, nbfpair = n * (n + 1) / 2;
  std::vector<int32_t> sh2a(nshell), tu(2 * nshpair), tp2pp(7 * nshell), pq2i(n * n), pp2tp(2 * n);
  const int32_t shloff = 0;
  foundation::listsh2a(1, foundation::CIVec(&shloff, 1), nshell, foundation::IVec(sh2a.data(), nshell));
  foundation::listi2tu(nshell, foundation::IMat(tu.data(), 2, nshpair));
  foundation::listtp2pp(nshell, foundation::CIVec(shells.shltyp.data(), nshell), foundation::IMat(tp2pp.data(), 7, nshell));
  foundation::listpq2i(nb, foundation::IMat(pq2i.data(), n, n));
  foundation::listpp2tp(nshell, foundation::CIVec(shells.shltyp.data(), nshell), nb, foundation::IMat(pp2tp.data(), 2, n));
  std::vector<int32_t> shlist(nshpair), shmap(nshpair), balist(nbfpair), bamap(nbfpair);
  int32_t NofShPair = 0, NofPair = 0;
  integrals::fullpair(static_cast<int32_t>(nshpair), NofShPair, foundation::IVec(shlist.data(), nshpair),
                      foundation::IVec(shmap.data(), nshpair));
  integrals::fullpair(static_cast<int32_t>(nbfpair), NofPair, foundation::IVec(balist.data(), nbfpair),
                      foundation::IVec(bamap.data(), nbfpair));

  // One-electron set, stored integrals, orthogonaliser.
  const std::vector<double> origin(3, 0.0);
  const foundation::CMat xyz(origin.data(), 3, 1);
  const integrals::BasisView bv = integrals::basis_view(
      nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(), shells.lmsh.data(), shells.kcntr.data(),
      shells.ncart.data(), shells.lmncart.data(), shells.cfcart.data(), shells.expnt.data(), shells.ccoef.data());
  std::vector<int32_t> flag(int64_t{nshell} * nshell);
  std::vector<double> S(n * n), T(n * n), Vne(n * n), X(n * n), dip(3 * n * n);
  integrals::calcmtrx(1, foundation::CIVec(&z, 1), xyz, nb, bv, kKeepEveryPair,
                      foundation::IMat(flag.data(), nshell, nshell), Mat(S.data(), n, n), Mat(T.data(), n, n),
                      Mat(Vne.data(), n, n), Arr3(dip.data(), n, n, 3));
  const ShellPairs pairs{nb, nshell, bv.shltyp, NofShPair, CIVec(shlist.data(), nshpair),
                         CIMat(tu.data(), 2, nshpair), bv.tp2pp, CIMat(pq2i.data(), n, n)};
  const int64_t vcols = NofPair / 2 + 1;
  std::vector<double> vint(int64_t{NofPair} * vcols);
  integrals::calcvint(xyz, bv, {NofShPair, pairs.shpairlist, pairs.tu, NofPair, CIVec(bamap.data(), nbfpair), pairs.pq2i},
                      Mat(vint.data(), NofPair, vcols));
  int32_t north = 0;
  integrals::orthog_basis(nb, CMat(S.data(), n, n), in.dependcut, north, Mat(X.data(), n, n));

  const StoredIntegrals stored{pairs, NofPair, CIVec(bamap.data(), nbfpair), CMat(vint.data(), NofPair, vcols)};
  TwoElectronSource src;
  src.stored = &stored;
  const OneElectron one{CMat(S.data(), n, n), CMat(T.data(), n, n), CMat(Vne.data(), n, n), north, CMat(X.data(), n, n)};
  std::vector<double> gamma(2 * n * n), rho(2 * n * n), qmt(2 * n * n), vdx(2 * n * n);
  double eele[3]{}, exc[3]{}, etot[3]{};
  const Arr3 g(gamma.data(), n, n, 2), r(rho.data(), n, n, 2), q(qmt.data(), n, n, 2);
  hf_start_atom(in.basname.view().data(), z, mult, one, src, g, r, q);
  ScfArrays a{one.S, one.T, one.Vne, north, one.X, CArr3(dip.data(), n, n, 3), g, r, q, Arr3(vdx.data(), n, n, 2),
              eele, exc, etot, nullptr};
  ScfControl c{Kind::part, "hf_scf_part", in.hf.maxiter, in.hf.ratio, in.hf.thresh};
  c.warn = !functional;
  // An atom of K..Zn goes on to its lowest 4s/3d configuration; a last run
  // then reports on the state it keeps.
  const bool metal = fourth_period_metal(z) && in.hf.maxiter > 0;
  ScfControl first = c;
  if (metal) first.warn = false;
  const ScfOutcome hf = run_scf(Method::hf, first, src, nullptr, a);
  if (metal && (lowest_4s_state(CIMat(pp2tp.data(), 2, n), bv.lmsh, electrons.nalpha, electrons.nbeta, in.hf,
                                hf.converged, src, a) ||
                !hf.converged))
    run_scf(Method::hf, c, src, nullptr, a);

  const auto store_blocks = [&] {
    foundation::embe3dim(CArr3(rho.data(), n, n, 2), Arr3(rhoatom.ptr(1, 1, 1, k), rhoatom.extent(1), rhoatom.extent(2), 2));
    foundation::embe3dim(CArr3(qmt.data(), n, n, 2), Arr3(qmtatom.ptr(1, 1, 1, k), qmtatom.extent(1), qmtatom.extent(2), 2));
  };
  if (in.hf.maxiter > 0) store_blocks();
  if (functional) {
    std::vector<double> baslist_(4 * ngrid * n);
    const Arr3 baslist(baslist_.data(), 4, ngrid, n);
    const KsGrid grid{nshell, CIMat(flag.data(), nshell, nshell), CIMat(pp2tp.data(), 2, n), ngrid,
                      CVec(wght_.data(), ngrid), as_const(baslist), Mat(srho_.data(), 8, ngrid), in.theory};
    const grid::ShellsOnAtoms on{xyz, nb, nshell, bv.shltyp, bv.sh2a, bv.tp2pp, bv.lmsh, bv.kcntr, bv.expnt, bv.ccoef};
    ks_start(on, CMat(sxyz_.data(), 3, ngrid), grid, baslist, src, as_const(r), false, true, a.vdx, g);
    c.name = "ks_scf_part";
    c.maxiter = in.ks.maxiter;
    c.ratio = in.ks.ratio;
    c.thresh = in.ks.thresh;
    c.warn = true;
    run_scf(Method::ks, c, src, &grid, a);
  }
  if (in.hf.maxiter == 0) store_blocks();
  if (functional) return eele[0] + exc[0];
  if (!in.theory.equals("MP2") || z == 1) return etot[0];
  // The MP2 energy on top of the Hartree-Fock atom.
  std::vector<double> eorb(2 * n), corb(2 * n * n);
  splevel({one.S, one.T, one.Vne, as_const(g), north, one.X}, Mat(eorb.data(), n, 2), Arr3(corb.data(), n, n, 2));
  const response::PackedIntegrals packed{n, NofPair, stored.bapairmap, pairs.pq2i, stored.Vint};
  return etot[0] + response::moller_plesset_2nd(electrons.nalpha, electrons.nbeta, packed, CMat(eorb.data(), n, 2),
                                                CArr3(corb.data(), n, n, 2));
}

}  // namespace

double atoms(const AtomsInput& in, Arr4 rhoatom, Arr4 qmtatom, foundation::Vec eelept, bool hehpl) {
  output::write_atoms_heada(in.resultfile);
  // A free atom is a few functions and a small grid: its regions are far too
  // short to feed a team, so the whole phase runs on one thread.
  const foundation::SerialPhase serial;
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
