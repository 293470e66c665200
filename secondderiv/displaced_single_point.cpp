#include "secondderiv/displaced_single_point.hpp"

#include <algorithm>
#include <vector>

#include "foundation/index_maps.hpp"
#include "foundation/stop.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/orthog_basis.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/views.hpp"
#include "secondderiv/allocation_guard.hpp"

namespace secondderiv {

namespace {

using scf::as_const;

// Scratch of one run, freed when the run returns.
struct Scratch {
  std::vector<int32_t> shpairflag, shpairlist, shpairmap, bapairlist, bapairmap, pp2tp;
  std::vector<double> S, T, Vne, X, dipint, integrals;

  Scratch(int64_t n, int64_t nshell)
      : shpairflag(nshell * nshell), shpairlist(nshell * (nshell + 1) / 2), shpairmap(shpairlist.size()),
        bapairlist(n * (n + 1) / 2), bapairmap(bapairlist.size()), pp2tp(2 * n), S(n * n), T(n * n), Vne(n * n),
        X(n * n), dipint(3 * n * n) {}
};

}  // namespace

void refuse_raman(int32_t propmask) {
  if (raman_requested(propmask)) foundation::stop("Raman activities are not available yet.");
}

scf::ScfOutcome single_point(scf::Method method, IntegralMode mode, const char* name, const DisplacedSetup& setup,
                             CMat xyz, const SinglePointState& out) {
  refuse_raman(setup.propmask);
  if (method != scf::Method::hf) foundation::stop("Kohn-Sham displaced single points are not available yet.");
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
  stop_on_allocation_failure(name, [&] { w.integrals.assign(nstore, 0.0); });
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

  // A start as at a first geometry, with the labels the start needs to
  // average free-atom blocks over rotations (as the reference SCF started).
  foundation::listpp2tp(nshell, b.shltyp, n, foundation::IMat(w.pp2tp.data(), 2, n));
  const scf::StartAtoms atoms{1, setup.natom, setup.nbfatm, setup.Zatom, setup.kind, setup.bfoff, setup.rhoatom,
                              setup.qmtatom, setup.nalpha, setup.nbeta, CIMat(w.pp2tp.data(), 2, n), b.lmsh, b.sh2a};
  const scf::OneElectron one{as_const(S), as_const(T), as_const(Vne), north, as_const(X)};
  scf::hf_start(atoms, one, src, true, out.gamma, out.rho, out.qmt);

  const scf::ScfArrays a{one.S, one.T, one.Vne, north, one.X, as_const(dipint), out.gamma, out.rho, out.qmt,
                         Arr3(), nullptr, nullptr, out.etot, out.edmele};
  const scf::ScfControl c{scf::Kind::wolog, name, setup.maxiter, setup.ratio, setup.thresh};
  const scf::ScfOutcome outcome = scf::run_scf(scf::Method::hf, c, src, nullptr, a);
  std::fill_n(out.polar.data(), out.polar.size(), 0.0);
  return outcome;
}

}  // namespace secondderiv
