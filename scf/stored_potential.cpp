// Coulomb and scaled exchange from the stored integrals, rebuilt from nothing.
//
// The walk hands over runs of integrals (ab|cd) with the pair (a,b) fixed and
// (c,d) running over consecutive kept positions, so the Coulomb part becomes
// two packed dot/axpy products over kept positions, and the exchange part
// writes only the two columns a and b of a half matrix Y (K = Y + Y^T at the
// end, in place of every mirror write).  A closed-shell density (both spins
// equal) is contracted once.
#include <cstring>
#include <vector>

#include "scf/stored_walk.hpp"
#include "scf/two_electron.hpp"

namespace scf {

namespace {

// Per kept position: its two functions (0-based, first >= second) and the
// weight ½ of a diagonal pair, and the total density of the pair both ways
// round with that weight folded in.
struct PackedPairs {
  std::vector<int32_t> first, second;
  std::vector<double> half, t_fs, t_sf;
};

PackedPairs pack(const StoredIntegrals& in, const double* total) {
  const int64_t n = in.pairs.nbas;
  const detail::KeptPositions kp = detail::kept_positions(in);
  const size_t N1 = kp.first.size();
  PackedPairs p{std::vector<int32_t>(N1), std::vector<int32_t>(N1), std::vector<double>(N1), std::vector<double>(N1),
                std::vector<double>(N1)};
  for (size_t m = 1; m < N1; ++m) {
    const int32_t f = kp.first[m] - 1, s = kp.second[m] - 1;
    p.first[m] = f;
    p.second[m] = s;
    p.half[m] = f == s ? 0.5 : 1.0;
    p.t_fs[m] = p.half[m] * total[f + s * n];
    p.t_sf[m] = p.half[m] * total[s + f * n];
  }
  return p;
}

// One thread's sums: packed Coulomb over kept positions, and per contracted
// spin the half exchange matrix Y (n,n).
struct Sums {
  std::vector<double> coulomb, y;
};

struct Build {
  const PackedPairs& pp;
  int64_t n;
  int nspin;                 // 0: Coulomb only; 1: closed shell; 2: both spins
  const double* pt[2];       // transposed spin densities

  void run(Sums& s, int64_t a, int64_t b0, int64_t count, const double* g) const {
    const double* half = pp.half.data();
    const double* tfs = pp.t_fs.data();
    const double* tsf = pp.t_sf.data();
    // The pair with itself counts once, not twice.
    const double g0 = b0 == a ? 0.5 * g[0] : g[0];
    double ja = g0 * tsf[b0];
    double* jb = s.coulomb.data() + b0;
    const double ta = tfs[a];
    jb[0] += g0 * ta;
    for (int64_t i = 1; i < count; ++i) {
      ja += g[i] * tsf[b0 + i];
      jb[i] += g[i] * ta;
    }
    s.coulomb[a] += ja;
    if (nspin == 0) return;
    const int32_t A = pp.first[a], B = pp.second[a];
    const double ha = half[a];
    const int32_t* C = pp.first.data() + b0;
    const int32_t* E = pp.second.data() + b0;
    for (int sp = 0; sp < nspin; ++sp) {
      const double* pa = pt[sp] + A * n;
      const double* pb = pt[sp] + B * n;
      double* ya = s.y.data() + sp * n * n + A * n;
      double* yb = s.y.data() + sp * n * n + B * n;
      for (int64_t i = 0; i < count; ++i) {
        const double u = (i == 0 ? g0 : g[i]) * ha * half[b0 + i];
        const int32_t c = C[i], e = E[i];
        const double be = pb[e], ae = pa[e], bc = pb[c], ac = pa[c];
        ya[c] -= u * be;
        yb[c] -= u * ae;
        ya[e] -= u * bc;
        yb[e] -= u * ac;
      }
    }
  }
};

// Coulomb (n,n) and, for nspin > 0, the exchange -K of each contracted spin.
void stored_build(const StoredIntegrals& in, CArr3 rho, int nspin, std::vector<double>& vd, std::vector<double>& vx) {
  const int64_t n = in.pairs.nbas;
  const int64_t nn = n * n;
  std::vector<double> t(nn), pt(nspin * nn);
  for (int64_t i = 0; i < nn; ++i) t[i] = rho.data()[i] + rho.data()[nn + i];
  for (int sp = 0; sp < nspin; ++sp)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) pt[sp * nn + j + i * n] = rho.data()[sp * nn + i + j * n];
  const PackedPairs pp = pack(in, t.data());
  const Build build{pp, n, nspin, {pt.data(), pt.data() + (nspin > 1 ? nn : 0)}};
  Sums total{std::vector<double>(pp.first.size(), 0.0), std::vector<double>(nspin * nn, 0.0)};
  detail::walk_stored_runs(
      in, [&] { return Sums{std::vector<double>(total.coulomb.size(), 0.0), std::vector<double>(total.y.size(), 0.0)}; },
      [&](Sums& mine, int64_t a, int64_t b0, int64_t count, const double* g) { build.run(mine, a, b0, count, g); },
      [&](const Sums& mine) {
        for (size_t i = 0; i < mine.coulomb.size(); ++i) total.coulomb[i] += mine.coulomb[i];
        for (size_t i = 0; i < mine.y.size(); ++i) total.y[i] += mine.y[i];
      });
  vd.assign(nn, 0.0);
  for (size_t m = 1; m < pp.first.size(); ++m) {
    const int64_t f = pp.first[m], s = pp.second[m];
    vd[f + s * n] = vd[s + f * n] = 2.0 * total.coulomb[m];
  }
  vx.assign(nspin * nn, 0.0);
  for (int sp = 0; sp < nspin; ++sp)
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) vx[sp * nn + i + j * n] = total.y[sp * nn + i + j * n] + total.y[sp * nn + j + i * n];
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
  const int64_t nn = int64_t{in.pairs.nbas} * in.pairs.nbas;
  const int nspin = spins_equal(rho) ? 1 : 2;
  std::vector<double> vd, vx;
  stored_build(in, rho, nspin, vd, vx);
  for (int s = 0; s < 2; ++s) {
    const double* k = vx.data() + (nspin == 1 ? 0 : s * nn);
    for (int64_t i = 0; i < nn; ++i) V.data()[s * nn + i] = vd[i] + xfrac * k[i];
  }
}

void calcvhartree(const StoredIntegrals& in, CArr3 rho, Arr3 V) {
  const int64_t nn = int64_t{in.pairs.nbas} * in.pairs.nbas;
  std::vector<double> vd, vx;
  stored_build(in, rho, 0, vd, vx);
  for (int s = 0; s < 2; ++s)
    for (int64_t i = 0; i < nn; ++i) V.data()[s * nn + i] = vd[i];
}

void dipolemom(CArr3 dipint, CArr3 rho, double* mu) {
  const int64_t n = rho.extent(1);
  for (int k = 1; k <= 3; ++k) {
    mu[k - 1] = 0.0;
    for (int64_t i = 1; i <= n; ++i)
      for (int64_t j = 1; j <= n; ++j) mu[k - 1] -= (rho(j, i, 1) + rho(j, i, 2)) * dipint(i, j, k);
  }
}

}  // namespace scf
