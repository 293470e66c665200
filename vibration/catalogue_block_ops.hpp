// The two kinds of table row behind the symmetry images of the per-atom
// dipole-derivative (9 values) and polarizability-derivative (27 values)
// blocks, with the compile-time builders the tables are written in.
//
// Element names: a dipole-derivative element (k,c) is written "kc" (e.g.
// "zy" = dmu_y/dx_z), stored at k + 3c (0-based); a polarizability-
// derivative element (k;pq) is written "k;pq", stored at k + 3p + 9q.
//
// BlockImage: either a rotation R (dst = the tensor image R.src) or a signed
//   element map (dst[i] = sign[i] * src[from[i]]).
// BlockRule: per element kept, zeroed, or member of a group that is set to
//   the group's mean over the values on entry; a member written "-name" enters
//   the mean with its sign flipped and receives it negated, one written
//   "=name" receives the mean without entering it.
// The tables are constant expressions: a malformed element name or rule
// fails their compilation.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace vibration::catalogue {

inline constexpr double s = 0.8660254037844386;

template <int N>
struct BlockImage {
  bool rotation = false;
  std::array<double, 9> R{};  // column-major
  std::array<int8_t, N> from{};
  std::array<int8_t, N> sign{};
};

template <int N>
struct BlockRule {
  static constexpr int8_t kZero = -1, kKeep = 0;
  std::array<int8_t, N> group{};  // kZero, kKeep or a mean group 1, 2, ...
  std::array<int8_t, N> sign{};
  std::array<bool, N> enters{};  // member counted in its group's mean
};

enum class Rest { kept, zeroed };
enum class Kind { keep, zero, mean };
struct Clause {
  Kind kind;
  std::string_view elements;  // blank-separated element names
};

namespace detail {

constexpr int axis(char c) {
  if (c == 'x') return 0;
  if (c == 'y') return 1;
  if (c == 'z') return 2;
  throw std::invalid_argument("bad axis letter");
}

// Index of "kc" (N = 9) or "k;pq" (N = 27).
template <int N>
constexpr int element(std::string_view name) {
  if constexpr (N == 9) {
    if (name.size() != 2) throw std::invalid_argument("bad element name");
    return axis(name[0]) + 3 * axis(name[1]);
  } else {
    if (name.size() != 4 || name[1] != ';') throw std::invalid_argument("bad element name");
    return axis(name[0]) + 3 * axis(name[2]) + 9 * axis(name[3]);
  }
}

struct Member {
  int index;
  int8_t sign;
  bool enters;
};

// Calls f(member) for each blank-separated name of the list.
template <int N, typename F>
constexpr void for_each_element(std::string_view list, F f) {
  size_t i = 0;
  while (i < list.size()) {
    if (list[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = list.find(' ', i);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(i, end - i);
    Member m{0, 1, true};
    if (name[0] == '-') m.sign = -1;
    if (name[0] == '=') m.enters = false;
    if (name[0] == '-' || name[0] == '=') name.remove_prefix(1);
    m.index = element<N>(name);
    f(m);
    i = end;
  }
}

template <int N>
constexpr BlockImage<N> identity_map() {
  BlockImage<N> op;
  for (int i = 0; i < N; ++i) {
    op.from[i] = static_cast<int8_t>(i);
    op.sign[i] = 1;
  }
  return op;
}

}  // namespace detail

// R written row by row, as x' = R x.
template <int N>
constexpr BlockImage<N> rotation(double r11, double r12, double r13, double r21, double r22, double r23,
                                 double r31, double r32, double r33) {
  BlockImage<N> op;
  op.rotation = true;
  op.R = {r11, r21, r31, r12, r22, r32, r13, r23, r33};
  return op;
}

template <int N>
constexpr BlockImage<N> copy() {
  return detail::identity_map<N>();
}

template <int N>
constexpr BlockImage<N> negate(std::string_view elements) {
  BlockImage<N> op = detail::identity_map<N>();
  detail::for_each_element<N>(elements, [&](detail::Member m) { op.sign[m.index] = -1; });
  return op;
}

template <int N>
constexpr BlockImage<N> exchange(std::string_view a, std::string_view b) {
  BlockImage<N> op = detail::identity_map<N>();
  const int i = detail::element<N>(a), j = detail::element<N>(b);
  op.from[i] = static_cast<int8_t>(j);
  op.from[j] = static_cast<int8_t>(i);
  return op;
}

// Polarizability-derivative block under diag(rx, ry, rz): (k;pq) times
// rk rp rq; with mixed_copied the six elements of three different indices
// keep their values.
constexpr BlockImage<27> signs(int rx, int ry, int rz, bool mixed_copied = false) {
  const int r[3] = {rx, ry, rz};
  BlockImage<27> op = detail::identity_map<27>();
  for (int q = 0; q < 3; ++q)
    for (int p = 0; p < 3; ++p)
      for (int k = 0; k < 3; ++k) {
        const bool mixed = k != p && p != q && k != q;
        op.sign[k + 3 * p + 9 * q] = static_cast<int8_t>(mixed && mixed_copied ? 1 : r[k] * r[p] * r[q]);
      }
  return op;
}

// A rule from clauses; elements no clause names follow `rest`.  Later clauses
// override earlier ones for the elements they name.
template <int N>
constexpr BlockRule<N> extend(BlockRule<N> rule, std::initializer_list<Clause> clauses) {
  int8_t groups = 0;
  for (int8_t g : rule.group) groups = g > groups ? g : groups;
  for (const Clause& c : clauses) {
    const int8_t g = c.kind == Kind::keep   ? BlockRule<N>::kKeep
                     : c.kind == Kind::zero ? BlockRule<N>::kZero
                                            : ++groups;
    if (groups > N) throw std::invalid_argument("too many mean groups");
    detail::for_each_element<N>(c.elements, [&](detail::Member m) {
      rule.group[m.index] = g;
      rule.sign[m.index] = m.sign;
      rule.enters[m.index] = m.enters;
    });
  }
  return rule;
}

template <int N>
constexpr BlockRule<N> rule(Rest rest, std::initializer_list<Clause> clauses) {
  BlockRule<N> r;
  for (int i = 0; i < N; ++i) {
    r.group[i] = rest == Rest::kept ? BlockRule<N>::kKeep : BlockRule<N>::kZero;
    r.sign[i] = 1;
    r.enters[i] = true;
  }
  return extend(r, clauses);
}

// The site-symmetrisation of one molecule type: the rules of its unique
// atoms' blocks, in ascending atom order.
template <int N>
struct Symmetrisation {
  std::string_view type;
  int nblocks;
  std::array<int, 3> atoms;  // 1-based
  std::array<BlockRule<N>, 3> rules;
};

template <int N>
struct NamedImage {
  std::string_view name;  // "<type>_<a>to<b>"
  BlockImage<N> op;
};

// dst = R src R^T (9 values) or its third-rank analogue (27 values).
void rotate_mu(const double* R, const double* src, double* dst);
void rotate_al(const double* R, const double* src, double* dst);

void apply_image(const BlockImage<9>& op, const double* src, double* dst);
void apply_image(const BlockImage<27>& op, const double* src, double* dst);
void apply_rule(const BlockRule<9>& rule, double* block);
void apply_rule(const BlockRule<27>& rule, double* block);

}  // namespace vibration::catalogue
