// Orbital-level and orbital-coefficient tables.  Every table size is one call
// of the same table writer with its size, row length and field.
#include "output/orbital_tables.hpp"

#include <algorithm>
#include <source_location>
#include <string>
#include <vector>

#include "foundation/array_view.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "foundation/timestamp.hpp"
#include "output/c_args.hpp"
#include "output/formatter.hpp"
#include "output/orbital_tables.h"

namespace output {
namespace {

std::string ordinal(int64_t k) {
  const char* suffix = k == 1 ? "st" : k == 2 ? "nd" : k == 3 ? "rd" : "th";
  return std::to_string(k) + suffix;
}

// A row of ordinal labels first ... first+count-1, each right-aligned in
// `width` columns followed by `gap` blanks; the last label loses its gap when
// `trim_last`; the row's first character becomes "#".
std::string label_row(int64_t first, int64_t count, int width, int gap, bool trim_last) {
  // With width 11 and gap 2 each label takes 13 columns, the width of one F13.6 value; with width
  // 9 and no gap it matches F9.2.
  std::string row;
  for (int64_t k = first; k < first + count; ++k) {
    row += format_a(ordinal(k), width);
    if (!(trim_last && k == first + count - 1)) row.append(static_cast<size_t>(gap), ' ');
  }
  // The mark replaces the leading blank of the first label instead of being inserted, so the
  // columns do not shift. A count of zero leaves the row empty, and then there is no character to
  // replace.
  if (!row.empty()) row[0] = '#';
  return row;
}

// The shape of one level table.
struct LevelShape {
  int64_t first;      // first orbital shown
  int64_t rows;       // value rows per spin
  int per_row;        // 12 (F13.6) or 18 (F9.2)
  int64_t label_rows; // label rows above the spins
  int64_t partial_labels;  // 12-level table: its one row of min(n,12) labels
                           // with gaps kept; -1 for full rows
};

// All label rows come first, followed by the value rows of spin up and of spin down in the same
// order. Labels count from orbital 1 whatever shape.first is, so a table that starts elsewhere
// must ask for no label rows.
void level_table(const LevelShape& shape, std::string_view caption, int32_t n, const double* eorb_,
                 std::string_view file) {
  const foundation::CMat eorb(eorb_, n > 0 ? n : 0, 2);
  // The row length alone selects the number format; any length other than 12 gets the narrow one.
  const bool wide = shape.per_row == 12;
  const int w = wide ? 13 : 9;
  const int d = wide ? 6 : 2;
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(caption);
  for (int64_t r = 0; r < shape.label_rows; ++r) {
    if (shape.partial_labels >= 0)
      out.put(label_row(1, shape.partial_labels, 11, 2, false));
    else if (wide)
      out.put(label_row(12 * r + 1, 12, 11, 2, true));
    else
      out.put(label_row(18 * r + 1, 18, 9, 0, false));
  }
  for (int s = 1; s <= 2; ++s) {
    out.put(s == 1 ? "#  spin up" : "#  spin down");
    for (int64_t r = 0; r < shape.rows; ++r) {
      Line line("# ");
      const int64_t lo = shape.first + r * shape.per_row;
      // The clamp keeps reads inside eorb when the table is larger than the basis. With n = 30 and
      // size 48 the rows start at 1, 13, 25 and 37: the third stops at orbital 30, and the fourth
      // has lo above hi and holds only its prefix.
      const int64_t hi = std::min<int64_t>(n, lo + shape.per_row - 1);
      for (int64_t k = lo; k <= hi; ++k) line.f(eorb(k, s), w, d);
      out.put(line);
    }
  }
}

constexpr std::string_view kLevelCaption = "# Hartree-Fock/Kohn-Sham levels [eV]";

}  // namespace

// The size must be a multiple of its row length, because the integer division drops any remainder.
// 96 gives 8 rows of 12, 198 gives 11 rows of 18 and 306 gives 17.
void write_levels_sized(int32_t size, int32_t n, const double* eorb, std::string_view file) {
  LevelShape shape{};
  // Only the 12-level table shortens its labels to the basis, so n = 7 gives seven. The larger
  // tables print full label rows even past n.
  if (size == 12)
    shape = {1, 1, 12, 1, std::clamp<int64_t>(n, 0, 12)};
  else if (size <= 96)
    shape = {1, size / 12, 12, size / 12, -1};
  else
    shape = {1, size / 18, 18, size / 18, -1};
  level_table(shape, kLevelCaption, n, eorb, file);
}

void write_levelsmany(int32_t n, const double* eorb, int32_t nlumo, std::string_view file) {
  // 17 rows of 18 make 306 levels, so a start at nlumo - 304 ends at nlumo + 1. nlumo must be at
  // least 305 for the first index to be 1 or more. write_levels comes here only with nhomo of 306
  // or more: nhomo = 306 gives nlumo = 307 and the levels 3 to 308.
  const LevelShape shape{int64_t{nlumo} - 304, 17, 18, 0, -1};
  level_table(shape, "# Hartree-Fock/Kohn-Sham levels [eV]  (The last one is LUMO+1.)", n, eorb, file);
}

void write_levels(int32_t nhomo, int32_t n, const double* eorb, std::string_view file) {
  // Table sizes and the largest nhomo each one serves.
  constexpr int32_t kSizes[][2] = {{12, 11},  {24, 23},   {36, 35},   {48, 47},   {60, 59},  {72, 71},
                                   {84, 83},  {96, 95},   {198, 197}, {288, 287}, {306, 305}};
  // The first match wins, so the sizes must stay in ascending order. Each limit is one less than
  // its size, which leaves room for the LUMO at nhomo + 1: nhomo = 11 takes the 12-level table, 12
  // takes 24, and 96 takes 198.
  for (const auto& s : kSizes) {
    if (nhomo <= s[1]) {
      write_levels_sized(s[0], n, eorb, file);
      return;
    }
  }
  write_levelsmany(n, eorb, nhomo + 1, file);
}

// The orbitals are cut into blocks of 12 columns. Within a block each basis function is one row,
// the rows are grouped by atom, a lone # closes each atom and another closes the block.
void write_waves_sized(int32_t size, int32_t natom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
                       const double* c_, std::string_view file) {
  const int64_t nn = n > 0 ? n : 0;
  const foundation::CArr3 c(c_, nn, nn, 2);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# Hartree-Fock/Kohn-Sham orbitals");
  for (int s = 1; s <= 2; ++s) {
    out.put(s == 1 ? "#  spin up" : "#  spin down");
    for (int64_t lo = 1; lo <= size; lo += 12) {
      // With size 24 the label rows are always full, so n = 20 labels the second block 13 to 24
      // while its values stop at 20.
      out.put(size == 12 ? label_row(1, std::min<int64_t>(nn, 12), 11, 2, false) : label_row(lo, 12, 11, 2, true));
      const int64_t hi = std::min<int64_t>(nn, lo + 11);
      for (int32_t a = 0; a < natom; ++a) {
        // bfoff counts the functions before the atom and the view is indexed from 1, hence the +
        // 1: an offset of 5 with 3 functions gives rows 6, 7 and 8.
        for (int64_t mu = int64_t{bfoff[a]} + 1; mu <= int64_t{bfoff[a]} + nbfatm[a]; ++mu) {
          Line line("# ");
          for (int64_t j = lo; j <= hi; ++j) line.f(c(mu, j, s), 13, 6);
          out.put(line);
        }
        out.put("#");
      }
      out.put("#");
    }
  }
}

void write_waves(int32_t nhomo, int32_t natom, const int32_t* nbfatm, int32_t n, const int32_t* bfoff,
                 const double* corb, std::string_view file) {
  // From 24 occupied orbitals on, the LUMO would be column 25 or later, outside the largest
  // coefficient table.
  if (nhomo >= 24) {
    foundation::timestamp(Line("Skip write_Waves. LUMO = ").i(int64_t{nhomo} + 1, 4).str());
    // The result file says so too, where the table would stand.
    TextFile out(file, FileStart::append);
    out.put("#");
    out.put("#");
    out.put("# Hartree-Fock/Kohn-Sham orbitals not written: the HOMO is orbital " + std::to_string(nhomo) +
            " (24 or higher)");
    return;
  }
  const int64_t nn = n > 0 ? n : 0;
  // The zeroing works on a copy because corb belongs to the caller and is const. nn is 64-bit, so
  // the product does not overflow where a 32-bit one would.
  std::vector<double> c(static_cast<size_t>(nn * nn * 2));
  // One flat pass covers both spins. The cutoff is half of the last printed decimal, so tiny
  // negative coefficients do not show as -0.000000.
  for (size_t k = 0; k < c.size(); ++k) c[k] = zero_below(corb[k], 5.0e-7);
  // Up to nhomo = 11 the LUMO fits in 12 columns; from 12 to 23 it needs the second block.
  write_waves_sized(nhomo <= 11 ? 12 : 24, natom, nbfatm, n, bfoff, c.data(), file);
}

}  // namespace output

// C interface.

void write_levels(const int32_t* nhomo, const int32_t* n, const double* eorb, const char* file) {
  // n is read first because the check of nhomo takes it as an argument.
  const int32_t norb = foundation::count_arg<"n">(n);
  output::write_levels(foundation::count_arg<"nhomo">(nhomo, norb), norb, eorb, output::file_arg(file));
}
// The entries with a number in their name fix the table size themselves and do not look at nhomo,
// so the caller must pick a size that reaches the orbitals of interest.
void write_levels12(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(12, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels24(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(24, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels36(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(36, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels48(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(48, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels60(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(60, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels72(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(72, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels84(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(84, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels96(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(96, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels198(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(198, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels288(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(288, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levels306(const int32_t* n, const double* eorb, const char* file) {
  output::write_levels_sized(306, foundation::count_arg<"n">(n), eorb, output::file_arg(file));
}
void write_levelsmany(const int32_t* n, const double* eorb, const int32_t* nlumo, const char* file) {
  // The table's 306 levels end at nlumo + 1 and start at orbital 1 or later.
  output::write_levelsmany(foundation::count_arg<"n">(n), eorb, foundation::count_arg<"nlumo", 305>(nlumo),
                           output::file_arg(file));
}
// The basis size is read first because atom_blocks takes it together with the atom tables; what
// atom_blocks returns is used as the atom count.
void write_waves(const int32_t* nhomo,   // in
                 const int32_t* natom,   // in
                 const int32_t* nbfatm,  // in (natom)
                 const int32_t* n,       // in
                 const int32_t* bfoff,   // in (natom)
                 const double* corb,     // in (n,n,2)
                 const char* file) {
  const int32_t nb = foundation::count_arg<"n">(n);
  output::write_waves(*nhomo, foundation::atom_blocks(natom, nbfatm, bfoff, nb), nbfatm, nb, bfoff, corb,
                      output::file_arg(file));
}
// Unlike write_waves, this prints the coefficients without zeroing small ones, and no value of
// nhomo can make it skip the table.
void write_waves12(const int32_t* natom, const int32_t* nbfatm, const int32_t* n, const int32_t* bfoff,
                   const double* c, const char* file) {
  const int32_t nb = foundation::count_arg<"n">(n);
  output::write_waves_sized(12, foundation::atom_blocks(natom, nbfatm, bfoff, nb), nbfatm, nb, bfoff, c,
                            output::file_arg(file));
}
// Same as write_waves12, but with two blocks of 12 columns, one after the other within each spin.
void write_waves24(const int32_t* natom, const int32_t* nbfatm, const int32_t* n, const int32_t* bfoff,
                   const double* c, const char* file) {
  const int32_t nb = foundation::count_arg<"n">(n);
  output::write_waves_sized(24, foundation::atom_blocks(natom, nbfatm, bfoff, nb), nbfatm, nb, bfoff, c,
                            output::file_arg(file));
}
