#include "driver/final_report.hpp"

#include <algorithm>

#include "driver/integral_views.hpp"
#include "driver/property_runs.hpp"
#include "driver/vibration_run.hpp"
#include "output/cube_export.hpp"
#include "output/energy_blocks.hpp"
#include "output/mode_files.hpp"
#include "output/optimisation_blocks.hpp"
#include "output/orbital_tables.hpp"
#include "output/vibration_blocks.hpp"

namespace driver {

using foundation::kBohr;
using foundation::kHartree;

namespace {

// The normal-mode file.  The modes are packed over the real atoms, so with
// ghost atoms the frames show the real atoms alone, with vibvec repacked to
// their 3 Nreal rows and columns.
void write_mode_frames(const Run& r) {
  const std::string_view file = r.names.modes.trimmed();
  std::vector<int32_t> z;
  std::vector<double> xyz;
  for (int32_t a = 0; a < r.natom; ++a)
    if (r.Zatom[a] != 0) {
      z.push_back(r.Zatom[a]);
      xyz.insert(xyz.end(), r.xyzopt.begin() + 3 * a, r.xyzopt.begin() + 3 * a + 3);
    }
  const int64_t n = 3 * static_cast<int64_t>(z.size()), n_all = 3 * static_cast<int64_t>(r.natom);
  if (n == n_all) {
    output::write_xyz(r.linear, r.natom, r.Zatom.data(), r.xyzopt.data(), r.vibeig.data(), r.vibvec.data(), file);
    return;
  }
  std::vector<double> vec(n * n);
  for (int64_t c = 0; c < n; ++c)
    std::copy_n(r.vibvec.begin() + c * n_all, n, vec.begin() + c * n);
  output::write_xyz(r.linear, static_cast<int32_t>(z.size()), z.data(), xyz.data(), r.vibeig.data(), vec.data(),
                    file);
}

// The blocks of a vibration run, and its spectrum and normal-mode files.
void write_vibration_report(const Run& r, std::string_view f) {
  const int32_t N = r.natom;
  if (r.startflag == 1) output::write_load_caution(f);
  output::write_hessian(N, r.hess.data(), f);
  // The modes and their intensities are packed over the real atoms.
  const int32_t nreal = real_atom_count(r);
  const double zpve = output::write_vibration(r.linear, nreal, r.vibeig.data(), r.irint.data(), r.rmact.data(),
                                              r.depol.data(), r.scalefac, kHartree, f);
  // A displaced SCF spoils the Hessian, a field SCF the polarizability
  // derivatives alone.
  const bool displaced = r.hessian_warnings.find(" displaced along ") != std::string::npos;
  output::write_unconverged_scfs(r.hessian_warnings,
                                 displaced ? "the Hesse matrix and the wave numbers, intensities and thermal "
                                             "properties from it"
                                           : "the Raman scattering activities and depolarization ratios above",
                                 f);
  output::write_energy_zpe(r.etot.data(), r.Enuc, zpve, r.eatoms, kHartree, f);
  output::write_vibtemp(r.linear, nreal, r.vibeig.data(), r.scalefac, f);
  output::write_thermal(r.etot[0], r.Enuc, zpve, r.etherm.data(), r.ctherm.data(), r.stherm.data(), r.mtotal,
                        kHartree, f);
  output::write_spectrum(kSpectrumPoints, r.bands.data(), r.names.spectra.trimmed());
  write_mode_frames(r);
}

}  // namespace

void write_final_report(Run& r) {
  const std::string_view f = r.names.result.trimmed();
  const int32_t N = r.natom;
  // A single real atom (ghosts aside) has no rotation.
  const bool molecule = real_atom_count(r) > 1;
  if (molecule)
    output::write_inertia(r.linear, r.sigma, r.mtotal, r.inertia.data(), r.pmoment.data(), r.paxis.data(), f);
  // A dryrun builds no two-electron integrals and runs no SCF cycle: the
  // energy of its start guess lacks the two-electron terms, so no total,
  // binding or Kohn-Sham energy is reported, and its MP2 step was skipped.
  const bool energies = !r.is_job("dryrun");
  const bool mp2 = r.run.theory == "MP2" && energies;
  if (mp2) output::write_energy_mp2(r.Emp2, kHartree, f);
  if (r.functional) {
    output::write_numbers_ks(r.ngrid, r.nelgrid.data(), f);
    if (energies) output::write_energy_ks(r.eele.data(), r.exc.data(), kHartree, f);
  }
  if (energies) {
    output::write_energy_mol(r.etot.data(), r.Enuc, r.eatoms, kHartree, f);
    output::write_unconverged_scfs(r.atom_warnings, "the free-atom energies, every Edif and the BSSE", f);
  }
  if (energies && N > 1 && counterpoise_asked(r.run.propmask)) {
    output::write_bsse(r.eatoms, r.eatoms_cp, kHartree, f);
    output::write_energy_dif(r.etot.data(), r.Enuc, r.eatoms_cp, kHartree, f);
    output::write_unconverged_scfs(r.counterpoise_warnings, "the BSSE and every Edif after the BSSE correction", f);
  }
  if (N > 1) output::write_transition(N, r.Zbasis.data(), f);
  if (mp2) output::write_mp2_caution(f);
  output::write_grad_wtot(N, r.grad.data(), r.run.job.view(), f);
  output::write_edm(r.edmele.data(), r.edmnuc.data(), kBohr, f);
  output::write_eqm(r.eqm.data(), kBohr, f);
  if (polarizability_asked(r.run.propmask)) {
    output::write_polariz(r.polar.data(), f);
    output::write_unconverged_scfs(r.polar_warnings, "the polarizability tensor above", f);
  }
  output::write_population(N, r.Zatom.data(), r.qmulliken.data(), r.qlowdin.data(), f);
  if (r.open_shell()) {
    output::write_spincontami(r.s2, r.s2exact, f);
    output::write_spindensity(N, r.Zatom.data(), r.spinnuc.data(), kBohr, f);
  }
  if (r.vibrated) write_vibration_report(r, f);
  if (!molecule && r.is_job("vibration")) output::write_atom_no_modes(f);
  output::write_levels(r.run.nalpha, r.nbas, r.eorb.data(), f);
  output::write_waves(r.run.nalpha, N, r.nbfatm.data(), r.nbas, r.bfoff.data(), r.corb.data(), f);
  output::write_coordinates(N, r.Zbasis.data(), r.xyzopt.data(), r.run.job.view(), f);
}

void export_cubes(const Run& r) {
  const int64_t n = r.nbas;
  output::CubeMolecule m;
  m.Zatom = foundation::CIVec(r.Zatom.data(), r.natom);
  m.xyz = foundation::CMat(r.xyzopt.data(), 3, r.natom);
  m.nbas = n;
  m.b = basis_of(r);
  output::ShellPairs pairs;
  pairs.NofShPair = r.NofShPair;
  pairs.shpairlist = foundation::CIVec(r.shpairlist.data(), r.nshellpair);
  pairs.tu = foundation::CIMat(r.tu.data(), 2, r.nshellpair);
  output::cube_export(r.run.cubemask, r.run.norbcube, r.run.norbskip, r.params.npcube, r.names.orbitals.data(),
                      r.names.densities.data(), r.names.potentials.data(), m, pairs, r.params.ovlpcut,
                      foundation::CMat(r.S.data(), n, n), foundation::CArr3(r.rho.data(), n, n, 2),
                      foundation::CMat(r.eorb.data(), n, 2), foundation::CArr3(r.corb.data(), n, n, 2), kBohr);
}

}  // namespace driver
