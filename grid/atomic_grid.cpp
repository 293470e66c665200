// Atomic grids: Euler-Maclaurin radial shells (r = R x^2/(1-x)^2, x = i/51)
// times Lebedev spheres of 6, 38, 86 or 194 points, pruned by shell.
#include "grid/atomic_grid.hpp"

#include <array>
#include <numbers>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "grid/atomic_grid.h"
#include "grid/lebedev.hpp"

namespace grid {
namespace {

// Radius factor f(Z) in bohr, Z = 1..54; the radius scale is scale * f(Z).
constexpr std::array<double, 54> kRadiusFactor = {
    1.0,    0.5882, 3.0769, 2.0513, 1.5385, 1.2308, 1.0256, 0.8791, 0.7692, 0.6838, 4.0909,
    3.1579, 2.5714, 2.1687, 1.875,  1.6514, 1.4754, 1.3333, 6.274,  4.8378, 4.5921, 4.3842,
    4.1952, 4.0063, 3.8173, 3.685,  3.5338, 3.4016, 3.2693, 3.1559, 2.759,  2.4378, 2.1921,
    1.9842, 1.8142, 1.7,    7.2944, 5.6693, 5.3669, 5.1212, 4.9134, 4.6866, 4.4598, 4.3086,
    4.1197, 3.9685, 3.8173, 3.685,  3.2315, 2.8535, 2.5512, 2.3055, 2.1165, 2.0};

// Angular rules from the core outwards: shells up to last[k] carry rule[k].
constexpr std::array<int, 5> kShellRules = {6, 38, 86, 194, 86};

struct Generator {
  int points;
  std::array<int, 5> last;  // last shell of each rule's range (ranges may be empty)
};

constexpr std::array<Generator, 5> kGenerators = {{
    {3720, {17, 21, 25, 34, 50}},
    {3816, {14, 21, 24, 33, 50}},
    {3760, {12, 19, 24, 31, 50}},
    {5476, {6, 12, 15, 33, 50}},
    {9700, {0, 0, 0, 50, 50}},
}};

int points_of(int z) {
  if (z <= 2) return 3720;
  if (z <= 10) return 3816;
  if (z <= 18) return 3760;
  if (z <= 36) return 5476;
  return 9700;
}

}  // namespace

int nsmpl_atom(int z) {
  if (z < 1 || z > 54) foundation::stop(" ZiAt exceed the limit in nsmpl_atom.");
  return points_of(z);
}

void nsmpl_mole(int natom, foundation::CIVec zatom, foundation::IVec nsmplpt, foundation::IVec naccmpt,
                int32_t& ngrid) {
  int32_t total = 0;
  for (int i = 1; i <= natom; ++i) {
    naccmpt(i) = total;
    nsmplpt(i) = nsmpl_atom(zatom(i));
    total += nsmplpt(i);
  }
  ngrid = total;
}

void eulermaclaurin(int n, double r_scale, double* r, double* dr) {
  const int64_t n1 = n + 1;
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t m = n1 - i;
    r[i - 1] = (static_cast<double>(i * i) * r_scale) / static_cast<double>(m * m);
    dr[i - 1] = (static_cast<double>(i) * (2.0 * r_scale * static_cast<double>(n1))) / static_cast<double>(m * m * m);
  }
}

void grid_atmic(int npoints, double r_scale, double* xyz_, double* w) {
  const Generator* gen = nullptr;
  for (const Generator& g : kGenerators)
    if (g.points == npoints) gen = &g;
  if (gen == nullptr) foundation::stop("internal error in grid_atmic");

  std::array<double, kRadialShells> r{}, dr{};
  eulermaclaurin(kRadialShells, r_scale, r.data(), dr.data());

  // The rules are small and rebuilt per call; nothing is cached.
  std::array<std::array<double, 194>, 4> rx{}, ry{}, rz{}, rw{};
  const std::array<int, 4> sizes = {6, 38, 86, 194};
  for (int k = 0; k < 4; ++k) lebedev(sizes[k], rx[k].data(), ry[k].data(), rz[k].data(), rw[k].data());

  const foundation::Mat xyz(xyz_, 3, npoints);
  int64_t index = 0;
  for (int i = 1; i <= kRadialShells; ++i) {
    int range = 0;
    while (gen->last[range] < i) ++range;
    const int n = kShellRules[range];
    const int k = n == 6 ? 0 : n == 38 ? 1 : n == 86 ? 2 : 3;
    const double ri = r[i - 1];
    const double c = (ri * ri * (4 * std::numbers::pi)) * dr[i - 1];
    for (int p = 0; p < n; ++p) {
      ++index;
      xyz(1, index) = ri * rx[k][p];
      xyz(2, index) = ri * ry[k][p];
      xyz(3, index) = ri * rz[k][p];
      w[index - 1] = rw[k][p] * c;
    }
  }
}

void grid_atom(int z, double scale, double* xyz, double* w) {
  if (z < 1 || z > 54) foundation::stop(" ZiAt exceed the limit in grid_atom.");
  grid_atmic(points_of(z), scale * kRadiusFactor[z - 1], xyz, w);
}

void grid_part(int z, double scale, int npmax, double* xyz, double* w) {
  for (int64_t p = 0; p < npmax; ++p) {
    xyz[3 * p] = xyz[3 * p + 1] = xyz[3 * p + 2] = 0.0;
    w[p] = 0.0;
  }
  nsmpl_atom(z);
  grid_atom(z, scale, xyz, w);
}

}  // namespace grid

extern "C" {

void nsmpl_atom(const int32_t* z, int32_t* npt) { *npt = grid::nsmpl_atom(*z); }

void nsmpl_mole(const int32_t* natom_, const int32_t* zatom_, int32_t* nsmplpt_, int32_t* naccmpt_,
                int32_t* ngrid) {
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const int64_t n = natom > 0 ? natom : 0;
  const foundation::CIVec zatom(zatom_, n);  // in (natom)
  const foundation::IVec nsmplpt(nsmplpt_, n);  // out (natom)
  const foundation::IVec naccmpt(naccmpt_, n);  // out (natom)
  grid::nsmpl_mole(natom, zatom, nsmplpt, naccmpt, *ngrid);
}

void grid_atom(const int32_t* z, const int32_t* /*n: not read*/, const double* scale, double* xyz, double* w) {
  grid::grid_atom(*z, *scale, xyz, w);
}

void grid_atmic3720(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(3720, *r_scale, xyz, w); }
void grid_atmic3816(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(3816, *r_scale, xyz, w); }
void grid_atmic3760(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(3760, *r_scale, xyz, w); }
void grid_atmic5476(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(5476, *r_scale, xyz, w); }
void grid_atmic9700(const double* r_scale, double* xyz, double* w) { grid::grid_atmic(9700, *r_scale, xyz, w); }

void grid_part(const int32_t* z, const double* scale, const int32_t* npmax, double* xyz, double* w) {
  grid::grid_part(*z, *scale, *npmax, xyz, w);
}

void eulermaclaurin(const int32_t* n, const double* r_scale, double* r, double* dr) {
  grid::eulermaclaurin(*n, *r_scale, r, dr);
}

}  // extern "C"
