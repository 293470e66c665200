// Nuclear derivatives of the fuzzy-cell weights at fixed points:
//   t(mu) = s'(mu)/s(mu) = -27 (1-p2^2)(1-p1^2)(1-mu^2) / (16 s),
//   grad_A P_A = P_A sum_{j!=A} t(mu_Aj) grad_A mu_Aj,
//   grad_A P_B = -P_B t(mu_BA) grad_A mu_AB   (B != A),
//   grad_A w_B = grad_A P_B / Ptot - P_B grad_A Ptot / Ptot^2.
#include <cmath>

#include "foundation/host_arguments.hpp"
#include "foundation/teams.hpp"
#include "grid/molecular_grid.h"
#include "grid/molecular_grid.hpp"

namespace grid {

using foundation::CMat;

// Logarithmic derivative of the cell switch s, which falls from 1 at mu = -1 to 0 at mu = 1.
// Dividing by s here lets callers multiply by the whole cell function instead of rebuilding the
// product without one factor. At mu = 0, p1 = p2 = 0 and s = 1/2, so t = -27/8 = -3.375.
double tmu(double mu) {
  const double p1 = (3.0 - mu * mu) * (mu / 2.0);
  const double p2 = (3.0 - p1 * p1) * (p1 / 2.0);
  const double s = (1.0 - (p2 / 2.0) * (3.0 - p2 * p2)) / 2.0;
  // At mu = 1 both p1 and p2 are 1, so s and the numerator vanish together; s also rounds to zero
  // slightly below that. Without this line the quotient would be NaN or infinite and would spread
  // through every sum it enters.
  if (s == 0.0) return 0.0;
  return -(((1.0 - p2 * p2) * 27.0 * (1.0 - p1 * p1)) * (1.0 - mu * mu)) / (s * 16.0);
}

// Gradient of mu_ab = (da - db)/rab with respect to nucleus a, with r and nucleus b held still, so
// the order of a and b matters. Both da and rab are divisors: r must lie off nucleus a, and the
// two nuclei must be apart.
Point gradmu(CMat xyz, int a, int b, const Point& r) {
  double da = 0.0, db = 0.0, rab = 0.0;
  for (int c = 1; c <= 3; ++c) {
    da += (xyz(c, a) - r[c - 1]) * (xyz(c, a) - r[c - 1]);
    db += (xyz(c, b) - r[c - 1]) * (xyz(c, b) - r[c - 1]);
    rab += (xyz(c, a) - xyz(c, b)) * (xyz(c, a) - xyz(c, b));
  }
  da = std::sqrt(da), db = std::sqrt(db), rab = std::sqrt(rab);
  // c1 carries the change of da and c2 that of 1/rab. With a at x = 0, b at x = 2 and r at x = 1,
  // da = db = 1 and rab = 2, so c1 = 0.5, c2 = 0 and g[0] = -0.5.
  const double c1 = 1.0 / (da * rab);
  const double c2 = (da - db) / (rab * rab * rab);
  Point g;
  for (int c = 1; c <= 3; ++c) g[c - 1] = (xyz(c, a) - r[c - 1]) * c1 - (xyz(c, a) - xyz(c, b)) * c2;
  return g;
}

// Moving nucleus a changes every factor of its own cell function, hence the sum over all other
// atoms. With a single atom the sum is empty and the gradient zero.
Point gradapa(int a, int natom, CMat xyz, const Point& r) {
  Point sum = {0.0, 0.0, 0.0};
  for (int j = 1; j <= natom; ++j) {
    if (j == a) continue;
    const double t = tmu(muab(xyz, a, j, r));
    const Point m = gradmu(xyz, a, j, r);
    for (int c = 0; c < 3; ++c) sum[c] += t * m[c];
  }
  const double pa = funcp(natom, xyz, a, r);
  for (double& s : sum) s *= pa;
  return sum;
}

// Needs a != b; gradfuzzy sends the equal case to gradapa. Only the factor in mu_ba depends on
// nucleus a, so one term suffices.
Point gradbpa(int a, int natom, CMat xyz, int b, const Point& r) {
  double t = tmu(muab(xyz, b, a, r));
  if (natom >= 1) t *= funcp(natom, xyz, b, r);
  const Point m = gradmu(xyz, a, b, r);
  // The minus sign arises because t is taken at mu_ba while m is the gradient of mu_ab = -mu_ba.
  return {-t * m[0], -t * m[1], -t * m[2]};
}

Point gradfuzzy(int a, int natom, CMat xyz, int b, const Point& r) {
  const double pb = funcp(natom, xyz, b, r);
  const double c0 = 1.0 / funcz(natom, xyz, r);
  const double c1 = c0 * (c0 * pb);
  const Point d = b == a ? gradapa(a, natom, xyz, r) : gradbpa(a, natom, xyz, b, r);
  // gtot becomes the gradient of the normalising sum: first the moved atom's own cell, then in the
  // loop the other cells, each with the same term and sign as in gradbpa.
  Point gtot = gradapa(a, natom, xyz, r);
  for (int k = 1; k <= natom; ++k) {
    if (k == a) continue;
    const double tk = tmu(muab(xyz, k, a, r));
    const double pk = funcp(natom, xyz, k, r);
    const Point m = gradmu(xyz, a, k, r);
    for (int c = 0; c < 3; ++c) gtot[c] = gtot[c] - (pk * tk) * m[c];
  }
  Point g;
  for (int c = 0; c < 3; ++c) g[c] = d[c] * c0 - c1 * gtot[c];
  return g;
}

// Threads share gx, gy and gz without locking, so the atoms' blocks of points must not overlap.
// Entries outside these blocks keep their old values.
void gradweight(int iatom, const AtomicGrids& g, foundation::Vec gx, foundation::Vec gy, foundation::Vec gz) {
#pragma omp parallel for schedule(static) num_threads(foundation::team(foundation::kTeam))
  for (int b = 1; b <= g.natom; ++b) {
    const int k = g.kind(b);
    for (int p = 1; p <= g.nsmplpt(b); ++p) {
      // naccmpt(b) counts the entries before atom b's block: with 50 there, p = 1 goes to entry
      // 51.
      const int64_t pt = static_cast<int64_t>(g.naccmpt(b)) + p;
      // The stored points are offsets shared by all atoms of a kind, so the nucleus is added to
      // get the position in space.
      const Point r = {g.sxyzpt(1, p, k) + g.xyz(1, b), g.sxyzpt(2, p, k) + g.xyz(2, b),
                       g.sxyzpt(3, p, k) + g.xyz(3, b)};
      const Point d = gradfuzzy(iatom, g.natom, g.xyz, b, r);
      gx(pt) = g.wghtpt(p, k) * d[0];
      gy(pt) = g.wghtpt(p, k) * d[1];
      gz(pt) = g.wghtpt(p, k) * d[2];
    }
  }
}

}  // namespace grid

namespace {

void put(const grid::Point& v, double* g) {
  g[0] = v[0], g[1] = v[1], g[2] = v[2];
}

}  // namespace

extern "C" {

void gradweight(const int32_t* iatom, const int32_t* natom_, const double* xyz_, const int32_t* nkind_,
                const int32_t* kind_, const int32_t* npmax_, const double* sxyzpt_, const double* wghtpt_,
                const int32_t* nsmplpt_, const int32_t* naccmpt_, const int32_t* ngrid_, double* gx_, double* gy_,
                double* gz_) {
  // The counts come first because they bound the index checks and give the views their extents.
  const int64_t na = foundation::count_arg<"natom">(natom_);
  const int32_t nkind = foundation::count_arg<"nkind">(nkind_), npmax = foundation::count_arg<"npmax">(npmax_),
                ngrid = foundation::count_arg<"ngrid">(ngrid_);  // dimensions: every atom's points lie inside
  foundation::index_entries<"kind">(foundation::CIVec(kind_, na), nkind);
  foundation::block_sizes<"nsmplpt">(foundation::CIVec(nsmplpt_, na), npmax);
  foundation::block_offsets<"naccmpt", "ngrid">(foundation::CIVec(nsmplpt_, na), foundation::CIVec(naccmpt_, na),
                                                ngrid);
  const grid::AtomicGrids g{static_cast<int32_t>(na),
                            foundation::CMat(xyz_, 3, na),                // in (3,natom)
                            foundation::CIVec(kind_, na),                 // in (natom)
                            foundation::CArr3(sxyzpt_, 3, npmax, nkind),  // in (3,npmax,nkind)
                            foundation::CMat(wghtpt_, npmax, nkind),      // in (npmax,nkind)
                            foundation::CIVec(nsmplpt_, na),              // in (natom)
                            foundation::CIVec(naccmpt_, na)};             // in (natom)
  grid::gradweight(foundation::index_arg<"iatom">(iatom, na), g, foundation::Vec(gx_, ngrid),
                   foundation::Vec(gy_, ngrid), foundation::Vec(gz_, ngrid));  // out (ngrid) each
}

void gradfuzzy(const int32_t* a, const int32_t* natom, const double* xyz, const int32_t* b, const double* r,
               double* g) {
  const int32_t n = foundation::count_arg<"natom">(natom);
  // r is copied into a Point and the result is returned by value before put writes it, so g may
  // overlap r.
  put(grid::gradfuzzy(foundation::index_arg<"a">(a, n), n, foundation::CMat(xyz, 3, n),
                      foundation::index_arg<"b">(b, n), {r[0], r[1], r[2]}),
      g);
}

void gradapa(const int32_t* a, const int32_t* natom, const double* xyz, const double* r, double* g) {
  const int32_t n = foundation::count_arg<"natom">(natom);
  put(grid::gradapa(foundation::index_arg<"a">(a, n), n, foundation::CMat(xyz, 3, n), {r[0], r[1], r[2]}), g);
}

void gradbpa(const int32_t* a, const int32_t* natom, const double* xyz, const int32_t* b, const double* r,
             double* g) {
  const int32_t n = foundation::count_arg<"natom">(natom);
  put(grid::gradbpa(foundation::index_arg<"a">(a, n), n, foundation::CMat(xyz, 3, n), foundation::index_arg<"b">(b, n),
                    {r[0], r[1], r[2]}),
      g);
}

// natom is read only as the extent of xyz(3,natom) that binds a and b.
void gradmu(const int32_t* a, const int32_t* natom, const double* xyz, const int32_t* b, const double* r,
            double* g) {
  const int32_t n = foundation::given_count_arg<"natom">(natom);
  const int32_t i = foundation::index_arg<"a">(a, n), j = foundation::index_arg<"b">(b, n);
  put(grid::gradmu(foundation::CMat(xyz, 3, n), i, j, {r[0], r[1], r[2]}), g);
}

double tmu(const double* mu) { return grid::tmu(*mu); }

}  // extern "C"
