// A molecule set up as a host of the library would: shell tables and maps
// (the SCF test harness), one-electron matrices, the canonical orthogonaliser,
// every shell and basis pair kept, the stored integrals, and an in-core
// Hartree-Fock run through hf_ini and hf_scf.
#pragma once

#include <string>
#include <vector>

#include "library/ruzevod.h"
#include "scf/molecule_harness.hpp"
#include "support/scratch_path.hpp"

namespace model_test {

inline constexpr double kHartree = 27.21138504118464;
inline constexpr double kBohr = 0.5291772108805446;

struct System : scf_test::Molecule {
  int32_t NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shpairlist, shpairmap, bapairlist, bapairmap;
  std::vector<double> Vint;
  std::string logfile;

  System(std::vector<int32_t> z, std::vector<double> r, const std::string& bas, int32_t multiplicity = 1)
      : Molecule(std::move(z), std::move(r), bas, "HF", multiplicity) {
    const double ovlpcut = 1.0e20, dependcut = 1.0e-6;
    calcmtrx(&natom, Z.data(), xyz.data(), &nbas, &nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(),
             shells.lmsh.data(), shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(),
             shells.cfcart.data(), shells.expnt.data(), shells.ccoef.data(), &ovlpcut, shpairflag.data(), S.data(),
             T.data(), Vne.data(), dipint.data());
    orthog_basis(&nbas, S.data(), &dependcut, &north, X.data());
    const int64_t nsp = int64_t{nshell} * (nshell + 1) / 2, nbp = int64_t{nbas} * (nbas + 1) / 2;
    shpairlist.resize(nsp);
    shpairmap.resize(nsp);
    bapairlist.resize(nbp);
    bapairmap.resize(nbp);
    remove_sh_pair(&nshell, tu.data(), shpairflag.data(), &NofShPair, shpairlist.data(), shpairmap.data());
    remove_ba_pair(&nbas, &nshell, shells.shltyp.data(), shpairflag.data(), &NofPair, bapairlist.data(),
                   bapairmap.data());
    Vint.assign(int64_t{NofPair} * (NofPair / 2 + 1), 0.0);
    calcvint(&natom, xyz.data(), &nbas, &nshell, shells.shltyp.data(), sh2a.data(), &NofShPair, shpairlist.data(),
             tu.data(), tp2pp.data(), &NofPair, bapairmap.data(), pq2i.data(), shells.lmsh.data(),
             shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(), shells.cfcart.data(),
             shells.expnt.data(), shells.ccoef.data(), &ovlpcut, Vint.data());
    nuclearrep(&natom, Z.data(), xyz.data(), &enuc);
    logfile = foundation::padded(testing_support::scratch_path("scf.log"), 120);
  }

  // hf_ini (iopt 1: core-Hamiltonian guess; iopt 2: rho and qmt as they are,
  // rescaled to the electron counts) then hf_scf; returns etot(1) + Enuc, eV.
  double hf(int32_t iopt, double thresh = 1.0e-10) {
    const int32_t maxbfatom = scf_test::kMaxBfAtom, isrc = 1, maxiter = 200;
    const double ratio = 0.7;
    hf_ini(&iopt, &maxbfatom, &natom, nbfatm.data(), Z.data(), &nkind, kind.data(), bfoff.data(), rhoatom.data(),
           qmtatom.data(), &nalpha, &nbeta, &nbas, S.data(), T.data(), Vne.data(), &north, X.data(), &NofPair,
           bapairmap.data(), pq2i.data(), Vint.data(), &nshell, shells.shltyp.data(), &NofShPair, shpairlist.data(),
           tu.data(), tp2pp.data(), gamma.data(), rho.data(), qmt.data());
    hf_scf(&iopt, &isrc, logfile.data(), &maxiter, &ratio, &thresh, &enuc, edmnuc, &nbas, &north, X.data(), S.data(),
           T.data(), Vne.data(), dipint.data(), &NofPair, bapairmap.data(), pq2i.data(), Vint.data(), &nshell,
           shells.shltyp.data(), &NofShPair, shpairlist.data(), tu.data(), tp2pp.data(), gamma.data(), rho.data(),
           qmt.data(), etot, edmele);
    return etot[0] + enuc;
  }
};

// H2 along z with the bond length in bohr.
inline System h2(double bohr, const std::string& bas = "STO-3G") {
  return System({1, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, bohr * kBohr}, bas);
}

// A single atom at the origin.
inline System atom(int32_t z, const std::string& bas, int32_t multiplicity) {
  return System({z}, {0.0, 0.0, 0.0}, bas, multiplicity);
}

}  // namespace model_test
