// Quartets with sp shells in one kernel call (joint_kernel.hpp): the pair
// records and the class runner.
#pragma once

#include <cstdint>

namespace integrals::eri::joint {

// Doubles make_records writes for shells of n1 and n2 primitives.
int64_t records_size(int n1, int n2);

// The records of the primitive pairs of shells A (first) and B that pass the
// kernels' screen (cut as int2phmd's): exponents expnt[s], coefficients
// coef[s][part] (part 1 null for a shell of one part), centres in bohr.
// Returns the number of records written to out.
int make_records(const double* const expnt[2], const double* const coef[2][2], const int32_t nprim[2],
                 const double* A, const double* B, double cut, double* out);

// Doubles make_derived_records writes for shells of n1 and n2 primitives.
int64_t derived_records_size(int n1, int n2);

// The records of a pair whose first shell A is differentiated: as
// make_records, with three coefficient sets of A (raised parts 0 and 1: 2 alpha
// times the coefficients of the parts, null where absent; lowered: the
// coefficients of the part with l >= 1, null for an s shell) and the two of B.
int make_derived_records(const double* const expnt[2], const double* const coef_a[3], const double* const coef_b[2],
                         const int32_t nprim[2], const double* A, const double* B, double cut, double* out);

// d/dC of the quartet (A B | C D) for kinds kind[0] <= kind[1] of the bra and
// the kinds kind[2], kind[3] (0, 1 or 2) of C and D, from the plain records of
// (A, B) and the derived records of (C, D): element (a b | 3 c + x, d), x the
// direction, goes to dst[a stride[0] + b stride[1] + (3 c + x) stride[2] +
// d stride[3]].  False, and nothing written, for a class past the Boys
// table (all four shells d).
bool run_derived(const int kind[4], const double* bra, const double* ket, int nbra, int nket, double* dst,
                 const int64_t stride[4]);

// Rank of a pair of kinds lo <= hi: s s < s sp < sp sp < s d < sp d < d d.
int pair_rank(int lo, int hi);

// The quartet (A B | C D) of kinds kind[0..3] (kind[0] <= kind[1],
// kind[2] <= kind[3], the bra pair's rank not above the ket's, an sp shell
// among them) from the records of (A, B) and (C, D); element (a b | c d) goes
// to dst[a stride[0] + b stride[1] + c stride[2] + d stride[3]].
void run(const int kind[4], const double* bra, const double* ket, int nbra, int nket, double* dst,
         const int64_t stride[4]);

}  // namespace integrals::eri::joint
