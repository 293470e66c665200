/*
 * Turns the raw pointers of one host call into sized views and passes them to the SCF or to the
 * start of its potential. Both entries first build a Bound, which settles the dimensions and sets
 * up either stored or direct integrals as the two-electron source. The one-electron matrices,
 * spin-resolved arrays and Kohn-Sham grid are then viewed through it where a route needs them. The
 * views refer to the host's own arrays, so results land there directly.
 */
#include "scf/driver_binding.hpp"

#include <algorithm>
#include <optional>

#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "scf/shell_pairs_binding.hpp"
#include "scf/start_potential.hpp"

namespace scf::binding {

namespace {

constexpr int64_t kFileWidth = 120, kBasNameWidth = 20, kDfNameWidth = 10;

// The integral sets and grid of one call, bound once.
struct Bound {
  // Stays the first member: members initialise in declaration order, and the counts below already
  // pass it on.
  std::source_location where;
  int64_t n, nshell, natom, nshpair, nbfpair, ngrid;
  ShellPairs pairs;
  // The constructor fills exactly one of stored and direct.
  std::optional<StoredIntegrals> stored;
  std::optional<DirectIntegrals> direct;
  // Points into stored or direct of this same object, so a Bound must stay in place and outlive
  // the call that uses src.
  TwoElectronSource src;

  // With one_atom the atom count is 1 and r.natom is not read.
  Bound(const Raw& r, bool is_direct, bool one_atom, std::source_location at)
      : where(at),
        n(foundation::count_arg<"nbas">(r.nbas, where)),
        nshell(foundation::count_arg<"nshell">(r.nshell, where)),
        natom(one_atom ? 1 : foundation::count_arg<"natom">(r.natom, where)),
        nshpair(nshell * (nshell + 1) / 2),
        nbfpair(n * (n + 1) / 2),
        ngrid(foundation::count_arg<"ngrid">(r.ngrid, where)),
        pairs(bind_shell_pairs(static_cast<int32_t>(n), static_cast<int32_t>(nshell), r.shltyp, r.NofShPair,
                               r.shpairlist, r.tu, r.tp2pp, r.pq2i, where)) {
    if (is_direct) {
      foundation::shell_tables(pairs.shltyp, CIVec(r.sh2a, nshell), CIVec(r.kcntr, nshell), pairs.tp2pp,
                               CIMat(r.ncart, 7, nshell), natom, n, where);
      foundation::pair_tables(pairs.pq2i, CIVec(), 0, where);
      // The cache member keeps its null default, so every build through this route computes its
      // quartets afresh.
      direct = DirectIntegrals{pairs,
                               integrals::basis_view(nshell, r.shltyp, r.sh2a, r.tp2pp, r.lmsh, r.kcntr, r.ncart,
                                                     r.lmncart, r.cfcart, r.expnt, r.ccoef),
                               CMat(r.xyz, 3, natom), r.ovlpcut ? *r.ovlpcut : 0.0, CMat(r.Vjdg, n, n)};
      src.direct = &*direct;
      src.drctcut = r.drctcut ? *r.drctcut : 0.0;
    } else {
      const int32_t npair = foundation::count_arg<"NofPair">(r.NofPair, nbfpair, where);
      // The npair / 2 + 1 columns give room for one triangle with its diagonal, npair * (npair +
      // 1) / 2 values: npair = 5 gives 5 x 3 = 15, an exact fit, and npair = 4 gives 12 for 10.
      stored = StoredIntegrals{pairs, npair, CIVec(r.bapairmap, nbfpair), CMat(r.Vint, npair, npair / 2 + 1)};
      foundation::pair_tables(pairs.pq2i, stored->bapairmap, npair, where);
      src.stored = &*stored;
    }
  }

  // The caller chooses baslist because the SCF reads r.baslist, while the start works on
  // r.baslist_out.
  KsGrid grid(const Raw& r, const double* baslist) const {
    foundation::function_slots(CIMat(r.pp2tp, 2, n), nshell, where);
    return {static_cast<int32_t>(nshell), CIMat(r.shpairflag, nshell, nshell), CIMat(r.pp2tp, 2, n), ngrid,
            CVec(r.wght, ngrid), CArr3(baslist, 4, ngrid, n), Mat(r.srho, 8, ngrid), CField(r.DFname, kDfNameWidth)};
  }

  OneElectron one(const Raw& r) const {
    const int32_t north = foundation::count_arg<"north">(r.north, n, where);
    // X keeps at least one column, even when north is 0.
    return {CMat(r.S, n, n), CMat(r.T, n, n), CMat(r.Vne, n, n), north, CMat(r.X, n, std::max(north, 1))};
  }

  Arr3 spin(double* p) const { return Arr3(p, n, n, 2); }
};

}  // namespace

void drive_scf(Method method, Kind kind, bool direct, const char* name, const Raw& r, const DensityStep& step,
               std::source_location where) {
  const Bound b(r, direct, kind == Kind::atom, where);
  const OneElectron one = b.one(r);
  const bool ks = method == Method::ks;
  ScfArrays a{one.S, one.T, one.Vne, one.north, one.X,
              CArr3(r.dipint, b.n, b.n, 3), b.spin(r.gamma), b.spin(r.rho), b.spin(r.qmt),
              ks ? b.spin(r.vdx) : Arr3(), r.eele, r.exc, r.etot, kind == Kind::atom ? nullptr : r.edmele};
  // maxiter, ratio and thresh must be non-null; the optional settings below keep ScfControl's
  // defaults when their pointer is null.
  ScfControl c{kind, name, *r.maxiter, *r.ratio, *r.thresh};
  if (r.iopt) c.iopt = *r.iopt;
  if (r.isrc) c.isrc = *r.isrc;
  if (r.startflag) c.startflag = *r.startflag;
  if (r.logfile) c.logfile = foundation::trim_right(std::string_view(r.logfile, kFileWidth));
  if (r.Enuc) c.enuc = *r.Enuc;
  if (r.edmnuc) std::copy_n(r.edmnuc, 3, c.edmnuc.begin());
  c.basname = r.BasName;
  if (r.Z) c.z = *r.Z;
  // The logged kinds report their result; the silent ones serve callers that
  // judge the result themselves.
  c.warn = kind == Kind::mole || kind == Kind::plain || kind == Kind::atom;
  if (ks) {
    const KsGrid grid = b.grid(r, r.baslist);
    run_scf(method, c, b.src, &grid, a, step);
  } else {
    run_scf(method, c, b.src, nullptr, a, step);
  }
}

// An atom returns before method is looked at, so both methods share its Hartree-Fock start.
void drive_start(Method method, Kind kind, bool direct, const char*, const Raw& r, const DensityStep& step,
                 std::source_location where) {
  const Bound b(r, direct, kind == Kind::atom, where);
  if (kind == Kind::atom) {
    hf_start_atom(r.BasName, *r.Z, *r.mult, b.one(r), b.src, b.spin(r.gamma), b.spin(r.rho), b.spin(r.qmt));
    return;
  }
  const bool mole = kind == Kind::mole;
  if (method == Method::hf) {
    const int64_t m = foundation::count_arg<"maxbfatom">(r.maxbfatom, where),
                  nkind = foundation::count_arg<"nkind">(r.nkind, where);
    foundation::index_entries<"kind">(CIVec(r.kind, b.natom), nkind, where);
    if (r.rhoatom)  // each atom's block of the free-atom densities fits maxbfatom
      foundation::index_entries<"nbfatm">(CIVec(r.nbfatm, b.natom), m, where);
    const StartAtoms atoms{*r.iopt,
                           static_cast<int32_t>(b.natom),
                           CIVec(r.nbfatm, b.natom),
                           CIVec(r.Zatom, b.natom),
                           CIVec(r.kind, b.natom),
                           CIVec(r.bfoff, b.natom),
                           CArr4(r.rhoatom, m, m, 2, nkind),
                           CArr4(r.qmtatom, m, m, 2, nkind),
                           foundation::count_arg<"nalpha">(r.nalpha, b.n, where),
                           foundation::count_arg<"nbeta">(r.nbeta, b.n, where),
                           {},  // the host passes no angular labels or places:
                           {},  // the free-atom blocks are used as they are
                           {},
                           {}};
    // Only a mole reads maxiter here, so other kinds may leave it null; a mole with maxiter 0
    // passes false.
    hf_start(atoms, b.one(r), b.src, !mole || *r.maxiter >= 1, b.spin(r.gamma), b.spin(r.rho), b.spin(r.qmt),
             step);
    return;
  }
  const KsGrid grid = b.grid(r, r.baslist_out);
  const grid::ShellsOnAtoms shells =
      grid::host_shells(b.natom, r.xyz, b.n, b.nshell, r.shltyp, r.sh2a, r.tp2pp, r.lmsh, r.kcntr, r.expnt, r.ccoef,
                        where);
  const bool keep = mole && *r.iopt == 1 && *r.startflag == 1;
  // A mole with maxiter 0 still builds if maxiter_ks is 1 or more.
  const bool build = !mole || *r.maxiter >= 1 || *r.maxiter_ks >= 1;
  // The writable view covers the same memory as the grid's read-only baslist, so values stored
  // through it are what the grid then reads.
  ks_start(shells, CMat(r.sxyz, 3, b.ngrid), grid, Arr3(r.baslist_out, 4, b.ngrid, b.n), b.src,
           CArr3(r.rho_in, b.n, b.n, 2), keep, build, b.spin(r.vdx), b.spin(r.gamma));
}

}  // namespace scf::binding
