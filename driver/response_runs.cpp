/*
 * Runs the steps that build on a finished SCF: the polarizability tensor, the counterpoise
 * energies and the TDA or RPA excited states. Each one gathers views of the run's arrays into the
 * input of a solver and puts the outcome back into the run, from which the report is later
 * written. The first two work with stored or direct integrals. The excited states need the stored
 * ones and come in two stages: plan_excited_states fixes the window and decides whether memory
 * suffices, and run_excited_states relies on the sizes it left in the run.
 */
#include "driver/response_runs.hpp"

#include <algorithm>
#include <string>

#include "driver/integral_views.hpp"
#include "foundation/memory.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/stop.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/warning_lines.hpp"
#include "output/optimisation_blocks.hpp"
#include "response/excited_solvers.hpp"
#include "response/excited_window.hpp"
#include "response/polarizability.hpp"
#include "response/uvvisi.hpp"
#include "scf/counterpoise.hpp"

namespace driver {

using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

// The solver writes straight into r.polar through a 3 x 3 view, and the integrals come from
// whichever set the in-core flag selected. Both the Hartree-Fock and the Kohn-Sham molecule limits
// are passed, whatever the method.
void run_polarizability(Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg) {
  foundation::timestamp("Polarizability calculation start.");
  const IntegralViews v(r, vint, vjdg);
  // Without a functional the grid length is 0, so the grid views below cover no points, and vdx is
  // replaced by an empty view.
  const int64_t n = r.nbas, ngrid = r.functional ? r.ngrid : 0;
  const auto& p = r.params;
  const auto& b = v.basis;
  const response::PolarizeInput in{
      foundation::CField(r.run.theory.c, 10),
      p.maxiter[foundation::kHfMole], p.maxiter[foundation::kKsMole],
      p.ratio[foundation::kHfMole], p.thresh[foundation::kHfMole],
      p.ratio[foundation::kKsMole], p.thresh[foundation::kKsMole],
      v.stored ? &*v.stored : nullptr, v.direct ? &*v.direct : nullptr, p.drctcut,
      {CMat(r.xyzopt.data(), 3, r.natom), r.nbas, r.nshell, b.shltyp, b.sh2a, b.tp2pp, b.lmsh, b.kcntr, b.expnt,
       b.ccoef},
      ngrid, CMat(r.sxyz.data(), 3, ngrid), foundation::CVec(r.wght.data(), ngrid),
      CIMat(r.shpairflag.data(), r.nshell, r.nshell), CIMat(r.pp2tp.data(), 2, n),
      CMat(r.S.data(), n, n), CMat(r.T.data(), n, n), CMat(r.Vne.data(), n, n), r.north,
      CMat(r.X.data(), n, n), CArr3(r.dipint.data(), n, n, 3), CArr3(r.gamma.data(), n, n, 2),
      CArr3(r.rho.data(), n, n, 2), CArr3(r.qmt.data(), n, n, 2),
      r.functional ? CArr3(r.vdx.data(), n, n, 2) : CArr3(),
      r.run.nalpha, r.run.nbeta, CMat(r.eorb.data(), n, 2), CArr3(r.corb.data(), n, n, 2), p.ramlimit,
      &r.sphere_frame};
  const foundation::Mat polar(r.polar.data(), 3, 3);
  // The collector has to exist before the solver is called, since its lines are read right
  // afterwards and end up below the tensor in the result file.
  const foundation::LineCollector warnings(true);  // for the result file
  response::polarize(in, polar);
  r.polar_warnings = warnings.lines();
  // The adjustment for a single atom works in place on the tensor just computed, so it has to
  // follow polarize.
  if (r.natom == 1) foundation::atom_tensor(polar);
}

// Fills r.eatoms_cp, from which the report derives the BSSE and the corrected binding energies.
// The caller skips it for a single atom.
void run_counterpoise(Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg) {
  foundation::timestamp("Counterpoise calculation start.");
  const IntegralViews v(r, vint, vjdg);
  const int64_t n = r.nbas, N = r.natom, ngrid = r.functional ? r.ngrid : 0;
  const auto& p = r.params;
  // The SCF settings here are the atom entries of the parameter set, where the polarizability
  // takes the molecule entries.
  const scf::CounterpoiseInput in{
      foundation::CField(r.run.theory.c, 10),
      {p.maxiter[foundation::kHfAtom], p.ratio[foundation::kHfAtom], p.thresh[foundation::kHfAtom]},
      {p.maxiter[foundation::kKsAtom], p.ratio[foundation::kKsAtom], p.thresh[foundation::kKsAtom]},
      r.natom,
      CIVec(r.nbfatm.data(), N), CIVec(r.Zatom.data(), N), CIVec(r.kind.data(), N), CIVec(r.bfoff.data(), N),
      CMat(r.xyzopt.data(), 3, N),
      scf::CArr4(r.rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, r.nkind),
      scf::CArr4(r.qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, r.nkind),
      v.basis, CIMat(r.pp2tp.data(), 2, n), v.source(r),
      CIMat(r.shpairflag.data(), r.nshell, r.nshell), ngrid, CMat(r.sxyz.data(), 3, ngrid),
      foundation::CVec(r.wght.data(), ngrid),
      CMat(r.S.data(), n, n), CMat(r.T.data(), n, n), r.north, CMat(r.X.data(), n, n), p.ramlimit};
  const foundation::LineCollector warnings(true);  // for the result file
  r.eatoms_cp = scf::counterpoise(in);
  r.counterpoise_warnings = warnings.lines();
}

// Returns whether the excitations will run and keeps the same answer in r.excite_due. On true the
// caller must keep the stored integrals alive; on false the result file gets a note on the memory
// and the integrals are dropped.
bool plan_excited_states(Run& r) {
  foundation::timestamp("Electronic excited states by " + std::string(r.run.theory.trimmed()) + " start.");
  // Only the first nbas orbital energies, the first of the two spin columns, enter the window,
  // along with nalpha and the number of independent functions, north.
  const response::Window w =
      response::excitation_window(foundation::CVec(r.eorb.data(), r.nbas), r.run.nalpha, r.north);
  r.Ncore = w.Ncore;
  r.Nocc = w.Nocc;
  r.Nvir = w.Nvir;
  // Ndim counts the pairs of an occupied orbital inside the window and a virtual one: Ncore = 2,
  // Nocc = 5 and Nvir = 8 give (5 - 2) * 8 = 24.
  r.Ndim = (r.Nocc - r.Ncore) * r.Nvir;
  r.excite_due = foundation::rparam01(r.NofPair, r.Ndim, r.params.ramlimit);
  if (!r.excite_due)
    output::write_insuffcientram_rpa(r.run.theory.trimmed(), r.NofPair, r.Ndim, r.names.result.trimmed());
  return r.excite_due;
}

// Needs the window from plan_excited_states and the stored integrals that run_properties handed
// back.
void run_excited_states(Run& r, const foundation::LargeVector& vint) {
  const std::string method(r.run.theory.trimmed());
  if (r.Nvir < 1)
    foundation::stop(" The excitation window of " + method + " is empty: the basis set leaves no virtual orbital.");
  // The clamp keeps a negative Ndim from turning into a huge unsigned size in the assigns. Each
  // excitation takes a record of 5 numbers, so Ndim = 24 makes 120 per spin.
  const int64_t n = r.nbas, d = std::max(r.Ndim, 0);
  r.extros1.assign(5 * d, 0.0);
  r.extros3.assign(5 * d, 0.0);
  r.uvvisi.assign(3 * kUvPoints, 0.0);
  // Whatever is not "RPA" counts as TDA, which holds because run_properties plans excited states
  // for these two methods alone.
  const response::Method m = method == "RPA" ? response::Method::rpa : response::Method::tda;
  // Solves one spin case into the given records. An empty string means success, otherwise it is
  // the instability message. Only the first spin block of corb is viewed, in line with the
  // energies used for the window.
  const auto excite = [&](response::Spin spin, std::vector<double>& records) {
    return response::excite_unless_unstable(m, spin, stored_set(r, vint), CArr3(r.dipint.data(), n, n, 3),
                                            CMat(r.eorb.data(), n, 2), CMat(r.corb.data(), n, n),
                                            {r.Ncore, r.Nocc, r.Nvir}, foundation::Mat(records.data(), 5, d));
  };
  // A reference unstable toward singlets is no minimum even of the closed
  // shell: nothing of it is written.  One unstable only toward triplets (an
  // unrestricted state lies lower) keeps its sound singlets: they and the
  // spectrum are written, and then the run stops on the triplets' message.
  if (const std::string unstable = excite(response::Spin::singlet, r.extros1); !unstable.empty())
    foundation::stop(unstable);
  const std::string unstable_triplets = excite(response::Spin::triplet, r.extros3);
  // The spectrum is built from the singlet records alone, so unstable triplets do not affect it.
  response::uvvisi_spect(r.Ndim, CMat(r.extros1.data(), 5, d), kUvPoints, 10.0, 800.0,
                         foundation::Mat(r.uvvisi.data(), 3, kUvPoints));
  const std::string_view file = r.names.excited.trimmed();
  response::write_excite(r.Ncore, r.Nocc, r.Nvir, CMat(r.extros1.data(), 5, d), CMat(r.extros3.data(), 5, d), file,
                         unstable_triplets);
  response::write_uvvisi(r.Ndim, kUvPoints, CMat(r.uvvisi.data(), 3, kUvPoints), file);
  if (!unstable_triplets.empty()) foundation::stop(unstable_triplets);
}

}  // namespace driver
