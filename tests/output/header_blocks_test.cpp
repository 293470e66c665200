// Header blocks of the result file and the SCF log against gfortran goldens.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "golden_support.hpp"
#include "output/header_blocks.h"
#include "output/header_blocks.hpp"
#include "output/scf_log.h"
#include "output/scf_log.hpp"
#include "support/expect_stop.h"

using golden::read_file;

TEST(HeaderBlocks, DriverHeaderMatchesGolden) {
  const std::string f = golden::scratch("header.txt");
  std::ofstream(f) << "left over from an earlier run\n";
  const golden::Water w;
  output::write_molname_ks("water               ", f);
  for (const char* t : {"B3LYP", "SVWN5", "SVWN3", "HF"}) output::write_theory(t, f);
  output::write_basis("6-31Gx", 10, 25, f);
  output::write_basis("6-31GxC", 10, 26, f);
  output::write_basis("6-21G", 1, 1, f);
  output::write_basis("unknown", 3, 44720, f);
  output::write_start(1, "structure_water.bin", f);
  output::write_start(0, "ignored.bin", f);
  const int32_t it1[] = {32, 32, 16, 16}, it2[] = {1000, 7, -5, 999};
  const double ra1[] = {0.5, 0.5, 0.25, 0.7}, ra2[] = {10.0, 0.125, 0.375, 100.0};
  const double th1[] = {1e-9, 1e-9, 1e-8, 5e-7}, th2[] = {2.5e-9, 9.6e-10, 1.0, 0.0};
  output::write_scf_ks(it1, ra1, th1, f);
  output::write_scf_ks(it2, ra2, th2, f);
  // Limits that overflow I3 print in full.
  const int32_t it3[] = {2147483647, -100, -99, 1000000};
  output::write_scf_ks(it3, ra2, th2, f);
  output::write_numbers(5, 4, 4, 1, f);
  output::write_geometry_ghst(w.natom, w.xyz, w.zatom, w.zbasis, f);
  output::write_const(golden::kBohr, golden::kHartree, f);
  output::write_shebang(f);
  golden::expect_same_text(read_file(f), golden::golden("header.txt"));
}

TEST(HeaderBlocks, HostHeaderThroughCInterface) {
  const std::string f = golden::scratch("host.txt");
  const std::string file = golden::fixed(f, 120);
  const golden::Water w;
  const std::string name = golden::fixed("Fe", 20);
  write_atmname_ks(name.data(), file.data());
  const int32_t i64 = 64, i128 = 128, i20 = 20, i40 = 40;
  const double r3 = 0.3, r45 = 0.45, r5 = 0.5, r6 = 0.6, t7 = 1e-7, t9 = 1e-9, t6 = 1e-6, t8 = 1e-8;
  write_scf_atom(&i64, &r3, &t7, file.data());
  write_scf(&i64, &i128, &r3, &r45, &t7, &t9, file.data());
  write_scf_atom_ks(&i20, &i40, &r5, &r6, &t6, &t8, file.data());
  const int32_t imax = 2147483647, i1000 = 1000, im100 = -100;
  write_scf_atom(&imax, &r3, &t7, file.data());
  write_scf(&i1000, &im100, &r3, &r45, &t7, &t9, file.data());
  write_geometry(&w.natom, w.xyz, w.zbasis, file.data());
  write_caution(file.data());
  golden::expect_same_text(read_file(f), golden::golden("header_host.txt"));
}

TEST(HeaderBlocks, TitleLinesStartTheFile) {
  const std::string f = golden::scratch("title.txt");
  struct Case {
    void (*writer)(std::string_view, std::string_view);
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {output::write_molname_ks, "                    ", "# Structure of  obtained in a Molecular Orbital calculation\n"},
      {output::write_molname, "H2O", "# Structure of H2O obtained in the Hartree-Fock calculation\n"},
      {output::write_atmname, "C   ", "# Structure of C atom obtained in the Hartree-Fock calculation\n"},
      {output::write_atmname_ks, "Ne", "# Structure of Ne atom obtained in a Molecular Orbital calculation\n"},
  };
  for (const Case& c : cases) {
    output::write_shebang(f);
    c.writer(c.name, f);
    EXPECT_EQ(read_file(f), c.line);
  }
}

TEST(HeaderBlocks, BasisLimitStopsBeforeWriting) {
  const std::string f = golden::scratch("limit.txt");
  EXPECT_STOPS(output::write_basis("STO-3G", 1, 44721, f), "Exceed a limit in write_basis.");
  EXPECT_TRUE(read_file(f).empty());
  // Far beyond the 32-bit product: still refused, not wrapped around.
  EXPECT_STOPS(output::write_basis("STO-3G", 1, 2000000000, f), "Exceed a limit in write_basis.");
}

TEST(ScfLog, MatchesGolden) {
  const std::string f = golden::scratch("scf.log");
  std::ofstream(f) << "an earlier run's log\n";
  output::write_log_heada(f);
  const double nan = std::nan("");
  const double e1[] = {-2078.25, 0, 0}, d1[] = {4.9e-6, 6.0e-6, -0.25}, n1[] = {0, 0, 0.125};
  output::write_log_hf(f, 1, 1, 1, e1, 250.5, d1, n1, 0.0123456789);
  const double e2[] = {-1e7, 0, 0}, d2[] = {nan, -4.9e-6, 1.5}, zero[] = {0, 0, 0};
  output::write_log_hf(f, 1, 1, 2, e2, 0.0, d2, zero, 1e-9);
  output::write_blankline(f);
  const std::string file = golden::fixed(f, 120);
  const int32_t iopt = 2, isrc = 3, iscf = 12;
  const double eele[] = {-2100.5, 0, 0}, exc[] = {-250.25, 0, 0}, enuc = 250.75, rmsd = 5e-11;
  const double d3[] = {0.1, 0.0, -6.0e-6}, n3[] = {0.2, 0.0, 0.0};
  write_log_ks(file.data(), &iopt, &isrc, &iscf, eele, exc, &enuc, d3, n3, &rmsd);
  golden::expect_same_text(read_file(f), golden::golden("scf_log.txt"));
}
