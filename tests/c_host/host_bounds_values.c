/* A C host of libruzevod.so passing counts and values outside the range
   where a procedure's result is defined, with arrays of exactly the sizes the
   counts state, each ending at a page that can be neither read nor written:
   the rotational symmetry number, the points of a spectrum (UV-visible or
   vibrational, the refusal naming the exported procedure), a centre of mass
   without atoms, a weighted sum or a density profile of a negative length,
   the nuclear potential without its atom count and the cube-file capacity of
   the input readers.  Each must end the host (run here in a child process)
   with status 1 and a message naming the argument before anything is written,
   where it returned an infinite, NaN or wrong result; the same calls at the
   edge of the range must still return their values.
   usage: host_bounds_values <path of libruzevod.so> <test data directory> */
#include "host_guarded.h"

#define ROUTINES(X) \
  X(entropy) X(uvvisi_spect) X(spectrum) X(spectruml) X(center_mass) X(integmain) X(write_atom_density) X(nuclearpot) \
      X(setup_hf) X(setup_ks)
ROUTINES(HOST_DECLARE)

static char water_input[120]; /* the test data's water.inp as a 120-character field */

static void expect_finite(const char* what, const double* v, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (!isfinite(v[i])) {
      printf("%s: entry %d of %d is %g\n", what, i + 1, count, v[i]);
      exit(2);
    }
}

static void expect_near(const char* what, double got, double want) {
  if (!(fabs(got - want) <= 1e-12 * (1.0 + fabs(want)))) {
    printf("%s: got %.17g, want %.17g\n", what, got, want);
    exit(2);
  }
}

/* A diatomic of 12 amu each end (eV), one vibrational mode. */
static void entropy_of_sigma(int32_t sigma) {
  const int32_t linear = 1, natom = 2;
  const double mtotal = 2.2353e10, pmoment[3] = {8.4e10, 8.4e10, 0.0}, scalefac = 0.0;
  double* vibeig = GUARDED_REALS(3 * natom);
  vibeig[5] = 0.5;
  double* stherm = GUARDED_REALS(3);
  p_entropy(&linear, &sigma, &natom, &mtotal, guarded_reals_from(pmoment, 3), vibeig, &scalefac, stherm);
  expect_finite("entropy", stherm, 3);
}

/* One excitation record of 5 values; npoint points from 10 to 800 nm. */
static void uvvisi_points(int32_t npoint) {
  const int32_t ndim = 1;
  const double record[5] = {1.0, 1.0, 5.0, 0.3, 0.0}, lmin = 10.0, lmax = 800.0;
  const int32_t m = npoint > 0 ? npoint : 0;
  double* uvvisi = GUARDED_REALS(3 * m);
  p_uvvisi_spect(&ndim, guarded_reals_from(record, 5), &npoint, &lmin, &lmax, uvvisi);
  expect_finite("uvvisi_spect", uvvisi, 3 * m);
}

/* The vibrational spectrum of a diatomic (6 modes, one vibrating) at npts
   wave numbers from 1000 to 4000 cm^-1, bands(5,npts). */
static void spectrum_points(int32_t npts, int linear) {
  const int32_t natom = 2, nonlinear = 0;
  const double scalefac = 1.0, kmin = 1000.0, kmax = 4000.0;
  const int32_t m = npts > 0 ? npts : 0;
  double* vibeig = GUARDED_REALS(6);
  double* irint = GUARDED_REALS(6);
  double* rmact = GUARDED_REALS(6);
  vibeig[5] = 0.5, irint[5] = 10.0, rmact[5] = 1.0;
  double* bands = GUARDED_REALS(5 * m);
  if (linear)
    p_spectruml(&natom, vibeig, irint, rmact, &scalefac, &npts, &kmin, &kmax, bands);
  else
    p_spectrum(&nonlinear, &natom, vibeig, irint, rmact, &scalefac, &npts, &kmin, &kmax, bands);
  expect_finite("spectrum", bands, 5 * m);
}
static void spectrum_nonlinear(int32_t npts) { spectrum_points(npts, 0); }
static void spectrum_linear(int32_t npts) { spectrum_points(npts, 1); }

/* natom atoms of 1 eV along x at 1, 2, ...: the centre lies at (natom+1)/2. */
static void center_mass_atoms(int32_t natom) {
  double* matom = GUARDED_REALS(natom);
  double* xyz = GUARDED_REALS(3 * natom);
  for (int32_t a = 0; a < natom; ++a) matom[a] = 1.0, xyz[3 * a] = a + 1.0;
  double* com = GUARDED_REALS(3);
  p_center_mass(&natom, matom, xyz, com);
  expect_near("center_mass x", com[0], 0.5 * (natom + 1));
}

/* n products of 2 * 0.5; no array is passed for n <= 0. */
static void integmain_length(int32_t n) {
  const int32_t m = n > 0 ? n : 0;
  double* f = m > 0 ? GUARDED_REALS(m) : NULL;
  double* w = m > 0 ? GUARDED_REALS(m) : NULL;
  for (int32_t i = 0; i < m; ++i) f[i] = 2.0, w[i] = 0.5;
  double s = NAN;
  p_integmain(&n, f, w, &s);
  expect_near("integmain", s, m);
}

/* npoints rows appended to a fresh file: 4 header lines and one per point. */
static void atom_density_points(int32_t npoints) {
  const int32_t m = npoints > 0 ? npoints : 0;
  char* file = GUARDED_TEXT(120);
  host_field(file, 120, "host_bounds_profile.txt");
  remove("host_bounds_profile.txt");
  p_write_atom_density(&npoints, GUARDED_REALS(m), GUARDED_REALS(3 * m), file);
  FILE* f = fopen("host_bounds_profile.txt", "r");
  int lines = 0;
  for (int c; f && (c = fgetc(f)) != EOF;) lines += c == '\n';
  if (f) fclose(f);
  remove("host_bounds_profile.txt");
  if (lines != 4 + m) {
    printf("write_atom_density: %d lines for %d points\n", lines, m);
    exit(2);
  }
}

/* natom atoms of charge 2 at x = 1, 2, ...: V at the origin is 2 * sum 1/x. */
static void nuclearpot_atoms(int32_t natom) {
  int32_t* Z = GUARDED_INTS(natom);
  double* xyz = GUARDED_REALS(3 * natom);
  double want = 0.0;
  for (int32_t a = 0; a < natom; ++a) Z[a] = 2, xyz[3 * a] = a + 1.0, want += 2.0 / (a + 1.0);
  const double C[3] = {0.0, 0.0, 0.0};
  double V = NAN;
  p_nuclearpot(&natom, Z, xyz, C, &V);
  expect_near("nuclearpot", V, want);
}

static void nuclearpot_without_natom(int32_t unused) {
  (void)unused;
  const int32_t Z = 2;
  const double xyz[3] = {1.0, 0.0, 0.0}, C[3] = {0.0, 0.0, 0.0};
  double V = NAN;
  p_nuclearpot(NULL, &Z, xyz, C, &V);
}

/* The settings and outputs of both input readers, read from water.inp (5
   alpha electrons) with no parameter file. */
struct reader_call {
  int32_t maxatom, npcube, maxiter[4], nopt, propmask, cubemask, charge, mult, nalpha, nbeta, norbcube, norbskip,
      natom, nghost, Zatom[10], Zbasis[10];
  double ramlimit, ratio[4], thresh[4], ovlpcut, drctcut, dependcut, optstep[2], xyz[30];
  char param[120], theory[10], basis[20], job[20], startfile[120], suffix[20], molname[20];
};

static void reader_defaults(struct reader_call* r) {
  memset(r, 0, sizeof *r);
  r->maxatom = 10;
  host_field(r->param, 120, "");
}

static void setup_hf_cubes(int32_t maxcube) {
  struct reader_call r;
  reader_defaults(&r);
  p_setup_hf(&r.maxatom, &maxcube, water_input, r.param, &r.ramlimit, &r.npcube, &r.maxiter[0], &r.maxiter[1],
             &r.ratio[0], &r.ratio[1], &r.thresh[0], &r.thresh[1], &r.ovlpcut, &r.drctcut, &r.dependcut,
             &r.optstep[0], r.theory, r.basis, r.job, &r.nopt, &r.propmask, &r.cubemask, r.startfile, r.suffix,
             r.molname, &r.charge, &r.mult, &r.nalpha, &r.nbeta, &r.norbcube, &r.norbskip, &r.natom, &r.nghost,
             r.Zatom, r.Zbasis, r.xyz);
  if (r.norbcube != 0 || r.norbskip != 7) {
    printf("setup_hf: norbcube %d, norbskip %d for maxcube %d\n", r.norbcube, r.norbskip, maxcube);
    exit(2);
  }
}

static void setup_ks_cubes(int32_t maxcube) {
  struct reader_call r;
  reader_defaults(&r);
  p_setup_ks(&r.maxatom, &maxcube, water_input, r.param, &r.ramlimit, &r.npcube, &r.maxiter[0], &r.maxiter[1],
             &r.maxiter[2], &r.maxiter[3], &r.ratio[0], &r.ratio[1], &r.ratio[2], &r.ratio[3], &r.thresh[0],
             &r.thresh[1], &r.thresh[2], &r.thresh[3], &r.ovlpcut, &r.drctcut, &r.dependcut, &r.optstep[0],
             &r.optstep[1], r.theory, r.basis, r.job, &r.nopt, &r.propmask, &r.cubemask, r.startfile, r.suffix,
             r.molname, &r.charge, &r.mult, &r.nalpha, &r.nbeta, &r.norbcube, &r.norbskip, &r.natom, &r.nghost,
             r.Zatom, r.Zbasis, r.xyz);
}

static const struct bound_case kCases[] = {
    {"entropy sigma 0", entropy_of_sigma, 0, "Invalid argument of entropy: sigma = 0, it must be at least 1."},
    {"entropy sigma -1", entropy_of_sigma, -1, "Invalid argument of entropy: sigma = -1, it must be at least 1."},
    {"entropy sigma 1", entropy_of_sigma, 1, NULL},
    {"uvvisi_spect 1 point", uvvisi_points, 1, "Invalid argument of uvvisi_spect: npoint = 1, it must be at least 2."},
    {"uvvisi_spect 0 points", uvvisi_points, 0,
     "Invalid argument of uvvisi_spect: npoint = 0, it must be at least 2."},
    {"uvvisi_spect 2 points", uvvisi_points, 2, NULL},
    {"spectrum -1 points", spectrum_nonlinear, -1, "Invalid argument of spectrum: npts = -1, it must be at least 0."},
    {"spectrum 3 points", spectrum_nonlinear, 3, NULL},
    {"spectruml -1 points", spectrum_linear, -1, "Invalid argument of spectruml: npts = -1, it must be at least 0."},
    {"spectruml 3 points", spectrum_linear, 3, NULL},
    {"center_mass no atoms", center_mass_atoms, 0,
     "Invalid argument of center_mass: natom = 0, it must be at least 1."},
    {"center_mass one atom", center_mass_atoms, 1, NULL},
    {"center_mass three atoms", center_mass_atoms, 3, NULL},
    {"integmain n -1", integmain_length, -1, NULL},
    {"integmain n 0", integmain_length, 0, NULL},
    {"integmain n 3", integmain_length, 3, NULL},
    {"write_atom_density -1 points", atom_density_points, -1,
     "Invalid argument of write_atom_density: npoints = -1, it must be at least 0."},
    {"write_atom_density 0 points", atom_density_points, 0, NULL},
    {"write_atom_density 2 points", atom_density_points, 2, NULL},
    {"nuclearpot natom null", nuclearpot_without_natom, 0,
     "Invalid argument of nuclearpot: natom is a null pointer, it must be given."},
    {"nuclearpot no atoms", nuclearpot_atoms, 0, NULL},
    {"nuclearpot two atoms", nuclearpot_atoms, 2, NULL},
    {"setup_hf maxcube -5", setup_hf_cubes, -5, "Invalid argument of setup_hf: maxcube = -5, it must be at least 0."},
    {"setup_hf maxcube 0", setup_hf_cubes, 0, NULL},
    {"setup_ks maxcube -5", setup_ks_cubes, -5, "Invalid argument of setup_ks: maxcube = -5, it must be at least 0."},
};

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "host_bounds_values", bind_routines);
  if (opening != 0) return opening;
  char path[1024];
  snprintf(path, sizeof path, "%s/water.inp", argv[2]);
  if (strlen(path) > sizeof water_input) {
    printf("FAIL test data path longer than 120 characters\n");
    return 1;
  }
  host_field(water_input, 120, path);

  run_bound_cases(kCases, sizeof kCases / sizeof kCases[0]);

  if (failures == 0) printf("host bounds values: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
