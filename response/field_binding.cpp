/*
 * Turns the raw pointers and counts of one call into the typed views of a FieldScf. The counts
 * come first, since every extent derives from them; then the shell pairs and basis are bound, then
 * one integral source, then the grid if a functional is named. The FieldScf is assembled last
 * because it takes the addresses of these members. The input arrays stay the caller's and must
 * outlive the object.
 */
#include "response/field_binding.hpp"

#include <algorithm>

#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"

namespace response::abi {

BoundField::BoundField(const FieldArgs& a, bool direct, const char* name, std::source_location where)
    : n_(foundation::count_arg<"nbas">(a.nbas, where)),
      nshell_(foundation::count_arg<"nshell">(a.nshell, where)),
      natom_(foundation::count_arg<"natom">(a.natom, where)),
      ngrid_(foundation::count_arg<"ngrid">(a.ngrid, where)) {
  // Pair counts of a triangle with its diagonal, in 64 bits: 3 shells give 3*4/2 = 6 pairs.
  const int64_t n = n_, ns = nshell_, nshpair = ns * (ns + 1) / 2, nbfpair = n * (n + 1) / 2;
  const scf::ShellPairs pairs{static_cast<int32_t>(n),
                              static_cast<int32_t>(ns),
                              foundation::CIVec(a.shltyp, ns),
                              foundation::count_arg<"NofShPair">(a.NofShPair, nshpair, where),
                              foundation::CIVec(a.shpairlist, nshpair),
                              foundation::CIMat(a.tu, 2, nshpair),
                              foundation::CIMat(a.tp2pp, 7, ns),
                              foundation::CIMat(a.pq2i, n, n)};
  foundation::kept_shell_pairs(pairs.shpairlist, pairs.tu, pairs.NofShPair, ns, where);
  basis_ = integrals::basis_view(ns, a.shltyp, a.sh2a, a.tp2pp, a.lmsh, a.kcntr, a.ncart, a.lmncart, a.cfcart,
                                 a.expnt, a.ccoef);
  // One of src.direct and src.stored is set below; the matching optional is filled before its
  // address is taken.
  scf::TwoElectronSource src;
  if (direct) {
    foundation::shell_tables(pairs.shltyp, foundation::CIVec(a.sh2a, ns), foundation::CIVec(a.kcntr, ns), pairs.tp2pp,
                             foundation::CIMat(a.ncart, 7, ns), natom_, n, where);
    foundation::pair_tables(pairs.pq2i, foundation::CIVec(), 0, where);
    // A null ovlpcut or drctcut stands for a cutoff of 0.0.
    direct_ = scf::DirectIntegrals{pairs, basis_, CMat(a.xyz, 3, natom_), a.ovlpcut ? *a.ovlpcut : 0.0,
                                   CMat(a.Vjdg, n, n)};
    src.direct = &*direct_;
    src.drctcut = a.drctcut ? *a.drctcut : 0.0;
  } else {
    const int32_t np = foundation::count_arg<"NofPair">(a.NofPair, nbfpair, where);
    // np/2 + 1 columns in integer division give room for the np(np+1)/2 distinct pairs of pairs:
    // np = 5 gives 5*3 = 15 for 15, np = 6 gives 6*4 = 24 for 21.
    stored_ = StoredIntegrals{pairs, np, foundation::CIVec(a.bapairmap, nbfpair), CMat(a.Vint, np, np / 2 + 1)};
    foundation::pair_tables(pairs.pq2i, stored_->bapairmap, np, where);
    src.stored = &*stored_;
  }
  const bool ks = a.DFname != nullptr;
  if (ks) {
    foundation::function_slots(foundation::CIMat(a.pp2tp, 2, n), ns, where);
    // Sized before grid_ takes its data pointer; a later resize would leave that view dangling.
    srho_.assign(8 * ngrid_, 0.0);
    grid_ = scf::KsGrid{static_cast<int32_t>(ns),
                        foundation::CIMat(a.shpairflag, ns, ns),
                        foundation::CIMat(a.pp2tp, 2, n),
                        ngrid_,
                        foundation::CVec(a.wght, ngrid_),
                        CArr3(a.baslist, 4, ngrid_, n),
                        Mat(srho_.data(), 8, ngrid_),
                        foundation::CField(a.DFname, 10)};
  }
  // north may be below n, and X then has only north columns; the view keeps at least one column
  // when north is 0.
  const int32_t north = foundation::count_arg<"north">(a.north, n, where);
  // maxiter, ratio and thresh are dereferenced here and must not be null, whereas a null vdx
  // becomes an empty view.
  f_ = FieldScf{name,
                ks ? scf::Method::ks : scf::Method::hf,
                *a.maxiter,
                *a.ratio,
                *a.thresh,
                src,
                ks ? &*grid_ : nullptr,
                CMat(a.S, n, n),
                CMat(a.T, n, n),
                CMat(a.Vne, n, n),
                north,
                CMat(a.X, n, std::max(north, 1)),
                CArr3(a.dipint, n, n, 3),
                CArr3(a.gamma, n, n, 2),
                CArr3(a.rho, n, n, 2),
                CArr3(a.qmt, n, n, 2),
                a.vdx ? CArr3(a.vdx, n, n, 2) : CArr3()};
}

}  // namespace response::abi
