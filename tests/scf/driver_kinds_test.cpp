// The driver kinds through the C interface on water in STO-3G: the plain,
// wolog and part kinds agree with each other and with optimize_mole, and
// differ only in the log, the dipole and how the first cycle mixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_path.hpp"
#include "foundation/molecular_quantities.hpp"
#include "grid/xc_integration.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/atoms.hpp"
#include "scf/scf_drivers.h"
#include "tests/scf/molecule_harness.hpp"

namespace {

using namespace scf_test;
using foundation::CArr3;
using foundation::CMat;
using foundation::Mat;

// Only non-empty lines are counted. A file that cannot be opened yields 0, because the first
// getline already fails.
int count_lines(const std::string& file) {
  std::ifstream f(file);
  int n = 0;
  for (std::string line; std::getline(f, line);) n += !line.empty();
  return n;
}

// True means the file could be opened for reading, so this also tells whether a driver created its
// log at all.
bool exists(const std::string& file) { return std::ifstream(file).good(); }

// Any file left under this name is deleted first, so a later line count or existence check sees
// only what the current test wrote. std::remove merely fails when there is nothing to delete, and
// that result is ignored.
std::string temp_name(const std::string& tag) {
  const std::string name = testing_support::scratch_path("scf_kinds_" + tag);
  std::remove(name.c_str());
  return name;
}

// Water in STO-3G with one-electron matrices, orthogonaliser and stored
// integrals, every pair kept; the arguments of the C drivers as members.
struct WaterRun {
  Molecule m = water("STO-3G", "HF");
  // nshpair and nbfpair are the full triangle counts, NofShPair and NofPair the kept ones handed
  // to the drivers. They are equal here because no pair is screened out.
  int32_t n = 0, nshpair = 0, nbfpair = 0, NofShPair = 0, NofPair = 0;
  // Identity lists in 1-based numbering: entry k - 1 holds k, so position in the kept list and
  // pair number coincide.
  std::vector<int32_t> shlist, bamap;
  std::vector<double> vint;
  std::string logname;
  std::vector<double> edmnuc{0.0, 0.0, 0.0};

  // The constructor goes from counts to pair lists to integrals, and each step needs the one
  // before. The leading 0 in the options is the cycle limit, so the setup run does no SCF cycles.
  WaterRun() {
    // optimize_mole builds everything once; its arrays are then reused here.
    m.run(temp_name("setup.log"), temp_name("setup.txt"), 10.0, {0, 0.7, 1.0e-9});
    n = m.nbas;
    nshpair = m.nshell * (m.nshell + 1) / 2;
    nbfpair = n * (n + 1) / 2;
    shlist.resize(nshpair);
    bamap.resize(nbfpair);
    for (int32_t k = 1; k <= nshpair; ++k) shlist[k - 1] = k;
    for (int32_t k = 1; k <= nbfpair; ++k) bamap[k - 1] = k;
    NofShPair = nshpair;
    NofPair = nbfpair;
    // The product is formed in 64 bits. The size covers each unordered pair of pairs: with 7 basis
    // functions NofPair is 28, giving 28 * 15 = 420 places for 28 * 29 / 2 = 406 combinations.
    vint.assign(int64_t{NofPair} * (NofPair / 2 + 1), 0.0);
    integrals::calcvint(foundation::CMat(m.xyz.data(), 3, m.natom), m.basis_view(),
                        {NofShPair, foundation::CIVec(shlist.data(), nshpair), foundation::CIMat(m.tu.data(), 2, nshpair),
                         NofPair, foundation::CIVec(bamap.data(), nbfpair), foundation::CIMat(m.pq2i.data(), n, n)},
                        Mat(vint.data(), NofPair, NofPair / 2 + 1));
    const auto e = foundation::nuclearedm(foundation::CIVec(m.Z.data(), m.natom), foundation::CMat(m.xyz.data(), 3, m.natom));
    edmnuc.assign(e.begin(), e.end());
  }

  // Fills gamma, rho and qmt of this run with the starting state from the atomic blocks and the
  // stored integrals. Call it before a stored-integral driver, which continues from those arrays
  // in place.
  void start() {
    // The C interface takes scalars by address, so even fixed values need a named variable.
    const int32_t iopt = 1, maxbf = kMaxBfAtom;
    hf_ini(&iopt, &maxbf, &m.natom, m.nbfatm.data(), m.Z.data(), &m.nkind, m.kind.data(), m.bfoff.data(),
           m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, m.S.data(), m.T.data(), m.Vne.data(),
           &m.north, m.X.data(), &NofPair, bamap.data(), m.pq2i.data(), vint.data(), &m.nshell,
           m.shells.shltyp.data(), &NofShPair, shlist.data(), m.tu.data(), m.tp2pp.data(), m.gamma.data(),
           m.rho.data(), m.qmt.data());
  }

  // Sets logname as well as returning it, and removes an old file of that name. Call it before
  // logfield(), which pads whatever logname holds at that moment.
  std::string log(const std::string& tag) { return logname = temp_name(tag); }
  // The drivers receive a bare character pointer with no length, so the name is padded to a fixed
  // field of 120 characters.
  std::string logfield() const { return foundation::padded(logname, 120); }
};

TEST(DriverKinds, PlainWologAndPartAgreeAndOnlyPlainLogs) {
  // Three separate runs, because each driver overwrites the density, orbitals and energies it is
  // given. Sharing one would let the second driver start from the first one's converged state.
  WaterRun plain, wolog, part;
  const int32_t maxiter = 60, iopt = 1, isrc = 1;
  const double ratio = 0.7, thresh = 1.0e-9;
  plain.start();
  wolog.start();
  part.start();
  plain.log("plain.log");
  const std::string lf = plain.logfield();
  hf_scf(&iopt, &isrc, lf.data(), &maxiter, &ratio, &thresh, &plain.m.enuc, plain.edmnuc.data(), &plain.n,
         &plain.m.north, plain.m.X.data(), plain.m.S.data(), plain.m.T.data(), plain.m.Vne.data(),
         plain.m.dipint.data(), &plain.NofPair, plain.bamap.data(), plain.m.pq2i.data(), plain.vint.data(),
         &plain.m.nshell, plain.m.shells.shltyp.data(), &plain.NofShPair, plain.shlist.data(), plain.m.tu.data(),
         plain.m.tp2pp.data(), plain.m.gamma.data(), plain.m.rho.data(), plain.m.qmt.data(), plain.m.etot,
         plain.m.edmele);
  // This kind takes no log name, nuclear energy or nuclear dipole, but it still returns the
  // electronic dipole in edmele.
  hf_scf_wolog(&maxiter, &ratio, &thresh, &wolog.n, &wolog.m.north, wolog.m.X.data(), wolog.m.S.data(),
               wolog.m.T.data(), wolog.m.Vne.data(), wolog.m.dipint.data(), &wolog.NofPair, wolog.bamap.data(),
               wolog.m.pq2i.data(), wolog.vint.data(), &wolog.m.nshell, wolog.m.shells.shltyp.data(),
               &wolog.NofShPair, wolog.shlist.data(), wolog.m.tu.data(), wolog.m.tp2pp.data(), wolog.m.gamma.data(),
               wolog.m.rho.data(), wolog.m.qmt.data(), wolog.m.etot, wolog.m.edmele);
  // A marker value: the part kind has no dipole argument, so the check further down expects to
  // find 123.0 unchanged.
  part.m.edmele[0] = 123.0;
  hf_scf_part(&maxiter, &ratio, &thresh, &part.n, &part.m.north, part.m.X.data(), part.m.S.data(), part.m.T.data(),
              part.m.Vne.data(), &part.NofPair, part.bamap.data(), part.m.pq2i.data(), part.vint.data(),
              &part.m.nshell, part.m.shells.shltyp.data(), &part.NofShPair, part.shlist.data(), part.m.tu.data(),
              part.m.tp2pp.data(), part.m.gamma.data(), part.m.rho.data(), part.m.qmt.data(), part.m.etot);
  // etot holds the electronic energy in eV. The nuclear repulsion is added before the sum is
  // converted to hartree for comparison with the reference value.
  const double e = (plain.m.etot[0] + plain.m.enuc) / kHartreeEv;
  EXPECT_NEAR(e, -74.963023, 2.0e-6);
  // Equal up to the order in which the threads add their contributions.
  EXPECT_NEAR(wolog.m.etot[0], plain.m.etot[0], 1.0e-9);
  EXPECT_NEAR(part.m.etot[0], plain.m.etot[0], 1.0e-9);
  EXPECT_NEAR(wolog.m.edmele[2], plain.m.edmele[2], 1.0e-9);
  // Keeps the dipole comparison above from passing merely because both drivers left zeros.
  EXPECT_NE(plain.m.edmele[2], 0.0);
  EXPECT_EQ(part.m.edmele[0], 123.0);
  // One cycle writes one line, as the next test checks with maxiter 1. Fewer than 60 lines
  // therefore means the run stopped on convergence and not at the cycle limit.
  const int lines = count_lines(plain.logname);
  EXPECT_GT(lines, 2);
  EXPECT_LT(lines, maxiter);
}

// maxiter 0 evaluates the entry state and touches no file; maxiter 1 runs one
// cycle; after a restart read the mole kind damps its first cycle.
TEST(DriverKinds, IterationLimitsAndFirstCycleMixing) {
  WaterRun zero, one, damped;
  for (WaterRun* w : {&zero, &one, &damped}) w->start();
  // Copied before any driver runs. It serves as the entry density of all three runs, since they
  // are started from identical inputs.
  const auto rho0 = zero.m.rho;
  // A ratio other than 0.5 makes the two mixing weights distinguishable. For an old element 2.0
  // and a new one 1.0, the damped result is 0.75 * 2.0 + 0.25 * 1.0 = 1.75, whereas swapped
  // weights would give 1.25.
  const double ratio = 0.25, thresh = 1.0e-9;
  const int32_t iopt = 1, isrc = 1;
  // Runs the mole kind on w in place, with a fresh log. Only the cycle limit and startflag vary
  // between calls, so differences in the results come from those two.
  const auto run = [&](WaterRun& w, int32_t maxiter, int32_t startflag, const std::string& tag) {
    w.log(tag);
    const std::string lf = w.logfield();
    hf_scf_mole(&iopt, &isrc, &startflag, lf.data(), &maxiter, &ratio, &thresh, &w.m.enuc, w.edmnuc.data(), &w.n,
                &w.m.north, w.m.X.data(), w.m.S.data(), w.m.T.data(), w.m.Vne.data(), w.m.dipint.data(),
                &w.NofPair, w.bamap.data(), w.m.pq2i.data(), w.vint.data(), &w.m.nshell, w.m.shells.shltyp.data(),
                &w.NofShPair, w.shlist.data(), w.m.tu.data(), w.m.tp2pp.data(), w.m.gamma.data(), w.m.rho.data(),
                w.m.qmt.data(), w.m.etot, w.m.edmele);
  };
  run(zero, 0, 0, "zero.log");
  // log() deleted any earlier file, so a file found here could only have come from the driver.
  EXPECT_FALSE(exists(zero.logname));
  EXPECT_EQ(zero.m.rho, rho0);
  double ref[3];
  // Recomputes the energy from the untouched entry density and the gamma held by the run. The
  // comparison below is exact, not within a tolerance, so the driver must evaluate the same
  // expression on the same arrays.
  grid::energyedx(zero.n, CMat(zero.m.T.data(), zero.n, zero.n), CMat(zero.m.Vne.data(), zero.n, zero.n),
                  CArr3(zero.m.gamma.data(), zero.n, zero.n, 2), CArr3(rho0.data(), zero.n, zero.n, 2), ref);
  EXPECT_EQ(zero.m.etot[0], ref[0]);

  run(one, 1, 0, "one.log");
  EXPECT_EQ(count_lines(one.logname), 1);
  // With startflag 1 the single cycle blends its new density with the entry density. The run with
  // startflag 0 supplies the unblended new density, so the expected mixture can be formed element
  // by element.
  run(damped, 1, 1, "damped.log");
  for (size_t i = 0; i < rho0.size(); ++i)
    EXPECT_NEAR(damped.m.rho[i], (1.0 - ratio) * rho0[i] + ratio * one.m.rho[i], 1.0e-12);
}

TEST(DriverKinds, IntegralDirectPlainDriverMatchesStored) {
  WaterRun w;
  const int64_t n = w.n;
  // Filled by calcvjdg below and then handed to both the direct start and the direct driver, so it
  // has to be complete before either call.
  std::vector<double> vjdg(n * n);
  integrals::calcvjdg(foundation::CMat(w.m.xyz.data(), 3, w.m.natom), w.m.basis_view(),
                      {w.NofShPair, foundation::CIVec(w.shlist.data(), w.nshpair),
                       foundation::CIMat(w.m.tu.data(), 2, w.nshpair), w.NofPair,
                       foundation::CIVec(w.bamap.data(), w.nbfpair), foundation::CIMat(w.m.pq2i.data(), n, n)},
                      Mat(vjdg.data(), n, n));
  const int32_t iopt = 1, isrc = 1, maxbf = kMaxBfAtom, maxiter = 60;
  const double ratio = 0.7, thresh = 1.0e-9, ovlp = 1.0e20, cut = 1.0e-12;
  Molecule& m = w.m;
  // Takes the place of start(): gamma, rho and qmt are set from the basis description and vjdg,
  // without passing vint.
  hf_ini_direct(&iopt, &maxbf, &m.natom, m.nbfatm.data(), m.Z.data(), m.xyz.data(), &m.nkind, m.kind.data(),
                m.bfoff.data(), m.rhoatom.data(), m.qmtatom.data(), &m.nalpha, &m.nbeta, &m.nbas, m.S.data(),
                vjdg.data(), &ovlp, m.T.data(), m.Vne.data(), &m.north, m.X.data(), &m.nshell,
                m.shells.shltyp.data(), &w.NofShPair, w.shlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(),
                m.sh2a.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.ncart.data(),
                m.shells.lmncart.data(), m.shells.cfcart.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
                m.gamma.data(), m.rho.data(), m.qmt.data());
  w.log("direct.log");
  const std::string lf = w.logfield();
  hf_scf_direct(&iopt, &isrc, lf.data(), &maxiter, &ratio, &thresh, &ovlp, &cut, &m.enuc, w.edmnuc.data(),
                &m.natom, m.xyz.data(), &m.nbas, &m.north, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(),
                &w.NofShPair, w.shlist.data(), m.tu.data(), m.tp2pp.data(), m.pq2i.data(), m.shells.lmsh.data(),
                m.shells.kcntr.data(), m.shells.ncart.data(), m.shells.lmncart.data(), m.shells.cfcart.data(),
                m.shells.expnt.data(), m.shells.ccoef.data(), m.X.data(), m.S.data(), m.T.data(), m.Vne.data(),
                m.dipint.data(), vjdg.data(), m.gamma.data(), m.rho.data(), m.qmt.data(), m.etot, m.edmele);
  // The same reference energy and tolerance as in the stored-integral test, which is what ties the
  // two routes together.
  EXPECT_NEAR((m.etot[0] + m.enuc) / kHartreeEv, -74.963023, 2.0e-6);
}

// The free-atom drivers: the logged atom kind reproduces the energy of the
// reference calculation (which uses the part kind) and logs iopt = isrc = 1.
TEST(DriverKinds, AtomKindLogsAndMatchesTheReferenceCalculation) {
  // A single oxygen atom at the origin as a triplet, that is, with two unpaired electrons.
  Molecule o({8}, {0.0, 0.0, 0.0}, "STO-3G", "HF", 3);
  o.run(temp_name("o_setup.log"), temp_name("o_setup.txt"), 10.0, {0, 0.7, 1.0e-9});
  const int32_t n = o.nbas, nshpair = o.nshell * (o.nshell + 1) / 2, nbfpair = n * (n + 1) / 2;
  std::vector<int32_t> shlist(nshpair), bamap(nbfpair);
  for (int32_t k = 1; k <= nshpair; ++k) shlist[k - 1] = k;
  for (int32_t k = 1; k <= nbfpair; ++k) bamap[k - 1] = k;
  // For an odd pair count the size is exact: 5 basis functions give 15 pairs and 15 * 8 = 120
  // places, equal to 15 * 16 / 2.
  std::vector<double> vint(int64_t{nbfpair} * (nbfpair / 2 + 1));
  integrals::calcvint(foundation::CMat(o.xyz.data(), 3, 1), o.basis_view(),
                      {nshpair, foundation::CIVec(shlist.data(), nshpair), foundation::CIMat(o.tu.data(), 2, nshpair),
                       nbfpair, foundation::CIVec(bamap.data(), nbfpair), foundation::CIMat(o.pq2i.data(), n, n)},
                      Mat(vint.data(), nbfpair, nbfpair / 2 + 1));
  const int32_t z = 8, mult = 3, maxiter = 100;
  const double ratio = 0.5, thresh = 1.0e-9;
  hf_ini_atom(o.basname.data(), &z, &mult, &n, o.S.data(), o.T.data(), o.Vne.data(), &o.north, o.X.data(), &nbfpair,
              bamap.data(), o.pq2i.data(), vint.data(), &o.nshell, o.shells.shltyp.data(), &nshpair, shlist.data(),
              o.tu.data(), o.tp2pp.data(), o.gamma.data(), o.rho.data(), o.qmt.data());
  const std::string log = temp_name("atom.log"), lf = foundation::padded(log, 120);
  hf_scf_atom(lf.data(), &maxiter, &ratio, &thresh, o.basname.data(), &z, &n, &o.north, o.X.data(), o.S.data(),
              o.T.data(), o.Vne.data(), o.dipint.data(), &nbfpair, bamap.data(), o.pq2i.data(), vint.data(),
              &o.nshell, o.shells.shltyp.data(), &nshpair, shlist.data(), o.tu.data(), o.tp2pp.data(), o.gamma.data(),
              o.rho.data(), o.qmt.data(), o.etot);

  const std::string theory = foundation::padded("HF", 10), result = temp_name("atom.txt");
  const std::vector<int32_t> Z{8}, kind{1};
  std::vector<double> blocks(kMaxBfAtom * kMaxBfAtom * 2, 0.0), blocks2 = blocks, eelept(1);
  // One atom of one kind, numbered from 1. The first option set repeats the cycle limit, ratio and
  // threshold of the logged run, while the second allows no cycles.
  const scf::AtomsInput in{foundation::CField(theory.data(), 10), foundation::CField(o.basname.data(), 20), result, 1,
                           foundation::CIVec(Z.data(), 1), foundation::CIVec(kind.data(), 1), {maxiter, ratio, thresh},
                           {0, ratio, thresh}, 1.0e-6, foundation::kBohr, kHartreeEv, 100.0};
  scf::atoms(in, scf::Arr4(blocks.data(), kMaxBfAtom, kMaxBfAtom, 2, 1),
             scf::Arr4(blocks2.data(), kMaxBfAtom, kMaxBfAtom, 2, 1), foundation::Vec(eelept.data(), 1));
  // A lone atom has no nuclear repulsion, so the two electronic energies can be compared directly.
  EXPECT_NEAR(o.etot[0], eelept[0], 1.0e-7);
  std::ifstream f(log);
  std::string first;
  std::getline(f, first);
  // Two integers, each right-aligned in five columns. The driver call passes neither value, so it
  // must supply both itself. A missing log leaves the string empty and fails here.
  EXPECT_EQ(first.substr(0, 10), "    1    1");
}

// The Kohn-Sham start and drivers through the C interface reproduce the state
// optimize_mole leaves (its Kohn-Sham run with no cycle evaluates the start),
// and the plain and part kinds agree over a few cycles.
TEST(DriverKinds, KohnShamStartAndDriversThroughTheCInterface) {
  Molecule ref = water("STO-3G", "SVWN");
  // The Hartree-Fock stage may take up to 60 cycles and the Kohn-Sham stage takes none, so ref
  // keeps the Kohn-Sham starting state.
  ref.run(temp_name("ref.log"), temp_name("ref.txt"), 10.0, {60, 0.7, 1.0e-9}, {0, 0.7, 1.0e-9});
  const int32_t n = ref.nbas, ngrid = static_cast<int32_t>(ref.ngrid);
  const int32_t nshpair = ref.nshell * (ref.nshell + 1) / 2, nbfpair = n * (n + 1) / 2;
  std::vector<int32_t> shlist(nshpair), bamap(nbfpair);
  for (int32_t k = 1; k <= nshpair; ++k) shlist[k - 1] = k;
  for (int32_t k = 1; k <= nbfpair; ++k) bamap[k - 1] = k;
  std::vector<double> vint(int64_t{nbfpair} * (nbfpair / 2 + 1)), baslist(4 * int64_t{ngrid} * n);
  integrals::calcvint(foundation::CMat(ref.xyz.data(), 3, ref.natom), ref.basis_view(),
                      {nshpair, foundation::CIVec(shlist.data(), nshpair), foundation::CIMat(ref.tu.data(), 2, nshpair),
                       nbfpair, foundation::CIVec(bamap.data(), nbfpair), foundation::CIMat(ref.pq2i.data(), n, n)},
                      Mat(vint.data(), nbfpair, nbfpair / 2 + 1));
  Molecule& m = ref;
  // Separate from the arrays in ref, so that the gamma built by ks_ini can be compared with the
  // one optimize_mole left.
  std::vector<double> vdx(2 * n * n), gamma(2 * n * n), srho(8 * int64_t{ngrid});
  ks_ini(&m.natom, m.xyz.data(), &n, &m.nshell, m.shells.shltyp.data(), m.sh2a.data(), m.tp2pp.data(),
         m.shpairflag.data(), &nshpair, shlist.data(), m.tu.data(), &nbfpair, bamap.data(), m.pp2tp.data(),
         m.pq2i.data(), m.shells.lmsh.data(), m.shells.kcntr.data(), m.shells.expnt.data(), m.shells.ccoef.data(),
         vint.data(), m.rho.data(), &ngrid, m.sxyz.data(), m.wght.data(), m.theory.data(), baslist.data(),
         srho.data(), vdx.data(), gamma.data());
  double worst = 0.0;
  for (size_t i = 0; i < gamma.size(); ++i) worst = std::max(worst, std::fabs(gamma[i] - m.gamma[i]));
  EXPECT_LT(worst, 1.0e-9);

  const auto rho0 = m.rho, qmt0 = m.qmt;
  const double ratio = 0.7, thresh = 1.0e-9;
  double eele[3], exc[3], etot[3], edm[3];
  // The energies and dipole land in the shared arrays above, so each call overwrites the last
  // results. Checks on the zero-cycle run must come before the three-cycle one.
  const auto wolog = [&](int32_t maxiter, std::vector<double>& rho, std::vector<double>& qmt,
                         std::vector<double>& g, std::vector<double>& v, std::vector<double>& sr) {
    ks_scf_wolog(&maxiter, &ratio, &thresh, &n, &m.north, &m.nshell, m.shells.shltyp.data(), m.tp2pp.data(),
                 m.shpairflag.data(), &nshpair, shlist.data(), m.tu.data(), &nbfpair, bamap.data(), m.pp2tp.data(),
                 m.pq2i.data(), &ngrid, m.wght.data(), baslist.data(), sr.data(), m.theory.data(), m.X.data(),
                 m.S.data(), m.T.data(), m.Vne.data(), m.dipint.data(), vint.data(), g.data(), rho.data(), qmt.data(),
                 v.data(), eele, exc, etot, edm);
  };
  auto rho = rho0, qmt = qmt0, g = gamma, v = vdx, sr = srho;
  wolog(0, rho, qmt, g, v, sr);
  EXPECT_NEAR(eele[0], m.eele[0], 1.0e-8);
  EXPECT_NEAR(exc[0], m.exc[0], 1.0e-8);
  EXPECT_NEAR(etot[0], m.etot[0], 1.0e-8);
  EXPECT_EQ(rho, rho0);

  const int32_t three = 3;
  // Fresh copies of the entry state, so the part kind starts where the other kind starts and not
  // from arrays already advanced.
  auto rp = rho0, qp = qmt0, gp = gamma, vp = vdx, sp = srho;
  double eelep[3], excp[3], etotp[3];
  ks_scf_part(&three, &ratio, &thresh, &n, &m.north, &m.nshell, m.shells.shltyp.data(), m.tp2pp.data(),
              m.shpairflag.data(), &nshpair, shlist.data(), m.tu.data(), &nbfpair, bamap.data(), m.pp2tp.data(),
              m.pq2i.data(), &ngrid, m.wght.data(), baslist.data(), sp.data(), m.theory.data(), m.X.data(), m.S.data(),
              m.T.data(), m.Vne.data(), vint.data(), gp.data(), rp.data(), qp.data(), vp.data(), eelep, excp, etotp);
  // Reuses the arrays of the zero-cycle call, which left the density at its entry value, so both
  // kinds run three cycles from the same start.
  wolog(3, rho, qmt, g, v, sr);
  EXPECT_NEAR(etotp[0], etot[0], 1.0e-8);
  // Shows that the cycles really moved the energy; otherwise the agreement above could come from
  // two drivers that did nothing.
  EXPECT_NE(etot[0], m.etot[0]);
}

}  // namespace
