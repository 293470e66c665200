// A homonuclear dimer on the z axis set up through the C interface as a host
// would: one-electron matrices, orthogonaliser, pair lists, stored integrals,
// nuclear repulsion, and (for a functional) the molecular grid.  Runs the
// general HF/KS start and cycles or their SALC counterparts; energies in Eh.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "library/ruzevod.h"
#include "scf/molecule_harness.hpp"

namespace library_test {

// Selects which C entry points DimerSystem calls: general takes the plain hf_ini, hf_scf and
// ks_scf, while c2 and b2 take the variants that also receive the salc matrix. The c2 density
// update occupies both spins with the alpha count and copies alpha into beta, so it fits equal
// spin counts; b2 updates each spin with its own count, as for the 6 and 4 electrons of a triplet.
enum class Update { general, c2, b2 };

// The constructor does all work that depends on the geometry, so later calls only iterate on the
// arrays held here and in Molecule. Call hf_start first to fill rho, gamma and qmt, then hf_cycles
// or ks_cycles. The C functions receive bare pointers, so no vector may be resized away from the
// sizes set up here.
struct DimerSystem : scf_test::Molecule {
  // The lower-case counts cover the full triangle of pairs and size the lists; NofShPair and
  // NofPair are the counts actually kept, set by remove_sh_pair and remove_ba_pair.
  int32_t nshpair = 0, nbfpair = 0, NofShPair = 0, NofPair = 0;
  std::vector<int32_t> shpairlist, shpairmap, bapairlist, bapairmap;
  std::vector<double> Vint, salc, baslist;
  std::string logfile = foundation::padded("/tmp/vod_dimer_" + std::to_string(::getpid()) + ".log", 120);

  // z: atomic number; d: bond length in angstrom; off_axis: x displacement of
  // atom 2 (a frame the SALCs do not fit).
  DimerSystem(int32_t z, double d, const std::string& bas, const std::string& method, int32_t mult_,
              double off_axis = 0.0)
      : Molecule({z, z}, {0.0, 0.0, -0.5 * d, off_axis, 0.0, 0.5 * d}, bas, method, mult_) {
    // A 64-bit copy, so that n * n and 4 * ngrid * n below are computed in 64 bits.
    const int64_t n = nbas;
    nshpair = nshell * (nshell + 1) / 2;
    nbfpair = nbas * (nbas + 1) / 2;
    // An ovlpcut this large keeps every pair. If orthog_basis drops functions under dependcut,
    // north falls below nbas and the SALC updates stop with "Invalid orthogonalization."
    const double ovlpcut = 1.0e20, dependcut = 1.0e-6;
    // Must come first: S feeds orthog_basis, and shpairflag decides which pairs the two remove
    // calls keep.
    calcmtrx(&natom, Z.data(), xyz.data(), &nbas, &nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(),
             shells.lmsh.data(), shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(),
             shells.cfcart.data(), shells.expnt.data(), shells.ccoef.data(), &ovlpcut, shpairflag.data(), S.data(),
             T.data(), Vne.data(), dipint.data());
    orthog_basis(&nbas, S.data(), &dependcut, &north, X.data());
    shpairlist.assign(nshpair, 0);
    shpairmap.assign(nshpair, 0);
    bapairlist.assign(nbfpair, 0);
    bapairmap.assign(nbfpair, 0);
    remove_sh_pair(&nshell, tu.data(), shpairflag.data(), &NofShPair, shpairlist.data(), shpairmap.data());
    remove_ba_pair(&nbas, &nshell, shells.shltyp.data(), shpairflag.data(), &NofPair, bapairlist.data(),
                   bapairmap.data());
    // Room for each unordered pair of kept pairs. With NofPair = 55 (10 functions), 55 * (27 + 1)
    // = 1540 = 55 * 56 / 2 exactly; an even count gets NofPair / 2 spare elements. The cast keeps
    // the product in 64 bits.
    Vint.assign(int64_t{NofPair} * (NofPair / 2 + 1), 0.0);
    calcvint(&natom, xyz.data(), &nbas, &nshell, shells.shltyp.data(), sh2a.data(), &NofShPair, shpairlist.data(),
             tu.data(), tp2pp.data(), &NofPair, bapairmap.data(), pq2i.data(), shells.lmsh.data(),
             shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(), shells.cfcart.data(),
             shells.expnt.data(), shells.ccoef.data(), &ovlpcut, Vint.data());
    nuclearrep(&natom, Z.data(), xyz.data(), &enuc);
    nuclearedm(&natom, Z.data(), xyz.data(), edmnuc);
    // makesalc sees only nbas, so it cannot notice an off-axis atom; that shows up later as a stop
    // in hf_start. For a size it does not support it prints a message and leaves the matrix zero.
    salc.assign(n * n, 0.0);
    makesalc(&nbas, salc.data());
    // Matches the prefix only, so any method name starting with HF skips the grid. baslist then
    // stays empty and ks_cycles must not be called.
    if (theory.rfind("HF", 0) != 0) {
      const int32_t npmax = grid::kMaxAtomicPoints, ng = static_cast<int32_t>(ngrid);
      grid_mole(&natom, xyz.data(), &nkind, kind.data(), &npmax, sxyzpt.data(), wghtpt.data(), nsmplpt.data(),
                naccmpt.data(), &ng, sxyz.data(), wght.data());
      // Four values per grid point and basis function.
      baslist.assign(4 * ngrid * n, 0.0);
    }
  }

  // The name is blank-padded to 120 characters for the C interface, so it is trimmed to get the
  // real path. The result is ignored because a system that never ran cycles may have no log.
  ~DimerSystem() { std::remove(std::string(foundation::trim_right(logfile)).c_str()); }
  // A copy would delete the same log in its own destructor.
  DimerSystem(const DimerSystem&) = delete;
  DimerSystem& operator=(const DimerSystem&) = delete;

  // Start density and potential: hf_ini, hf_ini_c2 or hf_ini_b2.
  void hf_start(Update u, int32_t iopt = 1) {
    const int32_t dim = 39;
    // Null stands for general, because hf_ini lacks the salc argument and so has another pointer
    // type than the two variants.
    auto ini = u == Update::general ? nullptr : (u == Update::c2 ? hf_ini_c2 : hf_ini_b2);
    if (!ini) {
      hf_ini(&iopt, &dim, &natom, nbfatm.data(), Z.data(), &nkind, kind.data(), bfoff.data(), rhoatom.data(),
             qmtatom.data(), &nalpha, &nbeta, &nbas, S.data(), T.data(), Vne.data(), &north, X.data(), &NofPair,
             bapairmap.data(), pq2i.data(), Vint.data(), &nshell, shells.shltyp.data(), &NofShPair,
             shpairlist.data(), tu.data(), tp2pp.data(), gamma.data(), rho.data(), qmt.data());
      return;
    }
    // Same arguments as hf_ini with salc inserted after nbas. The c2 variant stops on unequal spin
    // counts, such as 6 and 4.
    ini(&iopt, &dim, &natom, nbfatm.data(), Z.data(), &nkind, kind.data(), bfoff.data(), rhoatom.data(),
        qmtatom.data(), &nalpha, &nbeta, &nbas, salc.data(), S.data(), T.data(), Vne.data(), &north, X.data(),
        &NofPair, bapairmap.data(), pq2i.data(), Vint.data(), &nshell, shells.shltyp.data(), &NofShPair,
        shpairlist.data(), tu.data(), tp2pp.data(), gamma.data(), rho.data(), qmt.data());
  }

  // Hartree-Fock cycles from the current state; returns Emol in Eh.
  double hf_cycles(Update u, int32_t maxiter = 200, double thresh = 1.0e-10, double ratio = 0.7) {
    // Fixed here, whatever iopt hf_start was given.
    const int32_t iopt = 1, isrc = 1;
    if (u == Update::general) {
      hf_scf(&iopt, &isrc, logfile.data(), &maxiter, &ratio, &thresh, &enuc, edmnuc, &nbas, &north, X.data(),
             S.data(), T.data(), Vne.data(), dipint.data(), &NofPair, bapairmap.data(), pq2i.data(), Vint.data(),
             &nshell, shells.shltyp.data(), &NofShPair, shpairlist.data(), tu.data(), tp2pp.data(), gamma.data(),
             rho.data(), qmt.data(), etot, edmele);
    } else {
      (u == Update::c2 ? hf_scf_c2 : hf_scf_b2)(&iopt, &isrc, logfile.data(), &maxiter, &ratio, &thresh, &enuc,
          edmnuc, &nbas, &north, X.data(), salc.data(), S.data(), T.data(), Vne.data(), dipint.data(), &NofPair,
          bapairmap.data(), pq2i.data(), Vint.data(), &nshell, shells.shltyp.data(), &NofShPair, shpairlist.data(),
          tu.data(), tp2pp.data(), gamma.data(), rho.data(), qmt.data(), etot, edmele);
    }
    // etot[0] and enuc are both in eV, so they are summed before the conversion.
    return (etot[0] + enuc) / scf_test::kHartreeEv;
  }

  // Kohn-Sham start (ks_ini) and cycles from the current density; Emol in Eh.
  double ks_cycles(Update u, int32_t maxiter = 200, double thresh = 1.0e-10, double ratio = 0.7) {
    const int32_t ng = static_cast<int32_t>(ngrid), iopt = 1, isrc = 1;
    // Takes the current rho and prepares baslist, srho, vdx and gamma for the cycles, so hf_start
    // has to run before this, even for a functional.
    ks_ini(&natom, xyz.data(), &nbas, &nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(), shpairflag.data(),
           &NofShPair, shpairlist.data(), tu.data(), &NofPair, bapairmap.data(), pp2tp.data(), pq2i.data(),
           shells.lmsh.data(), shells.kcntr.data(), shells.expnt.data(), shells.ccoef.data(), Vint.data(),
           rho.data(), &ng, sxyz.data(), wght.data(), theory.data(), baslist.data(), srho.data(), vdx.data(),
           gamma.data());
    // The variants take salc right after X; the other arguments keep their order.
    if (u == Update::general) {
      ks_scf(&iopt, &isrc, logfile.data(), &maxiter, &ratio, &thresh, &enuc, edmnuc, &nbas, &north, &nshell,
             shells.shltyp.data(), tp2pp.data(), shpairflag.data(), &NofShPair, shpairlist.data(), tu.data(),
             &NofPair, bapairmap.data(), pp2tp.data(), pq2i.data(), &ng, wght.data(), baslist.data(), srho.data(),
             theory.data(), X.data(), S.data(), T.data(), Vne.data(), dipint.data(), Vint.data(), gamma.data(),
             rho.data(), qmt.data(), vdx.data(), eele, exc, etot, edmele);
    } else {
      (u == Update::c2 ? ks_scf_c2 : ks_scf_b2)(&iopt, &isrc, logfile.data(), &maxiter, &ratio, &thresh, &enuc,
          edmnuc, &nbas, &north, &nshell, shells.shltyp.data(), tp2pp.data(), shpairflag.data(), &NofShPair,
          shpairlist.data(), tu.data(), &NofPair, bapairmap.data(), pp2tp.data(), pq2i.data(), &ng, wght.data(),
          baslist.data(), srho.data(), theory.data(), X.data(), salc.data(), S.data(), T.data(), Vne.data(),
          dipint.data(), Vint.data(), gamma.data(), rho.data(), qmt.data(), vdx.data(), eele, exc, etot, edmele);
    }
    return (etot[0] + enuc) / scf_test::kHartreeEv;
  }
};

}  // namespace library_test
