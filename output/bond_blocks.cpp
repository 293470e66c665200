// Bond-geometry blocks of the named molecules: one table of labels per
// molecule drives a single writer.
#include "output/bond_blocks.hpp"

#include <string>

#include "foundation/stop.hpp"
#include "output/bond_blocks.h"
#include "output/c_args.hpp"
#include "output/formatter.hpp"

namespace output {
namespace {

// One printed value: its label (exactly as printed, trailing blanks included;
// the first label's "#  Input:" becomes "#  Final:" for the final stage) and
// whether it is a length (else an angle).
struct Item {
  // A view of a string literal, which lives as long as the program, so an Item can be copied
  // freely.
  std::string_view label;
  // Selects the format: a length is printed in two units, an angle once in degrees.
  bool length;
};

// In each of these tables the order of the entries is the order in which the C function of that
// molecule fills its array. Changing one without the other prints values under the wrong labels,
// and no test notices it as long as the counts agree. The first label must start with the nine
// characters that write_bond_type replaces for the final stage.
constexpr Item kPF5[] = {{"#  Input: Ax PF-len is ", true}, {"#         Eq PF-len is ", true}};
constexpr Item kC2H6[] = {{"#  Input: C-C Length is ", true},
                          {"#         C-H Length is ", true},
                          {"#         HCH Angle  is  ", false},
                          {"#         Dihedral < is  ", false}};
constexpr Item kH2O2[] = {{"#  Input: O-O Length is ", true},
                          {"#         O-H Length is ", true},
                          {"#         OOH Angle  is  ", false},
                          {"#         Dihedral < is  ", false}};
// The two angle labels are identical, so only the position tells which angle a line shows: each
// follows the length it is passed with.
constexpr Item kB2H6[] = {{"#  Input: B H Length is ", true},
                          {"#         HBH Angle  is  ", false},
                          {"#         B-H Length is ", true},
                          {"#         HBH Angle  is  ", false}};
constexpr Item kCOCl2[] = {{"#  Input: CO-Length   is ", true},
                           {"#         CCl-Length  is ", true},
                           {"#         ClCCl-Angle is  ", false}};
constexpr Item kCOH2[] = {{"#  Input: CO-Length is ", true},
                          {"#         CH-Length is ", true},
                          {"#         HCH-Angle is  ", false}};
// Trailing blanks differ between the labels and are part of the output layout; trimming them would
// shift the printed columns.
constexpr Item kCHCl3[] = {{"#  Input: C-H  length is ", true},
                           {"#         C-Cl length is ", true},
                           {"#         Cl-C-Cl angle is  ", false}};
constexpr Item kN2O[] = {{"#  Input: NN-Length is ", true},
                         {"#         NO-Length is ", true},
                         {"#         NNO-Angle is  ", false}};
constexpr Item kC2H4[] = {{"#  Input: CC-Length is ", true},
                          {"#         CH-Length is ", true},
                          {"#         HCH-Angle is  ", false}};
constexpr Item kC2H2[] = {{"#  Input: CC-Length is ", true}, {"#         CH-Length is ", true}};
constexpr Item kH2O[] = {{"#  Input: Bond-Length is ", true}, {"#         Bond-Angle  is  ", false}};
// A single entry is still an array, so the writer needs no special case for it.
constexpr Item kH2[] = {{"#  Input: Bond-Length is ", true}};

// The returned span refers to a table with static storage and carries its length, which the writer
// uses for its count test.
std::span<const Item> items(BondMolecule m) {
  // There is no default branch, so a compiler can warn when a new enumerator has no table.
  switch (m) {
    case BondMolecule::pf5: return kPF5;
    case BondMolecule::c2h6: return kC2H6;
    case BondMolecule::h2o2: return kH2O2;
    case BondMolecule::b2h6: return kB2H6;
    case BondMolecule::cocl2: return kCOCl2;
    case BondMolecule::coh2: return kCOH2;
    case BondMolecule::chcl3: return kCHCl3;
    case BondMolecule::n2o: return kN2O;
    case BondMolecule::c2h4: return kC2H4;
    case BondMolecule::c2h2: return kC2H2;
    case BondMolecule::h2o: return kH2O;
    case BondMolecule::h2: return kH2;
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer.
  foundation::stop("internal error in write_bond_type");
}

}  // namespace

// Handles every molecule in the same way: pick the table, compare the counts, then walk labels and
// values in step. Lengths and bohr are in angstrom, angles in degrees.
void write_bond_type(BondMolecule molecule, int32_t stage, std::span<const double> values, double bohr,
                     std::string_view file) {
  const std::span<const Item> list = items(molecule);
  // values[k] below is indexed by the length of the table, so the counts must agree. The test
  // comes before the file is opened, so a mismatch leaves the file without a partial block.
  if (values.size() != list.size()) foundation::stop("internal error in write_bond_type");
  TextFile out(file, FileStart::append);
  out.put("#");
  // Any stage other than 0 (input) or 1 (final) leaves just the "#" separator line in the file;
  // the order of these two statements decides that.
  if (stage != 0 && stage != 1) return;
  for (size_t k = 0; k < list.size(); ++k) {
    // A copy, because the table is constant and the first label may have to change.
    std::string label(list[k].label);
    // Old and new heading both have nine characters, so the rest of the label keeps its column.
    // Later labels start with blanks and are the same for both stages.
    if (k == 0 && stage == 1) label.replace(0, 9, "#  Final:");
    Line line(label);
    // The second number is the length in units of bohr, which must be nonzero: 1.058 with bohr =
    // 0.529 prints 1.058000 [A] and 2.000000 [a.u.].
    if (list[k].length)
      line.f(values[k], 9, 6).a(" [A] = ").f(values[k] / bohr, 9, 6).a(" [a.u.]");
    else
      line.f(values[k], 8, 4).a(" [deg]");
    out.put(line);
  }
}

}  // namespace output

// C interface: each molecule's values in the order of its block.

using output::BondMolecule;
using output::file_arg;

// The wrappers from here on share one pattern: collect the values in table order, let the array's
// extent become the size of the span, and pass stage and bohr through unchanged. A forgotten value
// therefore stops in the count test instead of shifting the labels.
void write_bond_typepf5(const int32_t* stage, const double* ax, const double* eq, const double* bohr,
                        const char* file) {
  const double v[] = {*ax, *eq};
  output::write_bond_type(BondMolecule::pf5, *stage, v, *bohr, file_arg(file));
}
void write_bond_typec2h6(const int32_t* stage, const double* cc, const double* ch, const double* hch,
                         const double* dihedral, const double* bohr, const char* file) {
  // Two lengths, then two angles, matching the true, true, false, false of kC2H6.
  const double v[] = {*cc, *ch, *hch, *dihedral};
  output::write_bond_type(BondMolecule::c2h6, *stage, v, *bohr, file_arg(file));
}
void write_bond_typeh2o2(const int32_t* stage, const double* oo, const double* oh, const double* ooh,
                         const double* dihedral, const double* bohr, const char* file) {
  const double v[] = {*oo, *oh, *ooh, *dihedral};
  output::write_bond_type(BondMolecule::h2o2, *stage, v, *bohr, file_arg(file));
}
// Lengths and angles alternate here, unlike in the other four-value blocks; swapping bh2 and hbh1
// would print an angle as a length, with a conversion to atomic units.
void write_bond_typeb2h6(const int32_t* stage, const double* bh1, const double* hbh1, const double* bh2,
                         const double* hbh2, const double* bohr, const char* file) {
  const double v[] = {*bh1, *hbh1, *bh2, *hbh2};
  output::write_bond_type(BondMolecule::b2h6, *stage, v, *bohr, file_arg(file));
}
void write_bond_typecocl2(const int32_t* stage, const double* co, const double* ccl, const double* clccl,
                          const double* bohr, const char* file) {
  // The two lengths precede the angle, as kCOCl2 expects.
  const double v[] = {*co, *ccl, *clccl};
  output::write_bond_type(BondMolecule::cocl2, *stage, v, *bohr, file_arg(file));
}
void write_bond_typecoh2(const int32_t* stage, const double* co, const double* ch, const double* hch,
                         const double* bohr, const char* file) {
  const double v[] = {*co, *ch, *hch};
  output::write_bond_type(BondMolecule::coh2, *stage, v, *bohr, file_arg(file));
}
void write_bond_typechcl3(const int32_t* stage, const double* ch, const double* ccl, const double* clccl,
                          const double* bohr, const char* file) {
  // The C-H length comes before the C-Cl length; both are printed alike, so an exchange would show
  // only in the numbers.
  const double v[] = {*ch, *ccl, *clccl};
  output::write_bond_type(BondMolecule::chcl3, *stage, v, *bohr, file_arg(file));
}
void write_bond_typen2o(const int32_t* stage, const double* nn, const double* no, const double* nno,
                        const double* bohr, const char* file) {
  // nn and no are both lengths, so the table cannot tell them apart; their order here is what ties
  // each to its label.
  const double v[] = {*nn, *no, *nno};
  output::write_bond_type(BondMolecule::n2o, *stage, v, *bohr, file_arg(file));
}
void write_bond_typec2h4(const int32_t* stage, const double* cc, const double* ch, const double* hch,
                         const double* bohr, const char* file) {
  const double v[] = {*cc, *ch, *hch};
  output::write_bond_type(BondMolecule::c2h4, *stage, v, *bohr, file_arg(file));
}
void write_bond_typec2h2(const int32_t* stage, const double* cc, const double* ch, const double* bohr,
                         const char* file) {
  // Two lengths and no angle.
  const double v[] = {*cc, *ch};
  output::write_bond_type(BondMolecule::c2h2, *stage, v, *bohr, file_arg(file));
}
void write_bond_typeh2o(const int32_t* stage, const double* oh, const double* hoh, const double* bohr,
                        const char* file) {
  // One length stands for both O-H bonds, followed by the angle between them.
  const double v[] = {*oh, *hoh};
  output::write_bond_type(BondMolecule::h2o, *stage, v, *bohr, file_arg(file));
}
void write_bond_typeh2(const int32_t* stage, const double* hh, const double* bohr, const char* file) {
  // An array of one value, so that the span has the size 1 of kH2.
  const double v[] = {*hh};
  output::write_bond_type(BondMolecule::h2, *stage, v, *bohr, file_arg(file));
}
