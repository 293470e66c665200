/*
 * Checks counts, indices and index tables by value, and ends the run through stop at the first
 * entry outside its range. The scalar checks return the value they accept, so a caller can use it
 * in the same expression, while the table checks walk their arrays and apply the scalar ones entry
 * by entry. The source location is handed down unchanged through these calls, so the message names
 * the procedure where it was captured and not a helper here.
 */
#include "foundation/host_arguments.hpp"

#include <string>

#include "foundation/stop.hpp"

namespace foundation {
namespace {

// "void countshell(const int32_t*, ...)" -> "countshell".
std::string_view procedure(const std::source_location& where) {
  std::string_view f = where.function_name();
  // The parameter list must go first, since its own spaces and colons would otherwise be found by
  // the search for the last separator. Without a parenthesis the whole text is kept.
  f = f.substr(0, f.find('('));
  const size_t last = f.find_last_of(" :");
  return last == std::string_view::npos ? f : f.substr(last + 1);
}

[[noreturn]] void refuse(std::string_view name, int64_t value, const std::string& range,
                         const std::source_location& where) {
  stop("Invalid argument of " + std::string(procedure(where)) + ": " + std::string(name) + " = " +
       std::to_string(value) + ", " + range + ".");
}

}  // namespace

int64_t checked_count(int64_t value, std::string_view name, int64_t least, std::source_location where) {
  if (value < least) refuse(name, value, "it must be at least " + std::to_string(least), where);
  return value;
}

int64_t checked_count(int64_t value, std::string_view name, int64_t least, int64_t most, std::source_location where) {
  // If most is below least, every value is refused.
  if (value < least || value > most)
    refuse(name, value, "it must lie in " + std::to_string(least) + ".." + std::to_string(most), where);
  return value;
}

int64_t checked_most(int64_t value, std::string_view name, int64_t most, std::source_location where) {
  if (value > most) refuse(name, value, "it must be at most " + std::to_string(most), where);
  return value;
}

int64_t checked_index(int64_t value, std::string_view name, int64_t n, std::source_location where) {
  if (value < 1 || value > n) refuse(name, value, "it must lie in 1.." + std::to_string(n), where);
  return value;
}

void refuse_missing(std::string_view name, std::source_location where) {
  stop("Invalid argument of " + std::string(procedure(where)) + ": " + std::string(name) +
       " is a null pointer, it must be given.");
}

int32_t atom_blocks(const int32_t* natom, const int32_t* nbfatm, const int32_t* bfoff, int64_t n,
                    std::source_location where) {
  const int32_t na = count_arg<"natom">(natom, where);
  block_sizes<"nbfatm">(CIVec(nbfatm, na), n, where);
  // Runs after the size check, which leaves n - size in 0..n as the bound for the offset: with n =
  // 10 and a block of 4, offsets 0..6 pass.
  block_offsets<"bfoff", "n">(CIVec(nbfatm, na), CIVec(bfoff, na), n, where);
  return na;
}

void shell_tables(CIVec shltyp, CIVec sh2a, CIVec kcntr, CIMat tp2pp, CIMat ncart, int64_t natom, int64_t nbas,
                  std::source_location where) {
  for (int64_t I = 1; I <= shltyp.extent(1); ++I) {
    const int64_t slots = checked_index(shltyp(I), "shltyp", 7, where);
    if (kcntr.data() != nullptr) checked_index(kcntr(I), "kcntr", 6, where);
    if (sh2a.data() != nullptr) checked_index(sh2a(I), "sh2a", natom, where);
    // Only the slots in use are checked; listtp2pp fills the others with 0, which the range
    // 1..nbas would refuse.
    for (int64_t a = 1; a <= slots; ++a) {
      if (tp2pp.data() != nullptr) checked_index(tp2pp(a, I), "tp2pp", nbas, where);
      if (ncart.data() != nullptr) checked_count(ncart(a, I), "ncart", 0, 3, where);
    }
  }
}

void kept_shell_pairs(CIVec shpairlist, CIMat tu, int64_t kept, int64_t nshell, std::source_location where) {
  for (int64_t k = 1; k <= kept; ++k) {
    // The pair must be proven a column of tu before the two reads below use it.
    const int64_t pair = checked_index(shpairlist(k), "shpairlist", tu.extent(2), where);
    checked_index(tu(1, pair), "tu", nshell, where);
    checked_index(tu(2, pair), "tu", nshell, where);
  }
}

void pair_tables(CIMat pq2i, CIVec bapairmap, int64_t NofPair, std::source_location where) {
  const int64_t n = pq2i.extent(1);
  if (pq2i.data() != nullptr)
    for (int64_t q = 1; q <= n; ++q)
      for (int64_t p = 1; p <= n; ++p) checked_index(pq2i(p, q), "pq2i", n * (n + 1) / 2, where);
  if (bapairmap.data() != nullptr)
    for (int64_t i = 1; i <= bapairmap.extent(1); ++i) checked_count(bapairmap(i), "bapairmap", 0, NofPair, where);
}

void atom_shells(CIMat a2sh, int64_t nshell, std::source_location where) {
  for (int64_t atom = 1; atom <= a2sh.extent(2); ++atom) {
    // First may be nshell + 1 for an atom without shells at the end: with nshell = 5, the run 6..5
    // is accepted as empty.
    const int64_t first = checked_count(a2sh(1, atom), "a2sh", 1, nshell + 1, where);
    checked_count(a2sh(2, atom), "a2sh", first - 1, nshell, where);
  }
}

void function_slots(CIMat pp2tp, int64_t nshell, std::source_location where) {
  for (int64_t mu = 1; mu <= pp2tp.extent(2); ++mu) {
    checked_index(pp2tp(1, mu), "pp2tp", nshell, where);
    checked_index(pp2tp(2, mu), "pp2tp", 7, where);
  }
}

}  // namespace foundation
