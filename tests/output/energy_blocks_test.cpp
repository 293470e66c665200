// Energy, property and bond-geometry blocks against gfortran goldens.
#include <gtest/gtest.h>

#include "golden_support.hpp"
#include "output/bond_blocks.h"
#include "output/energy_blocks.hpp"
#include "output/formatter.hpp"

using golden::kBohr;
using golden::kHartree;
using golden::read_file;

TEST(EnergyBlocks, MatchGolden) {
  const std::string f = golden::scratch("energy.txt");
  output::TextFile(f, output::FileStart::truncate).put("# energy blocks");
  const double etot[] = {-2078.1234567, 2071.5, -4149.6234567};
  const double eele[] = {-2100.25, 0, 0}, exc[] = {-250.5, -240.125, -10.375};
  const double enuc = 250.75, eatoms_cp = -2070.625, zpve = 0.5678;
  double eatoms = -2070.5;
  const double nel[] = {4.99999, 4.00001, 9.0};
  output::write_energy_mp2(-5.4321, kHartree, f);
  output::write_numbers_ks(11248, nel, f);
  output::write_energy_ks(eele, exc, kHartree, f);
  output::write_energy_mol(etot, enuc, eatoms, kHartree, f);
  output::write_bsse(eatoms, eatoms_cp, kHartree, f);
  EXPECT_EQ(eatoms, eatoms_cp);
  output::write_bsse(eatoms, eatoms_cp, kHartree, f);
  output::write_energy_dif(etot, enuc, eatoms_cp, kHartree, f);
  output::write_energy_zpe(etot, enuc, zpve, eatoms, kHartree, f);
  const double edm1[] = {1.0e-6, -4.0e-6, -0.3912345}, edm2[] = {3.0e-6, 10.0e-6, 0.0};
  output::write_edm(edm1, edm2, kBohr, f);
  const double eqm[] = {-5.25, -4.0e-7, 1.5e-3, -4.0e-7, -6.125, 5.0e-7, 1.5e-3, 5.0e-7, -4.5};
  output::write_eqm(eqm, kBohr, f);
  const int32_t zatom[] = {8, 0, 1, 8};  // atom 2 a ghost
  const double qm[] = {-0.65, 0.325, 0.325, 0.0123}, ql[] = {-0.45, 0.225, 0.225, -0.0001};
  output::write_population(4, zatom, qm, ql, f);
  output::write_spincontami(0.7612345, 0.75, f);
  output::write_spincontami(0.0, 0.0, f);
  const double spin[] = {0.123456789, -0.0054321, 12.5, 0.0};
  output::write_spindensity(4, zatom, spin, kBohr, f);
  output::write_atoms_heada(f);
  output::write_eelept(1, 8, -2040.1234, kHartree, f);
  output::write_eelept(2, 1, -13.6, kHartree, f);
  output::write_energy_atom(etot, kHartree, f);
  output::write_rad(1.2345678, kBohr, f);
  const int32_t fe[] = {1, 13, 0, 0}, y[] = {0, 0, 0, 20}, zn[] = {1, 1, 1, 1}, ag[] = {2, 5, 1, 19};
  output::write_occupy(26, fe, f);
  output::write_occupy(39, y, f);
  output::write_occupy(30, zn, f);
  output::write_occupy(48, zn, f);
  output::write_occupy(47, ag, f);
  golden::expect_same_text(read_file(f), golden::golden("energy.txt"));
}

TEST(BondBlocks, AllMoleculesBothStagesThroughCInterface) {
  const std::string f = golden::scratch("bond.txt");
  output::TextFile(f, output::FileStart::truncate).put("# bond blocks");
  const std::string file = golden::fixed(f, 120);
  const char* n = file.data();
  const double b = kBohr;
  for (int32_t stage : {0, 1}) {
    const int32_t* s = &stage;
    const double v[] = {1.58, 1.53, 1.0, 1.09, 107.8, 180.0, 1.475, 0.95, 94.8, -100.0, 1.19, 121.0, 1.33, 97.0,
                        1.166, 1.746, 111.8, 1.208, 1.116, 116.5, 1.073, 1.767, 1000.0, 1.128, 1.184, 180.0,
                        1.339, 1.087, 117.4, 1.203, 1.063, 0.9572, 104.52, 0.7414};
    write_bond_typepf5(s, &v[0], &v[1], &b, n);
    write_bond_typec2h6(s, &v[2], &v[3], &v[4], &v[5], &b, n);
    write_bond_typeh2o2(s, &v[6], &v[7], &v[8], &v[9], &b, n);
    write_bond_typeb2h6(s, &v[10], &v[11], &v[12], &v[13], &b, n);
    write_bond_typecocl2(s, &v[14], &v[15], &v[16], &b, n);
    write_bond_typecoh2(s, &v[17], &v[18], &v[19], &b, n);
    write_bond_typechcl3(s, &v[20], &v[21], &v[22], &b, n);
    write_bond_typen2o(s, &v[23], &v[24], &v[25], &b, n);
    write_bond_typec2h4(s, &v[26], &v[27], &v[28], &b, n);
    write_bond_typec2h2(s, &v[29], &v[30], &b, n);
    write_bond_typeh2o(s, &v[31], &v[32], &b, n);
    write_bond_typeh2(s, &v[33], &b, n);
  }
  const int32_t two = 2, minus_one = -1;
  const double x = 1.0;
  write_bond_typeh2(&two, &x, &b, n);
  write_bond_typepf5(&minus_one, &x, &x, &b, n);
  golden::expect_same_text(read_file(f), golden::golden("bond.txt"));
}
