// Compiled Rys loops, in kernel order, of the classes with an f shell and no
// higher one (quartets of f shells, first derivatives of quartets of d
// shells) and of those with one g shell and s, p, d shells otherwise (second
// derivatives of quartets of d shells).
#include <array>
#include <utility>

#include "integrals/eri/rys_class.hpp"

namespace integrals::eri::rys {

namespace {

constexpr int kTop = 4;  // highest l with compiled loops
constexpr int kSpan = kTop + 1;

constexpr bool compiled(int l1, int l2, int l3, int l4) {
  int top = 0, second = 0;  // the highest l and the next
  for (int l : {l1, l2, l3, l4}) {
    if (l > top) {
      second = top;
      top = l;
    } else if (l > second) {
      second = l;
    }
  }
  return in_kernel_order(l1, l2, l3, l4) && (top == 3 || (top == 4 && second <= 2));
}

template <int L1, int L2, int L3, int L4, int B>
void run_class(const Quartet& q, double* work, double* cart) {
  contract_quartets(FixedShape<L1, L2, L3, L4, B>{}, q, work, cart);
}

template <int L1, int L2, int L3, int L4>
void store_class(const double* cart, const double* const scale[4], const int64_t stride[4],
                 double* v) {
  store_cartesian(FixedShape<L1, L2, L3, L4, 1>{}, cart, scale, stride, v);
}

template <int I>
constexpr ClassKernel entry() {
  constexpr int l1 = I / (kSpan * kSpan * kSpan), l2 = I / (kSpan * kSpan) % kSpan,
                l3 = I / kSpan % kSpan, l4 = I % kSpan;
  if constexpr (compiled(l1, l2, l3, l4))
    return {&run_class<l1, l2, l3, l4, 1>, &run_class<l1, l2, l3, l4, batch_size(l1, l2, l3, l4)>,
            &store_class<l1, l2, l3, l4>};
  else
    return {nullptr, nullptr, nullptr};
}

template <int... I>
constexpr std::array<ClassKernel, sizeof...(I)> make_table(std::integer_sequence<int, I...>) {
  return {entry<I>()...};
}

constexpr auto kTable = make_table(std::make_integer_sequence<int, kSpan * kSpan * kSpan * kSpan>{});

}  // namespace

ClassKernel class_kernel(int l1, int l2, int l3, int l4) {
  if (l1 > kTop || l2 > kTop || l3 > kTop || l4 > kTop) return {nullptr, nullptr, nullptr};
  return kTable[((l1 * kSpan + l2) * kSpan + l3) * kSpan + l4];
}

}  // namespace integrals::eri::rys
