/*
 * Takes a run with a converged geometry through its vibration analysis. run_vibration sizes the
 * result arrays in Run, has the Hessian and the dipole and polarizability derivatives written into
 * them, then passes them to analyse_vibrations for modes, intensities, spectrum and
 * thermochemistry. The steps exchange data through Run, mostly as column-major views that own
 * nothing, so the arrays must not be resized while a view of them is in use. The scale factor has
 * to be set before the analysis reads it.
 */
#include "driver/vibration_run.hpp"

#include <algorithm>
#include <string>

#include "driver/integral_views.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/warning_lines.hpp"
#include "vibration/intensities.hpp"
#include "vibration/molecule_hessian.hpp"
#include "vibration/normal_modes.hpp"
#include "vibration/scale_factors.hpp"
#include "vibration/thermochemistry.hpp"

namespace driver {

using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

namespace {

// Sizes the Hessian, derivative and mode arrays (zeroed) and the spectrum.
void allocate_vibration(Run& r) {
  // Widened before multiplying, so the products below are formed in size_t. Three atoms give n3 =
  // 9: 81 Hessian elements, 27 dipole derivatives and 81 polarizability derivatives.
  const size_t n3 = 3 * static_cast<size_t>(r.natom);
  r.hess.assign(n3 * n3, 0.0);
  r.dmu.assign(n3 * 3, 0.0);
  r.dalpha.assign(n3 * 9, 0.0);
  r.vibeig.assign(n3, 0.0);
  r.vibvec.assign(n3 * n3, 0.0);
  r.irint.assign(n3, 0.0);
  r.rmact.assign(n3, 0.0);
  r.depol.assign(n3, 0.0);
  // Five values per spectrum point, stored together because the array is later viewed as (5,
  // kSpectrumPoints) in column-major order.
  r.bands.assign(5 * static_cast<size_t>(kSpectrumPoints), 0.0);
}

// Imaginary modes among the vibrational ones (7..3N, linear 6..3N).
int32_t count_imaginary_modes(int32_t linear, const std::vector<double>& vibeig) {
  int32_t count = 0;
  // Skips by position, not by size, so the translations and rotations must come first in vibeig. A
  // linear triatomic has 9 entries and checks indices 5 to 8, its four vibrations. An imaginary
  // mode is held as a negative value.
  for (size_t i = linear == 1 ? 5 : 6; i < vibeig.size(); ++i)
    if (vibeig[i] < 0.0) ++count;
  return count;
}

// From r.hess, r.dmu and r.dalpha: modes, intensities, spectrum and
// thermochemistry.
void analyse_vibrations(Run& r) {
  const int64_t N = r.natom, n3 = 3 * N;
  const CVec matom(r.matom.data(), N);
  // r.linear goes in as an argument and is then replaced by the returned value, which the
  // spectrum, the thermal sums and the mode count below use. This call must come first, since it
  // fills the vibeig and vibvec they read.
  r.linear = vibration::normal_modes(foundation::CIVec(r.Zatom.data(), N), matom, CMat(r.xyzopt.data(), 3, N),
                                     r.linear, CMat(r.hess.data(), n3, n3), Vec(r.vibeig.data(), n3),
                                     Mat(r.vibvec.data(), n3, n3));
  const CMat vibvec(r.vibvec.data(), n3, n3);
  vibration::irintensity(matom, foundation::kBohr, CMat(r.dmu.data(), n3, 3), vibvec, Vec(r.irint.data(), n3));
  vibration::rmintensity(matom, CMat(r.dalpha.data(), n3, 9), vibvec, Vec(r.rmact.data(), n3),
                         Vec(r.depol.data(), n3));
  const CVec vibeig(r.vibeig.data(), n3);
  // The limits 0.0 and 4500.0 belong with kSpectrumPoints: 4501 points span 4500 intervals, hence
  // a step of 1. Change them together. The frequencies are passed unscaled, with the factor beside
  // them.
  vibration::spectrum(r.linear, vibeig, CVec(r.irint.data(), n3), CVec(r.rmact.data(), n3), r.scalefac,
                      kSpectrumPoints, 0.0, 4500.0, Mat(r.bands.data(), 5, kSpectrumPoints));
  vibration::thermalenergy(r.linear, vibeig, r.scalefac, Vec(r.etherm.data(), 4), Vec(r.ctherm.data(), 4));
  vibration::entropy(r.linear, r.sigma, r.mtotal, CVec(r.pmoment.data(), 3), vibeig, r.scalefac,
                     Vec(r.stherm.data(), 3));
  // Imaginary modes are left out of the spectrum, the thermal sums and the
  // zero-point energy: say how many there are.
  foundation::timestamp("Imaginary modes: " + std::to_string(count_imaginary_modes(r.linear, r.vibeig)));
  // Set last, so it marks a completed analysis; the early return in run_vibration leaves it
  // untouched.
  r.vibrated = true;
}

// The Hessian job of the final geometry on the run's own arrays: the stored
// integrals when they are in core, else integral-direct builds; the grid and
// the functional for a theory outside the Hartree-Fock family.
vibration::HessianJob hessian_job(const Run& r, const foundation::LargeVector& vint) {
  const foundation::KsParameters& p = r.params;
  using foundation::kHfMole;
  using foundation::kKsMole;
  const int64_t N = r.natom, n = r.nbas;
  const bool stored = r.incore == 1;
  const vibration::HessianMethod method = vibration::hessian_method(r.run.theory.view());
  // Stays empty, with null views, unless the method is Kohn-Sham.
  secondderiv::KohnShamSetup ks{};
  if (method == vibration::HessianMethod::kohn_sham)
    ks = {p.maxiter[kKsMole],
          p.ratio[kKsMole],
          p.thresh[kKsMole],
          r.run.theory.c,
          CIMat(r.a2sh.data(), 2, N),
          CIMat(r.pp2tp.data(), 2, n),
          foundation::CArr3(r.sxyzpt.data(), 3, r.npmax, r.nkind),
          CMat(r.wghtpt.data(), r.npmax, r.nkind),
          CIVec(r.nsmplpt.data(), N),
          CIVec(r.naccmpt.data(), N),
          std::max(r.ngrid, 0)};
  const scf::ShellPairs pairs = shell_pairs_of(r);
  const integrals::BasisView basis = basis_of(r);
  const CMat xyz(r.xyzopt.data(), 3, N);
  const CArr3 rho(r.rho.data(), n, n, 2), qmt(r.qmt.data(), n, n, 2);
  const CIVec Zatom(r.Zatom.data(), N);
  // A view-based description of the run: r must outlive the job and keep its arrays in place. With
  // stored integrals the direct cutoff is passed as 0.0 instead of p.drctcut.
  vibration::HessianJob job{
      method,
      stored ? secondderiv::IntegralMode::stored : secondderiv::IntegralMode::direct,
      {r.run.propmask,
       p.maxiter[kHfMole],
       p.ratio[kHfMole],
       p.thresh[kHfMole],
       p.ovlpcut,
       stored ? 0.0 : p.drctcut,
       p.dependcut,
       r.natom,
       CIVec(r.nbfatm.data(), N),
       Zatom,
       CIVec(r.kind.data(), N),
       CIVec(r.bfoff.data(), N),
       scf::CArr4(r.rhoatom.data(), kMaxBfAtom, kMaxBfAtom, 2, r.nkind),
       scf::CArr4(r.qmtatom.data(), kMaxBfAtom, kMaxBfAtom, 2, r.nkind),
       r.run.nalpha,
       r.run.nbeta,
       r.nbas,
       basis,
       pairs.tu,
       pairs.pq2i,
       ks},
      {r.natom, Zatom, {pairs, basis, xyz}, rho, qmt},
      std::nullopt};
  job.setup.ramlimit = p.ramlimit;
  job.setup.axes = &r.sphere_frame;
  // Needs both conditions: a stored Kohn-Sham run still gets the stored mode above but leaves
  // stored_hf empty. Only this branch hands vint to the job.
  if (stored && method == vibration::HessianMethod::hartree_fock)
    job.stored_hf = vibration::StoredHartreeFock{
        {r.natom, Zatom, xyz, basis, stored_set(r, vint), r.run.nalpha, r.run.nbeta, CArr3(r.dipint.data(), n, n, 3),
         CMat(r.S.data(), n, n), rho, CMat(r.eorb.data(), n, 2), CArr3(r.corb.data(), n, n, 2)},
        r.north,
        CMat(r.X.data(), n, n),
        CMat(r.T.data(), n, n),
        CMat(r.Vne.data(), n, n),
        CArr3(r.gamma.data(), n, n, 2)};
  return job;
}

}  // namespace

int32_t real_atom_count(const Run& r) {
  // Atoms 8, 1, 1 and a ghost 0 count as 3.
  return static_cast<int32_t>(std::count_if(r.Zatom.begin(), r.Zatom.end(), [](int32_t z) { return z != 0; }));
}

void run_vibration(Run& r, const foundation::LargeVector& vint) {
  // One real atom (beside ghosts) has no rotation and no vibration.
  if (real_atom_count(r) < 2) return;
  foundation::timestamp("Vibration analysis start.");
  // Must precede the views taken below, because assign may move the storage. The zero fill also
  // means that derivatives left unwritten read as zero.
  allocate_vibration(r);
  r.scalefac = vibration::anharmonic(r.run.theory.view(), r.run.BasName.view());
  const int64_t n3 = 3 * int64_t{r.natom};
  {
    // The result file names the SCFs that stopped short (see write_final_report).
    const foundation::LineCollector warnings(true);
    // The job is a temporary that lives until this call returns; the results go straight into the
    // arrays of r.
    vibration::molecule_hessian(hessian_job(r, vint), {Mat(r.hess.data(), n3, n3), Mat(r.dmu.data(), n3, 3),
                                                      Mat(r.dalpha.data(), n3, 9)});
    // Taken while the collector still exists; the enclosing block keeps the later analysis out of
    // its scope.
    r.hessian_warnings = warnings.lines();
  }
  analyse_vibrations(r);
  foundation::timestamp("Vibration analysis ok.");
}

}  // namespace driver
