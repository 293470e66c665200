// The engine of the catalogue's block images: tensor rotations, signed
// element maps and the site-symmetrisation rules, with the tables of
// vibration/catalogue_gmurow_table.hpp and catalogue_galrow_table.hpp.
#include "vibration/catalogue_images.hpp"

#include "vibration/catalogue_galrow_table.hpp"
#include "vibration/catalogue_gmurow_table.hpp"

namespace vibration::catalogue {
namespace {

// src and dst must not overlap: an exchange of yy and zz crosses elements 4 and 8, and done in
// place the second read would see the value just written.
template <int N>
void apply_map(const BlockImage<N>& op, const double* src, double* dst) {
  for (int i = 0; i < N; ++i) dst[i] = op.sign[i] < 0 ? -src[op.from[i]] : src[op.from[i]];
}

// Every group member gets the group's mean of the entering values, with its sign.
template <int N>
void apply_rule_to(const BlockRule<N>& rule, double* block) {
  // Groups are numbered from 1, so slot 0 goes unused. The sums are finished before the first
  // write, because the means must come from the old values.
  double sum[N + 1] = {};
  int count[N + 1] = {};
  for (int i = 0; i < N; ++i) {
    const int g = rule.group[i];
    if (g > 0 && rule.enters[i]) {
      sum[g] += rule.sign[i] < 0 ? -block[i] : block[i];
      ++count[g];
    }
  }
  for (int i = 0; i < N; ++i) {
    const int g = rule.group[i];
    if (g == BlockRule<N>::kZero) {
      block[i] = 0.0;
    } else if (g > 0) {
      // A group needs at least one entering member, or this is 0/0. A member that does not enter
      // still gets the mean. Elements with neither a group nor kZero pass both branches and keep
      // their value.
      const double m = sum[g] / count[g];
      block[i] = rule.sign[i] < 0 ? -m : m;
    }
  }
}

// blocks starts at atom 1 with N values per atom, so atom 3 of a galrow array is at offset 54. A
// type without a row, such as h2 in the dipole table, leaves the array untouched.
template <int N>
void symmetrize(std::span<const Symmetrisation<N>> table, std::string_view type, double* blocks) {
  for (const Symmetrisation<N>& row : table) {
    if (row.type != type) continue;
    for (int b = 0; b < row.nblocks; ++b) apply_rule_to(row.rules[b], blocks + N * (row.atoms[b] - 1));
  }
}

using namespace gmurow_table;
using namespace galrow_table;

// The trailing comma separates the entries, as the lists have none between them. The preprocessor
// groups by parentheses only, so commas in an image or rule must stay inside a pair of them;
// braces alone would split the argument.
#define VOD_NAMED_IMAGE(name, image) {#name, image},
// Unused atom slots are 0 and unused rule slots repeat a rule as filler. nblocks keeps symmetrize
// from reaching them; atom 0 would point before the array.
#define VOD_SYMM1(type, a1, r1) {#type, 1, {a1, 0, 0}, {r1, r1, r1}},
#define VOD_SYMM2(type, a1, r1, a2, r2) {#type, 2, {a1, a2, 0}, {r1, r2, r2}},
#define VOD_SYMM3(type, a1, r1, a2, r2, a3, r3) {#type, 3, {a1, a2, a3}, {r1, r2, r3}},

constexpr NamedImage<9> kGmurowImages[] = {VOD_GMUROW_IMAGES(VOD_NAMED_IMAGE)};
constexpr NamedImage<27> kGalrowImages[] = {VOD_GALROW_IMAGES(VOD_NAMED_IMAGE)};
constexpr Symmetrisation<9> kGmurowSymmetrisations[] = {
    VOD_GMUROW_SYMMETRISATIONS(VOD_SYMM1, VOD_SYMM2, VOD_SYMM3)};
constexpr Symmetrisation<27> kGalrowSymmetrisations[] = {
    VOD_GALROW_SYMMETRISATIONS(VOD_SYMM1, VOD_SYMM2, VOD_SYMM3)};

}  // namespace

void rotate_mu(const double* R, const double* src, double* dst) {
  auto r = [R](int i, int j) { return R[i + 3 * j]; };
  // Holds src R^T, complete before dst is written; the second loop then forms R t.
  double t[9];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      double acc = 0.0;
      for (int m = 0; m < 3; ++m) acc += src[i + 3 * m] * r(j, m);
      t[i + 3 * j] = acc;
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      double acc = 0.0;
      for (int m = 0; m < 3; ++m) acc += r(i, m) * t[m + 3 * j];
      dst[i + 3 * j] = acc;
    }
}

// Three successive contractions: the second tensor index q, the first p,
// then the displacement index k.
void rotate_al(const double* R, const double* src, double* dst) {
  auto r = [R](int i, int j) { return R[i + 3 * j]; };
  auto at = [](int k, int p, int q) { return k + 3 * p + 9 * q; };
  // Contracting one index at a time takes 3 x 27 x 3 = 243 products with R, where the direct sum
  // has 27 terms for each of 27 elements, 729 in all.
  double a[27], b[27];
  for (int q = 0; q < 3; ++q)
    for (int p = 0; p < 3; ++p)
      for (int k = 0; k < 3; ++k) {
        double acc = 0.0;
        for (int m = 0; m < 3; ++m) acc += r(q, m) * src[at(k, p, m)];
        a[at(k, p, q)] = acc;
      }
  for (int q = 0; q < 3; ++q)
    for (int p = 0; p < 3; ++p)
      for (int k = 0; k < 3; ++k) {
        double acc = 0.0;
        for (int m = 0; m < 3; ++m) acc += r(p, m) * a[at(k, m, q)];
        b[at(k, p, q)] = acc;
      }
  for (int q = 0; q < 3; ++q)
    for (int p = 0; p < 3; ++p)
      for (int k = 0; k < 3; ++k) {
        double acc = 0.0;
        for (int m = 0; m < 3; ++m) acc += r(k, m) * b[at(m, p, q)];
        dst[at(k, p, q)] = acc;
      }
}

void apply_image(const BlockImage<9>& op, const double* src, double* dst) {
  if (op.rotation) {
    rotate_mu(op.R.data(), src, dst);
  } else {
    apply_map(op, src, dst);
  }
}

void apply_image(const BlockImage<27>& op, const double* src, double* dst) {
  if (op.rotation) {
    rotate_al(op.R.data(), src, dst);
  } else {
    apply_map(op, src, dst);
  }
}

void apply_rule(const BlockRule<9>& rule, double* block) { apply_rule_to(rule, block); }
void apply_rule(const BlockRule<27>& rule, double* block) { apply_rule_to(rule, block); }

// The spans view arrays of static storage, so they stay valid for the whole run.
std::span<const NamedImage<9>> gmurow_images() { return kGmurowImages; }
std::span<const NamedImage<27>> galrow_images() { return kGalrowImages; }
std::span<const Symmetrisation<9>> gmurow_symmetrisations() { return kGmurowSymmetrisations; }
std::span<const Symmetrisation<27>> galrow_symmetrisations() { return kGalrowSymmetrisations; }

}  // namespace vibration::catalogue

namespace vibration {

// Takes the array of all atoms' blocks, where the named C routines take one pointer per unique
// atom. For nh3 it changes blocks 1 and 2, at offsets 0 and 9.
void symmetrize_gmurow(std::string_view type, double* gmurow) {
  catalogue::symmetrize(catalogue::gmurow_symmetrisations(), type, gmurow);
}

void symmetrize_galrow(std::string_view type, double* galrow) {
  catalogue::symmetrize(catalogue::galrow_symmetrisations(), type, galrow);
}

}  // namespace vibration
