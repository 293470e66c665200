// Axis-frame driver for quartets of s, p and d shells (typed C++ interface).
#pragma once

#include <cstdint>

namespace integrals::eri {

// Arguments as int2elec; every l(s) in 0..2; V zero outside the quartet's
// elements on entry.
void int2phmd(double* v, const double* expnt, const double* coef, const double* xyz,
              const int32_t* nprim, const int32_t* l, const int32_t* ncomp, int64_t maxdim,
              int64_t mxprsh, double cut);

// Primitive-pair records of one shell pair, made once for loops over many
// quartets: the n pairs that pass the screen, as the pair of the local-frame
// bra and ket (local) and of the molecular-axes bra and ket (mol).
struct PairRecords {
  int n = 0;
  const double* local[2] = {};  // [bra, ket]
  const double* mol[2] = {};
};

// Doubles make_pair_records writes for shells of n1 and n2 primitives.
constexpr int64_t pair_records_size(int n1, int n2) { return int64_t{34} * n1 * n2; }

// The records of shells s1, s2 (arguments as int2phmd), written to pool.
PairRecords make_pair_records(const double* expnt, const double* coef, const double* xyz, const int32_t* nprim,
                              int64_t mxprsh, int s1, int s2, double cut, double* pool);

// The local frame of a quartet: bra pair on the z axis, ket pair in the xz
// plane.
struct Frame {
  double axmat[9];  // axmat(k, i) = molecular component i of local axis k
  double cdloc[2];  // local (x, z) of D - C
  double ab2, cd2, ab;
};

// The local frames of one quartet's centres by shell order (permutation code
// 1..8), made when first needed: the part combinations of a quartet share
// them.  Start each quartet with made = 0.
struct QuartetFrames {
  uint32_t made = 0;  // bit per permutation code
  Frame frame[9];
};

// int2phmd on records made beforehand: pairs[0] of shells 1, 2 and pairs[1]
// of shells 3, 4, each made with the shell of lower l first (on equal l in
// the order given); nprim as int2phmd; frames of this quartet's centres.
void int2phmd_pairs(double* v, const double* xyz, const int32_t* nprim, const int32_t* l, const int32_t* ncomp,
                    int64_t maxdim, const PairRecords pairs[2], QuartetFrames& frames);

}  // namespace integrals::eri
