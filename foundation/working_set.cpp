/*
 * Copies, displaces, scales, compares and sorts the plain arrays of a calculation. The functions
 * in the namespace do the work on views indexed from 1; the C entries of the same names after them
 * turn pointers and counts into those views and pass them on. No state is kept between calls, and
 * results go into storage the caller provides. Sizes and indices are checked in only some of the
 * functions, so elsewhere the arrays must already have the extents that the counts imply.
 */
#include "foundation/working_set.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "foundation/working_set.h"

namespace foundation {
namespace {

// Bounds a sum of squared differences, not a single element: one element differing by 5e-5 adds
// 2.5e-9 and passes, one differing by 2e-4 adds 4e-8 and fails.
constexpr double kRestrictedTolerance = 1.0e-8;

template <class T>
void copy(const T* from, T* to, int64_t count) {
  // With a count of zero or less neither pointer is used.
  if (count > 0) std::copy_n(from, count, to);
}

}  // namespace

// The arrays of length 2 * n * n hold two n by n blocks, copied as one run. No destination may
// start inside its own source array.
void storehf(int64_t nshell, int64_t n, const ConstHfSet& from, const HfSet& to) {
  copy(from.shpairflag, to.shpairflag, nshell * nshell);
  copy(from.S, to.S, n * n);
  copy(from.X, to.X, n * n);
  copy(from.T, to.T, n * n);
  copy(from.Vne, to.Vne, n * n);
  copy(from.dipint, to.dipint, 3 * n * n);
  copy(from.gamma, to.gamma, 2 * n * n);
  copy(from.rho, to.rho, 2 * n * n);
  copy(from.qmt, to.qmt, 2 * n * n);
}

void storeks(int64_t n, int64_t ngrid, const ConstKsSet& from, const KsSet& to) {
  copy(from.vdx, to.vdx, 2 * n * n);
  copy(from.sxyz, to.sxyz, 3 * ngrid);
  copy(from.wght, to.wght, ngrid);
  copy(from.srho, to.srho, 8 * ngrid);
  // These two have three elements whatever n and ngrid are, so they are copied even when both
  // counts are zero.
  copy(from.eele, to.eele, int64_t{3});
  copy(from.exc, to.exc, int64_t{3});
}

void posiplusmnus(int32_t k, int32_t iatom, double h, CMat xyz, Mat xyzp, Mat xyzm) {
  const int64_t natom = xyz.extent(2);
  // Checked before anything is written, since k and iatom index the arrays directly below.
  if (k < 1 || k > 3 || iatom < 1 || iatom > natom)
    stop_with("Invalid coordinate or atom in posiplusmnus. k, iatom, natom =", k, iatom, natom);
  for (int64_t a = 1; a <= natom; ++a)
    for (int c = 1; c <= 3; ++c) xyzp(c, a) = xyzm(c, a) = xyz(c, a);
  // Both steps start from xyz again, so xyzp must not share its storage: xyzm would then get (x +
  // h) - h instead of x - h. With x = 1.0 and h = 0.01 the pair is 1.01 and 0.99.
  xyzp(k, iatom) = xyz(k, iatom) + h;
  xyzm(k, iatom) = xyz(k, iatom) - h;
}

void eextplusmnus(double E, Mat f) {
  for (int j = 1; j <= 6; ++j) {
    for (int c = 1; c <= 3; ++c) f(c, j) = 0.0;
    // Integer division pairs the columns by axis: j = 1, 2 give row 1, j = 3, 4 row 2 and j = 5, 6
    // row 3, the odd column with +E and the even one with -E. Column 4 is thus (0, -E, 0).
    f((j + 1) / 2, j) = j % 2 == 1 ? E : -E;
  }
}

void embe3dim(CArr3 A, Arr3 B) {
  const int64_t a1 = A.extent(1), a2 = A.extent(2), a3 = A.extent(3);
  if (B.extent(1) < a1 || B.extent(2) < a2 || B.extent(3) < a3)
    stop("Dimension A must be smaller than or equal to B.");
  // Only the leading a1 x a2 x a3 block of B is written; its other elements keep their values.
  for (int64_t k = 1; k <= a3; ++k)
    for (int64_t j = 1; j <= a2; ++j)
      for (int64_t i = 1; i <= a1; ++i) B(i, j, k) = A(i, j, k);
}

// Scales in place, so a second call with the same c multiplies by c squared in total.
void convzeta(double c, Vec zeta) {
  for (int64_t i = 1; i <= zeta.extent(1); ++i) zeta(i) *= c;
}

// Compares the two n by n blocks of P element by element. An empty P gives a zero sum and counts
// as restricted; a NaN anywhere makes the final comparison false.
bool isrestricted(CArr3 P) {
  const int64_t n = P.extent(1);
  double sum = 0.0;
  for (int64_t q = 1; q <= n; ++q)
    for (int64_t p = 1; p <= n; ++p) {
      const double d = P(p, q, 1) - P(p, q, 2);
      sum += d * d;
    }
  return sum < kRestrictedTolerance;
}

// Compares the matrices built from the occupied columns, not the coefficients themselves, so a
// column whose sign is flipped in one spin still matches: (-c)(-c) equals c c. Unequal occupations
// return false before C is looked at.
bool isrestricted2(int32_t nalpha, int32_t nbeta, CArr3 C) {
  if (nalpha != nbeta) return false;
  const int64_t n = C.extent(1);
  if (n < 1) return true;
  // The loop below reads columns 1 to nalpha of C, so a larger nalpha would run past the second
  // extent.
  if (nalpha > C.extent(2))
    stop_with("More occupied orbitals than orbitals in isrestricted2. nalpha, n =", nalpha, n);
  // D1 - D2 = sum over the occupied l of C(:,l,1) C(:,l,1)^T - C(:,l,2) C(:,l,2)^T.
  std::vector<double> diff(static_cast<size_t>(n * n), 0.0);
  // D is a view of diff, so the sum at the end reads what the loop accumulates here.
  const Mat D(diff.data(), n, n);
  for (int64_t l = 1; l <= nalpha; ++l)
    for (int64_t q = 1; q <= n; ++q) {
      // Both factors are fixed for column q, which leaves the inner loop running down contiguous
      // columns if the views are column-major.
      const double a = C(q, l, 1), b = C(q, l, 2);
      for (int64_t p = 1; p <= n; ++p) D(p, q) += C(p, l, 1) * a - C(p, l, 2) * b;
    }
  double sum = 0.0;
  for (double d : diff) sum += d * d;
  return sum < kRestrictedTolerance;
}

// Every value above 1 ends at the last return. The views refer to string literals, so they stay
// valid after the call.
std::string_view ngrad2job(int32_t ngrad) {
  if (ngrad < 0) return "vibration";
  if (ngrad == 0) return "single";
  if (ngrad == 1) return "gradient";
  return "optimize";
}

// Sorts ascending in place by exchange: after pass k, a(k) holds the smallest of the elements from
// k on. 3, 1, 2 becomes 1, 3, 2 in the first pass and 1, 2, 3 in the second. The work grows with n
// squared.
void bubblesort(Vec a) {
  const int64_t n = a.extent(1);
  for (int64_t k = 1; k < n; ++k)
    for (int64_t j = k + 1; j <= n; ++j)
      if (a(k) > a(j)) std::swap(a(k), a(j));
}

}  // namespace foundation

using namespace foundation;

void storehf(const int32_t* nshell, const int32_t* n, const int32_t* shpairflag, const double* S, const double* X,
             const double* T, const double* Vne, const double* dipint, const double* gamma, const double* rho,
             const double* qmt,                                        // in: the set to copy
             int32_t* shpairflag2, double* S2, double* X2, double* T2, double* Vne2, double* dipint2, double* gamma2,
             double* rho2, double* qmt2) {                             // out: the copy
  storehf(foundation::count_arg<"nshell">(nshell), foundation::count_arg<"n">(n),
          ConstHfSet{shpairflag, S, X, T, Vne, dipint, gamma, rho, qmt},
          HfSet{shpairflag2, S2, X2, T2, Vne2, dipint2, gamma2, rho2, qmt2});
}

void storeks(const int32_t* n, const int32_t* ngrid, const double* vdx, const double* sxyz, const double* wght,
             const double* srho, const double* eele, const double* exc,  // in: the set to copy
             double* vdx2, double* sxyz2, double* wght2, double* srho2, double* eele2, double* exc2) {  // out
  storeks(foundation::count_arg<"n">(n), foundation::count_arg<"ngrid">(ngrid),
          ConstKsSet{vdx, sxyz, wght, srho, eele, exc}, KsSet{vdx2, sxyz2, wght2, srho2, eele2, exc2});
}

void posiplusmnus(const int32_t* k,      // in: 1 x, 2 y, 3 z
                  const int32_t* iatom,  // in
                  const double* h,       // in: angstrom
                  const int32_t* natom_,  // in
                  const double* xyz_,    // in (3,natom)
                  double* xyzp_,         // out (3,natom)
                  double* xyzm_) {       // out (3,natom)
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  posiplusmnus(*k, *iatom, *h, CMat(xyz_, 3, natom), Mat(xyzp_, 3, natom), Mat(xyzm_, 3, natom));
}

void eextplusmnus(const double* E,  // in: field strength
                  double* f_) {     // out (3,6)
  eextplusmnus(*E, Mat(f_, 3, 6));
}

void embe3dim(const int32_t* a1, const int32_t* a2, const int32_t* a3,
              const double* A_,  // in (a1,a2,a3)
              const int32_t* b1, const int32_t* b2, const int32_t* b3,
              double* B_) {      // in/out (b1,b2,b3)
  // Comes before the test for an empty A, so extents (0, 5, 5) into (1, 4, 5) still stop the
  // program.
  if (*b1 < *a1 || *b2 < *a2 || *b3 < *a3) stop("Dimension A must be smaller than or equal to B.");
  if (*a1 < 1 || *a2 < 1 || *a3 < 1) return;
  embe3dim(CArr3(A_, *a1, *a2, *a3), Arr3(B_, *b1, *b2, *b3));
}

void convzeta(const double* c,  // in
              double* zeta_) {  // in/out (7)
  // The length is fixed here, so zeta_ must hold seven values even if fewer are in use.
  convzeta(*c, Vec(zeta_, 7));
}

void isrestricted(const int32_t* n_,  // in
                  const double* P_,   // in (n,n,2)
                  int32_t* flag) {    // out
  const int64_t n = foundation::count_arg<"n">(n_);
  *flag = isrestricted(CArr3(P_, n, n, 2)) ? 1 : 0;
}

void isrestricted2(const int32_t* nalpha,  // in
                   const int32_t* nbeta,   // in
                   const int32_t* n_,      // in
                   const double* C_,       // in (n,n,2)
                   int32_t* flag) {        // out
  const int64_t n = foundation::count_arg<"n">(n_);
  *flag = isrestricted2(*nalpha, *nbeta, CArr3(C_, n, n, 2)) ? 1 : 0;
}

void ngrad2job(const int32_t* ngrad,  // in
               char* job) {           // out: 20 characters
  Field(job, 20).assign(ngrad2job(*ngrad));
}

void bubblesort(const int32_t* n,  // in
                double* a_) {      // in/out (n)
  bubblesort(Vec(a_, foundation::count_arg<"n">(n)));
}
