// Shell-quartet block of two-electron integrals: gather, split, integrate the
// Cartesian parts, reorder p components and rotate d and f indices.
#include "integrals/quartet_block.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/units.hpp"
#include "integrals/ca2sp_matrix.hpp"
#include "integrals/eri/int2elec.hpp"
#include "integrals/eri/joint_classes.hpp"
#include "integrals/primitive_integrals.hpp"

namespace integrals {
namespace {

// Turns the shells of a basis into blocks of two-electron integrals over their functions.
// prepare_shell does the work that depends on one shell alone: Cartesian form, sp split, unit
// change and normalisation. for_each_part then walks the s and p part combinations of four
// prepared shells and hands each to an integrator, and turn_indices rotates d and f indices once
// all parts are in place. assemble_quartet ends with a scaled block of seven slots per index,
// while quartet_block_components uses the records of prepare_pairs and leaves an unscaled block in
// the scratch. Blocks are built in the caller's scratch, so concurrent calls need separate ones
// and the next call overwrites the last result.
constexpr double kBohrSquared = foundation::kBohr * foundation::kBohr;  // 1/angstrom^2 to 1/bohr^2
constexpr double kTwoOverPiCubed = 0.25801227546559596;  // (2/pi)^3
constexpr int32_t kMaxDim = 10;
constexpr int32_t kMaxPrim = 6;
// The same cutoff goes to the kernel called without records and to both record builders, so
// prepared and unprepared quartets are screened with one value.
constexpr double kPairCut = 30.0;
constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kInvSqrt15 = 0.2581988897471611;
// Element (a,b,c,d) of a Cartesian block lies at a + 10b + 100c + 1000d, index 1 running fastest.
// The steps are powers of kMaxDim and have to change with it.
constexpr int64_t kStride[4] = {1, 10, 100, 1000};

// Single-monomial slots: powers and coefficient of each Cartesian component.
struct Monomial {
  int32_t l, m, n;
  double c;
};
// Each coefficient is 1/sqrt((2l-1)!!(2m-1)!!(2n-1)!!), the part of the normalisation that differs
// between components of one shell: 1/sqrt(3) for xx, 1 for xy, 1/sqrt(15) for xxx and 1/sqrt(3)
// for xxy.
constexpr Monomial kD6[6] = {{2, 0, 0, kInvSqrt3}, {1, 1, 0, 1.0}, {1, 0, 1, 1.0},
                             {0, 2, 0, kInvSqrt3}, {0, 1, 1, 1.0}, {0, 0, 2, kInvSqrt3}};
constexpr Monomial kF10[10] = {{3, 0, 0, kInvSqrt15}, {2, 1, 0, kInvSqrt3}, {2, 0, 1, kInvSqrt3},
                               {1, 2, 0, kInvSqrt3},  {1, 1, 1, 1.0},       {1, 0, 2, kInvSqrt3},
                               {0, 3, 0, kInvSqrt15}, {0, 2, 1, kInvSqrt3}, {0, 1, 2, kInvSqrt3},
                               {0, 0, 3, kInvSqrt15}};

// Slots below copy_from keep their own contraction coefficients; the later ones, which a shell of
// pure functions does not fill, take those of slot copy_from - 1. M in lmsh[s][1] is left as
// gathered, so only L can be relied on afterwards.
template <int n>
void cartesian_rewrite(GatheredShell& g, const Monomial (&mono)[n], int32_t L, int copy_from) {
  g.type = n;
  for (int s = 0; s < n; ++s) {
    g.lmsh[s][0] = L;
    // One term per slot: terms 1 and 2 of lmncart and cfcart keep their gathered values and are
    // excluded by this count.
    g.ncart[s] = 1;
    g.lmncart[s][0][0] = mono[s].l;
    g.lmncart[s][0][1] = mono[s].m;
    g.lmncart[s][0][2] = mono[s].n;
    g.cfcart[s][0] = mono[s].c;
  }
  for (int s = copy_from; s < n; ++s)
    for (int k = 0; k < 6; ++k) g.ccoef[s][k] = g.ccoef[copy_from - 1][k];
}

// Calls f(line, stride) for every line along index d (0..3) of a
// (directions,10,10,10,10) block whose other indices run over 1..extent, for
// every leading component.
template <class F>
void for_each_line(int d, const int32_t* extent, double* block, int directions, const F& f) {
  // Steps and extents of the three indices other than d, in ascending order; extent[d] is not
  // used. With 3 directions and d = 1 the steps are 3, 300 and 3000, and the line itself advances
  // by 30.
  int64_t other[3];
  int32_t n[3];
  for (int k = 0, o = 0; k < 4; ++k)
    if (k != d) {
      other[o] = directions * kStride[k];
      n[o++] = extent[k];
    }
  const int64_t along = directions * kStride[d];
  for (int32_t c = 0; c < n[2]; ++c)
    for (int32_t b = 0; b < n[1]; ++b)
      for (int32_t a = 0; a < n[0]; ++a)
        for (int e = 0; e < directions; ++e) f(block + e + a * other[0] + b * other[1] + c * other[2], along);
}

// x, y, z to y, z, x along the flagged indices (flags of indices 4, 3, 2, 1),
// treated in the order 4, 3, 2, 1.
void reorder_p_lines(int32_t flag4, int32_t flag3, int32_t flag2, int32_t flag1, const int32_t* extent,
                     double* vtemp, int directions) {
  // The arguments come highest index first; storing them by index lets flag[d] match kStride[d].
  const int32_t flag[4] = {flag1, flag2, flag3, flag4};
  for (int d = 3; d >= 0; --d)
    if (flag[d] == 1)
      for_each_line(d, extent, vtemp, directions, [](double* v, int64_t stride) {
        // The old x has to be saved before position 0 is overwritten. A line (1, 2, 3) becomes (2,
        // 3, 1); positions from 3 on are untouched.
        const double x = v[0];
        v[0] = v[stride];
        v[stride] = v[2 * stride];
        v[2 * stride] = x;
      });
}

// Binds the fixed dimensions and the cutoff so that int2elec fits the QuartetKernel signature.
// PartQuartet rows are kMaxPrim long, which is the row length passed here.
void int2elec_kernel(double* V, const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
                     const int32_t* l, const int32_t* ncomp) {
  eri::int2elec(V, expnt, coef, xyz, nprim, l, ncomp, kMaxDim, kMaxPrim, kPairCut, false);
}

}  // namespace

// Shell, slot and term numbers of the BasisView accessors start at 1, those of GatheredShell at 0.
// Seven slots are read, so slots 7 to 9 stay zero unless the f rewrite below fills them.
GatheredShell oneshell(const BasisView& b, int64_t ishell) {
  GatheredShell g;
  g.type = b.shltyp(ishell);
  g.kcntr = b.kcntr(ishell);
  for (int p = 0; p < 6; ++p) g.expnt[p] = b.expnt(p + 1, ishell);
  for (int s = 0; s < kQuartetSlots; ++s) {
    g.lmsh[s][0] = b.lmsh(1, s + 1, ishell);
    g.lmsh[s][1] = b.lmsh(2, s + 1, ishell);
    g.ncart[s] = b.ncart(s + 1, ishell);
    for (int t = 0; t < 3; ++t) {
      for (int c = 0; c < 3; ++c) g.lmncart[s][t][c] = b.lmncart(c + 1, t + 1, s + 1, ishell);
      g.cfcart[s][t] = b.cfcart(t + 1, s + 1, ishell);
    }
    for (int p = 0; p < 6; ++p) g.ccoef[s][p] = b.ccoef(p + 1, s + 1, ishell);
  }
  // After this rewrite g.type is 6 or 10 whatever the function count was, so code that must tell
  // five d functions from six has to ask the basis again, as prepare_shell does.
  if (g.lmsh[0][0] == 2) cartesian6d(g);
  if (g.lmsh[0][0] == 3) cartesian10f(g);
  return g;
}

// A d shell takes the coefficients of slot 4 for slot 5; an f shell takes those of slot 6 for
// slots 7, 8 and 9.
void cartesian6d(GatheredShell& g) { cartesian_rewrite(g, kD6, 2, 5); }
void cartesian10f(GatheredShell& g) { cartesian_rewrite(g, kF10, 3, 7); }

SplitShell splitshell(int32_t type, const int32_t (*lmsh)[2], const double (*ccoef)[6]) {
  SplitShell s;
  const auto copy_slot = [&](int part, int to, int from) {
    s.lmsh[part][to][0] = lmsh[from][0];
    s.lmsh[part][to][1] = lmsh[from][1];
    for (int k = 0; k < 6; ++k) s.ccoef[part][to][k] = ccoef[from][k];
  };
  // An sp shell is known by four functions with L = 0 in slot 0 and L = 1 in slot 1. The split
  // lets s and p carry different contraction coefficients, since the kernel takes one set per
  // shell.
  if (type == 4 && lmsh[0][0] == 0 && lmsh[1][0] == 1) {
    s.counts[0] = 1;
    s.counts[1] = 3;
    copy_slot(0, 0, 0);
    s.lmsh[0][0][0] = 0;
    for (int k = 0; k < 3; ++k) copy_slot(1, k, k + 1);
    s.flag = 1;
    return s;
  }
  // An unsplit shell lies wholly in part 0 and part 1 keeps a count of 0. All ten slots are copied
  // whatever the type; counts[0] tells how many have meaning.
  s.counts[0] = type;
  for (int k = 0; k < 10; ++k) copy_slot(0, k, k);
  return s;
}

int32_t detectponly(const int32_t (*lmsh)[2], int32_t count) { return lmsh[0][0] == 1 && count == 3 ? 1 : 0; }

// A p part x, y, z at positions 0, 1, 2 ends as empty, y, z, x: slot 0 is freed for the s
// function, and the places agree with position[1] in prepare_shell. What stood at position 3 is
// lost.
void shiftvpart(int32_t part4, int32_t part3, int32_t part2, int32_t part1, double* block) {
  const int32_t part[4] = {part1, part2, part3, part4};
  const int32_t full[4] = {10, 10, 10, 10};
  for (int d = 0; d < 4; ++d)
    if (part[d] == 2)
      for_each_line(d, full, block, 1, [&](double* v, int64_t stride) {
        v[3 * stride] = v[0];
        v[0] = 0.0;
      });
}

void reordervtemp(int32_t flag4, int32_t flag3, int32_t flag2, int32_t flag1, double* vtemp, int directions) {
  const int32_t full[4] = {10, 10, 10, 10};
  reorder_p_lines(flag4, flag3, flag2, flag1, full, vtemp, directions);
}

PreparedShell prepare_shell(const BasisView& b, int64_t ishell) {
  PreparedShell s;
  const GatheredShell g = oneshell(b, ishell);
  s.split = splitshell(g.type, g.lmsh, g.ccoef);
  s.extent = g.type;
  s.kcntr = g.kcntr;
  s.atom = b.sh2a(ishell);
  s.pure_p = detectponly(g.lmsh, g.type);
  // Identity is right for s, d and f components and for the s part of an sp shell; the two p cases
  // below replace it.
  for (int part = 0; part < 2; ++part)
    for (int32_t c = 0; c < 10; ++c) s.position[part][c] = c;
  // Components x, y, z go to slots 2, 0, 1 for a pure p shell and to 3, 1, 2 for the p part of an
  // sp shell, so both read y, z, x, the latter behind s.
  if (s.pure_p == 1) s.position[0][0] = 2, s.position[0][1] = 0, s.position[0][2] = 1;
  if (s.split.flag == 1) s.position[1][0] = 3, s.position[1][1] = 1, s.position[1][2] = 2;
  // Inverts position. For an sp shell x is component 0 of part 1, position 3, so place[3] = 1 + 0
  // = 1; likewise place[1] = 2 for y and place[2] = 3 for z, with s at 0.
  for (int part = 0; part < 2; ++part)
    for (int32_t c = 0; c < s.split.counts[part]; ++c) s.place[s.position[part][c]] = part * s.split.counts[0] + c;
  // The type is read from the basis again because the gathered one no longer separates five from
  // six d functions; transform depends on that difference.
  const int32_t L = g.lmsh[0][0], type = b.shltyp(ishell);
  s.transform = L == 2 && type == 5   ? 5
                : L == 2 && type == 6 ? 6
                : L == 3 && type == 7 ? 7
                                      : 0;
  // Both kinds of d shell qualify, since each is gathered as six components. Pure p and f shells
  // get -1, which keeps every pair holding one of them off the one-call kernel.
  s.joint_kind = s.split.flag == 1                                  ? 1
                 : L == 0 && s.extent == 1                          ? 0
                 : L == 2 && s.extent == 6 && s.split.counts[0] == 6 ? 2
                                                                    : -1;
  for (int k = 0; k < g.kcntr; ++k) s.expnt[k] = g.expnt[k] * kBohrSquared;
  // Primitive factor: the square of (2a/pi)^(3/4) (4a)^(l/2) for the x^l
  // component, divided by 3 for d and 15 for f shells.
  for (int part = 0; part < 2; ++part) {
    // Part 2 of an unsplit shell has no functions and its coefficients stay zero.
    if (s.split.counts[part] == 0) continue;
    const int32_t l = s.split.lmsh[part][0][0];
    for (int k = 0; k < g.kcntr; ++k) {
      // For l = 1 this is sqrt((2/pi)^3 a^5) * 4 = (2a/pi)^(3/2) * 4a, and for l = 0 it is
      // (2a/pi)^(3/2). The exponent must already be in 1/bohr^2.
      double f = std::sqrt(kTwoOverPiCubed * powerfunc(s.expnt[k], 2 * l + 3)) * powerfunc(4.0, l);
      if (s.split.lmsh[0][0][0] == 2) f *= 0.3333333333333333;
      if (s.split.lmsh[0][0][0] == 3) f *= 0.06666666666666667;
      // Slot 0 supplies the contraction coefficients for the whole part, so all functions of a
      // part are taken to share one contraction.
      s.coef[part][k] = std::sqrt(f) * s.split.ccoef[part][0][k];
    }
  }
  return s;
}

std::vector<PreparedShell> prepare_shells(const BasisView& b) {
  std::vector<PreparedShell> shells(b.nshell);
  for (int64_t i = 1; i <= b.nshell; ++i) shells[i - 1] = prepare_shell(b, i);
  return shells;
}

namespace {

// Centres of the quartet in bohr from atoms in angstrom (or already in bohr);
// a one-atom quartet sits at the origin.
template <bool in_bohr>
void quartet_centres(foundation::CMat xyz, const PreparedShell* const shell[4], double (&centre)[4][3]) {
  // The integrals depend only on differences between centres, so a one-atom quartet may be moved
  // to the origin, where product centres coincide with the atom without rounding error.
  const bool one_atom =
      shell[0]->atom == shell[1]->atom && shell[0]->atom == shell[2]->atom && shell[0]->atom == shell[3]->atom;
  for (int x = 0; x < 4; ++x)
    for (int c = 0; c < 3; ++c) {
      const double r = xyz(c + 1, shell[x]->atom);
      centre[x][c] = one_atom ? 0.0 : in_bohr ? r : r / foundation::kBohr;
    }
}

}  // namespace

void quartet_block(foundation::CMat xyz, const PreparedShell* const shell[4], double* vquartet,
                   QuartetScratch& scratch, QuartetKernel kernel) {
  if (kernel == nullptr) kernel = int2elec_kernel;
  double centre[4][3];
  quartet_centres<false>(xyz, shell, centre);
  // One component per element, with the result scaled from Hartree to eV. The integrator only
  // refers to the lambda, which lives until this call returns.
  assemble_quartet(
      shell, centre, 1, foundation::kHartree,
      [kernel](const PartQuartet& q, double* block) {
        kernel(block, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp);
      },
      vquartet, scratch);
}

PreparedPairs prepare_pairs(const std::vector<PreparedShell>& shells, foundation::CMat bohr,
                            const std::vector<std::array<int32_t, 2>>& list) {
  PreparedPairs out;
  out.pairs.resize(list.size());
  int64_t size = 0;
  // Counts one record set per part combination: an sp-sp pair needs 2 * 2 = 4 sets, an s-d pair
  // one. The count must cover what the filling loops below consume.
  for (const auto& [X, Y] : list)
    size += (shells[X - 1].split.flag + 1) * (shells[Y - 1].split.flag + 1) *
            eri::pair_records_size(shells[X - 1].kcntr, shells[Y - 1].kcntr);
  // Used by both the counting and the filling pass, so that they agree on which pairs carry
  // one-call records.
  const auto joint = [&](const PreparedShell& x, const PreparedShell& y) {
    return x.joint_kind >= 0 && y.joint_kind >= 0;
  };
  for (const auto& [X, Y] : list)
    if (joint(shells[X - 1], shells[Y - 1]))
      size += eri::joint::records_size(shells[X - 1].kcntr, shells[Y - 1].kcntr);
  // The pool gets its full size before any address into it is handed out. The pairs keep pointers
  // to this storage, so it must outlive them and must not be resized later.
  out.pool.resize(size);
  double* pool = out.pool.data();
  for (size_t k = 0; k < list.size(); ++k) {
    const PreparedShell& x = shells[list[k][0] - 1];
    const PreparedShell& y = shells[list[k][1] - 1];
    if (joint(x, y)) {
      // Equal kinds keep the list order. joint_quartet needs the flag to find which quartet index
      // each record index belongs to.
      const bool swap = y.joint_kind < x.joint_kind;
      const PreparedShell* const two[2] = {swap ? &y : &x, swap ? &x : &y};
      const double* expnt[2];
      const double* coef[2][2];
      int32_t nprim[2];
      double xyz[2][3];
      for (int s = 0; s < 2; ++s) {
        expnt[s] = two[s]->expnt;
        coef[s][0] = two[s]->coef[0];
        // Only an sp shell has a second contraction, that of its p part; other kinds pass null.
        coef[s][1] = two[s]->split.flag == 1 ? two[s]->coef[1] : nullptr;
        nprim[s] = two[s]->kcntr;
        for (int c = 0; c < 3; ++c) xyz[s][c] = bohr(c + 1, two[s]->atom);
      }
      out.pairs[k].joint = pool;
      out.pairs[k].joint_n = eri::joint::make_records(expnt, coef, nprim, xyz[0], xyz[1], kPairCut, pool);
      out.pairs[k].joint_swapped = swap;
      // Moves on by the full reserved size, not by joint_n, to stay in step with the count. The
      // shells may be swapped here, so the size must not depend on their order.
      pool += eri::joint::records_size(nprim[0], nprim[1]);
    }
    for (int px = 0; px <= x.split.flag; ++px)
      for (int py = 0; py <= y.split.flag; ++py) {
        // Kernel order (Y, X), the lower l first.
        const bool swap = x.split.lmsh[px][0][0] < y.split.lmsh[py][0][0];
        // Equal l keeps Y first. With s on X and p on Y the order becomes (X, Y), and the part
        // numbers below are swapped along with the shells.
        const PreparedShell* const two[2] = {swap ? &x : &y, swap ? &y : &x};
        const int part[2] = {swap ? px : py, swap ? py : px};
        double expnt[2][kMaxPrim] = {}, coef[2][kMaxPrim] = {}, xyz[2][3];
        int32_t nprim[2];
        for (int s = 0; s < 2; ++s) {
          nprim[s] = two[s]->kcntr;
          for (int i = 0; i < nprim[s]; ++i) expnt[s][i] = two[s]->expnt[i], coef[s][i] = two[s]->coef[part[s]][i];
          for (int c = 0; c < 3; ++c) xyz[s][c] = bohr(c + 1, two[s]->atom);
        }
        out.pairs[k].part[px][py] =
            eri::make_pair_records(&expnt[0][0], &coef[0][0], &xyz[0][0], nprim, kMaxPrim, 0, 1, kPairCut, pool);
        pool += eri::pair_records_size(nprim[0], nprim[1]);
      }
  }
  return out;
}

namespace {

// Calls f(q, part) for every combination of shell parts (part[x] 0 or 1 for
// block index x), q holding the kernel arguments of the combination (kernel
// shell s is block index 3 - s) and, with prepared pairs of block indices
// 1, 2 (first) and 3, 4 (second), their records.
template <class F>
void for_each_part(const PreparedShell* const shell[4], const double (&centre)[4][3], const PreparedPair* first,
                   const PreparedPair* second, PartQuartet& q, const F& f) {
  // The parts change only the angular momentum, component count and
  // coefficients of their shell; entries beyond a shell's primitives are
  // never read.
  for (int s = 0; s < 4; ++s) {
    // Kernel shell 0 is block index 3 and kernel shell 3 is block index 0, which makes the first
    // quartet index the fastest in the kernel's block.
    const PreparedShell& sh = *shell[3 - s];
    q.nprim[s] = sh.kcntr;
    for (int k = 0; k < sh.kcntr; ++k) q.expnt[s][k] = sh.expnt[k];
    for (int c = 0; c < 3; ++c) q.xyz[s][c] = centre[3 - s][c];
  }
  const auto set_part = [&](int x, int pt) {
    const PreparedShell& sh = *shell[x];
    q.l[3 - x] = sh.split.lmsh[pt][0][0];
    q.ncomp[3 - x] = sh.split.counts[pt];
    for (int k = 0; k < sh.kcntr; ++k) q.coef[3 - x][k] = sh.coef[pt][k];
  };
  eri::PairRecords records[2];  // of kernel shells 1, 2 and 3, 4
  // q belongs to the scratch and outlives this call, so the pointer is set afresh each time. The
  // records are local: q.pairs may be used only inside f. first and second must be both given or
  // both null.
  q.pairs = first != nullptr ? records : nullptr;
  int32_t part[4];
  // Each set_part runs only when its own index changes. Four sp shells give 2^4 = 16 calls of f, a
  // quartet without sp shells gives one.
  for (part[3] = 0; part[3] <= shell[3]->split.flag; ++part[3]) {
    set_part(3, part[3]);
    for (part[2] = 0; part[2] <= shell[2]->split.flag; ++part[2]) {
      set_part(2, part[2]);
      // Kernel shells 1 and 2 are block indices 4 and 3, hence the second pair comes first. Its
      // records are stored by the part of X, then of Y, even when they were built in swapped
      // order.
      if (first != nullptr) records[0] = second->part[part[2]][part[3]];
      for (part[1] = 0; part[1] <= shell[1]->split.flag; ++part[1]) {
        set_part(1, part[1]);
        for (part[0] = 0; part[0] <= shell[0]->split.flag; ++part[0]) {
          set_part(0, part[0]);
          if (first != nullptr) records[1] = first->part[part[0]][part[1]];
          f(q, part);
        }
      }
    }
  }
}

// Turns the d and f indices of vtemp(directions,10,10,10,10) to their
// shells' functions.  An index already turned holds its functions' rows only
// (the rest zero and never read), so later turns skip the lines beyond them.
void turn_indices(const PreparedShell* const shell[4], int directions, double* vtemp) {
  // Starts from the gathered counts and shrinks as indices are turned: with five-function d shells
  // at indices 1 and 2, the first turn runs over 6 lines of index 2, the second over only 5 of
  // index 1.
  int32_t count[4] = {shell[0]->extent, shell[1]->extent, shell[2]->extent, shell[3]->extent};
  for (int x = 0; x < 4; ++x) {
    if (shell[x]->transform == 0) continue;
    int32_t counts[3];
    for (int y = 0, o = 0; y < 4; ++y)
      if (y != x) counts[o++] = count[y];
    // rotvtemp numbers the indices from 1 and takes the counts of the other three in ascending
    // order.
    rotvtemp(x + 1, static_cast<SphericalTransform>(shell[x]->transform), counts, vtemp, directions);
    count[x] = shell[x]->transform;
  }
}

// A quartet with an sp shell whose shells all have a joint kind, in one
// kernel call into block(10,10,10,10) (an sp shell's s and p parts side by
// side as the split parts lie); false, and nothing written, for any other.
bool joint_quartet(const PreparedShell* const shell[4], const PreparedPair& first, const PreparedPair& second,
                   double* block) {
  // prepare_pairs leaves this null unless both shells of the pair have a joint kind, so after the
  // test all four shells have one.
  if (first.joint == nullptr || second.joint == nullptr) return false;
  bool sp = false;
  for (int x = 0; x < 4; ++x) sp = sp || shell[x]->joint_kind == 1;
  // Quartets of s and d shells alone have a single part combination and go through the part loop
  // instead.
  if (!sp) return false;
  // Quartet indices in record order: pair (0, 1) of first, (2, 3) of second.
  int at[4] = {first.joint_swapped ? 1 : 0, first.joint_swapped ? 0 : 1, second.joint_swapped ? 3 : 2,
               second.joint_swapped ? 2 : 3};
  const PreparedPair* pair[2] = {&first, &second};
  const auto rank = [&](int b) {
    return eri::joint::pair_rank(shell[at[2 * b]]->joint_kind, shell[at[2 * b + 1]]->joint_kind);
  };
  // The pair of lower rank goes first. Indices and records are exchanged together; exchanging only
  // one would send integrals to the wrong indices.
  if (rank(1) < rank(0)) {
    std::swap(at[0], at[2]), std::swap(at[1], at[3]);
    std::swap(pair[0], pair[1]);
  }
  int kind[4];
  int64_t stride[4];
  // The strides undo the reordering: if the first pair was swapped, at[0] is 1 and the leading
  // record index steps by 10, so the block comes out in quartet order without a copy.
  for (int k = 0; k < 4; ++k) kind[k] = shell[at[k]]->joint_kind, stride[k] = kStride[at[k]];
  eri::joint::run(kind, pair[0]->joint, pair[1]->joint, pair[0]->joint_n, pair[1]->joint_n, block, stride);
  return true;
}

}  // namespace

const double* quartet_block_components(foundation::CMat bohr, const PreparedShell* const shell[4],
                                       QuartetScratch& scratch, const PreparedPair& first,
                                       const PreparedPair& second) {
  double* const vtemp = scratch.vtemp.data();
  double* const work = scratch.work.data();
  // The one-call path fills all parts at once, so only the rotation remains. On false vtemp is
  // untouched and the part loop below fills it.
  if (joint_quartet(shell, first, second, vtemp)) {
    turn_indices(shell, 1, vtemp);
    return vtemp;
  }
  double centre[4][3];
  quartet_centres<true>(bohr, shell, centre);
  // The parts lie side by side along each index, so each is integrated
  // straight into its place; they cover the region exactly once.
  eri::QuartetFrames frames;
  for_each_part(shell, centre, &first, &second, scratch.part, [&](const PartQuartet& q, const int32_t* part) {
    // Part 1 starts behind the functions of part 0. For an sp shell at index 2 the p part is
    // shifted by 10 * 1, putting x, y, z at 1, 2, 3; they stay in that order, and callers find
    // slots through place.
    double* const to = vtemp + part[0] * shell[0]->split.counts[0] + 10 * part[1] * shell[1]->split.counts[0] +
                       100 * part[2] * shell[2]->split.counts[0] + 1000 * part[3] * shell[3]->split.counts[0];
    // Parts up to d use the prepared records; a part with an f shell goes to the general kernel,
    // which is not given them.
    if (std::max({q.l[0], q.l[1], q.l[2], q.l[3]}) <= 2) {
      eri::int2phmd_pairs(to, &q.xyz[0][0], q.nprim, q.l, q.ncomp, kMaxDim, q.pairs, frames);
      return;
    }
    // The general kernel may write beyond the part's components.
    int2elec_kernel(work, &q.expnt[0][0], &q.coef[0][0], &q.xyz[0][0], q.nprim, q.l, q.ncomp);
    // Only the ncomp region is moved, since a direct write could damage neighbouring parts already
    // done. ncomp runs in kernel order, so ncomp[0] belongs to the slowest index.
    for (int32_t d = 0; d < q.ncomp[0]; ++d)
      for (int32_t c = 0; c < q.ncomp[1]; ++c)
        for (int32_t b = 0; b < q.ncomp[2]; ++b) {
          const int64_t at = 10 * b + 100 * c + 1000 * d;
          std::copy_n(work + at, q.ncomp[3], to + at);
        }
  });
  turn_indices(shell, 1, vtemp);
  return vtemp;
}

void assemble_gathered(const PreparedShell* const shell[4], const double (&centre)[4][3], int directions,
                       PartIntegrator integrate, QuartetScratch& scratch) {
  const int64_t D = directions;
  double* const vtemp = scratch.vtemp.data();
  double* const work = scratch.work.data();
  // The part combinations cover the gathered region exactly once, so each
  // part block is copied in place and nothing needs clearing; a single part
  // with every component in its place is integrated straight into vtemp.
  bool in_place = D == 1;
  // More than one direction needs the copy because the integrator puts the direction slowest and
  // vtemp fastest; a split shell needs an offset and a pure p shell a new order.
  for (int x = 0; x < 4; ++x) in_place = in_place && shell[x]->split.flag == 0 && shell[x]->pure_p == 0;
  for_each_part(shell, centre, nullptr, nullptr, scratch.part, [&](const PartQuartet& q, const int32_t* part) {
    integrate(q, in_place ? vtemp : work);
    if (in_place) return;
    const int32_t* pos[4];
    // position both reorders p components and puts the p part of an sp shell behind its s
    // function, so no separate reorder or shift follows.
    for (int x = 0; x < 4; ++x) pos[x] = shell[x]->position[part[x]];
    // The direction moves from slowest to fastest.
    const int32_t n1 = q.ncomp[3], n2 = q.ncomp[2], n3 = q.ncomp[1], n4 = q.ncomp[0];
    for (int32_t d = 0; d < n4; ++d)
      for (int32_t c = 0; c < n3; ++c)
        for (int32_t bq = 0; bq < n2; ++bq) {
          const double* from = work + 10 * bq + 100 * c + 1000 * d;
          double* to = vtemp + D * (10 * pos[1][bq] + 100 * pos[2][c] + 1000 * pos[3][d]);
          if (D == 1)
            for (int32_t a = 0; a < n1; ++a) to[pos[0][a]] = from[a];
          else
            for (int32_t a = 0; a < n1; ++a)
              for (int64_t e = 0; e < D; ++e) to[D * pos[0][a] + e] = from[a + kCartesianBlock * e];
        }
  });
  turn_indices(shell, directions, vtemp);
}

void turn_gathered(const PreparedShell* const shell[4], int directions, QuartetScratch& scratch) {
  turn_indices(shell, directions, scratch.vtemp.data());
}

void copy_gathered(const PreparedShell* const shell[4], int directions, double scale, const QuartetScratch& scratch,
                   double* out) {
  const int64_t D = directions;
  const double* vtemp = scratch.vtemp.data();
  constexpr int64_t kSlots = kQuartetSlots;
  // extent is the gathered count, up to 10 for f, so it is limited to the seven output slots. A
  // five-function d shell still copies six rows, the last one relying on the rotation to have left
  // zeros there.
  const int32_t n[4] = {std::min(shell[0]->extent, kQuartetSlots), std::min(shell[1]->extent, kQuartetSlots),
                        std::min(shell[2]->extent, kQuartetSlots), std::min(shell[3]->extent, kQuartetSlots)};
  for (int d = 0; d < n[3]; ++d)
    for (int c = 0; c < n[2]; ++c)
      for (int bq = 0; bq < n[1]; ++bq)
        for (int a = 0; a < n[0]; ++a)
          for (int64_t e = 0; e < D; ++e)
            out[e + D * (a + kSlots * bq + kSlots * kSlots * c + kSlots * kSlots * kSlots * d)] =
                scale * vtemp[e + D * (a + 10 * bq + 100 * c + 1000 * d)];
}

void assemble_quartet(const PreparedShell* const shell[4], const double (&centre)[4][3], int directions, double scale,
                      PartIntegrator integrate, double* out, QuartetScratch& scratch) {
  assemble_gathered(shell, centre, directions, integrate, scratch);
  // copy_gathered writes only within each shell's count, so without this the slots beyond, 2401
  // per direction in all, would keep old contents.
  std::fill_n(out, int64_t{directions} * kQuartetSlots * kQuartetSlots * kQuartetSlots * kQuartetSlots, 0.0);
  copy_gathered(shell, directions, scale, scratch, out);
}

void calcvint_sub(foundation::CMat xyz, const BasisView& b, int32_t P, int32_t Q, int32_t R, int32_t S,
                  double* vquartet, QuartetScratch& scratch, QuartetKernel kernel) {
  // Every call prepares its four shells again, even when shell numbers repeat. The local array is
  // enough because the scratch takes copies of their values and keeps no pointer to them.
  const PreparedShell shells[4] = {prepare_shell(b, P), prepare_shell(b, Q), prepare_shell(b, R),
                                   prepare_shell(b, S)};
  const PreparedShell* const block[4] = {&shells[0], &shells[1], &shells[2], &shells[3]};
  quartet_block(xyz, block, vquartet, scratch, kernel);
}

}  // namespace integrals
