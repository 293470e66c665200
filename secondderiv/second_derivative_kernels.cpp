// Second-derivative electron-repulsion kernels: one engine for the sixteen
// (X, Y) pairs.  The raise and lower folds are straight-line per degree of X,
// from (target, direction) -> (source, factor) tables built at compile time.
#include "secondderiv/second_derivative_kernels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/stop.hpp"
#include "integrals/eri/components.hpp"

namespace secondderiv {
namespace {

using integrals::eri::cart_exp;
using integrals::eri::cart_index;
using integrals::eri::ncart;

constexpr int kMaxDifferentiatedL = 5;
constexpr char kBeyondH[] = "Error! This program supports up to h function in calcd2eri";

constexpr double constexpr_sqrt(double x) {
  double r = x > 1.0 ? x : 1.0;
  for (int i = 0; i < 64; ++i) r = 0.5 * (r + x / r);
  return r;
}

// dd2buf(.., target, .., direction, q) += factor * d1work(.., source, .., q)
// along X's axis.
struct Term {
  int target, direction, source;
  double factor;
};

// Raise: target t of degree L gains sqrt((2t_p+1)/(2L+1)) [t + 1_p] of degree
// L+1.  Lower: t loses t_p sqrt((2L-1)/(2t_p-1)) [t - 1_p] of degree L-1.
template <int L, bool Lower>
constexpr auto make_terms() {
  constexpr int kCount = Lower ? 3 * ncart(L - 1) : 3 * ncart(L);
  std::array<Term, kCount> terms{};
  int k = 0;
  for (int t = 0; t < ncart(L); ++t) {
    const auto e = cart_exp(L, t);
    const int pw[3] = {e.x, e.y, e.z};
    for (int p = 0; p < 3; ++p) {
      const int dx = p == 0, dy = p == 1, dz = p == 2;
      if (!Lower) {
        terms[k++] = {t, p, cart_index(e.x + dx, e.y + dy, e.z + dz),
                      constexpr_sqrt((2.0 * pw[p] + 1.0) / (2.0 * L + 1.0))};
      } else if (pw[p] > 0) {
        terms[k++] = {t, p, cart_index(e.x - dx, e.y - dy, e.z - dz),
                      -pw[p] * constexpr_sqrt((2.0 * L - 1.0) / (2.0 * pw[p] - 1.0))};
      }
    }
  }
  return terms;
}

template <int L, bool Lower>
struct Terms {
  static constexpr auto value = make_terms<L, Lower>();
};

// Strides of the two blocks: X's axis, X's direction in dd2buf, and up to
// three outer component loops (the other shells, the fourth shell excluded
// when it is not X: it runs contiguously inside each term).
struct Fold {
  int64_t xd, xw, pd;
  int32_t count[3];
  int64_t sd[3], sw[3];
  int64_t qd, qw;  // Y's direction
  int32_t run;     // contiguous run: the fourth shell's count, 1 when X is the fourth shell
};

template <class TermList, size_t... I>
inline void apply_terms(double* d, const double* w, const Fold& f, std::index_sequence<I...>) {
  (
      [&] {
        constexpr Term t = TermList::value[I];
        double* dst = d + t.target * f.xd + t.direction * f.pd;
        const double* src = w + t.source * f.xw;
        for (int32_t a = 0; a < f.run; ++a) dst[a] += t.factor * src[a];
      }(),
      ...);
}

template <int L, bool Lower>
void fold(const Fold& f, double* dd, const double* w) {
  using List = Terms<L, Lower>;
  for (int q = 0; q < 3; ++q)
    for (int32_t i = 0; i < f.count[0]; ++i)
      for (int32_t j = 0; j < f.count[1]; ++j)
        for (int32_t k = 0; k < f.count[2]; ++k)
          apply_terms<List>(dd + q * f.qd + i * f.sd[0] + j * f.sd[1] + k * f.sd[2],
                            w + q * f.qw + i * f.sw[0] + j * f.sw[1] + k * f.sw[2], f,
                            std::make_index_sequence<List::value.size()>{});
}

template <bool Lower>
void fold_degree(int L, const Fold& f, double* dd, const double* w) {
  switch (L) {
    case 0: if constexpr (!Lower) fold<0, false>(f, dd, w); break;
    case 1: fold<1, Lower>(f, dd, w); break;
    case 2: fold<2, Lower>(f, dd, w); break;
    case 3: fold<3, Lower>(f, dd, w); break;
    case 4: fold<4, Lower>(f, dd, w); break;
    case 5: fold<5, Lower>(f, dd, w); break;
    default: foundation::stop(kBeyondH);
  }
}

int64_t stride(int slot, int64_t extent) {
  int64_t s = 1;
  for (int i = slot; i < 3; ++i) s *= extent;
  return s;
}

Fold make_fold(int x, const int32_t* ncomp, int64_t n, int64_t m) {
  Fold f{stride(x, n), stride(x, m), n * n * n * n, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 3 * n * n * n * n,
         m * m * m * m, x == 3 ? 1 : ncomp[3]};
  for (int s = 0, o = 0; s < 3; ++s) {
    if (s == x) continue;
    f.count[o] = ncomp[s];
    f.sd[o] = stride(s, n);
    f.sw[o] = stride(s, m);
    ++o;
  }
  return f;
}

// Clears d1work over the components one first-derivative call writes.
void clear_region(double* w, const int32_t (&extent)[4], int64_t m) {
  for (int q = 0; q < 3; ++q)
    for (int32_t i = 0; i < extent[0]; ++i)
      for (int32_t j = 0; j < extent[1]; ++j)
        for (int32_t k = 0; k < extent[2]; ++k)
          std::fill_n(w + m * (k + m * (j + m * (i + m * q))), std::max(extent[3], 0), 0.0);
}

// Adds the real solid harmonics of X's index of a Cartesian block `cart`
// (layout of dd2buf) to dd2buf: slot j <= 2L+1 gains sum_c S(L, j; c) v_c,
// v the unnormalised Cartesian values.
void add_solid_harmonics(int x, int L, const int32_t* ncomp, int64_t n, const double* cart, double* dd2buf) {
  const int nc = ncart(L), nsph = 2 * L + 1;
  double map[11 * 21], scale[21];
  integrals::eri::component_map(L, nsph, map);
  for (int c = 0; c < nc; ++c) scale[c] = 1.0 / integrals::eri::cart_scale(L, c);
  Fold f = make_fold(x, ncomp, n, n);
  if (x != 3) {  // the fourth shell becomes an outer loop here
    f.count[2] = f.run;
    f.sd[2] = 1;
  }
  for (int pq = 0; pq < 9; ++pq)
    for (int32_t i = 0; i < f.count[0]; ++i)
      for (int32_t j = 0; j < f.count[1]; ++j)
        for (int32_t k = 0; k < f.count[2]; ++k) {
          const int64_t at = pq * f.pd + i * f.sd[0] + j * f.sd[1] + k * f.sd[2];
          for (int o = 0; o < nsph; ++o) {
            double sum = 0.0;
            for (int c = 0; c < nc; ++c) sum += map[o * nc + c] * scale[c] * cart[at + c * f.xd];
            dd2buf[at + o * f.xd] += sum;
          }
        }
}

// Clears the region of a dd2buf-shaped block that the folds of X write.
void clear_cartesian(int x, int L, const int32_t* ncomp, int64_t n, double* cart) {
  int32_t extent[4] = {ncomp[0], ncomp[1], ncomp[2], ncomp[3]};
  extent[x] = ncart(L);
  for (int pq = 0; pq < 3; ++pq) clear_region(cart + pq * 3 * n * n * n * n, extent, n);
}

}  // namespace

template <int X, int Y, XOutput Out>
void dd2eri(double* dd2buf, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
            const int32_t* l, const int32_t* ncomp, int64_t n, int64_t m, int64_t m2, int64_t np, double cut,
            SecondKernelScratch& scratch) {
  const int L = l[X];
  if (L < 0 || L > kMaxDifferentiatedL) foundation::stop(kBeyondH);
  const bool solid = Out == XOutput::by_count && L >= 2 && ncomp[X] == 2 * L + 1;
  if (scratch.coef.size() < static_cast<size_t>(4 * np)) scratch.coef.resize(4 * np);
  const size_t work = static_cast<size_t>(3 * m * m * m * m);
  if (scratch.d1work.size() < work) scratch.d1work.resize(work);
  double* cc = scratch.coef.data();
  double* w = scratch.d1work.data();
  double* target = dd2buf;
  if (solid) {
    const size_t block = static_cast<size_t>(9 * n * n * n * n);
    if (scratch.cartesian.size() < block) scratch.cartesian.resize(block);
    target = scratch.cartesian.data();
    clear_cartesian(X, L, ncomp, n, target);
  }
  std::copy(coef, coef + 4 * np, cc);
  int32_t lk[4], nk[4], extent[4];
  std::copy(l, l + 4, lk);
  std::copy(ncomp, ncomp + 4, nk);
  std::copy(ncomp, ncomp + 4, extent);
  const Fold f = make_fold(X, ncomp, n, m);

  const auto first_derivative = [&](int lx) {
    lk[X] = lx;
    nk[X] = extent[X] = ncart(lx);
    if (Y != X) extent[Y] = ncart(l[Y]);  // the differentiated shell covers all its components
    clear_region(w, extent, m);
    gradient::d2eri(Y, w, expnt, cc, xyz, nprim, lk, nk, m, m2, np, cut, scratch.first);
  };

  for (int p = 0; p < nprim[X]; ++p) cc[p + np * X] = 2.0 * expnt[p + np * X] * coef[p + np * X];
  first_derivative(L + 1);
  fold_degree<false>(L, f, target, w);
  if (L >= 1) {
    for (int p = 0; p < nprim[X]; ++p) cc[p + np * X] = coef[p + np * X];
    first_derivative(L - 1);
    fold_degree<true>(L, f, target, w);
  }
  if (solid) add_solid_harmonics(X, L, ncomp, n, target, dd2buf);
}

void check_dd2eri(int x, int y, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t n, int64_t m,
                  int64_t m2, int64_t np) {
  const int32_t L = l[x];
  if (L < 0 || L > kMaxDifferentiatedL) foundation::stop(kBeyondH);
  if (ncart(L) > n) foundation::stop_with("Error! dd2eri: Cartesian count of X above ddim", ncart(L), n);
  if (ncart(L + 1) > m) foundation::stop_with("Error! dd2eri: raised Cartesian count of X above wdim", ncart(L + 1), m);
  // What the first-derivative call integrates: X raised, and Y raised once more.
  const int32_t raised_y = x == y ? L + 2 : l[y] + 1;
  if (ncart(raised_y) > m2)
    foundation::stop_with("Error! dd2eri: Cartesian count of the first-derivative block above idim",
                          ncart(raised_y), m2);
  if (x != y && ncart(L + 1) > m2)
    foundation::stop_with("Error! dd2eri: raised Cartesian count of X above idim", ncart(L + 1), m2);
  for (int s = 0; s < 4; ++s) {
    if (nprim[s] < 0 || nprim[s] > np) foundation::stop_with("Error! dd2eri: nprim outside 0..mxprsh", nprim[s], np);
    if (s == x) continue;
    if (l[s] < 0) foundation::stop_with("Error! dd2eri: negative angular momentum", l[s]);
    const int32_t count = s == y ? std::max(ncomp[s], ncart(l[s])) : ncomp[s];
    if (count > n || count > m || count > m2)
      foundation::stop_with("Error! dd2eri: component count above ddim, wdim or idim", count, n, m, m2);
  }
}

namespace {

constexpr XOutput output_of(int x, int y) {
  return x == 3 || (x == 2 && y >= 2) ? XOutput::by_count : XOutput::cartesian;
}

template <int X, int Y>
constexpr Dd2eriKernel entry = &dd2eri<X, Y, output_of(X, Y)>;

}  // namespace

const Dd2eriKernel kernel_table[4][4] = {
    {entry<0, 0>, entry<0, 1>, entry<0, 2>, entry<0, 3>},
    {entry<1, 0>, entry<1, 1>, entry<1, 2>, entry<1, 3>},
    {entry<2, 0>, entry<2, 1>, entry<2, 2>, entry<2, 3>},
    {entry<3, 0>, entry<3, 1>, entry<3, 2>, entry<3, 3>},
};

}  // namespace secondderiv
