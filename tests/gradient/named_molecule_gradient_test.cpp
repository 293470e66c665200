// The whole-molecule and symmetry-reduced gradients on the builders'
// geometries in STO-3G, through the C interface, against the per-atom
// gradient of every atom on the same converged density: Hartree-Fock for
// every type (both branches of h2o and nh3) and the homonuclear diatomics,
// Kohn-Sham SVWN on the Hartree-Fock density.  Entries a member copies or
// negates from a unique atom equal that atom's grademol_*_sub bit for bit
// (one thread, so that the sums run in one order), and entries that vanish by
// symmetry are exactly 0.  Everything runs on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gradient/gradient.h"
#include "gradient/named_molecule_gradient.hpp"
#include "gradient/whole_molecule_gradient.hpp"
#include "foundation/elements.hpp"
#include "foundation/reference_geometries.h"
#include "support/scratch_path.hpp"
#include "tests/gradient/xc_fixture.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace {

using Builder = std::function<void(const int32_t* natom, const int32_t* Z, double* xyz)>;
using HfMember = decltype(&::grademol_hf_typeh2o);
using KsMember = decltype(&::grademol_ks_typeh2o);

struct Case {
  const char* molname;
  std::vector<int32_t> Z;
  int32_t charge;
  Builder build;
  HfMember hf;  // null for the diatomics other than H2
  KsMember ks;
  bool ks_symmetric;  // the molecular grid has the molecule's symmetry
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.molname; }

// put(natom, Zatom, &params..., xyz): one of the exported geometry builders.
template <class Put, class... P>
Builder builder(Put put, P... params) {
  return [=](const int32_t* natom, const int32_t* Z, double* xyz) { put(natom, Z, &params..., xyz); };
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"H2", {1, 1}, 0, builder(putxy, 0.74), grademol_hf_typeh2, grademol_ks_typeh2, true},
      {"N2", {7, 7}, 0, builder(putxy, 1.10), nullptr, nullptr, true},
      {"H3+", {1, 1, 1}, 1, builder(puth3plus, 0.87), grademol_hf_typeh3pl, grademol_ks_typeh3pl, false},
      {"H2O", {8, 1, 1}, 0, builder(puth2o, 0.96, 104.5), grademol_hf_typeh2o, grademol_ks_typeh2o, true},
      {"CO2", {6, 8, 8}, 0, builder(puth2o, 1.16, 180.0), grademol_hf_typeh2o, grademol_ks_typeh2o, true},
      {"NH3", {7, 1, 1, 1}, 0, builder(putnh3, 1.01, 106.7), grademol_hf_typenh3, grademol_ks_typenh3, false},
      {"BH3", {5, 1, 1, 1}, 0, builder(putnh3, 1.19, 120.0), grademol_hf_typenh3, grademol_ks_typenh3, false},
      {"CH4", {6, 1, 1, 1, 1}, 0, builder(putch4, 1.09), grademol_hf_typech4, grademol_ks_typech4, true},
      {"C2H2", {6, 6, 1, 1}, 0, builder(putc2h2, 1.20, 1.06), grademol_hf_typec2h2, grademol_ks_typec2h2, true},
      {"C2H4", {6, 6, 1, 1, 1, 1}, 0, builder(putc2h4, 1.33, 1.08, 117.0), grademol_hf_typec2h4,
       grademol_ks_typec2h4, true},
      {"C3H6", {6, 6, 6, 1, 1, 1, 1, 1, 1}, 0, builder(putc3h6, 1.51, 1.08, 115.0), grademol_hf_typec3h6,
       grademol_ks_typec3h6, false},
      {"C6H6", {6, 6, 6, 6, 6, 6, 1, 1, 1, 1, 1, 1}, 0, builder(putc6h6, 1.39, 1.09), grademol_hf_typec6h6,
       grademol_ks_typec6h6, false},
      {"B2H6", {5, 5, 1, 1, 1, 1, 1, 1}, 0, builder(putb2h6, 1.33, 97.0, 1.19, 122.0), grademol_hf_typeb2h6,
       grademol_ks_typeb2h6, true},
      // The builder bonds the two hydrogens to atom 2: formaldehyde O=C(H)2.
      {"COH2", {8, 6, 1, 1}, 0, builder(putcoh2, 1.21, 1.10, 116.0), grademol_hf_typecoh2, grademol_ks_typecoh2,
       true},
      {"PF5", {15, 9, 9, 9, 9, 9}, 0, builder(putpf5, 1.58, 1.53), grademol_hf_typepf5, grademol_ks_typepf5, false},
      {"SF6", {16, 9, 9, 9, 9, 9, 9}, 0, builder(putsf6, 1.56), grademol_hf_typesf6, grademol_ks_typesf6, true},
      {"H2O2", {8, 8, 1, 1}, 0, builder(puth2o2, 1.45, 0.97, 100.0, 115.0), grademol_hf_typeh2o2,
       grademol_ks_typeh2o2, true},
  };
  return all;
}

const std::string kSvwn = foundation::padded("SVWN", 10);
constexpr double ovlpcut = 1.0e-20;

// One converged Hartree-Fock density on the builder's geometry, with the
// kept shell pairs and the molecular grid, basis functions and spin
// densities of that density for the Kohn-Sham gradient.
struct Converged {
  scf_test::Molecule m;
  xc_test::KeptShellPairs pairs;
  int32_t ngrid = 0, npmax = grid::kMaxAtomicPoints;
  std::vector<double> sxyz, wght, baslist, srho;

  static scf_test::Molecule built(const Case& c) {
    const int32_t natom = static_cast<int32_t>(c.Z.size());
    std::vector<double> xyz(3 * natom, 0.0);
    c.build(&natom, c.Z.data(), xyz.data());
    int32_t zsum = 0;
    for (int32_t z : c.Z) zsum += z;
    // The harness counts electrons of the neutral molecule: a doublet for an
    // odd count, recounted here for the charged singlet.
    scf_test::Molecule m(c.Z, xyz, "STO-3G", "HF", zsum % 2 == 0 ? 1 : 2);
    const auto counts = foundation::nelectron(zsum, c.charge, 1);
    m.charge = c.charge;
    m.nalpha = counts.nalpha;
    m.nbeta = counts.nbeta;
    return m;
  }

  static scf_test::Molecule ran(scf_test::Molecule m, const char* molname) {
    const std::string scratch = testing_support::scratch_path(std::string("namedgrad_") + molname);
    xc_test::quiet_scf([&] { return m.run(scratch + ".log", scratch + ".txt", 10.0, {200, 0.7, 1.0e-10}); });
    return m;
  }

  explicit Converged(const Case& c) : m(ran(built(c), c.molname)), pairs(m) {
    ngrid = static_cast<int32_t>(m.ngrid);
    xc_test::molecular_grid(m, m.xyz, sxyz, wght);
    baslist = xc_test::basis_on_points(m, m.xyz, sxyz);
    srho = xc_test::density_on_points(m, m.rho, baslist);
  }

  // The Hartree-Fock arguments after natom up to qmt, then `out`.
#define VOD_HF_ARGS                                                                                              \
  m.Z.data(), m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), &pairs.kept,             \
      pairs.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(),               \
      m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),           \
      m.shells.expnt.data(), m.shells.ccoef.data(), &ovlpcut, m.rho.data(), m.qmt.data()
#define VOD_KS_ARGS                                                                                              \
  m.Z.data(), m.xyz.data(), &m.nbas, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.shpairflag.data(),     \
      m.a2sh.data(), &pairs.kept, pairs.shpairlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),         \
      m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(),             \
      m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(), &ovlpcut, m.rho.data(),            \
      m.qmt.data(), &m.nkind, m.kind.data(), &npmax, m.sxyzpt.data(), m.wghtpt.data(), m.nsmplpt.data(),       \
      m.naccmpt.data(), &ngrid, sxyz.data(), wght.data(), baslist.data(), srho.data(), kSvwn.data()

  gradient::Triple hf_sub(int32_t a) const {
    gradient::Triple g;
    ::grademol_hf_sub(&a, &m.natom, VOD_HF_ARGS, g.data());
    return g;
  }
  gradient::Triple ks_sub(int32_t a) const {
    gradient::Triple g;
    ::grademol_ks_sub(&a, &m.natom, VOD_KS_ARGS, g.data());
    return g;
  }
  std::vector<double> hf_whole(const std::string& molname) const {
    std::vector<double> grad(3 * m.natom, 99.0);
    ::grademol_hf(foundation::padded(molname, 20).data(), &m.natom, VOD_HF_ARGS, grad.data());
    return grad;
  }
  std::vector<double> ks_whole(const std::string& molname) const {
    std::vector<double> grad(3 * m.natom, 99.0);
    ::grademol_ks(foundation::padded(molname, 20).data(), &m.natom, VOD_KS_ARGS, grad.data());
    return grad;
  }
  std::vector<double> hf_member(HfMember f) const {
    std::vector<double> grad(3 * m.natom, 99.0);
    f(&m.natom, VOD_HF_ARGS, grad.data());
    return grad;
  }
  std::vector<double> ks_member(KsMember f) const {
    std::vector<double> grad(3 * m.natom, 99.0);
    f(&m.natom, VOD_KS_ARGS, grad.data());
    return grad;
  }
#undef VOD_HF_ARGS
#undef VOD_KS_ARGS
};

// One SCF per molecule, shared by the Hartree-Fock and Kohn-Sham tests.
const Converged& converged(const Case& c) {
  static std::map<std::string, std::unique_ptr<Converged>> done;
  auto& slot = done[c.molname];
  if (!slot) {
    const xc_test::ThreadCount one(1);  // small molecules: a team costs more than it saves
    slot = std::make_unique<Converged>(c);
  }
  return *slot;
}

using AtomGradient = std::function<gradient::Triple(int32_t)>;

std::vector<double> every_atom(int32_t natom, const AtomGradient& sub) {
  std::vector<double> g(3 * natom);
  for (int32_t a = 1; a <= natom; ++a) {
    const gradient::Triple t = sub(a);
    for (int k = 0; k < 3; ++k) g[3 * (a - 1) + k] = t[k];
  }
  return g;
}

// The checks on the named gradient `named` of case c:
// - unless `general` is empty, every entry within 1e-5 eV/angstrom of it (the
//   per-atom gradient of every atom);
// - an entry that vanishes by symmetry in `zero_pattern` (the Hartree-Fock
//   per-atom gradient, below 1e-7) is exactly 0;
// - every entry the fill copies or negates from a unique atom's component is
//   that atom's per-atom value sub(atom) bit for bit.
void expect_named(const Case& c, const Converged& s, const std::vector<double>& named, const AtomGradient& sub,
                  const std::vector<double>& general, const std::vector<double>& zero_pattern,
                  const std::string& label) {
  for (size_t i = 0; i < general.size(); ++i)
    EXPECT_NEAR(named[i], general[i], 1e-5) << label << " atom " << i / 3 + 1 << " component " << i % 3 + 1;
  for (size_t i = 0; i < named.size(); ++i) {
    if (std::abs(zero_pattern[i]) < 1e-7) {
      EXPECT_EQ(named[i], 0.0) << label << " entry " << i;
    }
  }

  const auto type = gradient::named_molecule(foundation::CField(foundation::padded(c.molname, 20).data(), 20));
  ASSERT_TRUE(type.has_value()) << c.molname;
  const gradient::Branch& b =
      gradient::named_branch(gradient::named_type(*type), foundation::CMat(s.m.xyz.data(), 3, s.m.natom));
  if (b.derive) return;  // averaged or reconstructed values: compared above
  std::vector<gradient::Triple> unique;
  for (int32_t a : b.unique) unique.push_back(sub(a));
  for (const gradient::FillEntry& e : b.fill) {
    if (std::abs(e.factor) != 1.0) continue;
    const gradient::Pick p = b.picks[e.value];
    EXPECT_EQ(named[3 * (e.atom - 1) + e.comp - 1], e.factor * unique[p.unique][p.comp - 1])
        << label << " atom " << int{e.atom} << " component " << int{e.comp};
  }
}

class NamedMoleculeGradient : public ::testing::TestWithParam<Case> {};

TEST_P(NamedMoleculeGradient, HartreeFock) {
  const Case& c = GetParam();
  const Converged& s = converged(c);
  const xc_test::ThreadCount one(1);
  const AtomGradient sub = [&s](int32_t a) { return s.hf_sub(a); };
  const std::vector<double> general = every_atom(s.m.natom, sub);
  expect_named(c, s, s.hf_whole(c.molname), sub, general, general, std::string("grademol_hf ") + c.molname);
  if (c.hf) expect_named(c, s, s.hf_member(c.hf), sub, general, general, std::string("member ") + c.molname);
}

TEST_P(NamedMoleculeGradient, KohnShamSvwn) {
  const Case& c = GetParam();
  const Converged& s = converged(c);
  const xc_test::ThreadCount one(1);
  const AtomGradient sub = [&s](int32_t a) { return s.ks_sub(a); };
  const std::vector<double> zeros = every_atom(s.m.natom, [&s](int32_t a) { return s.hf_sub(a); });
  // The lab-oriented grid lacks the 120 and 60 degree rotations of some
  // types: there only the copied entries are compared.
  const std::vector<double> general = c.ks_symmetric ? every_atom(s.m.natom, sub) : std::vector<double>();
  expect_named(c, s, s.ks_whole(c.molname), sub, general, zeros, std::string("grademol_ks ") + c.molname);
  if (c.ks) expect_named(c, s, s.ks_member(c.ks), sub, general, zeros, std::string("member ") + c.molname);
}

// A name outside the table: column a is grademol_hf_sub of atom a, bit for
// bit, and grademol_ks_sub of atom a to the grid-motion term's differences.
TEST(WholeMoleculeGradient, NameOutsideTheTableTakesEveryAtom) {
  const Converged& s = converged(*std::find_if(cases().begin(), cases().end(),
                                                [](const Case& c) { return std::string(c.molname) == "H2O"; }));
  const xc_test::ThreadCount one(1);
  EXPECT_EQ(s.hf_whole("water"), every_atom(s.m.natom, [&s](int32_t a) { return s.hf_sub(a); }));
  const std::vector<double> whole = s.ks_whole("water"),
                            atoms = every_atom(s.m.natom, [&s](int32_t a) { return s.ks_sub(a); });
  for (size_t i = 0; i < whole.size(); ++i) EXPECT_NEAR(whole[i], atoms[i], xc_test::kMotionRouteTolerance) << i;
}

INSTANTIATE_TEST_SUITE_P(BuilderGeometries, NamedMoleculeGradient, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.molname; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
