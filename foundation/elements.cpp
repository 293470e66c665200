/*
 * Answers questions about the elements H to Xe from one compile-time table, and splits an electron
 * count into alpha and beta electrons. Lookups by symbol scan the table, lookups by number check
 * the range and then index it directly; input that fits neither goes to stop_with. The functions
 * inside the namespace work on plain values and views. The C functions at the end wrap the
 * caller's buffers as fixed-width fields and forward to them, and the C nelectron also bounds its
 * arguments first, which the inner one does not.
 */
#include "foundation/elements.hpp"

#include <array>

#include "foundation/elements.h"
#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"

namespace foundation {
namespace {

// One table row. The symbol keeps its trailing blank so that chg2smb can return it unchanged as a
// 2-character field.
struct Element {
  std::string_view symbol;  // 2 characters, blank-padded
  std::string_view name;
  double weight;            // u
  int32_t multiplicity;     // ground state of the free atom
};

// Index z - 1.  Atomic weights as the program has always used them (IUPAC
// values of the early 2000s; Tc given its customary 99.0).
constexpr std::array<Element, kMaxElement> kElements{{
    {"H ", "Hydrogen", 1.00794, 2},      {"He", "Helium", 4.002602, 1},
    {"Li", "Lithium", 6.941, 2},         {"Be", "Beryllium", 9.012182, 1},
    {"B ", "Boron", 10.811, 2},          {"C ", "Carbon", 12.0107, 3},
    {"N ", "Nitrogen", 14.0067, 4},      {"O ", "Oxygen", 15.9994, 3},
    {"F ", "Fluorine", 18.9984032, 2},   {"Ne", "Neon", 20.1797, 1},
    {"Na", "Sodium", 22.98977, 2},       {"Mg", "Magnesium", 24.305, 1},
    {"Al", "Aluminium", 26.981538, 2},   {"Si", "Silicon", 28.0855, 3},
    {"P ", "Phosphorus", 30.973761, 4},  {"S ", "Sulfur", 32.065, 3},
    {"Cl", "Chlorine", 35.453, 2},       {"Ar", "Argon", 39.948, 1},
    {"K ", "Potassium", 39.0983, 2},     {"Ca", "Calcium", 40.078, 1},
    {"Sc", "Scandium", 44.95591, 2},     {"Ti", "Titanium", 47.867, 3},
    {"V ", "Vanadium", 50.9415, 4},      {"Cr", "Chromium", 51.9961, 7},
    {"Mn", "Manganese", 54.938049, 6},   {"Fe", "Iron", 55.845, 5},
    {"Co", "Cobalt", 58.9332, 4},        {"Ni", "Nickel", 58.6934, 3},
    {"Cu", "Copper", 63.546, 2},         {"Zn", "Zinc", 65.409, 1},
    {"Ga", "Gallium", 69.723, 2},        {"Ge", "Germanium", 72.64, 3},
    {"As", "Arsenic", 74.9216, 4},       {"Se", "Selenium", 78.96, 3},
    {"Br", "Bromine", 79.904, 2},        {"Kr", "Krypton", 83.798, 1},
    {"Rb", "Rubidium", 85.4678, 2},      {"Sr", "Strontium", 87.62, 1},
    {"Y ", "Yttrium", 88.90585, 2},      {"Zr", "Zirconium", 91.224, 3},
    {"Nb", "Niobium", 92.90638, 6},      {"Mo", "Molybdenum", 95.94, 7},
    {"Tc", "Technetium", 99.0, 6},       {"Ru", "Ruthenium", 101.07, 5},
    {"Rh", "Rhodium", 102.9055, 4},      {"Pd", "Palladium", 106.42, 1},
    {"Ag", "Silver", 107.8682, 2},       {"Cd", "Cadmium", 112.411, 1},
    {"In", "Indium", 114.818, 2},        {"Sn", "Tin", 118.71, 3},
    {"Sb", "Antimon", 121.76, 4},        {"Te", "Tellurium", 127.6, 3},
    {"I ", "Iodine", 126.90447, 2},      {"Xe", "Xenon", 131.293, 1},
}};

// Names as 20-character fields, so that smb2name can hand out a padded view.
constexpr int kNameWidth = 20;
// Built during compilation: each row is blanked first and the name copied over its start. A name
// longer than 20 characters would index past the row, which a constant expression does not allow,
// so such a table entry fails to compile.
struct PaddedNames {
  std::array<std::array<char, kNameWidth>, kMaxElement> text{};
  constexpr PaddedNames() {
    for (size_t z = 0; z < kElements.size(); ++z) {
      text[z].fill(' ');
      for (size_t c = 0; c < kElements[z].name.size(); ++c) text[z][c] = kElements[z].name[c];
    }
  }
};
// Lives as long as the program, so the views that smb2name returns into it do not dangle.
constexpr PaddedNames kNames;

// Table index (z - 1) of a symbol, or -1.
int find_symbol(std::string_view smb) {
  // Trailing blanks are ignored but leading ones are not: "H" and "H " give index 0, while " H"
  // gives -1.
  for (size_t i = 0; i < kElements.size(); ++i)
    if (padded_equal(smb, kElements[i].symbol) && trim_right(smb).size() <= 2) return static_cast<int>(i);
  return -1;
}

}  // namespace

int32_t smb2chg(std::string_view smb) {
  const int i = find_symbol(smb);
  // The code below counts on stop_with not coming back, since index -1 would turn into atomic
  // number 0.
  if (i < 0) stop_with("symbol exceed the limit in Smb2Chg.", padded(smb, 2));
  return i + 1;
}

std::string_view chg2smb(int32_t z) {
  if (z < 1 || z > kMaxElement) stop_with("chg exceed the limit in Chg2Smb.", z);
  return kElements[z - 1].symbol;
}

// The view covers the full 20 characters, trailing blanks included, and points into kNames rather
// than into the argument.
std::string_view smb2name(std::string_view smb) {
  const int i = find_symbol(smb);
  if (i < 0) stop_with("symbol exceed the limit in Smb2Name.", padded(smb, 2));
  return {kNames.text[i].data(), kNameWidth};
}

double atommass(int32_t z) {
  // Zero is let through here, unlike in chg2smb and hundsrule, and must be handled before indexing
  // because z - 1 would be -1.
  if (z < 0 || z > kMaxElement) stop_with("chg exceed the limit in AtomMass.", z);
  return z == 0 ? 0.0 : kElements[z - 1].weight;
}

int32_t hundsrule(int32_t z) {
  if (z < 1 || z > kMaxElement) stop_with("zn exceed the limit in HundsRule.", z);
  return kElements[z - 1].multiplicity;
}

// The numerators differ by 2 (mult - 1), so they are both even or both odd. For zsum 10 and charge
// 0, mult 3 gives 12 and 8, hence 6 alpha and 4 beta electrons; mult 2 gives 11 and 9 and stops.
ElectronCounts nelectron(int32_t zsum, int32_t charge, int32_t mult) {
  // Widened to 64 bits before the first subtraction, so that extreme 32-bit arguments cannot
  // overflow the sums.
  const int64_t up = int64_t{zsum} - charge + mult - 1;
  const int64_t down = int64_t{zsum} - charge - mult + 1;
  if (up % 2 != 0 || down % 2 != 0) stop_with("Invalid combination in Nelectron.", zsum, charge, mult);
  return {static_cast<int32_t>(up / 2), static_cast<int32_t>(down / 2)};
}

}  // namespace foundation

using foundation::CField;
using foundation::Field;

// Reads exactly 2 characters, so the caller's symbol needs no terminating NUL but must be at least
// that long.
int32_t smb2chg(const char* smb) {  // in: symbol, 2 characters
  return foundation::smb2chg(CField(smb, 2).view());
}

void chg2smb(char* buf,          // out: symbol, 2 characters
             const int32_t* z) {  // in
  // Fills both characters and writes no terminating NUL.
  Field(buf, 2).assign(foundation::chg2smb(*z));
}

void smb2name(char* buf,           // out: name, 20 characters
              const char* smb) {   // in: symbol, 2 characters
  Field(buf, 20).assign(foundation::smb2name(CField(smb, 2).view()));
}

double atommass(const int32_t* z) { return foundation::atommass(*z); }

void hundsrule(const int32_t* z,   // in
               int32_t* mult) {    // out
  *mult = foundation::hundsrule(*z);
}

void nelectron(const int32_t* zsum,    // in: sum of nuclear charges
               const int32_t* charge,  // in
               const int32_t* mult,    // in: 2S+1
               int32_t* nalpha,        // out
               int32_t* nbeta) {       // out
  // No fewer than 0 electrons, no more than a 32-bit count holds, and no more
  // unpaired ones than electrons.
  const int32_t z = foundation::count_arg<"zsum">(zsum);
  // The bounds passed for the charge keep the electron count between 0 and INT32_MAX; they are
  // formed in 64 bits because z - INT32_MAX - 1 and the like would sit at the edge of the 32-bit
  // range.
  const int64_t electrons = int64_t{z} - foundation::count_between<"charge">(charge, int64_t{z} - INT32_MAX, z);
  // The upper bound electrons + 1 is the case of all spins parallel: 9 electrons with mult 10 give
  // 18/2 = 9 alpha and 0 beta. Anything higher would make nbeta negative, which the inner function
  // lets pass.
  const auto counts = foundation::nelectron(z, *charge, foundation::count_between<"mult">(mult, 1, electrons + 1));
  *nalpha = counts.nalpha;
  *nbeta = counts.nbeta;
}
