// Electrostatic potential and average local ionization energy at points and
// on the cube grid.
//
// The electron-point attraction matrix espi(mu,nu) = <phi_mu| 1/|r-C| |phi_nu>
// is built shell pair by shell pair over Cartesian primitives (Taketa,
// Huzinaga and O-ohata, J. Phys. Soc. Jpn. 21, 2313 (1966)), then the d and f
// indices are rotated to the real solid harmonics of the basis.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "integrals/boys.hpp"
#include "integrals/ca2sp_matrix.hpp"
#include "integrals/primitive_integrals.hpp"
#include "integrals/quartet_block.hpp"
#include "output/cube_grid_loop.hpp"
#include "output/cube_values.hpp"

namespace output {

using foundation::CArr3;
using foundation::CIVec;
using foundation::CMat;
using foundation::Mat;

namespace {

constexpr double kTwoOverPiThreeHalves = 0.5079490874739279;  // (2/pi)^1.5
constexpr int kDim = 10;                                        // B(10,10)

// sqrt(4^L sqrt(a^(2L+3))): with (2/pi)^(3/4) the normalisation of x^L exp(-a r^2).
double norm_factor(double a, int32_t L) {
  return std::sqrt(integrals::powerfunc(4.0, L) * std::sqrt(integrals::powerfunc(a, 2 * L + 3)));
}

// One component of a gathered shell against one of the other shell, summed
// over the monomials of each and the kept primitive pairs.
double component_integral(const integrals::GatheredShell& gi, int c1, const double* A,
                          const integrals::GatheredShell& gj, int c2, const double* B, const double* C,
                          const std::array<char, 36>& keep, const std::array<double, 36 * 8>& boys) {
  const int32_t L1 = gi.lmsh[c1][0], L2 = gj.lmsh[c2][0];
  double sum = 0.0;
  for (int k = 0; k < gi.kcntr; ++k) {
    const double a = gi.expnt[k];
    const double dk = gi.ccoef[c1][k] * norm_factor(a, L1);
    for (int l = 0; l < gj.kcntr; ++l) {
      const int pair = k * 6 + l;
      if (!keep[pair]) continue;
      const double b = gj.expnt[l];
      const double dl = gj.ccoef[c2][l] * norm_factor(b, L2);
      const double* F = &boys[static_cast<size_t>(pair) * 8];
      for (int t = 0; t < gi.ncart[c1]; ++t) {
        for (int u = 0; u < gj.ncart[c2]; ++u) {
          const double w = gi.cfcart[c1][t] * gj.cfcart[c2][u];
          sum += w * dk * dl *
                 integrals::nuclattint_fast(A, a, gi.lmncart[c1][t], B, b, gj.lmncart[c2][u], C, F);
        }
      }
    }
  }
  return kTwoOverPiThreeHalves * sum;
}

// The rotation kind of a gathered shell of `shltyp` functions: 5, 6, 7 or 0.
int rotation_kind(const integrals::GatheredShell& g, int32_t shltyp) {
  if (g.lmsh[0][0] == 2 && (shltyp == 5 || shltyp == 6)) return shltyp;
  if (g.lmsh[0][0] == 3 && shltyp == 7) return 7;
  return 0;
}

// A nucleus nearer to C than this [angstrom] sits at C.  Grid points, built
// as origin + (i-1) h, meet a nucleus only up to rounding (1e-13 angstrom even
// in boxes of 1000 angstrom), and any grid spacing is far above this.
constexpr double kAtNucleus = 1.0e-8;

// Antiderivative of 1/r in x, y and z: d3F/dxdydz = 1/sqrt(x^2+y^2+z^2) for
// x, y, z >= 0, with the limits of its terms where a coordinate is zero.
double inverse_distance_antiderivative(double x, double y, double z) {
  const double r = std::sqrt(x * x + y * y + z * z);
  double f = 0.0;
  if (y * z > 0.0) f += y * z * std::log(x + r) - 0.5 * x * x * (x > 0.0 ? std::atan(y * z / (x * r)) : 0.0);
  if (x * z > 0.0) f += x * z * std::log(y + r) - 0.5 * y * y * (y > 0.0 ? std::atan(x * z / (y * r)) : 0.0);
  if (x * y > 0.0) f += x * y * std::log(z + r) - 0.5 * z * z * (z > 0.0 ? std::atan(x * y / (z * r)) : 0.0);
  return f;
}

}  // namespace

// Mean of 1/r over the box hx x hy x hz centred on r = 0 (2.3800774/h for a
// cube of edge h): eight times the integral over the octant [0,hx/2] x ...,
// which the antiderivative gives from the corners of that octant.
double cell_mean_inverse_distance(double hx, double hy, double hz) {
  const double a = 0.5 * hx, b = 0.5 * hy, c = 0.5 * hz;
  double octant = 0.0;
  for (int corner = 0; corner < 8; ++corner) {
    const double x = (corner & 1) ? 0.0 : a, y = (corner & 2) ? 0.0 : b, z = (corner & 4) ? 0.0 : c;
    const int zeros = ((corner & 1) != 0) + ((corner & 2) != 0) + ((corner & 4) != 0);
    octant += (zeros % 2 ? -1.0 : 1.0) * inverse_distance_antiderivative(x, y, z);
  }
  return 8.0 * octant / (hx * hy * hz);
}

namespace {

// Zatom(A)/|C - R_A| summed over the nuclei.  A nucleus that sits at C has an
// infinite potential there: a point with no cell (a single point asked for)
// leaves it out, so it gets the potential of all the other charges, the
// potential that nucleus feels; a cube point takes that nucleus' term as its
// mean over the point's grid cell, finite and above the values around it, so
// that the potential's shape on the grid keeps its maximum at the nucleus.
double nuclear_sum(CIVec Zatom, CMat xyz, const double* C, const CubeGrid* cell = nullptr) {
  double v = 0.0;
  for (int64_t A = 1; A <= Zatom.extent(1); ++A) {
    const double dx = C[0] - xyz(1, A), dy = C[1] - xyz(2, A), dz = C[2] - xyz(3, A);
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d >= kAtNucleus)
      v += Zatom(A) / d;
    else if (cell != nullptr && cell->hx > 0.0 && cell->hy > 0.0 && cell->hz > 0.0)
      v += Zatom(A) * cell_mean_inverse_distance(cell->hx, cell->hy, cell->hz);
  }
  return v;
}

// Electron counts of the two spins, nint(tr(P_s S)), half away from zero.
void occupied_counts(int64_t nbas, CMat S, CArr3 rho, int64_t* nocc) {
  for (int s = 1; s <= 2; ++s) {
    double tr = 0.0;
    for (int64_t nu = 1; nu <= nbas; ++nu)
      for (int64_t mu = 1; mu <= nbas; ++mu) tr += rho(mu, nu, s) * S(mu, nu);
    nocc[s - 1] = static_cast<int64_t>(std::lround(tr));
  }
}

double ionization_with_counts(CMat xyz, int64_t nbas, const BasisView& b, CArr3 rho, CMat eorb, CArr3 corb,
                              const int64_t* nocc, const double* r, double* phi) {
  double ra = 0.0, rb = 0.0;
  density(xyz, nbas, b, rho, r, ra, rb, phi);
  double sum = 0.0;
  if (nbas >= 1) {
    for (int s = 1; s <= 2; ++s) {
      for (int64_t j = 1; j <= nocc[s - 1]; ++j) {
        const double psi = combine(xyz, b, corb, static_cast<int32_t>(j), s, r);
        sum += std::fabs(eorb(j, s)) * psi * psi;
      }
    }
  }
  // Where the density vanishes every orbital does too: report 0, not 0/0.
  if (ra + rb == 0.0) return 0.0;
  return sum / (ra + rb);
}

}  // namespace

double nuclearpot(CIVec Zatom, CMat xyz, const double* C) { return nuclear_sum(Zatom, xyz, C); }

void rotetmp(int index, int kind, int32_t count, double* B) {
  const int nnew = kind == 5 ? 5 : kind == 6 ? 6 : 7;   // rows of the table used
  const int nold = kind == 7 ? 10 : 6;                   // Cartesian components
  const int nzero = kind == 5 ? 6 : kind == 6 ? 6 : 10;  // last entry cleared
  const auto M = [kind](int i, int c) { return kind == 7 ? ca2sp_matrix::f(i, c) : ca2sp_matrix::d(i, c); };
  // Element e of the rotated index at position `other` of the other index.
  const auto at = [&](int e, int other) -> double& {
    return index == 1 ? B[(e - 1) + kDim * (other - 1)] : B[(other - 1) + kDim * (e - 1)];
  };
  for (int other = 1; other <= count; ++other) {
    double old[10];
    for (int c = 1; c <= nold; ++c) old[c - 1] = at(c, other);
    for (int i = 1; i <= nnew; ++i) {
      double v = 0.0;
      for (int c = 1; c <= nold; ++c) v += M(i, c) * old[c - 1];
      at(i, other) = v;
    }
    for (int e = nnew + 1; e <= nzero; ++e) at(e, other) = 0.0;
  }
}

void calcespi_sub(CMat xyz, const BasisView& b, double ovlpcut, const double* C, int32_t I, int32_t J,
                  double* out) {
  const integrals::GatheredShell gi = integrals::oneshell(b, I);
  const integrals::GatheredShell gj = integrals::oneshell(b, J);
  const double* A = xyz.ptr(1, b.sh2a(I));
  const double* Bc = xyz.ptr(1, b.sh2a(J));
  const double D2 = (A[0] - Bc[0]) * (A[0] - Bc[0]) + (A[1] - Bc[1]) * (A[1] - Bc[1]) + (A[2] - Bc[2]) * (A[2] - Bc[2]);
  const int32_t nmax = gi.lmsh[gi.type - 1][0] + gj.lmsh[gj.type - 1][0];

  // Boys values F_0..F_nmax of every kept primitive pair, shared by all
  // component pairs.
  std::array<char, 36> keep{};
  std::array<double, 36 * 8> boys{};
  for (int k = 0; k < gi.kcntr; ++k) {
    for (int l = 0; l < gj.kcntr; ++l) {
      const double a = gi.expnt[k], be = gj.expnt[l];
      if (a * be / (a + be) * D2 > ovlpcut) continue;
      keep[k * 6 + l] = 1;
      integrals::makefnutb8(integrals::makeargu(A, a, Bc, be, C), nmax, &boys[static_cast<size_t>(k * 6 + l) * 8]);
    }
  }

  double block[kDim * kDim] = {};
  const auto Bm = [&block](int c1, int c2) -> double& { return block[(c1 - 1) + kDim * (c2 - 1)]; };
  for (int c2 = 1; c2 <= gj.type; ++c2)
    for (int c1 = (I == J ? c2 : 1); c1 <= gi.type; ++c1)
      Bm(c1, c2) = component_integral(gi, c1 - 1, A, gj, c2 - 1, Bc, C, keep, boys);
  if (I == J)
    for (int c2 = 1; c2 <= gj.type; ++c2)
      for (int c1 = c2 + 1; c1 <= gi.type; ++c1) Bm(c2, c1) = Bm(c1, c2);

  if (const int kind = rotation_kind(gi, b.shltyp(I)); kind != 0) rotetmp(1, kind, gj.type, block);
  if (const int kind = rotation_kind(gj, b.shltyp(J)); kind != 0) rotetmp(2, kind, gi.type, block);
  for (int bb = 1; bb <= 7; ++bb)
    for (int a = 1; a <= 7; ++a) out[(a - 1) + 7 * (bb - 1)] = Bm(a, bb);
}

void calcespi(CMat xyz, const BasisView& b, const ShellPairs& pairs, double ovlpcut, const double* C, Mat espi) {
  std::fill(espi.data(), espi.data() + espi.size(), 0.0);
  double out[49];
  for (int32_t p = 1; p <= pairs.NofShPair; ++p) {
    const int32_t I = pairs.tu(1, pairs.shpairlist(p));
    const int32_t J = pairs.tu(2, pairs.shpairlist(p));
    calcespi_sub(xyz, b, ovlpcut, C, I, J, out);
    for (int32_t bb = 1; bb <= b.shltyp(J); ++bb) {
      const int32_t nu = b.tp2pp(bb, J);
      for (int32_t a = (I == J ? bb : 1); a <= b.shltyp(I); ++a) {
        const int32_t mu = b.tp2pp(a, I);
        espi(mu, nu) = espi(nu, mu) = out[(a - 1) + 7 * (bb - 1)];
      }
    }
  }
}

void plot_po(CIVec Zatom, CMat xyz, int64_t nbas, const BasisView& b, const ShellPairs& pairs, double ovlpcut,
             CArr3 rho, const CubeGrid& g, double* v) {
  for_each_point_with_scratch(g, nbas * nbas, [&](const double* C, int64_t at, double* scratch) {
    const Mat espi(scratch, nbas, nbas);
    calcespi(xyz, b, pairs, ovlpcut, C, espi);
    double ve = 0.0;
    for (int64_t nu = 1; nu <= nbas; ++nu)
      for (int64_t mu = 1; mu <= nbas; ++mu) ve -= (rho(mu, nu, 1) + rho(mu, nu, 2)) * espi(mu, nu);
    v[at] = nuclear_sum(Zatom, xyz, C, &g) + ve;
  });
}

double ionization(CMat xyz, int64_t nbas, const BasisView& b, CMat S, CArr3 rho, CMat eorb, CArr3 corb,
                  const double* r) {
  int64_t nocc[2] = {0, 0};
  occupied_counts(nbas, S, rho, nocc);
  std::vector<double> phi(static_cast<size_t>(nbas > 0 ? nbas : 1));
  return ionization_with_counts(xyz, nbas, b, rho, eorb, corb, nocc, r, phi.data());
}

void plot_io(CMat xyz, int64_t nbas, const BasisView& b, CMat S, CArr3 rho, CMat eorb, CArr3 corb,
             const CubeGrid& g, double* v) {
  // The counts are the same at every point: taken once.
  int64_t nocc[2] = {0, 0};
  occupied_counts(nbas, S, rho, nocc);
  for_each_point_with_scratch(g, nbas, [&](const double* r, int64_t at, double* phi) {
    v[at] = ionization_with_counts(xyz, nbas, b, rho, eorb, corb, nocc, r, phi);
  });
}

}  // namespace output
