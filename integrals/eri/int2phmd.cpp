// Axis-frame driver: reorders the quartet into its canonical class, builds the
// local frame (bra pair on the z axis, ket pair in the xz plane) and the
// primitive-pair records, and runs the class kernel, which stores into V.
#include "integrals/eri/int2phmd.hpp"

#include <cmath>

#include "foundation/stop.hpp"
#include "integrals/eri/axis_classes.hpp"
#include "integrals/eri/axis_kernel.hpp"
#include "integrals/eri/components.hpp"
#include "integrals/eri/eri.h"
#include "integrals/eri/quartet_checks.hpp"
#include "integrals/eri/rys.hpp"

namespace integrals::eri {

namespace {

constexpr double kTwoPi52 = 34.98683665524973;  // 2 pi^2.5

// Rank of a pair kind by its two l values: ss < sp < pp < sd < pd < dd.
constexpr int pair_rank(int lo, int hi) {
  constexpr int rank[3][3] = {{0, 1, 3}, {1, 2, 4}, {3, 4, 5}};
  return rank[lo][hi];
}

struct Canonical {
  int code, perm;
};

// Class and permutation code of caller angular momenta (each 0..2): inside
// each caller pair the lower l comes first (ties keep the order); the lower
// ranked pair is the bra (ties keep shells 1, 2 as the bra).
constexpr Canonical canonical(int l1, int l2, int l3, int l4) {
  int order[4] = {1, 2, 3, 4};
  if (l2 < l1) order[0] = 2, order[1] = 1;
  if (l4 < l3) order[2] = 4, order[3] = 3;
  const int ls[5] = {0, l1, l2, l3, l4};
  if (pair_rank(ls[order[2]], ls[order[3]]) < pair_rank(ls[order[0]], ls[order[1]])) {
    const int a = order[0], b = order[1];
    order[0] = order[2], order[1] = order[3], order[2] = a, order[3] = b;
  }
  int perm = 0;
  for (int r = 1; r <= 8; ++r) {
    bool same = true;
    for (int k = 0; k < 4; ++k) same = same && axis::kIntijkl[r][k] == order[k];
    if (same) perm = r;
  }
  int code = 0;
  for (int c = 1; c <= 21; ++c) {
    bool same = true;
    for (int k = 0; k < 4; ++k) same = same && axis::kClassL[c][k] == ls[order[k]];
    if (same) code = c;
  }
  return {code, perm};
}

// Class code (entries 0..80) and permutation code (81..161) per
// idx = 27 l1 + 9 l2 + 3 l3 + l4.
constexpr auto kInttable = [] {
  std::array<int, 162> t{};
  for (int idx = 0; idx < 81; ++idx) {
    const Canonical c = canonical(idx / 27, idx / 9 % 3, idx / 3 % 3, idx % 3);
    t[idx] = c.code;
    t[81 + idx] = c.perm;
  }
  return t;
}();

static_assert(kInttable[27 * 0 + 9 * 2 + 3 * 1 + 0] == 9 && kInttable[81 + 27 * 0 + 9 * 2 + 3 * 1] == 7);

// Local-frame records of shells s1, s2 (axis::kRecord doubles each) with the
// kernels' screen; the bra form carries 2 pi^2.5 in K and the offsets along
// the pair axis of length ab, the ket form the offsets per unit of CD.
int local_pairs(const double* expnt, const double* coef, const int32_t* nprim, int64_t mxprsh, int s1, int s2,
                double cut, double r2, double ab, bool bra, double* out) {
  int n = 0;
  for (int i = 0; i < nprim[s1]; ++i)
    for (int j = 0; j < nprim[s2]; ++j) {
      const double a = expnt[s1 * mxprsh + i], b = expnt[s2 * mxprsh + j];
      if (cut * (a + b) < a * r2 * b) continue;
      const double p = a + b;
      const double k = coef[s1 * mxprsh + i] * coef[s2 * mxprsh + j] * std::exp(-a * b * r2 / p) / p;
      if (bra) {
        out[0] = p, out[1] = 0.5 / p, out[2] = -a * ab / p, out[3] = b * ab / p;
        out[4] = kTwoPi52 * k;
      } else {
        out[0] = p, out[1] = 0.5 / p, out[2] = -a / p, out[3] = b / p, out[4] = k;
      }
      out += axis::kRecord;
      ++n;
    }
  return n;
}

// Runs class `code` in the local frame fr of the canonical centres (A the
// first, C the third) on the records of the bra and ket pairs.
void run_local(int code, const Frame& fr, const double* A, const double* C, const double* bra, const double* ket,
               int nbra, int nket, const int nc[4], double* v, const int64_t stride[4]) {
  double ketcen[3 * kMaxPrim * kMaxPrim];
  if (nket > 0) {
    double ac[3];
    for (int k = 0; k < 3; ++k) {
      ac[k] = 0.0;
      for (int i = 0; i < 3; ++i) ac[k] += fr.axmat[k + 3 * i] * (C[i] - A[i]);
    }
    for (int j = 0; j < nket; ++j) {
      const double dq = ket[axis::kRecord * j + 3];
      ketcen[3 * j] = ac[0] + dq * fr.cdloc[0];
      ketcen[3 * j + 1] = ac[1];
      ketcen[3 * j + 2] = ac[2] + dq * fr.cdloc[1];
    }
  }
  axis::run_class(code, bra, ket, ketcen, nbra, nket, fr.cdloc, fr.axmat, nc, v, stride);
}

Frame local_frame(const double* A, const double* B, const double* C, const double* D) {
  Frame fr{};
  double e[3], f[3];
  double ab2 = 0.0, cd2 = 0.0;
  for (int x = 0; x < 3; ++x) {
    e[x] = B[x] - A[x];
    f[x] = D[x] - C[x];
    ab2 += e[x] * e[x];
    cd2 += f[x] * f[x];
  }
  const double ab = std::sqrt(ab2), cd = cd2 == 0.0 ? 0.0 : std::sqrt(cd2);
  if (ab2 == 0.0) {
    e[0] = e[1] = 0.0, e[2] = 1.0;
  } else {
    for (double& x : e) x /= ab;
  }
  if (cd2 == 0.0) {
    f[0] = f[1] = 0.0, f[2] = 1.0;
  } else {
    for (double& x : f) x /= cd;
  }
  double cs = e[0] * f[0] + e[1] * f[1] + e[2] * f[2];
  const double n[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
  double sine;
  if (cs > 1.0 || cs < -1.0 || std::fabs(cs) > 0.9)
    sine = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  else
    sine = std::sqrt(1.0 - cs * cs);
  double u[3];
  if (sine >= 1e-12 || std::fabs(cs) <= 0.9) {
    for (int x = 0; x < 3; ++x) u[x] = n[x] / sine;
  } else if (std::fabs(e[0]) <= 0.7) {
    const double r = std::sqrt(1.0 - e[0] * e[0]);
    u[0] = 0.0, u[1] = e[2] / r, u[2] = -e[1] / r;
  } else {
    const double r = std::sqrt(1.0 - e[2] * e[2]);
    u[0] = e[1] / r, u[1] = -e[0] / r, u[2] = 0.0;
  }
  const double v[3] = {u[1] * e[2] - u[2] * e[1], u[2] * e[0] - u[0] * e[2], u[0] * e[1] - u[1] * e[0]};
  for (int i = 0; i < 3; ++i) {
    fr.axmat[0 + 3 * i] = v[i];
    fr.axmat[1 + 3 * i] = u[i];
    fr.axmat[2 + 3 * i] = e[i];
  }
  if (cs > 1.0) cs = 1.0;
  if (cs < -1.0) cs = -1.0;
  fr.cdloc[0] = cd * sine;
  fr.cdloc[1] = cd * cs;
  fr.ab2 = ab2;
  fr.cd2 = cd2;
  fr.ab = ab;
  return fr;
}

// Primitive-pair records in the molecule's axes (axis::kMolRecord doubles
// each) of shells s1, s2, with the kernels' screen; K times scale.
int molecular_pairs(const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
                    int64_t mxprsh, int s1, int s2, double cut, double scale, double* out) {
  const double* A = xyz + 3 * s1;
  const double* B = xyz + 3 * s2;
  const double d[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
  const double r2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  int n = 0;
  for (int i = 0; i < nprim[s1]; ++i)
    for (int j = 0; j < nprim[s2]; ++j) {
      const double a = expnt[s1 * mxprsh + i], b = expnt[s2 * mxprsh + j];
      if (cut * (a + b) < a * r2 * b) continue;
      const double p = a + b, oop = 1.0 / p;
      const double k = coef[s1 * mxprsh + i] * coef[s2 * mxprsh + j] * std::exp(-a * b * r2 * oop) * oop;
      double* r = out + axis::kMolRecord * n++;
      r[0] = p, r[1] = 0.5 * oop, r[8] = scale * k;
      for (int x = 0; x < 3; ++x) {
        r[2 + x] = b * oop * d[x];   // P - A
        r[5 + x] = -a * oop * d[x];  // P - B
        r[9 + x] = A[x] + r[2 + x];
      }
    }
  return n;
}

// (ss|ss): the one integral is the sum over primitive quartets of
// K_ab K_cd F_0(T) / sqrt(p + q), summed as the kernels do (ket pairs outer).
double all_s_quartet(const double* bra, const double* ket, int nbra, int nket) {
  double sum = 0.0;
  for (int j = 0; j < nket; ++j) {
    const double* kp = ket + axis::kMolRecord * j;
    double inner = 0.0;
    for (int i = 0; i < nbra; ++i) {
      const double* bp = bra + axis::kMolRecord * i;
      const double dx = kp[9] - bp[9], dy = kp[10] - bp[10], dz = kp[11] - bp[11];
      double g;
      axis::scaled_boys<0>(bp[0], kp[0], (dx * dx + dy * dy + dz * dz) * (kp[0] * bp[0]), bp[8], &g);
      inner += g;
    }
    sum += kp[8] * inner;
  }
  return sum;
}

// The canonical class of a quartet and the path that evaluates it.
struct Route {
  int code, perm;
  int sh[4];  // caller shell (0-based) of each canonical shell
  int nc[4];  // component counts of the canonical shells
  int64_t stride[4];
  bool molecular;  // (ss|ss), or few primitive quartets of Cartesian shells: no local frame
};

Route route(const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim) {
  const int idx = 27 * l[0] + 9 * l[1] + 3 * l[2] + l[3];
  Route r;
  r.code = kInttable[idx];
  r.perm = kInttable[81 + idx];
  bool cartesian = true;
  int64_t nquart = 1;  // primitive quartets before the screen
  for (int k = 0; k < 4; ++k) {
    r.sh[k] = axis::kIntijkl[r.perm][k] - 1;
    r.nc[k] = ncomp[r.sh[k]];
    cartesian = cartesian && r.nc[k] == ncart(l[r.sh[k]]);
    nquart *= nprim[k];
  }
  axis::caller_strides(r.perm, maxdim, r.stride);
  r.molecular = r.code == 1 || (cartesian && axis::molecular_pays(r.code, nquart));
  return r;
}

// The molecular-axes path of route r on bra and ket records.
void run_molecular(const Route& r, const double* bra, const double* ket, int nbra, int nket, double* v) {
  if (r.code == 1)
    v[0] = all_s_quartet(bra, ket, nbra, nket);
  else
    axis::run_molecular(r.code, bra, ket, nbra, nket, v, r.stride);
}

}  // namespace

void int2phmd(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut) {
  if (mxprsh > kMaxPrim) foundation::stop(" Error! Parameter mxprsh2 in int2phmd is small!");
  const Route r = route(nprim, l, ncomp, maxdim);
  const int* sh = r.sh;
  if (r.molecular) {
    double mol[2 * kMaxPrim * kMaxPrim * axis::kMolRecord];
    const int nbra = molecular_pairs(expnt, coef, xyz, nprim, mxprsh, sh[0], sh[1], cut, kTwoPi52, mol);
    double* ket = mol + axis::kMolRecord * nbra;
    const int nket = molecular_pairs(expnt, coef, xyz, nprim, mxprsh, sh[2], sh[3], cut, 1.0, ket);
    run_molecular(r, mol, ket, nbra, nket, v);
    return;
  }
  const double* A = xyz + 3 * sh[0];
  const double* B = xyz + 3 * sh[1];
  const double* C = xyz + 3 * sh[2];
  const double* D = xyz + 3 * sh[3];
  const Frame fr = local_frame(A, B, C, D);
  // Records: bra pairs first, then ket pairs.
  double rec[2 * kMaxPrim * kMaxPrim * axis::kRecord];
  const int nbra = local_pairs(expnt, coef, nprim, mxprsh, sh[0], sh[1], cut, fr.ab2, fr.ab, true, rec);
  double* ket = rec + axis::kRecord * nbra;
  const int nket = local_pairs(expnt, coef, nprim, mxprsh, sh[2], sh[3], cut, fr.cd2, 0.0, false, ket);
  run_local(r.code, fr, A, C, rec, ket, nbra, nket, r.nc, v, r.stride);
}

static_assert(pair_records_size(1, 1) == 2 * axis::kRecord + 2 * axis::kMolRecord);

PairRecords make_pair_records(const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
                              int64_t mxprsh, int s1, int s2, double cut, double* pool) {
  const double* A = xyz + 3 * s1;
  const double* B = xyz + 3 * s2;
  double ab2 = 0.0;  // as local_frame sums it
  for (int x = 0; x < 3; ++x) ab2 += (B[x] - A[x]) * (B[x] - A[x]);
  const int64_t most = int64_t{nprim[s1]} * nprim[s2];
  PairRecords r;
  double* local_bra = pool;
  double* local_ket = local_bra + axis::kRecord * most;
  double* mol_bra = local_ket + axis::kRecord * most;
  double* mol_ket = mol_bra + axis::kMolRecord * most;
  r.n = local_pairs(expnt, coef, nprim, mxprsh, s1, s2, cut, ab2, std::sqrt(ab2), true, local_bra);
  local_pairs(expnt, coef, nprim, mxprsh, s1, s2, cut, ab2, 0.0, false, local_ket);
  molecular_pairs(expnt, coef, xyz, nprim, mxprsh, s1, s2, cut, kTwoPi52, mol_bra);
  molecular_pairs(expnt, coef, xyz, nprim, mxprsh, s1, s2, cut, 1.0, mol_ket);
  r.local[0] = local_bra, r.local[1] = local_ket, r.mol[0] = mol_bra, r.mol[1] = mol_ket;
  return r;
}

void int2phmd_pairs(double* v, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp,
                    int64_t maxdim, const PairRecords pairs[2], QuartetFrames& frames) {
  const Route r = route(nprim, l, ncomp, maxdim);
  const int* sh = r.sh;
  const PairRecords& bra = pairs[sh[0] / 2];
  const PairRecords& ket = pairs[sh[2] / 2];
  if (r.molecular) {
    run_molecular(r, bra.mol[0], ket.mol[1], bra.n, ket.n, v);
    return;
  }
  const double* A = xyz + 3 * sh[0];
  const double* C = xyz + 3 * sh[2];
  if ((frames.made >> r.perm & 1u) == 0) {
    frames.frame[r.perm] = local_frame(A, xyz + 3 * sh[1], C, xyz + 3 * sh[3]);
    frames.made |= 1u << r.perm;
  }
  run_local(r.code, frames.frame[r.perm], A, C, bra.local[0], ket.local[1], bra.n, ket.n, r.nc, v, r.stride);
}

}  // namespace integrals::eri

void int2phmd(double* V, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, const int32_t* maxdim_,
              const int32_t* mxprsh_, const double* cut_) {
  const int64_t maxdim = *maxdim_;  // extent of each index of V (maxdim^4, out)
  const int64_t mxprsh = *mxprsh_;  // leading dimension of expnt, coef (mxprsh, 4)
  const double cut = *cut_;         // primitive-pair screening limit
  if (mxprsh > integrals::eri::kMaxPrim) foundation::stop(" Error! Parameter mxprsh2 in int2phmd is small!");
  integrals::eri::check_quartet(nprim, l, ncomp, maxdim, mxprsh, 2);
  integrals::eri::int2phmd(V, expnt, coef, xyz, nprim, l, ncomp, maxdim, mxprsh, cut);
}
