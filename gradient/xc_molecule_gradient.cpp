#include "gradient/xc_molecule_gradient.hpp"

#include <algorithm>
#include <vector>

#include "foundation/teams.hpp"
#include "grid/cell_partition.hpp"
#include "grid/point_blocks.hpp"
#include "integrals/gaussians_at_points.hpp"

namespace gradient {
namespace {

using grid::detail::at_least;
using grid::detail::Block;
using grid::detail::BlockFunctions;

constexpr double kStep = 1e-5, kDivisor = 2e-5;  // angstrom, the grid-motion differences of gradgrexc_sub

// Points first..last (1-based, at most one block) of one atom's grid.
struct Task {
  int32_t atom;
  int64_t first, last;
};

// What every thread reads.
struct Shared {
  const grid::ShellsOnAtoms& s;
  foundation::CIMat shpairflag;
  const grid::AtomicGrids& grids;
  const XcGridDensity& d;
  grid::XcRoutines r;
  double xfrac;
  int nspin;                           // 1 when the two spin densities are equal
  std::vector<int32_t> shell_of;       // the shell of each basis function
  std::vector<int32_t> slot_of;        // its slot in the shell
  std::vector<double> reach;           // grid::detail::shell_reach
  grid::CellGeometry cells;
};

class Worker {
 public:
  explicit Worker(const Shared& in)
      : in_(in), cells_(in.cells), pot(3 * int64_t{in.grids.natom}, 0.0), wgt(pot.size(), 0.0) {}

  void potential(const Block& blk);
  void weight(const Task& t);
  Triple motion(const Task& t);

  std::vector<double> pot, wgt;  // (3,natom) sums of this thread

 private:
  void directional_second_derivatives(const Block& blk, const double* coef, int nsp);

  const Shared& in_;
  grid::CellPartition cells_;
  BlockFunctions bf_;
  grid::detail::DensityScratch dens_;
  std::vector<double> coef_, pm_, rhs_, qu_, hx_, value_, srho8_, pts_;
};

// hx_((s*na + a)*3 + c)*np + p) = X_s(p) . grad d_c phi_a(p), the second
// derivatives of each active function from its primitives (as calcpxpy).
void Worker::directional_second_derivatives(const Block& blk, const double* coef, int nsp) {
  const grid::ShellsOnAtoms& s = in_.s;
  const int64_t na = static_cast<int64_t>(bf_.active.size()), np = bf_.np;
  double* hx = at_least(hx_, nsp * na * 3 * np);
  for (int64_t a = 0; a < na; ++a) {
    const int32_t mu = bf_.active[a], q = in_.shell_of[mu - 1], j = in_.slot_of[mu - 1];
    const int32_t atom = s.sh2a(q), lq = s.lmsh(1, j, q), mq = s.lmsh(2, j, q);
    const double RA[3] = {s.xyz(1, atom), s.xyz(2, atom), s.xyz(3, atom)};
    const double* exponents = s.expnt.ptr(1, q);
    const double* coefficients = s.ccoef.ptr(1, j, q);
    for (int64_t p = 0; p < np; ++p) {
      double h[9] = {};
      for (int32_t k = 0; k < s.kcntr(q); ++k) {
        double d2[9];
        integrals::djdipgf(lq, mq, exponents[k], RA, in_.d.sxyz.ptr(1, blk.first + p), d2);
        for (int e = 0; e < 9; ++e) h[e] += coefficients[k] * d2[e];
      }
      for (int sp = 0; sp < nsp; ++sp) {
        const double* x = &coef[8 * p + 2 + 3 * sp];
        for (int c = 0; c < 3; ++c)
          hx[((sp * na + a) * 3 + c) * np + p] = x[0] * h[3 * c] + x[1] * h[1 + 3 * c] + x[2] * h[2 + 3 * c];
      }
    }
  }
}

void Worker::potential(const Block& blk) {
  const grid::ShellsOnAtoms& s = in_.s;
  bf_.load(in_.d.baslist, s.nbas, blk);
  const int64_t na = static_cast<int64_t>(bf_.active.size()), np = blk.size();
  if (na == 0) return;
  double* k = at_least(coef_, 8 * np);
  grid::detail::point_coefficients(in_.r.v, in_.xfrac, in_.d.wght, in_.d.srho, blk, k);
  // A closed shell: the beta sums are the alpha sums.
  const bool one_spin = in_.nspin == 1 && grid::detail::same_spins(k, np);
  const int nsp = one_spin ? 1 : 2;
  directional_second_derivatives(blk, k, nsp);
  double *pm = at_least(pm_, na * na), *rhs = at_least(rhs_, na * 2 * np), *qu = at_least(qu_, na * 2 * np);
  for (int sp = 0; sp < nsp; ++sp) {
    // P_s(nu,mu) of flagged shell pairs; rows nu of [phi | X_s . grad phi].
    for (int64_t c = 0; c < na; ++c) {
      const int32_t nu = bf_.active[c];
      for (int64_t a = 0; a < na; ++a) {
        const int32_t mu = bf_.active[a];
        const bool flagged = in_.shpairflag(in_.shell_of[nu - 1], in_.shell_of[mu - 1]) == 1;
        pm[c * na + a] = !flagged ? 0.0 : nu >= mu ? in_.d.rho(nu, mu, sp + 1) : in_.d.rho(mu, nu, sp + 1);
      }
      const double *f0 = bf_.row(0, c), *fx = bf_.row(1, c), *fy = bf_.row(2, c), *fz = bf_.row(3, c);
      double* row = &rhs[c * 2 * np];
      for (int64_t p = 0; p < np; ++p) {
        const double* x = &k[8 * p + 2 + 3 * sp];
        row[p] = f0[p];
        row[np + p] = x[0] * fx[p] + x[1] * fy[p] + x[2] * fz[p];
      }
    }
    // qu(mu, p) = Q_s(mu,p), qu(mu, np + p) = U_s(mu,p).
    grid::detail::product_tn(na, na, 2 * np, pm, na, rhs, 2 * np, qu, 2 * np);
    const double scale = one_spin ? -4.0 : -2.0;
    for (int64_t a = 0; a < na; ++a) {
      const double* q = &qu[a * 2 * np];
      const double* u = q + np;
      double acc[3] = {};
      for (int c = 0; c < 3; ++c) {
        const double* fc = bf_.row(1 + c, a);
        const double* h = &hx_[((sp * na + a) * 3 + c) * np];
        for (int64_t p = 0; p < np; ++p) acc[c] += q[p] * (k[8 * p + sp] * fc[p] + h[p]) + fc[p] * u[p];
      }
      const int32_t atom = s.sh2a(in_.shell_of[bf_.active[a] - 1]);
      for (int c = 0; c < 3; ++c) pot[3 * (atom - 1) + c] += scale * acc[c];
    }
  }
}

void Worker::weight(const Task& t) {
  const grid::AtomicGrids& g = in_.grids;
  const int32_t kind = g.kind(t.atom);
  for (int64_t p = t.first; p <= t.last; ++p) {
    double e[3];
    in_.r.e(in_.d.srho.ptr(1, g.naccmpt(t.atom) + p), &in_.xfrac, e);
    if (e[0] == 0.0) continue;
    const double r[3] = {g.sxyzpt(1, p, kind) + g.xyz(1, t.atom), g.sxyzpt(2, p, kind) + g.xyz(2, t.atom),
                         g.sxyzpt(3, p, kind) + g.xyz(3, t.atom)};
    cells_.evaluate(t.atom, r);
    cells_.add_weight_gradient(g.wghtpt(p, kind) * e[0], wgt.data());
  }
}

Triple Worker::motion(const Task& t) {
  const grid::AtomicGrids& g = in_.grids;
  const int32_t kind = g.kind(t.atom);
  const int64_t np = t.last - t.first + 1;
  double* pts = at_least(pts_, 3 * np);
  double* srho8 = at_least(srho8_, 8 * np);
  double energy[6];  // +x, -x, +y, -y, +z, -z
  for (int dir = 0; dir < 6; ++dir) {
    const int axis = dir / 2;
    const double d = dir % 2 == 0 ? kStep : -kStep;
    for (int64_t i = 0; i < np; ++i) {
      for (int b = 0; b < 3; ++b) pts[3 * i + b] = g.xyz(b + 1, t.atom) + g.sxyzpt(b + 1, t.first + i, kind);
      pts[3 * i + axis] += d;
    }
    grid::detail::evaluate_block(in_.s, in_.reach, np, pts, bf_, value_);
    grid::detail::block_density(bf_, in_.d.rho, in_.nspin, dens_, srho8);
    double sum = 0.0;
    for (int64_t i = 0; i < np; ++i) {
      cells_.evaluate(t.atom, &pts[3 * i]);
      const double w = g.wghtpt(t.first + i, kind) * cells_.weight();
      double e[3];
      in_.r.e(&srho8[8 * i], &in_.xfrac, e);
      sum += e[0] * w;
    }
    energy[dir] = sum;
  }
  return {(energy[0] - energy[1]) / kDivisor, (energy[2] - energy[3]) / kDivisor,
          (energy[4] - energy[5]) / kDivisor};
}

}  // namespace

void xc_molecule_terms(const grid::ShellsOnAtoms& shells, foundation::CIMat shpairflag,
                       const grid::AtomicGrids& grids, const XcGridDensity& density, const grid::XcRoutines& r,
                       double xfrac, foundation::Mat pot, foundation::Mat wgt, foundation::Mat grd) {
  const int32_t natom = grids.natom;
  for (const foundation::Mat& m : {pot, wgt, grd}) std::fill_n(m.data(), 3 * int64_t{natom}, 0.0);
  Shared in{shells, shpairflag, grids, density, r, xfrac,
            grid::detail::same_spin_densities(shells.nbas, density.rho) ? 1 : 2,
            std::vector<int32_t>(shells.nbas > 0 ? shells.nbas : 0), std::vector<int32_t>(shells.nbas > 0 ? shells.nbas : 0),
            grid::detail::shell_reach(shells), grid::CellGeometry(grids.xyz)};
  for (int32_t q = 1; q <= shells.nshell; ++q)
    for (int32_t j = 1; j <= shells.shltyp(q); ++j) {
      in.shell_of[shells.tp2pp(j, q) - 1] = q;
      in.slot_of[shells.tp2pp(j, q) - 1] = j;
    }
  std::vector<Task> tasks;
  for (int32_t a = 1; a <= natom; ++a)
    for (int64_t first = 1; first <= grids.nsmplpt(a); first += grid::detail::kBlockPoints)
      tasks.push_back({a, first, std::min<int64_t>(grids.nsmplpt(a), first + grid::detail::kBlockPoints - 1)});
  const int64_t ntask = static_cast<int64_t>(tasks.size());
  std::vector<Triple> moved(ntask);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    Worker w(in);
#pragma omp for schedule(dynamic, 1)
    for (int64_t i = 0; i < ntask; ++i) {
      const Task& t = tasks[i];
      const int64_t offset = grids.naccmpt(t.atom);
      w.potential({offset + t.first, offset + t.last});
      w.weight(t);
      moved[i] = w.motion(t);
    }
#pragma omp critical
    for (int32_t a = 1; a <= natom; ++a)
      for (int c = 1; c <= 3; ++c) {
        pot(c, a) += w.pot[3 * (a - 1) + c - 1];
        wgt(c, a) += w.wgt[3 * (a - 1) + c - 1];
      }
  }
  // The blocks' differences in a fixed order: the same bits on any team.
  for (int64_t i = 0; i < ntask; ++i)
    for (int c = 1; c <= 3; ++c) grd(c, tasks[i].atom) += moved[i][c - 1];
}

}  // namespace gradient
