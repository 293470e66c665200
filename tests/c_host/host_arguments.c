/* A C host of libruzevod.so passing bad counts and indices: each call must
   end the host (run here in a child process) with status 1 and a message
   naming the argument, where it used to return with an empty result or read
   and write past the host's arrays.  Text fields padded with NUL, as C code
   fills them, read as their text.
   usage: host_arguments <path of libruzevod.so> <test data directory> */
#include "host_refusal.h"

/* One list serves two expansions, HOST_DECLARE at file scope and HOST_BIND in bind_routines, so a
   routine that a new case calls through its p_ pointer is added here once and cannot be declared
   without being bound. */
#define ROUTINES(X)                                                                                          \
  X(atoms)                                                                                                   \
  X(countshell) X(nuclearrep) X(gradenuc) X(write_ci_matrix) X(write_grad) X(zatmnshl) X(fuzzy) X(gradfuzzy) \
      X(storehf) X(make_fqp) X(aowmat2mo) X(scndenuc) X(calcomega) X(grademol_hf_sub) X(makemodpli)            \
          X(mokpp2aokppab) X(calcs2uhf) X(calcvjdg) X(gradvhartree) X(write_levelsmany) X(oneshell) X(cube_export) \
              X(grid_mole) X(gradweight) X(write_waves12) X(write_levels) X(write_spectrum) X(mp2ram01)     \
                  X(incore01) X(tdaram01) X(nelectron) X(center_charge) X(ij2mn)
ROUTINES(HOST_DECLARE)

/* Free-atom references of two H atoms (one kind): the arguments of atoms. */
struct atoms_call {
  /* Fixed-width text fields whose lengths must agree with those passed to host_field in
     atoms_defaults. The text need not end in a NUL, so they are not to be handled as C strings. */
  char theory[10], basis[20], result[120];
  /* The arrays have room for four atoms while the defaults use two, which lets a case alter natom,
     nkind or an entry without resizing anything. */
  int32_t m, natom, zatom[4], nkind, kind[4];
};

/* Fills a set of arguments that atoms accepts. Each refusal case then spoils it in one respect, so
   the message can be traced to that argument; the valid runs at the end of main use it unspoiled. */
static void atoms_defaults(struct atoms_call* a) {
  host_field(a->theory, 10, "HF");
  host_field(a->basis, 20, "STO-3G");
  host_field(a->result, 120, "host_arguments_atoms.txt");
  /* Must not exceed the 39 that sizes rhoatom and qmtatom in call_atoms. */
  a->m = 39;
  a->natom = 2;
  a->nkind = 1;
  /* Sets all four entries, including the two beyond natom, so none is left uninitialised. */
  for (int i = 0; i < 4; ++i) a->zatom[i] = 1, a->kind[i] = 1;
}

/* Runs atoms on the given arguments and returns the total in eV, which is why main divides it by
   HOST_HARTREE_EV. A refused call does not come back here, because the library ends the process. */
static double call_atoms(const struct atoms_call* a) {
  /* The zero goes in as the second iteration limit, the place next to the repeated ratio and
     threshold. */
  const int32_t maxiter = 48, none = 0;
  const double ratio = 0.5, thresh = 1e-9, dependcut = 1e-6, bohr = HOST_BOHR_ANGSTROM, hartree = HOST_HARTREE_EV;
  /* Static storage keeps these large blocks off the stack: 39 * 39 * 2 * 4 is 12168 doubles, about
     97 kB each. They start at zero but keep their contents from one call to the next within a
     process. */
  static double rhoatom[39 * 39 * 2 * 4], qmtatom[39 * 39 * 2 * 4], eelept[4];
  double eatoms = 0.0;
  /* Scalars go by address like the arrays, so even constants need a named variable to point at. */
  p_atoms(a->theory, a->basis, a->result, &a->m, &a->natom, a->zatom, &a->nkind, a->kind, &maxiter, &ratio, &thresh,
          &none, &ratio, &thresh, &dependcut, &bohr, &hartree, rhoatom, qmtatom, eelept, &eatoms);
  return eatoms;
}

/* One bad argument per case. */
enum bad {
  /* Each value needs a branch in call_with and a line in main that pairs it with its message. The
     order carries no meaning. */
  natom_zero,
  natom_negative,
  nkind_zero,
  kind_beyond,
  countshell_natom,
  nuclearrep_natom,
  gradenuc_iatom,
  ci_rows,
  grad_natom,
  atoms_block,
  fuzzy_atom,
  gradfuzzy_b,
  store_shells,
  fqp_spin,
  aowmat2mo_virtual,
  scndenuc_jatom,
  omega_pairs,
  hf_gradient_iatom,
  window_occupied,
  window_virtual,
  s2_alpha,
  kept_shell_pairs,
  gradient_shell_pairs,
  levels_lumo,
  oneshell_index,
  cube_skip,
  grid_points,
  grid_offset,
  waves_block,
  levels_homo,
  spectrum_points,
  mp2_functions,
  incore_pairs,
  tda_excitations,
  electrons_mult,
  electrons_huge_mult,
  electrons_charge,
  centre_no_atom,
  fold_index
};

/* Makes the one bad call selected by c. The locals hold valid values shared by the cases, and a
   case overrides only what it needs. If the library accepted the argument, control would reach the
   break and the function would return normally, without the exit status 1 that expect_refusal
   demands. */
static void call_with(enum bad c) {
  struct atoms_call a;
  atoms_defaults(&a);
  /* With natom = 2, iatom = 3 is already one past the last atom. Five cases rely on that and pass
     it unchanged, so altering either value here changes what they test. */
  int32_t natom = 2, iatom = 3, nshell = 0, npair = 0, shloff[2], m = 1;
  const int32_t nshlatm[2] = {1, 1}, zatom[2] = {1, 1};
  const double xyz[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.74}, ci[2] = {1.0, 2.0}, hartree = HOST_HARTREE_EV;
  /* The 72 zeroed doubles of big stand in for whichever real arrays a case must supply; offsets
     such as big + 4 or big + 8 keep outputs apart from inputs. */
  double e = 1.0, g[3], big[2 * 2 * 2 * 3 * 3] = {0.0};
  char file[120];
  host_field(file, 120, "host_arguments_ci.txt");
  switch (c) {
    case natom_zero:
      a.natom = 0;
      call_atoms(&a);
      break;
    case natom_negative:
      a.natom = -2;
      call_atoms(&a);
      break;
    case nkind_zero:
      a.nkind = 0;
      call_atoms(&a);
      break;
    case kind_beyond:
      /* Two kinds are declared but the second atom claims kind 3. The count nkind is itself valid,
         so only a check of the entries of kind can catch this. */
      a.nkind = 2;
      a.zatom[1] = 2;
      a.kind[1] = 3;
      call_atoms(&a);
      break;
    case countshell_natom:
      natom = -1;
      p_countshell(&natom, nshlatm, &nshell, shloff, &npair);
      break;
    case nuclearrep_natom:
      natom = -2;
      p_nuclearrep(&natom, zatom, xyz, &e);
      break;
    case gradenuc_iatom:
      p_gradenuc(&iatom, &natom, zatom, xyz, g);
      break;
    case hf_gradient_iatom: /* refused before any array is read */
      /* natom also fills the place of the number of functions, and the shell and pair counts are
         zero, so the atom index is the only count or index out of range. A check made after
         touching the tables would meet a null pointer instead of producing the message. */
      p_grademol_hf_sub(&iatom, &natom, zatom, xyz, &natom, &nshell, NULL, NULL, &npair, NULL, NULL, NULL, NULL, NULL,
                        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, g);
      break;
    case ci_rows:
      /* One row is the value just below the smallest accepted, 2. */
      p_write_ci_matrix(&m, ci, &hartree, file);
      break;
    case grad_natom:
      natom = -1;
      p_write_grad(&natom, xyz, file);
      break;
    case atoms_block: /* H has one function in STO-3G: no room in 0 rows */
      a.m = 0;
      call_atoms(&a);
      break;
    case fuzzy_atom:
      e = p_fuzzy(&natom, xyz, &iatom, xyz);
      break;
    case gradfuzzy_b: {
      /* The first atom index is valid, so the message has to name b and not its partner. */
      const int32_t first = 1;
      p_gradfuzzy(&first, &natom, xyz, &iatom, xyz, g);
      break;
    }
    case store_shells: {
      const int32_t shells = -1, n = 1;
      int32_t flags[1];
      p_storehf(&shells, &n, zatom, big, big, big, big, big, big, big, big, flags, big, big, big, big, big, big, big,
                big);
      break;
    }
    case fqp_spin: {
      const int32_t n = 1, spin = 3;
      p_make_fqp(&n, big, &spin, big, big + 3);
      break;
    }
    case aowmat2mo_virtual: { /* 1 occupied + 2 virtual among 2 orbitals */
      /* The bound on nvir depends on nocc: 2 orbitals less 1 occupied leave room for 1 virtual,
         hence the range 0..1 in the expected message. */
      const int32_t n = 2, s = 1, nvir = 2, nocc = 1;
      p_aowmat2mo(&n, big, &s, big, &nvir, &nocc, big + 8);
      break;
    }
    case scndenuc_jatom: {
      const int32_t first = 1;
      p_scndenuc(&first, &iatom, &natom, zatom, xyz, big);
      break;
    }
    case omega_pairs: { /* 2 functions make 3 pairs */
      /* The map has exactly the three entries of the full triangle, 2 * 3 / 2, so a fourth pair
         would be read from beyond its end. */
      const int32_t n = 2, kept = 4, map[3] = {1, 2, 3};
      p_calcomega(&n, big, &kept, map, big, big + 4);
      break;
    }
    case window_occupied: { /* orbitals 1..3 occupied among 2 */
      /* With 3 occupied among 2 orbitals no virtual fits either, yet the expected message names
         Nocc. The occupied count therefore has to be checked before the virtual one. */
      const int32_t n = 2, nvir = 1, nocc = 3, ncore = 0;
      p_makemodpli(&n, big, big, &nvir, &nocc, &ncore, big + 8);
      break;
    }
    case window_virtual: { /* 1 occupied + 2 virtual among 2 orbitals */
      const int32_t n = 2, nvir = 2, nocc = 1, ncore = 0;
      p_mokpp2aokppab(&n, big, &nvir, &nocc, &ncore, big, big + 8);
      break;
    }
    case s2_alpha: {
      const int32_t n = 2, na = 3, nb = 1;
      double s2, s2exact;
      p_calcs2uhf(&na, &nb, &n, big, big, &s2, &s2exact);
      break;
    }
    case kept_shell_pairs: { /* one shell makes one pair; refused before any table is read */
      const int32_t one = 1, kept = 2;
      p_calcvjdg(&one, xyz, &one, &one, NULL, NULL, &kept, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                 &e, big);
      break;
    }
    case gradient_shell_pairs: {
      /* The same bound as for calcvjdg: one shell gives 1 * 2 / 2 = 1 pair, so a kept count of 2
         is one too many. */
      const int32_t one = 1, kept = 2;
      p_gradvhartree(&one, &one, xyz, &one, &one, NULL, NULL, &kept, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                     NULL, NULL, NULL, &e, big, big);
      break;
    }
    case levels_lumo: { /* the 306 levels would start at orbital -301 */
      /* The first level written is nlumo - 304, here 3 - 304 = -301. It reaches orbital 1 only at
         nlumo = 305, the minimum in the expected message. */
      const int32_t n = 2, nlumo = 3;
      p_write_levelsmany(&n, big, &nlumo, file);
      break;
    }
    case oneshell_index: {
      /* Shell numbers start at 1, so the zero a C caller would naturally use for the first shell
         is refused. No shell count is passed before it, and the message gives a lower bound only. */
      const int32_t one = 1, zero = 0;
      int32_t out[64];
      p_oneshell(&one, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &zero, out, out, out, out, out, big, big, big);
      break;
    }
    case cube_skip: { /* the first orbital cube would be orbital 0 */
      /* The first orbital cube is skip + 1, so -1 is the first value that falls off the low end
         and 0 remains legal. */
      const int32_t mask = 1, cubes = 1, skip = -1, points = 10, one = 1;
      char names[7 * 120];
      host_field(names, 7 * 120, "host_arguments_cube");
      p_cube_export(&mask, &cubes, &skip, &points, names, names, names, &one, zatom, xyz, &one, &one, NULL, NULL,
                    &npair, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &e, NULL, NULL, NULL, NULL, &e);
      break;
    }
    case grid_points: { /* 2 points of an atom whose kind holds at most 1 */
      /* ngrid = 2 agrees with the atom's two points, which leaves the limit of one point per atom
         as the only rule broken. */
      const int32_t one = 1, points[1] = {2}, first[1] = {0}, ngrid = 2;
      p_grid_mole(&one, xyz, &one, &one, &one, big, big, points, first, &ngrid, big, big + 6);
      break;
    }
    case grid_offset: { /* the atom's points would start before the array */
      /* The largest offset allowed is the grid size less the atom's points, 2 - 2 = 0, so the
         expected range shrinks to 0..0. */
      const int32_t one = 1, two = 2, points[1] = {2}, first[1] = {-1};
      p_gradweight(&one, &one, xyz, &one, &one, &two, big, big, points, first, &two, big, big + 2, big + 4);
      break;
    }
    case waves_block: { /* the atom's 2 functions would be rows 2 and 3 of 2 */
      /* The block's offset may be at most 2 - 2 = 0, the total less the atom's own functions. An
         offset of 1 is in range as a row number and fails only when the block's length is counted. */
      const int32_t one = 1, two = 2, functions[1] = {2}, offset[1] = {1};
      p_write_waves12(&one, functions, &two, offset, big, file);
      break;
    }
    case levels_homo: { /* the LUMO would be orbital 2147483648 */
      /* The largest 32-bit integer: a check written as homo + 1 against n would overflow, so this
         case needs the comparison made on homo itself. */
      const int32_t homo = 2147483647, n = 3;
      p_write_levels(&homo, &n, big, file);
      break;
    }
    case spectrum_points: {
      const int32_t points = -1;
      p_write_spectrum(&points, big, file);
      break;
    }
    case mp2_functions: { /* a negative count used to "fit" */
      const int32_t n = -1;
      const double limit = 1.0;
      int32_t fits = 0;
      p_mp2ram01(&n, &limit, &fits);
      break;
    }
    case incore_pairs: {
      const int32_t pairs = -1;
      const double limit = 1.0;
      int32_t fits = 0;
      p_incore01(&pairs, &limit, &fits);
      break;
    }
    case tda_excitations: {
      /* The pair count is valid here, so the message must name nexc. */
      const int32_t pairs = 3, excitations = -1;
      const double limit = 1.0;
      int32_t fits = 0;
      p_tdaram01(&pairs, &excitations, &limit, &fits);
      break;
    }
    case electrons_mult: /* 10 electrons hold at most 10 unpaired ones */
    case electrons_huge_mult:
    case electrons_charge: {
      /* Three cases share one call. Multiplicity 13 means 12 unpaired electrons, which has the
         right parity for 10 electrons but would give 11 alpha and -1 beta. Multiplicity 2147483647
         overflows 32 bits once the 10 electrons are added to the unpaired ones. Charge 11 leaves
         -1 electrons, with multiplicity 1 so that only the charge is wrong. */
      const int32_t zsum = 10, charge = c == electrons_charge ? 11 : 0,
                    mult = c == electrons_mult ? 13 : c == electrons_huge_mult ? 2147483647 : 1;
      int32_t nalpha = 0, nbeta = 0;
      p_nelectron(&zsum, &charge, &mult, &nalpha, &nbeta);
      break;
    }
    case centre_no_atom: { /* no charge has no centre */
      const int32_t none = 0;
      p_center_charge(&none, zatom, xyz, g);
      break;
    }
    case fold_index: { /* pair index 5 among 4 */
      /* Only the first index is out of range. The expected range 0..4 shows that zero is accepted. */
      const int32_t n = 4, i = 5, j = 1;
      int32_t row = 0, column = 0;
      p_ij2mn(&n, &i, &j, &row, &column);
      break;
    }
  }
}

/* Adapts call_with to the untyped callback that host_expect_exit takes. The pointer must refer to
   an enum bad, as the one from expect_refusal does. */
static void run_bad(const void* c) { call_with(*(const enum bad*)c); }

/* Requires exit status 1 together with the message. The address of the parameter c is handed on,
   which is valid because c lives until host_expect_exit returns. */
static void expect_refusal(const char* label, enum bad c, const char* message) {
  host_expect_exit(label, run_bad, &c, 1, message);
}

static void bind_routines(void) { ROUTINES(HOST_BIND) }

int main(int argc, char** argv) {
  /* Must come before any library call, since the p_ pointers are set through bind_routines. A
     nonzero result becomes the exit status of the host. */
  const int opening = host_start(argc, argv, "host_arguments", bind_routines);
  if (opening != 0) return opening;

  /* The ranges in the expected texts are worked out from the other arguments of each case, so
     changing a count in call_with means changing the text here as well. */
  expect_refusal("atoms natom 0", natom_zero, "Invalid argument of atoms: natom = 0, it must be at least 1.");
  expect_refusal("atoms natom -2", natom_negative, "Invalid argument of atoms: natom = -2, it must be at least 1.");
  expect_refusal("atoms nkind 0", nkind_zero, "Invalid argument of atoms: nkind = 0, it must be at least 1.");
  expect_refusal("atoms kind 3 of 2", kind_beyond, "Invalid argument of atoms: kind = 3, it must lie in 1..2.");
  expect_refusal("countshell natom -1", countshell_natom, "Invalid argument of countshell: natom = -1");
  expect_refusal("nuclearrep natom -2", nuclearrep_natom, "Invalid argument of nuclearrep: natom = -2");
  expect_refusal("gradenuc atom 3 of 2", gradenuc_iatom,
                 "Invalid argument of gradenuc: iatom = 3, it must lie in 1..2.");
  expect_refusal("grademol_hf_sub atom 3 of 2", hf_gradient_iatom,
                 "Invalid argument of grademol_hf_sub: iatom = 3, it must lie in 1..2.");
  expect_refusal("write_ci_matrix one row", ci_rows,
                 "Invalid argument of write_ci_matrix: m = 1, it must be at least 2.");
  expect_refusal("write_grad natom -1", grad_natom, "Invalid argument of write_grad: natom = -1, it must be at least 0.");
  expect_refusal("atoms m below the functions of a kind", atoms_block,
                 "Invalid argument of atoms: m = 0, it must be at least 1.");
  expect_refusal("fuzzy atom 3 of 2", fuzzy_atom, "Invalid argument of fuzzy: i = 3, it must lie in 1..2.");
  expect_refusal("gradfuzzy b 3 of 2", gradfuzzy_b, "Invalid argument of gradfuzzy: b = 3, it must lie in 1..2.");
  expect_refusal("storehf nshell -1", store_shells, "Invalid argument of storehf: nshell = -1, it must be at least 0.");
  expect_refusal("make_fqp spin 3", fqp_spin, "Invalid argument of make_fqp: spin = 3, it must lie in 1..2.");
  expect_refusal("aowmat2mo virtual beyond the orbitals", aowmat2mo_virtual,
                 "Invalid argument of aowmat2mo: nvir = 2, it must lie in 0..1.");
  expect_refusal("scndenuc jatom 3 of 2", scndenuc_jatom,
                 "Invalid argument of scndenuc: jatom = 3, it must lie in 1..2.");
  expect_refusal("calcomega NofPair 4 of 3", omega_pairs,
                 "Invalid argument of calcomega: NofPair = 4, it must lie in 0..3.");
  expect_refusal("makemodpli occupied beyond the orbitals", window_occupied,
                 "Invalid argument of makemodpli: Nocc = 3, it must lie in 0..2.");
  expect_refusal("mokpp2aokppab virtual beyond the orbitals", window_virtual,
                 "Invalid argument of mokpp2aokppab: Nvir = 2, it must lie in 0..1.");
  expect_refusal("calcs2uhf alpha beyond the orbitals", s2_alpha,
                 "Invalid argument of calcs2uhf: nalpha = 3, it must lie in 0..2.");
  expect_refusal("calcvjdg kept shell pairs 2 of 1", kept_shell_pairs,
                 "Invalid argument of calcvjdg: NofShPair = 2, it must lie in 0..1.");
  expect_refusal("gradvhartree kept shell pairs 2 of 1", gradient_shell_pairs,
                 "Invalid argument of gradvhartree: NofShPair = 2, it must lie in 0..1.");
  /* The limit follows from the 306 levels and not from the two orbitals passed. */
  expect_refusal("write_levelsmany LUMO 3", levels_lumo,
                 "Invalid argument of write_levelsmany: nlumo = 3, it must be at least 305.");
  expect_refusal("oneshell shell 0", oneshell_index,
                 "Invalid argument of oneshell: ishell = 0, it must be at least 1.");
  expect_refusal("grid_mole points above npmax", grid_points,
                 "Invalid argument of grid_mole: nsmplpt = 2, it must lie in 0..1.");
  expect_refusal("gradweight points before the grid", grid_offset,
                 "Invalid argument of gradweight: naccmpt = -1, it must lie in 0..0.");
  expect_refusal("write_waves12 block beyond the functions", waves_block,
                 "Invalid argument of write_waves12: bfoff = 1, it must lie in 0..0.");
  expect_refusal("cube_export skip -1", cube_skip,
                 "Invalid argument of cube_export: norbskip = -1, it must be at least 0.");
  /* The upper limit 3 is the number of orbitals the case passes. */
  expect_refusal("write_levels HOMO beyond the orbitals", levels_homo,
                 "Invalid argument of write_levels: nhomo = 2147483647, it must lie in 0..3.");
  expect_refusal("write_spectrum npoints -1", spectrum_points,
                 "Invalid argument of write_spectrum: npoints = -1, it must be at least 0.");
  expect_refusal("mp2ram01 n -1", mp2_functions, "Invalid argument of mp2ram01: n = -1, it must be at least 0.");
  expect_refusal("incore01 NofPair -1", incore_pairs,
                 "Invalid argument of incore01: NofPair = -1, it must be at least 0.");
  expect_refusal("tdaram01 nexc -1", tda_excitations, "Invalid argument of tdaram01: nexc = -1, it must be at least 0.");
  expect_refusal("nelectron mult 13 of 10 electrons", electrons_mult,
                 "Invalid argument of nelectron: mult = 13, it must lie in 1..11.");
  expect_refusal("nelectron mult 2147483647", electrons_huge_mult,
                 "Invalid argument of nelectron: mult = 2147483647, it must lie in 1..11.");
  /* The lower limit keeps the electron count within 32 bits: 10 - (-2147483637) = 2147483647. The
     upper limit, 10, leaves no electrons. */
  expect_refusal("nelectron charge beyond the nuclear charges", electrons_charge,
                 "Invalid argument of nelectron: charge = 11, it must lie in -2147483637..10.");
  expect_refusal("center_charge natom 0", centre_no_atom,
                 "Invalid argument of center_charge: natom = 0, it must be at least 1.");
  expect_refusal("ij2mn index 5 of 4", fold_index, "Invalid argument of ij2mn: i = 5, it must lie in 0..4.");

  /* NUL-padded text: the basis name and the method read as their text. */
  char basis[20] = "STO-3G";
  const int32_t oxygen = 8;
  int32_t nshl = 0, shltypatm[9], nbf = 0;
  /* The initialiser of basis fills the remaining 14 bytes with NUL. Oxygen in a minimal basis has
     1s, 2s and three 2p functions, which makes the 5 expected below. */
  p_zatmnshl(basis, &oxygen, &nshl, shltypatm, &nbf);
  check_int("O in NUL-padded STO-3G: functions", nbf, 5);
  struct atoms_call a;
  atoms_defaults(&a);
  /* Taken before the names are rewritten, as the reference for the NUL-padded run and for the
     literature value. */
  const double blank_padded = call_atoms(&a);
  /* The whole field is cleared first because the memcpy calls below copy only the letters. Without
     this the old padding would stay behind "HF" and the second run would repeat the first. */
  memset(a.theory, 0, sizeof a.theory);
  memset(a.basis, 0, sizeof a.basis);
  memcpy(a.theory, "HF", 2);
  memcpy(a.basis, "STO-3G", 6);
  /* Only the padding of the two names differs between the runs, so the energies must agree far
     more closely than the 1e-7 allowed against the literature value. */
  check_near("two H atoms, HF/STO-3G, NUL-padded names [Eh]", call_atoms(&a) / HOST_HARTREE_EV,
             blank_padded / HOST_HARTREE_EV, 1e-12);
  /* H in STO-3G, UHF: -0.466581850 Eh (Szabo and Ostlund's exponent 1.24). */
  check_near("two H atoms, HF/STO-3G [Eh]", blank_padded / HOST_HARTREE_EV, 2 * -0.46658185, 1e-7);

  if (failures == 0) printf("host arguments: all checks passed\n");
  /* Any failed check turns the exit status to 1, so a calling script need not read the output. */
  return failures == 0 ? 0 : 1;
}
