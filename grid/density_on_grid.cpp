// Spin densities and their gradients at the points, from the lower triangles
// of the density matrices:
//   rho_s = sum_ij P^s_ij phi_i phi_j,  grad rho_s = 2 sum_ij P^s_ij phi_j grad phi_i,
// with P^s_ij = rho(max(i,j), min(i,j), s).  Per block of points the
// product T = P phi is formed once per spin over the functions active there.
#include <vector>

#include "foundation/teams.hpp"
#include "grid/point_blocks.hpp"
#include "grid/xc_integration.h"
#include "grid/xc_integration.hpp"

namespace grid {

void list_density(int32_t nbas, foundation::CArr3 rho, int64_t ngrid, foundation::CArr3 baslist,
                  foundation::Mat srho) {
  const int64_t nblocks = detail::block_count(ngrid);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    detail::BlockFunctions bf;
    std::vector<double> pc, t;
#pragma omp for schedule(static)
    for (int64_t b = 0; b < nblocks; ++b) {
      const detail::Block blk = detail::block(b, ngrid);
      bf.load(baslist, nbas, blk);
      const int64_t na = static_cast<int64_t>(bf.active.size());
      pc.resize(static_cast<size_t>(na * na));
      t.resize(static_cast<size_t>(na));
      for (int64_t p = blk.first; p <= blk.last; ++p)
        for (int c = 1; c <= 8; ++c) srho(c, p) = 0.0;
      for (int s = 1; s <= 2; ++s) {
        for (int64_t a = 0; a < na; ++a)
          for (int64_t c = 0; c < na; ++c) {
            const int32_t i = bf.active[a], j = bf.active[c];
            pc[a * na + c] = i >= j ? rho(i, j, s) : rho(j, i, s);
          }
        for (int64_t p = 0; p < blk.size(); ++p) {
          const double* f = &bf.f[p * na * 4];
          for (int64_t a = 0; a < na; ++a) {
            const double* row = &pc[a * na];
            double sum = 0.0;
            for (int64_t c = 0; c < na; ++c) sum += row[c] * f[4 * c];
            t[a] = sum;
          }
          double r = 0.0, gx = 0.0, gy = 0.0, gz = 0.0;
          for (int64_t a = 0; a < na; ++a) {
            r += f[4 * a] * t[a];
            gx += f[4 * a + 1] * t[a];
            gy += f[4 * a + 2] * t[a];
            gz += f[4 * a + 3] * t[a];
          }
          const int64_t g = blk.first + p;
          const int off = s == 1 ? 3 : 6;
          srho(s, g) = r;
          srho(off, g) = 2.0 * gx;
          srho(off + 1, g) = 2.0 * gy;
          srho(off + 2, g) = 2.0 * gz;
        }
      }
    }
  }
}

double integmain(int64_t n, const double* f, const double* w) {
  double acc = 0.0;
  for (int64_t i = 0; i < n; ++i) acc += f[i] * w[i];
  return acc;
}

void intg_density(int64_t ngrid, foundation::CVec wght, foundation::CMat srho, double* nelgrid) {
  std::vector<double> integ1(static_cast<size_t>(ngrid > 0 ? ngrid : 0)), integ2(integ1.size());
  for (int64_t p = 1; p <= ngrid; ++p) {
    integ1[p - 1] = srho(1, p);
    integ2[p - 1] = srho(2, p);
  }
  double n1 = 0.0, n2 = 0.0;
#pragma omp parallel sections num_threads(foundation::team(foundation::kCountTeam))
  {
#pragma omp section
    n1 = integmain(ngrid, integ1.data(), wght.data());
#pragma omp section
    n2 = integmain(ngrid, integ2.data(), wght.data());
  }
  nelgrid[0] = n1;
  nelgrid[1] = n2;
  nelgrid[2] = n1 + n2;
}

}  // namespace grid

extern "C" {

void list_density(const int32_t* nbas_, const double* rho_, const int32_t* ngrid_, const double* baslist_,
                  double* srho_) {
  const int32_t nbas = *nbas_ > 0 ? *nbas_ : 0;
  const int64_t ngrid = *ngrid_ > 0 ? *ngrid_ : 0;
  grid::list_density(nbas, foundation::CArr3(rho_, nbas, nbas, 2),       // in (nbas,nbas,2)
                     ngrid, foundation::CArr3(baslist_, 4, ngrid, nbas),  // in (4,ngrid,nbas)
                     foundation::Mat(srho_, 8, ngrid));                   // out (8,ngrid)
}

void intg_density(const int32_t* ngrid_, const double* wght_, const double* srho_, double* nelgrid) {
  const int64_t ngrid = *ngrid_ > 0 ? *ngrid_ : 0;
  grid::intg_density(ngrid, foundation::CVec(wght_, ngrid),  // in (ngrid)
                     foundation::CMat(srho_, 8, ngrid),       // in (8,ngrid)
                     nelgrid);                                // out (3)
}

void integmain(const int32_t* n, const double* f, const double* w, double* s) { *s = grid::integmain(*n, f, w); }

}  // extern "C"
