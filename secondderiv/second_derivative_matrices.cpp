// Second-derivative one-electron matrices of an atom pair, contracted from the
// primitive blocks by the loop that the first derivatives use.
#include "secondderiv/second_derivative_matrices.hpp"

#include "foundation/units.hpp"
#include "gradient/function_pair_loop.hpp"
#include "secondderiv/second_derivative_primitives.hpp"

namespace secondderiv {
namespace {

using foundation::CIVec;
using foundation::CMat;


void add(Block& sum, const Block& t) {
  for (int k = 0; k < 9; ++k) sum[k] += t[k];
}

// Overlap and kinetic energy: the blocks of the centres A (atom P) and B
// (atom Q) on I and J; BA is the transpose of AB.
template <class AA, class AB, class BB>
Block centre_pairs(int32_t I, int32_t J, int32_t P, int32_t Q, const AA& aa, const AB& ab, const BB& bb) {
  Block out{};
  if (P == I && P == J) add(out, aa());
  if (P == I && Q == J) add(out, ab());
  if (Q == I && P == J) add(out, transpose(ab()));
  if (Q == I && Q == J) add(out, bb());
  return out;
}

struct PairBlocks {
  Block S{}, T{}, V{};
};

void add_primitive_blocks(int32_t I, int32_t J, int32_t natom, CIVec Zatom, CMat xyz, const gradient::PrimitivePair& x,
                          PairBlocks& s) {
  const auto scaled = [](Block& sum, double w, const Block& d) {
    for (int k = 0; k < 9; ++k) sum[k] += w * d[k];
  };
  scaled(s.S, x.w, dxdxoverlapint(I, J, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  scaled(s.T, x.w, dxdxkineeneint(I, J, x.P, x.Q, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB));
  for (int32_t K = 1; K <= natom; ++K) {
    // A charge of 0 attracts nothing.
    if (Zatom(K) == 0) continue;
    scaled(s.V, Zatom(K) * x.w, dxdxnuclattint(I, J, x.P, x.Q, K, x.A, x.a, x.lmnA, x.B, x.b, x.lmnB, xyz.ptr(1, K)));
  }
}

}  // namespace

Block dxdxoverlapint(int32_t I, int32_t J, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA,
                     const double* B, double b, const int32_t* lmnB) {
  return centre_pairs(
      I, J, P, Q, [&] { return dxadxaoverlapint(A, a, lmnA, B, b, lmnB); },
      [&] { return dxadxboverlapint(A, a, lmnA, B, b, lmnB); },
      [&] { return dxbdxboverlapint(A, a, lmnA, B, b, lmnB); });
}

Block dxdxkineeneint(int32_t I, int32_t J, int32_t P, int32_t Q, const double* A, double a, const int32_t* lmnA,
                     const double* B, double b, const int32_t* lmnB) {
  return centre_pairs(
      I, J, P, Q, [&] { return dxadxakineeneint(A, a, lmnA, B, b, lmnB); },
      [&] { return dxadxbkineeneint(A, a, lmnA, B, b, lmnB); },
      [&] { return dxbdxbkineeneint(A, a, lmnA, B, b, lmnB); });
}

// The nine rows of the dispatch table, in the order they are added: the atom
// of the first and of the second differentiated centre (A on P, B on Q, C on
// K) and the block.
Block dxdxnuclattint(int32_t I, int32_t J, int32_t P, int32_t Q, int32_t K, const double* A, double a,
                     const int32_t* lmnA, const double* B, double b, const int32_t* lmnB, const double* C) {
  struct Row {
    int32_t first, second;
    AttractionBlock block;
  };
  const Row rows[9] = {{P, P, AttractionBlock::aa}, {P, Q, AttractionBlock::ab}, {P, K, AttractionBlock::ac},
                       {Q, P, AttractionBlock::ba}, {Q, Q, AttractionBlock::bb}, {Q, K, AttractionBlock::bc},
                       {K, P, AttractionBlock::ca}, {K, Q, AttractionBlock::cb}, {K, K, AttractionBlock::cc}};
  Block out{};
  check_attraction_powers("dXdXNuclAttInt", lmnA, lmnB);
  bool built = false;
  AttractionPair x;
  for (const Row& r : rows) {
    if (r.first != I || r.second != J) continue;
    if (!built) {
      const int32_t D = lmnA[0] + lmnA[1] + lmnA[2] + lmnB[0] + lmnB[1] + lmnB[2];
      x = attraction_pair(A, a, B, b, C, D + 2);
      built = true;
    }
    add(out, attraction_block(r.block, x, a, lmnA, b, lmnB));
  }
  return out;
}

void scndmtrx(int32_t iatom, int32_t jatom, int32_t natom, CIVec Zatom, CMat xyz, int32_t nbas,
              const integrals::BasisView& b, foundation::Arr3 S2, foundation::Arr3 T2, foundation::Arr3 V2) {
  (void)nbas;
  gradient::contract_function_pairs<PairBlocks>(
      xyz, b,
      [&](PairBlocks& s, const gradient::PrimitivePair& x) {
        add_primitive_blocks(iatom, jatom, natom, Zatom, xyz, x, s);
      },
      [&](int64_t p, int64_t q, const PairBlocks& s) {
        for (int k = 1; k <= 9; ++k) {
          S2(k, p, q) = S2(k, q, p) = s.S[k - 1];
          T2(k, p, q) = T2(k, q, p) = foundation::kHbar2OverMe * s.T[k - 1];
          V2(k, p, q) = V2(k, q, p) = -foundation::kCoulomb * s.V[k - 1];
        }
      });
}

}  // namespace secondderiv
