/* A C host of libruzevod.so passing the shell and pair tables to the
   procedures outside the cube files, each table in an array of exactly its
   stated size ending at a page that can be neither read nor written: the
   basis values on points, the one-electron matrices, the free-atom profile
   and the kept shell pairs.  An entry that points outside what the host
   passed must end the host (run here in a child process) with status 1 and a
   message naming it before anything is written; the same calls with entries
   that fit, up to the largest shell type, must still return.
   usage: host_bounds_shells <path of libruzevod.so> <test data directory> */
#include "host_shells.h"

#define ROUTINES(X) X(list_basis) X(calcmtrx) X(plot_atom) X(remove_sh_pair)
ROUTINES(HOST_DECLARE)

/* Water in angstrom and its STO-3G shell tables (O 1s and 2sp, one s shell
   on each H: 4 shells, 7 functions), built once before the cases. */
static const int32_t kWaterZ[3] = {8, 1, 1};
static const double kWaterXyz[9] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};
static struct host_basis water;

/* One f shell (type 7, the largest) of one primitive on an atom at the
   origin: 7 functions. */
static struct host_basis f_atom;

static void build_f_atom(void) {
  static const int32_t Z = 9;
  f_atom.natom = 1;
  f_atom.zatom = &Z;
  f_atom.nshell = 1;
  f_atom.nbas = 7;
  f_atom.shltyp = HOST_INTS(1);
  f_atom.sh2a = HOST_INTS(1);
  f_atom.tp2pp = HOST_INTS(7);
  f_atom.lmsh = HOST_INTS(2 * 7);
  f_atom.kcntr = HOST_INTS(1);
  f_atom.ncart = HOST_INTS(7);
  f_atom.lmncart = HOST_INTS(3 * 3 * 7);
  f_atom.expnt = HOST_REALS(6);
  f_atom.ccoef = HOST_REALS(6 * 7);
  f_atom.cfcart = HOST_REALS(3 * 7);
  f_atom.shltyp[0] = 7;
  f_atom.sh2a[0] = 1;
  f_atom.kcntr[0] = 1;
  f_atom.expnt[0] = 0.8;
  for (int32_t j = 0; j < 7; ++j) {
    f_atom.tp2pp[j] = j + 1;
    f_atom.lmsh[2 * j] = 3;
    f_atom.lmsh[2 * j + 1] = j - 3;
    f_atom.ccoef[6 * j] = 1.0;
  }
}

static const double kOrigin[3] = {0.0, 0.0, 0.0};

static struct shells water_shells(void) { return guarded_shells(&water, kWaterXyz); }

/* Every one of `count` entries, set from NaN before the call, was written. */
static void expect_filled(const char* what, const double* v, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (isnan(v[i])) {
      printf("%s: entry %d of %d left unset\n", what, i + 1, count);
      exit(2);
    }
}

static double* nan_reals(int32_t count) {
  double* v = GUARDED_REALS(count);
  for (int32_t i = 0; i < count; ++i) v[i] = NAN;
  return v;
}

/* The basis values at 5 points into baslist(4,5,nbas), set from NaN. */
static void call_list_basis(const struct shells* s, const int32_t* natom) {
  const int32_t ngrid = 5;
  const double sxyz[15] = {0.1, 0.2, 0.3, -0.4, 0.5, 0.0, 0.0, 0.0, 0.9, 1.2, -0.3, 0.4, 0.0, 2.0, -1.0};
  const int32_t count = 4 * ngrid * s->nbas;
  double* baslist = nan_reals(count);
  p_list_basis(natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr, s->expnt,
               s->ccoef, &ngrid, guarded_reals_from(sxyz, 15), baslist);
  expect_filled("list_basis", baslist, count);
}

static void list_basis_last_atom(int32_t atom) {
  struct shells s = water_shells();
  s.sh2a[LAST_SHELL(s)] = atom;
  call_list_basis(&s, &s.natom);
}

static void list_basis_last_function(int32_t mu) {
  struct shells s = water_shells();
  s.tp2pp[7 * 1 + 3] = mu;
  call_list_basis(&s, &s.natom);
}

static void list_basis_first_type(int32_t type) {
  struct shells s = water_shells();
  s.shltyp[0] = type;
  call_list_basis(&s, &s.natom);
}

static void list_basis_functions(int32_t nbas) {
  struct shells s = water_shells();
  s.nbas = nbas;
  call_list_basis(&s, &s.natom);
}

static void list_basis_without_natom(int32_t unused) {
  (void)unused;
  const struct shells s = water_shells();
  call_list_basis(&s, NULL);
}

static void list_basis_f_shell(int32_t unused) {
  (void)unused;
  const struct shells s = guarded_shells(&f_atom, kOrigin);
  call_list_basis(&s, &s.natom);
}

/* The one-electron matrices, every shell pair kept. */
static void call_calcmtrx(const struct shells* s) {
  const double ovlpcut = 1.0e20;
  const int32_t n = s->nbas;
  p_calcmtrx(&s->natom, water.zatom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr,
             s->ncart, s->lmncart, s->cfcart, s->expnt, s->ccoef, &ovlpcut, GUARDED_INTS(s->nshell * s->nshell),
             GUARDED_REALS(n * n), GUARDED_REALS(n * n), GUARDED_REALS(n * n), GUARDED_REALS(3 * n * n));
}

static void calcmtrx_last_atom(int32_t atom) {
  struct shells s = water_shells();
  s.sh2a[LAST_SHELL(s)] = atom;
  call_calcmtrx(&s);
}

static void calcmtrx_last_function(int32_t mu) {
  struct shells s = water_shells();
  s.tp2pp[7 * 1 + 3] = mu;
  call_calcmtrx(&s);
}

static void calcmtrx_first_type(int32_t type) {
  struct shells s = water_shells();
  s.shltyp[0] = type;
  call_calcmtrx(&s);
}

static void calcmtrx_first_primitives(int32_t k) {
  struct shells s = water_shells();
  s.kcntr[0] = k;
  call_calcmtrx(&s);
}

static void calcmtrx_first_terms(int32_t terms) {
  struct shells s = water_shells();
  s.ncart[0] = terms;
  call_calcmtrx(&s);
}

/* The profile at 9 points into out(9,3), set from NaN. */
static void call_plot_atom(const struct shells* s, const int32_t* natom) {
  const int32_t npts = 9;
  double* x = GUARDED_REALS(npts);
  for (int32_t i = 0; i < npts; ++i) x[i] = 0.25 * i - 1.0;
  double* out = nan_reals(3 * npts);
  p_plot_atom(natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr, s->expnt,
              s->ccoef, s->rho, &npts, x, out);
  expect_filled("plot_atom", out, 3 * npts);
}

static void plot_atom_last_atom(int32_t atom) {
  struct shells s = water_shells();
  s.sh2a[LAST_SHELL(s)] = atom;
  call_plot_atom(&s, &s.natom);
}

static void plot_atom_last_function(int32_t mu) {
  struct shells s = water_shells();
  s.tp2pp[7 * 1 + 3] = mu;
  call_plot_atom(&s, &s.natom);
}

static void plot_atom_without_natom(int32_t unused) {
  (void)unused;
  const struct shells s = water_shells();
  call_plot_atom(&s, NULL);
}

static void plot_atom_f_shell(int32_t unused) {
  (void)unused;
  const struct shells s = guarded_shells(&f_atom, kOrigin);
  call_plot_atom(&s, &s.natom);
}

/* Two shells, all three pairs flagged; the last tu entry under test. */
static void remove_sh_pair_last_shell(int32_t shell) {
  const int32_t nshell = 2, tu[6] = {1, 1, 2, 1, 2, 2}, flags[4] = {1, 1, 1, 1};
  int32_t* t = guarded_ints_from(tu, 6);
  t[5] = shell;
  int32_t count = -1;
  p_remove_sh_pair(&nshell, t, guarded_ints_from(flags, 4), &count, GUARDED_INTS(3), GUARDED_INTS(3));
  if (count != 3) {
    printf("remove_sh_pair: %d pairs kept of 3\n", count);
    exit(2);
  }
}

static const struct bound_case kCases[] = {
    {"list_basis water", list_basis_last_atom, 3, NULL},
    {"list_basis last shell on atom 4 of 3", list_basis_last_atom, 4,
     "Invalid argument of list_basis: sh2a = 4, it must lie in 1..3."},
    {"list_basis last shell on atom 0", list_basis_last_atom, 0,
     "Invalid argument of list_basis: sh2a = 0, it must lie in 1..3."},
    {"list_basis function 8 of 7", list_basis_last_function, 8,
     "Invalid argument of list_basis: tp2pp = 8, it must lie in 1..7."},
    {"list_basis function -1", list_basis_last_function, -1,
     "Invalid argument of list_basis: tp2pp = -1, it must lie in 1..7."},
    {"list_basis shell type 8", list_basis_first_type, 8,
     "Invalid argument of list_basis: shltyp = 8, it must lie in 1..7."},
    {"list_basis shell type 0", list_basis_first_type, 0,
     "Invalid argument of list_basis: shltyp = 0, it must lie in 1..7."},
    {"list_basis nbas 0", list_basis_functions, 0, "Invalid argument of list_basis: tp2pp = 1, it must lie in 1..0."},
    {"list_basis natom null", list_basis_without_natom, 0,
     "Invalid argument of list_basis: natom is a null pointer, it must be given."},
    {"list_basis one f shell", list_basis_f_shell, 0, NULL},
    {"calcmtrx water", calcmtrx_last_atom, 3, NULL},
    {"calcmtrx last shell on atom 4 of 3", calcmtrx_last_atom, 4,
     "Invalid argument of calcmtrx: sh2a = 4, it must lie in 1..3."},
    {"calcmtrx function 8 of 7", calcmtrx_last_function, 8,
     "Invalid argument of calcmtrx: tp2pp = 8, it must lie in 1..7."},
    {"calcmtrx function 0", calcmtrx_last_function, 0,
     "Invalid argument of calcmtrx: tp2pp = 0, it must lie in 1..7."},
    {"calcmtrx shell type 8", calcmtrx_first_type, 8,
     "Invalid argument of calcmtrx: shltyp = 8, it must lie in 1..7."},
    {"calcmtrx 7 primitives", calcmtrx_first_primitives, 7,
     "Invalid argument of calcmtrx: kcntr = 7, it must lie in 1..6."},
    {"calcmtrx 6 primitives", calcmtrx_first_primitives, 6, NULL},
    {"calcmtrx 4 Cartesian terms", calcmtrx_first_terms, 4,
     "Invalid argument of calcmtrx: ncart = 4, it must lie in 0..3."},
    {"plot_atom water", plot_atom_last_atom, 3, NULL},
    {"plot_atom last shell on atom 4 of 3", plot_atom_last_atom, 4,
     "Invalid argument of plot_atom: sh2a = 4, it must lie in 1..3."},
    {"plot_atom function 8 of 7", plot_atom_last_function, 8,
     "Invalid argument of plot_atom: tp2pp = 8, it must lie in 1..7."},
    {"plot_atom natom null", plot_atom_without_natom, 0,
     "Invalid argument of plot_atom: natom is a null pointer, it must be given."},
    {"plot_atom one f shell", plot_atom_f_shell, 0, NULL},
    {"remove_sh_pair shells 2,2 of 2", remove_sh_pair_last_shell, 2, NULL},
    {"remove_sh_pair shell 3 of 2", remove_sh_pair_last_shell, 3,
     "Invalid argument of remove_sh_pair: tu = 3, it must lie in 1..2."},
    {"remove_sh_pair shell -5", remove_sh_pair_last_shell, -5,
     "Invalid argument of remove_sh_pair: tu = -5, it must lie in 1..2."},
};

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "host_bounds_shells", bind_routines);
  if (opening != 0) return opening;
  if (!host_build_basis("STO-3G", 3, kWaterZ, &water)) return 1;
  check_int("water STO-3G shells", water.nshell, 4);
  check_int("water STO-3G functions", water.nbas, 7);
  check_int("functions of the 2sp shell's last slot", water.tp2pp[7 * 1 + 3], 5);
  build_f_atom();

  run_bound_cases(kCases, sizeof kCases / sizeof kCases[0]);

  if (failures == 0) printf("host bounds shells: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
