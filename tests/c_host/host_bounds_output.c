/* A C host of libruzevod.so passing the output procedures arrays of exactly
   the sizes their headers state, each ending at a page that can be neither
   read nor written: the density planes and cube names, the shell tables of
   the point values, the atom blocks of the charges, the rotated blocks, the
   per-atom counts and the atom name.  Entries that point outside what the
   host passed must end the host (run here in a child process) with status 1
   and a message naming the argument before anything is written; the same
   calls with entries that fit must still return.
   usage: host_bounds_output <path of libruzevod.so> <test data directory> */
#include "host_shells.h"

#define ROUTINES(X)                                                                                      \
  X(plot_dn) X(write_dn_cube) X(combine) X(density) X(spin_density) X(calcespi_sub) X(rotetmpt5)          \
      X(rotetmpt6) X(rotetmpt7) X(rotetmpu5) X(rotetmpu6) X(rotetmpu7) X(mulliken) X(lowdin) X(countbase) \
          X(countshell) X(sumzatom) X(write_atmname) X(write_atmname_ks)
ROUTINES(HOST_DECLARE)

/* Water in angstrom and its STO-3G shell tables (O 1s and 2sp, one s shell
   on each H: 4 shells, 7 functions), built once before the cases. */
static const int32_t kWaterZ[3] = {8, 1, 1};
static const double kWaterXyz[9] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};
static struct host_basis water;

static struct shells water_shells(void) { return guarded_shells(&water, kWaterXyz); }

static void call_combine(const struct shells* s, const int32_t* natom) {
  const int32_t iorb = 1, spin = 1;
  const double r[3] = {0.1, 0.2, 0.3};
  p_combine(natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr, s->expnt,
            s->ccoef, s->corb, &iorb, &spin, r, GUARDED_REALS(1), GUARDED_REALS(1));
}

static void call_spin_density(const struct shells* s) {
  p_spin_density(&s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr,
                 s->expnt, s->ccoef, s->rho, GUARDED_REALS(s->natom));
}

static void call_calcespi_sub(const struct shells* s, const int32_t* natom) {
  const int32_t ishell = s->nshell, jshell = 2;
  const double ovlpcut = 1.0e20, C[3] = {0.3, 0.2, 0.1};
  p_calcespi_sub(natom, s->xyz, &s->nshell, s->shltyp, s->sh2a, s->lmsh, s->kcntr, s->ncart, s->lmncart, s->cfcart,
                 s->expnt, s->ccoef, &ovlpcut, C, &ishell, &jshell, GUARDED_REALS(7 * 7));
}

/* The point values and the potential block with one table entry under test:
   the last shell's atom, the first shell's primitives, type (O 1s) or
   Cartesian terms, the function of the last slot of the 2sp shell. */
static void combine_last_atom(int32_t atom) {
  struct shells s = water_shells();
  s.sh2a[LAST_SHELL(s)] = atom;
  call_combine(&s, &s.natom);
}

static void combine_without_natom(int32_t unused) {
  (void)unused;
  const struct shells s = water_shells();
  call_combine(&s, NULL);
}

static void spin_density_primitives(int32_t k) {
  struct shells s = water_shells();
  s.kcntr[0] = k;
  call_spin_density(&s);
}

static void spin_density_last_function(int32_t mu) {
  struct shells s = water_shells();
  s.tp2pp[7 * 1 + 3] = mu;
  call_spin_density(&s);
}

static void density_first_type(int32_t type) {
  struct shells s = water_shells();
  s.shltyp[0] = type;
  const double r[3] = {0.1, 0.2, 0.3};
  p_density(&s.natom, s.xyz, &s.nbas, &s.nshell, s.shltyp, s.sh2a, s.tp2pp, s.lmsh, s.kcntr, s.expnt, s.ccoef,
            s.rho, r, GUARDED_REALS(1), GUARDED_REALS(1));
}

static void calcespi_sub_last_atom(int32_t atom) {
  struct shells s = water_shells();
  s.sh2a[LAST_SHELL(s)] = atom;
  call_calcespi_sub(&s, &s.natom);
}

static void calcespi_sub_first_terms(int32_t terms) {
  struct shells s = water_shells();
  s.ncart[0] = terms;
  call_calcespi_sub(&s, &s.natom);
}

static void calcespi_sub_without_natom(int32_t unused) {
  (void)unused;
  const struct shells s = water_shells();
  call_calcespi_sub(&s, NULL);
}

/* plot_dn on a 2 x 3 x nz grid into v(nx,ny,nz,4) set from NaN: all four
   density planes are written, nothing beyond. */
static void plot_dn_planes(int32_t nz) {
  const struct shells s = water_shells();
  const int32_t nx = 2, ny = 3;
  const double x0 = -0.5, y0 = -0.4, z0 = -0.3, h = 0.35;
  const int32_t count = nx * ny * nz * 4;
  double* v = GUARDED_REALS(count);
  for (int32_t i = 0; i < count; ++i) v[i] = NAN;
  p_plot_dn(&s.natom, s.xyz, &s.nbas, &s.nshell, s.shltyp, s.sh2a, s.tp2pp, s.lmsh, s.kcntr, s.expnt, s.ccoef,
            s.rho, &nx, &x0, &h, &ny, &y0, &h, &nz, &z0, &h, v);
  for (int32_t i = 0; i < count; ++i)
    if (isnan(v[i])) {
      printf("plot_dn: entry %d of %d left unset\n", i + 1, count);
      exit(2);
    }
}

/* write_dn_cube reads its four 120-character file names from one array and
   writes the four files. */
static void write_dn_cube_four_files(int32_t unused) {
  (void)unused;
  const struct shells s = water_shells();
  const int32_t n = 2;
  const double origin = -0.5, h = 0.5, bohr = HOST_BOHR_ANGSTROM, scale = 1.0;
  char* title = GUARDED_TEXT(120);
  char* files = GUARDED_TEXT(4 * 120);
  host_field(title, 120, "host bounds density");
  char name[32];
  for (int f = 0; f < 4; ++f) {
    snprintf(name, sizeof name, "host_bounds_density_%d.cube", f + 1);
    host_field(files + 120 * f, 120, name);
  }
  p_write_dn_cube(&s.natom, kWaterZ, s.xyz, &s.nbas, &s.nshell, s.shltyp, s.sh2a, s.tp2pp, s.lmsh, s.kcntr,
                  s.expnt, s.ccoef, s.rho, &n, &origin, &h, &n, &origin, &h, &n, &origin, &h, &bohr, &scale, title,
                  files);
  for (int f = 0; f < 4; ++f) {
    snprintf(name, sizeof name, "host_bounds_density_%d.cube", f + 1);
    if (remove(name) != 0) {
      printf("write_dn_cube: %s not written\n", name);
      exit(2);
    }
  }
}

/* The rotations of the potential block B(10,10), count under test. */
#define ROTATION_CASE(name) \
  static void name##_count(int32_t count) { p_##name(&count, GUARDED_REALS(10 * 10)); }
ROTATION_CASE(rotetmpt5)
ROTATION_CASE(rotetmpt6)
ROTATION_CASE(rotetmpt7)
ROTATION_CASE(rotetmpu5)
ROTATION_CASE(rotetmpu6)
ROTATION_CASE(rotetmpu7)

/* Charges of water with the functions of atom 3 after `offset` (0..6 fit
   its one function among 7) or atom 1 holding `size` functions. */
static void call_charges(const int32_t* nbfatm_, const int32_t* bfoff_, int lowdin) {
  const int32_t natom = 3, n = 7;
  int32_t* nbfatm = guarded_ints_from(nbfatm_, 3);
  int32_t* bfoff = guarded_ints_from(bfoff_, 3);
  double* S = GUARDED_REALS(n * n);
  for (int32_t k = 0; k < n; ++k) S[k + n * k] = 1.0;
  const struct shells s = water_shells();
  if (lowdin)
    p_lowdin(&natom, kWaterZ, nbfatm, &n, bfoff, S, s.rho, GUARDED_REALS(natom));
  else
    p_mulliken(&natom, kWaterZ, nbfatm, &n, bfoff, S, s.rho, GUARDED_REALS(natom));
}

static void mulliken_last_offset(int32_t offset) {
  const int32_t nbfatm[3] = {5, 1, 1}, bfoff[3] = {0, 5, offset};
  call_charges(nbfatm, bfoff, 0);
}

static void lowdin_last_offset(int32_t offset) {
  const int32_t nbfatm[3] = {5, 1, 1}, bfoff[3] = {0, 5, offset};
  call_charges(nbfatm, bfoff, 1);
}

static void lowdin_first_size(int32_t size) {
  const int32_t nbfatm[3] = {size, 1, 1}, bfoff[3] = {0, 5, 6};
  call_charges(nbfatm, bfoff, 1);
}

/* Two atoms of `each` functions or shells: the totals and pair counts must
   fit an int32 or be refused. */
static void countbase_two_atoms(int32_t each) {
  const int32_t natom = 2, counts[2] = {each, each};
  int32_t nbas = 0, npair = 0, *bfoff = GUARDED_INTS(2);
  p_countbase(&natom, guarded_ints_from(counts, 2), &nbas, bfoff, &npair);
  const long total = 2L * each;
  if (nbas != total || npair != total * (total + 1) / 2 || bfoff[1] != each) {
    printf("countbase: nbas %d, npair %d, bfoff(2) %d for two atoms of %d\n", nbas, npair, bfoff[1], each);
    exit(2);
  }
}

static void countshell_two_atoms(int32_t each) {
  const int32_t natom = 2, counts[2] = {each, each};
  int32_t nshell = 0, npair = 0;
  p_countshell(&natom, guarded_ints_from(counts, 2), &nshell, GUARDED_INTS(2), &npair);
}

static void sumzatom_beside_largest(int32_t z) {
  const int32_t natom = 2, zatom[2] = {2147483647, z};
  int32_t zsum = 0;
  p_sumzatom(&natom, guarded_ints_from(zatom, 2), &zsum);
  if (zsum != 2147483647L + z) {
    printf("sumzatom: %d\n", zsum);
    exit(2);
  }
}

/* The atom name is a 20-character field, the file name 120. */
static void atom_names(int32_t ks) {
  char* name = GUARDED_TEXT(20);
  char* file = GUARDED_TEXT(120);
  host_field(name, 20, "O");
  host_field(file, 120, "host_bounds_atom.txt");
  if (ks)
    p_write_atmname_ks(name, file);
  else
    p_write_atmname(name, file);
  remove("host_bounds_atom.txt");
}

static const struct bound_case kCases[] = {
    {"plot_dn v(nx,ny,nz,4), nz 3", plot_dn_planes, 3, NULL},
    {"write_dn_cube 4 x 120 file names", write_dn_cube_four_files, 0, NULL},
    {"combine last shell on atom 4 of 3", combine_last_atom, 4,
     "Invalid argument of combine: sh2a = 4, it must lie in 1..3."},
    {"combine last shell on atom 0", combine_last_atom, 0,
     "Invalid argument of combine: sh2a = 0, it must lie in 1..3."},
    {"combine last shell on atom 3", combine_last_atom, 3, NULL},
    {"combine natom null", combine_without_natom, 0,
     "Invalid argument of combine: natom is a null pointer, it must be given."},
    {"spin_density 7 primitives", spin_density_primitives, 7,
     "Invalid argument of spin_density: kcntr = 7, it must lie in 1..6."},
    {"spin_density 6 primitives", spin_density_primitives, 6, NULL},
    {"spin_density function 8 of 7", spin_density_last_function, 8,
     "Invalid argument of spin_density: tp2pp = 8, it must lie in 1..7."},
    {"spin_density function 0", spin_density_last_function, 0,
     "Invalid argument of spin_density: tp2pp = 0, it must lie in 1..7."},
    {"density shell type 8", density_first_type, 8, "Invalid argument of density: shltyp = 8, it must lie in 1..7."},
    {"density shell type 1", density_first_type, 1, NULL},
    {"calcespi_sub last shell on atom 4 of 3", calcespi_sub_last_atom, 4,
     "Invalid argument of calcespi_sub: sh2a = 4, it must lie in 1..3."},
    {"calcespi_sub last shell on atom 3", calcespi_sub_last_atom, 3, NULL},
    {"calcespi_sub 1000 Cartesian terms", calcespi_sub_first_terms, 1000,
     "Invalid argument of calcespi_sub: ncart = 1000, it must lie in 0..3."},
    {"calcespi_sub natom null", calcespi_sub_without_natom, 0,
     "Invalid argument of calcespi_sub: natom is a null pointer, it must be given."},
    {"rotetmpt5 count 11", rotetmpt5_count, 11, "Invalid argument of rotetmpt5: count = 11, it must be at most 10."},
    {"rotetmpt6 count 11", rotetmpt6_count, 11, "Invalid argument of rotetmpt6: count = 11, it must be at most 10."},
    {"rotetmpt7 count 1000", rotetmpt7_count, 1000,
     "Invalid argument of rotetmpt7: count = 1000, it must be at most 10."},
    {"rotetmpu5 count 11", rotetmpu5_count, 11, "Invalid argument of rotetmpu5: count = 11, it must be at most 10."},
    {"rotetmpu6 count 11", rotetmpu6_count, 11, "Invalid argument of rotetmpu6: count = 11, it must be at most 10."},
    {"rotetmpu7 count 11", rotetmpu7_count, 11, "Invalid argument of rotetmpu7: count = 11, it must be at most 10."},
    {"rotetmpt7 count 10", rotetmpt7_count, 10, NULL},
    {"rotetmpu7 count 10", rotetmpu7_count, 10, NULL},
    {"mulliken atom 3 after function 3 of 7", mulliken_last_offset, 3, NULL},
    {"mulliken atom 3 after function 7 of 7", mulliken_last_offset, 7,
     "Invalid argument of mulliken: bfoff = 7, it must lie in 0..6."},
    {"mulliken atom 3 offset -1", mulliken_last_offset, -1,
     "Invalid argument of mulliken: bfoff = -1, it must lie in 0..6."},
    {"lowdin atom 3 offset -1", lowdin_last_offset, -1,
     "Invalid argument of lowdin: bfoff = -1, it must lie in 0..6."},
    {"lowdin atom 1 of -1 functions", lowdin_first_size, -1,
     "Invalid argument of lowdin: nbfatm = -1, it must lie in 0..7."},
    {"lowdin atom 1 of 5 functions", lowdin_first_size, 5, NULL},
    {"countbase 2e9 functions twice", countbase_two_atoms, 2000000000,
     "Invalid argument of countbase: sum of nbfatm = 4000000000, it must lie in 0..65535."},
    {"countbase 35000 functions twice", countbase_two_atoms, 35000,
     "Invalid argument of countbase: sum of nbfatm = 70000, it must lie in 0..65535."},
    {"countbase -1 functions", countbase_two_atoms, -1,
     "Invalid argument of countbase: nbfatm = -1, it must be at least 0."},
    {"countbase 32767 functions twice", countbase_two_atoms, 32767, NULL},
    {"countshell 35000 shells twice", countshell_two_atoms, 35000,
     "Invalid argument of countshell: sum of nshlatm = 70000, it must lie in 0..65535."},
    {"sumzatom 2147483647 + 1", sumzatom_beside_largest, 1,
     "Invalid argument of sumzatom: sum of Zatom = 2147483648, it must lie in -2147483648..2147483647."},
    {"sumzatom 2147483647 - 1", sumzatom_beside_largest, -1, NULL},
    {"write_atmname 20-character name", atom_names, 0, NULL},
    {"write_atmname_ks 20-character name", atom_names, 1, NULL},
};

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "host_bounds_output", bind_routines);
  if (opening != 0) return opening;
  if (!host_build_basis("STO-3G", 3, kWaterZ, &water)) return 1;
  check_int("water STO-3G shells", water.nshell, 4);
  check_int("water STO-3G functions", water.nbas, 7);
  check_int("functions of the 2sp shell's last slot", water.tp2pp[7 * 1 + 3], 5);

  run_bound_cases(kCases, sizeof kCases / sizeof kCases[0]);

  if (failures == 0) printf("host bounds output: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
