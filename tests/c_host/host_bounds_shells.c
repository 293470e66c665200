/* A C host of libruzevod.so passing the shell and pair tables to the
   procedures outside the cube files, each table in an array of exactly its
   stated size ending at a page that can be neither read nor written: the
   basis values on points, the one-electron matrices, the free-atom profile,
   the kept shell pairs, the two-electron integrals and builds, the SCF
   drivers and starts, the exchange-correlation matrix and the gradients.  An
   entry that points outside what the host passed must end the host (run
   here in a child process) with status 1 and a message naming it and the
   exported procedure before anything is written; the same calls with entries
   that fit, up to the largest shell type, must still return.
   usage: host_bounds_shells <path of libruzevod.so> <test data directory> */
#include "host_shells.h"

/* Runs library calls on tables built from water, or from a single f shell, where each case alters
   at most one value and expects either a normal return or a refusal. The simple cases in kCases
   hand one integer to a small function that spoils a table and calls one procedure. The cases in
   kPairCases share run_pair_case, which builds integrals and grid data, spoils the chosen entry
   and then goes through a call wrapper. main has to bind the routines and fill the basis tables
   first, because both groups read those file-level tables. */
#define ROUTINES(X)                                                                                           \
  X(list_basis) X(calcmtrx) X(plot_atom) X(remove_sh_pair) X(list_density) X(calcvint) X(calcvjdg) X(calcvhartree) \
      X(hf_scf_mole) X(hf_scf_mole_direct) X(ks_ini_mole) X(calcvxchcorr) X(grademol_hf) X(gradeele_ks) \
      X(calcvout) X(screening) X(gradvint_sub) X(gradexchcorr) X(gradexc_sub) X(gradgridexc) X(gradgrexc_sub)      \
      X(calcpxpy) X(deformv)
/* The same list is expanded again in bind_routines, so a procedure added to ROUTINES gets its
   declaration and its binding together and the two cannot drift apart. */
ROUTINES(HOST_DECLARE)

/* Water in angstrom and its STO-3G shell tables (O 1s and 2sp, one s shell
   on each H: 4 shells, 7 functions), built once before the cases. */
static const int32_t kWaterZ[3] = {8, 1, 1};
/* Three coordinates per atom in the order of kWaterZ, so atom a (from 0) starts at index 3 * a.
   The grid code and call_calcpxpy rely on this layout. */
static const double kWaterXyz[9] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};
static struct host_basis water;

/* One f shell (type 7, the largest) of one primitive on an atom at the
   origin: 7 functions. */
static struct host_basis f_atom;

/* Fills the tables by hand because water in STO-3G has only s and sp shells and would not exercise
   all seven slots of a shell. Only list_basis and plot_atom are called with this atom, and neither
   takes the Cartesian tables ncart, lmncart and cfcart, which are allocated here without values
   being assigned. */
static void build_f_atom(void) {
  /* Static because f_atom.zatom keeps this address after the function has returned. */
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
  /* Six primitive slots are reserved per shell even though kcntr is 1 here. The coefficients
     likewise have a stride of six per function, so the single coefficient of function j sits at 6
     * j. */
  f_atom.expnt = HOST_REALS(6);
  f_atom.ccoef = HOST_REALS(6 * 7);
  f_atom.cfcart = HOST_REALS(3 * 7);
  f_atom.shltyp[0] = 7;
  f_atom.sh2a[0] = 1;
  f_atom.kcntr[0] = 1;
  f_atom.expnt[0] = 0.8;
  for (int32_t j = 0; j < 7; ++j) {
    /* Function numbers count from 1, as the library's range messages do: slot 0 holds function 1
       and slot 6 holds function 7, which equals nbas. */
    f_atom.tp2pp[j] = j + 1;
    f_atom.lmsh[2 * j] = 3;
    /* The second number runs from -3 for j = 0 to 3 for j = 6, giving the seven components that
       belong to the 3 stored just before it. */
    f_atom.lmsh[2 * j + 1] = j - 3;
    f_atom.ccoef[6 * j] = 1.0;
  }
}

static const double kOrigin[3] = {0.0, 0.0, 0.0};

static struct shells water_shells(void) { return guarded_shells(&water, kWaterXyz); }

/* Every one of `count` entries, set from NaN before the call, was written. */
static void expect_filled(const char* what, const double* v, int32_t count) {
  /* A NaN that the procedure computed itself is reported just like an entry it never wrote, so the
     inputs have to give finite results everywhere. */
  for (int32_t i = 0; i < count; ++i)
    if (isnan(v[i])) {
      printf("%s: entry %d of %d left unset\n", what, i + 1, count);
      /* Status 2 keeps a wrong result apart from a refusal, which ends with 1, and from a normal
         return, which ends with 0. */
      exit(2);
    }
}

/* Combines two checks on one output array: writing past its end faults on the guard page, and an
   entry left out is still NaN when expect_filled looks. */
static double* nan_reals(int32_t count) {
  double* v = GUARDED_REALS(count);
  for (int32_t i = 0; i < count; ++i) v[i] = NAN;
  return v;
}

/* The basis values at 5 points into baslist(4,5,nbas), set from NaN. */
static void call_list_basis(const struct shells* s, const int32_t* natom) {
  const int32_t ngrid = 5;
  const double sxyz[15] = {0.1, 0.2, 0.3, -0.4, 0.5, 0.0, 0.0, 0.0, 0.9, 1.2, -0.3, 0.4, 0.0, 2.0, -1.0};
  /* The size follows the nbas of the call, not water's own. For water it is 4 * 5 * 7 = 140
     entries; with nbas set to 0 it is an empty array, so a refusal has to come before the first
     write. */
  const int32_t count = 4 * ngrid * s->nbas;
  double* baslist = nan_reals(count);
  p_list_basis(natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr, s->expnt,
               s->ccoef, &ngrid, guarded_reals_from(sxyz, 15), baslist);
  expect_filled("list_basis", baslist, count);
}

/* The last shell belongs to the second H, atom 3, so passing 3 leaves the table as it was and
   serves as the fitting call. 4 and 0 are the nearest values outside 1..3. */
static void list_basis_last_atom(int32_t atom) {
  struct shells s = water_shells();
  s.sh2a[LAST_SHELL(s)] = atom;
  call_list_basis(&s, &s.natom);
}

static void list_basis_last_function(int32_t mu) {
  struct shells s = water_shells();
  /* Each shell has seven slots in tp2pp, so index 7 * 1 + 3 = 10 is the fourth slot of the second
     shell. It is the last one the 2sp shell uses and normally holds function 5, which main checks. */
  s.tp2pp[7 * 1 + 3] = mu;
  call_list_basis(&s, &s.natom);
}

static void list_basis_first_type(int32_t type) {
  struct shells s = water_shells();
  s.shltyp[0] = type;
  call_list_basis(&s, &s.natom);
}

/* Lowers the count while tp2pp keeps water's entries. With nbas = 0 the allowed range becomes the
   empty 1..0, so the very first entry, function 1, must already be refused. */
static void list_basis_functions(int32_t nbas) {
  struct shells s = water_shells();
  s.nbas = nbas;
  call_list_basis(&s, &s.natom);
}

static void list_basis_without_natom(int32_t unused) {
  (void)unused;
  const struct shells s = water_shells();
  /* Only the pointer is null; s.natom itself stays valid. This is why call_list_basis takes natom
     apart from the tables. */
  call_list_basis(&s, NULL);
}

/* Type 7 uses all seven slots of the shell, so the 4 * 5 * 7 = 140 results depend on reading every
   slot up to the end of the tables. */
static void list_basis_f_shell(int32_t unused) {
  (void)unused;
  const struct shells s = guarded_shells(&f_atom, kOrigin);
  call_list_basis(&s, &s.natom);
}

/* The one-electron matrices, every shell pair kept. */
static void call_calcmtrx(const struct shells* s) {
  const double ovlpcut = 1.0e20;
  /* Sizes the outputs: for water three matrices of 7 * 7 = 49 reals, one of 3 * 49 = 147, and a 4
     * 4 integer table over shell pairs. The case functions for calcmtrx do not change nbas or
     nshell, so these sizes hold for all of them. */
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

/* Six is the number of primitive slots per shell, so 6 must still return although STO-3G gives the
   shell only three primitives, while 7 would read into the next shell's slots. */
static void calcmtrx_first_primitives(int32_t k) {
  struct shells s = water_shells();
  s.kcntr[0] = k;
  call_calcmtrx(&s);
}

/* Changes only the first slot of the first shell. The tables hold at most three Cartesian terms
   per function, so 4 is the first count that does not fit. */
static void calcmtrx_first_terms(int32_t terms) {
  struct shells s = water_shells();
  s.ncart[0] = terms;
  call_calcmtrx(&s);
}

/* The profile at 9 points into out(9,3), set from NaN. */
static void call_plot_atom(const struct shells* s, const int32_t* natom) {
  const int32_t npts = 9;
  double* x = GUARDED_REALS(npts);
  /* The points run from -1.0 for i = 0 to 0.25 * 8 - 1.0 = 1.0 for i = 8, so both signs and zero
     are covered. */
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
  /* The tables are valid here, so the null count is the only thing that can be refused. */
  call_plot_atom(&s, NULL);
}

static void plot_atom_f_shell(int32_t unused) {
  (void)unused;
  const struct shells s = guarded_shells(&f_atom, kOrigin);
  call_plot_atom(&s, &s.natom);
}

/* Two shells, all three pairs flagged; the last tu entry under test. */
static void remove_sh_pair_last_shell(int32_t shell) {
  /* Two shells give 2 * 3 / 2 = 3 pairs, stored as (1,1), (2,1), (2,2). Index 5 is the second
     shell of the last pair, so the value 2 restores the table and 3 or -5 points outside the two
     shells. */
  const int32_t nshell = 2, tu[6] = {1, 1, 2, 1, 2, 2}, flags[4] = {1, 1, 1, 1};
  int32_t* t = guarded_ints_from(tu, 6);
  t[5] = shell;
  /* Starts at a value that is no possible count, so a call that returns without setting it fails
     the comparison with 3 below. */
  int32_t count = -1;
  p_remove_sh_pair(&nshell, t, guarded_ints_from(flags, 4), &count, GUARDED_INTS(3), GUARDED_INTS(3));
  if (count != 3) {
    printf("remove_sh_pair: %d pairs kept of 3\n", count);
    exit(2);
  }
}

/* Each row holds a label, the function, its integer and the expected message, with NULL where the
   call has to return. The rows that return show that the bounds are not too tight: the rows
   labelled only water, for instance, pass 3, the atom the last shell already has. */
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

/* Water's kept pairs and stored integrals (every pair kept: 10 shell pairs,
   28 basis pairs), its screening diagonal, and a toy grid of 13 points about
   each atom with the basis values and densities there, built once. */
static struct host_system water_system;
/* Null until build_water_extras fills it in the child. The direct SCF driver and screening read
   it, so neither can be called before that. */
static double* water_vjdg;
#define ATOM_POINTS 13
#define GRID_POINTS (3 * ATOM_POINTS)
/* The literal 7 is water's function count, needed as a constant for a static array; main checks
   that water.nbas agrees. That gives 4 * 39 * 7 = 1092 basis values and 8 * 39 = 312 density
   values. */
static double grid_xyz[3 * GRID_POINTS], grid_wght[GRID_POINTS], grid_baslist[4 * GRID_POINTS * 7],
    grid_srho[8 * GRID_POINTS];
/* The path is kept as a C string so that main can remove the file, while scf_log carries the same
   name as a 120-character field for the library. */
static char scf_log_path[100], scf_log[120], functional[10], molecule[20];

/* The arrays of one call sized by water's own counts, so that a spoiled
   count reaches the library as it is. */
#define WATER_N ((size_t)water.nbas)
static double* water_reals(const double* from, size_t count) { return guarded_reals_from(from, count); }

/* The toy grid's points and weights, water's screening diagonal and the
   basis values and densities at the points, from the tables that fit.  Built
   in each child: a child forked after the parent ran a team of threads
   would hang in its first parallel region. */
static void build_water_extras(void) {
  /* Status 3 means that the preparation failed. It matches neither expected status, so such a
     failure cannot pass for a refusal or a normal return. */
  if (!host_build_system(&water, kWaterXyz, &water_system)) exit(3);
  const struct shells s = water_shells();
  const struct pairs p = guarded_pairs(&water, &water_system);
  for (int32_t i = 0; i < GRID_POINTS; ++i) {
    /* Integer division assigns thirteen consecutive points to each atom: 0..12 to O, 13..25 to the
       first H and 26..38 to the second. The distance factor restarts for each atom and runs from
       0.2 to 1.4; for i = 14 the atom index is 1 and r is 0.3. */
    const int32_t a = i / ATOM_POINTS;
    const double r = 0.2 + 0.1 * (i % ATOM_POINTS);
    grid_xyz[3 * i] = kWaterXyz[3 * a] + r * cos(1.3 * i);
    grid_xyz[3 * i + 1] = kWaterXyz[3 * a + 1] + r * sin(1.3 * i);
    grid_xyz[3 * i + 2] = kWaterXyz[3 * a + 2] + r * cos(0.7 * i);
    /* One weight for all points is enough, since no case compares a computed number; the calls
       only have to run within their arrays. */
    grid_wght[i] = 0.3;
  }
  const int32_t ngrid = GRID_POINTS;
  const double ovlpcut = 1.0e20;
  water_vjdg = HOST_REALS(WATER_N * WATER_N);
  p_calcvjdg(&s.natom, s.xyz, &s.nbas, &s.nshell, s.shltyp, s.sh2a, &p.NofShPair, p.shpairlist, p.tu, s.tp2pp, s.lmsh,
             s.kcntr, s.ncart, s.lmncart, s.cfcart, s.expnt, s.ccoef, &ovlpcut, water_vjdg);
  p_list_basis(&s.natom, s.xyz, &s.nbas, &s.nshell, s.shltyp, s.sh2a, s.tp2pp, s.lmsh, s.kcntr, s.expnt, s.ccoef,
               &ngrid, grid_xyz, grid_baslist);
  /* Has to follow list_basis, because the densities are computed from the basis values that call
     has just stored in grid_baslist. */
  p_list_density(&s.nbas, s.rho, &ngrid, grid_baslist, grid_srho);
}

/* The entry of water's tables that a case changes before its call. */
enum entry {
  /* Leaves all tables as they fit; the value of such a case is ignored. */
  KEEP,
  FIRST_TYPE,         /* shltyp of the first shell */
  LAST_ATOM,          /* sh2a of the last shell */
  MIDDLE_FUNCTION,    /* tp2pp of the 2sp shell's last slot */
  FIRST_PRIMITIVES,   /* kcntr of the first shell */
  LAST_KEPT_PAIR,     /* the last entry of shpairlist */
  LAST_PAIR_SHELL,    /* the second shell of the last pair in tu */
  LAST_POSITION,      /* bapairmap of the last basis pair */
  LAST_PAIR_NUMBER,   /* pq2i(n,n) */
  LAST_FUNCTION_SHELL, /* pp2tp(1,n) */
  LAST_FUNCTION_SLOT, /* pp2tp(2,n) */
  LAST_ATOM_SHELLS,   /* a2sh(2,natom) */
  ATOM_INDEX,         /* iatom */
  FUNCTIONS           /* nbas */
};

struct pair_case {
  const char* label;
  /* Receives the tables after the change. Wrappers for procedures that take no atom index ignore
     iatom. */
  void (*call)(const struct shells*, const struct pairs*, int32_t iatom);
  enum entry entry;
  int32_t value;
  const char* refusal; /* NULL: the call fits its arrays and returns */
};

/* Body of one child process. The extras are built first, from their own unchanged tables, because
   they call the library themselves and a spoiled entry would be refused there under another
   procedure's name. Then a second set of tables is made, one value in it is replaced and the
   wrapper is called. */
static void run_pair_case(const void* c) {
  const struct pair_case* k = c;
  build_water_extras();
  struct shells s = water_shells();
  struct pairs p = guarded_pairs(&water, &water_system);
  /* Atom 2, the first H, is used unless the case is ATOM_INDEX. */
  int32_t iatom = 2;
  const size_t n = WATER_N;
  switch (k->entry) {
    case KEEP: break;
    case FIRST_TYPE: s.shltyp[0] = k->value; break;
    case LAST_ATOM: s.sh2a[LAST_SHELL(s)] = k->value; break;
    case MIDDLE_FUNCTION: s.tp2pp[7 * 1 + 3] = k->value; break;
    case FIRST_PRIMITIVES: s.kcntr[0] = k->value; break;
    /* Index 9 of 10. Picking the last entry of a table shows that the whole table is checked, not
       just its beginning. */
    case LAST_KEPT_PAIR: p.shpairlist[p.NofShPair - 1] = k->value; break;
    /* Each pair takes two entries, so with ten pairs this is index 19, the second shell of pair
       10. */
    case LAST_PAIR_SHELL: p.tu[2 * water.nshellpair - 1] = k->value; break;
    case LAST_POSITION: p.bapairmap[water.nbaspair - 1] = k->value; break;
    /* The table is n by n, so for seven functions this is index 48, the pair of function 7 with
       itself. */
    case LAST_PAIR_NUMBER: p.pq2i[n * n - 1] = k->value; break;
    /* Each function has two entries, its shell and then its slot, so for n = 7 function 7 occupies
       indices 12 and 13. The next case changes the second of them. */
    case LAST_FUNCTION_SHELL: p.pp2tp[2 * n - 2] = k->value; break;
    case LAST_FUNCTION_SLOT: p.pp2tp[2 * n - 1] = k->value; break;
    case LAST_ATOM_SHELLS: p.a2sh[2 * water.natom - 1] = k->value; break;
    case ATOM_INDEX: iatom = k->value; break;
    case FUNCTIONS: s.nbas = k->value; break;
  }
  k->call(&s, &p, iatom);
}

static void call_calcvint(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  /* The cut-off is large enough to keep every shell pair. The integral array then has 28 * (28 / 2
     + 1) = 420 reals, which covers the 28 * 29 / 2 = 406 distinct pairs of basis pairs. */
  const double ovlpcut = 1.0e20;
  p_calcvint(&s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, &p->NofShPair, p->shpairlist, p->tu,
             s->tp2pp, &p->NofPair, p->bapairmap, p->pq2i, s->lmsh, s->kcntr, s->ncart, s->lmncart, s->cfcart,
             s->expnt, s->ccoef, &ovlpcut, GUARDED_REALS(p->NofPair * (p->NofPair / 2 + 1)));
}

static void call_calcvjdg(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  const double ovlpcut = 1.0e20;
  p_calcvjdg(&s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, &p->NofShPair, p->shpairlist, p->tu,
             s->tp2pp, s->lmsh, s->kcntr, s->ncart, s->lmncart, s->cfcart, s->expnt, s->ccoef, &ovlpcut,
             GUARDED_REALS(WATER_N * WATER_N));
}

static void call_calcvhartree(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  /* Works from the stored integrals and the pair maps and takes no centres or exponents, so its
     refusal cases spoil only bapairmap and pq2i. */
  p_calcvhartree(&s->nbas, &p->NofPair, &s->nshell, s->shltyp, &p->NofShPair, p->shpairlist, p->tu, s->tp2pp,
                 p->pq2i, p->bapairmap, p->Vint, s->rho, GUARDED_REALS(2 * WATER_N * WATER_N));
}

/* Two cycles from the half-filled density: they need not converge. */
static void call_hf_scf_mole(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  const int32_t iopt = 1, isrc = 1, startflag = 0, maxiter = 2;
  const double ratio = 0.5, thresh = 1.0e-7;
  const size_t nn = WATER_N * WATER_N;
  /* The matrices come from the system built in this child and are handed over as guarded arrays of
     49 reals each, or 147 for dipint. */
  const struct host_system* w = &water_system;
  p_hf_scf_mole(&iopt, &isrc, &startflag, scf_log, &maxiter, &ratio, &thresh, &w->enuc, w->edmnuc, &s->nbas,
                &w->north, water_reals(w->X, nn), water_reals(w->S, nn), water_reals(w->T, nn),
                water_reals(w->Vne, nn), water_reals(w->dipint, 3 * nn), &p->NofPair, p->bapairmap, p->pq2i, p->Vint,
                &s->nshell, s->shltyp, &p->NofShPair, p->shpairlist, p->tu, s->tp2pp, GUARDED_REALS(2 * nn), s->rho,
                GUARDED_REALS(2 * nn), GUARDED_REALS(3), GUARDED_REALS(3));
}

static void call_hf_scf_mole_direct(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  /* This driver gets the centres, exponents and screening diagonal instead of the stored integrals
     and bapairmap. Its refusal cases therefore spoil the shell tables and tu, where those of
     hf_scf_mole spoil the pair maps. */
  const int32_t iopt = 1, isrc = 1, startflag = 0, maxiter = 2;
  const double ratio = 0.5, thresh = 1.0e-7, ovlpcut = 1.0e20, drctcut = 1.0e-11;
  const size_t nn = WATER_N * WATER_N;
  const struct host_system* w = &water_system;
  p_hf_scf_mole_direct(&iopt, &isrc, &startflag, scf_log, &maxiter, &ratio, &thresh, &ovlpcut, &drctcut, &w->enuc,
                       w->edmnuc, &s->natom, s->xyz, &s->nbas, &w->north, &s->nshell, s->shltyp, s->sh2a,
                       &p->NofShPair, p->shpairlist, p->tu, s->tp2pp, p->pq2i, s->lmsh, s->kcntr, s->ncart,
                       s->lmncart, s->cfcart, s->expnt, s->ccoef, water_reals(w->X, nn), water_reals(w->S, nn),
                       water_reals(w->T, nn), water_reals(w->Vne, nn), water_reals(w->dipint, 3 * nn),
                       water_reals(water_vjdg, nn), GUARDED_REALS(2 * nn), s->rho, GUARDED_REALS(2 * nn),
                       GUARDED_REALS(3), GUARDED_REALS(3));
}

/* The Kohn-Sham start on the toy grid: it writes baslist(4,ngrid,nbas). */
static void call_ks_ini_mole(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  /* One cycle of each kind keeps the run short. The basis values are an output here, so an empty
     array of 4 * 39 * 7 reals is passed rather than a copy of grid_baslist. */
  const int32_t iopt = 1, startflag = 0, maxiter = 1, maxiter_ks = 1, ngrid = GRID_POINTS;
  const size_t nn = WATER_N * WATER_N;
  p_ks_ini_mole(&iopt, &startflag, &maxiter, &maxiter_ks, &s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp,
                s->sh2a, s->tp2pp, p->shpairflag, &p->NofShPair, p->shpairlist, p->tu, &p->NofPair, p->bapairmap,
                p->pp2tp, p->pq2i, s->lmsh, s->kcntr, s->expnt, s->ccoef, p->Vint, s->rho, &ngrid,
                water_reals(grid_xyz, 3 * GRID_POINTS), water_reals(grid_wght, GRID_POINTS), functional,
                GUARDED_REALS(4 * GRID_POINTS * WATER_N), GUARDED_REALS(8 * GRID_POINTS), GUARDED_REALS(2 * nn),
                GUARDED_REALS(2 * nn));
}

static void call_calcvxchcorr(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  const int32_t ngrid = GRID_POINTS;
  const double xfrac = 0.2;
  /* Takes the basis values and densities already evaluated at the points, not the points
     themselves or the shell centres. What remains to check is the map from functions to shells and
     slots, which its refusal cases spoil in pp2tp. */
  p_calcvxchcorr(&s->nbas, &s->nshell, p->shpairflag, p->pp2tp, &ngrid, water_reals(grid_wght, GRID_POINTS),
                 water_reals(grid_baslist, 4 * GRID_POINTS * WATER_N), water_reals(grid_srho, 8 * GRID_POINTS),
                 functional, &xfrac, GUARDED_REALS(2 * WATER_N * WATER_N));
}

static void call_grademol_hf(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  const double ovlpcut = 1.0e20;
  /* The output sizes use water's own counts. With nbas spoiled to -1, a size of 2 * nbas * nbas
     would come out as 2 instead of 98 and the array would no longer fit water. */
  p_grademol_hf(molecule, &s->natom, water.zatom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, &p->NofShPair,
                p->shpairlist, p->tu, s->tp2pp, p->pq2i, s->lmsh, s->kcntr, s->ncart, s->lmncart, s->cfcart,
                s->expnt, s->ccoef, &ovlpcut, s->rho, GUARDED_REALS(2 * WATER_N * WATER_N),
                GUARDED_REALS(3 * water.natom));
}

/* The atomic grids of the kinds O and H: the toy grid's 13 points about
   the first two atoms, taken relative to them. */
#define NKIND 2
/* Kinds count from 1: O is kind 1 and both H atoms share kind 2, so two atomic grids serve three
   atoms. */
static const int32_t kKind[3] = {1, 2, 2}, kAtomPoints[3] = {ATOM_POINTS, ATOM_POINTS, ATOM_POINTS};
static void atomic_grids(double** sxyzpt, double** wghtpt) {
  *sxyzpt = GUARDED_REALS(3 * ATOM_POINTS * NKIND);
  *wghtpt = GUARDED_REALS(ATOM_POINTS * NKIND);
  for (int32_t k = 0; k < NKIND; ++k)
    for (int32_t i = 0; i < ATOM_POINTS; ++i) {
      /* Subtracting the atom's position turns molecular points into points relative to the
         nucleus. For k = 1 and i = 0 this takes point 13, the first one about the first H, and
         subtracts the coordinates of that atom. */
      for (int c = 0; c < 3; ++c)
        (*sxyzpt)[3 * (i + ATOM_POINTS * k) + c] = grid_xyz[3 * (i + ATOM_POINTS * k) + c] - kWaterXyz[3 * k + c];
      (*wghtpt)[i + ATOM_POINTS * k] = grid_wght[i + ATOM_POINTS * k];
    }
}

/* Atom iatom's gradient on the toy grid. */
static void call_gradeele_ks(const struct shells* s, const struct pairs* p, int32_t iatom) {
  const double ovlpcut = 1.0e20;
  /* The offsets 0, 13 and 26 count the points before each atom, and the last offset plus its 13
     points gives exactly ngrid = 39. */
  const int32_t nkind = NKIND, npmax = ATOM_POINTS, ngrid = GRID_POINTS,
                naccmpt[3] = {0, ATOM_POINTS, 2 * ATOM_POINTS};
  double *sxyzpt, *wghtpt;
  atomic_grids(&sxyzpt, &wghtpt);
  p_gradeele_ks(&iatom, &s->natom, water.zatom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, p->shpairflag,
                p->a2sh, &p->NofShPair, p->shpairlist, p->tu, s->tp2pp, p->pq2i, s->lmsh, s->kcntr, s->ncart,
                s->lmncart, s->cfcart, s->expnt, s->ccoef, &ovlpcut, s->rho, GUARDED_REALS(2 * WATER_N * WATER_N),
                &nkind, guarded_ints_from(kKind, 3), &npmax, sxyzpt, wghtpt, guarded_ints_from(kAtomPoints, 3),
                guarded_ints_from(naccmpt, 3), &ngrid, water_reals(grid_xyz, 3 * GRID_POINTS),
                water_reals(grid_wght, GRID_POINTS), water_reals(grid_baslist, 4 * GRID_POINTS * WATER_N),
                water_reals(grid_srho, 8 * GRID_POINTS), functional, GUARDED_REALS(3));
}

static void call_calcvout(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)p, (void)iatom;
  /* Needs neither the pair lists nor an atom index; it takes them only to match the signature that
     pair_case stores. */
  p_calcvout(&s->natom, water.zatom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr,
             s->ncart, s->lmncart, s->cfcart, s->expnt, s->ccoef, GUARDED_REALS(WATER_N * WATER_N));
}

/* The quartet of water's four shells against the half-filled density. */
static void call_screening(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)p, (void)iatom;
  /* The four different shells cover every shell of water, so the spoiled slot of shell 2 lies
     within the quartet being tested. */
  const int32_t W = 1, X = 2, Y = 3, Z = 4;
  const double threshold = 1.0e-11;
  int32_t flag;
  p_screening(&s->nbas, &s->nshell, s->shltyp, s->tp2pp, &W, &X, &Y, &Z, water_reals(water_vjdg, WATER_N * WATER_N),
              GUARDED_REALS(2 * WATER_N * WATER_N), s->rho, &threshold, &flag);
}

static void call_gradvint_sub(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)p;
  /* Shell 3 sits on atom 2, the default iatom, so the quartet contains a shell of the atom whose
     gradient is asked for. The output has room for seven functions in each of the four places, 3 *
     7 * 7 * 7 * 7 = 7203 reals, whatever the shell types are. */
  const int32_t P = 2, Q = 1, R = 4, S = 3;
  const double ovlpcut = 1.0e20;
  p_gradvint_sub(&iatom, &s->natom, s->xyz, &s->nshell, s->shltyp, s->sh2a, s->lmsh, s->kcntr, s->ncart, s->lmncart,
                 s->cfcart, s->expnt, s->ccoef, &ovlpcut, &P, &Q, &R, &S, GUARDED_REALS(3 * 7 * 7 * 7 * 7));
}

/* The exchange-correlation potential terms on the toy grid; the terms with
   a functional of the host's are only refused (no functional is called). */
static void call_gradexchcorr(const struct shells* s, const struct pairs* p, int32_t iatom) {
  const int32_t ngrid = GRID_POINTS;
  const double xfrac = 0.2;
  p_gradexchcorr(&iatom, &s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, p->a2sh, s->tp2pp, p->shpairflag,
                 s->lmsh, s->kcntr, s->expnt, s->ccoef, s->rho, &ngrid, water_reals(grid_xyz, 3 * GRID_POINTS),
                 water_reals(grid_wght, GRID_POINTS), water_reals(grid_baslist, 4 * GRID_POINTS * WATER_N),
                 water_reals(grid_srho, 8 * GRID_POINTS), functional, &xfrac, GUARDED_REALS(3));
}

static void call_gradexc_sub(const struct shells* s, const struct pairs* p, int32_t iatom) {
  const int32_t ngrid = GRID_POINTS;
  const double xfrac = 0.2;
  /* The functional is passed as a null pointer, so this wrapper suits only cases that are refused
     before any functional is called. A case expected to return would need a real one. */
  p_gradexc_sub(&iatom, &s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, p->a2sh, s->tp2pp, p->shpairflag,
                s->lmsh, s->kcntr, s->expnt, s->ccoef, s->rho, &ngrid, water_reals(grid_xyz, 3 * GRID_POINTS),
                water_reals(grid_wght, GRID_POINTS), water_reals(grid_baslist, 4 * GRID_POINTS * WATER_N),
                water_reals(grid_srho, 8 * GRID_POINTS), NULL, &xfrac, GUARDED_REALS(3));
}

/* The grid terms on the atomic grids. */
static void call_gradgridexc(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)p;
  /* Uses the same atomic grids as gradeele_ks, but takes no molecular grid and no offsets. */
  const int32_t nkind = NKIND, npmax = ATOM_POINTS;
  const double xfrac = 0.2;
  double *sxyzpt, *wghtpt;
  atomic_grids(&sxyzpt, &wghtpt);
  p_gradgridexc(&iatom, &s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr,
                s->expnt, s->ccoef, s->rho, &nkind, guarded_ints_from(kKind, 3), &npmax, sxyzpt, wghtpt,
                guarded_ints_from(kAtomPoints, 3), functional, &xfrac, GUARDED_REALS(3));
}

static void call_gradgrexc_sub(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)p;
  const int32_t nkind = NKIND, npmax = ATOM_POINTS;
  const double xfrac = 0.2;
  double *sxyzpt, *wghtpt;
  atomic_grids(&sxyzpt, &wghtpt);
  /* A null functional is passed here too, so only refusal cases may use this wrapper. */
  p_gradgrexc_sub(&iatom, &s->natom, s->xyz, &s->nbas, &s->nshell, s->shltyp, s->sh2a, s->tp2pp, s->lmsh, s->kcntr,
                  s->expnt, s->ccoef, s->rho, &nkind, guarded_ints_from(kKind, 3), &npmax, sxyzpt, wghtpt,
                  guarded_ints_from(kAtomPoints, 3), NULL, &xfrac, GUARDED_REALS(3));
}

/* The last atom's shells at a point near it. */
static void call_calcpxpy(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  /* Pointing at the last atom makes both a2sh and xyz end right after the entries in use: a2sh + 4
     leaves two integers and xyz + 6 leaves three reals. The point passed is number 39, the
     farthest one generated about that same atom. */
  const int32_t last = s->natom - 1;
  p_calcpxpy(p->a2sh + 2 * last, s->xyz + 3 * last, &s->nbas, &s->nshell, s->shltyp, s->tp2pp, p->shpairflag,
             s->lmsh, s->kcntr, s->expnt, s->ccoef, s->rho, water_reals(grid_xyz + 3 * (GRID_POINTS - 1), 3),
             water_reals(grid_baslist, 4 * WATER_N), GUARDED_REALS(3 * 3 * 2), GUARDED_REALS(3 * 2));
}

/* The block of the last shell (the last function) with itself. */
static void call_deformv(const struct shells* s, const struct pairs* p, int32_t iatom) {
  (void)iatom;
  /* Shell 4 holds only function 7, so the call looks up pq2i(7,7), the entry that LAST_PAIR_NUMBER
     spoils. The arrays are still sized for the largest shells, with 7 * 7 = 49 function pairs on
     each side. */
  const int32_t shell = 4;
  int32_t nRS, nPQ;
  p_deformv(NULL, s->shltyp, s->tp2pp, &s->nbas, p->bapairmap, p->pq2i, &shell, &shell, &shell, &shell,
            GUARDED_REALS(7 * 7 * 7 * 7), &nRS, &nPQ, GUARDED_INTS(2 * 49 * 49), GUARDED_REALS(49 * 49));
}

/* Turns the procedure name into text and joins it to the rest, so REFUSED(screening, "x") gives
   "Invalid argument of screening: x". */
#define REFUSED(proc, what) "Invalid argument of " #proc ": " what
/* The limits in the messages follow from water's counts: 3 atoms, 4 shells, 7 functions, 4 * 5 / 2
   = 10 shell pairs and 7 * 8 / 2 = 28 basis pairs. Another molecule or basis would change nearly
   all of them. bapairmap accepts 0 as well, so its nearest refused values are -1 and 29. */
static const struct pair_case kPairCases[] = {
    {"calcvint water", call_calcvint, KEEP, 0, NULL},
    {"calcvint shell type 8", call_calcvint, FIRST_TYPE, 8, REFUSED(calcvint, "shltyp = 8, it must lie in 1..7.")},
    {"calcvint last shell on atom 4 of 3", call_calcvint, LAST_ATOM, 4,
     REFUSED(calcvint, "sh2a = 4, it must lie in 1..3.")},
    {"calcvint function 8 of 7", call_calcvint, MIDDLE_FUNCTION, 8,
     REFUSED(calcvint, "tp2pp = 8, it must lie in 1..7.")},
    {"calcvint 7 primitives", call_calcvint, FIRST_PRIMITIVES, 7, REFUSED(calcvint, "kcntr = 7, it must lie in 1..6.")},
    {"calcvint kept pair 11 of 10", call_calcvint, LAST_KEPT_PAIR, 11,
     REFUSED(calcvint, "shpairlist = 11, it must lie in 1..10.")},
    {"calcvint pair shell 5 of 4", call_calcvint, LAST_PAIR_SHELL, 5, REFUSED(calcvint, "tu = 5, it must lie in 1..4.")},
    {"calcvint position 29 of 28", call_calcvint, LAST_POSITION, 29,
     REFUSED(calcvint, "bapairmap = 29, it must lie in 0..28.")},
    {"calcvint pair number 0", call_calcvint, LAST_PAIR_NUMBER, 0, REFUSED(calcvint, "pq2i = 0, it must lie in 1..28.")},
    {"calcvjdg water", call_calcvjdg, KEEP, 0, NULL},
    {"calcvjdg last shell on atom 0", call_calcvjdg, LAST_ATOM, 0, REFUSED(calcvjdg, "sh2a = 0, it must lie in 1..3.")},
    {"calcvjdg kept pair 0", call_calcvjdg, LAST_KEPT_PAIR, 0,
     REFUSED(calcvjdg, "shpairlist = 0, it must lie in 1..10.")},
    {"calcvhartree water", call_calcvhartree, KEEP, 0, NULL},
    {"calcvhartree position 1000 of 28", call_calcvhartree, LAST_POSITION, 1000,
     REFUSED(calcvhartree, "bapairmap = 1000, it must lie in 0..28.")},
    {"calcvhartree position -1", call_calcvhartree, LAST_POSITION, -1,
     REFUSED(calcvhartree, "bapairmap = -1, it must lie in 0..28.")},
    {"calcvhartree pair number 29 of 28", call_calcvhartree, LAST_PAIR_NUMBER, 29,
     REFUSED(calcvhartree, "pq2i = 29, it must lie in 1..28.")},
    {"hf_scf_mole water", call_hf_scf_mole, KEEP, 0, NULL},
    {"hf_scf_mole position 29 of 28", call_hf_scf_mole, LAST_POSITION, 29,
     REFUSED(hf_scf_mole, "bapairmap = 29, it must lie in 0..28.")},
    {"hf_scf_mole pair number 0", call_hf_scf_mole, LAST_PAIR_NUMBER, 0,
     REFUSED(hf_scf_mole, "pq2i = 0, it must lie in 1..28.")},
    {"hf_scf_mole_direct water", call_hf_scf_mole_direct, KEEP, 0, NULL},
    {"hf_scf_mole_direct shell type 8", call_hf_scf_mole_direct, FIRST_TYPE, 8,
     REFUSED(hf_scf_mole_direct, "shltyp = 8, it must lie in 1..7.")},
    {"hf_scf_mole_direct last shell on atom 4 of 3", call_hf_scf_mole_direct, LAST_ATOM, 4,
     REFUSED(hf_scf_mole_direct, "sh2a = 4, it must lie in 1..3.")},
    {"hf_scf_mole_direct 0 primitives", call_hf_scf_mole_direct, FIRST_PRIMITIVES, 0,
     REFUSED(hf_scf_mole_direct, "kcntr = 0, it must lie in 1..6.")},
    {"hf_scf_mole_direct pair shell 5 of 4", call_hf_scf_mole_direct, LAST_PAIR_SHELL, 5,
     REFUSED(hf_scf_mole_direct, "tu = 5, it must lie in 1..4.")},
    {"ks_ini_mole water", call_ks_ini_mole, KEEP, 0, NULL},
    {"ks_ini_mole function 0", call_ks_ini_mole, MIDDLE_FUNCTION, 0,
     REFUSED(ks_ini_mole, "tp2pp = 0, it must lie in 1..7.")},
    {"ks_ini_mole position 29 of 28", call_ks_ini_mole, LAST_POSITION, 29,
     REFUSED(ks_ini_mole, "bapairmap = 29, it must lie in 0..28.")},
    {"ks_ini_mole function on shell 5 of 4", call_ks_ini_mole, LAST_FUNCTION_SHELL, 5,
     REFUSED(ks_ini_mole, "pp2tp = 5, it must lie in 1..4.")},
    {"calcvxchcorr water", call_calcvxchcorr, KEEP, 0, NULL},
    {"calcvxchcorr function on shell 5 of 4", call_calcvxchcorr, LAST_FUNCTION_SHELL, 5,
     REFUSED(calcvxchcorr, "pp2tp = 5, it must lie in 1..4.")},
    {"calcvxchcorr function on shell 0", call_calcvxchcorr, LAST_FUNCTION_SHELL, 0,
     REFUSED(calcvxchcorr, "pp2tp = 0, it must lie in 1..4.")},
    {"calcvxchcorr slot 8", call_calcvxchcorr, LAST_FUNCTION_SLOT, 8,
     REFUSED(calcvxchcorr, "pp2tp = 8, it must lie in 1..7.")},
    {"grademol_hf water", call_grademol_hf, KEEP, 0, NULL},
    {"grademol_hf last shell on atom 4 of 3", call_grademol_hf, LAST_ATOM, 4,
     REFUSED(grademol_hf, "sh2a = 4, it must lie in 1..3.")},
    {"grademol_hf nbas -1", call_grademol_hf, FUNCTIONS, -1,
     REFUSED(grademol_hf, "nbas = -1, it must be at least 0.")},
    {"gradeele_ks water atom 3", call_gradeele_ks, ATOM_INDEX, 3, NULL},
    {"gradeele_ks atom 4 of 3", call_gradeele_ks, ATOM_INDEX, 4,
     REFUSED(gradeele_ks, "iatom = 4, it must lie in 1..3.")},
    {"gradeele_ks atom 0", call_gradeele_ks, ATOM_INDEX, 0, REFUSED(gradeele_ks, "iatom = 0, it must lie in 1..3.")},
    {"gradeele_ks last atom's shells to 5 of 4", call_gradeele_ks, LAST_ATOM_SHELLS, 5,
     REFUSED(gradeele_ks, "a2sh = 5, it must lie in 3..4.")},
    {"gradeele_ks function 8 of 7", call_gradeele_ks, MIDDLE_FUNCTION, 8,
     REFUSED(gradeele_ks, "tp2pp = 8, it must lie in 1..7.")},
    {"gradeele_ks nbas -1", call_gradeele_ks, FUNCTIONS, -1,
     REFUSED(gradeele_ks, "nbas = -1, it must be at least 0.")},
    {"calcvout water", call_calcvout, KEEP, 0, NULL},
    {"calcvout last shell on atom 4 of 3", call_calcvout, LAST_ATOM, 4,
     REFUSED(calcvout, "sh2a = 4, it must lie in 1..3.")},
    {"screening water", call_screening, KEEP, 0, NULL},
    {"screening function 8 of 7", call_screening, MIDDLE_FUNCTION, 8,
     REFUSED(screening, "tp2pp = 8, it must lie in 1..7.")},
    {"gradvint_sub water atom 2", call_gradvint_sub, KEEP, 0, NULL},
    {"gradvint_sub 7 primitives", call_gradvint_sub, FIRST_PRIMITIVES, 7,
     REFUSED(gradvint_sub, "kcntr = 7, it must lie in 1..6.")},
    {"gradexchcorr water atom 3", call_gradexchcorr, ATOM_INDEX, 3, NULL},
    {"gradexchcorr last atom's shells to 5 of 4", call_gradexchcorr, LAST_ATOM_SHELLS, 5,
     REFUSED(gradexchcorr, "a2sh = 5, it must lie in 3..4.")},
    {"gradexc_sub function 8 of 7", call_gradexc_sub, MIDDLE_FUNCTION, 8,
     REFUSED(gradexc_sub, "tp2pp = 8, it must lie in 1..7.")},
    {"gradgridexc water", call_gradgridexc, KEEP, 0, NULL},
    {"gradgridexc last shell on atom 4 of 3", call_gradgridexc, LAST_ATOM, 4,
     REFUSED(gradgridexc, "sh2a = 4, it must lie in 1..3.")},
    {"gradgrexc_sub last shell on atom 0", call_gradgrexc_sub, LAST_ATOM, 0,
     REFUSED(gradgrexc_sub, "sh2a = 0, it must lie in 1..3.")},
    {"calcpxpy water", call_calcpxpy, KEEP, 0, NULL},
    {"calcpxpy last atom's shells to 5 of 4", call_calcpxpy, LAST_ATOM_SHELLS, 5,
     REFUSED(calcpxpy, "a2sh = 5, it must lie in 3..4.")},
    {"deformv water", call_deformv, KEEP, 0, NULL},
    {"deformv pair number 29 of 28", call_deformv, LAST_PAIR_NUMBER, 29,
     REFUSED(deformv, "pq2i = 29, it must lie in 1..28.")},
};

static void run_pair_cases(void) {
  /* The name is built once in the parent, so all children write to one path holding the parent's
     process number and a single remove in main clears it. */
  snprintf(scf_log_path, sizeof scf_log_path, "/tmp/vod_c_host_bounds_shells_%ld.log", (long)getpid());
  host_field(scf_log, sizeof scf_log, scf_log_path);
  /* These fields must be filled before the loop, because each child works with the contents they
     had when it was started. The lengths come from sizeof and so follow the declarations. */
  host_field(functional, sizeof functional, "B3LYP");
  host_field(molecule, sizeof molecule, "water");
  for (size_t i = 0; i < sizeof kPairCases / sizeof kPairCases[0]; ++i)
    host_expect_exit(kPairCases[i].label, run_pair_case, &kPairCases[i], kPairCases[i].refusal ? 1 : 0,
                     kPairCases[i].refusal);
}

/* Has to run before any p_ routine is called; host_start receives it for that purpose. */
static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "host_bounds_shells", bind_routines);
  if (opening != 0) return opening;
  /* Without water's tables no case can be set up, so the program stops here with a failure status. */
  if (!host_build_basis("STO-3G", 3, kWaterZ, &water)) return 1;
  /* These checks guard numbers written out by hand elsewhere: the index 7 * 1 + 3, the size of
     grid_baslist and the ranges in the expected messages. */
  check_int("water STO-3G shells", water.nshell, 4);
  check_int("water STO-3G functions", water.nbas, 7);
  check_int("functions of the 2sp shell's last slot", water.tp2pp[7 * 1 + 3], 5);
  /* Must come before the cases run, since the f-shell cases read f_atom. */
  build_f_atom();

  run_bound_cases(kCases, sizeof kCases / sizeof kCases[0]);
  run_pair_cases();
  /* Done after the last case, since each SCF case may write the log again. The result is ignored,
     so a log that was never created does no harm. */
  remove(scf_log_path);

  if (failures == 0) printf("host bounds shells: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
