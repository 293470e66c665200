// An exact model of a molecule's energy, dipole and polarizability built from
// pair and three-body terms of the positions and nuclear charges only, so it
// has the full point group of any geometry that has it.  It serves as the
// oracle of the symmetry images of the catalogued molecule types.
//
//   energy: springs and an exponential repulsion on every pair, and a
//     three-body angle term around every atom;
//   dipole: sum_i (Z_i + q_i) x_i with environment charges
//     q_i = sum_j c(Z_i,Z_j) exp(-r_ij/2), plus bond charges
//     (f(Z_j) - f(Z_i)) g(r_ij) along every pair i -> j.  The Z_i x_i term
//     puts the nuclear charge of atom a on the diagonal of its gmurow block,
//     as the row blocks of the SCF path do; the images are linear, so the
//     choice only has to be consistent;
//   polarizability: bond polarizabilities alpha_par(r), alpha_perp(r) along
//     every pair plus a three-body term of the two bond directions at every
//     atom.
//
// Outputs in the project's layouts (N atoms, column-major):
//   hessian (3N,3N): 5-point central differences (step 1e-3) of the
//     gradient, which is exact (forward-mode dual numbers), symmetrised;
//   dmu (3N,3), dmu(3(a-1)+k, c) = dmu_c/dx(a,k), 5-point, step 2e-3;
//   dalpha (3N,9), dalpha(3(a-1)+k, m), m = p + 3(q-1), 5-point, step 2e-3;
//   blocks of atom a (1-based): hrow (3,3N), gmurow (9, k + 3(c-1)),
//     galrow (27, k + 3(p-1) + 9(q-1)).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace catalogue_model {

// A value with one directional derivative.
struct Dual {
  double v = 0.0, d = 0.0;
  Dual() = default;
  Dual(double value, double derivative = 0.0) : v(value), d(derivative) {}
};
inline Dual operator+(Dual a, Dual b) { return {a.v + b.v, a.d + b.d}; }
inline Dual operator-(Dual a, Dual b) { return {a.v - b.v, a.d - b.d}; }
inline Dual operator*(Dual a, Dual b) { return {a.v * b.v, a.d * b.v + a.v * b.d}; }
inline Dual operator/(Dual a, Dual b) { return {a.v / b.v, (a.d * b.v - a.v * b.d) / (b.v * b.v)}; }
inline Dual exp(Dual a) {
  const double e = std::exp(a.v);
  return {e, e * a.d};
}
inline Dual sqrt(Dual a) {
  const double r = std::sqrt(a.v);
  return {r, a.d / (2.0 * r)};
}
using std::exp;
using std::sqrt;

struct Atoms {
  std::vector<int32_t> Z;
  std::vector<double> xyz;  // (3,N)
  int natom() const { return static_cast<int>(Z.size()); }
};

template <typename T>
struct Pair {
  T r;
  std::array<T, 3> u;  // unit vector from atom i to atom j
};

template <typename T>
Pair<T> pair(const std::vector<T>& x, int i, int j) {
  std::array<T, 3> d;
  for (int k = 0; k < 3; ++k) d[k] = x[3 * j + k] - x[3 * i + k];
  const T r = sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  return {r, {d[0] / r, d[1] / r, d[2] / r}};
}

template <typename T>
T energy(const std::vector<int32_t>& Z, const std::vector<T>& x) {
  const int n = static_cast<int>(Z.size());
  T e = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const Pair<T> p = pair(x, i, j);
      const double k = 1.0 + 0.05 * (Z[i] + Z[j]), r0 = 0.6 + 0.03 * (Z[i] + Z[j]);
      e = e + T(0.5 * k) * (p.r - T(r0)) * (p.r - T(r0)) + T(0.2 * Z[i] * Z[j]) * exp(T(-1.3) * p.r);
    }
  for (int c = 0; c < n; ++c)
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        if (i == c || j == c) continue;
        const Pair<T> a = pair(x, c, i), b = pair(x, c, j);
        const T cosine = a.u[0] * b.u[0] + a.u[1] * b.u[1] + a.u[2] * b.u[2];
        const double k = 0.3 + 0.02 * Z[c] + 0.01 * Z[i] * Z[j];
        e = e + T(k) * exp(T(-0.5) * (a.r + b.r)) * (cosine + T(0.3)) * (cosine + T(0.3));
      }
  return e;
}

inline std::array<double, 3> dipole(const std::vector<int32_t>& Z, const std::vector<double>& x) {
  const int n = static_cast<int>(Z.size());
  std::array<double, 3> mu{};
  for (int i = 0; i < n; ++i) {
    double q = Z[i];
    for (int j = 0; j < n; ++j)
      if (j != i) q += (0.1 + 0.02 * Z[i] - 0.01 * Z[j]) * std::exp(-0.5 * pair(x, i, j).r);
    for (int k = 0; k < 3; ++k) mu[k] += q * x[3 * i + k];
    for (int j = i + 1; j < n; ++j) {
      const Pair<double> p = pair(x, i, j);
      const double bond = 0.07 * (Z[j] - Z[i]) * std::exp(-0.8 * p.r) * p.r;
      for (int k = 0; k < 3; ++k) mu[k] += bond * p.u[k];
    }
  }
  return mu;
}

// Column-major (3,3).
inline std::array<double, 9> polarizability(const std::vector<int32_t>& Z, const std::vector<double>& x) {
  const int n = static_cast<int>(Z.size());
  std::array<double, 9> a{};
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const Pair<double> p = pair(x, i, j);
      const double perp = (0.5 + 0.01 * Z[i] * Z[j]) * std::exp(-0.7 * p.r);
      const double par = (1.0 + 0.03 * (Z[i] + Z[j])) * std::exp(-0.4 * p.r) * p.r;
      for (int q = 0; q < 3; ++q)
        for (int s = 0; s < 3; ++s) a[s + 3 * q] += (s == q ? perp : 0.0) + (par - perp) * p.u[s] * p.u[q];
    }
  for (int c = 0; c < n; ++c)
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        if (i == c || j == c) continue;
        const Pair<double> u = pair(x, c, i), v = pair(x, c, j);
        const double w = (0.2 + 0.01 * Z[c]) * std::exp(-0.6 * (u.r + v.r));
        for (int q = 0; q < 3; ++q)
          for (int s = 0; s < 3; ++s) a[s + 3 * q] += w * (u.u[s] * v.u[q] + v.u[s] * u.u[q]);
      }
  return a;
}

inline std::vector<double> gradient(const Atoms& m, const std::vector<double>& x) {
  std::vector<Dual> xd(x.begin(), x.end());
  std::vector<double> g(x.size());
  for (size_t c = 0; c < x.size(); ++c) {
    xd[c].d = 1.0;
    g[c] = energy(m.Z, xd).d;
    xd[c].d = 0.0;
  }
  return g;
}

// Column c of the result: the 5-point derivative of f with respect to
// coordinate c (f returns `rows` values).
inline std::vector<double> five_point(const Atoms& m, double h, int rows,
                                      const std::function<std::vector<double>(const std::vector<double>&)>& f) {
  const int n3 = 3 * m.natom();
  std::vector<double> out(static_cast<size_t>(rows) * n3);
  for (int c = 0; c < n3; ++c) {
    std::vector<double> x = m.xyz;
    auto at = [&](double step) {
      x[c] = m.xyz[c] + step;
      return f(x);
    };
    const std::vector<double> p2 = at(2 * h), p1 = at(h), m1 = at(-h), m2 = at(-2 * h);
    for (int r = 0; r < rows; ++r)
      out[r + static_cast<size_t>(rows) * c] = (-p2[r] + 8 * p1[r] - 8 * m1[r] + m2[r]) / (12 * h);
  }
  return out;
}

// (3N,3N), symmetrised.
inline std::vector<double> hessian(const Atoms& m) {
  const int n3 = 3 * m.natom();
  std::vector<double> h = five_point(m, 1e-3, n3, [&](const std::vector<double>& x) { return gradient(m, x); });
  for (int i = 0; i < n3; ++i)
    for (int j = 0; j < i; ++j) h[i + n3 * j] = h[j + n3 * i] = 0.5 * (h[i + n3 * j] + h[j + n3 * i]);
  return h;
}

// Transposes a (rows, 3N) derivative table into the (3N, rows) layout.
inline std::vector<double> by_coordinate(const std::vector<double>& d, int rows, int n3) {
  std::vector<double> out(d.size());
  for (int c = 0; c < n3; ++c)
    for (int r = 0; r < rows; ++r) out[c + static_cast<size_t>(n3) * r] = d[r + static_cast<size_t>(rows) * c];
  return out;
}

inline std::vector<double> dmu(const Atoms& m) {
  const auto d = five_point(m, 2e-3, 3, [&](const std::vector<double>& x) {
    const auto v = dipole(m.Z, x);
    return std::vector<double>(v.begin(), v.end());
  });
  return by_coordinate(d, 3, 3 * m.natom());
}

inline std::vector<double> dalpha(const Atoms& m) {
  const auto d = five_point(m, 2e-3, 9, [&](const std::vector<double>& x) {
    const auto v = polarizability(m.Z, x);
    return std::vector<double>(v.begin(), v.end());
  });
  return by_coordinate(d, 9, 3 * m.natom());
}

// Blocks of atom a (1-based) from the (3N, cols) arrays above.
inline std::vector<double> hrow_block(const std::vector<double>& hess, int natom, int a) {
  const int n3 = 3 * natom;
  std::vector<double> b(3 * static_cast<size_t>(n3));
  for (int c = 0; c < n3; ++c)
    for (int k = 0; k < 3; ++k) b[k + 3 * c] = hess[3 * (a - 1) + k + static_cast<size_t>(n3) * c];
  return b;
}

inline std::array<double, 9> gmurow_block(const std::vector<double>& dmu, int natom, int a) {
  std::array<double, 9> b;
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 3; ++k) b[k + 3 * c] = dmu[3 * (a - 1) + k + 3 * static_cast<size_t>(natom) * c];
  return b;
}

inline std::array<double, 27> galrow_block(const std::vector<double>& dalpha, int natom, int a) {
  std::array<double, 27> b;
  for (int m = 0; m < 9; ++m)
    for (int k = 0; k < 3; ++k) b[k + 3 * m] = dalpha[3 * (a - 1) + k + 3 * static_cast<size_t>(natom) * m];
  return b;
}

}  // namespace catalogue_model
