// Atomic grids: Euler-Maclaurin radial shells (r = R x^2/(1-x)^2, x = i/(n+1))
// times Lebedev spheres, pruned by shell.
#include "grid/atomic_grid.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "grid/atomic_grid.h"
#include "grid/lebedev.hpp"
#include "grid/point_blocks.hpp"

namespace grid {
namespace {

// Radius factor f(Z) in bohr, Z = 1..54; the radius scale is scale * f(Z).
constexpr std::array<double, 54> kRadiusFactor = {
    1.0,    0.5882, 3.0769, 2.0513, 1.5385, 1.2308, 1.0256, 0.8791, 0.7692, 0.6838, 4.0909,
    3.1579, 2.5714, 2.1687, 1.875,  1.6514, 1.4754, 1.3333, 6.274,  4.8378, 4.5921, 4.3842,
    4.1952, 4.0063, 3.8173, 3.685,  3.5338, 3.4016, 3.2693, 3.1559, 2.759,  2.4378, 2.1921,
    1.9842, 1.8142, 1.7,    7.2944, 5.6693, 5.3669, 5.1212, 4.9134, 4.6866, 4.4598, 4.3086,
    4.1197, 3.9685, 3.8173, 3.685,  3.2315, 2.8535, 2.5512, 2.3055, 2.1165, 2.0};

// A radial scheme: `shells` Euler-Maclaurin shells; shells up to bands[k].last
// (after those of the bands before) carry the Lebedev rule bands[k].rule.
struct Band {
  int rule, last;
};
struct Scheme {
  int shells;
  std::array<Band, 8> bands;
};

// The five named generators: 50 shells, pruned spheres of 6 to 194 points.
constexpr std::array<std::pair<int, Scheme>, 5> kNamed = {{
    {3720, {50, {{{6, 17}, {38, 21}, {86, 25}, {194, 34}, {86, 50}}}}},
    {3816, {50, {{{6, 14}, {38, 21}, {86, 24}, {194, 33}, {86, 50}}}}},
    {3760, {50, {{{6, 12}, {38, 19}, {86, 24}, {194, 31}, {86, 50}}}}},
    {5476, {50, {{{6, 6}, {38, 12}, {86, 15}, {194, 33}, {86, 50}}}}},
    {9700, {50, {{{194, 50}, {194, 50}, {194, 50}, {194, 50}, {194, 50}}}}},
}};

// The grids of H..Ne in molecules of H..Ne: the cell weights leave a small
// tail of every atom's cell over its neighbours' cores, 1 to 4.5 bohr out,
// where a first-row core is steep. B..O sample it on 75 shells with
// 302-point spheres from 0.8 to 5.8 radius scales; on 50 shells, 0.4 bohr
// apart over the neighbour's core, stretches and bends missed the converged
// grid by up to 5 cm-1. Inside that band, from 0.15 radius scales, 86- and
// 146-point spheres: on 38- and 86-point ones HCN+'s soft bend rested on
// errors of its carbon and nitrogen grids and of hydrogen's that cancelled.
// Hydrogen's neighbour lies 1.7 to 2.3 bohr out, a hydrogen bond's partner
// 3.4 to 3.8. Its 90 shells are 0.15 bohr apart at 1.8 bohr and carry
// 350-point spheres from 0.88 to 1.62 bohr, 434-point ones from 1.78 to 3.1
// bohr and 302-point ones to 3.75 bohr (194-point ones beyond 2.13 bohr
// moved 24 waters by 107 uEh). A torsion swings the neighbour's core across
// the spheres: on 302-point ones from 0.88 bohr trans-HOCO's lowest mode lay
// 3.2 cm-1 above the converged grid and CH3OH's torsion 1.1 below, and
// bands of 194 and 350 points or of 302 and 434 left OH-'s stretch, HOCO's
// or CH3CHO's torsion 1.3 to 4 cm-1 off.  86-point spheres reach 6.3 bohr
// and 26-point ones the thin tail beyond, where the density is nearly
// spherical.
constexpr Scheme kFirstRowH = {90, {{{6, 29}, {38, 37}, {86, 43}, {350, 51}, {434, 58}, {302, 60}, {86, 65}, {26, 90}}}};
constexpr Scheme kFirstRow = {75, {{{6, 20}, {86, 31}, {146, 35}, {302, 53}, {86, 75}}}};
// B..O beside a rare gas, which is bonded to nothing: beyond 5.8 radius
// scales (5 to 7.5 bohr) 146-point spheres out to 28 radius scales (25 to
// 43 bohr), where the valence of a neighbour 2.5 to 12 A away lies in the
// tail of the atom's cell (on 86-point ones N...He at 8 A integrated 2e-5
// electrons too many), 38-point ones beyond.  Bonded neighbours lie within
// the 302-point band, so other molecules keep the cheaper tail.
constexpr Scheme kFirstRowFarTail = {75, {{{6, 20}, {86, 31}, {146, 35}, {302, 53}, {146, 64}, {38, 75}}}};
// Li, Be and F: a neighbour's core lies 1.6 to 4.2 bohr out on their grids,
// and Li and Be have large radius scales, so the bands are set there in bohr:
// 75 shells with 590-point spheres from 1.6 to 4.2 bohr, 302-point ones
// inside them from 1 bohr (0.7 for F) and outside them to 5.3 bohr (F) or 6
// radius scales (Li, Be).
constexpr Scheme kFirstRowLi = {75, {{{6, 21}, {38, 27}, {302, 31}, {590, 41}, {302, 54}, {86, 75}}}};
constexpr Scheme kFirstRowBe = {75, {{{6, 21}, {38, 31}, {302, 35}, {590, 44}, {302, 54}, {86, 75}}}};
constexpr Scheme kFirstRowF = {75, {{{6, 21}, {38, 31}, {86, 36}, {302, 44}, {590, 53}, {302, 55}, {86, 75}}}};

// The grids of every atom of a molecule that holds an atom beyond neon. The
// cell weights leave a small tail of each atom's cell over its neighbours'
// cores, where the density is large and steep; each grid resolves those
// cores far out from its own nucleus. The spheres are set by the distance
// from the nucleus in bohr, whatever the element's radius scale: 590 points
// where a bonded neighbour's core can lie, 302 on either side of that band,
// smaller spheres in the atom's own core and far out, where the integrand is
// nearly spherical or thin.
struct Reach {
  int rule;      // Lebedev points of the spheres
  double r_max;  // on the shells out to this radius, bohr
};
struct RadialPlan {
  int shells;
  std::array<Reach, 8> reaches;
};

// Hydrogen and helium: a bonded heavy neighbour's core lies 1.6 to 4.8 bohr
// out. Beside Na..Ar 100 shells, 0.25 bohr apart at 3 bohr, with 974-point
// spheres there: the neighbour's core is sharp across the sphere, and a soft
// mode that swings it past the sphere's points (a torsion) feels the ripple.
constexpr RadialPlan kBeyondNeonH = {
    100, {{{6, 0.0185}, {38, 0.099}, {86, 0.81}, {302, 1.6}, {974, 4.8}, {302, 7.32}, {86, 10.66}, {38, 1e30}}}};
// Helium, not bonded, has a distant neighbour's valence in its cell's tail:
// 302-point spheres to 9 bohr and 194-point ones to 25 bohr (on 86- and
// 38-point ones Ar-He at 5 to 12 A lay 9 to 37 uEh low).
constexpr RadialPlan kBeyondNeonHe = {
    100, {{{6, 0.0185}, {38, 0.099}, {86, 0.81}, {302, 1.6}, {974, 4.8}, {302, 9.0}, {194, 25.0}, {38, 1e30}}}};
// A core beyond argon is sharper: 150 shells, 0.17 bohr apart at 3 bohr,
// with 770-point spheres over it (on 125 shells AgH's stretch was 6 cm-1
// high).
constexpr RadialPlan kBeyondArgonH = {
    150, {{{6, 0.0185}, {38, 0.099}, {86, 0.81}, {302, 1.6}, {770, 4.8}, {302, 7.32}, {86, 10.66}, {38, 1e30}}}};
// Li..Ar: the 38- and 86-point spheres near the nucleus integrate products
// of d and f functions; 194-point ones the atom's own core, and from 8 to
// 25 bohr a distant neighbour's valence (on 86-point ones Ar-He at 5 and 8 A
// integrated 2e-5 electrons too few and too many).
constexpr RadialPlan kBeyondNeon = {
    125, {{{6, 0.03}, {38, 0.15}, {86, 0.2}, {194, 1.2}, {590, 5.0}, {302, 8.0}, {194, 25.0}, {26, 1e30}}}};
// K..Xe: 194-point spheres from 0.03 bohr integrate the core's own
// non-spherical d density.
constexpr RadialPlan kBeyondNeonD = {
    125, {{{6, 0.006}, {38, 0.03}, {194, 1.2}, {590, 5.0}, {302, 8.0}, {86, 1e30}}}};

// The plan on the shells of radius scale r_scale (bohr): band k ends at the
// last shell within reaches[k].r_max; the last band reaches the outermost.
constexpr Scheme in_shells(const RadialPlan& p, double r_scale) {
  Scheme s{p.shells, {}};
  int k = 0;
  for (const Reach& reach : p.reaches) {
    if (reach.rule == 0) break;
    int last = 0;
    for (int i = 1; i <= p.shells; ++i) {
      const int m = p.shells + 1 - i;
      if (r_scale * i * i <= reach.r_max * m * m) last = i;
    }
    s.bands[k++] = {reach.rule, last};
  }
  s.bands[k - 1].last = p.shells;
  return s;
}

// Helium and neon in molecules of H..Ne, set in bohr. A rare gas's cell
// reaches halfway to a neighbour that is not bonded to it, 2.5 to 12 A
// away, and the neighbour's valence lies in the cell's tail far out on the
// rare gas's grid, where the cell weight is far from spherical; with the
// spheres of hydrogen's grid (26 points beyond 2.2 bohr for helium's small
// radius scale) He2 at 3 A integrated 6e-4 electrons too many and lay 0.67
// mEh low. 302-point spheres reach 6 bohr, 194-point ones 25 bohr.
// Neon's compact core, 5.9 bohr out in Ne2, asks for 100 shells (0.5 bohr
// apart there) with 590-point spheres from 2 to 9 bohr.
constexpr RadialPlan kFirstRowHePlan = {90, {{{6, 0.13}, {38, 0.28}, {86, 0.48}, {302, 6.0}, {194, 25.0}, {26, 1e30}}}};
constexpr RadialPlan kFirstRowNePlan = {
    100, {{{6, 0.088}, {38, 0.33}, {86, 0.5}, {302, 2.0}, {590, 9.0}, {194, 25.0}, {26, 1e30}}}};
constexpr Scheme kFirstRowHe = in_shells(kFirstRowHePlan, kRadiusFactor[1]);
constexpr Scheme kFirstRowNe = in_shells(kFirstRowNePlan, kRadiusFactor[9]);

constexpr std::array<Scheme, 54> kBeyondNeonGrids = [] {
  std::array<Scheme, 54> grids{};
  for (int z = 1; z <= 54; ++z)
    grids[z - 1] = in_shells(z == 1   ? kBeyondNeonH
                             : z == 2 ? kBeyondNeonHe
                             : z <= 18 ? kBeyondNeon
                                       : kBeyondNeonD,
                             kRadiusFactor[z - 1]);
  return grids;
}();
constexpr std::array<Scheme, 2> kBeyondArgonGridsH = {in_shells(kBeyondArgonH, kRadiusFactor[0]),
                                                      in_shells(kBeyondArgonH, kRadiusFactor[1])};

constexpr int rule_of(const Scheme& s, int shell) {
  for (const Band& b : s.bands)
    if (shell <= b.last) return b.rule;
  return 0;
}

constexpr int count(const Scheme& s) {
  int n = 0;
  for (int i = 1; i <= s.shells; ++i) n += rule_of(s, i);
  return n;
}

constexpr const Scheme& named(int npoints) {
  for (const auto& [points, scheme] : kNamed)
    if (points == npoints) return scheme;
  return kNamed[0].second;
}

// The grid of element z: H..Ne keep their first-row grids unless the
// molecule holds an atom beyond neon; Na..Xe always resolve their
// neighbours' cores.
constexpr const Scheme& scheme_of(int z, Cores cores) {
  if (z <= 2 && cores == Cores::beyond_argon) return kBeyondArgonGridsH[z - 1];
  if (z > 10 || (cores != Cores::first_row && cores != Cores::rare_gas)) return kBeyondNeonGrids[z - 1];
  switch (z) {
    case 1: return kFirstRowH;
    case 2: return kFirstRowHe;
    case 3: return kFirstRowLi;
    case 4: return kFirstRowBe;
    case 9: return kFirstRowF;
    case 10: return kFirstRowNe;
    default: return cores == Cores::rare_gas ? kFirstRowFarTail : kFirstRow;
  }
}

constexpr bool every_grid_fits() {
  for (const Scheme& s : kBeyondNeonGrids)
    if (count(s) > kMaxAtomicPoints) return false;
  for (const Scheme& s : kBeyondArgonGridsH)
    if (count(s) > kMaxAtomicPoints) return false;
  return count(kFirstRowH) <= kMaxAtomicPoints && count(kFirstRowLi) <= kMaxAtomicPoints &&
         count(kFirstRowNe) <= kMaxAtomicPoints;
}
static_assert(every_grid_fits());

void fill(const Scheme& s, double r_scale, double* xyz_, double* w) {
  std::vector<double> r(s.shells), dr(s.shells);
  eulermaclaurin(s.shells, r_scale, r.data(), dr.data());
  const foundation::Mat xyz(xyz_, 3, count(s));
  int64_t index = 0;
  std::vector<double> rx, ry, rz, rw;
  for (int i = 1; i <= s.shells; ++i) {
    const int n = rule_of(s, i);
    if (static_cast<int>(rw.size()) != n) {  // the rules are rebuilt per call; nothing is cached
      rx.assign(n, 0.0), ry.assign(n, 0.0), rz.assign(n, 0.0), rw.assign(n, 0.0);
      lebedev(n, rx.data(), ry.data(), rz.data(), rw.data());
    }
    const double ri = r[i - 1];
    const double c = (ri * ri * (4 * std::numbers::pi)) * dr[i - 1];
    for (int p = 0; p < n; ++p) {
      ++index;
      xyz(1, index) = ri * rx[p];
      xyz(2, index) = ri * ry[p];
      xyz(3, index) = ri * rz[p];
      w[index - 1] = rw[p] * c;
    }
  }
}

// Halves the points idx[first, last) at the median of their widest
// coordinate until at most kBlockPoints remain; ties keep their order.
void bisect(const double* xyz, std::vector<int>& idx, int first, int last) {
  if (last - first <= detail::kBlockPoints) return;
  std::array<double, 3> lo, hi;
  lo.fill(std::numeric_limits<double>::max());
  hi.fill(std::numeric_limits<double>::lowest());
  for (int i = first; i < last; ++i)
    for (int d = 0; d < 3; ++d) {
      lo[d] = std::min(lo[d], xyz[3 * idx[i] + d]);
      hi[d] = std::max(hi[d], xyz[3 * idx[i] + d]);
    }
  int axis = 0;
  for (int d = 1; d < 3; ++d)
    if (hi[d] - lo[d] > hi[axis] - lo[axis]) axis = d;
  std::stable_sort(idx.begin() + first, idx.begin() + last,
                   [&](int a, int b) { return xyz[3 * a + axis] < xyz[3 * b + axis]; });
  const int mid = first + (last - first) / 2;
  bisect(xyz, idx, first, mid);
  bisect(xyz, idx, mid, last);
}

void check_z(int z) {
  if (z < 1 || z > 54) foundation::stop(" ZiAt exceed the limit in nsmpl_atom.");
}

}  // namespace

int nsmpl_atom(int z, Cores cores) {
  check_z(z);
  return count(scheme_of(z, cores));
}

Cores cores_present(int natom, foundation::CIVec zatom) {
  int heaviest = 0;
  for (int i = 1; i <= natom; ++i) heaviest = std::max(heaviest, zatom(i));
  if (heaviest > 18) return Cores::beyond_argon;
  if (heaviest > 10) return Cores::beyond_neon;
  for (int i = 1; i <= natom; ++i)
    if (zatom(i) == 2 || zatom(i) == 10) return Cores::rare_gas;
  return Cores::first_row;
}

void nsmpl_mole(int natom, foundation::CIVec zatom, foundation::IVec nsmplpt, foundation::IVec naccmpt,
                int32_t& ngrid, Cores cores) {
  int32_t total = 0;
  for (int i = 1; i <= natom; ++i) {
    naccmpt(i) = total;
    nsmplpt(i) = nsmpl_atom(zatom(i), cores);
    total += nsmplpt(i);
  }
  ngrid = total;
}

void order_in_cells(int n, double* xyz, double* w) {
  std::vector<int> idx(n);
  std::iota(idx.begin(), idx.end(), 0);
  bisect(xyz, idx, 0, n);
  const std::vector<double> x(xyz, xyz + 3 * static_cast<int64_t>(n)), v(w, w + n);
  for (int i = 0; i < n; ++i) {
    for (int d = 0; d < 3; ++d) xyz[3 * i + d] = x[3 * idx[i] + d];
    w[i] = v[idx[i]];
  }
}

void eulermaclaurin(int n, double r_scale, double* r, double* dr) {
  const int64_t n1 = n + 1;
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t m = n1 - i;
    r[i - 1] = (static_cast<double>(i * i) * r_scale) / static_cast<double>(m * m);
    dr[i - 1] = (static_cast<double>(i) * (2.0 * r_scale * static_cast<double>(n1))) / static_cast<double>(m * m * m);
  }
}

void grid_atmic(int npoints, double r_scale, double* xyz, double* w) { fill(named(npoints), r_scale, xyz, w); }

void grid_atom(int z, double scale, double* xyz, double* w, Cores cores) {
  if (z < 1 || z > 54) foundation::stop(" ZiAt exceed the limit in grid_atom.");
  fill(scheme_of(z, cores), scale * kRadiusFactor[z - 1], xyz, w);
}

void grid_part(int z, double scale, int npmax, double* xyz, double* w, Cores cores) {
  check_z(z);
  const int n = nsmpl_atom(z, cores);
  // A smaller array would be written past its end.
  if (npmax < n) foundation::stop_with(" npmax is smaller than the points of the atomic grid in grid_part:", npmax, n);
  for (int64_t p = 0; p < npmax; ++p) {
    xyz[3 * p] = xyz[3 * p + 1] = xyz[3 * p + 2] = 0.0;
    w[p] = 0.0;
  }
  grid_atom(z, scale, xyz, w, cores);
}

}  // namespace grid

// The entries that take one element give its grid in a molecule without an
// atom beyond neon, which is also the free atom's: their arguments do not
// name the molecule.  nsmpl_mole sees the atoms and counts the program's grid,
// and grid_atom builds it from the count nsmpl_mole gave.
namespace {
constexpr grid::Cores kOwnGrid = grid::Cores::first_row;  // the cores of the one-element entries
}  // namespace

extern "C" {

void nsmpl_atom(const int32_t* z, int32_t* npt) { *npt = grid::nsmpl_atom(*z, kOwnGrid); }

void nsmpl_mole(const int32_t* natom_, const int32_t* zatom_, int32_t* nsmplpt_, int32_t* naccmpt_,
                int32_t* ngrid) {
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const int64_t n = natom > 0 ? natom : 0;
  const foundation::CIVec zatom(zatom_, n);  // in (natom)
  const foundation::IVec nsmplpt(nsmplpt_, n);  // out (natom)
  const foundation::IVec naccmpt(naccmpt_, n);  // out (natom)
  grid::nsmpl_mole(natom, zatom, nsmplpt, naccmpt, *ngrid, grid::cores_present(natom, zatom));
}

// A host that took its counts from nsmpl_mole for a molecule with an atom
// beyond neon passes such a count here and gets that grid; any other count
// gives the element's own grid.  The count is also the extent of the host's
// arrays: one below the points of the grid chosen is refused before any is
// written.
void grid_atom(const int32_t* z, const int32_t* n, const double* scale, double* xyz, double* w) {
  grid::Cores cores = kOwnGrid;
  // A null n (a host that passes nothing for it) still gets the element's
  // own grid, unchecked, as before the count bound the arrays.
  if (*z >= 1 && *z <= 54 && n != nullptr) {
    if (*n != grid::nsmpl_atom(*z, kOwnGrid))
      for (const grid::Cores c : {grid::Cores::rare_gas, grid::Cores::beyond_neon, grid::Cores::beyond_argon})
        if (*n == grid::nsmpl_atom(*z, c)) cores = c;
    foundation::count_from<"n">(n, grid::nsmpl_atom(*z, cores));
  }
  grid::grid_atom(*z, *scale, xyz, w, cores);
}

void grid_atmic3720(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(3720, *r_scale, xyz, w); }
void grid_atmic3816(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(3816, *r_scale, xyz, w); }
void grid_atmic3760(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(3760, *r_scale, xyz, w); }
void grid_atmic5476(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(5476, *r_scale, xyz, w); }
void grid_atmic9700(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(9700, *r_scale, xyz, w); }

void grid_part(const int32_t* z, const double* scale, const int32_t* npmax, double* xyz, double* w) {
  grid::grid_part(*z, *scale, *npmax, xyz, w, kOwnGrid);
}

void eulermaclaurin(const int32_t* n, const double* r_scale, double* r, double* dr) {
  grid::eulermaclaurin(*n, *r_scale, r, dr);
}

}  // extern "C"
