// Published values of the basis sets, to the digits printed in the sources
// named per table: exponents (bohr^-2, after the tabulated scale factor, or in
// the stored form for a unit factor) and contraction coefficients.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "basis/basis_dispatch.hpp"
#include "basis_test_support.hpp"
#include "foundation/units.hpp"

namespace {

// Compares exponents, contraction coefficients and scale factors with published numbers. radial
// fetches the scale factors of an element with zatmzeta, or sets them to one, and passes them to
// makeklmg, which returns the exponents and coefficients of all shells. check_rows walks tables of
// printed values and compares each with the matching entry to the digits printed. The scale
// factors themselves are tested exactly, both the standard ones and those for isolated STO-3G
// atoms.
enum class Factors { tabulated, unit };

// Room for 6 primitives in each of 9 shells, and for the coefficients also 7 slots per shell: 6 *
// 9 = 54 and 6 * 7 * 9 = 378. Entries start at zero.
struct Radial {
  std::array<double, 54> expnt{};
  std::array<double, 378> ccoef{};
  // Primitive i of shell k, both counted from 1; the primitive varies fastest, so a(1, 4) reads
  // offset 18.
  double a(int i, int k) const { return expnt[static_cast<size_t>((i - 1) + 6 * (k - 1))]; }
  // Primitive, slot and shell, all counted from 1: c(1, 2, 3) reads offset 0 + 6 + 84 = 90.
  double c(int i, int j, int k) const { return ccoef[static_cast<size_t>((i - 1) + 6 * (j - 1) + 42 * (k - 1))]; }
};

Radial radial(const std::string& name, int32_t z, Factors f) {
  const foundation::Text<20> n(name);
  std::array<double, 7> zeta{};
  basis::zatmzeta(n.field(), z, foundation::Vec(zeta.data(), 7));
  // A factor enters the exponent squared. Hydrogen's 6-31G inner shell has 13.007734 with a unit
  // factor and 13.007734 * 1.2^2 = 18.731137 with the tabulated 1.2.
  if (f == Factors::unit) zeta.fill(1.0);
  Radial r;
  basis::makeklmg(n.field(), z, foundation::CVec(zeta.data(), 7),
                  {foundation::Mat(r.expnt.data(), 6, 9), foundation::Arr3(r.ccoef.data(), 6, 7, 9)});
  return r;
}

// One shell of one element. An empty list leaves that quantity unchecked, so a row can give
// exponents alone.
struct Row {
  const char* name;
  int z;
  int shell;
  Factors factors;
  // Values are kept as text because the number of printed digits decides how closely the program
  // must agree; a double would lose it.
  std::vector<const char*> a;   // "" where the source elides a value
  std::vector<const char*> cs;  // slot 1 (s, or d)
  // Slot 2 stands for the p part; the other two p slots are not compared here. Shells that are
  // pure s or d leave this list empty.
  std::vector<const char*> cp;  // slot 2 of an sp shell
};

void check_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const Radial r = radial(row.name, row.z, row.factors);
    const std::string where = std::string(row.name) + " Z=" + std::to_string(row.z) + " shell " +
                              std::to_string(row.shell);
    // The callable takes the primitive number from 1, which is why i + 1 is passed and also
    // printed.
    const auto check = [&](const std::vector<const char*>& printed, auto value, const char* what) {
      for (size_t i = 0; i < printed.size(); ++i) {
        // A skipped value still counts as a position, so in the potassium core row the last
        // printed exponent, 33.02495, is compared with primitive 6.
        if (!*printed[i]) continue;  // elided in the source
        const double v = value(static_cast<int>(i) + 1);
        EXPECT_TRUE(basis_test::agrees_to_digits(v, printed[i]))
            << where << " " << what << " " << i + 1 << ": " << v << " vs " << printed[i];
      }
    };
    check(row.a, [&](int i) { return r.a(i, row.shell); }, "exponent");
    check(row.cs, [&](int i) { return r.c(i, 1, row.shell); }, "coefficient");
    check(row.cp, [&](int i) { return r.c(i, 2, row.shell); }, "p coefficient");
  }
}

constexpr Factors kTab = Factors::tabulated;
constexpr Factors kUnit = Factors::unit;

// 6-31G: Hehre, Ditchfield, Pople, J. Chem. Phys. 56, 2257 (1972); Francl et
// al., J. Chem. Phys. 77, 3654 (1982); Rassolov et al., J. Chem. Phys. 109,
// 1223 (1998) and J. Comp. Chem. 22, 976 (2001); renormalised coefficients.
TEST(TellingRows, SixThirtyOneG) {
  // Some shells appear twice to pin down both the stored exponent and the scaling: the outer shell
  // of carbon has 0.155986019 with a unit factor and 0.155986019 * 1.04^2 = 0.16871448 with the
  // tabulated one. From potassium on the d shells come after the sp shells, so shell 5 is the
  // outermost sp shell and shells 6 and 7 are d.
  check_rows({
      {"6-31G", 1, 1, kTab, {"18.731137", "2.8253944", "0.64012169"}, {"0.03349460434", "0.2347269535", "0.8137573261"}, {}},
      {"6-31G", 1, 2, kTab, {"0.16127776"}, {"1"}, {}},
      {"6-31G", 1, 1, kUnit, {"13.007734", "1.96207942", "0.444528953"}, {}, {}},
      {"6-31G", 1, 2, kUnit, {"0.121949156"}, {}, {}},
      {"6-31G", 6, 1, kTab, {"3047.52488", "457.369518", "103.948685", "29.2101553", "9.28666296", "3.16392696"},
       {"0.001834737132", "0.01403732281", "0.06884262226", "0.2321844432", "0.4679413484", "0.3623119853"}, {}},
      {"6-31G", 6, 2, kTab, {"7.86827235", "1.88128854", "0.544249258"},
       {"-0.1193324198", "-0.1608541517", "1.143456438"}, {"0.06899906659", "0.316423961", "0.7443082909"}},
      {"6-31G", 6, 3, kTab, {"0.16871448"}, {"1"}, {"1"}},
      {"6-31G", 6, 3, kUnit, {"0.155986019"}, {}, {}},
      {"6-31G", 8, 1, kTab, {"5484.67166"}, {}, {}},
      {"6-31G", 8, 2, kTab, {"15.539616", "3.5999336", "1.0137618"},
       {"-0.1107775495", "-0.1480262627", "1.130767015"}, {"0.07087426823", "0.3397528391", "0.7271585773"}},
      {"6-31G", 8, 2, kUnit, {"15.855133405", "3.67302682", "1.03434522"}, {}, {}},
      {"6-31G", 8, 3, kUnit, {"0.281138924"}, {}, {}},
      {"6-31G", 11, 3, kTab, {"0.497966", "0.0843529", "0.066635"},
       {"-0.2485031593", "-0.1317040844", "1.233520791"}, {"-0.02302250043", "0.9503590176", "0.05985790111"}},
      {"6-31G", 17, 1, kTab, {"25180.1", "3780.35", "860.474", "242.145", "77.3349", "26.247"},
       {"0.001832959848", "", "", "", "", "0.3398559718"}, {}},
      {"6-31G", 19, 1, kTab, {"31594.42", "", "", "", "", "33.02495"}, {"0.001828009922", "", "", "", "", "0.3404794855"}, {}},
      {"6-31G", 19, 6, kTab, {"9.029078", "2.285045", "0.663892"}, {"0.08747672", "0.3795635", "0.7180393"}, {}},
      {"6-31G", 19, 5, kTab, {"0.016521"}, {"1"}, {"1"}},
      {"6-31G", 19, 7, kTab, {"0.179389"}, {"1"}, {}},
      {"6-31G", 26, 1, kTab, {"61132.62", "", "", "", "", "64.44629"}, {"0.001766110976", "", "", "", "", "0.3501975953"}, {}},
      {"6-31G", 26, 4, kTab, {"1.950316", "0.736721", "0.114177"},
       {"0.05694869031", "0.2882915015", "-1.138159006"}, {"-0.4593796163", "0.2852139102", "0.9076485323"}},
      {"6-31G", 26, 6, kTab, {"23.14994", "6.122368", "1.846601"}, {"0.08876935479", "0.389631921", "0.7014816379"}, {}},
      {"6-31G", 26, 7, kTab, {"0.504361"}, {"1"}, {}},
      {"6-31G", 35, 1, kTab, {"113718.2", "", "", "", "", "120.7002"}, {"0.001717696", "", "", "", "", "0.3583677"}, {}},
      {"6-31G", 35, 6, kTab, {"62.25514", "17.31284", "5.607915"}, {"0.07704229", "0.3707384", "0.7097628"}, {}},
      {"6-31G", 35, 7, kTab, {"1.746486"}, {"1"}, {}},
  });
}

// Polarisation exponents of the starred sets (Hariharan and Pople, Theoret.
// Chim. Acta 28, 213 (1973)) as this program uses them, and the added d shell
// of K, Ca and Ga-Kr: a quarter of the outer d exponent.
TEST(TellingRows, PolarisationShells) {
  struct Case {
    const char* name;
    // The shell number follows from the list: the polarisation shell is number 4 for Li to Ne, 5
    // for Na to Ar and 8 from potassium on, where shells 6 and 7 are the d shells of 6-31G. In the
    // diffuse sets it comes before the diffuse shell, so magnesium in 6-31+Gx still has it at 5.
    int z, shell;
    const char* exponent;
  };
  // The quarter rule gives 0.179389 / 4 = 0.04484725 for potassium and 1.746486 / 4 = 0.4366215
  // for bromine. For Sc and Fe shell 8 is the f shell instead, with 0.8.
  const Case cases[] = {
      {"6-31Gx", 3, 4, "0.2"},   {"6-31Gx", 4, 4, "0.4"},      {"6-31Gx", 5, 4, "0.6"},
      {"6-31Gx", 6, 4, "0.8"},   {"6-31Gx", 7, 4, "0.8"},      {"6-31Gx", 10, 4, "0.8"},
      {"6-31Gx", 11, 5, "0.8"},  {"6-31Gx", 17, 5, "0.8"},     {"6-31Gx", 21, 8, "0.8"},
      {"6-31Gx", 26, 8, "0.8"},  {"6-31Gx", 19, 8, "0.04484725"}, {"6-31Gx", 35, 8, "0.4366215"},
      {"6-31Gxx", 1, 3, "1.1"},  {"6-31Gxx", 2, 3, "1.1"},     {"6-31+Gx", 12, 5, "0.8"},
      {"6-31+Gxx", 3, 4, "0.2"}, {"6-31++Gxx", 1, 3, "1.1"},
  };
  for (const Case& c : cases) {
    const Radial r = radial(c.name, c.z, kTab);
    EXPECT_TRUE(basis_test::agrees_to_digits(r.a(1, c.shell), c.exponent))
        << c.name << " Z=" << c.z << ": " << r.a(1, c.shell) << " vs " << c.exponent;
  }
}

// Diffuse exponents of the 6-31+G and 6-31++G sets (Clark et al., J. Comput.
// Chem. 4, 294 (1983)): the last shell, unscaled, coefficient 1.
TEST(TellingRows, DiffuseShells) {
  // Indexed by z - 1, hydrogen first and argon last.
  const char* df[18] = {"0.036",  "0.086",  "0.0074", "0.0207", "0.0315", "0.0438", "0.0639", "0.0845", "0.1076",
                        "0.13",   "0.0076", "0.0146", "0.0318", "0.0331", "0.0348", "0.0405", "0.0483", "0.06"};
  for (const char* name : {"6-31+G", "6-31++Gxx", "6-31+GxC"}) {
    for (int z = 1; z <= 18; ++z) {
      // Hydrogen and helium get a diffuse shell in the "++" sets alone; in the other names their
      // last shell is an ordinary valence shell with another exponent.
      if (z <= 2 && std::string(name).find("++") == std::string::npos) continue;
      const auto atom = basis_test::build_atom(name, z);
      // The diffuse shell stands at the end of the list, so its number varies with the element and
      // with any polarisation shell before it.
      const int last = static_cast<int>(atom.nshell);
      const Radial r = radial(name, z, kTab);
      // The diffuse shell is a single s on hydrogen and helium and an sp shell on the heavier
      // atoms.
      EXPECT_EQ(atom.shltypatm[static_cast<size_t>(last - 1)], z <= 2 ? 1 : 4) << name << " Z=" << z;
      // The tabulated factors are in force here, so this also shows that none is applied: scaling
      // carbon by its outer factor 1.04 would turn 0.0438 into 0.0474.
      EXPECT_TRUE(basis_test::agrees_to_digits(r.a(1, last), df[z - 1])) << name << " Z=" << z;
      // A zero second exponent shows that the shell has one primitive.
      EXPECT_EQ(r.a(2, last), 0.0);
      // Covers slot 1 for an s shell and all four slots for an sp shell.
      for (int j = 1; j <= (z <= 2 ? 1 : 4); ++j) EXPECT_EQ(r.c(1, j, last), 1.0);
    }
  }
}

// 3-21G: Binkley, Pople, Hehre, J. Am. Chem. Soc. 102, 939 (1980); Gordon et
// al., J. Am. Chem. Soc. 104, 2797 (1982); renormalised coefficients.
TEST(TellingRows, ThreeTwentyOneG) {
  // Hydrogen is read with both kinds of factor: 4.5018 * 1.1^2 = 5.447178 for the inner shell and
  // 0.151398 * 1.1^2 = 0.1831916 for the outer one. The other elements are compared with the
  // tabulated factors alone.
  check_rows({
      {"3-21G", 1, 1, kUnit, {"4.5018", "0.681444"}, {"0.1562849787", "0.9046908767"}, {}},
      {"3-21G", 1, 2, kUnit, {"0.151398"}, {"1"}, {}},
      {"3-21G", 1, 1, kTab, {"5.447178", "0.8245472"}, {}, {}},
      {"3-21G", 1, 2, kTab, {"0.1831916"}, {}, {}},
      {"3-21G", 2, 1, kTab, {"13.6267", "1.99935"}, {"0.1752298718", "0.8934823465"}, {}},
      {"3-21G", 2, 2, kTab, {"0.382993"}, {"1"}, {}},
      {"3-21G", 6, 1, kTab, {"172.256", "25.9109", "5.53335"}, {"0.06176690738", "0.3587940429", "0.7007130837"}, {}},
      {"3-21G", 6, 2, kTab, {"3.66498", "0.770545"}, {"-0.3958951621", "1.215834356"}, {"0.2364599466", "0.8606188057"}},
      {"3-21G", 6, 3, kTab, {"0.195857"}, {"1"}, {"1"}},
      {"3-21G", 11, 1, kTab, {"547.613", "82.0678", "17.6917"}, {"0.06749111801", "0.393505105", "0.6656051776"}, {}},
      {"3-21G", 11, 2, kTab, {"17.5407", "3.79398", "0.906441"}, {"-0.111937029", "0.2546540659", "0.8444172187"},
       {"0.1282330093", "0.4715330341", "0.6042730437"}},
      {"3-21G", 11, 3, kTab, {"0.501824", "0.0609458"}, {"-0.2196604975", "1.089122467"}, {"0.009066487958", "0.9972017754"}},
      {"3-21G", 11, 4, kTab, {"0.0244349"}, {"1"}, {"1"}},
  });
}

// 6-21G cores of Li to Ne (Binkley, Pople, Hehre 1980).
TEST(TellingRows, SixTwentyOneGCores) {
  check_rows({
      {"6-21G", 3, 1, kTab, {"642.418", "96.5164", "22.0174", "6.17645", "1.93511", "0.639577"},
       {"0.002150958879", "0.01626769152", "0.07763825954", "0.2464948715", "0.4675057563", "0.3469148192"}, {}},
      {"6-21G", 6, 1, kTab, {"3047.52", "456.424", "103.653", "29.2258", "9.34863", "3.18904"},
       {"0.001825880123", "0.01405660094", "0.06875700462", "0.2304220155", "0.4684630315", "0.3627800244"}, {}},
      {"6-21G", 10, 1, kTab, {"8785.83", "1323.9", "300.795", "85.1891", "27.6534", "9.53039"},
       {"0.00178077", "0.013579", "0.0670847", "0.226825", "0.465053", "0.368995"}, {}},
  });
}

// STO-3G expansions of Hehre, Stewart and Pople, J. Chem. Phys. 51, 2657
// (1969), read with unit Slater exponents from Xe's seven positions (the
// 3spd d part at position 5, 4spd d part at 7) and from Ar's 3sp.
TEST(TellingRows, StoThreeGExpansions) {
  // With unit factors the rows give the bare expansions. Xenon's shells 3 and 5 have the same
  // three exponents, as have 4 and 7, because an sp shell and the d shell of the same level share
  // them and differ in coefficients. The last two rows bring the factor back: 2.227660584 * 1.24^2
  // = 3.425250914 for hydrogen and 0.99420273 * 1.72^2 = 2.941249356 for carbon's second shell.
  check_rows({
      {"STO-3G", 54, 1, kUnit, {"2.227660584", "0.405771156", "0.10981751"}, {"0.1543289673", "0.5353281423", "0.4446345422"}, {}},
      {"STO-3G", 54, 2, kUnit, {"0.99420273", "0.231031333", "0.07513856"},
       {"-0.09996722919", "0.3995128261", "0.7001154689"}, {"0.155916275", "0.6076837186", "0.3919573931"}},
      {"STO-3G", 18, 3, kUnit, {"0.482854081", "0.134715063", "0.052726563"},
       {"-0.219620369", "0.2255954336", "0.900398426"}, {"0.01058760429", "0.5951670053", "0.462001012"}},
      {"STO-3G", 54, 3, kUnit, {"0.455950469", "0.139079426", "0.053661166"},
       {"-0.2277635023", "0.2175436044", "0.9166769611"}, {"0.004951511155", "0.5777664691", "0.4846460366"}},
      {"STO-3G", 54, 5, kUnit, {"0.455950469", "0.139079426", "0.053661166"}, {"0.2197679508", "0.6555473627", "0.286573259"}, {}},
      {"STO-3G", 36, 4, kUnit, {"0.24645814", "0.090958554", "0.040168256"},
       {"-0.3088441214", "0.01960641165", "1.131034442"}, {"-0.12154686", "0.5715227604", "0.5498949471"}},
      {"STO-3G", 54, 4, kUnit, {"0.233485914", "0.090918205", "0.040022418"},
       {"-0.3306100626", "0.05761095338", "1.115578745"}, {"-0.1283927634", "0.5852047641", "0.543944204"}},
      {"STO-3G", 54, 7, kUnit, {"0.233485914", "0.090918205", "0.040022418"}, {"0.1250662138", "0.6686785577", "0.3052468245"}, {}},
      {"STO-3G", 54, 6, kUnit, {"0.134901383", "0.072636054", "0.032084623"},
       {"-0.3842642608", "-0.1972567438", "1.375495512"}, {"-0.3481691526", "0.629032369", "0.6662832743"}},
      {"STO-3G", 1, 1, kTab, {"3.425250914", "0.6239137295", "0.1688554034"}, {}, {}},
      {"STO-3G", 6, 2, kTab, {"2.941249356", "0.6834830955", "0.2222899159"}, {}, {}},
  });
}

// The array starts at zero, so a zero in the result means no factor at that position, whether the
// routine wrote it or not.
std::array<double, 7> factors(const char* name, int32_t z) {
  std::array<double, 7> zeta{};
  const foundation::Text<20> n(name);
  basis::zatmzeta(n.field(), z, foundation::Vec(zeta.data(), 7));
  return zeta;
}

TEST(TellingRows, ScaleFactors) {
  using F = std::array<double, 7>;
  for (const char* name : {"6-31G", "6-31GxxC", "6-31+Gx", "6-31++G"}) {
    // The entries do not match shell numbers for hydrogen: its two 6-31G shells are scaled by
    // entries 2 and 3, 1.2 and 1.15, while entry 1 stays at 1.0.
    EXPECT_EQ(factors(name, 1), (F{1.0, 1.2, 1.15, 0, 0, 0, 0})) << name;
    EXPECT_EQ(factors(name, 2), (F{1.0, 1.0, 1.0, 0, 0, 0, 0})) << name;
    EXPECT_EQ(factors(name, 4), (F{1.0, 1.03, 1.12, 0, 0, 0, 0})) << name;
    EXPECT_EQ(factors(name, 6), (F{1.0, 1.0, 1.04, 0, 0, 0, 0})) << name;
    EXPECT_EQ(factors(name, 8), (F{1.0, 0.99, 0.98, 0, 0, 0, 0})) << name;
    EXPECT_EQ(factors(name, 9), (F{1.0, 1.0, 1.0, 0, 0, 0, 0})) << name;
  }
  EXPECT_EQ(factors("6-31G", 36), (F{1.0, 1.0, 1.0, 0, 0, 0, 0}));
  EXPECT_EQ(factors("3-21GC", 1), (F{1.0, 1.1, 1.1, 0, 0, 0, 0}));
  EXPECT_EQ(factors("3-21G", 54), (F{1.0, 1.0, 1.0, 0, 0, 0, 0}));
  EXPECT_EQ(factors("6-21G", 1), (F{1.0, 1.1, 1.1, 0, 0, 0, 0}));
  // Standard molecular Slater exponents of STO-3G (Hehre, Stewart, Pople 1969
  // and later papers of the series).
  EXPECT_EQ(factors("STO-3G", 1), (F{1.24, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(factors("STO-3G", 6), (F{5.67, 1.72, 0, 0, 0, 0, 0}));
  // Entry 5 is the d shell, after the four s and sp shells, so iron's 3.75 is larger than the
  // outer 1.55 before it.
  EXPECT_EQ(factors("STO-3G", 26), (F{25.49, 10.61, 4.33, 1.55, 3.75, 0, 0}));
  EXPECT_EQ(factors("STO-3G", 37), (F{36.32, 15.81, 7.18, 3.02, 7.18, 1.90, 0}));
  // Seven shells in list order: entries 5 and 7 are the d shells and repeat entries 3 and 4, 12.66
  // and 5.82.
  EXPECT_EQ(factors("STO-3G", 54), (F{53.03, 23.63, 12.66, 5.82, 12.66, 2.57, 5.82}));
  // Indices count from 0 here: [4] is the d shell at position 5 and [2] the sp shell at position
  // 3, which share one factor in this range.
  for (int z = 31; z <= 36; ++z) EXPECT_EQ(factors("STO-3G", z)[4], factors("STO-3G", z)[2]) << z;
  for (int z = 49; z <= 54; ++z) EXPECT_EQ(factors("STO-3G", z)[6], factors("STO-3G", z)[3]) << z;
}

// The isolated-atom table differs only in the outermost shell and, for Sc-Zn
// and Y-Cd, the d shell.
TEST(TellingRows, StoThreeGIsolatedAtomFactors) {
  struct Diff {
    int z;
    // Pairs of a position counted from 1 and its isolated-atom value. An empty list means that the
    // two tables agree for that element.
    std::vector<std::pair<int, double>> entries;
  };
  // For iron the outer sp factor goes from 1.55 to 1.36 and the d factor from 3.75 to 3.71.
  const Diff diffs[] = {{1, {{1, 1.00}}}, {2, {}}, {3, {{2, 0.65}}}, {11, {{3, 1.31}}}, {19, {{4, 1.26}}},
                        {26, {{4, 1.36}, {5, 3.71}}}, {36, {}}, {37, {{6, 1.64}}},
                        {48, {{6, 1.63}, {7, 3.96}}}, {53, {{6, 2.41}}}, {54, {}}};
  for (const Diff& d : diffs) {
    // Starts from the standard factors and replaces the listed ones, so the exact comparison below
    // also requires each unlisted position to be the same in both tables.
    auto expected = factors("STO-3G", d.z);
    for (const auto& [k, v] : d.entries) expected[static_cast<size_t>(k - 1)] = v;
    std::array<double, 7> iso{};
    basis::zatmzetaiso_sto3g(d.z, foundation::Vec(iso.data(), 7));
    EXPECT_EQ(iso, expected) << "Z=" << d.z;
  }
}

}  // namespace
