// Sets a molecule up as the command-line driver does (shell lists and scale
// factors per atom, shell tables, index maps, atomic grids per element kind)
// and runs optimize_mole on it or hands its set-up and state to another
// optimiser.  Energies come back in hartree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basis/basis_dispatch.hpp"
#include "basis/makebasis.hpp"
#include "foundation/elements.hpp"
#include "foundation/index_maps.hpp"
#include "foundation/units.hpp"
#include "foundation/working_set.hpp"
#include "grid/atomic_grid.hpp"
#include "scf/optimize_mole.hpp"

namespace scf_test {

// Electronvolts per hartree: etot and enuc are held in eV, and run divides their sum by this.
inline constexpr double kHartreeEv = 27.21138504118464;
// Leading dimensions of the free-atom matrices, whatever the size of an atom's own basis; each
// element kind takes 39 * 39 * 2 doubles.
inline constexpr int32_t kMaxBfAtom = 39;

// The constructor does the set-up and sizes the arrays; setup and state then lend views of them to
// an optimiser. The vectors must therefore keep their storage while such views are in use. Copying
// a molecule between runs works, because run builds its views afresh from its own object.
struct Molecule {
  std::vector<int32_t> Z;
  std::vector<double> xyz;  // (3,natom), angstrom
  std::string basname, theory;
  int32_t charge = 0, mult = 1;
  int32_t nopt = 1;  // geometries of the run
  int32_t maxpts = 50;     // trial points of one line search
  double optstep = 0.01;   // base step of the line search [angstrom^2/eV]

  int32_t natom = 0, nbas = 0, nshell = 0, nkind = 0, nalpha = 0, nbeta = 0, north = 0;
  int64_t ngrid = 0;
  std::vector<int32_t> nshlatm, shltypatm, nbfatm, shloff, bfoff, kind, sh2a, a2sh, tu, tp2pp, pp2tp, pq2i,
      nsmplpt, naccmpt, shpairflag;
  std::vector<double> zeta, sxyzpt, wghtpt, rhoatom, qmtatom;
  basis::ShellArrays shells;
  // Matrices are stored by columns. gamma, rho, qmt and vdx hold two nbas by nbas blocks, alpha
  // spin before beta; dipint holds three, and srho has 8 values for each grid point.
  std::vector<double> grad, S, X, T, Vne, dipint, sxyz, wght, srho, gamma, rho, qmt, vdx;
  double enuc = 0.0, edmnuc[3]{}, eele[3]{}, exc[3]{}, etot[3]{}, edmele[3]{};
  scf::SearchEnd end{};  // how the last run's search ended

  // The names are padded with the lengths that the CField views use later, 20 and 10. The electron
  // counts and array sizes are fixed here, so changing charge, mult or Z afterwards does not
  // update them, whereas nopt, maxpts and optstep are read at each run.
  Molecule(std::vector<int32_t> z, std::vector<double> r, std::string bas, std::string method, int32_t mult_ = 1)
      : Z(std::move(z)), xyz(std::move(r)), basname(foundation::padded(bas, 20)),
        theory(foundation::padded(method, 10)), mult(mult_) {
    natom = static_cast<int32_t>(Z.size());
    const foundation::CField bn(basname.data(), 20);
    nshlatm.resize(natom);
    // Each atom owns a fixed block of 9 shell types, and below one of 7 scale factors, whether or
    // not it uses them all.
    shltypatm.resize(9 * natom);
    nbfatm.resize(natom);
    zeta.resize(7 * natom);
    std::vector<int32_t> zkind;
    kind.resize(natom);
    for (int32_t i = 0; i < natom; ++i) {
      basis::zatmnshl(bn, Z[i], nshlatm[i], foundation::IVec(&shltypatm[9 * i], 9), nbfatm[i]);
      basis::zatmzeta(bn, Z[i], foundation::Vec(&zeta[7 * i], 7));
      // This works on the atom's scale factors in place, so it must run once per atom and before
      // makebasis reads zeta.
      foundation::convzeta(1.0 / foundation::kBohr, foundation::Vec(&zeta[7 * i], 7));
      int32_t k = 0;
      // Kinds are numbered from 1 in order of first appearance, which leaves 0 free to mean not
      // found. Water with Z = {8, 1, 1} gives zkind = {8, 1} and kind = {1, 2, 2}.
      for (size_t j = 0; j < zkind.size(); ++j)
        if (zkind[j] == Z[i]) k = static_cast<int32_t>(j) + 1;
      if (k == 0) {
        zkind.push_back(Z[i]);
        k = static_cast<int32_t>(zkind.size());
      }
      kind[i] = k;
    }
    nkind = static_cast<int32_t>(zkind.size());
    // For water the sum is 10, which with charge 0 and multiplicity 1 splits into 5 alpha and 5
    // beta electrons.
    int32_t zsum = 0;
    for (int32_t z : Z) zsum += z;
    const auto counts = foundation::nelectron(zsum, charge, mult);
    nalpha = counts.nalpha;
    nbeta = counts.nbeta;
    shloff.resize(natom);
    bfoff.resize(natom);
    // The totals come out with the offsets. nshell must be known before the shell tables are sized
    // and filled, and nbas before the index maps and matrices are; water in STO-3G has nbas = 7.
    nshell = foundation::count_offsets(natom, foundation::CIVec(nshlatm.data(), natom), foundation::IVec(shloff.data(), natom)).total;
    nbas = foundation::count_offsets(natom, foundation::CIVec(nbfatm.data(), natom), foundation::IVec(bfoff.data(), natom)).total;
    shells.resize(nshell);
    basis::makebasis(bn, natom, foundation::CIVec(Z.data(), natom), foundation::CMat(zeta.data(), 7, natom),
                     foundation::CIVec(nshlatm.data(), natom), foundation::CIMat(shltypatm.data(), 9, natom),
                     shells.tables());
    // Counts pairs with the diagonal, so 5 shells give 15. Widening nshell first keeps the product
    // in 64 bits.
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
    sh2a.resize(nshell);
    a2sh.resize(2 * natom);
    tu.resize(2 * nshpair);
    tp2pp.resize(7 * nshell);
    pp2tp.resize(2 * nbas);
    pq2i.resize(int64_t{nbas} * nbas);
    foundation::lista2sh(natom, foundation::CIVec(shloff.data(), natom), foundation::CIVec(nshlatm.data(), natom),
                         foundation::IMat(a2sh.data(), 2, natom));
    foundation::listsh2a(natom, foundation::CIVec(shloff.data(), natom), nshell, foundation::IVec(sh2a.data(), nshell));
    foundation::listi2tu(nshell, foundation::IMat(tu.data(), 2, nshpair));
    // This map and the next read shltyp, so they have to follow makebasis.
    foundation::listtp2pp(nshell, foundation::CIVec(shells.shltyp.data(), nshell), foundation::IMat(tp2pp.data(), 7, nshell));
    foundation::listpp2tp(nshell, foundation::CIVec(shells.shltyp.data(), nshell), nbas, foundation::IMat(pp2tp.data(), 2, nbas));
    foundation::listpq2i(nbas, foundation::IMat(pq2i.data(), nbas, nbas));

    // One atomic grid per element kind.
    const int64_t npmax = grid::kMaxAtomicPoints;
    // Judged over the whole molecule and passed to both grid_atom and nsmpl_mole, so that the
    // stored atomic grids and the point counts per atom rest on the same choice.
    const grid::Cores heavy = grid::cores_present(natom, foundation::CIVec(Z.data(), natom));
    // Every kind gets room for npmax points, so the block of kind k starts at a fixed stride. The
    // loop counts kinds from 0, while the entries of kind start at 1.
    sxyzpt.assign(3 * npmax * nkind, 0.0);
    wghtpt.assign(npmax * nkind, 0.0);
    for (int32_t k = 0; k < nkind; ++k)
      grid::grid_atom(zkind[k], foundation::kBohr, &sxyzpt[3 * npmax * k], &wghtpt[npmax * k], heavy);
    nsmplpt.resize(natom);
    naccmpt.resize(natom);
    // nsmpl_mole returns the total through a 32-bit reference; ngrid is its 64-bit copy and must
    // be set before sxyz, wght and srho are sized.
    int32_t ng = 0;
    grid::nsmpl_mole(natom, foundation::CIVec(Z.data(), natom), foundation::IVec(nsmplpt.data(), natom),
                     foundation::IVec(naccmpt.data(), natom), ng, heavy);
    ngrid = ng;

    // The constructor runs no free-atom calculation, so these densities and orbitals stay zero
    // unless a test fills them.
    rhoatom.assign(kMaxBfAtom * kMaxBfAtom * 2 * nkind, 0.0);
    qmtatom = rhoatom;
    const int64_t n2 = int64_t{nbas} * nbas;
    grad.assign(3 * natom, 0.0);
    shpairflag.assign(int64_t{nshell} * nshell, 0);
    S.assign(n2, 0.0);
    X = T = Vne = S;
    dipint.assign(3 * n2, 0.0);
    gamma.assign(2 * n2, 0.0);
    rho = qmt = vdx = gamma;
    sxyz.assign(3 * ngrid, 0.0);
    wght.assign(ngrid, 0.0);
    srho.assign(8 * ngrid, 0.0);
  }

  integrals::BasisView basis_view() const {
    return integrals::basis_view(nshell, shells.shltyp.data(), sh2a.data(), tp2pp.data(), shells.lmsh.data(),
                                 shells.kcntr.data(), shells.ncart.data(), shells.lmncart.data(),
                                 shells.cfcart.data(), shells.expnt.data(), shells.ccoef.data());
  }

  // What optimize_mole and the host optimisers read; the file names and the
  // job must outlive the set-up.
  scf::OptimizeSetup setup(const std::string& logfile, const std::string& resultfile, double ramlimit,
                           scf::ScfSettings hf, scf::ScfSettings ks, const std::string& jobf, int32_t startflag,
                           const std::string& startfile) const {
    // Has to equal the count used to size tu in the constructor, since the view below takes its
    // extent from it.
    const int64_t nshpair = int64_t{nshell} * (nshell + 1) / 2;
    // The values are matched to fields by position, so swapping neighbours of one type, such as
    // optstep and ks.thresh, would still compile. The job is viewed with length 20, so jobf must
    // already be padded to that, as run does.
    return {foundation::CField(theory.data(), 10), foundation::CField(jobf.data(), 20), resultfile, logfile, startfile,
            natom, nalpha, nbeta, startflag,
            foundation::CIVec(nbfatm.data(), natom), foundation::CIVec(Z.data(), natom), nkind,
            foundation::CIVec(kind.data(), natom), foundation::CIVec(bfoff.data(), natom), nbas, basis_view(),
            foundation::CIMat(a2sh.data(), 2, natom), foundation::CIMat(tu.data(), 2, nshpair),
            foundation::CIMat(pp2tp.data(), 2, nbas), foundation::CIMat(pq2i.data(), nbas, nbas), nopt, maxpts, hf, ks,
            1.0e20, 1.0e-12, 1.0e-6, optstep, ks.thresh, ramlimit,
            scf::CArr4(rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nkind),
            scf::CArr4(qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nkind),
            foundation::CArr3(sxyzpt.data(), 3, grid::kMaxAtomicPoints, nkind),
            foundation::CMat(wghtpt.data(), grid::kMaxAtomicPoints, nkind), foundation::CIVec(nsmplpt.data(), natom),
            foundation::CIVec(naccmpt.data(), natom), ngrid, {}};
  }

  // What they write.
  scf::OptimizeState state() {
    // Nothing is reset here: a further run on the same molecule starts from the geometry that the
    // last one left in xyz.
    const int64_t n = nbas;
    return {foundation::Mat(xyz.data(), 3, natom), foundation::Mat(grad.data(), 3, natom), north,
            foundation::IMat(shpairflag.data(), nshell, nshell), foundation::Mat(S.data(), n, n),
            foundation::Mat(X.data(), n, n), foundation::Mat(T.data(), n, n),
            foundation::Mat(Vne.data(), n, n), foundation::Arr3(dipint.data(), n, n, 3),
            foundation::Mat(sxyz.data(), 3, ngrid), foundation::Vec(wght.data(), ngrid),
            foundation::Mat(srho.data(), 8, ngrid), foundation::Arr3(gamma.data(), n, n, 2),
            foundation::Arr3(rho.data(), n, n, 2), foundation::Arr3(qmt.data(), n, n, 2),
            foundation::Arr3(vdx.data(), n, n, 2), enuc, edmnuc, eele, exc, etot, edmele};
  }

  // Runs one single point; returns E = etot(1) + Enuc in hartree.
  double run(const std::string& logfile, const std::string& resultfile, double ramlimit,
             scf::ScfSettings hf = {60, 0.7, 1.0e-9}, scf::ScfSettings ks = {60, 0.7, 1.0e-9},
             const std::string& job = "energy", int32_t startflag = 0, const std::string& startfile = "") {
    // A named local keeps the padded text alive during the whole optimize_mole call, because setup
    // holds just a view of it. For a restart, startflag is 1 and startfile names the file.
    const std::string jobf = foundation::padded(job, 20);
    end = scf::optimize_mole(setup(logfile, resultfile, ramlimit, hf, ks, jobf, startflag, startfile), state());
    // Read after the call, once optimize_mole has written its results into the members through
    // state.
    return (etot[0] + enuc) / kHartreeEv;
  }
};

// Water at O (0, 0, 0.1173), H (0, +-0.7572, -0.4692) angstrom.
inline Molecule water(const std::string& bas, const std::string& method) {
  // Coordinates go atom by atom in the order of the charges. With oxygen first it becomes kind 1
  // and both hydrogens kind 2; the default multiplicity makes a singlet.
  return Molecule({8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}, bas, method);
}

}  // namespace scf_test
