// Unknown basis names and elements beyond a family's range stop the run with
// the family's message and the offending Z.
#include <gtest/gtest.h>

#include <string>

#include "basis/basis_321g.h"
#include "basis/basis_621g.h"
#include "basis/basis_631g.h"
#include "basis/basis_631g_diffuse.h"
#include "basis/basis_dispatch.h"
#include "basis/basis_sto3g.h"
#include "foundation/fixed_text.hpp"
#include "support/expect_stop.h"

namespace {

struct Block {
  int32_t nshl = 0, nbf = 0, types[9] = {};
  double zeta[7] = {1, 1, 1, 1, 1, 1, 1};
  int32_t lmsh[126], kcntr[9], ncart[63], lmncart[567];
  double cfcart[189], expnt[54], ccoef[378];
};

const char* const kList = " BasName={6-31(+)(+)G(x)(x),6-21G,3-21G,STO-3G}";

TEST(BasisStops, UnknownNamesInEveryDispatcher) {
  for (const char* bad : {"6-31g", " 6-31G", "6-31G*", "6-21GC", "STO-3GC", "6-311G", ""}) {
    const foundation::Text<20> name(bad);
    Block b;
    const int32_t z = 6;
    EXPECT_STOPS(zatmnshl(name.c, &z, &b.nshl, b.types, &b.nbf), "Wrong BasName in ZatomNSHL." + std::string(kList));
    EXPECT_STOPS(zatmzeta(name.c, &z, b.zeta), "Wrong BasName in ZatomZeta." + std::string(kList));
    EXPECT_STOPS(makelmlmn(name.c, &z, b.lmsh, b.kcntr, b.ncart, b.lmncart, b.cfcart),
                 "Wrong BasName in makeLMlmn." + std::string(kList));
    EXPECT_STOPS(makeklmg(name.c, &z, b.zeta, b.expnt, b.ccoef), "Wrong BasName in makeKLMG." + std::string(kList));
  }
}

// The message of each dispatcher's family routine, for Z just outside the
// range on both sides.
TEST(BasisStops, ElementsOutsideTheFamilyRange) {
  struct Case {
    const char* name;
    const char* tag;      // family tag in messages
    const char* nshl_tag; // the shell-list routine's tag ("C" forms differ)
    int zmax;
  };
  const Case cases[] = {
      {"6-31G", "631G", "631G", 36},          {"6-31GC", "631G", "631GC", 36},
      {"6-31GxxC", "631Gxx", "631GxxC", 36},  {"6-31Gx", "631Gx", "631Gx", 36},
      {"6-31+G", "631tG", "631tG", 18},       {"6-31+GC", "631tG", "631tGC", 18},
      {"6-31+Gxx", "631tGxx", "631tGxx", 18}, {"6-31++GxC", "631ttGx", "631ttGxC", 18},
      {"6-31++G", "631ttG", "631ttG", 18},    {"6-31++GxxC", "631ttGxx", "631ttGxxC", 18},
      {"6-21G", "621G", "621G", 18},          {"3-21GC", "321G", "321GC", 54},
      {"3-21G", "321G", "321G", 54},          {"STO-3G", "STO3G", "STO3G", 54},
  };
  for (const Case& c : cases) {
    const foundation::Text<20> name(c.name);
    for (const int32_t z : {0, c.zmax + 1}) {
      Block b;
      const std::string zs = " " + std::to_string(z);
      EXPECT_STOPS(zatmnshl(name.c, &z, &b.nshl, b.types, &b.nbf),
                   "Zatom exceed limit in ZatmNSHL_" + std::string(c.nshl_tag) + "." + zs);
      EXPECT_STOPS(zatmzeta(name.c, &z, b.zeta), "Zatom exceed limit in ZatmZeta_" + std::string(c.tag) + "." + zs);
      EXPECT_STOPS(makelmlmn(name.c, &z, b.lmsh, b.kcntr, b.ncart, b.lmncart, b.cfcart),
                   "Zatom exceed limit in makeLMlmn_" + std::string(c.tag) + "." + zs);
      EXPECT_STOPS(makeklmg(name.c, &z, b.zeta, b.expnt, b.ccoef),
                   "Zatom exceed limit in makeKLMG_" + std::string(c.tag) + "." + zs);
    }
  }
  Block b;
  const int32_t minus = -3;
  EXPECT_STOPS(zatmzetaiso_sto3g(&minus, b.zeta), "Zatom exceed limit in ZatmZetaIso_STO3G. -3");
}

// The element routines check the element against their own range; a host
// calling one directly with another Z gets the range's message.
TEST(BasisStops, RangeRoutineGivenAnotherElement) {
  Block b;
  const int32_t boron = 5, krypton = 36, potassium = 19;
  EXPECT_STOPS(makeklmg_321g_kca(&boron, b.zeta, b.expnt, b.ccoef), "Wrong Zatom in makeKLMG_321G_KCa. 5");
  EXPECT_STOPS(makeklmg_321g_inxe(&krypton, b.zeta, b.expnt, b.ccoef), "Wrong Zatom in makeKLMG_321G_InXe. 36");
  EXPECT_STOPS(makeklmg_631gx_hhe(&boron, b.zeta, b.expnt, b.ccoef), "Wrong Zatom in makeKLMG_631G_HHe. 5");
  EXPECT_STOPS(makeklmg_631g_gakr(&potassium, b.zeta, b.expnt, b.ccoef), "Wrong Zatom in makeKLMG_631G_GaKr. 19");
  EXPECT_STOPS(makeklmg_631ttgxx_naar(&boron, b.zeta, b.expnt, b.ccoef), "Wrong Zatom in makeKLMG_631G_NaAr. 5");
  EXPECT_STOPS(makeklmg_621g_line(&potassium, b.zeta, b.expnt, b.ccoef), "Wrong Zatom in makeKLMG_621G_LiNe. 19");
}

// A shell list of more than nine shells, a type code beyond 7 or tables
// smaller than the shell lists cannot come from the driver; from a host they
// stop the run instead of overrunning the arrays.
TEST(BasisStops, MakebasisRefusesImpossibleShellLists) {
  const foundation::Text<20> name("6-31G");
  const int32_t natom = 1, z = 8, nshell = 10;
  const double zeta[7] = {1, 1, 1, 0, 0, 0, 0};
  int32_t types[9] = {1, 4, 8, 0, 0, 0, 0, 0, 0};
  std::vector<int32_t> i(1000);
  std::vector<double> d(1000);
  const int32_t ten = 10, three = 3;
  EXPECT_STOPS(makebasis(name.c, &natom, &z, zeta, &ten, types, &nshell, i.data(), i.data(), i.data(), i.data(),
                         i.data(), d.data(), d.data(), d.data()),
               "Too many shells in makebasis. 10");
  EXPECT_STOPS(makebasis(name.c, &natom, &z, zeta, &three, types, &nshell, i.data(), i.data(), i.data(), i.data(),
                         i.data(), d.data(), d.data(), d.data()),
               "Wrong shell type in makebasis. 8");
  const int32_t small = 2;
  EXPECT_STOPS(makebasis(name.c, &natom, &z, zeta, &three, types, &small, i.data(), i.data(), i.data(), i.data(),
                         i.data(), d.data(), d.data(), d.data()),
               "Shell tables too small in makebasis. 2");
}

}  // namespace
