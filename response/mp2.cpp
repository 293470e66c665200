/*
 * Sums the MP2 energy spin by spin from occupied-virtual integral blocks. For each ket spin,
 * mp2_parts makes one ket half with ket_ov and uses it twice through ovov: with the bra of the
 * same spin for same_spin, and with the other spin for opposite_half. moller_plesset_2nd adds the
 * parts and checks the result. rotatevint_sub stands apart from the energy and fills a table of
 * integrals over all orbitals.
 */
#include "response/mp2.hpp"

#include <cmath>
#include <vector>

#include "foundation/stop.hpp"
#include "foundation/teams.hpp"

namespace response {

namespace {

// (ia|jb) for the occupied-virtual pairs of bra spin J and the ket pairs of H,
// at R(a + v_J (i-1), ket column) (virtual index fastest).
std::vector<double> ovov(const PackedIntegrals& v, foundation::CArr3 corb, int32_t occ_bra, int32_t bra,
                         const std::vector<double>& H) {
  const int64_t n = v.nbas;
  const foundation::CMat C(corb.ptr(1, 1, bra), n, n);
  // The virtual block goes first because half_product runs fastest over its first block; same_spin
  // and opposite_half index R on that basis.
  return bra_transform_all(v, H, {C, occ_bra + 1, n - occ_bra}, {C, 1, occ_bra});
}

// The ket half over the occupied-virtual pairs of spin s: column b + v (j-1).
std::vector<double> ket_ov(const PackedIntegrals& v, foundation::CArr3 corb, int32_t occ, int32_t s) {
  const int64_t n = v.nbas;
  const foundation::CMat C(corb.ptr(1, 1, s), n, n);
  return ket_transform(v, {C, occ + 1, n - occ}, {C, 1, occ});
}

// Same-spin sum 1/2 sum (ia|jb)[(ia|jb) - (ib|ja)]/D over block R of one spin.
double same_spin(const std::vector<double>& R, foundation::CMat eorb, int32_t s, int32_t o, int64_t n) {
  const int64_t nv = n - o, rows = o * nv;
  const auto at = [&](int64_t a, int64_t i, int64_t b, int64_t j) {
    // With nv = 3 and o = 2, rows is 6: at(2,1,3,2) reads element 31, and its exchange partner
    // at(3,1,2,2) reads element 26.
    return R[(a - 1) + nv * (i - 1) + rows * ((b - 1) + nv * (j - 1))];
  };
  double sum = 0.0;
  for (int64_t a = 1; a <= nv; ++a)
    for (int64_t i = 1; i <= o; ++i)
      for (int64_t b = 1; b <= nv; ++b)
        for (int64_t j = 1; j <= o; ++j) {
          const double D = ((eorb(i, s) + eorb(j, s)) - eorb(o + b, s)) - eorb(o + a, s);
          // y swaps the two virtuals. For a == b both reads hit the same element, so the term
          // vanishes and needs no special case.
          const double x = at(a, i, b, j), y = at(b, i, a, j);
          sum += ((0.5 * x) * (x - y)) / D;
        }
  return sum;
}

// Opposite-spin half 1/2 sum (ia|jb)^2/D, bra pair (i,a) of spin J, ket (j,b) of spin s.
double opposite_half(const std::vector<double>& R, foundation::CMat eorb, int32_t J, int32_t oJ, int32_t s, int32_t os,
                     int64_t n) {
  const int64_t vJ = n - oJ, vs = n - os, rows = oJ * vJ;
  double sum = 0.0;
  for (int64_t j = 1; j <= os; ++j)
    for (int64_t b = 1; b <= vs; ++b) {
      const double* col = R.data() + rows * ((b - 1) + vs * (j - 1));
      for (int64_t i = 1; i <= oJ; ++i)
        for (int64_t a = 1; a <= vJ; ++a) {
          // The ket energies come from spin s and the bra energies from spin J, each offset by the
          // occupied count of its own spin.
          const double D = ((eorb(i, J) + eorb(j, s)) - eorb(os + b, s)) - eorb(oJ + a, J);
          const double x = col[(a - 1) + vJ * (i - 1)];
          sum += ((0.5 * x) * x) / D;
        }
    }
  return sum;
}

}  // namespace

Mp2Parts mp2_parts(int32_t nalpha, int32_t nbeta, const PackedIntegrals& v, foundation::CMat eorb,
                   foundation::CArr3 corb) {
  const int64_t n = v.nbas;
  const int32_t occ[2] = {nalpha, nbeta};
  // A spin needs at least one occupied and one virtual orbital. With nbeta = 0 the beta ket is
  // skipped and the alpha ket gets no opposite-spin term, so only aa can differ from zero.
  const auto active = [&](int s) { return occ[s] >= 1 && n >= occ[s] + 1; };
  Mp2Parts e;
  for (int32_t s = 1; s <= 2; ++s) {  // ket spin
    if (!active(s - 1)) continue;
    const int32_t other = 3 - s;
    const std::vector<double> H = ket_ov(v, corb, occ[s - 1], s);
    const double same = same_spin(ovov(v, corb, occ[s - 1], s, H), eorb, s, occ[s - 1], n);
    (s == 1 ? e.aa : e.bb) = same;
    if (active(other - 1)) {
      // H depends on the ket spin alone, so it is reused here with the bra orbitals of the other
      // spin instead of being transformed again.
      const double half =
          opposite_half(ovov(v, corb, occ[other - 1], other, H), eorb, other, occ[other - 1], s, occ[s - 1], n);
      (s == 1 ? e.ab_alpha_ket : e.ab_beta_ket) = half;
    }
  }
  return e;
}

double moller_plesset_2nd(int32_t nalpha, int32_t nbeta, const PackedIntegrals& v, foundation::CMat eorb,
                          foundation::CArr3 corb) {
  const double e = mp2_parts(nalpha, nbeta, v, eorb, corb).total();
  if (!std::isfinite(e))
    foundation::stop(" The MP2 correlation energy is not finite (an occupied and a virtual orbital of equal energy?).");
  return e;
}

void rotatevint_sub(const PackedIntegrals& v, foundation::CArr3 corb, int32_t sigma, foundation::Arr3 movint) {
  // The spin selects a block of corb: anything else would read outside it.
  if (sigma != 1 && sigma != 2) foundation::stop_with(" Invalid spin in rotatevint_sub. sigma=", sigma);
  const int64_t n = v.nbas;
  const foundation::CMat Cs(corb.ptr(1, 1, sigma), n, n);
  // The ket half depends only on sigma, so one H serves both bra spins in the loop below.
  const std::vector<double> H = ket_transform(v, {Cs, 1, n}, {Cs, 1, n});
  for (int32_t J = 1; J <= 2; ++J) {
    const OrbitalBlock CJ{foundation::CMat(corb.ptr(1, 1, J), n, n), 1, n};
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
    {
      std::vector<double> scratch(bra_scratch(n, n)), block(n * n);
#pragma omp for schedule(dynamic, 1)
      // The inner loop shrinks as s grows: for n = 4, s = 1 has four kets and s = 4 has one.
      // Handing out one s at a time evens the load.
      for (int64_t s = 1; s <= n; ++s)
        for (int64_t r = s; r <= n; ++r) {
          bra_transform(v, H, r + n * (s - 1), CJ, CJ, block.data(), scratch.data());
          // Each unordered pair r >= s has its own column I, so the threads do not write to the
          // same part of movint.
          const int64_t I = v.pq2i(r, s);
          for (int64_t q = 1; q <= n; ++q)
            for (int64_t p = q; p <= n; ++p) movint(v.pq2i(p, q), I, J) = block[(p - 1) + n * (q - 1)];
        }
    }
  }
}

}  // namespace response
