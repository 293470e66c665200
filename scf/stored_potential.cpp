// Coulomb and scaled exchange from the stored integrals, rebuilt from nothing.
//
// The walk hands over runs of integrals (ab|cd) with the pair (a,b) fixed and
// (c,d) running over consecutive kept positions.  Kept positions come in
// order of their second function, the first one counting up, so a run splits
// into segments of one second function and consecutive first functions: each
// goes to the shared contraction kernel, which adds Coulomb and the exchange
// of every contracted spin in the same pass over the integrals.  A
// closed-shell density (both spins equal) is contracted once.
#include <cstring>
#include <vector>

#include "foundation/avx2_clones.hpp"
#include "scf/stored_walk.hpp"
#include "scf/two_electron.hpp"
#include "scf/two_electron_contract.hpp"

namespace scf {

namespace {

// Per kept position: its two functions (0-based, first >= second), the
// weight ½ of a diagonal pair, and the end (exclusive) of its segment: the
// following positions with the same second and consecutive first functions.
struct Segments {
  std::vector<int32_t> first, second;
  std::vector<double> half;
  std::vector<int64_t> end;
};

Segments segments(const StoredIntegrals& in) {
  const detail::KeptPositions kp = detail::kept_positions(in);
  const int64_t N1 = static_cast<int64_t>(kp.first.size());
  Segments p{std::vector<int32_t>(N1), std::vector<int32_t>(N1), std::vector<double>(N1), std::vector<int64_t>(N1)};
  for (int64_t m = 1; m < N1; ++m) {
    p.first[m] = kp.first[m] - 1;
    p.second[m] = kp.second[m] - 1;
    p.half[m] = p.first[m] == p.second[m] ? 0.5 : 1.0;
  }
  for (int64_t m = N1 - 1; m >= 1; --m)
    p.end[m] = m + 1 < N1 && p.second[m + 1] == p.second[m] && p.first[m + 1] == p.first[m] + 1 ? p.end[m + 1] : m + 1;
  return p;
}

// The run of position a with positions b0 .. b0+count-1, segment by segment.
// Only the first integral of a segment can carry an extra ½: for the pair
// with itself (counted once, not twice) and for a diagonal pair (c,c).
template <int NS, bool Diag>
inline __attribute__((always_inline)) void contract_run(const detail::PairColumns& c, const Segments& p, int64_t a,
                                                        int64_t b0, int64_t count, const double* g) {
  const int64_t end = b0 + count;
  const double ha = p.half[a];
  for (int64_t b = b0; b < end;) {
    const int64_t stop = std::min(p.end[b], end);
    const double f = (b == a ? 0.5 : 1.0) * p.half[b];
    detail::contract_segment<NS, Diag>(c, p.first[b], p.second[b], stop - b, ha, f, g + (b - b0));
    b = stop;
  }
}

// One run with the spin count and A = B fixed for the whole run; built for
// AVX2 where the machine has it (the segments are short vector loops).
VOD_AVX2_CLONES void contract_run(const detail::ContractionInput& d,
                                                                    const Segments& p, double* sums, int64_t a,
                                                                    int64_t b0, int64_t count, const double* g) {
  const int64_t A = p.first[a], B = p.second[a];
  const detail::PairColumns c(d, sums, A, B);
  switch (d.nspin) {
    case 0:
      return contract_run<0, false>(c, p, a, b0, count, g);
    case 1:
      return A == B ? contract_run<1, true>(c, p, a, b0, count, g) : contract_run<1, false>(c, p, a, b0, count, g);
    default:
      return A == B ? contract_run<2, true>(c, p, a, b0, count, g) : contract_run<2, false>(c, p, a, b0, count, g);
  }
}

// V from the stored integrals: Coulomb, and exchange of nspin spins scaled by xfrac.
void stored_build(const StoredIntegrals& in, CArr3 rho, int nspin, double xfrac, Arr3 V) {
  const int64_t n = in.pairs.nbas;
  const detail::ContractionInput d(n, nspin, rho.data());
  const Segments p = segments(in);
  detail::summed_over_shares(
      d.sums_size(), detail::kStoredShares,
      [&](int share, double* mine) {
        detail::for_each_run_of_share(in, share, [&](int64_t a, int64_t b0, int64_t count, const double* g) {
          contract_run(d, p, mine, a, b0, count, g);
        });
      },
      [&](const double* sums) { detail::assemble_potential(n, nspin, sums, xfrac, false, V.data()); });
}

bool spins_equal(CArr3 rho) {
  const int64_t nn = int64_t{rho.extent(1)} * rho.extent(1);
  return std::memcmp(rho.data(), rho.data() + nn, nn * sizeof(double)) == 0;
}

}  // namespace

void calcvdrctxch(const StoredIntegrals& in, CArr3 rho, double xfrac, Arr3 V) {
  if (xfrac == 0.0) {
    calcvhartree(in, rho, V);
    return;
  }
  stored_build(in, rho, spins_equal(rho) ? 1 : 2, xfrac, V);
}

void calcvhartree(const StoredIntegrals& in, CArr3 rho, Arr3 V) { stored_build(in, rho, 0, 0.0, V); }

void dipolemom(CArr3 dipint, CArr3 rho, double* mu) {
  const int64_t n = rho.extent(1);
  for (int k = 1; k <= 3; ++k) {
    mu[k - 1] = 0.0;
    for (int64_t i = 1; i <= n; ++i)
      for (int64_t j = 1; j <= n; ++j) mu[k - 1] -= (rho(j, i, 1) + rho(j, i, 2)) * dipint(i, j, k);
  }
}

}  // namespace scf
