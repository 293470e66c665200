// Rys-quadrature path of the quartet integrals, for any l <= 6 per shell.
//
// The quartet is evaluated with its shells in kernel order (rys_class.hpp):
// pair lists with their exponentials once per call, then the primitive-quartet
// loop of the class (compiled for the common classes, generic otherwise) into
// the contracted Cartesian block, which is finally converted to the requested
// components and stored into V through the strides of the caller's order.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/stop.hpp"
#include "integrals/eri/components.hpp"
#include "integrals/eri/eri.h"
#include "integrals/eri/rys.hpp"
#include "integrals/eri/rys_class.hpp"

namespace integrals::eri {

namespace {

constexpr double kTwoPi52 = 34.98683665524973;  // 2 pi^(5/2)

// Retained primitive pairs of two shells: data (x, 1/(2x), K), centre, offset
// from the second centre.  Returns the count.
int pair_list(const double* ea, const double* ca, int na, const double* eb, const double* cb,
              int nb, const double* a, const double* b, double cut, double scale, double* data,
              double* centre, double* offset) {
  const double ab2 = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]);
  int n = 0;
  for (int i = 0; i < na; ++i) {
    for (int j = 0; j < nb; ++j) {
      const double p = ea[i] + eb[j];
      const double t = ea[i] * eb[j] * (1.0 / p) * ab2;
      if (!(t < cut)) continue;
      data[3 * n] = p;
      data[3 * n + 1] = 0.5 / p;
      data[3 * n + 2] = ca[i] * scale * cb[j] * std::exp(-t) / p;
      for (int x = 0; x < 3; ++x) {
        centre[3 * n + x] = (ea[i] * a[x] + eb[j] * b[x]) / p;
        offset[3 * n + x] = centre[3 * n + x] - b[x];
      }
      ++n;
    }
  }
  return n;
}

// Shells of the quartet in kernel order: order[k] is the caller's shell
// that takes position k.
std::array<int, 4> kernel_order(const int32_t* l) {
  std::array<int, 4> o{0, 1, 2, 3};
  if (l[0] > l[1]) std::swap(o[0], o[1]);
  if (l[2] > l[3]) std::swap(o[2], o[3]);
  if (!rys::in_kernel_order(l[o[0]], l[o[1]], l[o[2]], l[o[3]])) o = {o[2], o[3], o[0], o[1]};
  return o;
}

}  // namespace

void int2rys2(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut, double* cartblk, double* brapair, double* ketpair,
              double* bracen, double* ketcen, double* braoff, double* ketoff, const int32_t* nc) {
  const std::array<int, 4> o = kernel_order(l);
  const int64_t caller_stride[4] = {maxdim * maxdim * maxdim, maxdim * maxdim, maxdim, 1};
  int32_t lk[4], nck[4], ncompk[4];
  int64_t stride[4];
  for (int k = 0; k < 4; ++k) {
    lk[k] = l[o[k]];
    nck[k] = nc[o[k]];
    ncompk[k] = ncomp[o[k]];
    stride[k] = caller_stride[o[k]];
  }

  auto shell_pairs = [&](int k, double scale, double* data, double* centre, double* offset) {
    const int s1 = o[k], s2 = o[k + 1];
    return pair_list(expnt + s1 * mxprsh, coef + s1 * mxprsh, nprim[s1], expnt + s2 * mxprsh,
                     coef + s2 * mxprsh, nprim[s2], xyz + 3 * s1, xyz + 3 * s2, cut, scale, data,
                     centre, offset);
  };
  const int nket = shell_pairs(2, kTwoPi52, ketpair, ketcen, ketoff);
  const int nbra = shell_pairs(0, 1.0, brapair, bracen, braoff);

  const rys::ClassKernel kernel = rys::class_kernel(lk[0], lk[1], lk[2], lk[3]);
  if (nbra > 0 && nket > 0) {
    rys::Quartet q{{nbra, brapair, bracen, braoff}, {nket, ketpair, ketcen, ketoff}, {}, {}};
    for (int x = 0; x < 3; ++x) {
      q.ab[x] = xyz[3 * o[0] + x] - xyz[3 * o[1] + x];
      q.cd[x] = xyz[3 * o[2] + x] - xyz[3 * o[3] + x];
    }
    // Several primitive quartets go in batches where the class has them.
    const bool batched = kernel.run_batched && nbra * nket > 1;
    const int batch = batched ? rys::batch_size(lk[0], lk[1], lk[2], lk[3]) : 1;
    // One-axis tables of the current batch; written before read.
    Scratch<6144> work(rys::work_size(lk[0], lk[1], lk[2], lk[3], batch));
    if (batched)
      kernel.run_batched(q, work.get(), cartblk);
    else if (kernel.run)
      kernel.run(q, work.get(), cartblk);
    else
      rys::contract_quartets(rys::RuntimeShape(lk[0], lk[1], lk[2], lk[3]), q, work.get(), cartblk);
  } else {
    std::fill(cartblk, cartblk + int64_t{nc[0]} * nc[1] * nc[2] * nc[3], 0.0);
  }
  const bool cartesian = ncompk[0] == nck[0] && ncompk[1] == nck[1] && ncompk[2] == nck[2] &&
                         ncompk[3] == nck[3];
  if (cartesian && kernel.store) {
    const double* const scale[4] = {cart_scales(lk[0]), cart_scales(lk[1]), cart_scales(lk[2]),
                                    cart_scales(lk[3])};
    kernel.store(cartblk, scale, stride, v);
  } else {
    store_components(cartblk, lk, nck, ncompk, v, stride);
  }
}

void cartesian_block_in_caller_order(const int32_t* l, const int32_t* nc, double* cartblk) {
  const std::array<int, 4> o = kernel_order(l);
  if (o == std::array<int, 4>{0, 1, 2, 3}) return;
  // Caller strides of the block, c1 slowest, and the same in kernel order.
  const int64_t caller_stride[4] = {int64_t{nc[1]} * nc[2] * nc[3], int64_t{nc[2]} * nc[3], nc[3], 1};
  const int64_t n = int64_t{nc[0]} * nc[1] * nc[2] * nc[3];
  const std::vector<double> kernel_block(cartblk, cartblk + n);
  int64_t k = 0;
  for (int32_t a = 0; a < nc[o[0]]; ++a)
    for (int32_t b = 0; b < nc[o[1]]; ++b)
      for (int32_t c = 0; c < nc[o[2]]; ++c)
        for (int32_t d = 0; d < nc[o[3]]; ++d)
          cartblk[a * caller_stride[o[0]] + b * caller_stride[o[1]] + c * caller_stride[o[2]] +
                  d * caller_stride[o[3]]] = kernel_block[k++];
}

void int2rys(double* v, const double* expnt, const double* coef, const double* xyz,
             const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
             int64_t mxprsh, double cut) {
  if (mxprsh > kMaxPrim) foundation::stop(" Error! Parameter mxprsh2 in int2rys is small!");
  if (maxdim > kMaxCart) foundation::stop(" Error! Parameter maxdim2 in int2rys is small!");
  int32_t nc[4];
  for (int s = 0; s < 4; ++s) nc[s] = ncart(l[s]);
  const int64_t ncartblk = int64_t{nc[0]} * nc[1] * nc[2] * nc[3];
  const int64_t nbra = int64_t{nprim[0]} * nprim[1];
  const int64_t nket = int64_t{nprim[2]} * nprim[3];
  // Scratch sized by the quartet at hand: the Cartesian block and the pair
  // lists (bra and ket pairs may be exchanged: room for the larger on both).
  const int64_t npair = std::max(nbra, nket);
  Scratch<2048> scratch(ncartblk + 18 * npair);
  double* cart = scratch.get();
  double* bra = cart + ncartblk;
  double* ket = bra + 3 * npair;
  double* bracen = ket + 3 * npair;
  double* ketcen = bracen + 3 * npair;
  double* braoff = ketcen + 3 * npair;
  double* ketoff = braoff + 3 * npair;
  int2rys2(v, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut, cart, bra, ket, bracen,
           ketcen, braoff, ketoff, nc);
}

}  // namespace integrals::eri
