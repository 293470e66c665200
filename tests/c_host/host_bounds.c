/* A C host of libruzevod.so whose arrays have exactly the sizes its counts
   state, each ending at a page that can be neither read nor written: a
   procedure that ran past one would fault.  The grid and integral
   procedures; host_bounds_output.c holds the output ones.  Counts and indices that do not
   fit the arrays must end the host (run here in a child process) with
   status 1 and a message naming the argument before anything is written;
   the same calls with counts that fit must still return.
   usage: host_bounds <path of libruzevod.so> <test data directory> */
#include "host_guarded.h"

#define ROUTINES(X)                                                                                       \
  X(nsmpl_atom) X(nsmpl_mole) X(grid_atom) X(grid_part) X(grid_mole) X(gradweight) X(gradgridexc)         \
      X(gradmu) X(muab) X(rotvtempt5) X(rotvtempv6) X(rotvtempw7) X(rottmpgviu7) X(rottmpsviw5) X(makehltb) \
          X(makecitb) X(makegitb) X(makegggnutb)
ROUTINES(HOST_DECLARE)

static const double kBohr = HOST_BOHR_ANGSTROM;

/* Water (O, H, H) in angstrom; the first atom alone is one O atom. */
static const int32_t kWaterZ[3] = {8, 1, 1};
static const double kWaterXyz[9] = {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692};

/* A molecule's grid input as the program builds it: kind k is element
   zkind[k], the atomic grids from grid_part, the counts from nsmpl_mole. */
struct grids {
  int32_t natom, nkind, npmax, ngrid;
  int32_t *kind, *nsmplpt, *naccmpt;
  double *xyz, *sxyzpt, *wghtpt;
};

/* Water (natom 3, kinds O and H) or its O atom alone (natom 1). */
static struct grids grids_of(int32_t natom) {
  struct grids g;
  const int32_t zkind[2] = {8, 1};
  g.natom = natom;
  g.nkind = natom == 1 ? 1 : 2;
  g.kind = GUARDED_INTS(natom);
  g.nsmplpt = GUARDED_INTS(natom);
  g.naccmpt = GUARDED_INTS(natom);
  g.xyz = GUARDED_REALS(3 * natom);
  for (int32_t a = 0; a < natom; ++a) g.kind[a] = a == 0 ? 1 : 2;
  memcpy(g.xyz, kWaterXyz, sizeof(double) * 3 * (size_t)natom);
  p_nsmpl_mole(&g.natom, kWaterZ, g.nsmplpt, g.naccmpt, &g.ngrid);
  g.npmax = 0;
  for (int32_t a = 0; a < natom; ++a) g.npmax = g.nsmplpt[a] > g.npmax ? g.nsmplpt[a] : g.npmax;
  g.sxyzpt = GUARDED_REALS(3 * g.npmax * g.nkind);
  g.wghtpt = GUARDED_REALS(g.npmax * g.nkind);
  for (int32_t k = 0; k < g.nkind; ++k)
    p_grid_part(&zkind[k], &kBohr, &g.npmax, &g.sxyzpt[3 * g.npmax * k], &g.wghtpt[g.npmax * k]);
  return g;
}

static void call_grid_mole(const struct grids* g, int32_t ngrid) {
  p_grid_mole(&g->natom, g->xyz, &g->nkind, g->kind, &g->npmax, g->sxyzpt, g->wghtpt, g->nsmplpt, g->naccmpt,
              &ngrid, GUARDED_REALS(3 * ngrid), GUARDED_REALS(ngrid));
}

static void call_gradweight(const struct grids* g, int32_t iatom, int32_t ngrid, double* gx, double* gy, double* gz) {
  p_gradweight(&iatom, &g->natom, g->xyz, &g->nkind, g->kind, &g->npmax, g->sxyzpt, g->wghtpt, g->nsmplpt,
               g->naccmpt, &ngrid, gx, gy, gz);
}

/* Each case takes one integer: the count or index under test. */
static void grid_atom_of_o(int32_t n) {
  const int32_t oxygen = 8;
  const int32_t m = n > 0 ? n : 0;
  p_grid_atom(&oxygen, &n, &kBohr, GUARDED_REALS(3 * m), GUARDED_REALS(m));
}

static void grid_mole_of_o(int32_t ngrid) {
  const struct grids g = grids_of(1);
  call_grid_mole(&g, ngrid);
}

static void grid_mole_of_o_from(int32_t first) {
  struct grids g = grids_of(1);
  g.naccmpt[0] = first;
  call_grid_mole(&g, g.ngrid);
}

static void grid_mole_of_water(int32_t unused) {
  (void)unused;
  const struct grids g = grids_of(3);
  call_grid_mole(&g, g.ngrid);
}

static void gradweight_of_water(int32_t ngrid) {
  const struct grids g = grids_of(3);
  call_gradweight(&g, 1, ngrid, GUARDED_REALS(ngrid), GUARDED_REALS(ngrid), GUARDED_REALS(ngrid));
}

static void gradweight_last_h_from(int32_t first) {
  struct grids g = grids_of(3);
  g.naccmpt[2] = first;
  call_gradweight(&g, 1, g.ngrid, GUARDED_REALS(g.ngrid), GUARDED_REALS(g.ngrid), GUARDED_REALS(g.ngrid));
}

/* Exactly sized and set from NaN: every entry is written, none beyond. */
static void gradweight_of_water_fills(int32_t iatom) {
  const struct grids g = grids_of(3);
  double* d = GUARDED_REALS(3 * g.ngrid);
  for (int32_t i = 0; i < 3 * g.ngrid; ++i) d[i] = NAN;
  call_gradweight(&g, iatom, g.ngrid, d, d + g.ngrid, d + 2 * g.ngrid);
  for (int32_t i = 0; i < 3 * g.ngrid; ++i)
    if (isnan(d[i])) {
      printf("gradweight: entry %d of %d left unset\n", i + 1, 3 * g.ngrid);
      exit(2);
    }
}

static void gradgridexc_kind(int32_t kind_of_h) {
  struct grids g = grids_of(3);
  g.kind[1] = kind_of_h;
  const int32_t iatom = 1;
  const double xfrac = 0.0;
  char dfname[10];
  double gr[3];
  host_field(dfname, 10, "SVWN5");
  p_gradgridexc(&iatom, &g.natom, g.xyz, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &g.nkind, g.kind,
                &g.npmax, g.sxyzpt, g.wghtpt, g.nsmplpt, dfname, &xfrac, gr);
}

static void gradmu_index(int32_t b) {
  const int32_t natom = 3, a = 1;
  double* xyz = GUARDED_REALS(9);
  memcpy(xyz, kWaterXyz, sizeof kWaterXyz);
  const double r[3] = {0.1, 0.2, 0.3};
  p_gradmu(&a, &natom, xyz, &b, r, GUARDED_REALS(3));
}

/* natom is read to bound a and b although a null pointer stands elsewhere
   for a count a procedure does not take. */
static void gradmu_without_natom(int32_t unused) {
  (void)unused;
  const int32_t a = 1, b = 2;
  const double r[3] = {0.1, 0.2, 0.3};
  p_gradmu(&a, NULL, kWaterXyz, &b, r, GUARDED_REALS(3));
}

static void muab_without_natom(int32_t unused) {
  (void)unused;
  const int32_t i = 1, j = 2;
  const double r[3] = {0.1, 0.2, 0.3};
  (void)p_muab(NULL, kWaterXyz, &i, &j, r);
}

static void muab_index(int32_t i) {
  const int32_t natom = 3, j = 1;
  double* xyz = GUARDED_REALS(9);
  memcpy(xyz, kWaterXyz, sizeof kWaterXyz);
  const double r[3] = {0.1, 0.2, 0.3};
  (void)p_muab(&natom, xyz, &i, &j, r);
}

/* vtemp(10,10,10,10); the count under test is the last of the three, the
   others 10, except the 1,1,1000 for rotvtempw7. */
static void rotvtempt5_first(int32_t n2) {
  const int32_t ten = 10;
  p_rotvtempt5(&n2, &ten, &ten, GUARDED_REALS(10000));
}

static void rotvtempv6_last(int32_t n4) {
  const int32_t ten = 10;
  p_rotvtempv6(&ten, &ten, &n4, GUARDED_REALS(10000));
}

static void rotvtempw7_last(int32_t n3) {
  const int32_t one = 1;
  p_rotvtempw7(&one, &one, &n3, GUARDED_REALS(10000));
}

/* The derivative blocks carry 3 and 9 components ahead of the four indices. */
static void rottmpgviu7_first(int32_t nP) {
  const int32_t ten = 10;
  p_rottmpgviu7(&nP, &ten, &ten, GUARDED_REALS(3 * 10000));
}

static void rottmpsviw5_middle(int32_t nQ) {
  const int32_t ten = 10;
  p_rottmpsviw5(&ten, &nQ, &ten, GUARDED_REALS(9 * 10000));
}

/* The pair tables: the first power under test, the second 3. */
static const double kPA = 0.3, kPB = -0.2, kExponentSum = 1.7, kPC = 0.4;

static void makehltb_power(int32_t l1) {
  const int32_t l2 = 3;
  p_makehltb(&l1, &l2, &kPA, &kPB, &kExponentSum, GUARDED_REALS(8));
}

static void makecitb_ket_power(int32_t l3) {
  const int32_t l1 = 4, l2 = 3, l4 = 4;
  const double PQ = 0.5;
  p_makecitb(&l1, &l2, &kPA, &kPB, &kExponentSum, &l3, &l4, &kPB, &kPA, &kExponentSum, &PQ, GUARDED_REALS(16));
}

static void makegitb_power(int32_t l1) {
  const int32_t l2 = 3;
  p_makegitb(&l1, &l2, &kPA, &kPB, &kExponentSum, &kPC, GUARDED_REALS(8));
}

/* x powers l and 0, y powers 0 and -l + 2, z powers 1 and 1: the six sum to 4
   whatever l, while the x pair alone is l. */
static void makegggnutb_x_power(int32_t l) {
  const int32_t lmnA[3] = {l, 0, 1}, lmnB[3] = {0, -l + 2, 1};
  const double PA[3] = {kPA, kPA, kPA}, PB[3] = {kPB, kPB, kPB}, PC[3] = {kPC, kPC, kPC};
  p_makegggnutb(lmnA, lmnB, PA, PB, &kExponentSum, PC, GUARDED_REALS(8));
}

static void makegggnutb_all_powers(int32_t lz) {
  const int32_t lmnA[3] = {1, 1, lz}, lmnB[3] = {1, 1, 1};
  const double PA[3] = {kPA, kPA, kPA}, PB[3] = {kPB, kPB, kPB}, PC[3] = {kPC, kPC, kPC};
  p_makegggnutb(lmnA, lmnB, PA, PB, &kExponentSum, PC, GUARDED_REALS(8));
}

static const struct bound_case kCases[] = {
    {"grid_atom O, 100 points", grid_atom_of_o, 100, "Invalid argument of grid_atom: n = 100, it must be at least 8978."},
    {"grid_atom O, n -1", grid_atom_of_o, -1, "Invalid argument of grid_atom: n = -1, it must be at least 8978."},
    {"grid_atom O, 8978 points", grid_atom_of_o, 8978, NULL},
    {"grid_mole O, ngrid 10", grid_mole_of_o, 10, "Invalid argument of grid_mole: ngrid = 10, it must be at least 8978."},
    {"grid_mole O from point 50", grid_mole_of_o_from, 50,
     "Invalid argument of grid_mole: naccmpt = 50, it must lie in 0..0."},
    {"grid_mole water, ngrid from nsmpl_mole", grid_mole_of_water, 0, NULL},
    {"gradweight water, ngrid 10", gradweight_of_water, 10,
     "Invalid argument of gradweight: ngrid = 10, it must be at least 8978."},
    {"gradweight water, last H one point late", gradweight_last_h_from, 17495,
     "Invalid argument of gradweight: naccmpt = 17495, it must lie in 0..17494."},
    {"gradweight water, atom 3", gradweight_of_water_fills, 3, NULL},
    {"gradgridexc kind 3 of 2", gradgridexc_kind, 3, "Invalid argument of gradgridexc: kind = 3, it must lie in 1..2."},
    {"gradmu b 9 of 3 atoms", gradmu_index, 9, "Invalid argument of gradmu: b = 9, it must lie in 1..3."},
    {"gradmu b 3 of 3 atoms", gradmu_index, 3, NULL},
    {"gradmu natom null", gradmu_without_natom, 0,
     "Invalid argument of gradmu: natom is a null pointer, it must be given."},
    {"muab i 9 of 3 atoms", muab_index, 9, "Invalid argument of muab: i = 9, it must lie in 1..3."},
    {"muab i 3 of 3 atoms", muab_index, 3, NULL},
    {"muab natom null", muab_without_natom, 0, "Invalid argument of muab: natom is a null pointer, it must be given."},
    {"rotvtempt5 11,10,10", rotvtempt5_first, 11, "Invalid argument of rotvtempt5: n2 = 11, it must be at most 10."},
    {"rotvtempt5 10,10,10", rotvtempt5_first, 10, NULL},
    {"rotvtempv6 10,10,11", rotvtempv6_last, 11, "Invalid argument of rotvtempv6: n4 = 11, it must be at most 10."},
    {"rotvtempw7 1,1,1000", rotvtempw7_last, 1000, "Invalid argument of rotvtempw7: n3 = 1000, it must be at most 10."},
    {"rotvtempw7 1,1,10", rotvtempw7_last, 10, NULL},
    {"rottmpgviu7 11,10,10", rottmpgviu7_first, 11, "Invalid argument of rottmpgviu7: nP = 11, it must be at most 10."},
    {"rottmpgviu7 10,10,10", rottmpgviu7_first, 10, NULL},
    {"rottmpsviw5 10,12,10", rottmpsviw5_middle, 12, "Invalid argument of rottmpsviw5: nQ = 12, it must be at most 10."},
    {"rottmpsviw5 10,10,10", rottmpsviw5_middle, 10, NULL},
    {"makehltb l1 1e8", makehltb_power, 100000000,
     "Invalid argument of makehltb: l1 + l2 = 100000003, it must be at most 7."},
    {"makehltb 4,3", makehltb_power, 4, NULL},
    {"makecitb ket 5,4", makecitb_ket_power, 5, "Invalid argument of makecitb: l3 + l4 = 9, it must be at most 7."},
    {"makecitb 4,3 and 3,4", makecitb_ket_power, 3, NULL},
    {"makegitb 5,3", makegitb_power, 5, "Invalid argument of makegitb: l1 + l2 = 8, it must be at most 7."},
    {"makegitb 4,3", makegitb_power, 4, NULL},
    {"makegggnutb x pair 1e8", makegggnutb_x_power, 100000000,
     "Invalid argument of makegggnutb: lmnA(1) + lmnB(1) = 100000000, it must be at most 7."},
    {"makegggnutb six powers 8", makegggnutb_all_powers, 3,
     "Invalid argument of makegggnutb: lmnA + lmnB = 8, it must be at most 7."},
    {"makegggnutb six powers 7", makegggnutb_all_powers, 2, NULL},
};

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  const int opening = host_start(argc, argv, "host_bounds", bind_routines);
  if (opening != 0) return opening;

  /* The counts the messages quote: O's grid and water's grid. */
  const int32_t oxygen = 8, hydrogen = 1, three = 3;
  int32_t npt_o = 0, npt_h = 0, counts[3], offsets[3], ngrid = 0;
  p_nsmpl_atom(&oxygen, &npt_o);
  p_nsmpl_atom(&hydrogen, &npt_h);
  p_nsmpl_mole(&three, kWaterZ, counts, offsets, &ngrid);
  check_int("points of O's grid", npt_o, 8978);
  check_int("points of water's grid", ngrid, npt_o + 2 * npt_h);
  check_int("first point of water's last H", offsets[2], npt_o + npt_h);
  check_int("last first point that fits the last H", ngrid - counts[2], 17494);

  run_bound_cases(kCases, sizeof kCases / sizeof kCases[0]);

  if (failures == 0) printf("host bounds: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
