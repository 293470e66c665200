// Overlap, kinetic, attraction and dipole matrices over contracted functions
//   phi_p = sum_a c(a) N(a,L) sum_t cf_t x^l_t y^m_t z^n_t exp(-a |r-A|^2),
// each unordered function pair computed once from the primitive integrals and
// mirrored.
#include "integrals/one_electron_matrices.hpp"

#include <cmath>

#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

using foundation::CIVec;
using foundation::CMat;

constexpr double kPiThreeHalves = 5.568327996831708;
constexpr double kOrigin[3] = {0.0, 0.0, 0.0};

struct PairSums {
  double S = 0.0, T = 0.0, V = 0.0, D[3] = {0.0, 0.0, 0.0};
};

// Which slots of shells i (slot k) and j (slot l) are integrated, and where.
struct SlotPair {
  int64_t i, k, j, l;
  bool one_centre;  // both shells on one atom
  bool vanishes;    // one centre, different labels: S, T and own attraction are 0
};

SlotPair slot_pair(const BasisView& b, int64_t i, int64_t k, int64_t j, int64_t l) {
  SlotPair s{i, k, j, l, b.sh2a(i) == b.sh2a(j), false};
  if (!s.one_centre) return s;
  const int32_t Lk = b.lmsh(1, k, i), Mk = b.lmsh(2, k, i), Ll = b.lmsh(1, l, j), Ml = b.lmsh(2, l, j);
  const bool same = Lk == Ll && Mk == Ml;
  const bool s_with_r2 = (Lk == 0 && Ml == 10) || (Ll == 0 && Mk == 10);
  s.vanishes = !same && !s_with_r2;
  return s;
}

// Which sums pair_sums forms.
enum class Terms { all, attraction, overlap };

// Sums over primitives and Cartesian terms.  The primitive of the later shell j
// goes first into every primitive routine.  `charge` weights the nuclei.
PairSums pair_sums(const BasisView& b, const SlotPair& sp, int32_t natom, CIVec charge, CMat xyz, Terms terms) {
  const int64_t i = sp.i, k = sp.k, j = sp.j, l = sp.l;
  const int32_t own_atom = b.sh2a(i);
  const double* Ai = xyz.ptr(1, b.sh2a(i));
  const double* Aj = xyz.ptr(1, b.sh2a(j));
  const double* Oi = sp.one_centre ? kOrigin : Ai;
  const double* Oj = sp.one_centre ? kOrigin : Aj;
  const int32_t Lk = b.lmsh(1, k, i), Ll = b.lmsh(1, l, j);
  PairSums s;
  for (int32_t pa = 1; pa <= b.kcntr(i); ++pa) {
    const double ea = b.expnt(pa, i);
    const double ca = b.ccoef(pa, k, i) * primitive_norm(ea, Lk);
    for (int32_t pb = 1; pb <= b.kcntr(j); ++pb) {
      const double eb = b.expnt(pb, j);
      const double cb = b.ccoef(pb, l, j) * primitive_norm(eb, Ll);
      for (int32_t t = 1; t <= b.ncart(k, i); ++t) {
        const int32_t* lt = b.lmncart.ptr(1, t, k, i);
        for (int32_t u = 1; u <= b.ncart(l, j); ++u) {
          const int32_t* lu = b.lmncart.ptr(1, u, l, j);
          const double w = ca * cb * b.cfcart(t, k, i) * b.cfcart(u, l, j);
          if (terms != Terms::attraction) s.S += w * overlapint(Oj, eb, lu, Oi, ea, lt);
          if (terms == Terms::all) {
            s.T += w * kineeneint(Oj, eb, lu, Oi, ea, lt);
            s.D[0] += w * moment_integral(Moment::x, Aj, eb, lu, Ai, ea, lt);
            s.D[1] += w * moment_integral(Moment::y, Aj, eb, lu, Ai, ea, lt);
            s.D[2] += w * moment_integral(Moment::z, Aj, eb, lu, Ai, ea, lt);
          }
        }
      }
      if (terms == Terms::overlap) continue;
      // Every term pair of the two slots has the same total power, so one Boys
      // table per primitive pair and nucleus serves them all.
      for (int32_t c = 1; c <= natom; ++c) {
        const bool own = sp.one_centre && c == own_atom;
        if (own && sp.vanishes) continue;
        const double* Bj = own ? kOrigin : Aj;
        const double* Bi = own ? kOrigin : Ai;
        const double* C = own ? kOrigin : xyz.ptr(1, c);
        double F[8];
        makefnutb8(makeargu(Bj, eb, Bi, ea, C), Lk + Ll, F);
        for (int32_t t = 1; t <= b.ncart(k, i); ++t)
          for (int32_t u = 1; u <= b.ncart(l, j); ++u) {
            const double w = ca * cb * b.cfcart(t, k, i) * b.cfcart(u, l, j);
            s.V += w * charge(c) *
                   nuclattint_fast(Bj, eb, b.lmncart.ptr(1, u, l, j), Bi, ea, b.lmncart.ptr(1, t, k, i), C, F);
          }
      }
    }
  }
  return s;
}

// Every slot pair (i,k) <= (j,l) of the upper triangle, shells i in parallel.
template <class Store>
void walk_pairs(const BasisView& b, const Store& store) {
  const int64_t nshell = b.nshell;
#pragma omp parallel for schedule(dynamic, 1) num_threads(foundation::team(foundation::kTeam))
  for (int64_t i = 1; i <= nshell; ++i)
    for (int64_t k = 1; k <= b.shltyp(i); ++k)
      for (int64_t j = i; j <= nshell; ++j)
        for (int64_t l = (j == i ? k : 1); l <= b.shltyp(j); ++l) store(slot_pair(b, i, k, j, l));
}

}  // namespace

double primitive_norm(double a, int32_t L) {
  return 1.0 / std::sqrt(kPiThreeHalves * powerfunc(0.25, L) / std::sqrt(8.0 * powerfunc(a, 2 * L + 3)));
}

void calcmtrx(int32_t natom, CIVec Zatom, CMat xyz, int32_t nbas, const BasisView& b, double ovlpcut,
              foundation::IMat shpairflag, foundation::Mat S, foundation::Mat T, foundation::Mat Vne,
              foundation::Arr3 dipint) {
  (void)nbas;
  for (int64_t i = 1; i <= b.nshell; ++i)
    for (int64_t j = i; j <= b.nshell; ++j) {
      const int32_t flag = overlap01(ovlpcut, xyz.ptr(1, b.sh2a(i)), b.expnt(b.kcntr(i), i),
                                     xyz.ptr(1, b.sh2a(j)), b.expnt(b.kcntr(j), j));
      shpairflag(j, i) = flag;
      shpairflag(i, j) = flag;
    }
  walk_pairs(b, [&](const SlotPair& sp) {
    const PairSums s = pair_sums(b, sp, natom, Zatom, xyz, Terms::all);
    const int64_t p = b.tp2pp(sp.k, sp.i), q = b.tp2pp(sp.l, sp.j);
    S(p, q) = S(q, p) = sp.vanishes ? 0.0 : s.S;
    T(p, q) = T(q, p) = sp.vanishes ? 0.0 : foundation::kHbar2OverMe * s.T;
    Vne(p, q) = Vne(q, p) = -foundation::kCoulomb * s.V;
    for (int c = 0; c < 3; ++c) dipint(p, q, c + 1) = dipint(q, p, c + 1) = s.D[c];
  });
}

void calcvout(int32_t natom, CIVec charge, CMat xyz, int32_t nbas, const BasisView& b, foundation::Mat V) {
  (void)nbas;
  walk_pairs(b, [&](const SlotPair& sp) {
    const PairSums s = pair_sums(b, sp, natom, charge, xyz, Terms::attraction);
    const int64_t p = b.tp2pp(sp.k, sp.i), q = b.tp2pp(sp.l, sp.j);
    V(p, q) = V(q, p) = -foundation::kCoulomb * s.V;
  });
}

void overlap_matrix(CMat xyz, const BasisView& b, foundation::Mat S) {
  walk_pairs(b, [&](const SlotPair& sp) {
    const PairSums s = pair_sums(b, sp, 0, CIVec(), xyz, Terms::overlap);
    const int64_t p = b.tp2pp(sp.k, sp.i), q = b.tp2pp(sp.l, sp.j);
    S(p, q) = S(q, p) = sp.vanishes ? 0.0 : s.S;
  });
}

}  // namespace integrals
