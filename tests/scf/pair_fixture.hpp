// A synthetic shell set with screened pair lists and a random two-electron
// tensor of full permutational symmetry, packed as the stored-integral array.
// The brute-force J and K over the whole tensor are the oracle of the builds.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/index_maps.hpp"
#include "scf/two_electron.hpp"
#include "tests/scf/scf_fixture.hpp"

namespace scf_test {

struct PairFixture {
  int32_t nshell, n, npair_sh, NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shltyp, tu, tp2pp, pq2i, shpairlist, bapairmap, shell_of, flag;
  std::vector<double> h, Vint;  // h(NofPair,NofPair): integral of two kept basis pairs

  // Shells with the given function counts; the shell pair (drop_t, drop_u) is
  // screened out (0, 0 keeps every pair).
  PairFixture(std::vector<int32_t> types, int32_t drop_t, int32_t drop_u, uint64_t seed)
      : nshell(static_cast<int32_t>(types.size())), shltyp(std::move(types)) {
    n = 0;
    for (int32_t sh = 1; sh <= nshell; ++sh) {
      for (int32_t k = 0; k < shltyp[sh - 1]; ++k) shell_of.push_back(sh);
      n += shltyp[sh - 1];
    }
    npair_sh = nshell * (nshell + 1) / 2;
    tu.resize(2 * npair_sh);
    tp2pp.resize(7 * nshell);
    pq2i.resize(n * n);
    foundation::listi2tu(nshell, foundation::IMat(tu.data(), 2, npair_sh));
    foundation::listtp2pp(nshell, foundation::CIVec(shltyp.data(), nshell), foundation::IMat(tp2pp.data(), 7, nshell));
    foundation::listpq2i(n, foundation::IMat(pq2i.data(), n, n));
    flag.assign(nshell * nshell, 1);
    if (drop_t > 0) flag[(drop_t - 1) + nshell * (drop_u - 1)] = flag[(drop_u - 1) + nshell * (drop_t - 1)] = 0;
    shpairlist.assign(npair_sh, 0);
    for (int32_t k = 1; k <= npair_sh; ++k)
      if (kept(tu[2 * (k - 1)], tu[2 * (k - 1) + 1])) shpairlist[NofShPair++] = k;
    bapairmap.assign(n * (n + 1) / 2, 0);
    for (int32_t q = 1; q <= n; ++q)
      for (int32_t p = q; p <= n; ++p)
        if (kept(shell_of[p - 1], shell_of[q - 1])) bapairmap[pq2i[(p - 1) + n * (q - 1)] - 1] = ++NofPair;
    Random r(seed);
    h.assign(NofPair * NofPair, 0.0);
    random_symmetric(r, Mat(h.data(), NofPair, NofPair), 1.0);
    Vint.assign(NofPair * (NofPair / 2 + 1), 0.0);
    for (int32_t y = 1; y <= NofPair; ++y)
      for (int32_t x = y; x <= NofPair; ++x) {
        const foundation::Fold f = foundation::ij2mn(NofPair, x, y);
        Vint[(f.m - 1) + NofPair * (f.k - 1)] = h[(x - 1) + NofPair * (y - 1)];
      }
  }
  bool kept(int32_t t, int32_t u) const { return flag[(t - 1) + nshell * (u - 1)] == 1; }

  // (pq|rs) of the tensor, 0 outside the kept pairs.
  double g(int32_t p, int32_t q, int32_t r, int32_t s) const {
    const int32_t x = bapairmap[pq2i[(p - 1) + n * (q - 1)] - 1], y = bapairmap[pq2i[(r - 1) + n * (s - 1)] - 1];
    return x == 0 || y == 0 ? 0.0 : h[(x - 1) + NofPair * (y - 1)];
  }

  scf::ShellPairs pairs() const {
    return {n,
            nshell,
            foundation::CIVec(shltyp.data(), nshell),
            NofShPair,
            foundation::CIVec(shpairlist.data(), npair_sh),
            foundation::CIMat(tu.data(), 2, npair_sh),
            foundation::CIMat(tp2pp.data(), 7, nshell),
            foundation::CIMat(pq2i.data(), n, n)};
  }
  scf::StoredIntegrals stored() const {
    return {pairs(), NofPair, foundation::CIVec(bapairmap.data(), n * (n + 1) / 2),
            CMat(Vint.data(), NofPair, NofPair / 2 + 1)};
  }

  // V_s = J(rho_a + rho_b) - xfrac K_s(rho_s) by the four-index sums.
  std::vector<double> reference(const std::vector<double>& rho, double xfrac) const {
    std::vector<double> v(2 * n * n, 0.0);
    const auto P = [&](int s, int32_t i, int32_t j) { return rho[(i - 1) + n * (j - 1) + n * n * s]; };
    for (int s = 0; s < 2; ++s)
      for (int32_t mu = 1; mu <= n; ++mu)
        for (int32_t nu = 1; nu <= n; ++nu) {
          double sum = 0.0;
          for (int32_t la = 1; la <= n; ++la)
            for (int32_t si = 1; si <= n; ++si)
              sum += g(mu, nu, la, si) * (P(0, la, si) + P(1, la, si)) - xfrac * g(mu, la, nu, si) * P(s, la, si);
          v[(mu - 1) + n * (nu - 1) + n * n * s] = sum;
        }
    return v;
  }
};

// A random symmetric density pair (n,n,2).
inline std::vector<double> random_density(int32_t n, uint64_t seed) {
  Random r(seed);
  std::vector<double> rho(2 * n * n);
  for (int s = 0; s < 2; ++s) random_symmetric(r, Mat(rho.data() + s * n * n, n, n), 1.0);
  return rho;
}

}  // namespace scf_test
