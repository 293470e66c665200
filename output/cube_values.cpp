// Orbitals and spin densities at points and on the cube grid.
#include "output/cube_values.hpp"

#include <vector>

#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "integrals/gaussians_at_points.hpp"
#include "output/cube_grid_loop.hpp"

namespace output {

using foundation::CArr3;
using foundation::CMat;

// Evaluates contracted Gaussian basis functions at a point and turns them into orbital values and
// spin densities. The density path first fills a caller's phi buffer, then contracts it with each
// spin's matrix; combine adds primitives straight into one orbital value and needs no buffer. The
// grid routines run these per point inside the thread team and store at the offset the loop
// supplies. Matrix indices start at 1, phi and v at 0.
void basis_values(CMat xyz, const BasisView& b, const double* r, double* phi) {
  for (int64_t I = 1; I <= b.nshell; ++I) {
    const double* R = xyz.ptr(1, b.sh2a(I));
    for (int32_t a = 1; a <= b.shltyp(I); ++a) {
      double value = 0.0;
      for (int32_t k = 1; k <= b.kcntr(I); ++k)
        value += b.ccoef(k, a, I) * integrals::pgf(b.lmsh(1, a, I), b.lmsh(2, a, I), b.expnt(k, I), R, r);
      phi[b.tp2pp(a, I) - 1] = value;
    }
  }
}

double combine(CMat xyz, const BasisView& b, CArr3 corb, int32_t j, int32_t s, const double* r) {
  double psi = 0.0;
  for (int64_t I = 1; I <= b.nshell; ++I) {
    const double* R = xyz.ptr(1, b.sh2a(I));
    for (int32_t a = 1; a <= b.shltyp(I); ++a) {
      const double c = corb(b.tp2pp(a, I), j, s);
      for (int32_t k = 1; k <= b.kcntr(I); ++k)
        psi += c * b.ccoef(k, a, I) * integrals::pgf(b.lmsh(1, a, I), b.lmsh(2, a, I), b.expnt(k, I), R, r);
    }
  }
  return psi;
}

// phi is scratch for at least nbas doubles, overwritten on each call, so concurrent callers need
// separate buffers.
void density(CMat xyz, int64_t nbas, const BasisView& b, CArr3 rho, const double* r, double& ra, double& rb,
             double* phi) {
  ra = rb = 0.0;
  if (nbas < 1) return;
  basis_values(xyz, b, r, phi);
  // phi^T P phi from the diagonal and the lower triangle of each spin.
  for (int64_t nu = 1; nu <= nbas; ++nu) {
    const double pn = phi[nu - 1];
    // Each term this column adds carries the factor pn, so skipping it loses nothing.
    if (pn == 0.0) continue;
    ra += rho(nu, nu, 1) * pn * pn;
    rb += rho(nu, nu, 2) * pn * pn;
    double sa = 0.0, sb = 0.0;
    for (int64_t mu = nu + 1; mu <= nbas; ++mu) {
      sa += rho(mu, nu, 1) * phi[mu - 1];
      sb += rho(mu, nu, 2) * phi[mu - 1];
    }
    // The factor 2 stands for the unread upper triangle, so P must be symmetric. With P11 = P22 =
    // 1, P21 = 0.5 and phi = (1, 2), column 1 gives 1 + 2 and column 2 gives 4, total 7.
    ra += 2.0 * sa * pn;
    rb += 2.0 * sb * pn;
  }
}

void density(CMat xyz, int64_t nbas, const BasisView& b, CArr3 rho, const double* r, double& ra, double& rb) {
  // With nbas below 1 the buffer is empty, and density returns before touching it.
  std::vector<double> phi(static_cast<size_t>(nbas > 0 ? nbas : 0));
  density(xyz, nbas, b, rho, r, ra, rb, phi.data());
}

void spin_density(CMat xyz, int64_t nbas, const BasisView& b, CArr3 rho, foundation::Vec spinnuc) {
  for (int64_t A = 1; A <= spinnuc.extent(1); ++A) {
    double ra = 0.0, rb = 0.0;
    density(xyz, nbas, b, rho, xyz.ptr(1, A), ra, rb);
    spinnuc(A) = ra - rb;
  }
}

void plot_mo(CMat xyz, const BasisView& b, CArr3 corb, int32_t j, int32_t s, int32_t type, const CubeGrid& g,
             double* v) {
  // Checked before the team starts: the same stop as at the first point.
  if (type != 1 && type != 2 && g.points() > 0) foundation::stop(" Wrong type in plotMO");
  for_each_point(g, [&](const double* r, int64_t at) {
    const double psi = combine(xyz, b, corb, j, s, r);
    v[at] = type == 1 ? psi : psi * psi;
  });
}

void plot_dn(CMat xyz, int64_t nbas, const BasisView& b, CArr3 rho, const CubeGrid& g, double* v) {
  // v holds four consecutive blocks of this length: total, spin difference, first spin, second
  // spin. On a 2x3x4 grid, at = 5 writes 5, 29, 53 and 77.
  const int64_t plane = g.points();
  for_each_point_with_scratch(g, nbas, [&](const double* r, int64_t at, double* phi) {
    double ra = 0.0, rb = 0.0;
    density(xyz, nbas, b, rho, r, ra, rb, phi);
    v[at] = ra + rb;
    v[at + plane] = ra - rb;
    v[at + 2 * plane] = ra;
    v[at + 3 * plane] = rb;
  });
}

}  // namespace output
