// First-derivative electron-repulsion kernels: raise and lower the
// differentiated shell, combine the two int2elec blocks.
#include "gradient/derivative_kernels.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/stop.hpp"
#include "integrals/eri/components.hpp"
#include "integrals/eri/int2elec.hpp"

namespace gradient {
namespace {

using integrals::eri::cart_exp;
using integrals::eri::cart_index;
using integrals::eri::ncart;

// The raised shell then has degree 6 at most, and the map in spherical_index is sized for degree
// 5, so a higher limit needs larger arrays there too.
constexpr int kMaxDifferentiatedL = 5;

// Strides of the four shell indices of a block of extent m per index: the
// fourth shell's component is the fastest.
struct Strides {
  int64_t of[4];
  explicit Strides(int64_t m) : of{m * m * m, m * m, m, 1} {}
};

// Two extents are guarded here: mxcomp bounds the indices written to dr2eri, maxdim those of the
// int2elec block. The entry ncomp[s] is not tested, since shell s runs over ncart(l[s]) components
// whatever it says.
void check_arguments(int s, const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t mxcomp,
                     int64_t maxdim, int64_t mxprsh) {
  const int32_t ls = l[s];
  if (ls > kMaxDifferentiatedL) foundation::stop("Error! This program supports up to h function in calcd2eri");
  if (ls < 0) foundation::stop_with("Error! calcd2eri: negative angular momentum", ls);
  if (ncart(ls) > mxcomp) foundation::stop_with("Error! calcd2eri: Cartesian count above mxcomp", ncart(ls), mxcomp);
  // The raised call is the larger of the two, so a block that holds degree l+1 also holds degree
  // l-1.
  if (ncart(ls + 1) > maxdim)
    foundation::stop_with("Error! calcd2eri: raised Cartesian count above maxdim", ncart(ls + 1), maxdim);
  for (int i = 0; i < 4; ++i) {
    if (nprim[i] < 0 || nprim[i] > mxprsh)
      foundation::stop_with("Error! calcd2eri: nprim outside 0..mxprsh", nprim[i], mxprsh);
    if (i == s) continue;
    if (ncomp[i] > mxcomp || ncomp[i] > maxdim)
      foundation::stop_with("Error! calcd2eri: ncomp above mxcomp or maxdim", ncomp[i], mxcomp, maxdim);
  }
}

// dr2eri(.., a, .., c) += factor * src(.., from, ..) over the components of
// the three other shells, a and from along shell s.
struct LineAdd {
  int s;
  int other[3];
  int32_t count[3];
  Strides dst, src;
  int64_t direction_stride;

  void operator()(double* dr2eri, const double* block, int a, int c, int from, double factor) const {
    double* d = dr2eri + a * dst.of[s] + c * direction_stride;
    const double* v = block + from * src.of[s];
    for (int32_t i = 0; i < count[0]; ++i)
      for (int32_t j = 0; j < count[1]; ++j)
        for (int32_t k = 0; k < count[2]; ++k) {
          // Source and destination need separate offsets because the same component triple lies at
          // strides of mxcomp in dr2eri but of maxdim in the int2elec block.
          const int64_t di = i * dst.of[other[0]] + j * dst.of[other[1]] + k * dst.of[other[2]];
          const int64_t si = i * src.of[other[0]] + j * src.of[other[1]] + k * src.of[other[2]];
          d[di] += factor * v[si];
        }
  }
};

// The real solid harmonics of the differentiated shell in place of its
// Cartesian components: position j <= 2l+1 takes sum_k S(l, j-l-1; k) v_k / f_l(k),
// every later position v_j / f_l(j).
void spherical_index(const LineAdd& line, int l, double* dr2eri) {
  const int nc = ncart(l), nsph = 2 * l + 1;
  // Sized for l = 5, with 2l+1 = 11 harmonics over 21 Cartesian components.
  double map[11 * 21], unscaled[21];
  integrals::eri::component_map(l, nsph, map);
  const int s = line.s;
  const Strides& st = line.dst;
  for (int c = 0; c < 3; ++c)
    for (int32_t i = 0; i < line.count[0]; ++i)
      for (int32_t j = 0; j < line.count[1]; ++j)
        for (int32_t k = 0; k < line.count[2]; ++k) {
          double* v = dr2eri + c * line.direction_stride + i * st.of[line.other[0]] + j * st.of[line.other[1]] +
                      k * st.of[line.other[2]];
          // The whole line is copied out before anything is written back, because each harmonic
          // mixes several components and the results overwrite those same positions.
          for (int q = 0; q < nc; ++q) unscaled[q] = v[q * st.of[s]] / integrals::eri::cart_scale(l, q);
          for (int m = 0; m < nc; ++m) {
            double sum = unscaled[m];
            if (m < nsph) {
              sum = 0.0;
              for (int q = 0; q < nc; ++q) sum += map[m * nc + q] * unscaled[q];
            }
            v[m * st.of[s]] = sum;
          }
        }
}

}  // namespace

void d2eri(int s, double* dr2eri, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
           const int32_t* l, const int32_t* ncomp, int64_t mxcomp, int64_t maxdim, int64_t mxprsh, double cut,
           KernelScratch& scratch) {
  check_arguments(s, nprim, l, ncomp, mxcomp, maxdim, mxprsh);
  const int ls = l[s];
  const size_t block_size = static_cast<size_t>(maxdim * maxdim * maxdim * maxdim);
  if (scratch.block.size() < block_size) scratch.block.resize(block_size);
  if (scratch.coef.size() < static_cast<size_t>(4 * mxprsh)) scratch.coef.resize(4 * mxprsh);
  double* block = scratch.block.data();
  double* cc = scratch.coef.data();
  // Only the column of shell s changes between the two int2elec calls, but they take all four
  // columns in one array, so the full set is copied and the caller's coefficients stay as they
  // were.
  std::copy(coef, coef + 4 * mxprsh, cc);
  int32_t lk[4], nk[4];
  std::copy(l, l + 4, lk);
  std::copy(ncomp, ncomp + 4, nk);

  LineAdd line{s, {}, {}, Strides(mxcomp), Strides(maxdim), mxcomp * mxcomp * mxcomp * mxcomp};
  for (int i = 0, o = 0; i < 4; ++i)
    if (i != s) {
      line.other[o] = i;
      line.count[o++] = ncomp[i];
    }

  // Raised: 2 alpha times the shell of degree l+1.
  for (int p = 0; p < nprim[s]; ++p) cc[p + mxprsh * s] = 2.0 * expnt[p + mxprsh * s] * coef[p + mxprsh * s];
  lk[s] = ls + 1;
  nk[s] = ncart(ls + 1);
  integrals::eri::int2elec(block, expnt, cc, xyz, nprim, lk, nk, maxdim, mxprsh, cut, false);
  for (int a = 0; a < ncart(ls); ++a) {
    const auto e = cart_exp(ls, a);
    const int pw[3] = {e.x, e.y, e.z};
    for (int c = 0; c < 3; ++c) {
      const int raised = cart_index(e.x + (c == 0), e.y + (c == 1), e.z + (c == 2));
      // With l = 1 and a = x, direction x raises to xx with factor sqrt(3/3) = 1, while direction
      // y raises to xy with sqrt(1/3), about 0.577.
      line(dr2eri, block, a, c, raised, std::sqrt((2.0 * pw[c] + 1.0) / (2.0 * ls + 1.0)));
    }
  }

  // Lowered: minus a_c times the shell of degree l-1.
  if (ls >= 1) {
    // Puts the plain coefficients back, since the raised call left 2 alpha times them in this
    // column.
    for (int p = 0; p < nprim[s]; ++p) cc[p + mxprsh * s] = coef[p + mxprsh * s];
    lk[s] = ls - 1;
    nk[s] = ncart(ls - 1);
    // Reuses the block of the raised call, so the raised terms must already have been added to
    // dr2eri by this point.
    integrals::eri::int2elec(block, expnt, cc, xyz, nprim, lk, nk, maxdim, mxprsh, cut, false);
    for (int a = 0; a < ncart(ls); ++a) {
      const auto e = cart_exp(ls, a);
      const int pw[3] = {e.x, e.y, e.z};
      for (int c = 0; c < 3; ++c) {
        // A zero power has no lowered term, and going on would ask cart_index for a negative
        // exponent.
        if (pw[c] == 0) continue;
        const int lowered = cart_index(e.x - (c == 0), e.y - (c == 1), e.z - (c == 2));
        // With l = 2, component xx in direction x gets -2 sqrt(3/3) = -2, and xy in direction x
        // gets -1 sqrt(3/1), about -1.732.
        line(dr2eri, block, a, c, lowered, -pw[c] * std::sqrt((2.0 * ls - 1.0) / (2.0 * pw[c] - 1.0)));
      }
    }
  }

  // For l = 0 and 1 the count 2l+1 equals the Cartesian count, so ncomp alone could not tell the
  // two forms apart; from l = 2 on they differ (5 against 6). The turn comes last because it needs
  // the raised and lowered terms summed.
  if (ls >= 2 && ncomp[s] == 2 * ls + 1) spherical_index(line, ls, dr2eri);
}

}  // namespace gradient
