// The real solid harmonics Y_lm(x, y, z) of the basis functions, each written out
// with its gradient and second derivatives, and the constants c_lm of the
// normalisation N_lm(a) = 1 / sqrt(c_lm sqrt(pi^3 / (8 a^(2l+3)))), which makes
// N Y exp(-a r^2) integrate to 1 in square.  m = 10 for l = 2 is the r^2
// function; m = 10, 11, 12 for l = 3 are x r^2, y r^2, z r^2.
#pragma once

#include <array>
#include <cstdint>

namespace integrals::harmonics {

// Value, gradient (x, y, z) and second derivatives (xx, yy, zz, xy, xz, yz).
struct Poly {
  double v;
  double g[3];
  double h[6];
};
using PolyFn = Poly (*)(double x, double y, double z);

inline Poly s_00(double, double, double) { return {1, {0, 0, 0}, {0, 0, 0, 0, 0, 0}}; }
inline Poly p_1p1(double x, double, double) { return {x, {1, 0, 0}, {0, 0, 0, 0, 0, 0}}; }
inline Poly p_1m1(double, double y, double) { return {y, {0, 1, 0}, {0, 0, 0, 0, 0, 0}}; }
inline Poly p_1z0(double, double, double z) { return {z, {0, 0, 1}, {0, 0, 0, 0, 0, 0}}; }

inline Poly d_2m2(double x, double y, double) { return {x * y, {y, x, 0}, {0, 0, 0, 1, 0, 0}}; }
inline Poly d_2m1(double, double y, double z) { return {y * z, {0, z, y}, {0, 0, 0, 0, 0, 1}}; }
inline Poly d_2z0(double x, double y, double z) {
  return {2 * z * z - x * x - y * y, {-2 * x, -2 * y, 4 * z}, {-2, -2, 4, 0, 0, 0}};
}
inline Poly d_2p1(double x, double, double z) { return {x * z, {z, 0, x}, {0, 0, 0, 0, 1, 0}}; }
inline Poly d_2p2(double x, double y, double) { return {x * x - y * y, {2 * x, -2 * y, 0}, {2, -2, 0, 0, 0, 0}}; }
inline Poly d_2px(double x, double y, double z) {
  return {x * x + y * y + z * z, {2 * x, 2 * y, 2 * z}, {2, 2, 2, 0, 0, 0}};
}

inline Poly f_3m3(double x, double y, double) {
  return {y * (3 * x * x - y * y), {6 * x * y, 3 * x * x - 3 * y * y, 0}, {6 * y, -6 * y, 0, 6 * x, 0, 0}};
}
inline Poly f_3m2(double x, double y, double z) { return {x * y * z, {y * z, x * z, x * y}, {0, 0, 0, z, y, x}}; }
inline Poly f_3m1(double x, double y, double z) {
  return {y * (4 * z * z - x * x - y * y),
          {-2 * x * y, 4 * z * z - x * x - 3 * y * y, 8 * y * z},
          {-2 * y, -6 * y, 8 * y, -2 * x, 0, 8 * z}};
}
inline Poly f_3z0(double x, double y, double z) {
  return {z * (2 * z * z - 3 * x * x - 3 * y * y),
          {-6 * x * z, -6 * y * z, 6 * z * z - 3 * x * x - 3 * y * y},
          {-6 * z, -6 * z, 12 * z, 0, -6 * x, -6 * y}};
}
inline Poly f_3p1(double x, double y, double z) {
  return {x * (4 * z * z - x * x - y * y),
          {4 * z * z - 3 * x * x - y * y, -2 * x * y, 8 * x * z},
          {-6 * x, -2 * x, 8 * x, -2 * y, 8 * z, 0}};
}
inline Poly f_3p2(double x, double y, double z) {
  return {z * (x * x - y * y), {2 * x * z, -2 * y * z, x * x - y * y}, {2 * z, -2 * z, 0, 0, 2 * x, -2 * y}};
}
inline Poly f_3p3(double x, double y, double) {
  return {x * (x * x - 3 * y * y), {3 * x * x - 3 * y * y, -6 * x * y, 0}, {6 * x, -6 * x, 0, -6 * y, 0, 0}};
}
inline Poly f_3xr(double x, double y, double z) {
  const double r2 = x * x + y * y + z * z;
  return {x * r2, {r2 + 2 * x * x, 2 * x * y, 2 * x * z}, {6 * x, 2 * x, 2 * x, 2 * y, 2 * z, 0}};
}
inline Poly f_3yr(double x, double y, double z) {
  const double r2 = x * x + y * y + z * z;
  return {y * r2, {2 * x * y, r2 + 2 * y * y, 2 * y * z}, {2 * y, 6 * y, 2 * y, 2 * x, 0, 2 * z}};
}
inline Poly f_3zr(double x, double y, double z) {
  const double r2 = x * x + y * y + z * z;
  return {z * r2, {2 * x * z, 2 * y * z, r2 + 2 * z * z}, {2 * z, 2 * z, 6 * z, 0, 2 * x, 2 * y}};
}

struct Entry {
  int32_t l, m;
  double c;  // normalisation constant c_lm
  PolyFn eval;
};

inline constexpr std::array<Entry, 20> kTable{{
    {0, 0, 1.0, s_00},       {1, 1, 0.25, p_1p1},       {1, -1, 0.25, p_1m1},      {1, 0, 0.25, p_1z0},
    {2, -2, 0.0625, d_2m2},  {2, -1, 0.0625, d_2m1},    {2, 0, 0.75, d_2z0},       {2, 1, 0.0625, d_2p1},
    {2, 2, 0.25, d_2p2},     {2, 10, 0.9375, d_2px},    {3, -3, 0.375, f_3m3},     {3, -2, 0.015625, f_3m2},
    {3, -1, 0.625, f_3m1},   {3, 0, 0.9375, f_3z0},     {3, 1, 0.625, f_3p1},      {3, 2, 0.0625, f_3p2},
    {3, 3, 0.375, f_3p3},    {3, 10, 0.546875, f_3xr},  {3, 11, 0.546875, f_3yr},  {3, 12, 0.546875, f_3zr},
}};

// The table row of (l, m), or nullptr.
inline const Entry* find(int32_t l, int32_t m) {
  for (const Entry& e : kTable)
    if (e.l == l && e.m == m) return &e;
  return nullptr;
}

}  // namespace integrals::harmonics
