#include "foundation/index_maps.hpp"

#include "foundation/elements.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/index_maps.h"
#include "foundation/stop.hpp"

namespace foundation {

void listkind(int32_t natom, CIVec Zatom, char* smb, int32_t& nkind, IVec kind, IVec Zkind) {
  nkind = 0;
  if (natom < 1) return;
  for (int32_t i = 1; i <= natom; ++i) kind(i) = Zkind(i) = 0;
  for (int32_t i = 1; i <= natom; ++i) {
    Field(smb + 2 * int64_t{i - 1}, 2).assign(chg2smb(Zatom(i)));
    int32_t earlier = 0;
    for (int32_t j = 1; j < i && earlier == 0; ++j)
      if (Zatom(j) == Zatom(i)) earlier = j;
    if (earlier != 0) {
      kind(i) = kind(earlier);
    } else {
      Zkind(++nkind) = Zatom(i);
      kind(i) = nkind;
    }
  }
}

Offsets count_offsets(int32_t natom, CIVec count, IVec offset) {
  int64_t total = 0;
  for (int32_t i = 1; i <= natom; ++i) {
    offset(i) = static_cast<int32_t>(total);
    total += count(i);
  }
  return {static_cast<int32_t>(total), static_cast<int32_t>(total * (total + 1) / 2)};
}

void lista2sh(int32_t natom, CIVec shloff, CIVec nshlatm, IMat a2sh) {
  for (int32_t i = 1; i <= natom; ++i) {
    a2sh(1, i) = shloff(i) + 1;
    a2sh(2, i) = shloff(i) + nshlatm(i);
  }
}

void listsh2a(int32_t natom, CIVec shloff, int32_t nshell, IVec sh2a) {
  // The owner of shell s is 1 + the number of later atoms whose shells start
  // before s; an atom without shells (equal offsets) is passed over.
  for (int32_t s = 1; s <= nshell; ++s) {
    int32_t atom = 1;
    for (int32_t j = 2; j <= natom; ++j)
      if (shloff(j) < s) ++atom;
    sh2a(s) = atom;
  }
}

void listi2tu(int32_t n, IMat tu) {
  int64_t i = 0;
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t t = u; t <= n; ++t) {
      ++i;
      tu(1, i) = t;
      tu(2, i) = u;
    }
}

void listpq2i(int32_t n, IMat pq2i) {
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t t = u; t <= n; ++t) pq2i(t, u) = pq2i(u, t) = static_cast<int32_t>(packed_pair(n, t, u));
}

void listtp2pp(int32_t nshell, CIVec shltyp, IMat tp2pp) {
  int32_t c = 0;
  for (int32_t s = 1; s <= nshell; ++s) {
    if (shltyp(s) > kMaxShellFunctions) stop_with("Shell with more than 7 functions in listtp2pp:", s, shltyp(s));
    for (int32_t l = 1; l <= kMaxShellFunctions; ++l) tp2pp(l, s) = l <= shltyp(s) ? c + l : 0;
    c += std::max(shltyp(s), 0);
  }
}

void listpp2tp(int32_t nshell, CIVec shltyp, int32_t nbas, IMat pp2tp) {
  // The total is checked before anything is written, so a wrong count never
  // writes past the end of pp2tp.
  int64_t total = 0;
  for (int32_t s = 1; s <= nshell; ++s) total += std::max(shltyp(s), 0);
  if (total != nbas) stop("Incompatible NofShell, NinShell and NofBase.");
  int32_t c = 0;
  for (int32_t s = 1; s <= nshell; ++s) {
    for (int32_t l = 1; l <= shltyp(s); ++l) {
      pp2tp(1, c + l) = s;
      pp2tp(2, c + l) = l;
    }
    c += std::max(shltyp(s), 0);
  }
}

}  // namespace foundation

using namespace foundation;

namespace {

// The largest total n whose pair count n(n+1)/2 an int32 holds.
constexpr int64_t kMostPaired = 65535;

// Each atom's count of shells or functions at least 0, their total at most
// kMostPaired, so that neither the total nor its pair count wraps.
template <ArgName Name>
CIVec per_atom_counts(int32_t natom, const int32_t* counts,
                      std::source_location where = std::source_location::current()) {
  const CIVec c(counts, natom);
  count_entries<Name>(c, where);
  entries_sum<Name>(c, 0, kMostPaired, where);
  return c;
}

}  // namespace

void listkind(const int32_t* natom_,  // in
              const int32_t* Zatom_,  // in (natom)
              char* smb,              // out: 2 characters per atom
              int32_t* nkind,         // out
              int32_t* kind_,         // out (natom)
              int32_t* Zkind_) {      // out (natom), first nkind used
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const int64_t n = std::max(natom, 0);
  listkind(natom, CIVec(Zatom_, n), smb, *nkind, IVec(kind_, n), IVec(Zkind_, n));
}

void countshell(const int32_t* natom_,    // in
                const int32_t* nshlatm_,  // in (natom)
                int32_t* nshell,          // out
                int32_t* shloff_,         // out (natom)
                int32_t* nshellpair) {    // out
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const auto r = count_offsets(natom, per_atom_counts<"nshlatm">(natom, nshlatm_), IVec(shloff_, natom));
  *nshell = r.total;
  *nshellpair = r.npair;
}

void countbase(const int32_t* natom_,   // in
               const int32_t* nbfatm_,  // in (natom)
               int32_t* nbas,           // out
               int32_t* bfoff_,         // out (natom)
               int32_t* nbaspair) {     // out
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const auto r = count_offsets(natom, per_atom_counts<"nbfatm">(natom, nbfatm_), IVec(bfoff_, natom));
  *nbas = r.total;
  *nbaspair = r.npair;
}

void lista2sh(const int32_t* natom_,    // in
              const int32_t* shloff_,   // in (natom)
              const int32_t* nshlatm_,  // in (natom)
              int32_t* a2sh_) {         // out (2,natom)
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  lista2sh(natom, CIVec(shloff_, natom), CIVec(nshlatm_, natom), IMat(a2sh_, 2, natom));
}

void listsh2a(const int32_t* natom_,   // in
              const int32_t* shloff_,  // in (natom)
              const int32_t* nshell_,  // in
              int32_t* sh2a_) {        // out (nshell)
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const int32_t nshell = foundation::count_arg<"nshell">(nshell_);
  listsh2a(natom, CIVec(shloff_, natom), nshell, IVec(sh2a_, nshell));
}

void listi2tu(const int32_t* n_,  // in
              int32_t* tu_) {     // out (2, n(n+1)/2)
  const int64_t n = foundation::count_arg<"n">(n_);
  listi2tu(static_cast<int32_t>(n), IMat(tu_, 2, n * (n + 1) / 2));
}

void listpq2i(const int32_t* n_,  // in
              int32_t* pq2i_) {   // out (n,n)
  const int32_t n = foundation::count_arg<"n">(n_);
  listpq2i(n, IMat(pq2i_, n, n));
}

void listtp2pp(const int32_t* nshell_,  // in
               const int32_t* shltyp_,  // in (nshell)
               int32_t* tp2pp_) {       // out (7,nshell)
  const int32_t nshell = foundation::count_arg<"nshell">(nshell_);
  listtp2pp(nshell, CIVec(shltyp_, nshell), IMat(tp2pp_, kMaxShellFunctions, nshell));
}

void listpp2tp(const int32_t* nshell_,  // in
               const int32_t* shltyp_,  // in (nshell)
               const int32_t* nbas_,    // in
               int32_t* pp2tp_) {       // out (2,nbas)
  const int32_t nshell = foundation::count_arg<"nshell">(nshell_);
  const int32_t nbas = foundation::count_arg<"nbas">(nbas_);
  listpp2tp(nshell, CIVec(shltyp_, nshell), nbas, IMat(pp2tp_, 2, nbas));
}

void ij2mn(const int32_t* n,  // in: pair indices run over 1..n
           const int32_t* i,  // in
           const int32_t* j,  // in
           int32_t* m,        // out: row
           int32_t* k) {      // out: column
  // Indices among the n, or 0 for no pair.
  const int32_t npair = foundation::count_arg<"n">(n);
  const Fold f = foundation::ij2mn(npair, foundation::count_arg<"i">(i, npair), foundation::count_arg<"j">(j, npair));
  *m = static_cast<int32_t>(f.m);
  *k = static_cast<int32_t>(f.k);
}
