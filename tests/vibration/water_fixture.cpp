// The water Hessian from psi4's analytic RHF/6-31G* Hessian elements O yy
// 76.30953, O zz 51.91279, H1 yy 41.34920, H1 yz -25.48282, H1 zz 24.00952
// eV/Å² (molecule in the yz plane, H1 at +y).  The other elements follow
// from the C2 symmetry, the translational sum rule (every row sums to zero
// over the atoms per direction) and the rotational one (H annihilates the
// rotation about x at a stationary point); the out-of-plane block is zero,
// since its three coordinates are one translation and two rotations.  The
// one unused rotational condition holds to 5e-6 eV/Å, which shows the five
// elements and the geometry agree.
#include "water_fixture.hpp"

namespace vibration_test {
namespace {

constexpr double kZO = 0.108572170071, kYH = 0.754066423314, kZH = -0.464836085035;
constexpr double kAmu = 1822.8885 * 510998.9273;

}  // namespace

std::vector<double> water_xyz() { return {0.0, 0.0, kZO, 0.0, kYH, kZH, 0.0, -kYH, kZH}; }
std::vector<int> water_charges() { return {8, 1, 1}; }
std::vector<double> water_masses() { return {15.9994 * kAmu, 1.00794 * kAmu, 1.00794 * kAmu}; }

std::vector<double> water_hessian() {
  const double Oyy = 76.30953, Ozz = 51.91279, a = 41.34920, b = -25.48282, c = 24.00952;
  const double p = -Oyy / 2, s = -Ozz / 2;             // O-H1: yy, zz
  const double q = Oyy * (kZO - kZH) / (2 * kYH);     // O-H1: O y, H1 z
  const double v = -b - q, r = -b + v;                // H1z-H2y; O z, H1 y
  const double t = -a - p, w = -c - s;                // H1-H2: yy, zz
  std::vector<double> h(81, 0.0);
  auto set = [&h](int i, int j, double x) { h[i + 9 * j] = x, h[j + 9 * i] = x; };
  enum { Oy = 1, Oz = 2, H1y = 4, H1z = 5, H2y = 7, H2z = 8 };
  set(Oy, Oy, Oyy), set(Oz, Oz, Ozz);
  set(H1y, H1y, a), set(H1y, H1z, b), set(H1z, H1z, c);
  set(H2y, H2y, a), set(H2y, H2z, -b), set(H2z, H2z, c);
  set(Oy, H1y, p), set(Oy, H1z, q), set(Oz, H1y, r), set(Oz, H1z, s);
  set(Oy, H2y, p), set(Oy, H2z, -q), set(Oz, H2y, -r), set(Oz, H2z, s);
  set(H1y, H2y, t), set(H1y, H2z, -v), set(H1z, H2y, v), set(H1z, H2z, w);
  return h;
}

}  // namespace vibration_test
