// Counts and indices that a host passes to the exported procedures.  The C
// shims bind them through these helpers before they size a view by them, so
// a value outside its range ends the host with one message, as any other bad
// argument does, instead of binding an empty or a too-small array.
//
//   const int64_t natom = foundation::count_arg<"natom">(natom_);
//   const int32_t iatom = foundation::index_arg<"iatom">(iatom_, natom);
//
// The linear-algebra procedures keep their own status codes for bad orders.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "foundation/array_view.hpp"

namespace foundation {

// An argument name as a template argument.
template <size_t N>
struct ArgName {
  char text[N];
  consteval ArgName(const char (&s)[N]) { std::copy_n(s, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// Stops, naming the argument, its value, the procedure at `where` and the
// range, when value < least; returns the value.
int64_t checked_count(int64_t value, std::string_view name, int64_t least, std::source_location where);
// Stops unless least <= value <= most; returns the value.
int64_t checked_count(int64_t value, std::string_view name, int64_t least, int64_t most, std::source_location where);
// Stops when value > most; returns the value.
int64_t checked_most(int64_t value, std::string_view name, int64_t most, std::source_location where);
// Stops unless 1 <= value <= n; returns the value.
int64_t checked_index(int64_t value, std::string_view name, int64_t n, std::source_location where);
// Stops, naming the argument, for a null pointer where a value is read.
[[noreturn]] void refuse_missing(std::string_view name, std::source_location where);

// A count is never negative; a procedure that reads a fixed part of its
// arrays asks for more with `Least` (a block of two rows).  An empty molecule
// or matrix stays allowed: sums over it are 0, as they were.  A null pointer
// stands for a count the calling procedure does not take (the grid of a
// Hartree-Fock driver) and gives 0.
template <ArgName Name, int32_t Least = 0>
int32_t count_arg(const int32_t* value, std::source_location where = std::source_location::current()) {
  if (value == nullptr) return 0;
  return static_cast<int32_t>(checked_count(*value, Name.view(), Least, where));
}

// A count bounded above as well (occupied orbitals among n functions, kept
// pairs among all pairs).
template <ArgName Name, int32_t Least = 0>
int32_t count_arg(const int32_t* value, int64_t most, std::source_location where = std::source_location::current()) {
  return static_cast<int32_t>(checked_count(*value, Name.view(), Least, most, where));
}

// A count between two others known only at run time (the occupied end of an
// excitation window lies between its core end and the orbitals).
template <ArgName Name>
int32_t count_between(const int32_t* value, int64_t least, int64_t most,
                      std::source_location where = std::source_location::current()) {
  return static_cast<int32_t>(checked_count(*value, Name.view(), least, most, where));
}

// A count the procedure reads although a null pointer elsewhere stands for
// one it does not take: a null pointer is refused by the count's name.
template <ArgName Name>
int32_t given_count_arg(const int32_t* value, std::source_location where = std::source_location::current()) {
  if (value == nullptr) refuse_missing(Name.view(), where);
  return static_cast<int32_t>(checked_count(*value, Name.view(), 0, where));
}

// A count with a least value known only at run time (the points an atomic
// grid writes).
template <ArgName Name>
int32_t count_from(const int32_t* value, int64_t least,
                   std::source_location where = std::source_location::current()) {
  return static_cast<int32_t>(checked_count(*value, Name.view(), least, where));
}

// A value bounded above only: a component count or a power of a table whose
// size is fixed, where a count <= 0 or a negative power stays allowed as
// "nothing to do".
template <ArgName Name>
int64_t at_most(int64_t value, int64_t most, std::source_location where = std::source_location::current()) {
  return checked_most(value, Name.view(), most, where);
}

// An index among n (an atom, a kind, a spin), counted from 1.
template <ArgName Name>
int32_t index_arg(const int32_t* value, int64_t n, std::source_location where = std::source_location::current()) {
  return static_cast<int32_t>(checked_index(*value, Name.view(), n, where));
}

// Every entry of an index array (the kind of each atom) among n.
template <ArgName Name>
void index_entries(CIVec values, int64_t n, std::source_location where = std::source_location::current()) {
  for (int64_t i = 1; i <= values.extent(1); ++i) checked_index(values(i), Name.view(), n, where);
}

// Every entry of a count array (the first point of each atom's grid where a
// procedure does not read the grid's size) at least 0; a null array passes
// nothing.
template <ArgName Name>
void count_entries(CIVec values, std::source_location where = std::source_location::current()) {
  if (values.data() == nullptr) return;
  for (int64_t i = 1; i <= values.extent(1); ++i) checked_count(values(i), Name.view(), 0, where);
}

// Blocks packed one after another (the points of each atom's grid among the
// molecule's, each atom's functions among the basis): block i holds sizes(i)
// entries, at most `most`.  Null sizes stand for a grid the caller does not
// pass (Hartree-Fock).
template <ArgName Sizes>
void block_sizes(CIVec sizes, int64_t most, std::source_location where = std::source_location::current()) {
  if (sizes.data() == nullptr) return;
  for (int64_t i = 1; i <= sizes.extent(1); ++i) checked_count(sizes(i), Sizes.view(), 0, most, where);
}

// Block i, of sizes(i) entries after offsets(i), lies inside an array of
// `total` entries: a total below one block's size is refused by its own
// name, an offset that runs a block past the end by the offset's.  Null
// sizes or offsets: nothing passed, nothing checked.
template <ArgName Offsets, ArgName Total>
void block_offsets(CIVec sizes, CIVec offsets, int64_t total,
                   std::source_location where = std::source_location::current()) {
  if (sizes.data() == nullptr || offsets.data() == nullptr) return;
  for (int64_t i = 1; i <= sizes.extent(1); ++i) {
    checked_count(total, Total.view(), sizes(i), where);
    checked_count(offsets(i), Offsets.view(), 0, total - sizes(i), where);
  }
}

// The sum of an array's entries, formed without wrapping, between least and
// most (a count that an int32 result must hold): "sum of Zatom" names it.
template <ArgName Name>
int64_t entries_sum(CIVec values, int64_t least, int64_t most,
                    std::source_location where = std::source_location::current()) {
  int64_t sum = 0;
  for (int64_t i = 1; i <= values.extent(1); ++i) sum += values(i);
  return checked_count(sum, "sum of " + std::string(Name.view()), least, most, where);
}

// The atom count natom with each atom's block of nbfatm functions after
// bfoff inside the n rows of a matrix over the basis.
int32_t atom_blocks(const int32_t* natom, const int32_t* nbfatm, const int32_t* bfoff, int64_t n,
                    std::source_location where = std::source_location::current());

// The shell tables a host passes: each shell's type (its count of functions)
// in 1..7 and, where these tables are passed (not null), its primitives in
// 1..6 (kcntr), its atom among natom (sh2a), the function of each of its
// slots among nbas (tp2pp) and the Cartesian terms of each slot at most 3
// (ncart).
void shell_tables(CIVec shltyp, CIVec sh2a, CIVec kcntr, CIMat tp2pp, CIMat ncart, int64_t natom, int64_t nbas,
                  std::source_location where = std::source_location::current());

// The kept shell pairs a host passes: the first `kept` entries of shpairlist
// among the pairs of tu(2,npair), the two shells of each among nshell.
void kept_shell_pairs(CIVec shpairlist, CIMat tu, int64_t kept, int64_t nshell,
                      std::source_location where = std::source_location::current());

// The basis-pair tables a host passes: each packed pair number pq2i(n,n)
// among the n(n+1)/2 pairs and, where bapairmap is passed, each pair's kept
// position among NofPair (0: not kept).  A null pq2i: not passed, not checked.
void pair_tables(CIMat pq2i, CIVec bapairmap, int64_t NofPair,
                 std::source_location where = std::source_location::current());

// Each atom's first and last shell, a2sh(2,natom): a run of shells among
// nshell, empty (last = first - 1) for an atom without shells.
void atom_shells(CIMat a2sh, int64_t nshell, std::source_location where = std::source_location::current());

// The shell and slot of each function, pp2tp(2,nbas): a shell among nshell
// and a slot among the 7 of a shell.
void function_slots(CIMat pp2tp, int64_t nshell, std::source_location where = std::source_location::current());

}  // namespace foundation
