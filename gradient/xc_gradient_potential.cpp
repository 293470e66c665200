// Potential term of the exchange-correlation gradient: the change of E_xc when
// the basis functions of atom A move, points and weights fixed.  With
// rho_s(r) = sum_mu,nu P_s(mu,nu) chi_mu chi_nu and d chi_mu/dR_A = -grad chi_mu
// for mu on A,
//   d rho_s/dR_A,c      = -2 X_s,c,
//   d grad rho_s/dR_A,c = -2 Y_s,c,
// so dF/dR_A,c = sum_s F_rho_s (-2 X_s,c) + (2 F_gamma_ss grad rho_s
// + F_gamma_ab grad rho_s') . (-2 Y_s,c).
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "gradient/xc_gradient.hpp"
#include "integrals/gaussians_at_points.hpp"

namespace gradient {

grid::XcRoutines xc_routines_or_stop(foundation::CField dfname, std::string_view routine) {
  const grid::XcRoutines r = grid::select_functional(dfname.view());
  if (r.v == nullptr || r.e == nullptr)
    foundation::stop(" Wrong DFname in " + std::string(routine) +
                     ".\n  DFname = {SVWN,SPL,SGL,BLYP,B3LYP,BOP,B1OP,PFOP,OP}");
  return r;
}

void calcpxpy(const int32_t* shells, const double* RA, const grid::ShellsOnAtoms& s, foundation::CIMat shpairflag,
              foundation::CArr3 rho, const double* r, const double* bas, int64_t fstride, double* pxpy, double* px) {
  for (int i = 0; i < 18; ++i) pxpy[i] = 0.0;
  for (int i = 0; i < 6; ++i) px[i] = 0.0;
  const double* P0 = rho.data();
  const int64_t n = rho.extent(1), nn = n * rho.extent(2);
  for (int32_t i = shells[0]; i <= shells[1]; ++i) {
    if (s.shltyp(i) <= 0) continue;
    for (int32_t j = 1; j <= s.shltyp(i); ++j) {
      const int32_t mu = s.tp2pp(j, i);
      // Second derivatives h(c,k) of chi_mu from its primitives.
      double h[9] = {};
      const int32_t lq = s.lmsh(1, j, i), mq = s.lmsh(2, j, i);
      const double* exponents = s.expnt.ptr(1, i);
      const double* coefficients = s.ccoef.ptr(1, j, i);
      for (int32_t k = 0; k < s.kcntr(i); ++k) {
        double d2[9];
        integrals::djdipgf(lq, mq, exponents[k], RA, r, d2);
        for (int e = 0; e < 9; ++e) h[e] += coefficients[k] * d2[e];
      }
      // chi_mu's gradient and second derivatives carry every term: far from A
      // (past the primitives' cutoff) they are exact zeros and so is the sum.
      const double* bm = bas + fstride * (mu - 1);
      bool vanishes = bm[1] == 0.0 && bm[2] == 0.0 && bm[3] == 0.0;
      for (int e = 0; e < 9; ++e) vanishes = vanishes && h[e] == 0.0;
      if (vanishes) continue;
      // Partner sums q_s = sum_nu P_s(nu,mu) chi_nu and t_s,k = sum_nu P_s(nu,mu) d_k chi_nu,
      // through raw offsets: this loop is the term's hot spot.
      double qa = 0.0, xa = 0.0, ya = 0.0, za = 0.0, qb = 0.0, xb = 0.0, yb = 0.0, zb = 0.0;
      const int32_t* flags = shpairflag.ptr(1, i);
      for (int32_t m = 1; m <= s.nshell; ++m) {
        if (flags[m - 1] != 1) continue;
        const int32_t* partners = s.tp2pp.ptr(1, m);
        for (int32_t l = 0; l < s.shltyp(m); ++l) {
          const int32_t nu = partners[l];
          const double* bn = bas + fstride * (nu - 1);
          const double* P = P0 + (nu >= mu ? (nu - 1) + n * (mu - 1) : (mu - 1) + n * (nu - 1));
          const double Pa = P[0], Pb = P[nn];
          qa += Pa * bn[0];
          xa += Pa * bn[1];
          ya += Pa * bn[2];
          za += Pa * bn[3];
          qb += Pb * bn[0];
          xb += Pb * bn[1];
          yb += Pb * bn[2];
          zb += Pb * bn[3];
        }
      }
      const double q[2] = {qa, qb}, t[2][3] = {{xa, ya, za}, {xb, yb, zb}};
      for (int sp = 0; sp < 2; ++sp)
        for (int c = 0; c < 3; ++c) {
          px[c + 3 * sp] += q[sp] * bm[1 + c];
          for (int k = 0; k < 3; ++k) pxpy[c + 3 * k + 9 * sp] += q[sp] * h[k + 3 * c] + t[sp][k] * bm[1 + c];
        }
    }
  }
}

namespace {

// The integrand (-2)(A1 + A2) of the three components at one point from the
// functional's derivatives v, calcpxpy's pxpy and px and the densities rho8.
void potential_integrand(const double* v, const double* pxpy, const double* px, const double* rho8, double* integ) {
  for (int c = 0; c < 3; ++c) {
    double ga_ya = 0.0, gb_ya = 0.0, gb_yb = 0.0, ga_yb = 0.0;  // grad rho_s . Y_s',c
    for (int k = 0; k < 3; ++k) {
      const double ya = pxpy[c + 3 * k], yb = pxpy[c + 3 * k + 9];
      ga_ya += rho8[2 + k] * ya;
      gb_ya += rho8[5 + k] * ya;
      gb_yb += rho8[5 + k] * yb;
      ga_yb += rho8[2 + k] * yb;
    }
    const double a1 = v[0] * px[c] + (2.0 * v[2]) * ga_ya + v[4] * gb_ya;
    const double a2 = v[1] * px[c + 3] + (2.0 * v[3]) * gb_yb + v[4] * ga_yb;
    integ[c] = -2.0 * a1 - 2.0 * a2;
  }
}

// Points whose basis values an evaluated source lists at a time (these
// point-by-point routines read every function at a point); a multiple of the
// points that grid::list_basis evaluates together, so the values are those
// of the whole grid.
constexpr int64_t kPointChunk = 4096;

}  // namespace

Triple gradexc_sub(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CIMat a2sh, foundation::CIMat shpairflag,
                   const XcGridDensity& d, grid::VxcRoutine vxcfn, double xfrac) {
  const int64_t ngrid = d.ngrid > 0 && s.nbas > 0 ? d.ngrid : 0;
  std::vector<double> integ1(ngrid), integ2(ngrid), integ3(ngrid);
  const int32_t shells[2] = {a2sh(1, iatom), a2sh(2, iatom)};
  const double RA[3] = {s.xyz(1, iatom), s.xyz(2, iatom), s.xyz(3, iatom)};
  // A caller's array is read in one piece, an evaluated one listed piece by
  // piece.
  const bool whole = d.baslist.caller_array();
  const int64_t piece = whole ? ngrid : std::min(ngrid, kPointChunk);
  std::vector<double> listed(whole ? 0 : static_cast<size_t>(4 * piece * s.nbas));
  for (int64_t first = 1; first <= ngrid; first += piece) {
    const int64_t m = std::min(piece, ngrid - first + 1);
    if (!whole)
      grid::list_basis(s, m, foundation::CMat(d.sxyz.ptr(1, first), 3, m),
                       foundation::Arr3(listed.data(), 4, m, s.nbas));
    const foundation::CArr3 bas = whole ? d.baslist.values() : foundation::CArr3(listed.data(), 4, m, s.nbas);
    const int64_t fstride = 4 * (whole ? ngrid : m);
#pragma omp parallel for schedule(static) num_threads(foundation::team(foundation::kTeam))
    for (int64_t p = first; p < first + m; ++p) {
      double v[5], pxpy[18], px[6];
      vxcfn(d.srho.ptr(1, p), &xfrac, v);
      calcpxpy(shells, RA, s, shpairflag, d.rho, d.sxyz.ptr(1, p), bas.ptr(1, p - first + 1, 1), fstride, pxpy, px);
      double integ[3];
      potential_integrand(v, pxpy, px, d.srho.ptr(1, p), integ);
      integ1[p - 1] = integ[0];
      integ2[p - 1] = integ[1];
      integ3[p - 1] = integ[2];
    }
  }
  // Three sums of ngrid products: less than a team would cost to wake.
  return {grid::integmain(ngrid, integ1.data(), d.wght.data()), grid::integmain(ngrid, integ2.data(), d.wght.data()),
          grid::integmain(ngrid, integ3.data(), d.wght.data())};
}

Triple gradexchcorr(int32_t iatom, const grid::ShellsOnAtoms& s, foundation::CIMat a2sh,
                    foundation::CIMat shpairflag, const XcGridDensity& d, foundation::CField dfname, double xfrac) {
  const grid::XcRoutines r = xc_routines_or_stop(dfname, "gradEXchCorr");
  return gradexc_sub(iatom, s, a2sh, shpairflag, d, r.v, xfrac);
}

}  // namespace gradient
