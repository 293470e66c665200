/*
 * Evaluates one trace term per call from two tables: one gives the index layout of each array, the
 * other pairs two arrays with a sign. ramanact looks both up, Operand turns direction, spin and
 * field indices into the start of an AO block, and trace sums the product of two blocks. Callers
 * use raman_operand_a and raman_operand_b to learn which arrays to pass as A and B. out is
 * overwritten, so adding up terms is left to the caller.
 */
#include "secondderiv/raman_terms.hpp"

#include <array>

namespace secondderiv {
namespace {

struct Shape {
  bool direction;  // leading (3,...) index
  bool spin;
  int32_t fields;  // trailing field indices
};

// ramanact indexes this by the RamanArray value, so the rows must stay in the enum's order; a
// swapped row would make block() address the wrong elements.
constexpr std::array<Shape, kRamanArrays> kShapes = {{
    {false, true, 1},   // pe
    {false, true, 2},   // pee
    {false, true, 2},   // wee
    {false, true, 1},   // gpe
    {false, true, 2},   // gpee
    {true, true, 1},    // dgpe
    {true, true, 2},    // dgpee
    {false, true, 0},   // rho
    {true, true, 0},    // gdmtr
    {true, true, 0},    // dgmat
    {true, false, 1},   // dmmat
    {true, false, 0},   // hk
    {true, false, 0},   // dsmat
    {false, false, 1},  // dipint
    {false, false, 0},  // S
    {true, true, 1},    // M1
    {true, true, 2},    // M2
}};

struct Term {
  RamanArray a, b;
  bool split;  // one field index on each operand, symmetrised
  double sign;
};

using R = RamanArray;
constexpr std::array<Term, kRamanTerms> kTerms = {{
    {R::pe, R::dmmat, true, -1.0},
    {R::pee, R::hk, false, -1.0},
    {R::wee, R::dsmat, false, 1.0},
    {R::pe, R::dgpe, true, -0.5},
    {R::pee, R::dgmat, false, -0.5},
    {R::rho, R::dgpee, false, -0.5},
    {R::M1, R::dipint, true, -1.0},
    {R::M2, R::S, false, 1.0},
    {R::gdmtr, R::gpee, false, -1.0},
    {R::M1, R::gpe, true, -1.0},
}};

// Element (k, mu, nu, s, f1, f2) of an operand; the unused indices are 1.
struct Operand {
  const double* p;
  Shape shape;
  int64_t n;
  int32_t spins;
  const double* block(int32_t k, int32_t s, int32_t f1, int32_t f2) const {
    const int64_t nn = n * n, stored = shape.spin ? spins : 1;
    // Spin runs fastest, then f1, then f2: with two stored spins, s = 2, f1 = 3, f2 = 1 gives 1 +
    // 2 * 2 = 5. Without a spin index s is dropped and the same block serves each spin.
    const int64_t index = (shape.spin ? s - 1 : 0) + stored * ((f1 - 1) + 3 * (f2 - 1));
    return shape.direction ? p + (k - 1) + 3 * nn * index : p + nn * index;
  }
  int64_t stride() const { return shape.direction ? 3 : 1; }
};

// sum_{mu,nu} of the two blocks.
double trace(const Operand& A, const double* a, const Operand& B, const double* b) {
  const int64_t nn = A.n * A.n, sa = A.stride(), sb = B.stride();
  double sum = 0.0;
  // Elementwise, with no transpose; the strides differ when only one operand has the leading
  // direction index.
  for (int64_t e = 0; e < nn; ++e) sum += a[e * sa] * b[e * sb];
  return sum;
}

}  // namespace

RamanArray raman_operand_a(int32_t term) { return kTerms[term - 1].a; }
RamanArray raman_operand_b(int32_t term) { return kTerms[term - 1].b; }

void ramanact(int32_t term, int64_t n, int32_t summed, double weight, const double* A, int32_t spinsA,
              const double* B, int32_t spinsB, foundation::Arr3 out) {
  const Term& t = kTerms[term - 1];
  const Operand a{A, kShapes[static_cast<int>(t.a)], n, spinsA}, b{B, kShapes[static_cast<int>(t.b)], n, spinsB};
  // Field indices (f1, f2) of an operand carrying `fields` of them, for the pair (i, j).
  auto fields = [](const Operand& o, int32_t i, int32_t j, bool first) {
    if (o.shape.fields == 2) return std::array<int32_t, 2>{i, j};
    if (o.shape.fields == 1) return std::array<int32_t, 2>{first ? i : j, 1};
    return std::array<int32_t, 2>{1, 1};
  };
  auto product = [&](int32_t k, int32_t s, int32_t i, int32_t j) {
    const auto fa = fields(a, i, j, true), fb = fields(b, i, j, false);
    return trace(a, a.block(k, s, fa[0], fa[1]), b, b.block(k, s, fb[0], fb[1]));
  };
  for (int32_t j = 1; j <= 3; ++j)
    for (int32_t i = 1; i <= j; ++i)
      for (int32_t k = 1; k <= 3; ++k) {
        double sum = 0.0;
        for (int32_t s = 1; s <= summed; ++s) {
          sum += product(k, s, i, j);
          // For i == j both products are equal, so the diagonal of a split term is twice A(i)
          // B(i).
          if (t.split) sum += product(k, s, j, i);
        }
        out(k, i, j) = out(k, j, i) = t.sign * weight * sum;
      }
}

void hf_ramanact(int32_t term, int64_t n, const double* A, const double* B, foundation::Arr3 out) {
  ramanact(term, n, 2, 1.0, A, 2, B, 2, out);
}

void hf_ramanact_rhf(int32_t term, int64_t n, const double* A, const double* B, foundation::Arr3 out) {
  // The spin extent of 1 also sets the block spacing: f1 = 2 is block 1 here but block 2 with two
  // stored spins.
  ramanact(term, n, 1, 2.0, A, 1, B, 1, out);
}

}  // namespace secondderiv
