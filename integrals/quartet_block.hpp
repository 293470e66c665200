// Two-electron integrals of one shell quartet over the molecule's basis
// functions, in eV:
//   vquartet(a,b,c,d) = (P_a Q_b | R_c S_d),  vquartet(7,7,7,7),
// each index over its shell's function slots (p as y, z, x; d as xy, yz, z^2,
// xz, x^2-y^2 and r^2 for six-function shells; f as M = -3..3), positions
// beyond a shell's function count zero.  The shells are gathered into
// Cartesian form, sp shells split into their s and p parts, every part
// combination integrated by the contracted Cartesian kernel int2elec in
// atomic units, and the Cartesian block rotated to the slot order.
//
// The same steps serve blocks of integral derivatives: assemble_quartet takes
// a leading extent of `directions` components per element (1 for the plain
// block, 3 for first and 9 for second derivatives) and the routine that
// integrates one Cartesian part combination.
//
// The helpers work on the gathered-shell layout, whose arrays have the
// column-major shapes lmsh(2,10), ncart(10), lmncart(3,3,10), cfcart(3,10),
// expnt(6), ccoef(6,10).  Everything is re-entrant.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/array_view.hpp"
#include "integrals/basis_view.hpp"
#include "integrals/eri/int2phmd.hpp"

namespace integrals {

inline constexpr int kQuartetSlots = 7;    // vquartet extent per index
inline constexpr int64_t kCartesianBlock = 10000;

struct GatheredShell {
  int32_t type = 0;          // 1 s, 3 p, 4 sp, 6 d (both d types), 10 f
  int32_t lmsh[10][2] = {};  // (L,M) per slot
  int32_t kcntr = 0;
  int32_t ncart[10] = {};
  int32_t lmncart[10][3][3] = {};
  double cfcart[10][3] = {};
  double expnt[6] = {};
  double ccoef[10][6] = {};  // per slot, per primitive
};

struct SplitShell {
  int32_t counts[2] = {};          // functions of part 1 and part 2
  int32_t lmsh[2][10][2] = {};     // lmsh parts (2,10,2)
  double ccoef[2][10][6] = {};     // ccoef parts (6,10,2)
  int32_t flag = 0;                // 1 when an sp shell was split
};

GatheredShell oneshell(const BasisView& b, int64_t ishell);
// Rewrites a d shell as six Cartesian functions xx, xy, xz, yy, yz, zz.
void cartesian6d(GatheredShell& g);
// Rewrites an f shell as ten Cartesian functions xxx, ..., zzz.
void cartesian10f(GatheredShell& g);
SplitShell splitshell(int32_t type, const int32_t (*lmsh)[2], const double (*ccoef)[6]);
// 1 for a pure p shell: slot 1 has L = 1 and the count is 3.
int32_t detectponly(const int32_t (*lmsh)[2], int32_t count);
// Along each index whose part is 2 (parts given for indices 4, 3, 2, 1), the
// value at position 1 moves to position 4.
void shiftvpart(int32_t part4, int32_t part3, int32_t part2, int32_t part1, double* block);
// Along each flagged index (flags for indices 4, 3, 2, 1), positions 1, 2, 3
// become the old positions 2, 3, 1 (x, y, z to y, z, x); vtemp(directions,
// 10,10,10,10), every component alike.
void reordervtemp(int32_t flag4, int32_t flag3, int32_t flag2, int32_t flag1, double* vtemp, int directions = 1);

// The contracted Cartesian kernel: the arguments of int2elec with maxdim 10,
// mxprsh 6 and the primitive-pair cutoff 30.  Only the ncomp block of V is
// read afterwards.
using QuartetKernel = void (*)(double* V, const double* expnt, const double* coef, const double* xyz,
                               const int32_t* nprim, const int32_t* l, const int32_t* ncomp);

// The kernel arguments of one combination of shell parts.  Kernel shells 1..4
// are S, R, Q, P (reverse quartet order), so that the kernel block's fastest
// index is P's component.
struct PartQuartet {
  double expnt[4][6] = {};  // 1/bohr^2
  double coef[4][6] = {};   // with the x^l normalisation
  double xyz[4][3] = {};    // bohr
  int32_t nprim[4] = {}, l[4] = {}, ncomp[4] = {};
  const eri::PairRecords* pairs = nullptr;  // of kernel shells 1, 2 and 3, 4 when prepared (else null)
};

// Per-thread scratch of a quartet block with `directions` components per
// element: the Cartesian block, the part block of the integrator and the
// kernel arguments of the part quartets.
struct QuartetScratch {
  explicit QuartetScratch(int directions = 1)
      : vtemp(directions * kCartesianBlock), work(directions * kCartesianBlock) {}
  std::vector<double> vtemp, work;
  PartQuartet part;
};

// vquartet(7,7,7,7) of shells P, Q, R, S; xyz(3,natom) in angstrom.  `kernel`
// null means int2elec.
void calcvint_sub(foundation::CMat xyz, const BasisView& b, int32_t P, int32_t Q, int32_t R, int32_t S,
                  double* vquartet, QuartetScratch& scratch, QuartetKernel kernel = nullptr);

// A shell gathered, split and scaled once, for loops over many quartets: the
// same block as calcvint_sub from shells prepared with prepare_shells.
struct PreparedShell {
  SplitShell split;
  int32_t extent = 0;     // gathered component count: 1, 3, 4, 6 or 10
  int32_t kcntr = 0;
  int32_t atom = 0;
  int32_t pure_p = 0;     // 1 for a pure p shell (x, y, z to slot order y, z, x)
  int32_t transform = 0;  // 0, or the spherical transform 5, 6, 7
  int32_t position[2][10] = {};  // per part, each component's place along the gathered index:
                                 // p as y, z, x, the p part of an sp shell behind the s function
  int32_t place[10] = {};        // per function slot, its component's place when the parts lie side
                                 // by side in the kernel's order (sp: s, then p as x, y, z)
  double expnt[6] = {};   // 1/bohr^2
  double coef[2][6] = {}; // per part and primitive, with the x^l normalisation
  int32_t joint_kind = -1;  // kind of the one-call kernel of quartets with sp shells (0 s, 1 sp,
                            // 2 d gathered as six Cartesian functions), -1 for other shells
};
PreparedShell prepare_shell(const BasisView& b, int64_t ishell);
std::vector<PreparedShell> prepare_shells(const BasisView& b);  // shells 1..nshell at 0..nshell-1

// The primitive-pair records of a shell pair (X, Y) at a quartet's indices
// 1, 2 or 3, 4, for every part combination, as the kernel takes them
// (kernel shells Y, X): made once for loops over many quartets.
struct PreparedPair {
  eri::PairRecords part[2][2];  // [part of X][part of Y]
  // Records of the one-call kernel when both shells have a joint kind: the
  // shell of lower kind first (Y first when `joint_swapped`).
  const double* joint = nullptr;
  int32_t joint_n = 0;
  bool joint_swapped = false;
};
struct PreparedPairs {
  std::vector<PreparedPair> pairs;
  std::vector<double> pool;  // the records
};
// The prepared pairs of shells (X, Y) = list[k] (shells from 1), atoms bohr(3,natom) in bohr.
PreparedPairs prepare_pairs(const std::vector<PreparedShell>& shells, foundation::CMat bohr,
                            const std::vector<std::array<int32_t, 2>>& list);
void quartet_block(foundation::CMat xyz, const PreparedShell* const shell[4], double* vquartet,
                   QuartetScratch& scratch, QuartetKernel kernel = nullptr);
// The block of quartet_block before its scaling to eV and its copy to extent
// 7 and before the p components are put in slot order, atoms bohr(3,natom)
// given in bohr, first and second the prepared pairs of shells 1, 2 and 3, 4:
// in Hartree, block(10,10,10,10) in scratch.vtemp (returned), the function of
// slot i of shell x at place[i] along index x, valid below each shell's
// function count, the rest unspecified.  A quartet of s, sp and d shells with
// an sp shell among them takes one kernel call over all parts when both pairs
// carry their one-call records.
const double* quartet_block_components(foundation::CMat bohr, const PreparedShell* const shell[4],
                                       QuartetScratch& scratch, const PreparedPair& first,
                                       const PreparedPair& second);

// Integrates one part combination into block(10,10,10,10,directions), P's
// component fastest and the direction slowest; only the ncomp region is read
// afterwards and must hold the part's values alone.  A non-owning reference
// to any callable f(const PartQuartet&, double* block), valid during the call
// it is passed to.
class PartIntegrator {
 public:
  template <class F>
  PartIntegrator(const F& f)  // implicit: a lambda is passed as it is
      : object_(&f), call_([](const void* o, const PartQuartet& q, double* b) { (*static_cast<const F*>(o))(q, b); }) {}
  void operator()(const PartQuartet& q, double* block) const { call_(object_, q, block); }

 private:
  const void* object_;
  void (*call_)(const void*, const PartQuartet&, double*);
};

// The block of shells `shell` at centres centre[x] (bohr, quartet order):
// out(directions,7,7,7,7) = scale * (sum over part combinations of `integrate`,
// sp parts placed behind their s function, pure p components in slot order,
// d and f indices rotated to the shells' functions); zero beyond each shell's
// function count.  scratch must be built for at least `directions`.
void assemble_quartet(const PreparedShell* const shell[4], const double (&centre)[4][3], int directions, double scale,
                      PartIntegrator integrate, double* out, QuartetScratch& scratch);
// The steps of assemble_quartet before the scaling and the copy to extent 7:
// the unscaled block(directions,10,10,10,10) in scratch.vtemp, valid within
// the gathered component counts, the rest unspecified.
void assemble_gathered(const PreparedShell* const shell[4], const double (&centre)[4][3], int directions,
                       PartIntegrator integrate, QuartetScratch& scratch);
// The d and f indices of the unscaled block(directions,10,10,10,10) in
// scratch.vtemp, filled in the layout of assemble_gathered by other means,
// turned to their shells' functions as assemble_gathered turns them.
void turn_gathered(const PreparedShell* const shell[4], int directions, QuartetScratch& scratch);
// The last step of assemble_quartet without the clearing: out(directions,
// 7,7,7,7) = scale * scratch.vtemp within each shell's function count; the
// slots beyond it keep what they held.
void copy_gathered(const PreparedShell* const shell[4], int directions, double scale, const QuartetScratch& scratch,
                   double* out);

}  // namespace integrals
