/*
 * Hands the Run's arrays to the SCF engine as views on storage the Run keeps, first for the free
 * atoms and later for the molecule. The atomic blocks rhoatom and qmtatom filled by the first call
 * are read-only input of the second, so in a run of more than one atom the free atoms go first.
 * Each view states its shape by hand, so the vectors must already have the sizes that
 * set_up_molecule and set_up_basis give them.
 */
#include "driver/scf_stage.hpp"

#include "driver/integral_views.hpp"
#include "foundation/warning_lines.hpp"
#include "scf/atoms.hpp"
#include "scf/optimize_mole.hpp"

namespace driver {

using foundation::CIMat;
using foundation::CIVec;

// Results come back at two levels: rhoatom and qmtatom hold one block per element kind, eatom one
// value per atom, and r.kind ties the two together. With two kinds each block array holds 39 * 39
// * 2 * 2 = 6084 doubles.
void run_free_atoms(Run& r) {
  const int32_t N = r.natom;
  const auto& p = r.params;
  const scf::AtomsInput in{foundation::CField(r.run.theory.c, 10),
                           foundation::CField(r.run.BasName.c, 20),
                           r.names.result.trimmed(),
                           N,
                           CIVec(r.Zatom.data(), N),
                           CIVec(r.kind.data(), N),
                           {p.maxiter[foundation::kHfAtom], p.ratio[foundation::kHfAtom], p.thresh[foundation::kHfAtom]},
                           {p.maxiter[foundation::kKsAtom], p.ratio[foundation::kKsAtom], p.thresh[foundation::kKsAtom]},
                           p.dependcut,
                           foundation::kBohr,
                           foundation::kHartree,
                           p.ramlimit,
                           true};
  const int64_t nk = r.nkind;
  // The collector is made before the call, so that the lines raised during it can be read back
  // just after.
  const foundation::LineCollector warnings(true);  // for the result file
  r.eatoms = scf::atoms(in, scf::Arr4(r.rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nk),
                        scf::Arr4(r.qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nk), foundation::Vec(r.eatom.data(), N));
  r.atom_warnings = warnings.lines();
}

// Packs the input and output views, runs the search and then brings the stored sphere frame and
// the grid in line with the last geometry. On entry xyzopt holds the start geometry that
// set_up_basis copied from xyz.
scf::SearchEnd run_optimize_mole(Run& r) {
  const int32_t N = r.natom;
  const int64_t n = r.nbas, ng = r.ngrid, nk = r.nkind;
  const auto& p = r.params;
  // Grid arrays exist for functionals only; the Hartree-Fock family passes
  // empty views.
  const double* no_grid = nullptr;
  // Passed below by address and used again after the call, so it must stay alive until the end of
  // this function.
  const grid::FrameSource frames{N, CIVec(r.Zatom.data(), N), CIVec(r.Zbasis.data(), N), r.sphere_frame};
  // The values are matched to members by position. Neighbours of one type, such as linestep and
  // convergence, would swap without a compile error, so a new member needs its value at the same
  // place here.
  const scf::OptimizeSetup in{
      foundation::CField(r.run.theory.c, 10),
      foundation::CField(r.run.job.c, 20),
      r.names.result.trimmed(),
      r.names.log.trimmed(),
      r.run.startfile.trimmed(),
      N,
      r.run.nalpha,
      r.run.nbeta,
      r.startflag,
      CIVec(r.nbfatm.data(), N),
      CIVec(r.Zatom.data(), N),
      r.nkind,
      CIVec(r.kind.data(), N),
      CIVec(r.bfoff.data(), N),
      r.nbas,
      basis_of(r),
      CIMat(r.a2sh.data(), 2, N),
      CIMat(r.tu.data(), 2, r.nshellpair),
      CIMat(r.pp2tp.data(), 2, n),
      CIMat(r.pq2i.data(), n, n),
      r.ngeom,
      kMaxPts,
      {p.maxiter[foundation::kHfMole], p.ratio[foundation::kHfMole], p.thresh[foundation::kHfMole]},
      {p.maxiter[foundation::kKsMole], p.ratio[foundation::kKsMole], p.thresh[foundation::kKsMole]},
      p.ovlpcut,
      p.drctcut,
      p.dependcut,
      r.linestep,
      r.convergence,
      p.ramlimit,
      scf::CArr4(r.rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nk),
      scf::CArr4(r.qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, nk),
      foundation::CArr3(r.functional ? r.sxyzpt.data() : no_grid, 3, r.npmax, nk),
      foundation::CMat(r.functional ? r.wghtpt.data() : no_grid, r.npmax, nk),
      CIVec(r.functional ? r.nsmplpt.data() : nullptr, N),
      CIVec(r.functional ? r.naccmpt.data() : nullptr, N),
      ng,
      r.names.restart.trimmed(),
      nullptr,
      &frames,
      true,
      true};
  // The output views need a pointer to non-const data, hence a second null pointer. In the
  // Hartree-Fock family ng is 0, but the vdx view keeps its n by n by 2 shape over null, so it
  // must not be indexed there.
  double* no_grid_out = nullptr;
  const scf::OptimizeState out{
      foundation::Mat(r.xyzopt.data(), 3, N),
      foundation::Mat(r.grad.data(), 3, N),
      r.north,
      foundation::IMat(r.shpairflag.data(), r.nshell, r.nshell),
      foundation::Mat(r.S.data(), n, n),
      foundation::Mat(r.X.data(), n, n),
      foundation::Mat(r.T.data(), n, n),
      foundation::Mat(r.Vne.data(), n, n),
      foundation::Arr3(r.dipint.data(), n, n, 3),
      foundation::Mat(r.functional ? r.sxyz.data() : no_grid_out, 3, ng),
      foundation::Vec(r.functional ? r.wght.data() : no_grid_out, ng),
      foundation::Mat(r.functional ? r.srho.data() : no_grid_out, 8, ng),
      foundation::Arr3(r.gamma.data(), n, n, 2),
      foundation::Arr3(r.rho.data(), n, n, 2),
      foundation::Arr3(r.qmt.data(), n, n, 2),
      foundation::Arr3(r.functional ? r.vdx.data() : no_grid_out, n, n, 2),
      r.Enuc,
      r.edmnuc.data(),
      r.eele.data(),
      r.exc.data(),
      r.etot.data(),
      r.edmele.data(),
      &r.startflag};
  const scf::SearchEnd end = scf::optimize_mole(in, out);
  // What follows (the Hessian's displaced runs among it) keeps the grid of
  // the last geometry, laid in that geometry's frame.
  const grid::SphereFrame last = frames.at(foundation::CMat(r.xyzopt.data(), 3, N));
  // The points still lie in the old frame, which lay_again needs beside the new one, so
  // r.sphere_frame may be overwritten only after this block. Hartree-Fock runs have no grid to
  // turn but still record the frame.
  if (r.functional && last != r.sphere_frame) {
    // The blocks of all kinds are seen as one matrix of three rows: npmax = 1000 and two kinds
    // give 2000 columns. Source and target are the same storage.
    const foundation::Mat laid(r.sxyzpt.data(), 3, static_cast<int64_t>(r.npmax) * nk);
    grid::lay_again(r.sphere_frame, last, foundation::CMat(laid.data(), 3, laid.extent(2)), laid);
  }
  r.sphere_frame = last;
  return end;
}

}  // namespace driver
