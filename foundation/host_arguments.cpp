#include "foundation/host_arguments.hpp"

#include <string>

#include "foundation/stop.hpp"

namespace foundation {
namespace {

// "void countshell(const int32_t*, ...)" -> "countshell".
std::string_view procedure(const std::source_location& where) {
  std::string_view f = where.function_name();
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
  block_offsets<"bfoff", "n">(CIVec(nbfatm, na), CIVec(bfoff, na), n, where);
  return na;
}

void shell_tables(CIVec shltyp, CIVec sh2a, CIVec kcntr, CIMat tp2pp, CIMat ncart, int64_t natom, int64_t nbas,
                  std::source_location where) {
  for (int64_t I = 1; I <= shltyp.extent(1); ++I) {
    const int64_t slots = checked_index(shltyp(I), "shltyp", 7, where);
    checked_index(kcntr(I), "kcntr", 6, where);
    checked_index(sh2a(I), "sh2a", natom, where);
    for (int64_t a = 1; a <= slots; ++a) {
      if (tp2pp.data() != nullptr) checked_index(tp2pp(a, I), "tp2pp", nbas, where);
      if (ncart.data() != nullptr) checked_count(ncart(a, I), "ncart", 0, 3, where);
    }
  }
}

}  // namespace foundation
