// Element tables and the electron-count rule.
#include <gtest/gtest.h>

#include <string>

#include "foundation/elements.h"
#include "foundation/elements.hpp"
#include "foundation/fixed_text.hpp"
#include "support/expect_stop.h"

using namespace foundation;

// Checks rules that hold for each element, so a new table entry is covered without a new case.
// Symbols come out blank-padded to two characters but are accepted with or without the blank.
TEST(Elements, SymbolsRoundTripOverTheWholeTable) {
  for (int32_t z = 1; z <= kMaxElement; ++z) {
    const auto smb = chg2smb(z);
    ASSERT_EQ(smb.size(), 2u);
    EXPECT_EQ(foundation::smb2chg(smb), z);
    EXPECT_EQ(foundation::smb2chg(trim_right(smb)), z) << "unpadded symbol of " << z;
    EXPECT_EQ(foundation::smb2name(smb).size(), 20u);
    const double w = atommass(z);
    // The bound lets a weight fall by less than 1 from one element to the next. Hydrogen has no
    // predecessor in the table and is held against 1.0 instead.
    EXPECT_GT(w, z == 1 ? 1.0 : atommass(z - 1) - 1.0) << z;  // weights grow, Te/I and Co/Ni aside
    const int32_t mult = hundsrule(z);
    // A multiplicity m means m - 1 unpaired electrons, and the others must form pairs, so z + m -
    // 1 is even. Oxygen gives 8 + 3 - 1 = 10.
    EXPECT_EQ((z + mult - 1) % 2, 0) << "multiplicity parity of Z " << z;
  }
}

TEST(Elements, TableValues) {
  struct Case {
    int32_t z;
    const char* smb;
    const char* name;
    double weight;
    int32_t mult;
  };
  // Chromium, molybdenum and palladium are here because they depart from the regular filling
  // order: six unpaired electrons give 7 for the first two, and palladium's closed d shell gives
  // 1.
  const Case cases[] = {
      {1, "H ", "Hydrogen", 1.00794, 2},    {2, "He", "Helium", 4.002602, 1},
      {6, "C ", "Carbon", 12.0107, 3},      {8, "O ", "Oxygen", 15.9994, 3},
      {13, "Al", "Aluminium", 26.981538, 2}, {17, "Cl", "Chlorine", 35.453, 2},
      {24, "Cr", "Chromium", 51.9961, 7},   {42, "Mo", "Molybdenum", 95.94, 7},
      {43, "Tc", "Technetium", 99.0, 6},    {46, "Pd", "Palladium", 106.42, 1},
      {51, "Sb", "Antimon", 121.76, 4},     {53, "I ", "Iodine", 126.90447, 2},
      {54, "Xe", "Xenon", 131.293, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chg2smb(c.z), c.smb);
    EXPECT_EQ(foundation::smb2chg(c.smb), c.z);
    EXPECT_EQ(foundation::smb2name(c.smb), padded(c.name, 20));
    EXPECT_EQ(atommass(c.z), c.weight);  // table value, exact
    EXPECT_EQ(hundsrule(c.z), c.mult);
  }
  // Charge 0 has weight 0.0 and does not stop, whereas chg2smb and hundsrule refuse it.
  EXPECT_EQ(atommass(0), 0.0);
  EXPECT_EQ(foundation::smb2chg("C"), 6);
  EXPECT_EQ(foundation::smb2chg("C "), 6);
}

// The lookup is exact: case counts, a leading blank is not skipped, and "Hex" is refused instead
// of being cut to "He". Charge 55 is the first one past the table.
TEST(Elements, UnknownSymbolsAndChargesStop) {
  EXPECT_STOPS(foundation::smb2chg("CL"), "symbol exceed the limit in Smb2Chg. CL");
  EXPECT_STOPS(foundation::smb2chg("he"), "symbol exceed the limit in Smb2Chg. he");
  EXPECT_STOPS(foundation::smb2chg(" H"), "symbol exceed the limit in Smb2Chg.");
  EXPECT_STOPS(foundation::smb2chg("Hex"), "symbol exceed the limit in Smb2Chg.");
  EXPECT_STOPS(foundation::smb2name("Xx"), "symbol exceed the limit in Smb2Name. Xx");
  EXPECT_STOPS(chg2smb(0), "chg exceed the limit in Chg2Smb. 0");
  EXPECT_STOPS(chg2smb(55), "chg exceed the limit in Chg2Smb. 55");
  EXPECT_STOPS(atommass(55), "chg exceed the limit in AtomMass. 55");
  EXPECT_STOPS(atommass(-1), "chg exceed the limit in AtomMass. -1");
  EXPECT_STOPS(hundsrule(0), "zn exceed the limit in HundsRule. 0");
}

TEST(Elements, ElectronCounts) {
  struct Case {
    int32_t zsum, charge, mult, nalpha, nbeta;
  };
  // With n = zsum - charge electrons, nalpha is (n + mult - 1) / 2 and nbeta is the rest. The
  // cation has n = 9 and multiplicity 2, which gives 5 and 4. Only the parity is checked, so a
  // caller must reject a negative nbeta itself.
  const Case cases[] = {
      {10, 0, 1, 5, 5},  // water
      {8, 0, 3, 5, 3},   // triplet oxygen
      {10, 1, 2, 5, 4},  // cation
      {1, 0, 4, 2, -1},  // multiplicity too high passes here
      {9, 0, 0, 4, 5},   // multiplicity 0 gives nbeta = nalpha + 1
  };
  for (const auto& c : cases) {
    const auto e = nelectron(c.zsum, c.charge, c.mult);
    EXPECT_EQ(e.nalpha, c.nalpha) << c.zsum << " " << c.charge << " " << c.mult;
    EXPECT_EQ(e.nbeta, c.nbeta) << c.zsum << " " << c.charge << " " << c.mult;
  }
  EXPECT_STOPS(nelectron(9, 0, 1), "Invalid combination in Nelectron. 9 0 1");
  EXPECT_STOPS(nelectron(10, 0, 2), "Invalid combination in Nelectron. 10 0 2");
}

// The leading :: selects the global C functions instead of those of the same name in foundation.
// They take their numbers by pointer and write texts into the caller's buffer.
TEST(Elements, CInterfaceFillsFixedWidthFields) {
  // Exactly the field's width, with no room for a terminating zero, so the length must be given
  // when a string is made from it.
  char smb[2];
  const int32_t z = 8;
  ::chg2smb(smb, &z);
  EXPECT_EQ(std::string(smb, 2), "O ");
  char name[20];
  ::smb2name(name, "Sb");
  EXPECT_EQ(std::string(name, 20), padded("Antimon", 20));
  EXPECT_EQ(::smb2chg("Xe"), 54);
  int32_t mult = 0;
  ::hundsrule(&z, &mult);
  EXPECT_EQ(mult, 3);
  // mult still holds the 3 that hundsrule gave for oxygen, so eight electrons split into 5 and 3.
  const int32_t zsum = 8, charge = 0;
  int32_t na = 0, nb = 0;
  ::nelectron(&zsum, &charge, &mult, &na, &nb);
  EXPECT_EQ(na, 5);
  EXPECT_EQ(nb, 3);
  EXPECT_EQ(::atommass(&z), 15.9994);
}
