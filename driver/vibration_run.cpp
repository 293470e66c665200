#include "driver/vibration_run.hpp"

#include <algorithm>
#include <string>

#include "foundation/timestamp.hpp"
#include "vibration/hessian.h"
#include "vibration/intensities.hpp"
#include "vibration/normal_modes.hpp"
#include "vibration/scale_factors.hpp"
#include "vibration/thermochemistry.hpp"

namespace driver {

using foundation::CMat;
using foundation::CVec;
using foundation::Mat;
using foundation::Vec;

namespace {

// Sizes the Hessian, derivative and mode arrays (zeroed) and the spectrum.
void allocate_vibration(Run& r) {
  const size_t n3 = 3 * static_cast<size_t>(r.natom);
  r.hess.assign(n3 * n3, 0.0);
  r.dmu.assign(n3 * 3, 0.0);
  r.dalpha.assign(n3 * 9, 0.0);
  r.vibeig.assign(n3, 0.0);
  r.vibvec.assign(n3 * n3, 0.0);
  r.irint.assign(n3, 0.0);
  r.rmact.assign(n3, 0.0);
  r.depol.assign(n3, 0.0);
  r.spect.assign(5 * static_cast<size_t>(kSpectrumPoints), 0.0);
}

// Imaginary modes among the vibrational ones (7..3N, linear 6..3N).
int32_t count_imaginary_modes(int32_t linear, const std::vector<double>& vibeig) {
  int32_t count = 0;
  for (size_t i = linear == 1 ? 5 : 6; i < vibeig.size(); ++i)
    if (vibeig[i] < 0.0) ++count;
  return count;
}

// From r.hess, r.dmu and r.dalpha: modes, intensities, spectrum and
// thermochemistry.
void analyse_vibrations(Run& r) {
  const int64_t N = r.natom, n3 = 3 * N;
  const CVec matom(r.matom.data(), N);
  vibration::normal_modes(foundation::CIVec(r.Zatom.data(), N), matom, CMat(r.xyzopt.data(), 3, N), r.linear,
                          CMat(r.hess.data(), n3, n3), Vec(r.vibeig.data(), n3), Mat(r.vibvec.data(), n3, n3));
  const CMat vibvec(r.vibvec.data(), n3, n3);
  vibration::irintensity(matom, foundation::kBohr, CMat(r.dmu.data(), n3, 3), vibvec, Vec(r.irint.data(), n3));
  vibration::rmintensity(matom, CMat(r.dalpha.data(), n3, 9), vibvec, Vec(r.rmact.data(), n3),
                         Vec(r.depol.data(), n3));
  const CVec vibeig(r.vibeig.data(), n3);
  vibration::spectrum(r.linear, vibeig, CVec(r.irint.data(), n3), CVec(r.rmact.data(), n3), r.scalefac,
                      kSpectrumPoints, 0.0, 4500.0, Mat(r.spect.data(), 5, kSpectrumPoints));
  vibration::thermalenergy(r.linear, vibeig, r.scalefac, Vec(r.etherm.data(), 4), Vec(r.ctherm.data(), 4));
  vibration::entropy(r.linear, r.sigma, r.mtotal, CVec(r.pmoment.data(), 3), vibeig, r.scalefac,
                     Vec(r.stherm.data(), 3));
  // Imaginary modes are left out of the spectrum, the thermal sums and the
  // zero-point energy: say how many there are.
  foundation::timestamp("Imaginary modes: " + std::to_string(count_imaginary_modes(r.linear, r.vibeig)));
  r.vibrated = true;
}

// The Hessian, dipole and polarizability derivatives of the final geometry:
// with the stored integrals when they are in core, else integral-direct.
// The grid arrays are absent for the Hartree-Fock family (null pointers).
void compute_hessian(Run& r, const foundation::LargeVector& vint) {
  const foundation::KsParameters& p = r.params;
  using foundation::kHfMole;
  using foundation::kKsMole;
  const int32_t maxbfatom = kMaxBfAtom, npmax = kNpMax;
  const auto& sh = r.shells;
  if (r.incore == 1) {
    hessian_mole(r.run.theory.c, &r.run.propmask, &p.maxiter[kHfMole], &p.ratio[kHfMole], &p.thresh[kHfMole],
                 &p.maxiter[kKsMole], &p.ratio[kKsMole], &p.thresh[kKsMole], &p.ovlpcut, &p.dependcut, &maxbfatom,
                 &r.natom, r.nbfatm.data(), r.Zatom.data(), r.xyzopt.data(), &r.nkind, r.kind.data(), r.bfoff.data(),
                 r.rhoatom.data(), r.qmtatom.data(), &r.run.nalpha, &r.run.nbeta, &r.nbas, &r.north, &r.NofPair,
                 r.a2sh.data(), &r.nshell, sh.shltyp.data(), r.sh2a.data(), &r.NofShPair, r.shpairlist.data(),
                 r.tu.data(), r.tp2pp.data(), r.pp2tp.data(), r.pq2i.data(), r.bapairmap.data(), sh.lmsh.data(),
                 sh.kcntr.data(), sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(),
                 sh.ccoef.data(), &npmax, r.sxyzpt.data(), r.wghtpt.data(), r.nsmplpt.data(), r.naccmpt.data(),
                 &r.ngrid, r.X.data(), r.S.data(), r.T.data(), r.Vne.data(), r.dipint.data(), vint.data(),
                 r.gamma.data(), r.rho.data(), r.qmt.data(), r.eorb.data(), r.corb.data(), r.hess.data(),
                 r.dmu.data(), r.dalpha.data());
  } else {
    hessian_direct_mole(r.run.theory.c, &r.run.propmask, &p.maxiter[kHfMole], &p.ratio[kHfMole],
                        &p.thresh[kHfMole], &p.maxiter[kKsMole], &p.ratio[kKsMole], &p.thresh[kKsMole], &p.ovlpcut,
                        &p.drctcut, &p.dependcut, &maxbfatom, &r.natom, r.nbfatm.data(), r.Zatom.data(),
                        r.xyzopt.data(), &r.nkind, r.kind.data(), r.bfoff.data(), r.rhoatom.data(),
                        r.qmtatom.data(), &r.run.nalpha, &r.run.nbeta, &r.nbas, r.a2sh.data(), &r.nshell,
                        sh.shltyp.data(), r.sh2a.data(), &r.NofShPair, r.shpairlist.data(), r.tu.data(),
                        r.tp2pp.data(), r.pp2tp.data(), r.pq2i.data(), sh.lmsh.data(), sh.kcntr.data(),
                        sh.ncart.data(), sh.lmncart.data(), sh.cfcart.data(), sh.expnt.data(), sh.ccoef.data(),
                        &npmax, r.sxyzpt.data(), r.wghtpt.data(), r.nsmplpt.data(), r.naccmpt.data(), &r.ngrid,
                        r.rho.data(), r.qmt.data(), r.hess.data(), r.dmu.data(), r.dalpha.data());
  }
}

}  // namespace

int32_t real_atom_count(const Run& r) {
  return static_cast<int32_t>(std::count_if(r.Zatom.begin(), r.Zatom.end(), [](int32_t z) { return z != 0; }));
}

void run_vibration(Run& r, const foundation::LargeVector& vint) {
  // One real atom (beside ghosts) has no rotation and no vibration.
  if (real_atom_count(r) < 2) return;
  foundation::timestamp("Vibration analysis start.");
  allocate_vibration(r);
  r.scalefac = vibration::anharmonic(r.run.theory.view(), r.run.BasName.view());
  compute_hessian(r, vint);
  analyse_vibrations(r);
  foundation::timestamp("Vibration analysis ok.");
}

}  // namespace driver
