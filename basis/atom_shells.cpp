// Shell lists of the elements, read from the generated tables, and the
// polarisation and diffuse shells that the starred and "+" 6-31G families add.
#include <span>

#include "basis/basis_family.hpp"

namespace basis {
namespace {

#include "basis/data/b321g.inc"
#include "basis/data/b621g.inc"
#include "basis/data/b631g.inc"
#include "basis/data/sto3g.inc"

struct Table {
  std::span<const ShellRecord> shells;
  std::span<const ElementRecord> elements;
};

Table table_of(Family f) {
  switch (f) {
    case Family::b321g: return {b321g_shells, b321g_elements};
    case Family::b621g: return {b621g_shells, b621g_elements};
    case Family::sto3g: return {sto3g_shells, sto3g_elements};
    default: return {b631g_shells, b631g_elements};
  }
}

// Polarisation level (stars) and diffuse level (pluses) of the 6-31G families.
int stars_of(Family f) {
  switch (f) {
    case Family::b631ttgxx: case Family::b631tgxx: case Family::b631gxx: return 2;
    case Family::b631ttgx: case Family::b631tgx: case Family::b631gx: return 1;
    default: return 0;
  }
}

int pluses_of(Family f) {
  switch (f) {
    case Family::b631ttgxx: case Family::b631ttgx: case Family::b631ttg: return 2;
    case Family::b631tgxx: case Family::b631tgx: case Family::b631tg: return 1;
    default: return 0;
  }
}

Shell single(Ang ang, int group, double exponent) {
  Shell s;
  s.ang = ang;
  s.k = 1;
  s.group = group;
  s.a[0] = exponent;
  s.c[0] = 1.0;
  s.cp[0] = ang == Ang::sp ? 1.0 : 0.0;
  return s;
}

// Polarisation exponent: N to Ne use carbon's, Na to Ar sodium's, Sc to Zn
// scandium's entry.
double pl_exponent(int z) {
  if (z <= 6) return b631g_pl[z];
  if (z <= 10) return b631g_pl[6];
  return z <= 18 ? b631g_pl[11] : b631g_pl[21];
}

void push(AtomShells& out, const Shell& s) {
  out.shell[static_cast<size_t>(out.nshl)] = s;
  ++out.nshl;
}

// The shells that stars and pluses add after the 6-31G shells of element z.
void add_631g_extras(int stars, int pluses, int z, AtomShells& out) {
  if (stars >= 1 && z >= 3 && z <= 18) push(out, single(Ang::d, 1, pl_exponent(z)));
  if (stars >= 1 && z >= 21 && z <= 30) push(out, single(Ang::f, 1, pl_exponent(z)));
  if (stars >= 1 && ((z >= 19 && z <= 20) || z >= 31)) {
    // A quarter of the outer d exponent, in the same zeta group.
    const Shell& outer_d = out.shell[6];
    push(out, single(Ang::d, outer_d.group, 0.25 * outer_d.a[0]));
  }
  if (stars == 2 && z <= 2) push(out, single(Ang::p, 1, pl_exponent(z)));
  if (pluses >= 1 && z >= 3) push(out, single(Ang::sp, 1, b631g_df[z]));
  if (pluses == 2 && z <= 2) push(out, single(Ang::s, 1, b631g_df[z]));
}

}  // namespace

AtomShells atom_shells(Family f, int z) {
  const Table t = table_of(f);
  const ElementRecord& e = t.elements[static_cast<size_t>(z - 1)];
  AtomShells out;
  for (int g = 0; g < 7; ++g) out.zeta[static_cast<size_t>(g)] = e.zeta[g];
  for (int k = 0; k < e.nfill; ++k) {
    const ShellRecord& r = t.shells[static_cast<size_t>(e.first + k)];
    Shell& s = out.shell[static_cast<size_t>(k)];
    s.ang = r.ang;
    s.k = r.k;
    s.group = r.group;
    for (int i = 0; i < 6; ++i) {
      s.a[static_cast<size_t>(i)] = r.a[i];
      s.c[static_cast<size_t>(i)] = r.c[i];
      s.cp[static_cast<size_t>(i)] = r.cp[i];
    }
  }
  out.nshl = e.nshl;
  if (f <= Family::b631g) add_631g_extras(stars_of(f), pluses_of(f), z, out);
  out.nfill = f == Family::sto3g ? e.nfill : out.nshl;
  return out;
}

std::array<double, 7> sto3g_zeta_iso(int z) {
  std::array<double, 7> zeta{};
  for (int g = 0; g < 7; ++g) zeta[static_cast<size_t>(g)] = sto3g_zetaiso[z - 1][g];
  return zeta;
}

}  // namespace basis
