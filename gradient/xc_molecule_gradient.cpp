#include "gradient/xc_molecule_gradient.hpp"

#include <algorithm>
#include <vector>

#include "foundation/teams.hpp"
#include "grid/cell_partition.hpp"
#include "grid/point_blocks.hpp"
#include "grid/shell_values.hpp"

namespace gradient {
namespace {

using grid::detail::at_least;
using grid::detail::Block;
using grid::detail::BlockFunctions;

// Enough chunks of blocks that a slow one holds the others up only briefly.
constexpr int64_t kChunks = 256;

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
  bool one_density;                // the two spin density matrices are equal
  std::vector<int32_t> shell_of;   // the shell of each basis function
  std::vector<grid::detail::ShellTerms> shell_terms;  // per shell
  std::vector<grid::detail::FunctionTerms> terms;     // per basis function
  grid::CellGeometry cells;
};

class Worker {
 public:
  explicit Worker(const Shared& in)
      : pot(3 * int64_t{in.grids.natom}, 0.0), wgt(pot.size(), 0.0), in_(in), cells_(in.cells) {}

  // Adds the block's potential and weight terms to pot and wgt; returns the
  // grid-motion term of the block's atom from its points.
  Triple block(const Task& t);

  std::vector<double> pot, wgt;  // (3,natom) sums of the chunk in hand

 private:
  bool potential(const Block& blk);
  Triple weight(const Task& t, bool evaluated);
  void directional_second_derivatives(const Block& blk, const double* coef, int nsp);

  const Shared& in_;
  grid::CellPartition cells_;
  BlockFunctions bf_;
  // moved_(c,p): the potential integrand of point p summed over all atoms;
  // energy_: the functional's three energy densities of each point.
  std::vector<double> moved_, coef_, energy_, pm_, dp_, rhs_, qu_, h_, hx_;
};

// hx_(((s*na + a)*3 + c)*np + p) = X_s(p) . grad d_c phi_a(p), from the
// second derivatives of each run of the block's functions of one shell.
void Worker::directional_second_derivatives(const Block& blk, const double* coef, int nsp) {
  constexpr int kHess[3][3] = {{0, 3, 4}, {3, 1, 5}, {4, 5, 2}};  // d2/dx_i dx_j among xx, yy, zz, xy, xz, yz
  const int64_t na = static_cast<int64_t>(bf_.active.size()), np = bf_.np;
  double* hx = at_least(hx_, nsp * na * 3 * np);
  double* h = at_least(h_, 6 * na * np);
  const double* xyz = in_.d.sxyz.ptr(1, blk.first);
  for (int64_t a = 0; a < na;) {
    const int32_t q = in_.shell_of[bf_.active[a] - 1];
    const grid::detail::FunctionTerms* fns[7];
    double* rows[7];
    int nf = 0;
    for (; a < na && nf < 7 && in_.shell_of[bf_.active[a] - 1] == q; ++a, ++nf) {
      fns[nf] = &in_.terms[bf_.active[a] - 1];
      rows[nf] = h + 6 * a * np;
    }
    grid::detail::shell_hessians(in_.shell_terms[q - 1], fns, nf, xyz, np, rows, np);
  }
  for (int64_t a = 0; a < na; ++a)
    for (int sp = 0; sp < nsp; ++sp)
      for (int c = 0; c < 3; ++c) {
        const double *h0 = h + (6 * a + kHess[0][c]) * np, *h1 = h + (6 * a + kHess[1][c]) * np;
        const double* h2 = h + (6 * a + kHess[2][c]) * np;
        double* out = hx + ((sp * na + a) * 3 + c) * np;
        for (int64_t p = 0; p < np; ++p) {
          const double* x = &coef[8 * p + 2 + 3 * sp];
          out[p] = x[0] * h0[p] + x[1] * h1[p] + x[2] * h2[p];
        }
      }
}

// Returns whether it evaluated the functional, the energy densities of the
// block's points then in energy_.
bool Worker::potential(const Block& blk) {
  const grid::ShellsOnAtoms& s = in_.s;
  in_.d.baslist.load_significant(bf_, blk);
  const int64_t na = static_cast<int64_t>(bf_.active.size()), np = blk.size();
  std::fill_n(at_least(moved_, 3 * np), 3 * np, 0.0);
  if (na == 0) return false;
  double* k = at_least(coef_, 8 * np);
  grid::detail::point_coefficients(in_.r.ve, in_.xfrac, in_.d.wght, in_.d.srho, blk, k, at_least(energy_, 3 * np));
  // A closed shell: the beta sums are the alpha sums.
  const bool one_spin = in_.one_density && grid::detail::same_spins(k, np);
  const int nsp = one_spin ? 1 : 2;
  const double scale = one_spin ? -4.0 : -2.0;
  directional_second_derivatives(blk, k, nsp);
  double *pm = at_least(pm_, na * na), *dp = at_least(dp_, na * na);
  double *rhs = at_least(rhs_, na * 2 * np), *qu = at_least(qu_, na * 2 * np);
  for (int sp = 0; sp < nsp; ++sp) {
    // P_s(nu,mu) of flagged shell pairs in pm, of the others in dp; rows nu
    // of [phi | X_s . grad phi].
    bool dropped = false;
    for (int64_t c = 0; c < na; ++c) {
      const int32_t nu = bf_.active[c];
      for (int64_t a = 0; a < na; ++a) {
        const int32_t mu = bf_.active[a];
        const bool flagged = in_.shpairflag(in_.shell_of[nu - 1], in_.shell_of[mu - 1]) == 1;
        const double P = nu >= mu ? in_.d.rho(nu, mu, sp + 1) : in_.d.rho(mu, nu, sp + 1);
        pm[c * na + a] = flagged ? P : 0.0;
        dp[c * na + a] = flagged ? 0.0 : P;
        dropped = dropped || !flagged;
      }
      const double *f0 = bf_.row(0, c), *fx = bf_.row(1, c), *fy = bf_.row(2, c), *fz = bf_.row(3, c);
      double* row = &rhs[c * 2 * np];
      for (int64_t p = 0; p < np; ++p) {
        const double* x = &k[8 * p + 2 + 3 * sp];
        row[p] = f0[p];
        row[np + p] = x[0] * fx[p] + x[1] * fy[p] + x[2] * fz[p];
      }
    }
    // qu(mu, p) = Q_s(mu,p), qu(mu, np + p) = U_s(mu,p): the potential term
    // of each function's atom, and with the pairs the potential term drops
    // (the density at the points keeps them) the point's sum over all atoms.
    for (const bool kept : {true, false}) {
      if (!kept && !dropped) break;
      grid::detail::product_tn(na, na, 2 * np, kept ? pm : dp, na, rhs, 2 * np, qu, 2 * np);
      for (int64_t a = 0; a < na; ++a) {
        const double* q = &qu[a * 2 * np];
        const double* u = q + np;
        double sum[3] = {};
        for (int c = 0; c < 3; ++c) {
          const double* fc = bf_.row(1 + c, a);
          const double* h = &hx_[((sp * na + a) * 3 + c) * np];
          double* m = &moved_[c * np];
          for (int64_t p = 0; p < np; ++p) {
            const double v = scale * (q[p] * (k[8 * p + sp] * fc[p] + h[p]) + fc[p] * u[p]);
            sum[c] += v;
            m[p] += v;
          }
        }
        const int32_t atom = s.sh2a(in_.shell_of[bf_.active[a] - 1]);
        if (kept)
          for (int c = 0; c < 3; ++c) pot[3 * (atom - 1) + c] += sum[c];
      }
    }
  }
  return true;
}

// The weight term of every atom from the block's points; returns the sum of
// what it added, sum_p F_p wghtpt_p sum_A grad_A w(r_p).  F_p is the potential
// pass's when it evaluated the functional there.
Triple Worker::weight(const Task& t, bool evaluated) {
  const grid::AtomicGrids& g = in_.grids;
  const int32_t kind = g.kind(t.atom);
  Triple sum{};
  for (int64_t p = t.first; p <= t.last; ++p) {
    double e[3];
    if (evaluated)
      e[0] = energy_[3 * (p - t.first)];
    else
      in_.r.e(in_.d.srho.ptr(1, g.naccmpt(t.atom) + p), &in_.xfrac, e);
    if (e[0] == 0.0) continue;
    const double r[3] = {g.sxyzpt(1, p, kind) + g.xyz(1, t.atom), g.sxyzpt(2, p, kind) + g.xyz(2, t.atom),
                         g.sxyzpt(3, p, kind) + g.xyz(3, t.atom)};
    cells_.evaluate(t.atom, r);
    const grid::Point added = cells_.add_weight_gradient(g.wghtpt(p, kind) * e[0], wgt.data());
    for (int c = 0; c < 3; ++c) sum[c] += added[c];
  }
  return sum;
}

// Moving every nucleus, basis function and point together leaves E_xc
// unchanged, so the motion of the block's points with their atom, at fixed
// nuclei and functions, is minus what the potential and weight terms of all
// atoms take from these points.  This is the limit of gradgrexc_sub's central
// differences; on alkanes up to C20H42 in 6-31G* the two differ by less than
// 1e-9 hartree/bohr, the differences' truncation and rounding.
Triple Worker::block(const Task& t) {
  const int64_t offset = in_.grids.naccmpt(t.atom), np = t.last - t.first + 1;
  const bool evaluated = potential({offset + t.first, offset + t.last});
  const Triple w = weight(t, evaluated);
  Triple motion{};
  for (int c = 0; c < 3; ++c) {
    double sum = w[c];
    for (int64_t p = 0; p < np; ++p) sum += moved_[c * np + p];
    motion[c] = -sum;
  }
  return motion;
}

}  // namespace

void xc_molecule_terms(const grid::ShellsOnAtoms& shells, foundation::CIMat shpairflag,
                       const grid::AtomicGrids& grids, const XcGridDensity& density, const grid::XcRoutines& r,
                       double xfrac, foundation::Mat pot, foundation::Mat wgt, foundation::Mat grd) {
  const int32_t natom = grids.natom;
  const int64_t nbas = shells.nbas > 0 ? shells.nbas : 0;
  for (const foundation::Mat& m : {pot, wgt, grd}) std::fill_n(m.data(), 3 * int64_t{natom}, 0.0);
  bool one_density = true;
  for (int64_t j = 1; j <= nbas && one_density; ++j)
    for (int64_t i = j; i <= nbas && one_density; ++i) one_density = density.rho(i, j, 1) == density.rho(i, j, 2);
  Shared in{shells, shpairflag, grids, density, r, xfrac, one_density, std::vector<int32_t>(nbas), {},
            std::vector<grid::detail::FunctionTerms>(nbas), grid::CellGeometry(grids.xyz)};
  for (int32_t q = 1; q <= shells.nshell; ++q) {
    const int32_t atom = shells.sh2a(q);
    const double centre[3] = {shells.xyz(1, atom), shells.xyz(2, atom), shells.xyz(3, atom)};
    in.shell_terms.push_back(grid::detail::shell_terms(centre, shells.kcntr(q), shells.expnt.ptr(1, q)));
    for (int32_t j = 1; j <= shells.shltyp(q); ++j) {
      const int32_t mu = shells.tp2pp(j, q);
      in.shell_of[mu - 1] = q;
      in.terms[mu - 1] = grid::detail::function_terms(shells.lmsh(1, j, q), shells.lmsh(2, j, q), shells.kcntr(q),
                                                      shells.expnt.ptr(1, q), shells.ccoef.ptr(1, j, q));
    }
  }
  std::vector<Task> tasks;
  for (int32_t a = 1; a <= natom; ++a)
    for (int64_t first = 1; first <= grids.nsmplpt(a); first += grid::detail::kBlockPoints)
      tasks.push_back({a, first, std::min<int64_t>(grids.nsmplpt(a), first + grid::detail::kBlockPoints - 1)});
  const int64_t ntask = static_cast<int64_t>(tasks.size());
  std::vector<Triple> moved(ntask);
  // Each chunk of consecutive blocks keeps its own sums, added in chunk order
  // after the loop: the terms do not depend on which thread took which block,
  // and no thread waits for another's chunk.
  const int64_t nchunks = std::min(ntask, kChunks), nterm = 3 * int64_t{natom};
  std::vector<double> chunk_pot(nchunks * nterm), chunk_wgt(nchunks * nterm);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    Worker w(in);
#pragma omp for schedule(dynamic, 1)
    for (int64_t ch = 0; ch < nchunks; ++ch) {
      std::fill(w.pot.begin(), w.pot.end(), 0.0);
      std::fill(w.wgt.begin(), w.wgt.end(), 0.0);
      for (int64_t i = ntask * ch / nchunks; i < ntask * (ch + 1) / nchunks; ++i) moved[i] = w.block(tasks[i]);
      std::copy(w.pot.begin(), w.pot.end(), chunk_pot.begin() + ch * nterm);
      std::copy(w.wgt.begin(), w.wgt.end(), chunk_wgt.begin() + ch * nterm);
    }
  }
  for (int64_t ch = 0; ch < nchunks; ++ch)
    for (int32_t a = 1; a <= natom; ++a)
      for (int c = 1; c <= 3; ++c) {
        pot(c, a) += chunk_pot[ch * nterm + 3 * (a - 1) + c - 1];
        wgt(c, a) += chunk_wgt[ch * nterm + 3 * (a - 1) + c - 1];
      }
  for (int64_t i = 0; i < ntask; ++i)
    for (int c = 1; c <= 3; ++c) grd(c, tasks[i].atom) += moved[i][c - 1];
}

}  // namespace gradient
